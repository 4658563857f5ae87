/*
 * Turns a collider's local settings and its transform into a world-space sphere, capsule or box,
 * worked out afresh on each request. Enabling registers the collider with the scene's PhysicsWorld
 * and disabling takes it out. Settings packs the tunable values into one comparable struct; a mesh
 * collider derives its values from the bounds of its points when they are set.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

std::uint64_t NextSerial() {
  static std::uint64_t next = 0;
  return ++next;
}

vec3 WorldPoint(const Transform& t, const vec3& local) { return vec3(t.LocalToWorld() * vec4(local, 1.f)); }
vec3 AbsScale(const Transform& t) { return glm::abs(t.LossyScale()); }

}  // namespace

Collider::Collider() : serial_(NextSerial()) {}

int Collider::Layer() const { return sceneObject().Layer(); }

void Collider::OnEnabled() { PhysicsWorld::Install(scene()).Register(*this); }

void Collider::OnDisabled() {
  // The world is only looked up here: stopping a collider must not install one.
  if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Unregister(*this);
}

physics::CollisionShape Collider::CapsuleCollision(const Transform& t, const vec3& center, float radius, float height,
                                           CapsuleAxis axis) {
  const int k = static_cast<int>(axis);
  const vec3 s = AbsScale(t);
  const float r = std::fabs(radius) * std::max(s[(k + 1) % 3], s[(k + 2) % 3]);
  // The height counts the round caps, so the segment is shorter by r at each end; when r exceeds
  // half the height it shrinks to a point. Scale (1, 2, 3) on a Y capsule of radius 0.5 and height
  // 2 gives r = 1.5 and half = 2 - 1.5 = 0.5.
  const float half = std::max(0.f, 0.5f * std::fabs(height) * s[k] - r);
  vec3 localAxis(0.f);
  localAxis[k] = 1.f;
  const vec3 dir = t.Rotation() * localAxis;
  const vec3 c = WorldPoint(t, center);
  return physics::MakeCollisionCapsule(c - dir * half, c + dir * half, r);
}

physics::CollisionShape SphereCollider::ComputeWorldShape() const {
  const vec3 s = AbsScale(transform());
  return physics::MakeCollisionSphere(WorldPoint(transform(), center), std::fabs(radius) * std::max({s.x, s.y, s.z}));
}

physics::CollisionShape BoxCollider::ComputeWorldShape() const {
  return physics::MakeCollisionBox(WorldPoint(transform(), center), transform().Rotation(),
                          0.5f * glm::abs(size) * AbsScale(transform()));
}

physics::CollisionShape CapsuleCollider::ComputeWorldShape() const {
  return CapsuleCollision(transform(), center, radius, height, direction);
}

ColliderSettings SphereCollider::Settings() const { return {center, vec4(radius, 0.f, 0.f, 0.f)}; }
ColliderSettings BoxCollider::Settings() const { return {center, vec4(size, 0.f)}; }
ColliderSettings CapsuleCollider::Settings() const {
  return {center, vec4(radius, height, static_cast<float>(direction), 0.f)};
}

void MeshCollider::SetPoints(std::vector<vec3> points) {
  // Checked before anything is stored, so a refused set leaves the earlier points and bounds in
  // place.
  for (const vec3& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      LogWarning(Str("MeshCollider on '", sceneObject().Name(), "': a point is not finite; the points are refused"));
      return;
    }
  points_ = std::move(points);
  vec3 lo(0.f), hi(0.f);
  // Starting from the first point keeps the origin out of the bounds: x from 2 to 4 gives centre 3
  // and half size 1. With no points the bounds are a point at the object's origin.
  if (!points_.empty()) lo = hi = points_.front();
  for (const vec3& p : points_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  center_ = 0.5f * (lo + hi);
  halfExtents_ = 0.5f * (hi - lo);
}

physics::CollisionShape MeshCollider::ComputeWorldShape() const {
  return physics::MakeCollisionBox(WorldPoint(transform(), center_), transform().Rotation(),
                                   halfExtents_ * AbsScale(transform()));
}

ColliderSettings MeshCollider::Settings() const {
  return {center_, vec4(halfExtents_, static_cast<float>(points_.size()))};
}

}  // namespace engine
