/*
 * Gathers the turret mounts below this object and passes the level's calls on to them. Distance
 * updates become lock or unlock calls on each turret, while stats go to the turret's thrower and
 * visual levels to its visual controller. The raw mount pointers are gathered again on initialise
 * and on level refresh, and the other loops rely on that list being current.
 */
#include "game/elements/TurretManager.h"


#include "engine/scene/SceneObject.h"
#include "game/elements/AttackerStats.h"
#include "game/elements/Turret.h"
#include "game/elements/TurretMount.h"
#include "game/elements/TurretVisualController.h"

namespace game {

void TurretManager::RebuildEvolveTurrets() {
  GatherChildElements(EvolveTurrets);
}

void TurretManager::OnInitialize() {
  RebuildEvolveTurrets();
  // Old handles go first, so that a repeated initialise does not forward one crate's value twice.
  _crateSubscriptions.Clear();
  for (TurretMount* mount : EvolveTurrets) {
    mount->Initialize();
    mount->SetActiveState(true);
    _crateSubscriptions += mount->OnArmyCrateDestroyed.Subscribe(
        [this](float evolveValue) { OnEvolveProgressIncrementEarned.Invoke(evolveValue); });
  }
}

void TurretManager::OnLevelRefresh(RunnerLevel*) {
  RebuildEvolveTurrets();
  for (TurretMount* mount : EvolveTurrets) mount->Revalidate();
}

void TurretManager::MainPlayerDistanceUpdated(const engine::vec3& mainPlayerWorldPosition, float) {
  for (TurretMount* mount : EvolveTurrets) {
    if (!mount->turret) continue;
    // The default mount test also answers false while the thrower has no stats, so such a turret
    // stays unlocked.
    if (mount->IsTargetInShootRange(mainPlayerWorldPosition))
      mount->turret->EnableLockToTarget(mainPlayerWorldPosition);
    else
      mount->turret->DisableLockToTarget();
  }
}

void TurretManager::SetAttackersBaseStats(float power, float rate, float range) {
  for (TurretMount* mount : EvolveTurrets)
    if (mount->turret) AttackerStats::SetBase(mount->turret->projectileThrower, power, rate, range);
}

void TurretManager::SetAttackersUpgradeStats(float power, float rate, float range) {
  for (TurretMount* mount : EvolveTurrets)
    if (mount->turret) AttackerStats::SetUpgrade(mount->turret->projectileThrower, power, rate, range);
}

void TurretManager::SetAttackersGateStats(const MathGateTypeBase* typeBase, float gateFactor) {
  for (TurretMount* mount : EvolveTurrets)
    if (mount->turret) AttackerStats::AddGate(mount->turret->projectileThrower, typeBase, gateFactor);
}

void TurretManager::SetAttackersVisualLevel(int level) {
  for (TurretMount* mount : EvolveTurrets)
    if (mount->turret && mount->turret->turretVisualController)
      mount->turret->turretVisualController->SetActiveVisualLevel(level);
}

void TurretManager::OnDestroyed() {
  _crateSubscriptions.Clear();
  OnEvolveProgressIncrementEarned.Clear();
}

}  // namespace game
