#pragma once
// The game's camera object, "Main Camera" (tag MainCamera): a perspective engine::Camera whose fog
// fades into the sky, and the CameraController with the shipped shake presets (problems in the
// presets file are logged and the built-in presets stand in). The controller is not initialised
// here: the gameplay controller does that, once, and hands it the player to follow.
//
// Call inside the scene's build scope, or on its own: it opens one.
#include <filesystem>

#include "content/load/CameraShakeConfigsFile.h"
#include "engine/scene/Scene.h"
#include "game/feedback/CameraController.h"

namespace content {

game::CameraController* BuildGameCamera(engine::Scene& scene,
                                        const std::filesystem::path& shakesFile = CameraShakeConfigsPath());

}  // namespace content
