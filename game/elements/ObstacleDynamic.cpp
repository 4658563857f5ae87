/*
 * Starts an obstacle's health, its endless patrol and its optional rotator, and stops the patrol
 * on destruction.
 */
#include "game/elements/ObstacleDynamic.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/elements/ObstacleRotator.h"

namespace game {

void ObstacleDynamic::OnInitialize() {
  InitializeHealth();
  if (movingObject) {
    // Set before the tween is created, because the patrol runs between the current position and
    // `end`.
    movingObject->SetLocalPosition(start);
    _patrolTweener.Kill();
    _patrolTweener = engine::tween::MoveLocal(*movingObject, end, moveSpeed)
                         .SetSpeedBased()
                         .SetEase(ease)
                         .SetLoops(-1, engine::tween::LoopType::Yoyo)
                         .SetLink(&movingObject->sceneObject());
  }
  if (rotator) rotator->StartRotation();
}

void ObstacleDynamic::OnDestroyed() {
  _patrolTweener.Kill();
  // The base still has its own subscriptions to release.
  ObstacleBase::OnDestroyed();
}

}  // namespace game
