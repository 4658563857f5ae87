/*
 * Models the ending as a straight line between two markers and runs the start and finish of its
 * animation. Length and direction are computed on demand and cached until ForgetCachedGeometry
 * clears them, which has to happen after the markers move.
 */
#include "game/runner/roads/EndingAreaBase.h"

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"

namespace game {

using engine::vec3;

vec3 EndingAreaBase::StartPosition() const { return movementStartPoint ? movementStartPoint->Position() : vec3(0.f); }
// Without a finish marker the stretch collapses to its start, with length zero.
vec3 EndingAreaBase::FinishPosition() const {
  return movementFinishPoint ? movementFinishPoint->Position() : StartPosition();
}

float EndingAreaBase::TotalDistance() {
  // The points move with the piece when the road is laid, so a cached zero is always recomputed.
  if (engine::Approximately(_totalDistance, 0.f)) _totalDistance = glm::distance(StartPosition(), FinishPosition());
  return _totalDistance;
}

vec3 EndingAreaBase::RoadDirection() {
  if (engine::Approximately(glm::dot(_roadDirection, _roadDirection), 0.f)) {
    const vec3 d = FinishPosition() - StartPosition();
    // Markers that nearly coincide give a zero direction, since normalising a zero vector would
    // yield NaN.
    _roadDirection = glm::length(d) > 0.00001f ? glm::normalize(d) : vec3(0.f);
  }
  return _roadDirection;
}

void EndingAreaBase::ForgetCachedGeometry() {
  // Zero is the "not cached" mark of both values.
  _totalDistance = 0.f;
  _roadDirection = vec3(0.f);
}

// For a direction of (0, 0, 1) this gives (1, 0, 0); on a slope the result is shorter than 1.
vec3 EndingAreaBase::RoadRight() { return glm::cross(vec3(0.f, 1.f, 0.f), RoadDirection()); }

RoadPoint EndingAreaBase::GetEntryPoint() {
  return RoadPoint(this, 0.f, 0.0, StartPosition(), RoadDirection(), roadWidth, -1.f, 1.f);
}

RoadPoint EndingAreaBase::GetExitPoint() { return {}; }

RoadPoint EndingAreaBase::GetPoint(float distance, float /*offset*/) {
  const float total = TotalDistance();
  // On a stretch 10 long, distance 5 gives t 0.5 and distance 15 is clamped to 1, the finish
  // marker, though 15 itself is still passed on. A zero length gives t 0 instead of a division by
  // zero.
  const float t = total > 0.f ? engine::Clamp01(distance / total) : 0.f;
  const vec3 position = StartPosition() + (FinishPosition() - StartPosition()) * t;
  return RoadPoint(this, distance, t, position, RoadDirection(), roadWidth, -1.f, 1.f);
}

RoadPoint EndingAreaBase::GetClosestPoint(const vec3& /*position*/) { return GetEntryPoint(); }

// Measured from the markers on each call, so it does not depend on the cache.
float EndingAreaBase::GetLength(float /*offset*/) { return glm::distance(StartPosition(), FinishPosition()); }

void EndingAreaBase::StartEndingAnimation(std::function<void()> onFinish) {
  // Flag and callback are set before the hook, so a subclass may finish the animation from within
  // it.
  _isEndingAnimationActive = true;
  _endingAnimationFinishCallback = std::move(onFinish);
  OnEndingAnimationStarted();
}

void EndingAreaBase::EndingAnimationFinished() {
  // Moved out first: the callback may start the next ending animation.
  auto callback = std::move(_endingAnimationFinishCallback);
  _endingAnimationFinishCallback = nullptr;
  if (callback) callback();
  OnEndingAnimationFinished.Invoke();
  _isEndingAnimationActive = false;
}

void EndingAreaBase::OnDestroyed() {
  OnEndingAnimationFinished.Clear();
  RoadBase::OnDestroyed();
}

}  // namespace game
