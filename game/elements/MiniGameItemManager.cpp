/*
 * Gives the mini game's items their maximum value, places them on the road, and collects them as
 * the main player's distance reaches them.
 */
#include "game/elements/MiniGameItemManager.h"


#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/MiniGameItemBase.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace game {

void MiniGameItemManager::GatherItems() {
  GatherChildElements(MiniGameItems);
}

void MiniGameItemManager::OnInitialize() {
  GatherItems();
  const float maxValue = GameConfigs::Instance().MiniGameItemBaseMaxValue;
  for (MiniGameItemBase* item : MiniGameItems) item->Initialize(maxValue);
}

void MiniGameItemManager::OnLevelRefresh(RunnerLevel*) {
  GatherItems();
  for (MiniGameItemBase* item : MiniGameItems)
    if (RunnerLevelObjectTransform* placement = item->GetRunnerLevelObjectTransform()) placement->UpdateTransform();
}

void MiniGameItemManager::MainPlayerDistanceUpdated(float mainPlayerDistance) {
  // Runs backwards because erasing entry i shifts only the entries after it, which have already
  // been visited.
  for (std::size_t i = MiniGameItems.size(); i-- > 0;) {
    MiniGameItemBase* item = MiniGameItems[i];
    RunnerLevelObjectTransform* placement = item->GetRunnerLevelObjectTransform();
    // The collected check keeps items that stay in the list from being reported again. Items
    // without a placement are skipped.
    if (item->IsCollected() || !placement || placement->RoadDistance() > mainPlayerDistance) continue;
    item->SetAsCollected();
    if (discardMiniGameItemOnCollect) MiniGameItems.erase(MiniGameItems.begin() + static_cast<std::ptrdiff_t>(i));
    // Comes after marking and erasing, so subscribers see the final state.
    OnMiniGameItemCollected.Invoke(*item);
  }
}

}  // namespace game
