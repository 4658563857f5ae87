#include "content/scene/MainScene.h"

#include <memory>

#include "content/demo/RenderDemo.h"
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
  return {demo};
}

bool BuildMainScene(engine::Scene& scene, const engine::AppOptions& /*options*/, const LaunchSettings& settings) {
  engine::Scene::BuildScope scope(scene);
  scene.AddSystem(std::make_unique<engine::RenderSystem>(scene));
  if (settings.demo) {
    BuildRenderDemo(scene);
    return true;
  }
  scene.CreateObject("Main");
  return true;
}

}  // namespace content
