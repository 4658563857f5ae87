/*
 * Sweeps an element from side to side across the road without end. Initialize reads the placement
 * once, so the element must already be in position; the tween then moves only the transform,
 * leaving the stored road offset as it was.
 */
#include "game/runner/RunnerLevelObjectTransformMover.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "game/runner/RunnerLevel.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace game {

void RunnerLevelObjectTransformMover::Initialize(RunnerLevelObjectTransform* placement, float moveSpeed) {
  _runnerLevelObjectTransform = placement;
  _moveSpeed = moveSpeed;
  RunnerLevel* level = placement ? placement->ParentRunnerLevel() : nullptr;
  // A speed of zero or less would break the divisions below, so no sweep is made, yet the mover
  // still counts as initialised.
  if (!level || !level->roadManager || moveSpeed <= 0.f) {
    _isInitialized = true;
    return;
  }
  float minOffset = 0.f, maxOffset = 0.f;
  placement->GetSafeRoadOffset(minOffset, maxOffset);
  const float distance = placement->RoadDistance();
  const engine::vec3 left = level->roadManager->GetRoadPoint(distance, minOffset).Position();
  const engine::vec3 right = level->roadManager->GetRoadPoint(distance, maxOffset).Position();
  const float offset = placement->RoadOffset();
  // On a tie the right side comes first.
  const bool leftFirst = std::fabs(offset - minOffset) < std::fabs(maxOffset - offset);
  const engine::vec3 nearer = leftFirst ? left : right;
  const engine::vec3 farther = leftFirst ? right : left;

  engine::Transform& t = placement->transform();
  const engine::vec3 start = t.Position();
  const float toNearer = glm::distance(start, nearer) / moveSpeed;
  const float toFarther = glm::distance(start, farther) / moveSpeed;
  using engine::Ease;
  // The last leg ends at the start, so restarting the loop causes no jump. With sides 1 and 3 away
  // and a speed of 2, the legs take 0.5, 0.5, 1.5 and 1.5 seconds, 4 in all.
  _horizontalMoveSequence = engine::tween::NewSequence()
                                .Append(engine::tween::Move(t, nearer, toNearer).SetEase(Ease::Linear))
                                .Append(engine::tween::Move(t, start, toNearer).SetEase(Ease::Linear))
                                .Append(engine::tween::Move(t, farther, toFarther).SetEase(Ease::Linear))
                                .Append(engine::tween::Move(t, start, toFarther).SetEase(Ease::Linear))
                                .SetLoops(-1, engine::tween::LoopType::Restart)
                                .SetLink(&placement->sceneObject());
  _isInitialized = true;
}

}  // namespace game
