#pragma once
// RunnerLevelObjectTransformMover: sweeps a placed level element from side to side across the road
// forever: to the nearer edge (the left one only when strictly nearer), back to where it started, to
// the farther edge, and back again, at a constant speed, with its lifetime bound to the object.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class RunnerLevelObjectTransform;

class RunnerLevelObjectTransformMover final : public engine::Component {
 public:
  bool IsInitialized() const { return _isInitialized; }
  RunnerLevelObjectTransform* GetRunnerLevelObjectTransform() const { return _runnerLevelObjectTransform; }

  void Initialize(RunnerLevelObjectTransform* transform, float moveSpeed);

 private:
  bool _isInitialized = false;
  RunnerLevelObjectTransform* _runnerLevelObjectTransform = nullptr;
  float _moveSpeed = 0.f;
  engine::tween::Sequence _horizontalMoveSequence;
};

}  // namespace game
