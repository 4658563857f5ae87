#pragma once
// MiniGameItemManager: the level manager of a mini game's items (the direct children of its
// object carrying a MiniGameItemBase, in child order).
//
// - OnInitialize gathers the items and initialises each with MiniGameItemBaseMaxValue;
//   OnLevelRefresh gathers them again and places each on the road anew.
// - MainPlayerDistanceUpdated(d): every uncollected item at or behind road distance d is collected,
//   from the last listed to the first, dropped from the list when discardMiniGameItemOnCollect,
//   and reported with OnMiniGameItemCollected.
#include <vector>

#include "engine/core/Event.h"
#include "game/runner/RunnerLevelManagerBase.h"

namespace game {

class MiniGameItemBase;

class MiniGameItemManager final : public RunnerLevelManagerBase {
 public:
  std::vector<MiniGameItemBase*> MiniGameItems;
  bool discardMiniGameItemOnCollect = false;

  engine::Event<MiniGameItemBase&> OnMiniGameItemCollected;

  void OnInitialize() override;
  void OnActiveStateChanged(bool) override {}
  void OnLevelRefresh(RunnerLevel* runnerLevel) override;
  void MainPlayerDistanceUpdated(float mainPlayerDistance);

  void OnDestroyed() override { OnMiniGameItemCollected.Clear(); }

 private:
  void GatherItems();
};

}  // namespace game
