/*
 * Runs the life of a road character: setup on a level, starting and stopping, knock-back and
 * death. SetActiveState moves the follower and the subclass hook together, and the dead flag keeps
 * a pending knock-back timer from starting a dead character again.
 */
#include "game/player/PlayerControllerBase.h"

#include "engine/timer/Timers.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/runner/RunnerFollowerBase.h"
#include "game/runner/RunnerLevel.h"

namespace game {

void PlayerControllerBase::Initialize(RunnerLevel& runnerLevel) {
  _runnerLevel = &runnerLevel;
  if (runnerFollower) {
    runnerFollower->Initialize(runnerLevel.roadManager);
    // Goes to the follower directly, so the ActiveStateChanged hook does not run before
    // OnInitialize.
    runnerFollower->SetActiveState(false);
  }
  OnInitialize();
  _isInitialized = true;
}

void PlayerControllerBase::SetActiveState(bool isActive) {
  if (_isActive == isActive) return;
  // Stored before the hook runs, so a repeated call from inside it stops at the check above.
  _isActive = isActive;
  if (runnerFollower) runnerFollower->SetActiveState(isActive);
  ActiveStateChanged(isActive);
}

void PlayerControllerBase::Update() {
  if (!_isInitialized) return;
  OnUpdate();
  if (playerAnimatorController && runnerFollower) playerAnimatorController->SetMovingAnim(runnerFollower->IsMoving());
}

void PlayerControllerBase::Die() {
  if (_isDead) return;
  // Set first, so a Die called from a hook or an OnDeath listener returns at once.
  _isDead = true;
  SetActiveState(false);
  if (runnerFollower) runnerFollower->SetEnabled(false);
  // The look falls over: the parameter is there for it, and a death without it would keep running.
  if (playerAnimatorController) playerAnimatorController->SetDeadAnim();
  OnDeath.Invoke();
  PostDeath();
}

void PlayerControllerBase::CollideWithObstacle(IPlayerObstacle& /*obstacle*/) {
  SetActiveState(false);
  if (playerAnimatorController) playerAnimatorController->SetHitAnim();
  if (runnerFollower) runnerFollower->SetMoveDirection(RunnerFollowerBase::MoveDirection::Backward);
  engine::Timers::Of(scene()).After(this, hitEffectFadeOutDuration, [this] {
    // The character may have died during the slide.
    if (_isDead) return;
    SetActiveState(true);
    if (runnerFollower) runnerFollower->SetMoveDirection(RunnerFollowerBase::MoveDirection::Forward);
  });
}

void PlayerControllerBase::OnDestroyed() { OnDeath.Clear(); }

}  // namespace game
