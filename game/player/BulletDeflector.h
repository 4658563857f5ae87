#pragma once
// BulletDeflector: turns caught projectiles back toward the level.
//
// For each projectile: Direct starts from world forward, None and Mirror from its reversed
// horizontal direction; then a random spread of up to randomizedAngle degrees about world right,
// then about world up. The projectile is marked deflected (number mode from the live GameConfigs),
// lifted to the deflector's height + character height x heightReflectRatio, handed to the number
// convertor, and a free spark (one whose object is inactive) plays between deflector and projectile.
// Sparks deactivate their object when they stop; with none free there is no spark.
#include <span>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "game/player/Projectile.h"

namespace engine {
class CharacterController;
}

namespace game {

class BulletDeflector final : public engine::Component {
 public:
  float randomizedAngle = 0.f;
  float heightReflectRatio = 0.65f;
  std::vector<engine::ParticleSystem*> deflectSparkParticles;

  bool IsInitialized() const { return _isInitialized; }
  void Initialize(const engine::CharacterController& characterController, float detectRadius);
  void Deflect(std::span<Projectile* const> projectiles, int arrayLength);

  // The direction a projectile with `currentDirection` and `mode` leaves along (spread included).
  engine::vec3 DeflectDirection(const engine::vec3& currentDirection, Projectile::DeflectMode mode) const;

  void OnCreate() override;

 private:
  void PlaySpark(const engine::vec3& projectilePosition);

  bool _isInitialized = false;
  float _characterHeight = 0.f;
  float _detectRadius = 0.f;
};

}  // namespace game
