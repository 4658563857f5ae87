#pragma once
// Colliders: the shapes of the collision world, as components.
//
// - SphereCollider (centre, radius), BoxCollider (centre, size; turned with its transform and scaled by
//   the lossy scale), CapsuleCollider (centre, radius, height, axis), MeshCollider (a convex hull of
//   object-local points, such as a fragment's vertices: a RigidBody on its object simulates the hull;
//   queries and contacts use the hull's bounding box, turned and scaled with the transform; points that
//   are not finite are refused with a warning). Centres are in the object's local
//   space. A sphere's radius grows with the largest scale component; a capsule's radius with the largest
//   of the two components across its axis and its height with the one along it.
// - A collider takes part in queries and contacts while it is enabled and its object active; it joins
//   the scene's PhysicsWorld (installed on first need) when that starts and leaves it when it stops.
// - isTrigger: the collider reports contacts instead of blocking the character controller.
// - isKinematic: the collider moves by itself (no RigidBody), so it takes part in trigger contacts as a
//   moving body.
// - The layer is the object's layer, read at every physics step.
// - Its world shape follows its transform at once: a query made after a move, a turn or a new parent
//   (of it or of an ancestor) sees it there. Changed settings (sizes, centre, trigger and kinematic flags,
//   the layer) are taken at the next physics step or PhysicsWorld::SyncTransforms. A collider joins the
//   world with the settings it has when it starts: build it inside a Scene::BuildScope, or sync, when
//   sizes are set afterwards and a query must see them before the next step.
#include <cstdint>
#include <vector>

#include "engine/physics/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Transform;

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// What shapes a collider besides its transform, so that the world notices changed settings.
struct ColliderSettings {
  vec3 center{0.f};
  vec4 size{0.f};
  bool operator==(const ColliderSettings&) const = default;
};

// What a collision hook hears: the other collider and where the two meet, `normal` pointing out of
// the other collider towards the one being told.
struct Collision {
  Collider* collider = nullptr;
  vec3 point{0.f};
  vec3 normal{0.f, 1.f, 0.f};
};

class Collider : public Component {
 public:
  Collider();

  bool isTrigger = false;
  bool isKinematic = false;

  int Layer() const;
  // The shape in the world as the transform places it now.
  virtual physics::CollisionShape ComputeWorldShape() const = 0;
  physics::Aabb Bounds() const { return ComputeWorldShape().Bounds(); }
  virtual ColliderSettings Settings() const = 0;
  bool IsRegistered() const { return proxy_ >= 0; }
  // Never reused, unlike the Ref slot: identifies the collider in contact pairs.
  std::uint64_t Serial() const { return serial_; }

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  static physics::CollisionShape CapsuleCollision(const Transform& t, const vec3& center, float radius, float height,
                                          CapsuleAxis axis);

 private:
  friend class PhysicsWorld;
  int proxy_ = -1;
  std::uint64_t serial_;
};

class SphereCollider final : public Collider {
 public:
  vec3 center{0.f};
  float radius = 0.5f;
  physics::CollisionShape ComputeWorldShape() const override;
  ColliderSettings Settings() const override;
};

class BoxCollider final : public Collider {
 public:
  vec3 center{0.f};
  vec3 size{1.f};
  physics::CollisionShape ComputeWorldShape() const override;
  ColliderSettings Settings() const override;
};

class CapsuleCollider final : public Collider {
 public:
  vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  CapsuleAxis direction = CapsuleAxis::Y;
  physics::CollisionShape ComputeWorldShape() const override;
  ColliderSettings Settings() const override;
};

class MeshCollider final : public Collider {
 public:
  void SetPoints(std::vector<vec3> points);
  const std::vector<vec3>& Points() const { return points_; }
  // The centre and half size of the points' bounds, in object space.
  vec3 LocalCenter() const { return center_; }
  vec3 LocalHalfExtents() const { return halfExtents_; }
  physics::CollisionShape ComputeWorldShape() const override;
  ColliderSettings Settings() const override;

 private:
  std::vector<vec3> points_;
  vec3 center_{0.f};
  vec3 halfExtents_{0.f};
};

}  // namespace engine
