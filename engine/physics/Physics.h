#pragma once
// Physics: project-wide physics settings and the queries of the current scene's world.
//
// - The layer-collision matrix: whether colliders on two layers make trigger contacts and block the
//   character controller. Every pair collides until IgnoreLayerCollision says otherwise; the matrix
//   is symmetric. Out-of-range layers collide with nothing.
// - SphereCast / Raycast / OverlapSphere run against Scene::Current()'s PhysicsWorld (no world: no hit,
//   count 0). See PhysicsWorld.h for their exact contract.
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
 public:
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static bool LayersCollide(int a, int b) { return !GetIgnoreLayerCollision(a, b); }
  // The layers `layer` collides with, one bit each (0 for a layer out of range).
  static std::uint32_t CollisionMask(int layer);
  // Every pair collides again (tests, a new run).
  static void ResetLayerCollisions();

  static std::optional<RaycastHit> SphereCast(const vec3& origin, float radius, const vec3& direction,
                                              float maxDistance = kInfiniteDistance,
                                              std::uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
  static std::optional<RaycastHit> Raycast(const vec3& origin, const vec3& direction,
                                           float maxDistance = kInfiniteDistance, std::uint32_t layerMask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::Collide);
  static int OverlapSphere(const vec3& center, float radius, std::span<Collider*> results,
                           std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace engine
