#pragma once
// ObstacleStatic: an obstacle standing still on the road (it may spin a part through its rotator).
// It knocks the runner back and disappears after ObstacleHitCount contacts (see ObstacleBase).
#include "game/elements/ObstacleBase.h"

namespace game {

class ObstacleRotator;

class ObstacleStatic final : public ObstacleBase {
 public:
  HealthSystem* healthSystem = nullptr;
  ObstacleRotator* rotator = nullptr;  // may be empty

  game::MovementType MovementType() const override { return game::MovementType::Static; }

 protected:
  void OnInitialize() override;
  void OnSetActiveState(bool) override {}
  HealthSystem* Health() const override { return healthSystem; }
};

}  // namespace game
