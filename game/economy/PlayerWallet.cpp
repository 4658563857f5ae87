/*
 * Holds a currency balance, either stored in the preferences or kept only in memory, and announces
 * its changes. Income, purchases and exact settings all go through ChangeCurrency, which
 * validates, clamps at zero, stores, and then invokes OnCurrencyChanged with what really changed.
 * The text builders share one string buffer, which each of them clears first.
 */
#include "game/economy/PlayerWallet.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/utilities/GenericUtilities.h"

namespace game {
namespace {
// Smaller differences count as no change, both in the amount asked for and in the amount actually
// applied.
constexpr float kSmallestChange = 0.000001f;
}

PlayerWallet::PlayerWallet(std::string dataPrefKey, int initialAmount, int iconIndex, bool isDataSaved)
    : _dataPrefKey(std::move(dataPrefKey)),
      _initialAmount(initialAmount),
      _iconIndex(iconIndex),
      _isDataSaved(isDataSaved) {}

// A saved wallet reads the preferences on every call, so the stored value wins over the member,
// which is only refreshed here. The initial amount serves as the default while the key has no
// value.
float PlayerWallet::CurrencyAmount() const {
  if (_isDataSaved) _currencyAmount = engine::Prefs::Main().GetFloat(_dataPrefKey, static_cast<float>(_initialAmount));
  return _currencyAmount;
}

bool PlayerWallet::SetCurrencyAmount(float amount) {
  if (_isDataSaved) {
    auto& prefs = engine::Prefs::Main();
    // The store is written before the member, so a refused write leaves the old balance in place
    // and ChangeCurrency sends no event.
    if (!prefs.SetFloat(_dataPrefKey, amount)) {
      engine::LogError(engine::Str("wallet '", _dataPrefKey, "': the balance could not be stored (", prefs.LastError(),
                                   "); it stays at ", CurrencyAmount()));
      return false;
    }
  }
  _currencyAmount = amount;
  return true;
}

// Returns true when nothing needed changing as well as when the change was stored; false means a
// non-finite amount or a failed write. Listeners run inside this call, after the new balance is in
// place.
bool PlayerWallet::ChangeCurrency(float changeAmount, std::string_view sourceID, CurrencyAnimation animation,
                                  std::optional<engine::vec2> screenPosition) {
  // NaN would slip through the comparisons below, since each of them is false for it, and would
  // end up as the balance.
  if (!std::isfinite(changeAmount)) {
    engine::LogError(engine::Str("wallet '", _dataPrefKey, "': refused a change of ", changeAmount,
                                 sourceID.empty() ? "" : " from ", sourceID));
    return false;
  }
  if (std::fabs(changeAmount) < kSmallestChange) return true;
  const float start = CurrencyAmount();
  float result = CurrencyAmount() + changeAmount;
  if (result < 0.f) result = 0.f;
  if (!SetCurrencyAmount(result)) return false;
  // Measured from the balance after storing, so listeners get the applied amount and not the
  // requested one. With 30 in the wallet, a change of -50 is clamped to a balance of 0 and
  // reported as -30. A float balance of 16777216 plus 1 rounds back to itself, so no event is
  // sent.
  const float change = CurrencyAmount() - start;
  if (std::fabs(change) < kSmallestChange) return true;

  TransactionData data;
  data.SourceID = std::string(sourceID);
  data.StartAmount = start;
  data.ChangeAmount = change;
  data.FinalAmount = start + change;
  data.IsIncremented = change >= 0.f;
  data.CurrencyAnimation = animation;
  data.ScreenPosition = screenPosition;
  OnCurrencyChanged.Invoke(*this, data);
  return true;
}

// Gives nothing without a scene or main camera; the income is still added then, and the event just
// carries no position.
std::optional<engine::vec2> PlayerWallet::ToScreenPosition(const engine::vec3& worldPosition) {
  engine::Scene* scene = engine::Scene::Current();
  engine::Camera* camera = scene ? engine::Camera::Main(*scene) : nullptr;
  if (!camera) return std::nullopt;
  const engine::vec3 screen = camera->WorldToScreenPoint(worldPosition);
  return engine::vec2(screen.x, screen.y);
}

void PlayerWallet::AddCurrency(const IncomeData& income) {
  ChangeCurrency(FinalIncomeAmount(income), income.SourceID, CurrencyAnimation::None, std::nullopt);
}

void PlayerWallet::AddCurrencyWithBlast(const IncomeData& income, const engine::vec3& worldPosition) {
  ChangeCurrency(FinalIncomeAmount(income), income.SourceID, CurrencyAnimation::Blast, ToScreenPosition(worldPosition));
}

void PlayerWallet::AddCurrencyWithBlast(const IncomeData& income, const engine::vec2& screenPosition) {
  ChangeCurrency(FinalIncomeAmount(income), income.SourceID, CurrencyAnimation::Blast, screenPosition);
}

void PlayerWallet::AddCurrencyWithSimpleAnim(const IncomeData& income, const engine::vec3& worldPosition) {
  ChangeCurrency(FinalIncomeAmount(income), income.SourceID, CurrencyAnimation::Text, ToScreenPosition(worldPosition));
}

void PlayerWallet::AddCurrencyWithSimpleAnim(const IncomeData& income, const engine::vec2& screenPosition) {
  ChangeCurrency(FinalIncomeAmount(income), income.SourceID, CurrencyAnimation::Text, screenPosition);
}

bool PlayerWallet::HaveEnoughBalance(int price) const {
  // A negative price would otherwise pass the balance test and, in TryPurchase, add money.
  if (price < 0) return false;
  return CurrencyAmount() >= static_cast<float>(price);
}

bool PlayerWallet::TryPurchase(int price, std::string_view sourceID) {
  if (!HaveEnoughBalance(price)) return false;
  return ChangeCurrency(-static_cast<float>(price), sourceID, CurrencyAnimation::Text, std::nullopt);
}

// Applied as a difference so that listeners hear of it; a negative target therefore ends at 0, and
// the current balance as target sends no event.
void PlayerWallet::SetExactCurrency(float newAmount) {
  ChangeCurrency(newAmount - CurrencyAmount(), {}, CurrencyAnimation::None, std::nullopt);
}

// The space goes on the side facing the number: with icon index 3, "<sprite=3> 50" before or "50
// <sprite=3>" after.
void PlayerWallet::AppendIcon(bool before) {
  _stringBuilder += before ? engine::Str("<sprite=", _iconIndex, "> ") : engine::Str(" <sprite=", _iconIndex, ">");
}

std::string PlayerWallet::CreateTextWithIcon(int value, bool isRawValue, IconPlacement placement, bool useKiloFormat) {
  _stringBuilder.clear();
  if (placement == IconPlacement::Before) AppendIcon(true);
  if (isRawValue) {
    // The product is taken in float, as the wallet itself scales a raw income, so that the text shows
    // exactly what AddCurrency would add (1.15 x 100 is 115 there, not the 114.99... of a double product).
    const double scaled = std::floor(static_cast<double>(_incomeMultiplier * static_cast<float>(value)));
    // Converting a double outside the int range is undefined, so the product is capped at the int
    // limits first. In range, floor has already dropped the fraction: 3 at a multiplier of 1.5
    // gives 4.5 and shows 4.
    value = scaled >= 2147483647.0 ? 2147483647 : scaled <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(scaled);
  }
  _stringBuilder += useKiloFormat ? GenericUtilities::KiloFormatNumber(value) : std::to_string(value);
  if (placement == IconPlacement::After) AppendIcon(false);
  return _stringBuilder;
}

// Unlike the int overload, this one keeps a decimal and puts a plus sign in front: 10 at a
// multiplier of 1.5 reads "+15.0".
std::string PlayerWallet::CreateTextWithIcon(float value, bool isRawValue, IconPlacement placement) {
  _stringBuilder.clear();
  if (placement == IconPlacement::Before) AppendIcon(true);
  _stringBuilder += "+";
  if (isRawValue) value *= _incomeMultiplier;
  // Large enough for the longest finite float, which takes 39 digits, a sign, the point and one
  // decimal.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
  _stringBuilder += buf;
  if (placement == IconPlacement::After) AppendIcon(false);
  return _stringBuilder;
}

}  // namespace game
