#include "content/scene/MainScene.h"

namespace content {

std::vector<engine::ExtraFlag> GameFlags(LaunchSettings& /*settings*/) { return {}; }

bool BuildMainScene(engine::Scene& scene, const engine::AppOptions& /*options*/, const LaunchSettings& /*settings*/) {
  engine::Scene::BuildScope scope(scene);
  scene.CreateObject("Main");
  return true;
}

}  // namespace content
