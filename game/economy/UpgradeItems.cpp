/*
 * Gives each concrete upgrade its starting look, prices and effects, and adds the table rules that
 * income and evolve need beyond the base ones. Constructors copy a literal record into the base
 * fields, where remote values may later replace the tables. Levels past a table's end continue by
 * its last step, so the last two entries of each table set the long-term growth.
 */
#include "game/economy/UpgradeItems.h"

#include <cmath>

#include "engine/core/Log.h"

namespace game {
namespace {

// Filled by position from the brace lists below, so reordering members means reordering each list.
struct BuiltIn {
  const char* displayName;
  int priority;
  engine::vec4 primary, secondary;
  std::vector<int> prices;
  std::vector<float> effects;
};

// Enabled, Display and Icon are not touched and keep the base defaults.
void Apply(UpgradeItemBase& item, const BuiltIn& data) {
  item.DisplayName = data.displayName;
  item.Priority = data.priority;
  item.BackgroundPrimaryColor = data.primary;
  item.BackgroundSecondaryColor = data.secondary;
  item.Prices = data.prices;
  item.Effects = data.effects;
}

}  // namespace

// Power, rate and range add 3 percent a level on the guns' percent scale, about one gate's worth of
// numbers; income adds a tenth to raw incomes a level; evolve pays half a crate a level.
PowerUpgradeItem::PowerUpgradeItem() : UpgradeItemBase("PowerUpgradeItem") {
  // Level 1 gives 0 percent, so an unbought upgrade changes nothing; level 2 gives 3 and level 3,
  // past the end, gives 6.
  Apply(*this, {"Power", 0, {0.93f, 0.29f, 0.25f, 1.f}, {0.62f, 0.1f, 0.2f, 1.f}, {60, 120, 200, 300}, {0.f, 3.f}});
}

RateUpgradeItem::RateUpgradeItem() : UpgradeItemBase("RateUpgradeItem") {
  Apply(*this, {"Rate", 1, {1.f, 0.66f, 0.13f, 1.f}, {0.85f, 0.36f, 0.05f, 1.f}, {60, 120, 200, 300}, {0.f, 3.f}});
}

RangeUpgradeItem::RangeUpgradeItem() : UpgradeItemBase("RangeUpgradeItem") {
  Apply(*this, {"Range", 2, {0.2f, 0.78f, 0.42f, 1.f}, {0.05f, 0.5f, 0.35f, 1.f}, {50, 100, 160, 230}, {0.f, 3.f}});
}

IncomeUpgradeItem::IncomeUpgradeItem() : UpgradeItemBase("IncomeUpgradeItem") {
  // Level 1 multiplies by 1, level 2 by 1.1 and level 3 by about 1.2.
  Apply(*this, {"Income", 3, {0.9f, 0.6f, 0.08f, 1.f}, {0.7f, 0.42f, 0.04f, 1.f}, {80, 160, 260}, {1.f, 1.1f}});
}

EvolveUpgradeItem::EvolveUpgradeItem() : UpgradeItemBase("EvolveUpgradeItem") {
  // Two equal effects make the last step 0, so the effect stays 10 at every level.
  Apply(*this, {"Evolve", 4, {0.62f, 0.36f, 0.95f, 1.f}, {0.35f, 0.12f, 0.7f, 1.f}, {100, 180, 280}, {10.f, 10.f}});
}

float IncomeUpgradeItem::EffectValueForLevel(int readableLevelIndex) const {
  const float multiplier = UpgradeItemBase::EffectValueForLevel(readableLevelIndex);
  // The finite test is needed for infinity, which would pass the comparison with 0.
  if (std::isfinite(multiplier) && multiplier > 0.f) return multiplier;
  engine::LogError(engine::Str("IncomeUpgradeItem: the income multiplier of level ", readableLevelIndex, " reads ",
                               multiplier, " (", Effects.size(), " effects in the table); 1 is used so that incomes "
                               "are not lost"));
  return 1.f;
}

std::optional<std::string> IncomeUpgradeItem::EffectsProblem(const std::vector<float>& effects) const {
  // The base check comes first because NaN would slip through the comparison with 0 below.
  if (auto problem = UpgradeItemBase::EffectsProblem(effects)) return problem;
  for (std::size_t i = 0; i < effects.size(); ++i)
    if (effects[i] <= 0.f)
      return engine::Str("income multiplier ", i, " is ", effects[i], "; a multiplier must be above 0 or it takes "
                         "every income away");
  // With 1.5, 1.25 the step is -0.25, so level 7 would multiply by 0.
  return FallingLastStep(effects, "so later multipliers would reach 0");
}

std::optional<std::string> EvolveUpgradeItem::EffectsProblem(const std::vector<float>& effects) const {
  if (auto problem = UpgradeItemBase::EffectsProblem(effects)) return problem;
  for (std::size_t i = 0; i < effects.size(); ++i)
    if (effects[i] < 0.f) return engine::Str("evolve effect ", i, " is negative (", effects[i], ")");
  return FallingLastStep(effects, "so later levels would take evolve progress away");
}

// Each call makes new objects, but the levels are stored under the class names, so two sets share
// the same saved levels.
std::vector<std::shared_ptr<UpgradeItemBase>> MakeBuiltInUpgradeItems() {
  return {std::make_shared<PowerUpgradeItem>(), std::make_shared<RateUpgradeItem>(),
          std::make_shared<RangeUpgradeItem>(), std::make_shared<IncomeUpgradeItem>(),
          std::make_shared<EvolveUpgradeItem>()};
}

}  // namespace game
