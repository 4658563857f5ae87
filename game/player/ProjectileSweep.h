#pragma once
// ProjectileSweep: the swept hit test of one projectile step.
//
// A sphere moves from `from` to `to` against the colliders of `layerMask` (triggers included) and
// the first collider it reaches is returned. Colliders the sphere already touches at `from` are
// left out: a shot that leaves from inside its own shooter (an enemy's capsule, a half-sunk
// block's turret) passes out of it instead of hitting it at distance 0. Whatever the sphere enters
// during the step is found however fast it moves, so a thin gate is never jumped over.
// A step of zero length (paused time) tests nothing. Allocates nothing.
#include <cstdint>
#include <optional>

#include "engine/physics/PhysicsWorld.h"

namespace game {

std::optional<engine::RaycastHit> SweepProjectileStep(const engine::vec3& from, const engine::vec3& to, float radius,
                                                      std::uint32_t layerMask);

}  // namespace game
