/*
 * Places an element on its parent level's road. Each setter reruns UpdateTransform, which limits
 * the offset by the element's width and stores the limited value back before asking for the road
 * point.
 */
#include "game/runner/RunnerLevelObjectTransform.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/RunnerLevel.h"

namespace game {

void RunnerLevelObjectTransform::SetRoadDistance(float value) {
  roadDistance = value;
  UpdateTransform();
}
void RunnerLevelObjectTransform::SetRoadOffset(float value) {
  roadOffset = value;
  UpdateTransform();
}
void RunnerLevelObjectTransform::SetObjectWidth(float value) {
  objectWidth = value;
  UpdateTransform();
}
void RunnerLevelObjectTransform::SetObjectLength(float value) {
  objectLength = value;
  UpdateTransform();
}

RunnerLevel* RunnerLevelObjectTransform::ParentRunnerLevel() const {
  return sceneObject().GetComponentInParent<RunnerLevel>(true);
}

// Offsets span 2 across the road, from -1 to 1: an object 1 wide on a road 5 wide covers 0.4.
float RunnerLevelObjectTransform::GetObjectWidthAsRoadOffset() const {
  RunnerLevel* level = ParentRunnerLevel();
  if (!level || !level->roadManager) return 0.f;
  const float width = level->roadManager->GetRoadPoint(roadDistance, 0.f).RoadWidth();
  return width > 0.f ? objectWidth / width * 2.f : 0.f;
}

// For a width of 0.4 the centre may go from -0.8 to 0.8, leaving room for half the object on
// either side.
void RunnerLevelObjectTransform::GetSafeRoadOffset(float& min, float& max) const {
  const float w = GetObjectWidthAsRoadOffset();
  min = w / 2.f - 1.f;
  max = 1.f - w / 2.f;
}

void RunnerLevelObjectTransform::UpdateTransform() {
  RunnerLevel* level = ParentRunnerLevel();
  if (!level || !level->roadManager) return;
  float min = 0.f, max = 0.f;
  GetSafeRoadOffset(min, max);
  // An object wider than the road sits on its centre line.
  roadOffset = min <= max ? engine::Clamp(roadOffset, min, max) : 0.f;
  const RoadPoint p = level->roadManager->GetRoadPoint(roadDistance, roadOffset);
  // Multiplying on the right turns about the road point's own up axis, so a sloping road keeps its
  // tilt.
  const engine::quat rotation =
      lookForward ? p.Rotation() : p.Rotation() * engine::AngleAxis(180.f, engine::vec3(0.f, 1.f, 0.f));
  transform().SetPositionAndRotation(p.Position(), rotation);
}

}  // namespace game
