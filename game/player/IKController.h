#pragma once
// IKController: reaching targets for the character's hands and feet. It sits beside the character's
// animator (found on the same object on first use) and answers the animator's IK pass:
// - a reset asked by ResetAllIK sets all four goals' weights to 0 (the stored weights too) first;
// - then every goal with a target reaches for its target's world position and rotation with its
//   stored weight (position and rotation alike).
// Targets are held by Ref: a destroyed target is dropped. Enemies hold their guns through it (as
// their IEnemyHandIK).
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/player/seams/EnemyBody.h"

namespace game {

class IKController final : public engine::Component, public IEnemyHandIK {
 public:
  void SetIKPoint(engine::AvatarIKGoal goal, engine::Transform& targetPoint, float ikTargetWeight) override;
  void ResetAllIK() override;
  float GetIKWeight(engine::AvatarIKGoal goal) const;
  bool HasTarget(engine::AvatarIKGoal goal) const { return _ikTargetTable.count(goal) > 0; }

  // The IK pass (the animator raises it; public so that a look can run it by hand).
  void OnAnimatorIK(engine::Animator& animator);

  void Start() override;
  void OnDestroyed() override;

 private:
  engine::Animator* AnimatorOnce();

  engine::Animator* _animator = nullptr;
  engine::Subscription _ikSubscription;
  std::map<engine::AvatarIKGoal, engine::Ref<engine::SceneObject>> _ikTargetTable;
  std::map<engine::AvatarIKGoal, float> _ikWeightTable;
  bool _resetIKFlag = false;
};

}  // namespace game
