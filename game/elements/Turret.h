#pragma once
// Turret: a stationary gun on a level element (evolve turret, math gate, sword gate, pre-ending
// block). Its owner initialises it, tests its own detection zone and calls EnableLockToTarget or
// DisableLockToTarget on every distance update; the turret then turns its head and fires only
// while the head points at the player.
//
// - Initialize() initialises the visual controller; the thrower waits for the first visual level.
// - Each visual level set (TurretVisualController::SetActiveVisualLevel) initialises the thrower
//   anew: spawn transform = the active look's head, speed TurretProjectileTravelSpeed, fire point =
//   the look's muzzle; its shots play the recoil; then OnTurretProjectileThrowerInitializeCompleted
//   is raised (owners adjust the fresh thrower there) and a stored grounded colour is applied.
//   A fresh thrower has fresh stats, so stats are written after the visual level.
// - EnableLockToTarget(target): locked, the head turns toward the target, the thrower is active
//   exactly while locked and aligned. DisableLockToTarget(): unlocked, the head drifts back to rest
//   at half speed, the thrower stops at once.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ProjectileThrower;
class TurretVisualController;

class Turret final : public engine::Component {
 public:
  ProjectileThrower* projectileThrower = nullptr;
  engine::MeshRenderer* turretBaseMeshRenderer = nullptr;
  TurretVisualController* turretVisualController = nullptr;

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  bool LockedToTarget() const { return _lockedToTarget; }
  bool IsVisualLevelSet() const { return _isTurretVisualControllerLevelSet; }

  void Initialize();
  void SetActiveState(bool isActive);
  void EnableLockToTarget(const engine::vec3& targetPosition);
  void DisableLockToTarget();
  void SetActiveTurretVisualGroundedMeshRendererColor(const engine::vec4& color);

  engine::Event<ProjectileThrower&> OnTurretProjectileThrowerInitializeCompleted;

  void OnDestroyed() override;

 private:
  void TurretVisualController_OnActiveVisualLevelSet();
  void UpdateThrowerActiveState();

  bool _isInitialized = false;
  bool _isActive = false;
  bool _lockedToTarget = false;
  bool _isTurretVisualControllerLevelSet = false;
  std::optional<engine::vec4> _turretGroundedBaseColor;
  engine::Subscription _visualLevelSetSubscription;
  engine::Subscription _shootSubscription;
};

}  // namespace game
