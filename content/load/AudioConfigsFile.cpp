/*
 * Turns the sound configuration file into an AudioConfigs asset whose clips are synthesised from
 * recipes. ReadAudioConfigs walks the entries, settles each one's sound, haptic preset and recipe,
 * and keeps a running total of synthesised seconds against the file's budget. ReadSynthRecipe
 * accepts three recipe forms and hands their tones to ReadTone. Failures are collected in the
 * ConfigProblems passed down through the calls, along with the JSON pointer built up on the way,
 * and the reader carries on with a substitute or without the entry.
 */
#include "content/load/AudioConfigsFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "content/load/ContentPaths.h"
#include "content/load/JsonFields.h"
#include "content/sounds/SoundPresets.h"

namespace content {
namespace {

using engine::audio::Recipe;
using engine::audio::Tone;
using engine::audio::Waveform;

// Names must match exactly, including case, so "square" is refused. The output is written only on
// a match.
bool ReadWave(const nlohmann::json& v, Waveform& out, const std::string& ptr, ConfigProblems& problems) {
  static const std::pair<const char*, Waveform> kWaves[] = {{"Sine", Waveform::Sine},
                                                            {"Square", Waveform::Square},
                                                            {"Triangle", Waveform::Triangle},
                                                            {"Saw", Waveform::Saw},
                                                            {"Noise", Waveform::Noise}};
  std::string name;
  if (!json_read::Read(v, name, ptr, problems)) return false;
  for (const auto& [text, wave] : kWaves)
    if (name == text) {
      out = wave;
      return true;
    }
  problems.Error(ptr, "unknown wave \"" + name + "\"");
  return false;
}

// Reads over the tone passed in, so a setting the file leaves out keeps the value it had. When
// this returns false the tone may be partly overwritten, and the callers here drop it.
bool ReadTone(const nlohmann::json& v, Tone& tone, const std::string& ptr, ConfigProblems& problems) {
  if (!v.is_object()) {
    problems.Error(ptr, "expected a tone object");
    return false;
  }
  // The table holds addresses inside this call's tone, so it is built anew each time and cannot be
  // made static like the wave table.
  const std::pair<const char*, float*> numbers[] = {
      {"startHz", &tone.startHz},          {"endHz", &tone.endHz},
      {"duration", &tone.duration},        {"volume", &tone.volume},
      {"attack", &tone.envelope.attack},   {"decay", &tone.envelope.decay},
      {"sustain", &tone.envelope.sustain}, {"release", &tone.envelope.release},
      {"vibratoHz", &tone.vibratoHz},      {"vibratoDepth", &tone.vibratoDepth},
      {"lowPassHz", &tone.lowPassHz},      {"squareDuty", &tone.squareDuty}};
  bool ok = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string key = it.key();
    // The key comes from the file and may hold characters that have a meaning in a JSON pointer,
    // such as a slash.
    const std::string at = ptr + "/" + PointerToken(key);
    if (key == "wave") {
      // The read stands to the left of && so that it still runs after an earlier failure; swapping
      // the two would hide the problems of later settings.
      ok = ReadWave(*it, tone.wave, at, problems) && ok;
    } else if (key == "noiseSeed") {
      int seed = 1;
      if (json_read::Read(*it, seed, at, problems) && seed >= 0)
        tone.noiseSeed = static_cast<unsigned>(seed);
      else
        ok = false;
    } else if (key == "start") {
      continue;  // a layer's offset, read by the caller
    } else {
      bool known = false;
      for (const auto& [name, target] : numbers)
        if (key == name) {
          known = true;
          ok = json_read::Read(*it, *target, at, problems) && ok;
        }
      // A misspelt setting only warns and leaves the result alone, so the tone is still used
      // without it.
      if (!known) problems.Warning(at, "unknown tone setting, ignored");
    }
  }
  // Checked after the loop so that it also covers a duration the file left out, and only when all
  // else was read, so a malformed tone gets no second complaint.
  if (ok && tone.duration <= 0.f) {
    problems.Error(ptr + "/duration", "a tone needs a positive duration");
    ok = false;
  }
  return ok;
}

// Seconds of sound the synth renders for the recipe: every layer's tone, overlaps counted twice.
float SynthesisSeconds(const Recipe& recipe) {
  float seconds = 0.f;
  // A duration that is not finite counts as infinite so that the budget check refuses it. A NaN
  // carried into the sum would make the comparison with the limit false and let the clip through.
  // Negative durations count as 0 and cannot win back budget from other layers. Layers of 0.5 and
  // 0.3 seconds give 0.8, even when they play together.
  for (const engine::audio::Layer& layer : recipe.layers)
    seconds += std::isfinite(layer.tone.duration) ? std::max(layer.tone.duration, 0.f)
                                                  : std::numeric_limits<float>::infinity();
  return seconds;
}

}  // namespace

