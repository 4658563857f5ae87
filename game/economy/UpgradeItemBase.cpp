/*
 * Turns a level held in the preferences store into a price and an effect by looking it up in two
 * tables. A level change is written first and announced second, so a listener that reads the item
 * back gets the level that is in force. Remote values overwrite the tables in place and are judged
 * afterwards, against copies taken beforehand.
 */
#include "game/economy/UpgradeItemBase.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/debug/Console.h"
#include "engine/prefs/Prefs.h"
#include "game/core/config/RemoteConfigHelper.h"
#include "game/utilities/GenericUtilities.h"

namespace game {

UpgradeItemBase::UpgradeItemBase(std::string className) : _className(std::move(className)) {}

UpgradeItemBase::~UpgradeItemBase() {
  OnUpgraded.Clear();
  OnReset.Clear();
}

const FieldTable<UpgradeItemBase>& UpgradeItemBase::Fields() {
  static const FieldTable<UpgradeItemBase> table{
      DR_FIELD(UpgradeItemBase, Enabled),
      FieldInfo<UpgradeItemBase>{"Display", OtherField{"DisplayOrder"}},
      DR_FIELD(UpgradeItemBase, DisplayName),
      DR_FIELD(UpgradeItemBase, Priority),
      DR_FIELD(UpgradeItemBase, BackgroundPrimaryColor),
      DR_FIELD(UpgradeItemBase, BackgroundSecondaryColor),
      DR_FIELD(UpgradeItemBase, Icon, kDiscardRemoteConfig),
      DR_FIELD(UpgradeItemBase, Prices, kNamePrefixRemoteConfig),
      DR_FIELD(UpgradeItemBase, Effects, kNamePrefixRemoteConfig),
  };
  return table;
}

int UpgradeItemBase::ReadableLevelIndex() const {
  const int stored = engine::Prefs::Main().GetInt(SavePrefKey(), 1);
  if (stored >= 1) return stored;
  // The bad value stays in the store, so this warning comes back on each read until a level is
  // next written.
  engine::LogWarning(engine::Str("the stored level of ", _className, " reads ", stored, "; level 1 is used"));
  return 1;
}

bool UpgradeItemBase::SetReadableLevelIndex(int readableLevel) {
  auto& prefs = engine::Prefs::Main();
  if (prefs.SetInt(SavePrefKey(), readableLevel)) return true;
  engine::LogError(engine::Str("the level of ", _className, " could not be stored: ", prefs.LastError()));
  return false;
}

bool UpgradeItemBase::IsAtMaxLevel() const {
  const int maxLevel = MaxLevel();
  // Without the first test an item with no maximum (0) would count as finished at level 1. The >=
  // also covers a stored level above a maximum that was lowered later.
  return maxLevel > 0 && ReadableLevelIndex() >= maxLevel;
}

// Level 1 reads entry 0. With {1, 2}, level 3 asks for entry 2, one past the end, and gets 2 + 1 =
// 3. This reads the table directly, so an override of PriceValueForLevel() does not change it,
// while Effect() does go through its virtual.
int UpgradeItemBase::Price() const { return GenericUtilities::GetContinousData(Prices, ReadableLevelIndex() - 1); }

int UpgradeItemBase::EffectAsInt() const {
  // Rounds half to even (the default rounding mode), kept inside int so a huge effect cannot overflow.
  const double rounded = std::nearbyint(static_cast<double>(Effect()));
  // The clamp comes before the cast because converting an out-of-range double to int is undefined.
  // Double holds both limits exactly, where float would round INT_MAX up.
  return static_cast<int>(std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// A float is exact for whole numbers only up to 16777216, so larger prices may come back rounded;
// Price() keeps the int.
float UpgradeItemBase::PriceValueForLevel(int readableLevelIndex) const {
  return static_cast<float>(GenericUtilities::GetContinousData(Prices, readableLevelIndex - 1));
}

float UpgradeItemBase::EffectValueForLevel(int readableLevelIndex) const {
  return GenericUtilities::GetContinousData(Effects, readableLevelIndex - 1);
}

void UpgradeItemBase::Initialize() {
  // Set before the hook, so OnInitialize() already sees IsInitialized() as true.
  _isInitialized = true;
  OnInitialize();
}

void UpgradeItemBase::ApplyRemoteConfig(const engine::RemoteConfig& source) {
  // Both copies must be taken before the helper writes into the fields. The tables are judged
  // separately, so bad effects do not undo good prices.
  const std::vector<int> prices = Prices;
  const std::vector<float> effects = Effects;
  RemoteConfigHelper::ApplyRemoteConfigForInstance(*this, true, _className, source);
  // A table the item cannot use is refused as a whole: half a table would be worse than the old one.
  if (auto problem = PricesProblem(Prices)) {
    engine::LogError(engine::Str("remote config '", _className, "Prices': ", *problem, "; the prices stay ",
                                 RemoteConfigHelper::ToArrayText(prices)));
    Prices = prices;
  }
  if (auto problem = EffectsProblem(Effects)) {
    engine::LogError(engine::Str("remote config '", _className, "Effects': ", *problem, "; the effects stay ",
                                 RemoteConfigHelper::ToArrayText(effects)));
    Effects = effects;
  }
  OnApplyRemoteConfig();
}

bool UpgradeItemBase::ApplyUpgradeOneLevel() {
  const int level = ReadableLevelIndex() + 1;
  // Neither money nor the maximum level is checked here; the caller settles both first.
  if (!SetReadableLevelIndex(level)) return false;
  OnUpgraded.Invoke(this, level);
  return true;
}

void UpgradeItemBase::DebugApplyDowngradeOneLevel() {
  if (!engine::debug::Console::Get().IsVisible()) return;
  const int level = std::max(ReadableLevelIndex() - 1, 1);
  SetReadableLevelIndex(level);
  // The level is read back rather than passed on, so listeners get what the store holds even if
  // the write was refused. At level 1 the event is still raised, with 1.
  OnUpgraded.Invoke(this, ReadableLevelIndex());
}

void UpgradeItemBase::ResetSaveData() {
  SetReadableLevelIndex(1);
  OnReset.Invoke(this);
}

std::optional<std::string> UpgradeItemBase::PricesProblem(const std::vector<int>& prices) const {
  if (prices.empty()) return "the price table is empty";
  for (std::size_t i = 0; i < prices.size(); ++i)
    if (prices[i] < 0) return engine::Str("price ", i, " is negative (", prices[i], ")");
  // Only the last step matters, because it is the one repeated past the end: {5, 8, 6} would go on
  // 4, 2, 0 and reach -2 at level 7. An earlier drop, as in {8, 5, 6}, passes.
  return FallingLastStep(prices, "so later prices would drop below zero");
}

std::optional<std::string> UpgradeItemBase::EffectsProblem(const std::vector<float>& effects) const {
  if (effects.empty()) return "the effect table is empty";
  for (std::size_t i = 0; i < effects.size(); ++i)
    if (!std::isfinite(effects[i])) return engine::Str("effect ", i, " is not a finite number");
  return std::nullopt;
}

const char* ToString(UpgradeItemBase::DisplayOrder order) {
  switch (order) {
    case UpgradeItemBase::DisplayOrder::OnStart: return "OnStart";
    case UpgradeItemBase::DisplayOrder::OnEnd: return "OnEnd";
  }
  return "?";
}

std::optional<UpgradeItemBase::DisplayOrder> ParseDisplayOrder(std::string_view text) {
  if (text == "OnStart") return UpgradeItemBase::DisplayOrder::OnStart;
  if (text == "OnEnd") return UpgradeItemBase::DisplayOrder::OnEnd;
  return std::nullopt;
}

}  // namespace game
