/*
 * Builds the value record for a place on the road and runs the steps that the road pieces share.
 * The constructor derives right and rotation from the forward direction, and the edge and middle
 * positions are then computed from right and the width.
 */
#include "game/runner/roads/RoadBase.h"

#include <glm/geometric.hpp>

namespace game {

using engine::vec3;

RoadBase::RoadPoint::RoadPoint(RoadBase* road, float splineDistance, double splinePercent, const vec3& position,
                               const vec3& forward, float roadWidth, float roadMinOffset, float roadMaxOffset)
    : road_(road),
      splineDistance_(splineDistance),
      splinePercent_(splinePercent),
      position_(position),
      forward_(forward),
      right_(glm::cross(vec3(0.f, 1.f, 0.f), forward)),
      rotation_(engine::LookRotation(forward, vec3(0.f, 1.f, 0.f))),
      roadWidth_(roadWidth),
      roadMinOffset_(roadMinOffset),
      roadMaxOffset_(roadMaxOffset) {}

// Edges are measured from position_, so they are the road's own edges only for a point on the
// centre line.
vec3 RoadBase::RoadPoint::GetLeftEdgePosition() const { return position_ - right_ * (roadWidth_ * 0.5f); }
vec3 RoadBase::RoadPoint::GetRightEdgePosition() const { return position_ + right_ * (roadWidth_ * 0.5f); }
vec3 RoadBase::RoadPoint::GetMidPosition(float xAxis) const { return position_ - right_ * (roadWidth_ * 0.5f * xAxis); }

void RoadBase::Initialize() {
  OnInitialize();
  _isInitialized = true;
}

std::optional<float> RoadBase::NetRoadDistanceRequest(const RoadPoint& point) const {
  if (!OnNetRoadDistanceRequested) return std::nullopt;
  return OnNetRoadDistanceRequested(point);
}

void RoadBase::RoadRebuild() {
  // The piece updates itself first, so listeners of OnRoadRebuilt read the new geometry.
  OnRoadRebuild();
  OnRoadRebuilt.Invoke();
}

void RoadBase::OnDestroyed() {
  OnRoadRebuilt.Clear();
  OnNetRoadDistanceRequested = nullptr;
}

}  // namespace game
