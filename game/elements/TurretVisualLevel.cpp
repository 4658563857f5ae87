/*
 * Turns fire-rate progress into a visual level by counting the thresholds reached in a row.
 */
#include "game/elements/TurretVisualLevel.h"

#include "game/core/config/GameConfigs.h"
#include "game/utilities/GenericUtilities.h"

namespace game::TurretVisualLevel {

int FromRateProgress(float rateUpgradeEffect, float gunRatePercent) {
  const GameConfigs& configs = GameConfigs::Instance();
  const float ratio = (rateUpgradeEffect + gunRatePercent) / configs.GunStatMaxPercent;
  const std::vector<float>& table = configs.TurretVisualLevelRatioProgress;
  int level = 0;
  for (int k = 0; k < static_cast<int>(table.size()); ++k) {
    // With entries 0.2, 0.5 and 0.8, a ratio of 0.6 gives level 2. The negated test also stops on
    // NaN.
    if (!(ratio >= GenericUtilities::GetContinousData(table, k))) break;
    level = k + 1;
  }
  return level;
}

}  // namespace game::TurretVisualLevel
