/*
 * Runs a stretch of road on which items fill up near the runner and then go to a station. Start
 * checks the references, sets the distances and connects collected items to the conveyor belt.
 * After that, each distance update feeds the items in reach, tells the item manager how far the
 * runner is, and closes the game once he is past the gate. Updates before Start has succeeded, or
 * after the gate, do nothing.
 */
#include "game/elements/HarvestMiniGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/elements/ItemConsumeStation.h"
#include "game/elements/MiniGameItemBase.h"
#include "game/elements/MiniGameItemManager.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace game {

void HarvestMiniGame::Start() {
  RunnerLevelObjectTransform* station = stationPlacement.Get();
  // Returning before Initialize leaves IsInitialized false, which is what keeps the distance
  // updates off.
  if (!station || !itemConsumeStation || !entryGate) {
    engine::LogWarning("HarvestMiniGame: the mini game has no station; it stays off");
    return;
  }
  Initialize();
  const float stationDistance = station->RoadDistance();
  // A station at 100 with a run-up of 20 and no play area gives 80, 100 and 100. One at 15 would
  // start at -5, so the start is raised to 0.
  Prepare(std::max(stationDistance - runUpLength, 0.f), stationDistance, stationDistance + playAreaLength);
  if (MiniGameItemManager* items = itemManager.Get())
    _collected = items->OnMiniGameItemCollected.Subscribe([this](MiniGameItemBase& item) {
      if (ItemConsumeStation* consumer = itemConsumeStation.Get()) consumer->PushMiniGameItemToConveyorBelt(item);
    });
}

void HarvestMiniGame::MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition,
                                                float mainPlayerRoadDistance) {
  if (!IsInitialized() || _gatePassed) return;
  if (mainPlayerRoadDistance < AffectedStartDistance()) return;
  // Gathering comes before the manager hears the new distance, so items get this step's value
  // first.
  if (IsDistanceWithinAffectedRange(mainPlayerRoadDistance)) Gather(mainPlayerWorldPosition, mainPlayerRoadDistance);
  // The distance is capped at the end of the range, so the manager is never told of a position
  // beyond it.
  if (MiniGameItemManager* items = itemManager.Get())
    items->MainPlayerDistanceUpdated(std::min(mainPlayerRoadDistance, AffectedEndDistance()));
  if (mainPlayerRoadDistance > GameAreaStartDistance()) {
    _gatePassed = true;
    HideEntryGate();
    engine::LogInfo(engine::Str("mini game entry passed at level ", Level(), ", experience ", Experience()));
  }
}

void HarvestMiniGame::Gather(const engine::vec3& runnerPosition, float runnerDistance) {
  MiniGameItemManager* items = itemManager.Get();
  if (!items) return;
  _gatherClock += engine::Time::DeltaTime();
  // Time is saved up until a tick is due and then spent whole, so none is lost. With the defaults,
  // 0.112 saved seconds give 60 * 0.112 = 6.72.
  if (_gatherClock < gatherTick) return;
  // One step for all the time gathered, however long the frame was.
  const float amount = gatherPerSecond * _gatherClock;
  _gatherClock = 0.f;
  const float reachSquared = gatherRadius * gatherRadius;
  for (MiniGameItemBase* item : items->MiniGameItems) {
    RunnerLevelObjectTransform* placement = item->GetRunnerLevelObjectTransform();
    // Items level with the runner or behind him gain nothing more.
    if (item->IsCollected() || !placement || placement->RoadDistance() <= runnerDistance) continue;
    const engine::vec3 apart = item->transform().Position() - runnerPosition;
    // Measured on the ground plane, ignoring height; comparing squares saves the root.
    if (apart.x * apart.x + apart.z * apart.z <= reachSquared) item->IncreaseProgress(amount);
  }
}

void HarvestMiniGame::OnItemCollected(MiniGameItemBase& item) {
  engine::LogDebug(engine::Str("mini game item consumed: value ", item.ValueAsInt(), ", level ", Level(),
                               ", experience ", Experience()));
}

void HarvestMiniGame::OnDestroyed() {
  // Dropped before the base class tears down, so no item is sent to the belt from then on.
  _collected.Reset();
  MiniGameBase::OnDestroyed();
}

}  // namespace game
