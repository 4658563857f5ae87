#pragma once
// TurretManager: the level's manager of turret mounts (evolve turrets and road turrets), one of the
// level's attacker containers.
//
// - OnInitialize: EvolveTurrets = the direct children carrying a TurretMount, in child order; each is
//   initialised, switched on and heard for destroyed army crates, whose evolve value is passed on as
//   OnEvolveProgressIncrementEarned(value).
// - OnLevelRefresh: the list is rebuilt and every mount revalidated.
// - Distance updates lock each mount's turret on the player while the player is in the mount's
//   shooting zone and unlock it otherwise. Stats and the visual level fan out to every turret
//   (visual level first: it initialises the thrower anew).
#include <vector>

#include "engine/core/Event.h"
#include "game/runner/IAttackerContainerManager.h"
#include "game/runner/RunnerLevelManagerBase.h"

namespace game {

class TurretMount;

class TurretManager final : public RunnerLevelManagerBase, public IAttackerContainerManager {
 public:
  std::vector<TurretMount*> EvolveTurrets;

  engine::Event<float> OnEvolveProgressIncrementEarned;

  void OnInitialize() override;
  void OnActiveStateChanged(bool) override {}
  void OnLevelRefresh(RunnerLevel* runnerLevel) override;

  void MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition, float mainPlayerRoadDistance) override;
  void SetAttackersBaseStats(float power, float rate, float range) override;
  void SetAttackersUpgradeStats(float power, float rate, float range) override;
  void SetAttackersGateStats(const MathGateTypeBase* typeBase, float gateFactor) override;
  void SetAttackersVisualLevel(int level) override;

  void OnDestroyed() override;

 private:
  void RebuildEvolveTurrets();

  engine::SubscriptionBag _crateSubscriptions;
};

}  // namespace game
