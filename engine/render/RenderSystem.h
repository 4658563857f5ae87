#pragma once
// RenderSystem: the scene system of the Render phase. It asks the current renderer to draw the
// scene from its active camera (GL), or only ages the timed debug lines (null renderer).
// Add one per scene: scene.AddSystem(std::make_unique<RenderSystem>(scene)).
#include "engine/scene/Scene.h"

namespace engine {

class RenderSystem final : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene) : scene_(scene) {}
  void Step(FramePhase phase) override;

 private:
  Scene& scene_;
};

}  // namespace engine
