#pragma once
// RoadBase: one piece of a level's road. It answers where a road coordinate (distance along the
// piece in metres, sideways offset from -1 at the left edge to +1 at the right edge) lies in the
// world and which way the road faces there.
//
// RoadBase::RoadPoint is the value record of such an answer. Right = cross(world up, Forward), so a
// road running along +z has its right edge towards +x; Rotation looks along Forward with world up.
#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace game {

class PreEndingSplineRoad;

class RoadBase : public engine::Component {
 public:
  class RoadPoint {
   public:
    RoadPoint() = default;
    RoadPoint(RoadBase* road, float splineDistance, double splinePercent, const engine::vec3& position,
              const engine::vec3& forward, float roadWidth, float roadMinOffset, float roadMaxOffset);

    RoadBase* Road() const { return road_; }
    float SplineDistance() const { return splineDistance_; }
    double SplinePercent() const { return splinePercent_; }
    const engine::vec3& Position() const { return position_; }
    const engine::vec3& Forward() const { return forward_; }
    const engine::vec3& Right() const { return right_; }
    const engine::quat& Rotation() const { return rotation_; }
    float RoadWidth() const { return roadWidth_; }
    float RoadMinOffset() const { return roadMinOffset_; }
    float RoadMaxOffset() const { return roadMaxOffset_; }

    engine::vec3 GetLeftEdgePosition() const;
    engine::vec3 GetRightEdgePosition() const;
    // The centre-line point beside a point that lies at offset `xAxis`.
    engine::vec3 GetMidPosition(float xAxis) const;

   private:
    RoadBase* road_ = nullptr;
    float splineDistance_ = 0.f;
    double splinePercent_ = 0.0;
    engine::vec3 position_{0.f};
    engine::vec3 forward_{0.f};
    engine::vec3 right_{0.f};
    engine::quat rotation_{0.f, 0.f, 0.f, 0.f};  // all zero for an empty point
    float roadWidth_ = 0.f;
    float roadMinOffset_ = 0.f;
    float roadMaxOffset_ = 0.f;
  };

  bool IsInitialized() const { return _isInitialized; }
  RoadBase* NextRoad() const { return _nextRoad; }
  RoadBase* GetNextRoad() const { return _nextRoad; }
  void SetNextRoad(RoadBase* next) { _nextRoad = next; }

  engine::Event<> OnRoadRebuilt;
  // Distance from the start of the whole level to a point of this piece; answered by the road manager.
  std::function<float(const RoadPoint&)> OnNetRoadDistanceRequested;

  void Initialize();
  // No value when nobody answers OnNetRoadDistanceRequested.
  std::optional<float> NetRoadDistanceRequest(const RoadPoint& point) const;
  // For pieces that change their geometry at run time: OnRoadRebuild, then OnRoadRebuilt.
  void RoadRebuild();
  // The road manager's set-up marks pieces initialised without going through Initialize().
  void MarkInitialized() { _isInitialized = true; }

  virtual void OnInitialize() = 0;
  virtual void OnRunnerLevelCreate() = 0;
  virtual RoadPoint GetEntryPoint() = 0;
  virtual RoadPoint GetExitPoint() = 0;
  virtual RoadPoint GetPoint(float distance, float offset) = 0;
  virtual RoadPoint GetClosestPoint(const engine::vec3& position) = 0;
  virtual float GetLength(float offset) = 0;
  virtual void OnRoadRebuild() = 0;
  // The pre-ending road answers itself; every other piece answers none.
  virtual PreEndingSplineRoad* AsPreEndingRoad() { return nullptr; }

  void OnDestroyed() override;

 private:
  bool _isInitialized = false;
  RoadBase* _nextRoad = nullptr;
};

using RoadPoint = RoadBase::RoadPoint;

}  // namespace game
