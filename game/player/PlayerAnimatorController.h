#pragma once
// PlayerAnimatorController: the character's animation parameters, by the names the game's animation
// setups read: "IsMoving" (bool), "IsHit" (trigger), "IsDead" (trigger), "IsMirrorStafe" (bool).
// The ids are computed once. Without an animator every call does nothing. Enemies drive their
// bodies through it too (as their IEnemyAnimator).
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidStates.h"
#include "engine/scene/Component.h"
#include "game/player/seams/EnemyBody.h"

namespace game {

class PlayerAnimatorController final : public engine::Component, public IEnemyAnimator {
 public:
  engine::Animator* animator = nullptr;

  static int IsMovingId();
  static int IsHitId();
  static int IsDeadId();
  static int IsMirrorStafeId();
  // The four names, for the humanoid states that read them.
  static engine::HumanoidParameterNames ParameterNames();

  void SetHitAnim();
  void SetMovingAnim(bool isMoving) override;
  void SetDeadAnim() override;
  void SetMirrorStrafeAnim(bool isMirror) override;
};

}  // namespace game
