#pragma once
// EnemyBody: what an enemy asks of its body. The soldier is animated like the main player, through
// the player's animator wrapper (PlayerAnimatorController implements IEnemyAnimator) and hand IK
// (IKController implements IEnemyHandIK); the enemy only knows these two small interfaces, so a
// test can record what it asks.
#include "engine/anim/Rig.h"
#include "engine/scene/Transform.h"

namespace game {

// The animation states the enemy drives: strafing run, its mirrored form, death.
class IEnemyAnimator {
 public:
  virtual ~IEnemyAnimator() = default;
  virtual void SetMovingAnim(bool isMoving) = 0;
  virtual void SetMirrorStrafeAnim(bool isMirror) = 0;
  virtual void SetDeadAnim() = 0;
};

// Hands on the gun's grips.
class IEnemyHandIK {
 public:
  virtual ~IEnemyHandIK() = default;
  virtual void SetIKPoint(engine::AvatarIKGoal goal, engine::Transform& targetPoint, float ikTargetWeight) = 0;
  virtual void ResetAllIK() = 0;
};

}  // namespace game
