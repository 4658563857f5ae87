#pragma once
// Builds the game's main scene in code and declares the game's own command-line flags.
#include <vector>

#include "engine/app/Options.h"
#include "engine/scene/Scene.h"

namespace content {

struct LaunchSettings {
  bool demoRoad = false;
  bool demo = false;  // --demo: the render demo scene instead of the game
};

std::vector<engine::ExtraFlag> GameFlags(LaunchSettings& settings);
// Creates the scene's objects for this run. Returns false (after logging why) when it cannot.
bool BuildMainScene(engine::Scene& scene, const engine::AppOptions& options, const LaunchSettings& settings);

}  // namespace content
