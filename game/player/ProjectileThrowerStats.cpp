/*
 * Builds the three stats from the live config, each with its own value range but all with the same
 * percent limits, and clears their subscribers together.
 */
#include "game/player/ProjectileThrowerStats.h"

#include "game/core/config/GameConfigs.h"

namespace game {

namespace {
const GameConfigs& Configs() { return GameConfigs::Instance(); }
}  // namespace

ProjectileThrowerStats::ProjectileThrowerStats()
    : Power(Configs().GunMinPowerDamage, Configs().GunMaxPowerDamage, Configs().GunStatMinPercent,
            Configs().GunStatMaxPercent),
      Rate(Configs().GunMinRateProjectileCount, Configs().GunMaxRateProjectileCount, Configs().GunStatMinPercent,
           Configs().GunStatMaxPercent),
      Range(Configs().GunMinRangeDistance, Configs().GunMaxRangeDistance, Configs().GunStatMinPercent,
            Configs().GunStatMaxPercent) {}

// ProjectileThrower calls this when it is destroyed, so its stats stop notifying listeners.
void ProjectileThrowerStats::ResetEvents() {
  Power.ResetEvents();
  Rate.ResetEvents();
  Range.ResetEvents();
}

}  // namespace game
