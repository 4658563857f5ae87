/*
 * Swings the hand to a randomly chosen pose and back as one tween sequence. OnInitialize must run
 * while the hand is at rest, since the placement it records is where each later swing ends.
 */
#include "game/player/HandPlayerControllerVisual.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void HandPlayerControllerVisual::OnInitialize() {
  _origLocalPos = transform().LocalPosition();
  _origLocalRot = transform().LocalRotation();
  _deflectPosesContainerChildCount =
      deflectPosesContainer ? static_cast<int>(deflectPosesContainer->Children().size()) : 0;
  _deflectCurrentPoseIndex = NextIndexOtherThan(-1, _deflectPosesContainerChildCount);
}

void HandPlayerControllerVisual::PerformDeflectMotion() {
  if (!IsInitialized() || _deflectPosesContainerChildCount <= 0 || !deflectPosesContainer) return;
  _deflectCurrentPoseIndex = NextIndexOtherThan(_deflectCurrentPoseIndex, _deflectPosesContainerChildCount);
  const auto& poses = deflectPosesContainer->Children();
  // The count was taken at initialization, so the container may hold fewer children by now; the
  // swing is then skipped and a running one goes on.
  if (_deflectCurrentPoseIndex >= static_cast<int>(poses.size())) return;
  const engine::Transform& pose = *poses[static_cast<std::size_t>(_deflectCurrentPoseIndex)];

  // Poses are read in world space but the tweens work in the parent's space; without a parent the
  // two are the same.
  engine::vec3 localPos = pose.Position();
  engine::quat localRot = pose.Rotation();
  if (const engine::Transform* parent = transform().Parent()) {
    localPos = parent->InverseTransformPoint(pose.Position());
    localRot = glm::inverse(parent->Rotation()) * pose.Rotation();
  }

  // Stops the old tweens so that they do not fight the new ones over the same transform.
  _deflectMotionSequence.Kill();
  engine::tween::Sequence sequence = engine::tween::NewSequence();
  sequence.Insert(0.f, engine::tween::MoveLocal(transform(), localPos, DeflectMoveDuration))
      .Insert(0.f, engine::tween::RotateLocal(transform(), localRot, DeflectMoveDuration))
      .Insert(DeflectMoveDuration, engine::tween::MoveLocal(transform(), _origLocalPos, DeflectReturnDuration))
      .Insert(DeflectMoveDuration, engine::tween::RotateLocal(transform(), _origLocalRot, DeflectReturnDuration));
  // With move 0.1, return 0.2 and rest 0.5, the motion ends at 0.3 and another 0.3 is appended,
  // 0.6 in all.
  if (DeflectRestDuration > DeflectReturnDuration) sequence.AppendInterval(DeflectRestDuration - DeflectReturnDuration);
  sequence.SetLink(&sceneObject());
  _deflectMotionSequence = sequence;
}

}  // namespace game
