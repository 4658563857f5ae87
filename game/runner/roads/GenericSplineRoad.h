#pragma once
// GenericSplineRoad: an ordinary road piece that follows a spline. Each spline point's size is the
// road width there; the road surface is extruded along it by the SplineMesh on the same object.
// Entry point, exit point and length are cached when the mesh is refreshed.
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "game/runner/roads/RoadBase.h"

namespace game {

class GenericSplineRoad : public RoadBase {
 public:
  engine::Spline* roadSpline = nullptr;

  engine::SplineMesh* RoadSplineMesh();
  void RefreshMesh();

  void OnInitialize() override { RefreshMesh(); }
  void OnRunnerLevelCreate() override { RefreshMesh(); }
  RoadPoint GetEntryPoint() override { return _entryPoint; }
  RoadPoint GetExitPoint() override { return _exitPoint; }
  RoadPoint GetPoint(float distance, float offset) override;
  RoadPoint GetClosestPoint(const engine::vec3& position) override;
  float GetLength(float offset) override;
  void OnRoadRebuild() override;

 private:
  RoadPoint PointFromSample(const engine::SplineSample& s, float distance);

  engine::SplineMesh* _roadSplineMesh = nullptr;
  RoadPoint _entryPoint;
  RoadPoint _exitPoint;
  float _roadDistance = 0.f;
};

}  // namespace game
