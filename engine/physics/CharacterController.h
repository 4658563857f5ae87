#pragma once
// CharacterController: the player's kinematic capsule. It is a collider (upright capsule: centre,
// radius, height, scaled like a CapsuleCollider), a moving body for trigger contacts, and it moves only
// when told to.
//
// Move(motion):
// - travels in steps of at most half its radius; after each step it is pushed out of every solid (not
//   trigger) collider whose layer collides with its own, and kept above the world's ground height, so
//   that it slides along what it meets instead of stopping or passing through;
// - ignores colliders on its own object, or carried by it (its children);
// - IsGrounded(): after the move, it stands on the ground or on a collider whose surface is no steeper
//   than slopeLimit, within skinWidth below it;
// - Velocity(): the distance actually moved by the last Move over the frame's game time (zero when the
//   clock stands still);
// - returns which sides were touched (Below includes standing grounded).
// A disabled or inactive controller does not move (the game turns it off to teleport the body); a
// motion with a NaN or infinite component is refused with a warning and moves nothing.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

namespace physics {
struct ColliderProxy;
}

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags f) {
  return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(f)) != 0;
}

class CharacterController final : public Collider {
 public:
  vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  float skinWidth = 0.02f;
  float slopeLimit = 45.f;  // degrees

  CollisionFlags Move(const vec3& motion);
  bool IsGrounded() const { return grounded_; }
  vec3 Velocity() const { return velocity_; }
  CollisionFlags LastFlags() const { return flags_; }

  physics::CollisionShape ComputeWorldShape() const override;
  ColliderSettings Settings() const override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Capsule;
  void Resolve(const Capsule& cap, vec3& position, CollisionFlags& flags) const;
  bool HasSupport(const Capsule& cap, const vec3& position) const;
  bool Blocks(const physics::ColliderProxy& proxy) const;

  bool grounded_ = false;
  vec3 velocity_{0.f};
  CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace engine
