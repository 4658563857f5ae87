#pragma once
// Synth: makes sound effects from parameters, so no binary sound files ship.
//
// A Tone is one voice: a waveform sweeping from startHz to endHz (exponentially, as the ear hears
// pitch), shaped by an attack/decay/sustain/release envelope over `duration` seconds, with optional
// vibrato and a one-pole low-pass. A Recipe layers tones at start offsets (a chime, a jingle, a thump
// under a noise burst). Rendering is deterministic: noise comes from each tone's seed.
// Clips are mono 16-bit at 44.1 kHz; a recipe's length is the end of its last tone.
// Make() gives a lazy clip: its length comes from the recipe at once, its samples are rendered on the
// first play through a real device (about 30 ns per sample), never in a silent run.
// The named recipes a game uses are the game's own (its content hands them in).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
  float attack = 0.005f;  // seconds from 0 to full
  float decay = 0.05f;    // seconds from full down to sustain
  float sustain = 0.7f;   // level 0..1 held until the release
  float release = 0.05f;  // seconds down to 0 at the end of the tone
};

struct Tone {
  Waveform wave = Waveform::Sine;
  float startHz = 440.f;
  float endHz = 440.f;
  float duration = 0.2f;  // seconds, release included
  Envelope envelope{};
  float volume = 0.8f;        // 0..1 of full scale
  float vibratoHz = 0.f;      // 0: no vibrato
  float vibratoDepth = 0.f;   // fraction of the frequency (0.02 = 2 %)
  float lowPassHz = 0.f;      // 0: no filter
  float squareDuty = 0.5f;    // share of the period the square wave is high
  unsigned noiseSeed = 1;
};

struct Layer {
  Tone tone;
  float start = 0.f;  // seconds from the clip's beginning
};

struct Recipe {
  std::vector<Layer> layers;
  float gain = 1.f;  // applied after mixing; the mix is clipped to full scale
  float LengthSeconds() const;
};

// A note sequence: each note starts where the previous one starts plus `step` seconds.
Recipe Sequence(std::span<const float> frequencies, float step, const Tone& shape);
Tone MakeTone(Waveform wave, float startHz, float endHz, float duration, Envelope envelope, float volume);

class Synth {
 public:
  // Mixes the recipe into PCM; bad parameters (negative durations, NaN, frequencies outside what
  // 44.1 kHz can carry) are clamped, never undefined.
  static std::vector<std::int16_t> Render(const Recipe& recipe);
  // Frames Render makes for the recipe, without rendering it.
  static std::size_t FrameCount(const Recipe& recipe);
  static AudioClipPtr Make(std::string name, const Recipe& recipe);
  static AudioClipPtr Make(std::string name, const Tone& tone);
};

}  // namespace engine::audio
