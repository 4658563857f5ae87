#pragma once
// HarvestMiniGame: the mini game the levels play. Items stand on a run-up of runUpLength metres
// before the station; while the runner walks the run-up (the MiniGame stage: its slow speed and
// close camera) each item within gatherRadius ahead of him gathers gatherPerSecond of value. An
// item he passes hops onto the belt beside the road and rides to the station at the end of the
// run-up, whose entry gate shows the level its experience has reached. Past the station the gate
// fades away; items still riding are counted all the same. The play area beyond the gate is
// playAreaLength long (0: the mini game is all run-up).
//
// It sits on the item manager's object and hears the runner through the level's attacker fan-out
// (it has no attackers: the stat calls do nothing). It starts itself before its first frame,
// once the level has built its station (station, gate and the station's place on the road); a mini
// game without a station stays off with one warning. Items beyond the station are never collected.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/elements/MiniGameBase.h"
#include "game/elements/MiniGameItemManager.h"
#include "game/runner/IAttackerContainerManager.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace game {

class HarvestMiniGame final : public MiniGameBase, public IAttackerContainerManager {
 public:
  engine::Ref<MiniGameItemManager> itemManager;
  engine::Ref<RunnerLevelObjectTransform> stationPlacement;
  float runUpLength = 20.f;
  float playAreaLength = 0.f;
  float gatherRadius = 2.5f;
  float gatherPerSecond = 60.f;
  float gatherTick = 0.1f;  // seconds between value steps (each step sounds)

  void Start() override;
  void OnDestroyed() override;

  void MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition, float mainPlayerRoadDistance) override;
  void SetAttackersBaseStats(float, float, float) override {}
  void SetAttackersUpgradeStats(float, float, float) override {}
  void SetAttackersGateStats(const MathGateTypeBase*, float) override {}
  void SetAttackersVisualLevel(int) override {}

 protected:
  void OnInitialize() override {}
  void OnItemCollected(MiniGameItemBase& item) override;

 private:
  void Gather(const engine::vec3& runnerPosition, float runnerDistance);

  float _gatherClock = 0.f;
  bool _gatePassed = false;
  engine::Subscription _collected;
};

}  // namespace game
