/*
 * Turns, recoils and tints one turret look. Turning writes the head's world rotation and recoil
 * its local position, so the two can overlap in time. Initialize has to come before either is
 * relied on, since the captured pose supplies both the rest rotation and the place where a recoil
 * ends.
 */
#include "game/elements/TurretVisual.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/ShaderPropertyID.h"
#include "game/utilities/GenericUtilities.h"
#include "game/utilities/TweenUtilities.h"

namespace game {

void TurretVisual::Initialize() {
  if (!_isInitialized && followingHeadTransform) {
    _origFollowingHeadLocalPosition = followingHeadTransform->LocalPosition();
    _origFollowingWorldRotation = followingHeadTransform->Rotation();
  }
  _isInitialized = true;
}

void TurretVisual::SetActiveState(bool isActive) {
  _isActive = isActive;
  sceneObject().SetActive(isActive);
}

void TurretVisual::SetGroundedMeshRendererColor(const engine::vec4& color) {
  if (!groundedMeshRenderer) return;
  engine::MaterialPropertyBlock block;
  block.SetColor(ShaderPropertyID::_Color, color);
  groundedMeshRenderer->SetPropertyBlock(block);
}

bool TurretVisual::HandleTargetTurn(const engine::quat& target, float maxDegrees) {
  // Without a head the answer is false, so the look never counts as aligned.
  if (!followingHeadTransform) return false;
  const engine::quat current = followingHeadTransform->Rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
  // rounding from pushing acos outside its domain.
  const float d = std::min(std::abs(glm::dot(current, target)), 1.f);
  const float angle = d > 0.999999f ? 0.f : glm::degrees(2.f * std::acos(d));
  // A zero angle goes straight to the target and avoids a division by zero. Otherwise, with 90
  // degrees left and a limit of 9, the head covers a tenth of the way.
  const engine::quat next =
      angle == 0.f ? target : glm::normalize(glm::slerp(current, target, std::min(1.f, maxDegrees / angle)));
  followingHeadTransform->SetRotation(next);
  return GenericUtilities::IsQuaternionApproximate(followingHeadTransform->Rotation(), target, 0.001f);
}

void TurretVisual::PlayShootFeedback(float offset, float duration, engine::Ease ease) {
  if (!followingHeadTransform) return;
  // The new path starts at the current local position, so an unfinished recoil would shift its
  // start.
  if (TweenUtilities::IsActiveAndPlaying(_shootFeedbackTweener)) _shootFeedbackTweener.Kill(true);
  engine::Transform& head = *followingHeadTransform;
  // The local rotation takes the forward axis into the parent's space, where local positions live;
  // a negative offset pushes the head backwards.
  const engine::vec3 target = head.LocalPosition() + head.LocalRotation() * (engine::vec3(0.f, 0.f, 1.f) * offset);
  _shootFeedbackTweener = engine::tween::MoveLocal(head, target, duration)
                              .SetEase(ease)
                              .SetLoops(2, engine::tween::LoopType::Yoyo)
                              .SetLink(&sceneObject())
                              .OnComplete([this] {
                                if (followingHeadTransform)
                                  followingHeadTransform->SetLocalPosition(_origFollowingHeadLocalPosition);
                              });
}

void TurretVisual::ForceStopShootFeedback() {
  if (_shootFeedbackTweener.IsActive()) _shootFeedbackTweener.Complete(true);
}

}  // namespace game
