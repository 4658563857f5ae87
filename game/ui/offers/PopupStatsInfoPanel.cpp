/*
 * Turns two GunData records into the texts and colours of a gun offer's stat block. SetStatValues
 * chooses which pair of numbers each stat shows, and SetValues writes that pair into one line.
 * Text or line references that are unset are skipped, so a layout may leave some out.
 */
#include "game/ui/offers/PopupStatsInfoPanel.h"

#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

void PopupStatInfoLine::SetValues(bool isHidden, bool isPreviousEmpty, float previous, float next) {
  sceneObject().SetActive(!isHidden);
  if (engine::ui::Text* text = previousValueText.Get())
    text->SetText(isPreviousEmpty ? "0" : GenericUtilities::GetSingleDigitSafeFormatString(previous));
  if (engine::ui::Text* text = nextValueText.Get()) {
    text->SetText(GenericUtilities::GetSingleDigitSafeFormatString(next));
    // The comparison uses the raw numbers, not the texts: 5.01 against 5.02 reads "5" twice but
    // still gets higherValueColor. Equal values get sameValueColor.
    const bool higher = isPreviousEmpty || next > previous + std::numeric_limits<float>::denorm_min();
    text->color = higher ? higherValueColor : sameValueColor;
  }
}

void PopupStatsInfoPanel::SetStatValues(const GunData& current, GunData offered, bool setRateValueToIncremental) {
  // A lower offered rate is mirrored above the current one: 10 against 8 is shown as 10 against
  // 12. The record is a by-value copy, so the caller's data stays unchanged.
  if (setRateValueToIncremental) {
    offered.rate = current.rate + std::abs(offered.rate - current.rate);
    offered.rateProjectileCount = current.rateProjectileCount + std::abs(offered.rateProjectileCount - current.rateProjectileCount);
  }
  const GameConfigs& configs = GameConfigs::Instance();
  const bool real = configs.OfferPopupsDisplayRealValues;
  const float k = configs.OfferPopupsRealValueMultiplier;
  // A negative level index marks a record with no current gun behind it.
  const bool previousEmpty = current.levelIndex < 0;
  const auto show = [&](const engine::Ref<PopupStatInfoLine>& ref, float currentPercent, float offeredPercent,
                        float currentReal, float offeredReal) {
    PopupStatInfoLine* line = ref.Get();
    if (!line) return;
    // The percent fields decide visibility even when the real values are the ones displayed.
    const bool hidden = currentPercent < 0.f || offeredPercent < 0.f;
    line->SetValues(hidden, previousEmpty, real ? k * currentReal : currentPercent, real ? k * offeredReal : offeredPercent);
  };
  show(rangeStatInfoLine, current.range, offered.range, current.rangeDistance, offered.rangeDistance);
  show(rateStatInfoLine, current.rate, offered.rate, current.rateProjectileCount, offered.rateProjectileCount);
  show(powerStatInfoLine, current.power, offered.power, current.powerDamage, offered.powerDamage);
  if (engine::ui::Text* text = levelText.Get()) {
    text->sceneObject().SetActive(true);
    // Level indexes start at 0, so index 0 reads "Level 1".
    text->SetText(engine::Str("Level ", offered.levelIndex + 1));
  }
}

}  // namespace game
