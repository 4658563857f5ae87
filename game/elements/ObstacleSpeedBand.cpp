/*
 * Fits the strip to its settings and scrolls its arrows through a material copy that belongs to
 * this band. OnInitialize makes the copy and tiles it, and Update then moves the offset on that
 * copy alone, so bands with the same source material don't disturb each other. Validate may run
 * before or after the copy exists.
 */
#include "game/elements/ObstacleSpeedBand.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/ShaderPropertyID.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace game {

namespace {
constexpr engine::PropertyId kArrowMap{ShaderPropertyID::_DoubleColorMap};
}

std::optional<IPlayerObstacle::SlideDirection> ObstacleSpeedBand::SpeedBandDirection() const {
  return slideDirection == Direction::Backward ? SlideDirection::Backward : SlideDirection::Forward;
}

const std::shared_ptr<engine::Material>& ObstacleSpeedBand::DirectionMaterial() const {
  return slideDirection == Direction::Backward ? backwardMaterial : forwardMaterial;
}

void ObstacleSpeedBand::OnInitialize() {
  const std::shared_ptr<engine::Material>& source = DirectionMaterial();
  // A missing source still yields an empty material, because the tiling below uses the copy
  // without a null check.
  _slideMaterialRuntime = source ? source->Copy() : std::make_shared<engine::Material>();
  if (visualRenderer) visualRenderer->SetSharedMaterial(_slideMaterialRuntime);
  if (triggerArea) {
    // The absolute value keeps the length positive under a mirrored scale. A size of 1 at scale -6
    // gives 6 metres, and 6 / 2.5 gives 2.4 arrow repeats.
    const float worldLength = std::abs(triggerArea->size.z * triggerArea->transform().LossyScale().z);
    engine::vec2 tiling = _slideMaterialRuntime->GetTextureScale(kArrowMap);
    tiling.y = worldLength / UVRepeatInterval;
    _slideMaterialRuntime->SetTextureScale(kArrowMap, tiling);
  }
}

void ObstacleSpeedBand::Update() {
  if (!IsInitialized() || !_slideMaterialRuntime) return;
  engine::vec2 offset = _slideMaterialRuntime->GetTextureOffset(kArrowMap);
  // The remainder keeps the offset small however long the band runs, so float precision holds. It
  // drops only whole texture units: -0.95 less 0.15 is -1.10, which becomes -0.10.
  offset.y = std::fmod(offset.y - ScrollSpeed * engine::Time::DeltaTime(), 1.f);
  _slideMaterialRuntime->SetTextureOffset(kArrowMap, offset);
}

void ObstacleSpeedBand::Validate() {
  if (visualRenderer) {
    engine::Transform& strip = visualRenderer->transform();
    strip.SetLocalRotation(slideDirection == Direction::Backward
                               ? engine::AngleAxis(180.f, engine::vec3(0.f, 1.f, 0.f))
                               : engine::Identity());
    // Once running, the strip draws the band's own copy; before, the direction's material itself.
    if (!_slideMaterialRuntime) visualRenderer->SetSharedMaterial(DirectionMaterial());
    // The strip's height is read back so that only its width and length change.
    const engine::vec3 scale = strip.LocalScale();
    strip.SetLocalScale(engine::vec3(width, scale.y, length));
  }
  if (RunnerLevelObjectTransform* placement = GetRunnerLevelObjectTransform()) {
    placement->objectLength = length;
    placement->objectWidth = width;
    placement->UpdateTransform();
  }
}

void ObstacleSpeedBand::OnDestroyed() {
  _slideMaterialRuntime.reset();
  ObstacleBase::OnDestroyed();
}

}  // namespace game
