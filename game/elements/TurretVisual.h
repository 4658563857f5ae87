#pragma once
// TurretVisual: one look of a turret (one per visual level): the head that turns and recoils, the
// part tinted with the owner's colour and the muzzle in the head's local space.
//
// - Initialize() captures the head's local position and world rotation the first time it runs;
//   later calls keep that capture, so showing the look again never stacks the rest tilt or a
//   recoil offset onto it.
// - HandleTargetTurn(target, maxDegrees) turns the head's world rotation toward `target` by at most
//   maxDegrees and answers whether it now matches within 0.001.
// - PlayShootFeedback pushes the head out along its own forward axis and back (two ping-pong legs,
//   bound to the look's object); a recoil still playing is completed first. When it completes the
//   head is back at its captured local position.
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class TurretVisual final : public engine::Component {
 public:
  engine::Transform* followingHeadTransform = nullptr;
  engine::MeshRenderer* groundedMeshRenderer = nullptr;  // may be empty
  engine::vec3 muzzlePoint{0.f};

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  const engine::quat& OrigFollowingHeadRotation() const { return _origFollowingWorldRotation; }

  void Initialize();
  void SetActiveState(bool isActive);
  void SetGroundedMeshRendererColor(const engine::vec4& color);
  bool HandleTargetTurn(const engine::quat& target, float maxDegrees);
  void PlayShootFeedback(float offset, float duration, engine::Ease ease);
  void ForceStopShootFeedback();

 private:
  bool _isInitialized = false;
  bool _isActive = false;
  engine::vec3 _origFollowingHeadLocalPosition{0.f};
  engine::quat _origFollowingWorldRotation{1.f, 0.f, 0.f, 0.f};
  engine::tween::Tween _shootFeedbackTweener;
};

}  // namespace game