std::filesystem::path AudioConfigsPath() { return ContentDirectory() / "config" / "audio_configs.json"; }

// The forms are tried in the order preset, sequence, layers, and the first key present decides:
// with both "preset" and "layers" the layers are not read. A form that fails gives no recipe,
// without falling back to the next one.
std::optional<Recipe> ReadSynthRecipe(const nlohmann::json& json, const std::string& ptr, ConfigProblems& problems) {
  if (!json.is_object()) {
    problems.Error(ptr, "expected a recipe object");
    return std::nullopt;
  }
  Recipe recipe;
  if (auto it = json.find("preset"); it != json.end()) {
    std::string name;
    if (!json_read::Read(*it, name, ptr + "/preset", problems)) return std::nullopt;
    if (auto preset = SoundPresetRecipe(name)) recipe = std::move(*preset);
    // Catches both an unknown name, which leaves the recipe as constructed, and a preset that has
    // no layers.
    if (recipe.layers.empty()) {
      problems.Error(ptr + "/preset", "unknown synth preset \"" + name + "\"");
      return std::nullopt;
    }
  } else if (auto seq = json.find("sequence"); seq != json.end()) {
    const std::string at = ptr + "/sequence";
    std::vector<float> notes;
    float step = 0.1f;
    Tone shape;
    // Both keys must be known to exist before the lookups below, because operator[] on a const
    // JSON object has undefined behaviour for a missing key.
    if (!seq->is_object() || !seq->contains("notes") || !seq->contains("tone")) {
      problems.Error(at, "a sequence needs \"notes\" and \"tone\"");
      return std::nullopt;
    }
    if (!json_read::Read((*seq)["notes"], notes, at + "/notes", problems)) return std::nullopt;
    if (seq->contains("step") && !json_read::Read((*seq)["step"], step, at + "/step", problems)) return std::nullopt;
    if (!ReadTone((*seq)["tone"], shape, at + "/tone", problems)) return std::nullopt;
    if (notes.empty()) {
      problems.Error(at + "/notes", "a sequence needs at least one note");
      return std::nullopt;
    }
    recipe = engine::audio::Sequence(notes, step, shape);
  } else if (auto layers = json.find("layers"); layers != json.end()) {
    if (!layers->is_array() || layers->empty()) {
      problems.Error(ptr + "/layers", "expected a non-empty array of tones");
      return std::nullopt;
    }
    // One bad layer rejects the whole recipe, so a sound is never built from only some of its
    // layers.
    for (std::size_t i = 0; i < layers->size(); ++i) {
      const std::string at = ptr + "/layers/" + std::to_string(i);
      engine::audio::Layer layer;
      if (!ReadTone((*layers)[i], layer.tone, at, problems)) return std::nullopt;
      if ((*layers)[i].contains("start") &&
          !json_read::Read((*layers)[i]["start"], layer.start, at + "/start", problems))
        return std::nullopt;
      recipe.layers.push_back(layer);
    }
  } else {
    problems.Error(ptr, "a recipe needs \"preset\", \"sequence\" or \"layers\"");
    return std::nullopt;
  }
  // Read last so that it applies to all three forms and replaces the gain a preset or sequence
  // came with.
  if (auto it = json.find("gain"); it != json.end() && !json_read::Read(*it, recipe.gain, ptr + "/gain", problems))
    return std::nullopt;
  return recipe;
}

