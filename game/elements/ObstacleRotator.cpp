/*
 * Keeps one endless tween in _rotationTweener: creation fixes the axis, starting builds the tween
 * and stopping pauses it. OnCreate has to run before StartRotation, or an X or Z setting has no
 * effect on that spin.
 */
#include "game/elements/ObstacleRotator.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void ObstacleRotator::OnCreate() {
  switch (rotationAxis) {
    case Axis::X: _rotationAxis = engine::vec3(1.f, 0.f, 0.f); break;
    case Axis::Y: _rotationAxis = engine::vec3(0.f, 1.f, 0.f); break;
    case Axis::Z: _rotationAxis = engine::vec3(0.f, 0.f, 1.f); break;
    default:
      engine::LogError("ObstacleRotator: unknown rotation axis; spinning about up");
      _rotationAxis = engine::vec3(0.f, 1.f, 0.f);
  }
}

void ObstacleRotator::StartRotation() {
  if (!rotatingObject) return;
  // Ends the earlier tween first, so that repeated starts don't stack turns on one object. A start
  // after a stop also builds a new tween here instead of resuming the paused one.
  _rotationTweener.Kill();
  _rotationTweener = engine::tween::RotateBy(*rotatingObject, _rotationAxis, 360.f, rotationSpeed)
                         .SetSpeedBased()
                         .SetEase(engine::Ease::Linear)
                         .SetLoops(-1, engine::tween::LoopType::Incremental)
                         .SetLink(&rotatingObject->sceneObject());
}

void ObstacleRotator::StopRotation() {
  if (_rotationTweener.IsActive() && _rotationTweener.IsPlaying()) _rotationTweener.Pause();
}

void ObstacleRotator::OnDestroyed() { _rotationTweener.Kill(); }

}  // namespace game
