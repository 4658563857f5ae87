#pragma once
// Exact shape tests behind the collision world: world-space spheres, capsules and oriented boxes,
// sphere sweeps against them, overlaps between any two of them, and the push-out of a capsule
// that the character controller needs.
//
// Contract:
// - A sphere is a capsule whose segment ends are one point, so every capsule routine takes it.
// - Sweeps move a sphere (radius 0 for a ray) from `origin` along a unit `direction` for at most
//   `maxDistance`. A sphere that already touches or overlaps the shape hits at distance 0; its
//   normal then points out of the shape along the shortest way out.
// - Normals point from the shape towards the swept sphere; `point` lies on the shape's surface.
// - Touching counts as overlapping (distance equal to the sum of radii is a contact).
#include <cstdint>
#include <optional>

#include "engine/core/MathUtil.h"

namespace engine::physics {

struct Aabb {
  vec3 min{0.f};
  vec3 max{0.f};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

enum class CollisionKind : std::uint8_t { Sphere, Capsule, Box };

struct CollisionShape {
  CollisionKind kind = CollisionKind::Sphere;
  vec3 center{0.f};                                    // sphere and box centre, capsule midpoint
  vec3 p0{0.f}, p1{0.f};                               // capsule segment (both = centre for a sphere)
  float radius = 0.f;                                  // sphere and capsule
  vec3 axes[3] = {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}};  // box: unit local axes in the world
  vec3 halfExtents{0.f};                               // box

  Aabb Bounds() const;
};

CollisionShape MakeCollisionSphere(const vec3& center, float radius);
CollisionShape MakeCollisionCapsule(const vec3& p0, const vec3& p1, float radius);
CollisionShape MakeCollisionBox(const vec3& center, const quat& rotation, const vec3& halfExtents);

struct SweepHit {
  float distance = 0.f;
  vec3 point{0.f};
  vec3 normal{0.f};
};

std::optional<SweepHit> SweepSphere(const CollisionShape& shape, const vec3& origin, float radius, const vec3& direction,
                                    float maxDistance);
bool SphereOverlaps(const CollisionShape& shape, const vec3& center, float radius);
bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b);

// How far a capsule (segment p0-p1, radius r) sinks into a shape and which way pushes it out.
struct Penetration {
  vec3 normal{0.f, 1.f, 0.f};  // out of the shape, towards the capsule
  float depth = 0.f;           // > 0
  vec3 point{0.f};             // on the shape's surface, where the capsule sinks in deepest
};
std::optional<Penetration> CapsulePenetration(const vec3& p0, const vec3& p1, float radius, const CollisionShape& shape);

// Where two touching shapes meet: `normal` points out of `b` towards `a`; `point` lies on the box's
// surface when one of them is a box, else on b's. Exact for a sphere or capsule against anything; two
// boxes meet where b is nearest a's centre.
struct ContactPoint {
  vec3 point{0.f};
  vec3 normal{0.f, 1.f, 0.f};
};
ContactPoint ContactBetween(const CollisionShape& a, const CollisionShape& b);

// Building blocks, exposed for the tests.
vec3 ClosestPointOnSegment(const vec3& p, const vec3& a, const vec3& b);
// Closest points of segments p1-q1 and p2-q2; returns the squared distance.
float ClosestPointsSegments(const vec3& p1, const vec3& q1, const vec3& p2, const vec3& q2, vec3& c1, vec3& c2);
// First distance along the ray at which it is within `radius` of segment a-b (0 when it starts so).
std::optional<float> RayCapsule(const vec3& origin, const vec3& direction, float maxDistance, const vec3& a,
                                const vec3& b, float radius);

}  // namespace engine::physics
