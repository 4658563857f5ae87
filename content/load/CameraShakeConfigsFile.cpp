/*
 * Reads the camera shake presets and completes them from the built-in ones, so that each known
 * shake ends up in the result. ReadCameraShakeConfigs finds the entry array, then starts each
 * accepted entry as a copy of its built-in preset and lets ReadEntry write the file's values over
 * it. The set of ids seen serves twice: it turns away second entries during the walk, and
 * afterwards it tells which shakes still need their built-in preset.
 */
#include "content/load/CameraShakeConfigsFile.h"

#include <set>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "content/load/ContentPaths.h"
#include "content/load/JsonFields.h"

namespace content {
namespace {

using game::CameraShakeConfig;
using game::CameraShakeId;

// [x, y, z] of finite numbers into `out`; false (reported) otherwise, `out` untouched.
bool ReadVector3(const nlohmann::json& v, engine::vec3& out, const std::string& ptr, ConfigProblems& problems) {
  std::vector<float> numbers;
  if (!json_read::Read(v, numbers, ptr, problems)) return false;
  if (numbers.size() != 3) {
    problems.Error(ptr, "expected an array of 3 numbers");
    return false;
  }
  // Assigned only once all checks have passed, so a caller's built-in vector survives a bad value.
  out = engine::vec3(numbers[0], numbers[1], numbers[2]);
  return true;
}

// The entry over `config` (its built-in values where the entry has none that fit).
void ReadEntry(const nlohmann::json& e, CameraShakeConfig& config, const std::string& ptr, ConfigProblems& problems) {
  // Copied before ReadFields writes over the config, since a negative duration can be recognised
  // only after it has been read and by then the original is gone.
  const CameraShakeConfig builtIn = config;
  ReadFields(config, e, CameraShakeConfig::Fields(), problems, ptr);
  // The duration is a pointer into the config, so the correction lands there, while the fallback
  // is a plain value. If the file gives a fade-in of -0.2, that field alone returns to its
  // built-in value and the rest of the entry stands.
  for (auto [name, duration, fallback] : {std::tuple{"FadeInDuration", &config.FadeInDuration, builtIn.FadeInDuration},
                                          std::tuple{"FadeOutDuration", &config.FadeOutDuration, builtIn.FadeOutDuration}})
    if (*duration < 0.f) {
      problems.Error(ptr + "/" + name, "a duration cannot be negative; the built-in value is used");
      *duration = fallback;
    }
  // The vectors are read by hand here, including the warning for a missing one. The result of
  // ReadVector3 can be ignored because it reports its own failure and leaves the built-in vector
  // in place.
  for (auto [name, vector] : {std::pair{"InfluenceOnPosition", &config.InfluenceOnPosition},
                              std::pair{"InfluenceOnRotation", &config.InfluenceOnRotation}}) {
    auto it = e.find(name);
    if (it == e.end())
      problems.Warning(ptr + "/" + name, "missing; the built-in value is used");
    else
      ReadVector3(*it, *vector, ptr + "/" + name, problems);
  }
}

}  // namespace

std::filesystem::path CameraShakeConfigsPath() { return ContentDirectory() / "config" / "camera_shakes.json"; }

std::shared_ptr<game::CameraShakeConfigs> ReadCameraShakeConfigs(const std::filesystem::path& file,
                                                                  ConfigProblems& problems) {
  const game::CameraShakeConfigs builtIn = game::CameraShakeConfigs::BuiltIn();
  auto configs = std::make_shared<game::CameraShakeConfigs>();
  nlohmann::json json;
  if (!ParseJsonFile(file, json, problems)) {
    problems.Error("", "the built-in camera shakes are used");
    *configs = builtIn;
    return configs;
  }
  std::set<CameraShakeId> seen;
  // Stays null when the root or the array has the wrong shape. The entry loop then does not run,
  // and the last loop supplies the built-in presets. It points into the parsed JSON, which has to
  // outlive the walk.
  const nlohmann::json* entries = nullptr;
  if (!json.is_object()) {
    problems.Error("", "expected an object");
  } else {
    for (auto it = json.begin(); it != json.end(); ++it)
      if (it.key() != "cameraShakeConfigs") problems.Warning("/" + PointerToken(it.key()), "unknown field, ignored");
    if (auto it = json.find("cameraShakeConfigs"); it != json.end() && it->is_array())
      entries = &*it;
    else
      problems.Error("/cameraShakeConfigs", "expected an array of camera shakes");
  }
  for (std::size_t i = 0; entries && i < entries->size(); ++i) {
    const std::string ptr = "/cameraShakeConfigs/" + std::to_string(i);
    const nlohmann::json& e = (*entries)[i];
    if (!e.is_object()) {
      problems.Error(ptr, "expected a camera shake object; the entry is skipped");
      continue;
    }
    std::string name;
    std::optional<CameraShakeId> id;
    if (auto it = e.find("cameraShakeId"); it != e.end() && json_read::Read(*it, name, ptr + "/cameraShakeId", problems))
      id = game::ParseCameraShakeId(name);
    if (!id) {
      problems.Error(ptr + "/cameraShakeId", "missing or unknown camera shake \"" + name + "\"; the entry is skipped");
      continue;
    }
    // The first entry for an id wins; a later one is not merged into it.
    if (!seen.insert(*id).second) {
      problems.Error(ptr + "/cameraShakeId", "a second entry for " + name + " is skipped");
      continue;
    }
    // Find is dereferenced unchecked here and below, so the built-in set must hold a preset for
    // each id that can be parsed or listed.
    CameraShakeConfig config = *builtIn.Find(*id);
    ReadEntry(e, config, ptr, problems);
    configs->cameraShakeConfigs.push_back(config);
  }
  // Completes the set, so the order of the result is the accepted entries as the file has them,
  // followed by the missing ids in the order of kAllCameraShakeIds.
  for (CameraShakeId id : game::kAllCameraShakeIds)
    if (!seen.count(id)) {
      problems.Error("/cameraShakeConfigs",
                     engine::Str("no entry for ", game::ToString(id), "; its built-in preset is used"));
      configs->cameraShakeConfigs.push_back(*builtIn.Find(id));
    }
  return configs;
}

std::shared_ptr<game::CameraShakeConfigs> LoadCameraShakeConfigs(const std::filesystem::path& file) {
  return ReadAndLog(file, ReadCameraShakeConfigs);
}

}  // namespace content
