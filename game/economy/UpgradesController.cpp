/*
 * Sells upgrade levels for wallet money and keeps the wallet's income multiplier in step with the
 * income item. A purchase checks the item, takes the price and then raises the level; the item's
 * own event comes back through Item_OnUpgraded, which refreshes the multiplier and passes the news
 * on. Initialize must run before any sale, since it supplies the wallet and the subscriptions.
 */
#include "game/economy/UpgradesController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/economy/PlayerWallet.h"
#include "game/economy/UpgradeItems.h"
#include "game/feedback/AudioManager.h"

namespace game {

namespace {
// Readable levels tried when the evolve maximum is worked out; the effects never adding up to the
// tracker's total leaves the item at this level as its maximum.
constexpr int kEvolveLevelSearchEnd = 401;
}  // namespace

void UpgradesController::Initialize(PlayerWallet& wallet, int evolveUpgradeItemMaxProgressEvolveCount) {
  _wallet = &wallet;

  if (EvolveUpgradeItem* evolve = GetUpgradeItem<EvolveUpgradeItem>()) {
    float remaining = static_cast<float>(evolveUpgradeItemMaxProgressEvolveCount);
    int level = 1;
    while (level != kEvolveLevelSearchEnd) {
      // With a total of 100 and effects of 10, ten levels are bought starting from level 1, so the
      // maximum is 11. The subtraction precedes the test, so the result is at least 2.
      remaining -= evolve->EffectValueForLevel(level);
      ++level;
      if (remaining <= std::numeric_limits<float>::denorm_min()) break;
    }
    evolve->SetMaxLevel(level);
  }

  std::stable_sort(AllUpgradeItems.begin(), AllUpgradeItems.end(),
                   [](const auto& a, const auto& b) { return a->Priority < b->Priority; });

  _itemSubscriptions.Clear();  // a second Initialize must not forward each level twice
  for (const auto& item : AllUpgradeItems) {
    item->Initialize();
    _itemSubscriptions += item->OnUpgraded.Subscribe(
        [this](UpgradeItemBase* upgraded, int level) { Item_OnUpgraded(upgraded, level); });
  }
  // Loading a saved income level raises no event, so the multiplier has to be set once here.
  UpdateIncomeMultiplier();
  _isInitialized = true;
}

void UpgradesController::ApplyRemoteConfig(const engine::RemoteConfig& source) {
  for (const auto& item : AllUpgradeItems) item->ApplyRemoteConfig(source);
  _isRemoteConfigApplied = true;
  // Before Initialize there is no wallet yet, and Initialize sets the multiplier itself.
  if (_wallet) UpdateIncomeMultiplier();  // new income tables reach the wallet at once
}

// Compares addresses, so null or an item from another set is refused before anything reads it.
bool UpgradesController::Holds(const UpgradeItemBase* item) const {
  return item && std::any_of(AllUpgradeItems.begin(), AllUpgradeItems.end(),
                             [item](const auto& held) { return held.get() == item; });
}

bool UpgradesController::CanLevelUpUpgradeItem(const UpgradeItemBase* item) const {
  if (!_wallet) {
    engine::LogError("Wallet is not assigned!");
    return false;
  }
  if (!Holds(item)) return false;
  return _wallet->HaveEnoughBalance(item->Price()) && !item->IsAtMaxLevel();
}

bool UpgradesController::TryUpgradeItem(UpgradeItemBase* item) {
  if (!_wallet) {
    engine::LogError("Wallet is not assigned!");
    return false;
  }
  if (!Holds(item) || item->IsAtMaxLevel()) return false;
  // Read before the level rises, because afterwards Price() gives the cost of the next level; a
  // refund needs this same amount.
  const int price = item->Price();
  if (!_wallet->TryPurchase(price, item->Key())) return false;
  if (!item->ApplyUpgradeOneLevel()) {
    engine::LogError(engine::Str(item->Key(), ": the new level could not be stored; the ", price, " paid is given back"));
    // Marked as not raw, so the income multiplier is left out: at 1.1 a refund of 100 would
    // otherwise pay 110.
    _wallet->AddCurrency({item->Key(), static_cast<float>(price), false});
    return false;
  }
  AudioManager::PlaySound(SoundID::PlayerUpgrade, true, 1.f, false);
  return true;
}

// Debug downgrades arrive here too, so the level may be lower than the last one reported.
void UpgradesController::Item_OnUpgraded(UpgradeItemBase* item, int readableLevel) {
  if (dynamic_cast<IncomeUpgradeItem*>(item)) UpdateIncomeMultiplier();
  OnItemUpgraded.Invoke(item, readableLevel);
}

void UpgradesController::UpdateIncomeMultiplier() {
  if (IncomeUpgradeItem* income = GetUpgradeItem<IncomeUpgradeItem>(); income && _wallet)
    _wallet->SetIncomeMultiplier(income->Effect());
}

void UpgradesController::OnDestroyed() {
  // The handlers capture this, and shared items can outlive the controller, so they must be
  // detached here.
  _itemSubscriptions.Clear();
  OnItemUpgraded.Clear();
}

}  // namespace game
