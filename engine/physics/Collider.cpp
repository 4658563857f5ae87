#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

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
  if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Unregister(*this);
}

physics::WorldShape Collider::CapsuleShape(const Transform& t, const vec3& center, float radius, float height,
                                           CapsuleAxis axis) {
  const int k = static_cast<int>(axis);
  const vec3 s = AbsScale(t);
  const float r = std::fabs(radius) * std::max(s[(k + 1) % 3], s[(k + 2) % 3]);
  const float half = std::max(0.f, 0.5f * std::fabs(height) * s[k] - r);
  vec3 localAxis(0.f);
  localAxis[k] = 1.f;
  const vec3 dir = t.Rotation() * localAxis;
  const vec3 c = WorldPoint(t, center);
  return physics::MakeCapsule(c - dir * half, c + dir * half, r);
}

physics::WorldShape SphereCollider::ComputeWorldShape() const {
  const vec3 s = AbsScale(transform());
  return physics::MakeSphere(WorldPoint(transform(), center), std::fabs(radius) * std::max({s.x, s.y, s.z}));
}

physics::WorldShape BoxCollider::ComputeWorldShape() const {
  return physics::MakeBox(WorldPoint(transform(), center), transform().Rotation(),
                          0.5f * glm::abs(size) * AbsScale(transform()));
}

physics::WorldShape CapsuleCollider::ComputeWorldShape() const {
  return CapsuleShape(transform(), center, radius, height, direction);
}

}  // namespace engine
