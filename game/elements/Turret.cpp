/*
 * Joins a turret's looks to its gun. The visual controller's level event initialises the thrower
 * from the shown look and routes each shot back as recoil. Firing needs two conditions: the lock,
 * which the enable and disable calls write, and the alignment, which the controller works out
 * while turning the head. Initialize has to run before the first visual level is set, because it
 * makes the subscription that prepares the thrower.
 */
#include "game/elements/Turret.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/TurretVisual.h"
#include "game/elements/TurretVisualController.h"
#include "game/player/ProjectileThrower.h"

namespace game {

void Turret::Initialize() {
  _lockedToTarget = false;
  if (turretVisualController) {
    turretVisualController->Initialize();
    _visualLevelSetSubscription = turretVisualController->OnActiveVisualLevelSet.Subscribe(
        [this] { TurretVisualController_OnActiveVisualLevelSet(); });
  } else {
    engine::LogError(engine::Str("Turret '", sceneObject().Name(), "' has no visual controller"));
  }
  _isInitialized = true;
}

void Turret::SetActiveState(bool isActive) {
  if (_isActive != isActive) _isActive = isActive;
}

void Turret::TurretVisualController_OnActiveVisualLevelSet() {
  _isTurretVisualControllerLevelSet = true;
  TurretVisual* visual = turretVisualController->ActiveTurretVisual();
  // A look without a head leaves the thrower as it was and raises no completion event, yet the
  // level still counts as set.
  if (projectileThrower && visual && visual->followingHeadTransform) {
    projectileThrower->Initialize(*visual->followingHeadTransform, GameConfigs::Instance().TurretProjectileTravelSpeed);
    projectileThrower->firePoint = visual->muzzlePoint;
    _shootSubscription = projectileThrower->OnShoot.Subscribe([this] { turretVisualController->PlayShootFeedback(); });
    OnTurretProjectileThrowerInitializeCompleted.Invoke(*projectileThrower);
  }
  if (_turretGroundedBaseColor) turretVisualController->UpdateTurretVisualGroundedMeshRendererBaseColor(*_turretGroundedBaseColor);
}

void Turret::UpdateThrowerActiveState() {
  if (!projectileThrower) return;
  const bool aligned = turretVisualController && turretVisualController->IsAlignedWithTarget();
  projectileThrower->SetActiveState(_lockedToTarget && aligned);
}

void Turret::EnableLockToTarget(const engine::vec3& targetPosition) {
  _lockedToTarget = true;
  // The turn refreshes the alignment flag, so it comes first; otherwise the thrower would follow
  // the previous update's alignment.
  if (turretVisualController) turretVisualController->UpdateActiveTurretVisualToLookAt(targetPosition);
  UpdateThrowerActiveState();
}

void Turret::DisableLockToTarget() {
  _lockedToTarget = false;
  if (turretVisualController) turretVisualController->UpdateActiveTurretVisualToLookAt(std::nullopt);
  // Being unlocked already rules out firing, so alignment is not consulted.
  if (projectileThrower) projectileThrower->SetActiveState(false);
}

void Turret::SetActiveTurretVisualGroundedMeshRendererColor(const engine::vec4& color) {
  // Before the first level there is no look to tint, so the colour waits for the level event.
  if (_isTurretVisualControllerLevelSet && turretVisualController)
    turretVisualController->UpdateTurretVisualGroundedMeshRendererBaseColor(color);
  else
    _turretGroundedBaseColor = color;
}

void Turret::OnDestroyed() {
  OnTurretProjectileThrowerInitializeCompleted.Clear();
  _visualLevelSetSubscription = {};
  _shootSubscription = {};
}

}  // namespace game
