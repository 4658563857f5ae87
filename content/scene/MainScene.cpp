#include "content/scene/MainScene.h"

#include <cstdlib>
#include <memory>

#include <iostream>

#include "content/ContentPaths.h"
#include "content/demo/RenderDemo.h"
#include "content/demo/RoadDemo.h"
#include "content/level/LevelFile.h"
#include "content/scene/CoreObjects.h"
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
  engine::ExtraFlag scriptTap;
  scriptTap.name = "--script-tap";
  scriptTap.valueName = "FRAME";
  scriptTap.help = "tap the centre of the screen in frame FRAME (may be given more than once)";
  scriptTap.apply = [&settings](const std::string& value) {
    char* end = nullptr;
    const long long frame = std::strtoll(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || frame < 1) return "needs a frame number of 1 or more, not '" + value + "'";
    settings.scriptTapFrames.push_back(frame);
    return std::string();
  };
  return {demo, demoRoad, validate, scriptTap};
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
  BuildCoreObjects(scene);
  AddScriptedTaps(scene, settings.scriptTapFrames);
  return true;
}

}  // namespace content
