/*
 * Answers road queries by sampling a spline: a distance becomes a spline percent, the percent a
 * sample, and the sample a RoadPoint. RefreshMesh rebuilds the geometry, then measures the length
 * and stores both end points, so it has to run before those are read. A zero length stands for not
 * measured yet.
 */
#include "game/runner/roads/GenericSplineRoad.h"

#include <limits>

#include "engine/scene/SceneObject.h"

namespace game {

namespace {
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();
}

// Looked up on first use and kept; a failed lookup is not remembered, so the next call tries
// again.
engine::SplineMesh* GenericSplineRoad::RoadSplineMesh() {
  if (!_roadSplineMesh && roadSpline) _roadSplineMesh = roadSpline->GetComponent<engine::SplineMesh>();
  return _roadSplineMesh;
}

RoadPoint GenericSplineRoad::PointFromSample(const engine::SplineSample& s, float distance) {
  return RoadPoint(this, distance, s.percent, s.position, s.forward, s.size, -1.f, 1.f);
}

void GenericSplineRoad::RefreshMesh() {
  if (!roadSpline) return;
  roadSpline->Rebuild();
  if (engine::SplineMesh* mesh = RoadSplineMesh()) mesh->Rebuild();
  _roadDistance = 0.f;  // the piece may have moved or changed: measure again
  const float length = GetLength(0.f);
  _entryPoint = PointFromSample(roadSpline->Evaluate(0.0), 0.f);
  _exitPoint = PointFromSample(roadSpline->Evaluate(1.0), length);
}

float GenericSplineRoad::GetLength(float /*offset*/) {
  if (_roadDistance > kSmallestFloat) return _roadDistance;
  _roadDistance = roadSpline ? roadSpline->CalculateLength(0.0, 1.0) : 0.f;
  return _roadDistance;
}

void GenericSplineRoad::OnRoadRebuild() { _roadDistance = roadSpline ? roadSpline->CalculateLength(0.0, 1.0) : 0.f; }

RoadPoint GenericSplineRoad::GetPoint(float distance, float offset) {
  // Without a spline or a usable length there is nothing to travel along, so the cached entry
  // point is the answer.
  if (!roadSpline || GetLength(offset) <= kSmallestFloat) return GetEntryPoint();
  const double p = roadSpline->Travel(0.0, distance, engine::SplineDirection::Forward);
  const engine::SplineSample s = roadSpline->Evaluate(p);
  // The size is the full width, so half of it spans offset 0 to 1: size 6 and offset -1 give 3
  // units to the left.
  const engine::vec3 position = s.position + s.right * (offset * s.size * 0.5f);
  return RoadPoint(this, distance, s.percent, position, s.forward, s.size, -1.f, 1.f);
}

RoadPoint GenericSplineRoad::GetClosestPoint(const engine::vec3& position) {
  if (!roadSpline) return GetEntryPoint();
  const engine::SplineSample s = roadSpline->Project(position, 0.0, 1.0);
  return PointFromSample(s, roadSpline->CalculateLength(0.0, s.percent));
}

}  // namespace game
