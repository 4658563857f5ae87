#pragma once
// The shipped camera shake presets (content/data/config/camera_shakes.json) turned into a
// CameraShakeConfigs asset.
//
// File shape: {"cameraShakeConfigs": [{"cameraShakeId": "Bump", "Magnitude": 2, "Roughness": 6,
//   "FadeInDuration": 0.05, "FadeOutDuration": 0.6, "InfluenceOnPosition": [x, y, z],
//   "InfluenceOnRotation": [x, y, z]}, ...]}
// Durations are seconds and at least 0 (a fade-out of 0 holds the shake until it is reset);
// magnitude and roughness are numbers of any sign; every number finite.
//
// Problems are reported with the file, the JSON pointer and the reason. An entry with a missing or
// unknown id, or a second entry for an id, is skipped; a bad or missing value in an entry keeps the
// built-in preset's value for that id; an id without an entry gets its built-in preset. A file that
// cannot be read or is not JSON gives the built-in presets. Nothing here throws or stops the game.
#include <filesystem>
#include <memory>

#include "content/load/ConfigProblems.h"
#include "game/feedback/CameraShakeConfigs.h"

namespace content {

std::filesystem::path CameraShakeConfigsPath();  // <content>/config/camera_shakes.json

// Reads the file; `problems` collects what was wrong (not logged).
std::shared_ptr<game::CameraShakeConfigs> ReadCameraShakeConfigs(const std::filesystem::path& file,
                                                                  ConfigProblems& problems);
// Reads the file and logs every problem.
std::shared_ptr<game::CameraShakeConfigs> LoadCameraShakeConfigs(const std::filesystem::path& file = CameraShakeConfigsPath());

}  // namespace content
