#pragma once
// ProjectileThrowerStats: the three weapon stats of one thrower, with the value ranges of the
// live GameConfigs: Power (damage per projectile), Rate (projectiles per second) and Range (world
// units), all over the common percent range GunStatMinPercent..GunStatMaxPercent.
#include "game/player/stats/GameplayElementStat.h"

namespace game {

class ProjectileThrowerStats {
 public:
  ProjectileThrowerStats();
  ProjectileThrowerStats(const ProjectileThrowerStats&) = delete;
  ProjectileThrowerStats& operator=(const ProjectileThrowerStats&) = delete;

  GameplayElementStat Power;
  GameplayElementStat Rate;
  GameplayElementStat Range;

  // Drops every subscriber of the three stats' OnValueChanged.
  void ResetEvents();
};

}  // namespace game
