/*
 * Joins the roads found on the child objects into one track and converts between track distances
 * and points in the world. OnInitialize connects the roads, PositionRoads lays them end to end,
 * and the queries walk Roads in order, adding or subtracting lengths. A rebuilt road triggers the
 * layout again, followed by an event with the old and new total length. The order of the children
 * is the order of the track.
 */
#include "game/runner/RoadManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/roads/EndingAreaBase.h"

namespace game {

void RoadManager::GetRoadsFromTransform() {
  Roads.clear();
  for (engine::Transform* child : transform().Children()) {
    RoadBase* road = child->sceneObject().GetComponent<RoadBase>();
    if (!road || std::find(Roads.begin(), Roads.end(), road) != Roads.end()) continue;
    Roads.push_back(road);
    // The first match is kept, also across later calls: Roads is refilled each time, but the
    // ending and pre-ending pointers are not reset.
    if (!_endingRoad) {
      if (auto* ending = dynamic_cast<EndingAreaBase*>(road)) {
        _endingRoad = ending;
        continue;
      }
    }
    if (!_preEndingRoad) _preEndingRoad = road->AsPreEndingRoad();
  }
}

void RoadManager::OnInitialize() {
  GetRoadsFromTransform();
  // Dropping the old subscriptions first keeps a repeated initialization from handling each
  // rebuild twice.
  _roadSubscriptions.Clear();
  // Indices stay usable if a road reports a rebuild while initializing, since that refills Roads
  // through PositionRoads and would invalidate iterators.
  for (std::size_t i = 0; i < Roads.size(); ++i) {
    RoadBase* road = Roads[i];
    _roadSubscriptions += road->OnRoadRebuilt.Subscribe([this] { Road_OnRoadRebuilt(); });
    // Set before the road's own OnInitialize, so the road can already ask for its distance along
    // the track there.
    road->OnNetRoadDistanceRequested = [this](const RoadPoint& p) { return Road_OnNetRoadDistanceRequested(p); };
    road->OnInitialize();
    road->SetNextRoad(i + 1 < Roads.size() ? Roads[i + 1] : nullptr);
    road->MarkInitialized();
  }
}

void RoadManager::OnActiveStateChanged(bool /*isActive*/) {}

void RoadManager::OnLevelRefresh(RunnerLevel* /*runnerLevel*/) { PositionRoads(); }

void RoadManager::OnDestroyed() {
  OnRoadRebuilt.Clear();
  _roadSubscriptions.Clear();
}

void RoadManager::PositionRoads() {
  GetRoadsFromTransform();
  if (Roads.empty()) return;
  engine::vec3 position(0.f);
  engine::quat rotation = engine::Identity();
  for (RoadBase* road : Roads) {
    road->transform().SetPositionAndRotation(position, rotation);
    road->OnRunnerLevelCreate();
    // The exit is read only after this road has been placed and set up, because the next road
    // starts at that position and rotation.
    const RoadPoint exit = road->GetExitPoint();
    position = exit.Position();
    rotation = exit.Rotation();
  }
}

float RoadManager::TotalRoadLength() {
  // Zero stands for not yet calculated. Once set, the total is refreshed only by
  // Road_OnRoadRebuilt.
  if (engine::Approximately(_totalRoadLength, 0.f)) _totalRoadLength = CalculateTotalRoadLength();
  return _totalRoadLength;
}

float RoadManager::CalculateTotalRoadLength() const {
  float total = 0.f;
  for (RoadBase* road : Roads) total += road->GetLength(0.f);
  return total;
}

RoadPoint RoadManager::GetRoadPoint(float distance, float offset) const {
  if (Roads.empty()) return {};
  // With roads of 30 and 20, distance 35 is 5 into the second road, exactly 30 is its start, and
  // 60 stops at its end. Lengths are taken at the given offset, so they can differ from the centre
  // line lengths used by the other queries.
  float d = std::fabs(distance);
  for (std::size_t i = 0; i < Roads.size(); ++i) {
    const float length = Roads[i]->GetLength(offset);
    if (d < length) return Roads[i]->GetPoint(d, offset);
    if (i + 1 == Roads.size()) return Roads[i]->GetPoint(length, offset);
    d -= length;
  }
  return {};
}

void RoadManager::GetRoadPoint(float distance, float offset, RoadBase*& pointRoad, float& pointRoadDistance,
                               float& pointRoadOffset) const {
  pointRoad = nullptr;
  // Unlike the overload above, a negative distance becomes 0 here and is not mirrored. With no
  // roads, pointRoad stays null.
  pointRoadDistance = std::max(distance, 0.f);
  pointRoadOffset = offset;
  for (std::size_t i = 0; i < Roads.size(); ++i) {
    const float length = Roads[i]->GetLength(0.f);
    if (length > pointRoadDistance) {
      pointRoad = Roads[i];
      return;
    }
    if (i + 1 == Roads.size()) {
      pointRoad = Roads[i];
      pointRoadDistance = length;
      return;
    }
    pointRoadDistance -= length;
  }
}

void RoadManager::GetStartEndDistanceForRoad(const RoadBase* roadToCheck, float& startDistance,
                                             float& endDistance) const {
  // A road that is not in the list leaves both distances at 0.
  startDistance = endDistance = 0.f;
  float sum = 0.f;
  for (RoadBase* road : Roads) {
    const float length = road->GetLength(0.f);
    if (road == roadToCheck) {
      startDistance = sum;
      endDistance = sum + length;
      return;
    }
    sum += length;
  }
}

RoadManager::LevelSample RoadManager::GetClosestLevelSample(const engine::vec3& samplePoint) const {
  LevelSample sample;
  float bestDistanceSq = 0.f;
  float before = 0.f, bestBefore = 0.f;
  bool found = false;
  for (RoadBase* road : Roads) {
    const RoadPoint p = road->GetClosestPoint(samplePoint);
    const engine::vec3 d = p.Position() - samplePoint;
    const float distSq = glm::dot(d, d);
    // The strict comparison lets the earlier road win a tie, as can happen where two roads meet.
    if (!found || distSq < bestDistanceSq) {
      found = true;
      bestDistanceSq = distSq;
      // Track length before the winning road; 30 before it and 5 along it give a total distance of
      // 35.
      bestBefore = before;
      sample.Road = road;
      sample.Point = p;
    }
    before += road->GetLength(0.f);
  }
  // The empty sample has no road, which KeepOffRoad checks for.
  if (!found) return {};
  sample.Distance = sample.Point.SplineDistance();
  sample.TotalDistance = bestBefore + sample.Distance;
  sample.Offset = 0.f;
  return sample;
}

void RoadManager::Road_OnRoadRebuilt() {
  PositionRoads();
  // Saved before the total is overwritten, since listeners receive both. It is 0 if no total had
  // been calculated yet.
  _previousTotalRoadLength = _totalRoadLength;
  _totalRoadLength = CalculateTotalRoadLength();
  OnRoadRebuilt.Invoke(_previousTotalRoadLength, _totalRoadLength);
}

float RoadManager::Road_OnNetRoadDistanceRequested(const RoadPoint& point) const {
  float sum = 0.f;
  for (RoadBase* road : Roads) {
    if (road == point.Road()) return sum + point.SplineDistance();
    sum += road->GetLength(0.f);
  }
  // A point on a road outside the list gets the whole track length.
  return sum;
}

}  // namespace game
