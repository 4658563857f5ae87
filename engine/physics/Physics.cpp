/*
 * Holds the global matrix of ignored layer pairs and forwards spatial queries to the current
 * scene's world. The matrix belongs to no scene, so its settings carry over from one scene to the
 * next until ResetLayerCollisions clears them. Queries look the world up on each call and give an
 * empty result when there is none.
 */
#include "engine/physics/Physics.h"

#include <array>

namespace engine {
namespace {

// Row a, bit b set: layers a and b ignore each other.
std::array<std::uint32_t, kLayerCount>& IgnoreMatrix() {
  static std::array<std::uint32_t, kLayerCount> matrix{};
  return matrix;
}

bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }

// Only looks for a world and never installs one, so querying a scene without physics leaves it
// that way.
PhysicsWorld* CurrentWorld() {
  Scene* scene = Scene::Current();
  return scene ? PhysicsWorld::Of(*scene) : nullptr;
}

}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!InRange(a) || !InRange(b)) return;
  auto& m = IgnoreMatrix();
  const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  // Both rows are written so that either layer's row answers for the pair. With a == b both lines
  // touch the same bit.
  if (ignore) {
    m[ua] |= LayerMask::Bit(b);
    m[ub] |= LayerMask::Bit(a);
  } else {
    m[ua] &= ~LayerMask::Bit(b);
    m[ub] &= ~LayerMask::Bit(a);
  }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (!InRange(a) || !InRange(b)) return true;
  return (IgnoreMatrix()[static_cast<std::size_t>(a)] & LayerMask::Bit(b)) != 0;
}

std::uint32_t Physics::CollisionMask(int layer) {
  // Stored bits mean "ignored", so the mask is the row inverted: if layer 2 ignores only layer 3,
  // its row is 8 and its mask 0xFFFFFFF7.
  return InRange(layer) ? ~IgnoreMatrix()[static_cast<std::size_t>(layer)] : 0u;
}

void Physics::ResetLayerCollisions() { IgnoreMatrix().fill(0); }

std::optional<RaycastHit> Physics::SphereCast(const vec3& origin, float radius, const vec3& direction,
                                              float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld* world = CurrentWorld();
  if (!world) return std::nullopt;
  return world->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const vec3& origin, const vec3& direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggers triggers) {
  PhysicsWorld* world = CurrentWorld();
  if (!world) return std::nullopt;
  return world->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphere(const vec3& center, float radius, std::span<Collider*> results, std::uint32_t layerMask,
                           QueryTriggers triggers) {
  PhysicsWorld* world = CurrentWorld();
  if (!world) return 0;
  return world->OverlapSphere(center, radius, results, layerMask, triggers);
}

}  // namespace engine
