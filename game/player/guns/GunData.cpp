/*
 * Fills one gun level record: the constructor keeps the raw percentages, copies the icon from the
 * visual template's data when there is any, and derives the real stat values from the config
 * ranges.
 */
#include "game/player/guns/GunData.h"

#include <algorithm>
#include <utility>

#include "game/core/config/GameConfigs.h"
#include "game/player/guns/GunDataVisualInfo.h"

namespace game {

namespace {
// With min 2, max 10 and maxPercent 100, percent 50 gives 6 and percent 150 stops at 10. A zero
// maxPercent gives min instead of dividing by zero.
float Lerp(float min, float max, float percent, float maxPercent) {
  const float t = maxPercent != 0.f ? std::clamp(percent / maxPercent, 0.f, 1.f) : 0.f;
  return min + (max - min) * t;
}
}  // namespace

GunData::GunData(GunType gunType_, int levelIndex_, engine::Template<GunDataVisual> gunDataVisualTemplate_,
                 float power_, float rate_, float range_, int deflectCount_)
    : gunType(gunType_),
      levelIndex(levelIndex_),
      gunDataVisualTemplate(std::move(gunDataVisualTemplate_)),
      power(power_),
      rate(rate_),
      range(range_),
      deflectCount(deflectCount_) {
  if (const auto* info = gunDataVisualTemplate.Data<GunDataVisualInfo>()) gunDataVisualIcon = info->visualIcon;
  const GameConfigs& c = GameConfigs::Instance();
  powerDamage = Lerp(c.GunMinPowerDamage, c.GunMaxPowerDamage, power, c.GunStatMaxPercent);
  rateProjectileCount = Lerp(c.GunMinRateProjectileCount, c.GunMaxRateProjectileCount, rate, c.GunStatMaxPercent);
  rangeDistance = Lerp(c.GunMinRangeDistance, c.GunMaxRangeDistance, range, c.GunStatMaxPercent);
}

}  // namespace game
