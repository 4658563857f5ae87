/*
 * Answers road queries with plain arithmetic on the object's transform, so a test can predict each
 * result without a spline. GetPoint does the main work, and the entry, exit and closest points are
 * all derived from it. Positions are not cached, so a moved object or a changed field shows in the
 * next query.
 */
#pragma once
// A straight road piece for tests: `length` metres along its local +z, `width` wide, optionally
// turning its exit direction by `exitTurnDegrees` about up (so the next piece starts turned).
#include <glm/geometric.hpp>

#include "engine/scene/Scene.h"
#include "game/runner/roads/RoadBase.h"

namespace testing_support {

class StraightRoad final : public game::RoadBase {
 public:
  float length = 10.f;
  float width = 4.f;
  float exitTurnDegrees = 0.f;
  // Goes up by one for each OnRoadRebuild, so a test can tell whether a rebuild reached this
  // piece.
  int rebuilds = 0;

  void OnInitialize() override {}
  void OnRunnerLevelCreate() override {}
  game::RoadPoint GetEntryPoint() override { return GetPoint(0.f, 0.f); }
  game::RoadPoint GetExitPoint() override {
    const game::RoadPoint end = GetPoint(length, 0.f);
    // Only the reported direction turns. The end position stays on the straight line, so the bend
    // appears at the joint with the next piece.
    const engine::vec3 forward = engine::AngleAxis(exitTurnDegrees, {0, 1, 0}) * end.Forward();
    return game::RoadPoint(this, length, 1.0, end.Position(), forward, width, -1.f, 1.f);
  }
  // The position is clamped to the road but the asked distance is kept. With length 10 and width
  // 4, GetPoint(12, 1) lies 10 ahead and 2 to the side, and reports distance 12 with fraction 1. A
  // length of zero gives fraction 0 instead of a division by zero.
  game::RoadPoint GetPoint(float distance, float offset) override {
    const float d = length > 0.f ? std::clamp(distance, 0.f, length) : 0.f;
    const engine::vec3 forward = transform().Forward();
    const engine::vec3 right = glm::cross(engine::vec3(0, 1, 0), forward);
    const engine::vec3 p = transform().Position() + forward * d + right * (offset * width * 0.5f);
    return game::RoadPoint(this, distance, length > 0.f ? d / length : 0.0, p, forward, width, -1.f, 1.f);
  }
  game::RoadPoint GetClosestPoint(const engine::vec3& position) override {
    // Projects the position onto the road's direction. A position behind the start gives a
    // negative value, which the clamp turns into the entry point.
    const float d = glm::dot(position - transform().Position(), transform().Forward());
    return GetPoint(std::clamp(d, 0.f, length), 0.f);
  }
  float GetLength(float) override { return length; }
  void OnRoadRebuild() override { ++rebuilds; }
};

inline StraightRoad* AddStraightRoad(engine::Scene& scene, engine::SceneObject* parent, float length, float width,
                                     float exitTurnDegrees = 0.f) {
  auto* road = scene.CreateObject("Road", parent)->AddComponent<StraightRoad>();
  road->length = length;
  road->width = width;
  road->exitTurnDegrees = exitTurnDegrees;
  return road;
}

}  // namespace testing_support
