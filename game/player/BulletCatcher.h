#pragma once
// BulletCatcher: takes the projectiles that come within the catch sphere and has them deflected.
//
// PerformBulletCatchWork (once per frame, by the player): one overlap query at localSpacePosition
// (carried to world) of radius detectRadius on the "Projectile" layer, triggers included, into a
// two-slot array. Of those at most two colliders, the projectiles not yet deflected are caught and
// handed to the deflector in query order. An already deflected projectile still takes a slot, so a
// new one behind two deflected ones waits for a later frame. Allocates nothing.
#include <array>
#include <cstdint>
#include <span>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace game {

class BulletDeflector;
class Projectile;

class BulletCatcher final : public engine::Component {
 public:
  static constexpr int MaxCatchCountAtBulletCatchWork = 2;

  BulletDeflector* bulletDeflector = nullptr;
  float detectRadius = 1.f;
  engine::vec3 localSpacePosition{0.f};

  bool IsInitialized() const { return _isInitialized; }
  bool IsActive() const { return _isActive; }
  std::span<Projectile* const> CatchedProjectiles() const { return _catchedProjectiles; }

  void Initialize();
  void SetActiveState(bool isActive) { _isActive = isActive; }
  int PerformBulletCatchWork();

 private:
  bool _isInitialized = false;
  bool _isActive = false;
  std::array<engine::Collider*, MaxCatchCountAtBulletCatchWork> _catchedColliders{};
  std::array<Projectile*, MaxCatchCountAtBulletCatchWork> _catchedProjectiles{};
  std::uint32_t _layerMask = 0;
};

}  // namespace game
