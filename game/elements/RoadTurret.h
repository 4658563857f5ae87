#pragma once
// RoadTurret: a turret standing on its own on the road, on a plinth. It shoots at the runner from the
// front, with the evolve turrets' shooting zone, and has nothing to destroy around it.
#include "game/elements/TurretMount.h"

namespace game {

class RoadTurret final : public TurretMount {
 public:
  void Initialize() override;
  void SetActiveState(bool isActive) override;
  void Revalidate() override;
};

}  // namespace game
