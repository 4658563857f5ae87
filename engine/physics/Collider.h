#pragma once
// Colliders: the shapes of the collision world, as components.
//
// - SphereCollider (centre, radius), BoxCollider (centre, size; turned with its transform and scaled by
//   the lossy scale), CapsuleCollider (centre, radius, height, axis). Centres are in the object's local
//   space. A sphere's radius grows with the largest scale component; a capsule's radius with the largest
//   of the two components across its axis and its height with the one along it.
// - A collider takes part in queries and contacts while it is enabled and its object active; it joins
//   the scene's PhysicsWorld (installed on first need) when that starts and leaves it when it stops.
// - isTrigger: the collider reports contacts instead of blocking the character controller.
// - isKinematic: the collider moves by itself (no RigidBody), so it takes part in trigger contacts as a
//   moving body.
// - The layer is the object's layer, read at every physics step.
// - Its world shape follows the transform and its settings at every physics step
//   (PhysicsWorld::SyncTransforms forces it in between). A collider joins the world with the settings
//   it has when it starts: build it inside a Scene::BuildScope, or sync, when sizes are set afterwards.
#include <cstdint>

#include "engine/physics/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Transform;

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

class Collider : public Component {
 public:
  Collider();

  bool isTrigger = false;
  bool isKinematic = false;

  int Layer() const;
  // The shape in the world as the transform places it now.
  virtual physics::WorldShape ComputeWorldShape() const = 0;
  physics::Aabb Bounds() const { return ComputeWorldShape().Bounds(); }
  bool IsRegistered() const { return proxy_ >= 0; }
  // Never reused, unlike the Ref slot: identifies the collider in contact pairs.
  std::uint64_t Serial() const { return serial_; }

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  static physics::WorldShape CapsuleShape(const Transform& t, const vec3& center, float radius, float height,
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
  physics::WorldShape ComputeWorldShape() const override;
};

class BoxCollider final : public Collider {
 public:
  vec3 center{0.f};
  vec3 size{1.f};
  physics::WorldShape ComputeWorldShape() const override;
};

class CapsuleCollider final : public Collider {
 public:
  vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  CapsuleAxis direction = CapsuleAxis::Y;
  physics::WorldShape ComputeWorldShape() const override;
};

}  // namespace engine
