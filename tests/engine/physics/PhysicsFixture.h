#pragma once
// A scene with a physics world and small builders for collider objects.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/SceneFixture.h"

namespace physics_test {

using engine::quat;
using engine::vec3;

class PhysicsFixture : public testing_support::SceneFixture {
 protected:
  PhysicsFixture() : world(engine::PhysicsWorld::Install(scene)) { engine::Physics::ResetLayerCollisions(); }
  ~PhysicsFixture() override { engine::Physics::ResetLayerCollisions(); }

  engine::SceneObject* Object(const std::string& name, const vec3& position, int layer = 0) {
    engine::SceneObject* o = scene.CreateObject(name);
    o->transform().SetPosition(position);
    o->SetLayer(layer);
    return o;
  }
  engine::BoxCollider* Box(const std::string& name, const vec3& position, const vec3& size, int layer = 0,
                           bool trigger = false) {
    auto* c = Object(name, position, layer)->AddComponent<engine::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    world.SyncTransforms();  // the sizes were set after the collider joined the world
    return c;
  }
  engine::SphereCollider* Sphere(const std::string& name, const vec3& position, float radius, int layer = 0,
                                 bool trigger = false) {
    auto* c = Object(name, position, layer)->AddComponent<engine::SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    world.SyncTransforms();  // the sizes were set after the collider joined the world
    return c;
  }

  engine::PhysicsWorld& world;
};

}  // namespace physics_test
