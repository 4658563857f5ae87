#pragma once
// ConsoleSystem: feeds the console's open gesture from engine::Input once per frame.
// Add it to the scene after the input system; it acts in FramePhase::Input only.
#include "engine/scene/Scene.h"

namespace engine::debug {

class ConsoleSystem final : public SceneSystem {
 public:
  void Step(FramePhase phase) override;
};

}  // namespace engine::debug
