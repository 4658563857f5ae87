/*
 * Keeps one look active and steers its head, either toward a target or back to rest. Setting a
 * level chooses the look that the later turn, recoil and tint calls act on; before that they do
 * nothing. The turning speed is read once in Initialize, so until then the head does not move on
 * distance updates.
 */
#include "game/elements/TurretVisualController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/elements/TurretVisual.h"

namespace game {

void TurretVisualController::Initialize() {
  _turretFollowingHeadAngularRotationSpeed = GameConfigs::Instance().TurretAngularRotationSpeed;
  _isInitialized = true;
}

engine::quat TurretVisualController::RestRotation() const {
  if (!_activeTurretVisual) return engine::Identity();
  // The tilt is multiplied on the right, which makes it turn about the head's own axis and not the
  // world's.
  return _activeTurretVisual->OrigFollowingHeadRotation() *
         engine::AngleAxis(GameConfigs::Instance().TurretInitialAngularRotation, engine::vec3(1.f, 0.f, 0.f));
}

void TurretVisualController::SetActiveVisualLevel(int visualLevel) {
  if (turretVisuals.empty()) {
    engine::LogError(engine::Str("Turret '", sceneObject().Name(), "' has no looks; its visual level is not set"));
    return;
  }
  // With three looks, level 5 shows index 2 and level -1 shows index 0.
  const int index = std::clamp(visualLevel, 0, static_cast<int>(turretVisuals.size()) - 1);
  _activeTurretVisual = turretVisuals[static_cast<std::size_t>(index)];
  // The rest rotation used below is built from the pose captured here, so this has to come before
  // the snap.
  _activeTurretVisual->Initialize();
  _activeTurretVisual->SetActiveState(true);
  for (TurretVisual* visual : turretVisuals)
    if (visual && visual != _activeTurretVisual) visual->SetActiveState(false);
  // No rotation is further than 180 degrees away, so this limit always reaches the target in one
  // step.
  _activeTurretVisual->HandleTargetTurn(RestRotation(), 9999.f);
  // Raised last, because handlers read the active look and its head.
  OnActiveVisualLevelSet.Invoke();
}

void TurretVisualController::UpdateActiveTurretVisualToLookAt(std::optional<engine::vec3> target) {
  if (!_activeTurretVisual || !_activeTurretVisual->followingHeadTransform) return;
  // At 180 degrees per second, a frame of 0.02 seconds allows 3.6 degrees.
  const float step = _turretFollowingHeadAngularRotationSpeed * engine::Time::DeltaTime();
  if (target) {
    engine::vec3 direction = *target - _activeTurretVisual->followingHeadTransform->Position();
    // A target right at the head has no direction, and normalising it would divide by zero.
    direction = glm::length(direction) > 0.00001f ? glm::normalize(direction) : engine::vec3(0.f);
    _isAlignedWithTarget = _activeTurretVisual->HandleTargetTurn(engine::LookRotation(direction), step);
  } else {
    _activeTurretVisual->HandleTargetTurn(RestRotation(), 0.5f * step);
    _isAlignedWithTarget = false;
  }
}

void TurretVisualController::PlayShootFeedback() {
  if (!_activeTurretVisual) return;
  _activeTurretVisual->PlayShootFeedback(shootTweenerZOffset, shootTweenerDuration, shootTweenerEase);
}

void TurretVisualController::UpdateTurretVisualGroundedMeshRendererBaseColor(const engine::vec4& color) {
  if (_activeTurretVisual) _activeTurretVisual->SetGroundedMeshRendererColor(color);
}

}  // namespace game
