#pragma once
// RunnerLevelObjectTransform: places a level element on the road by level-wide distance and sideways
// offset, keeping its whole width on the road. The element faces along the road when lookForward is
// set, otherwise it is turned half round to face the runner.
#include "engine/scene/Component.h"

namespace game {

class RunnerLevel;

class RunnerLevelObjectTransform final : public engine::Component {
 public:
  bool lookForward = false;
  float roadDistance = 0.f;
  float roadOffset = 0.f;
  float objectWidth = 1.f;
  float objectLength = 1.f;

  float RoadDistance() const { return roadDistance; }
  float RoadOffset() const { return roadOffset; }
  float ObjectWidth() const { return objectWidth; }
  float ObjectLength() const { return objectLength; }
  void SetRoadDistance(float value);
  void SetRoadOffset(float value);
  void SetObjectWidth(float value);
  void SetObjectLength(float value);

  RunnerLevel* ParentRunnerLevel() const;
  void UpdateTransform();
  float GetObjectWidthAsRoadOffset() const;
  void GetSafeRoadOffset(float& min, float& max) const;
  bool IsGivenDistanceAhead(float d) const { return roadDistance < d; }
  bool IsGivenDistanceBehind(float d) const { return d < roadDistance; }
};

}  // namespace game
