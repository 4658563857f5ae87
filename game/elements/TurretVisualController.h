#pragma once
// TurretVisualController: picks the turret's shown look (one per visual level) and turns its head.
//
// - Initialize() reads the turning speed (TurretAngularRotationSpeed, degrees per second).
// - SetActiveVisualLevel(level): the level is clamped to the looks there are; that look is
//   initialised and shown, the others hidden, its head snapped to its rest rotation (its captured
//   world rotation tilted TurretInitialAngularRotation degrees about its right axis), then
//   OnActiveVisualLevelSet is raised. Without any look it logs and does nothing.
// - UpdateActiveTurretVisualToLookAt(target): with a target the head turns toward it at the full
//   speed for this frame and IsAlignedWithTarget tells whether it points at it; without one it turns
//   back to rest at half the speed and IsAlignedWithTarget is false. Nothing happens (the flag
//   stays) while no look is active.
// - PlayShootFeedback(): the recoil of the active look with the controller's settings.
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace game {

class TurretVisual;

class TurretVisualController final : public engine::Component {
 public:
  std::vector<TurretVisual*> turretVisuals;  // index = visual level; children of this object's tree
  float shootTweenerZOffset = -0.2f;
  float shootTweenerDuration = 0.06f;
  engine::Ease shootTweenerEase = engine::Ease::OutExpo;

  TurretVisual* ActiveTurretVisual() const { return _activeTurretVisual; }
  bool IsInitialized() const { return _isInitialized; }
  bool IsAlignedWithTarget() const { return _isAlignedWithTarget; }
  float TurningSpeed() const { return _turretFollowingHeadAngularRotationSpeed; }

  void Initialize();
  void SetActiveVisualLevel(int visualLevel);
  void UpdateActiveTurretVisualToLookAt(std::optional<engine::vec3> target);
  void PlayShootFeedback();
  void UpdateTurretVisualGroundedMeshRendererBaseColor(const engine::vec4& color);
  // The active look's head at rest: its captured rotation tilted about its right axis.
  engine::quat RestRotation() const;

  engine::Event<> OnActiveVisualLevelSet;

  void OnDestroyed() override { OnActiveVisualLevelSet.Clear(); }

 private:
  TurretVisual* _activeTurretVisual = nullptr;
  bool _isInitialized = false;
  bool _isAlignedWithTarget = false;
  float _turretFollowingHeadAngularRotationSpeed = 0.f;
};

}  // namespace game