// The result is never null. A file that cannot be parsed gives an asset as constructed, with no
// clips added.
std::shared_ptr<game::AudioConfigs> ReadAudioConfigs(const std::filesystem::path& file, ConfigProblems& problems) {
  auto configs = std::make_shared<game::AudioConfigs>();
  nlohmann::json json;
  if (!ParseJsonFile(file, json, problems)) {
    problems.Error("", "no sound configuration: the game plays without sound effects");
    return configs;
  }
  ReadFields(*configs, json, game::AudioConfigs::Fields(), problems);
  // Stops here when the root is not an object; going on would also report a missing array and then
  // every sound as having no entry.
  if (!json.is_object()) return configs;

  std::set<game::SoundID> seen;
  float synthSeconds = 0.f;
  auto entries = json.find("AudioClipDatas");
  if (entries == json.end() || !entries->is_array()) {
    problems.Error("/AudioClipDatas", "expected an array of clip entries");
  } else {
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const std::string ptr = "/AudioClipDatas/" + std::to_string(i);
      const nlohmann::json& e = (*entries)[i];
      if (!e.is_object()) {
        problems.Error(ptr, "expected a clip entry object");
        continue;
      }
      std::string idName;
      std::optional<game::SoundID> id;
      if (e.contains("SoundID") && json_read::Read(e["SoundID"], idName, ptr + "/SoundID", problems))
        id = game::ParseSoundID(idName);
      if (!id || *id == game::SoundID::None) {
        problems.Error(ptr + "/SoundID", "missing or unknown sound \"" + idName + "\"; the entry is skipped");
        continue;
      }
      // The sound is claimed before the rest of the entry is read, so the first entry wins even if
      // its clip turns out bad and gets the blip.
      if (!seen.insert(*id).second) {
        problems.Error(ptr + "/SoundID", "a second entry for " + idName + " is skipped");
        continue;
      }
      game::AudioClipData data;
      data.SoundID = *id;
      ReadFields(data, e, game::AudioClipData::Fields(), problems, ptr);
      if (auto it = e.find("hapticPreset"); it != e.end()) {
        std::string presetName;
        bool known = false;
        if (json_read::Read(*it, presetName, ptr + "/hapticPreset", problems)) {
          // Finds the preset by comparing the name of each value from -1 to 8. A preset added
          // outside that range is reported as unknown until the bounds are widened.
          for (int p = -1; p <= 8; ++p)
            if (engine::ToString(static_cast<engine::HapticPreset>(p)) == presetName) {
              data.hapticPreset = static_cast<engine::HapticPreset>(p);
              known = true;
            }
          if (!known)
            problems.Error(ptr + "/hapticPreset", "unknown haptic preset \"" + presetName + "\"; none is used");
        }
      }
      std::optional<Recipe> recipe;
      if (auto it = e.find("Clip"); it != e.end())
        recipe = ReadSynthRecipe(*it, ptr + "/Clip", problems);
      else
        problems.Error(ptr + "/Clip", "missing");
      // The recipe is dereferenced from here on, so the fallback name must always be one that
      // SoundPresetRecipe knows.
      if (!recipe) {
        problems.Warning(ptr + "/Clip", "a plain blip stands in for the clip");
        recipe = SoundPresetRecipe(kFallbackSoundPreset);
      }
      // With 58 s already used, a 5 s clip would make 63 and is refused as more than the 2 s left,
      // while a clip of exactly 2 s still fits. The max keeps the reported remainder from going
      // below 0 once blips have pushed the total past the limit.
      if (const float cost = SynthesisSeconds(*recipe); synthSeconds + cost > kMaxSynthSeconds) {
        problems.Error(ptr + "/Clip", engine::Str("asks for ", cost, " s of synthesised sound, more than the ",
                                                  std::max(kMaxSynthSeconds - synthSeconds, 0.f), " s left of the ",
                                                  kMaxSynthSeconds, " s a file may use; a plain blip stands in"));
        recipe = SoundPresetRecipe(kFallbackSoundPreset);
      }
      // Measured again because the recipe may just have been replaced: the blip's length is
      // charged, not that of the refused clip.
      synthSeconds += SynthesisSeconds(*recipe);
      data.Clip = engine::audio::Synth::Make(idName, *recipe);
      configs->AudioClipDatas.push_back(std::move(data));
    }
  }
  // A sound whose entries were all skipped was never put in the set, so it is reported here as
  // well.
  for (game::SoundID id : game::kAllSoundIDs)
    if (!seen.count(id))
      problems.Error("/AudioClipDatas", engine::Str("no entry for ", game::ToString(id), "; it stays silent"));
  return configs;
}

std::shared_ptr<game::AudioConfigs> LoadAudioConfigs(const std::filesystem::path& file) {
  return ReadAndLog(file, ReadAudioConfigs);
}

}  // namespace content
