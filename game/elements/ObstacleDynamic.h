#pragma once
// ObstacleDynamic: an obstacle whose moving part patrols between two points, back and forth without
// end. It knocks the runner back and disappears after ObstacleHitCount contacts (see ObstacleBase).
//
// - OnInitialize: the hits, then movingObject is put at local position `start` and moves to `end` at
//   moveSpeed units per second with the `ease` curve, ping-pong; then the rotator starts.
// - The patrol is killed with the obstacle (and with the moving part).
#include "engine/core/MathUtil.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/elements/ObstacleBase.h"

namespace engine {
class Transform;
}

namespace game {

class ObstacleRotator;

class ObstacleDynamic final : public ObstacleBase {
 public:
  HealthSystem* healthSystem = nullptr;
  engine::Transform* movingObject = nullptr;
  ObstacleRotator* rotator = nullptr;  // may be empty
  engine::vec3 start{0.f};             // in the moving part's parent space
  engine::vec3 end{0.f};
  float moveSpeed = 2.f;
  engine::Ease ease = engine::Ease::InOutSine;

  game::MovementType MovementType() const override { return game::MovementType::Dynamic; }
  bool IsPatrolling() const { return _patrolTweener.IsPlaying(); }

  void OnDestroyed() override;

 protected:
  void OnInitialize() override;
  void OnSetActiveState(bool) override {}
  HealthSystem* Health() const override { return healthSystem; }

 private:
  engine::tween::Tween _patrolTweener;
};

}  // namespace game
