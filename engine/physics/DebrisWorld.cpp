/*
 * Keeps Bullet rigid bodies in a slot table and translates between GLM and Bullet types at the
 * boundary. An id is a slot index, which Find turns into a body or null. ApplyMass and
 * ApplyGravity bring Bullet's state in line with the fields stored in Body, so SetMass and
 * SetUseGravity store first and then call them. Existing and being simulated are separate:
 * SetInWorld alone changes inWorld and the count.
 */
#include "engine/physics/DebrisWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

btVector3 Bt(const vec3& v) { return {v.x, v.y, v.z}; }
vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const quat& q) { return {q.x, q.y, q.z, q.w}; }
// GLM's quaternion constructor takes w first, Bullet's takes it last.
quat Glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Below this a "dynamic" body would divide by nearly nothing.
constexpr float kMinMass = 1e-4f;

}  // namespace

struct DebrisWorld::Impl {
  struct Body {
    // btRigidBody points at the shape without owning it; declared first, the shape is destroyed
    // last.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    float mass = 1.f;
    bool kinematic = false;
    bool useGravity = true;
    bool inWorld = false;
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // The world keeps pointers to the four objects above, so they must be declared before it:
  // members are built in this order and destroyed in reverse.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
  btRigidBody ground{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape)};
  std::vector<std::unique_ptr<Body>> bodies;
  std::vector<BodyId> freeIds;
  std::size_t inWorldCount = 0;

  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.addRigidBody(&ground);
  }
  ~Impl() {
    // The bodies and the ground are destroyed before the world, whose own destructor still walks
    // the objects it holds, so they are taken out first.
    for (auto& b : bodies)
      if (b && b->inWorld) world.removeRigidBody(b->body.get());
    world.removeRigidBody(&ground);
  }

  Body* Find(BodyId id) const { return id < bodies.size() ? bodies[id].get() : nullptr; }

  // Mass, inertia, flags and gravity together: Bullet wants them consistent, and a body changing
  // between kinematic and dynamic must re-enter the world to get the right collision filters.
  void ApplyMass(Body& b) {
    // The body is taken out and put back directly, not through SetInWorld, so inWorld and
    // inWorldCount stay as they are.
    const bool wasIn = b.inWorld;
    if (wasIn) world.removeRigidBody(b.body.get());
    btRigidBody& rb = *b.body;
    if (b.kinematic) {
      rb.setMassProps(0, btVector3(0, 0, 0));
      rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rb.setActivationState(DISABLE_DEACTIVATION);
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
      const float mass = std::max(b.mass, kMinMass);
      btVector3 inertia(0, 0, 0);
      b.shape->calculateLocalInertia(mass, inertia);
      rb.setMassProps(mass, inertia);
      rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      // A formerly kinematic body still carries DISABLE_DEACTIVATION, which setActivationState
      // would not replace; forcing does.
      rb.forceActivationState(ACTIVE_TAG);
      rb.activate(true);
    }
    rb.updateInertiaTensor();
    if (wasIn) world.addRigidBody(b.body.get());
    // Comes last: adding the body can overwrite its gravity, and setGravity turns the acceleration
    // into a force with the mass just set.
    ApplyGravity(b);
  }

  void ApplyGravity(Body& b) {
    btRigidBody& rb = *b.body;
    if (b.useGravity) {
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(world.getGravity());
    } else {
      // The flag stops Bullet from handing the body the world's gravity when it is added or when
      // that gravity changes.
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0, 0, 0));
    }
  }
};

DebrisWorld::DebrisWorld() : impl_(std::make_unique<Impl>()) {}
DebrisWorld::~DebrisWorld() = default;

DebrisWorld::BodyId DebrisWorld::CreateBody(const DebrisShape& shape, const vec3& scale) {
  auto b = std::make_unique<Impl::Body>();
  switch (shape.kind) {
    case DebrisShape::Kind::Box: b->shape = std::make_unique<btBoxShape>(Bt(glm::max(shape.halfExtents, vec3(1e-3f)))); break;
    case DebrisShape::Kind::Sphere: b->shape = std::make_unique<btSphereShape>(std::max(shape.radius, 1e-3f)); break;
    case DebrisShape::Kind::Hull: {
      auto hull = std::make_unique<btConvexHullShape>();
      // Passing false puts off the bounds update, which recalcLocalAabb then does once for all
      // points.
      for (const vec3& p : shape.points) hull->addPoint(Bt(p), false);
      hull->recalcLocalAabb();
      hull->optimizeConvexHull();
      b->shape = std::move(hull);
      break;
    }
  }
  b->shape->setLocalScaling(Bt(glm::abs(scale)));
  // The mass of 1 without inertia only serves construction; ApplyMass sets both from the scaled
  // shape.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->shape.get());
  b->body = std::make_unique<btRigidBody>(info);
  impl_->ApplyMass(*b);

  BodyId id;
  // The slot freed last is reused first, so an id kept after DestroyBody may come to name a newer
  // body.
  if (!impl_->freeIds.empty()) {
    id = impl_->freeIds.back();
    impl_->freeIds.pop_back();
    impl_->bodies[id] = std::move(b);
  } else {
    id = static_cast<BodyId>(impl_->bodies.size());
    impl_->bodies.push_back(std::move(b));
  }
  return id;
}

