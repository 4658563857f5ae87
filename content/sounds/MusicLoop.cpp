#include "content/sounds/MusicLoop.h"

#include <array>

namespace content {
namespace {

using engine::audio::Layer;
using engine::audio::MakeTone;
using engine::audio::Recipe;
using engine::audio::Tone;
using engine::audio::Waveform;

constexpr float kBeat = 0.5f;  // seconds at 120 beats a minute
constexpr int kBeatsPerBar = 4;

// One bar's chord: its bass root and the four notes the arpeggio walks, in Hz.
struct Chord {
  float bass;
  std::array<float, 4> arpeggio;
};

// C, G, A minor, F.
constexpr std::array<Chord, 4> kBars = {{{130.81f, {523.25f, 659.25f, 783.99f, 659.25f}},
                                         {98.00f, {493.88f, 587.33f, 783.99f, 587.33f}},
                                         {110.00f, {440.00f, 523.25f, 659.25f, 523.25f}},
                                         {87.31f, {440.00f, 523.25f, 698.46f, 523.25f}}}};

}  // namespace

Recipe MusicLoopRecipe() {
  Tone bass = MakeTone(Waveform::Triangle, 1.f, 1.f, 0.42f, {0.01f, 0.12f, 0.55f, 0.15f}, 0.5f);
  bass.lowPassHz = 600.f;
  Tone pluck = MakeTone(Waveform::Triangle, 1.f, 1.f, 0.2f, {0.003f, 0.08f, 0.25f, 0.1f}, 0.22f);
  pluck.lowPassHz = 2800.f;
  Tone tick = MakeTone(Waveform::Noise, 9000.f, 9000.f, 0.035f, {0.001f, 0.012f, 0.2f, 0.015f}, 0.08f);
  tick.lowPassHz = 7000.f;
  tick.noiseSeed = 29;

  Recipe r;
  for (std::size_t bar = 0; bar < kBars.size(); ++bar) {
    const float barStart = static_cast<float>(bar) * kBeatsPerBar * kBeat;
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      const float at = barStart + static_cast<float>(beat) * kBeat;
      Tone b = bass;
      b.startHz = b.endHz = kBars[bar].bass;
      r.layers.push_back(Layer{b, at});
      r.layers.push_back(Layer{tick, at + kBeat * 0.5f});
      for (int half = 0; half < 2; ++half) {
        Tone p = pluck;
        p.startHz = p.endHz = kBars[bar].arpeggio[static_cast<std::size_t>((beat * 2 + half) % 4)];
        r.layers.push_back(Layer{p, at + static_cast<float>(half) * kBeat * 0.5f});
      }
    }
  }
  // A silent voice across the whole loop makes the clip exactly one loop long, so the repeat keeps time.
  r.layers.push_back(Layer{MakeTone(Waveform::Sine, 1.f, 1.f, kMusicLoopSeconds, {}, 0.f), 0.f});
  return r;
}

}  // namespace content
