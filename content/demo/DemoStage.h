#pragma once
// What every demo scene starts with: a camera with fog that fades into the sky, and a sun; for the
// demos on a level's road, a grass ground, the level's decoration and a plain chase view.
#include "content/load/LevelFile.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/runner/EnvironmentManager.h"
#include "game/runner/RoadManager.h"

namespace content {

engine::Camera* AddDemoCameraAndSun(engine::Scene& scene, float farClip, float fogStart, float fogEnd);
void AddDemoGround(engine::Scene& scene);
game::EnvironmentManager* AddDemoEnvironment(engine::Scene& scene, const EnvironmentDesc& desc, game::RoadManager& roads);

// A plain chase view behind and above the target (a runner's road pivot), smoothed a little.
class DemoChaseView final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  float distance = 9.f;
  float height = 7.f;
  float lookAhead = 8.f;

  void AfterUpdate() override;

 private:
  bool snapped_ = false;
};

}  // namespace content
