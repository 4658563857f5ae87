#pragma once
// The shipped sound configuration (content/data/config/audio_configs.json) turned into an AudioConfigs
// asset, each clip synthesised from the recipe of its entry.
//
// File shape: {"GlobalVolume": 1, "RandomPitchRange": [min, max], "MinSoundInterval": 0.1,
//   "AudioClipDatas": [{"SoundID": "Success", "Enabled": true, "Volume": 1, "hapticPreset": "Success",
//   "EnableRandomPitch": false, "Clip": <recipe>}, ...]}
// A recipe is {"preset": "CoinChime"} (a synth preset), {"layers": [{"start": s, <tone>}, ...],
// "gain": g}, or {"sequence": {"notes": [Hz, ...], "step": s, "tone": <tone>}, "gain": g}, where a tone
// holds "wave" (Sine, Square, Triangle, Saw, Noise), "startHz", "endHz", "duration", "volume",
// "attack", "decay", "sustain", "release", "vibratoHz", "vibratoDepth", "lowPassHz", "squareDuty" and
// "noiseSeed" (any may be left out for the synth's default).
//
// Problems are reported with the file and the JSON pointer. An entry with a bad or unknown SoundID is
// skipped; a second entry for one SoundID is skipped; a sound with no entry is reported; a bad recipe
// gives that entry a plain blip so the sound still plays; a bad haptic preset means none.
// Synthesis is paid at start-up, so a file may ask for at most kMaxSynthSeconds of sound in all (the
// tones of every layer added up): a clip past that budget is refused, naming the file and the clip,
// and a plain blip stands in for it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/load/ConfigProblems.h"
#include "engine/audio/Synth.h"
#include "game/feedback/AudioConfigs.h"

namespace content {

inline constexpr float kMaxSynthSeconds = 60.f;

std::filesystem::path AudioConfigsPath();  // <content>/config/audio_configs.json

std::shared_ptr<game::AudioConfigs> ReadAudioConfigs(const std::filesystem::path& file, ConfigProblems& problems);
std::shared_ptr<game::AudioConfigs> LoadAudioConfigs(const std::filesystem::path& file = AudioConfigsPath());

// A recipe as described above, or nothing (reported) when it does not fit.
std::optional<engine::audio::Recipe> ReadSynthRecipe(const nlohmann::json& json, const std::string& pointer,
                                                      ConfigProblems& problems);

}  // namespace content
