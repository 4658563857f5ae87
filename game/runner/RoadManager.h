#pragma once
// RoadManager: owns a level's road pieces (its direct children, in child order), lays them end to
// end and turns a level-wide road distance into a point on the right piece.
//
// Level-wide distance = the lengths of all pieces before a point's piece + its distance on the piece.
// The first piece sits at the world origin; each next piece starts at the previous piece's exit
// point, facing along its exit direction.
#include <vector>

#include "engine/core/Event.h"
#include "game/runner/roads/RoadBase.h"
#include "game/runner/RunnerLevelManagerBase.h"

namespace game {

class PreEndingSplineRoad;
class EndingAreaBase;

class RoadManager final : public RunnerLevelManagerBase {
 public:
  struct LevelSample {
    float TotalDistance = 0.f;
    RoadBase* Road = nullptr;
    float Distance = 0.f;
    float Offset = 0.f;
    RoadPoint Point;
  };

  std::vector<RoadBase*> Roads;

  PreEndingSplineRoad* PreEndingRoad() const { return _preEndingRoad; }
  EndingAreaBase* EndingRoad() const { return _endingRoad; }

  engine::Event<float, float> OnRoadRebuilt;  // (previous total length, current total length)

  float TotalRoadLength();
  float CalculateTotalRoadLength() const;
  RoadPoint GetRoadPoint(float distance, float offset) const;
  void GetRoadPoint(float distance, float offset, RoadBase*& pointRoad, float& pointRoadDistance,
                    float& pointRoadOffset) const;
  void GetStartEndDistanceForRoad(const RoadBase* roadToCheck, float& startDistance, float& endDistance) const;
  LevelSample GetClosestLevelSample(const engine::vec3& samplePoint) const;

  void GetRoadsFromTransform();
  void PositionRoads();

  void OnInitialize() override;
  void OnActiveStateChanged(bool isActive) override;
  void OnLevelRefresh(RunnerLevel* runnerLevel) override;
  void OnDestroyed() override;

 private:
  void Road_OnRoadRebuilt();
  float Road_OnNetRoadDistanceRequested(const RoadPoint& point) const;

  PreEndingSplineRoad* _preEndingRoad = nullptr;
  EndingAreaBase* _endingRoad = nullptr;
  float _previousTotalRoadLength = 0.f;
  float _totalRoadLength = 0.f;
  engine::SubscriptionBag _roadSubscriptions;
};

}  // namespace game
