#pragma once
// IProjectileHitTarget: what a deflected projectile delivers its damage to.
//
// Math gates, pre-ending breakables, enemies, army crates and sword gates implement it on a
// component of the object that carries (or is an ancestor of) their collider. A projectile that
// hits a collider looks at the collider's object and its ancestors and delivers to the target of
// the lowest kind found anywhere on that chain (MathGate first, SwordGate last); two targets of the
// same kind: the one nearest the collider wins. Exactly one target receives a hit.
//
// Damage arrives as the projectile computed it (critical bonus included), except for
// PreEndingBreakable, which receives it already rounded to the nearest whole number, an exact
// half going to the even neighbour (12.5 -> 12, 13.5 -> 14).
// `projectilePosition` is where the projectile is after this frame's move, not the contact point.
#include "engine/core/MathUtil.h"

namespace game {

enum class ProjectileHitTargetKind { MathGate = 0, PreEndingBreakable = 1, Enemy = 2, ArmyCrate = 3, SwordGate = 4 };

class IProjectileHitTarget {
 public:
  virtual ~IProjectileHitTarget() = default;
  virtual ProjectileHitTargetKind HitTargetKind() const = 0;
  virtual void OnProjectileHit(const engine::vec3& projectilePosition, float damage) = 0;
};

}  // namespace game
