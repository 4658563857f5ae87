#include "content/scene/MainScene.h"

#include <memory>

#include <iostream>

#include "content/ContentPaths.h"
#include "content/demo/RenderDemo.h"
#include "content/demo/RoadDemo.h"
#include "content/level/LevelFile.h"
#include "engine/render/RenderSystem.h"

namespace content {

std::vector<engine::ExtraFlag> GameFlags(LaunchSettings& settings) {
  engine::ExtraFlag demo;
  demo.name = "--demo";
  demo.help = "show the render demo scene instead of the game";
  demo.apply = [&settings](const std::string&) {
    settings.demo = true;
    return std::string();
  };
  engine::ExtraFlag demoRoad;
  demoRoad.name = "--demo-road";
  demoRoad.help = "run the first level's road with a runner to drag sideways";
  demoRoad.apply = [&settings](const std::string&) {
    settings.demoRoad = true;
    return std::string();
  };
  engine::ExtraFlag validate;
  validate.name = "--validate-levels";
  validate.valueName = "DIR";
  validate.valueOptional = true;
  validate.help = "check every level file (default: the game's levels) and exit";
  validate.apply = [&settings](const std::string& dir) {
    settings.validateLevels = dir.empty() ? ContentDirectory() / "levels" : std::filesystem::path(dir);
    return std::string();
  };
  return {demo, demoRoad, validate};
}

std::optional<int> RunTool(const LaunchSettings& settings) {
  if (!settings.validateLevels) return std::nullopt;
  return ValidateLevelDirectory(*settings.validateLevels, std::cout) == 0 ? 0 : 1;
}

bool BuildMainScene(engine::Scene& scene, const engine::AppOptions& /*options*/, const LaunchSettings& settings) {
  engine::Scene::BuildScope scope(scene);
  scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
  if (settings.demo) {
    BuildRenderDemo(scene);
    return true;
  }
  if (settings.demoRoad) return BuildRoadDemo(scene);
  scene.CreateObject("Main");
  return true;
}

}  // namespace content
