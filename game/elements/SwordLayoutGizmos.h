#pragma once
// SwordLayoutGizmos: shows, while the debug view is open, where the sword manager on this object
// places its swords: a flat circle at each sword's target (gold for the one in the hand, white for
// the queue behind the player) with the sword's list index in it. Redrawn every frame as gizmos
// are; while the console is closed the component is disabled and takes no frame work at all.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class SwordLayoutGizmos final : public engine::Component {
 public:
  float circleRadius = 0.3f;
  int circleSegments = 24;
  float digitWidth = 0.1f;
  float digitHeight = 0.18f;

  void OnCreate() override;
  void AfterUpdate() override;
  void OnDestroyed() override;

 private:
  engine::Subscription _consoleVisibility;
};

}  // namespace game
