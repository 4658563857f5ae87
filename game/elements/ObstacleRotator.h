#pragma once
// ObstacleRotator: spins a part of an obstacle about one of its axes without end.
//
// - At creation the axis becomes a vector: X the right, Y up, Z forward.
// - StartRotation(): turns rotatingObject's local rotation 360 degrees about that axis and on, at
//   rotationSpeed degrees per second, linearly, each turn from where the last ended. Without a
//   rotating object it does nothing.
// - StopRotation() pauses a running spin. The spin is killed with the rotator.
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class ObstacleRotator final : public engine::Component {
 public:
  enum class Axis { X, Y, Z };

  engine::Transform* rotatingObject = nullptr;
  Axis rotationAxis = Axis::Y;
  float rotationSpeed = 90.f;

  const engine::vec3& RotationAxisVector() const { return _rotationAxis; }
  bool IsRotating() const { return _rotationTweener.IsPlaying(); }

  void StartRotation();
  void StopRotation();

  void OnCreate() override;
  void OnDestroyed() override;

 private:
  engine::tween::Tween _rotationTweener;
  engine::vec3 _rotationAxis{0.f, 1.f, 0.f};
};

}  // namespace game
