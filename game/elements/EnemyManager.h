#pragma once
// EnemyManager: the level's enemies (the direct children carrying an Enemy, in child order), one of
// the level's attacker containers.
//
// - OnInitialize: each enemy initialised (inactive, strafing if it moves) and heard for its death.
// - ActivateAllEnemies() (when play starts): every living enemy starts shooting.
// - Distance updates: an enemy the runner is more than 10 road units past stops for good.
// - Stats fan out to every living enemy's thrower; the visual level is not theirs.
// - A death removes the enemy from Enemies and drops a money roll with its reward, jumping to a
//   random point within EnemyKillRewardDropRadius of it on the ground plane.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Template.h"
#include "game/runner/IAttackerContainerManager.h"
#include "game/runner/RunnerLevelManagerBase.h"

namespace game {

class Enemy;
class MoneyRollCollectable;

class EnemyManager final : public RunnerLevelManagerBase, public IAttackerContainerManager {
 public:
  static constexpr float DISTANCE_AHEAD_INCREMENT = -10.f;

  std::vector<Enemy*> Enemies;
  engine::Template<MoneyRollCollectable> moneyRollCollectableTemplate;

  void OnInitialize() override;
  void OnActiveStateChanged(bool) override {}
  void OnLevelRefresh(RunnerLevel* runnerLevel) override;
  void ActivateAllEnemies();

  void MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition, float mainPlayerRoadDistance) override;
  void SetAttackersBaseStats(float power, float rate, float range) override;
  void SetAttackersUpgradeStats(float power, float rate, float range) override;
  void SetAttackersGateStats(const MathGateTypeBase* typeBase, float gateFactor) override;
  void SetAttackersVisualLevel(int) override {}

  void OnDestroyed() override { _deathSubscriptions.Clear(); }

 private:
  void RebuildEnemies();
  void Enemy_OnBecomeDead(Enemy& enemy);

  engine::SubscriptionBag _deathSubscriptions;
};

}  // namespace game
