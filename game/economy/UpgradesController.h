#pragma once
// UpgradesController: holds the upgrade items, sells their levels through the main wallet and
// reports every level gained. A scene component owned by the gameplay controller.
//
// Order of calls: the scene sets AllUpgradeItems; ApplyRemoteConfig() (the game manager, once remote
// values are in) may replace tables; Initialize(wallet, cumulative evolve value) once, after that.
// - Initialize fixes the evolve item's MaxLevel from the evolve effects then in force, sorts the items
//   by ascending Priority (equal priorities keep their order), initialises each, forwards each item's
//   OnUpgraded as OnItemUpgraded(item, readable level), and sets the wallet's IncomeMultiplier from
//   the income item. Each income level bought sets it again before OnItemUpgraded is raised, so the
//   wallet always multiplies by the income item's Effect (which is never 0 or less).
// - TryUpgradeItem: refused without charging at the maximum level or when the wallet is short. A
//   purchase raises the wallet's OnCurrencyChanged (source: the item's class name, change: -price),
//   then stores the level and raises OnItemUpgraded, then plays PlayerUpgrade. Should the store
//   refuse the new level, the price is given back (same source) and the purchase reports false.
// The wallet is not owned: the game manager keeps it for the whole run.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/remote/RemoteConfig.h"
#include "engine/scene/Component.h"
#include "game/economy/UpgradeItemBase.h"

namespace game {

class PlayerWallet;

class UpgradesController final : public engine::Component {
 public:
  std::vector<std::shared_ptr<UpgradeItemBase>> AllUpgradeItems;

  bool IsInitialized() const { return _isInitialized; }
  bool IsRemoteConfigApplied() const { return _isRemoteConfigApplied; }
  PlayerWallet* Wallet() const { return _wallet; }

  void Initialize(PlayerWallet& wallet, int evolveUpgradeItemMaxProgressEvolveCount);
  void ApplyRemoteConfig(const engine::RemoteConfig& source = engine::RemoteConfig::Main());

  // The first item of type T, or null.
  template <class T>
  T* GetUpgradeItem() const {
    for (const auto& item : AllUpgradeItems)
      if (auto* found = dynamic_cast<T*>(item.get())) return found;
    return nullptr;
  }

  // Enough money and not at the maximum level. False with "Wallet is not assigned!" before Initialize.
  bool CanLevelUpUpgradeItem(const UpgradeItemBase* item) const;
  bool TryUpgradeItem(UpgradeItemBase* item);

  engine::Event<UpgradeItemBase*, int> OnItemUpgraded;

  void OnDestroyed() override;

 private:
  bool Holds(const UpgradeItemBase* item) const;
  void Item_OnUpgraded(UpgradeItemBase* item, int readableLevel);
  void UpdateIncomeMultiplier();

  PlayerWallet* _wallet = nullptr;
  bool _isInitialized = false;
  bool _isRemoteConfigApplied = false;
  engine::SubscriptionBag _itemSubscriptions;
};

}  // namespace game
