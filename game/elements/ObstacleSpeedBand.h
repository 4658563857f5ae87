#pragma once
// ObstacleSpeedBand: a flat strip on the road with scrolling arrows. While the main player is inside
// its trigger area the player's forward speed is multiplied by SpeedBandSpeedUpMultiplier (a forward
// band) or SpeedBandSlowDownMultiplier (a backward band); the player does that on its side. A band
// never knocks back and never wears out.
//
// - OnInitialize: the strip gets its own copy of the direction's material (forwardMaterial or
//   backwardMaterial), tiled along the band at one arrow repeat per UVRepeatInterval metres of the
//   trigger area's length.
// - Each frame once initialised the copy's arrows scroll by 1.5 texture units a second.
// - Validate(): the strip's look from the settings (turned half round about up for a backward band,
//   the direction's material, local scale x = width and z = length), the placement's width and length
//   from the same, and the band put on the road again. Run it after changing the settings.
// - The material copy goes with the band.
#include <memory>
#include <optional>

#include "game/elements/ObstacleBase.h"

namespace engine {
class BoxCollider;
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class ObstacleSpeedBand final : public ObstacleBase {
 public:
  enum class Direction { Forward = 0, Backward = 1 };
  static constexpr float UVRepeatInterval = 2.5f;
  static constexpr float ScrollSpeed = 1.5f;  // texture units a second

  engine::BoxCollider* triggerArea = nullptr;
  engine::MeshRenderer* visualRenderer = nullptr;
  std::shared_ptr<engine::Material> forwardMaterial;
  std::shared_ptr<engine::Material> backwardMaterial;
  Direction slideDirection = Direction::Forward;
  float length = 6.f;
  float width = 3.f;

  game::MovementType MovementType() const override { return game::MovementType::Static; }
  std::optional<SlideDirection> SpeedBandDirection() const override;
  const std::shared_ptr<engine::Material>& SlideMaterialRuntime() const { return _slideMaterialRuntime; }

  void Validate();
  void Revalidate() override { Validate(); }

  void Update() override;
  void OnDestroyed() override;

 protected:
  void OnInitialize() override;
  void OnSetActiveState(bool) override {}

 private:
  const std::shared_ptr<engine::Material>& DirectionMaterial() const;

  std::shared_ptr<engine::Material> _slideMaterialRuntime;
};

}  // namespace game