void DebrisWorld::DestroyBody(BodyId id) {
  // Without this check a second destroy would put the id on freeIds twice, and two later bodies
  // would claim one slot.
  if (!impl_->Find(id)) return;
  SetInWorld(id, false);
  impl_->bodies[id].reset();
  impl_->freeIds.push_back(id);
}

void DebrisWorld::SetInWorld(BodyId id, bool inWorld) {
  Impl::Body* b = impl_->Find(id);
  // Returning when nothing changes keeps the count exact and a body from being added twice.
  if (!b || b->inWorld == inWorld) return;
  b->inWorld = inWorld;
  if (inWorld) {
    impl_->world.addRigidBody(b->body.get());
    impl_->ApplyGravity(*b);  // adding a body hands it the world's gravity
    ++impl_->inWorldCount;
  } else {
    impl_->world.removeRigidBody(b->body.get());
    --impl_->inWorldCount;
  }
}

bool DebrisWorld::InWorld(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b && b->inWorld;
}

void DebrisWorld::SetMass(BodyId id, float mass, bool kinematic) {
  if (Impl::Body* b = impl_->Find(id)) {
    b->mass = mass;
    b->kinematic = kinematic;
    impl_->ApplyMass(*b);
  }
}

void DebrisWorld::SetDamping(BodyId id, float linear, float angular) {
  // Bullet reads damping as the fraction of velocity lost per second, within [0, 1].
  if (Impl::Body* b = impl_->Find(id)) b->body->setDamping(std::clamp(linear, 0.f, 1.f), std::clamp(angular, 0.f, 1.f));
}

void DebrisWorld::SetUseGravity(BodyId id, bool useGravity) {
  if (Impl::Body* b = impl_->Find(id)) {
    b->useGravity = useGravity;
    impl_->ApplyGravity(*b);
  }
}

void DebrisWorld::SetScale(BodyId id, const vec3& scale) {
  if (Impl::Body* b = impl_->Find(id)) {
    b->shape->setLocalScaling(Bt(glm::abs(scale)));
    impl_->ApplyMass(*b);  // inertia follows the size
  }
}

void DebrisWorld::SetPose(BodyId id, const vec3& centerOfMass, const quat& rotation) {
  if (Impl::Body* b = impl_->Find(id)) {
    const btTransform t(Bt(rotation), Bt(centerOfMass));
    b->body->setWorldTransform(t);
    b->body->setInterpolationWorldTransform(t);
    if (!b->kinematic) b->body->activate(true);
  }
}

void DebrisWorld::GetPose(BodyId id, vec3& centerOfMass, quat& rotation) const {
  // For an unknown id the outputs keep the caller's values.
  if (const Impl::Body* b = impl_->Find(id)) {
    const btTransform& t = b->body->getWorldTransform();
    centerOfMass = Glm(t.getOrigin());
    rotation = glm::normalize(Glm(t.getRotation()));
  }
}

vec3 DebrisWorld::LinearVelocity(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b ? Glm(b->body->getLinearVelocity()) : vec3(0.f);
}

void DebrisWorld::SetLinearVelocity(BodyId id, const vec3& v) {
  if (Impl::Body* b = impl_->Find(id); b && !b->kinematic) {
    b->body->setLinearVelocity(Bt(v));
    // A sleeping body is not integrated, so without waking it the new velocity would not move it.
    b->body->activate(true);
  }
}

vec3 DebrisWorld::AngularVelocity(BodyId id) const {
  const Impl::Body* b = impl_->Find(id);
  return b ? Glm(b->body->getAngularVelocity()) : vec3(0.f);
}

void DebrisWorld::SetAngularVelocity(BodyId id, const vec3& w) {
  if (Impl::Body* b = impl_->Find(id); b && !b->kinematic) {
    b->body->setAngularVelocity(Bt(w));
    b->body->activate(true);
  }
}

void DebrisWorld::ApplyCentralImpulse(BodyId id, const vec3& impulse) {
  if (Impl::Body* b = impl_->Find(id); b && !b->kinematic) {
    // The velocity changes at once by impulse / mass: an impulse of 10 on a mass of 2 adds 5.
    b->body->applyCentralImpulse(Bt(impulse));
    b->body->activate(true);
  }
}

void DebrisWorld::SetGravity(const vec3& gravity) {
  impl_->world.setGravity(Bt(gravity));
  // Bullet's own setter reaches only bodies in its world; this loop also covers those waiting
  // outside it.
  for (auto& b : impl_->bodies)
    if (b) impl_->ApplyGravity(*b);
}

void DebrisWorld::SetGroundHeight(float y) {
  btTransform t;
  t.setIdentity();
  t.setOrigin(btVector3(0, y, 0));
  impl_->ground.setWorldTransform(t);
  impl_->world.updateSingleAabb(&impl_->ground);
}

void DebrisWorld::Step(float deltaTime) {
  // A call with 0.055 s runs 3 sub-steps and carries about 0.005 s over; 0.1 s would need 6, but 4
  // run and Bullet drops the time of the rest.
  if (deltaTime > 0.f) impl_->world.stepSimulation(deltaTime, 4, kFixedStep);
}

std::size_t DebrisWorld::BodiesInWorld() const { return impl_->inWorldCount; }

}  // namespace engine
