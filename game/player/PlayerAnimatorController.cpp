/*
 * Forwards movement, strafe, hit and death to the attached animator by hashed parameter ids. Each
 * id is hashed on first use and kept in a function-local static. Movement and strafe hold until
 * set again, while hit and death are fired as triggers.
 */
#include "game/player/PlayerAnimatorController.h"

namespace game {

int PlayerAnimatorController::IsMovingId() {
  static const int id = engine::Animator::StringToHash("IsMoving");
  return id;
}
int PlayerAnimatorController::IsHitId() {
  static const int id = engine::Animator::StringToHash("IsHit");
  return id;
}
int PlayerAnimatorController::IsDeadId() {
  static const int id = engine::Animator::StringToHash("IsDead");
  return id;
}
// These strings must match those hashed in the id functions, or the states would read parameters
// the setters do not write.
engine::HumanoidParameterNames PlayerAnimatorController::ParameterNames() {
  return {"IsMoving", "IsHit", "IsDead", "IsMirrorStafe"};
}

int PlayerAnimatorController::IsMirrorStafeId() {
  static const int id = engine::Animator::StringToHash("IsMirrorStafe");
  return id;
}

void PlayerAnimatorController::SetHitAnim() {
  if (animator) animator->SetTrigger(IsHitId());
}
void PlayerAnimatorController::SetMovingAnim(bool isMoving) {
  if (animator) animator->SetBool(IsMovingId(), isMoving);
}
void PlayerAnimatorController::SetDeadAnim() {
  if (animator) animator->SetTrigger(IsDeadId());
}
void PlayerAnimatorController::SetMirrorStrafeAnim(bool isMirror) {
  if (animator) animator->SetBool(IsMirrorStafeId(), isMirror);
}

}  // namespace game
