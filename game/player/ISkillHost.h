#pragma once
// ISkillHost: what the skill controller needs of the main player: its deflection event (the
// caught projectiles and how many of them were deflected), the sword in its hand (null for none)
// and its own projectile thrower, which fires the extra shots.
#include <span>

#include "engine/core/Event.h"

namespace game {

class GunDataVisual;
class Projectile;
class ProjectileThrower;

class ISkillHost {
 public:
  using ProjectilesDeflectedEvent = engine::Event<std::span<Projectile* const>, int>;

  virtual ~ISkillHost() = default;
  virtual ProjectilesDeflectedEvent& OnProjectilesDeflected() = 0;
  virtual GunDataVisual* ActiveSword() const = 0;
  virtual ProjectileThrower* SkillProjectileThrower() const = 0;
};

}  // namespace game
