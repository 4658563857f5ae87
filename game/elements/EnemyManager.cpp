/*
 * Passes level events and stats on to the enemies in one list and turns each death into a money
 * roll. The list is gathered again on initialisation and on level refresh, and a death takes its
 * enemy out at once. The other methods are plain loops over that list, so whatever is not in it
 * receives nothing.
 */
#include "game/elements/EnemyManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/AttackerStats.h"
#include "game/elements/Enemy.h"
#include "game/elements/MoneyRollCollectable.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace game {

void EnemyManager::RebuildEnemies() {
  GatherChildElements(Enemies);
}

void EnemyManager::OnInitialize() {
  RebuildEnemies();
  // Drops earlier subscriptions, so that a repeated call does not make one death pay twice.
  _deathSubscriptions.Clear();
  for (Enemy* enemy : Enemies) {
    enemy->Initialize();
    _deathSubscriptions += enemy->OnBecomeDead.Subscribe([this](Enemy& e) { Enemy_OnBecomeDead(e); });
  }
}

void EnemyManager::OnLevelRefresh(RunnerLevel*) {
  RebuildEnemies();
  for (Enemy* enemy : Enemies) enemy->Revalidate();
}

void EnemyManager::ActivateAllEnemies() {
  for (Enemy* enemy : Enemies) enemy->SetActiveState(true);
}

void EnemyManager::MainPlayerDistanceUpdated(const engine::vec3&, float mainPlayerRoadDistance) {
  for (Enemy* enemy : Enemies) {
    RunnerLevelObjectTransform* placement = enemy->GetRunnerLevelObjectTransform();
    // The increment is negative, so the limit trails the runner: at distance 60 it is 50, and an
    // enemy at 49 stops while one at exactly 50 keeps shooting. An enemy without a placement is
    // left alone.
    if (placement && placement->RoadDistance() < mainPlayerRoadDistance + DISTANCE_AHEAD_INCREMENT)
      enemy->SetActiveState(false);
  }
}

void EnemyManager::SetAttackersBaseStats(float power, float rate, float range) {
  for (Enemy* enemy : Enemies) AttackerStats::SetBase(enemy->projectileThrower, power, rate, range);
}

void EnemyManager::SetAttackersUpgradeStats(float power, float rate, float range) {
  for (Enemy* enemy : Enemies) AttackerStats::SetUpgrade(enemy->projectileThrower, power, rate, range);
}

void EnemyManager::SetAttackersGateStats(const MathGateTypeBase* typeBase, float gateFactor) {
  for (Enemy* enemy : Enemies) AttackerStats::AddGate(enemy->projectileThrower, typeBase, gateFactor);
}

void EnemyManager::Enemy_OnBecomeDead(Enemy& enemy) {
  // The dead enemy's object remains until its burial ends, so it leaves the list now to keep later
  // activation and stat calls away from it.
  std::erase(Enemies, &enemy);
  const engine::vec3 at = enemy.transform().Position();
  // Parented to the manager, not the enemy, so the roll is not destroyed with the body.
  MoneyRollCollectable* roll = engine::Spawn(moneyRollCollectableTemplate, &sceneObject(), at, engine::Identity());
  if (!roll) return;  // no template: already logged by the spawn
  roll->Initialize(enemy.moneyReward);
  const glm::vec2 c = engine::Random::Global().InsideUnitCircle();
  const float radius = GameConfigs::Instance().EnemyKillRewardDropRadius;
  // The circle's y becomes world z: with radius 2, a draw of (0.5, -0.5) lands 1 unit along x and
  // -1 along z, at the same height.
  roll->JumpToPosition(at + engine::vec3(c.x * radius, 0.f, c.y * radius));
}

}  // namespace game
