/*
 * Stores a target and a weight per limb and writes them to the animator only inside its IK pass.
 * SetIKPoint and ResetAllIK therefore change just the tables and a flag, and show on the character
 * when the animator next raises its event.
 */
#include "game/player/IKController.h"

#include "engine/scene/SceneObject.h"

namespace game {

namespace {
constexpr engine::AvatarIKGoal kAllGoals[] = {engine::AvatarIKGoal::LeftHand, engine::AvatarIKGoal::RightHand,
                                              engine::AvatarIKGoal::LeftFoot, engine::AvatarIKGoal::RightFoot};
}

// Null when the object has no animator; the search is then repeated on the next call. Caching the
// first hit also keeps the handler from being subscribed twice.
engine::Animator* IKController::AnimatorOnce() {
  if (!_animator) {
    _animator = GetComponent<engine::Animator>();
    if (_animator)
      _ikSubscription = _animator->OnAnimatorIK.Subscribe([this](engine::Animator& a) { OnAnimatorIK(a); });
  }
  return _animator;
}

void IKController::Start() { AnimatorOnce(); }

void IKController::SetIKPoint(engine::AvatarIKGoal goal, engine::Transform& targetPoint, float ikTargetWeight) {
  // A point can be set before Start has run, so the subscription is made here too if needed.
  AnimatorOnce();
  _ikTargetTable[goal] = &targetPoint.sceneObject();
  _ikWeightTable[goal] = ikTargetWeight;
}

// Targets go at once, but GetIKWeight still answers the old weights until the next pass zeroes
// them.
void IKController::ResetAllIK() {
  _ikTargetTable.clear();
  _resetIKFlag = true;
}

float IKController::GetIKWeight(engine::AvatarIKGoal goal) const {
  const auto it = _ikWeightTable.find(goal);
  return it == _ikWeightTable.end() ? 0.f : it->second;
}

void IKController::OnAnimatorIK(engine::Animator& animator) {
  if (_resetIKFlag) {
    for (engine::AvatarIKGoal goal : kAllGoals) {
      animator.SetIKPositionWeight(goal, 0.f);
      animator.SetIKRotationWeight(goal, 0.f);
      _ikWeightTable[goal] = 0.f;
    }
    _resetIKFlag = false;
  }
  for (auto it = _ikTargetTable.begin(); it != _ikTargetTable.end();) {
    engine::SceneObject* target = it->second.Get();
    if (!target) {
      // erase returns the following entry, so the loop must not advance again.
      it = _ikTargetTable.erase(it);
      continue;
    }
    const float weight = GetIKWeight(it->first);
    animator.SetIKPositionWeight(it->first, weight);
    animator.SetIKRotationWeight(it->first, weight);
    animator.SetIKPosition(it->first, target->transform().Position());
    animator.SetIKRotation(it->first, target->transform().Rotation());
    ++it;
  }
}

void IKController::OnDestroyed() { _ikSubscription = {}; }

}  // namespace game
