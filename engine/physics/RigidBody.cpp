/*
 * Binds a scene object to one body of the debris simulation and keeps the two poses in step. The
 * setters for mass, drag, gravity and kinematic store their value and pass it on only if the body
 * exists; EnsureBody makes the body later from the stored shape and settings. PushPose must run
 * before a simulation step and PullPose after it: the first hands over moves made from outside,
 * the second writes the simulated pose back. Both record the pose in lastCenter_ and
 * lastRotation_, which is how an outside move is told from the simulation's own. An empty id_
 * means there is no body at the moment.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Keeps the divisions by mass_ in AddForce away from zero when a caller asks for a zero or
// negative mass.
constexpr float kMinMass = 1e-4f;

// Drag as "e^-drag of the velocity is left after a second", in the simulation's per-second fraction.
float DampingOf(float drag) { return 1.f - std::exp(-std::max(drag, 0.f)); }

bool Finite(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const quat& q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }

bool Moved(const vec3& a, const vec3& b) { return glm::length(a - b) > 1e-5f; }
// The dot product is the cosine of half the angle between the two, and its absolute value is taken
// because q and -q are the same rotation. Differences below roughly 0.05 degrees do not count as a
// turn.
bool Turned(const quat& a, const quat& b) { return std::fabs(glm::dot(a, b)) < 1.f - 1e-7f; }

}  // namespace

// One NaN inside the simulation spreads to every body it meets and breaks its broadphase: broken
// numbers are refused at the door, with a warning, and the body keeps what it had.
bool RigidBody::Refuse(const char* what) const {
  LogWarning(Str("RigidBody on '", sceneObject().Name(), "': ignored a non-finite ", what));
  return true;
}

// Only looks, never creates: null until the scene has a PhysicsWorld and that world has made its
// debris. The callers here use it unchecked only after EnsureBody has returned true.
DebrisWorld* RigidBody::World() const {
  PhysicsWorld* world = PhysicsWorld::Of(scene());
  return world && world->debris_ ? world->debris_.get() : nullptr;
}

// A sphere cannot be stretched, so it takes its largest axis on all three: a scale of (1, -3, 2)
// gives (3, 3, 3) for a sphere and (1, 3, 2) for the other shapes.
vec3 RigidBody::CurrentScale() const {
  const vec3 s = glm::abs(transform().LossyScale());
  if (shape_.kind == DebrisShape::Kind::Sphere) return vec3(std::max({s.x, s.y, s.z}));
  return s;
}

void RigidBody::SetBoxShape(const vec3& size, const vec3& center) {
  shape_ = DebrisShape{};
  shape_.kind = DebrisShape::Kind::Box;
  shape_.halfExtents = 0.5f * glm::abs(size);
  centerOfMass_ = center;
  hasShape_ = true;
  Rebuild();
}

void RigidBody::SetSphereShape(float radius, const vec3& center) {
  shape_ = DebrisShape{};
  shape_.kind = DebrisShape::Kind::Sphere;
  shape_.radius = std::fabs(radius);
  centerOfMass_ = center;
  hasShape_ = true;
  Rebuild();
}

void RigidBody::SetConvexHull(std::vector<vec3> points) {
  if (points.empty()) {
    LogWarning(Str("RigidBody on '", sceneObject().Name(), "': a convex hull needs points; keeping the shape it had"));
    return;
  }
  vec3 lo = points.front(), hi = points.front();
  for (const vec3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  centerOfMass_ = 0.5f * (lo + hi);
  // The body is posed at centerOfMass_, so the points must be relative to it: x running from 0 to
  // 4 gives a centre of 2 and points from -2 to 2.
  for (vec3& p : points) p -= centerOfMass_;
  shape_ = DebrisShape{};
  shape_.kind = DebrisShape::Kind::Hull;
  shape_.points = std::move(points);
  hasShape_ = true;
  Rebuild();
}

void RigidBody::EnsureShape() {
  if (hasShape_) return;
  // Set before a source is found, so the choice is made once, fallback box included: a collider
  // added or resized later does not change the shape.
  hasShape_ = true;
  shape_ = DebrisShape{};
  if (auto* box = GetComponent<BoxCollider>()) {
    shape_.halfExtents = 0.5f * glm::abs(box->size);
    centerOfMass_ = box->center;
  } else if (auto* sphere = GetComponent<SphereCollider>()) {
    shape_.kind = DebrisShape::Kind::Sphere;
    shape_.radius = std::fabs(sphere->radius);
    centerOfMass_ = sphere->center;
  } else if (auto* mesh = GetComponent<MeshCollider>(); mesh && !mesh->Points().empty()) {
    shape_.kind = DebrisShape::Kind::Hull;
    shape_.points = mesh->Points();
    for (vec3& p : shape_.points) p -= mesh->LocalCenter();
    centerOfMass_ = mesh->LocalCenter();
  } else if (auto* capsule = GetComponent<CapsuleCollider>()) {
    // A capsule of radius 0.5 and height 2 along y becomes half extents (0.5, 1, 0.5). A height
    // shorter than the diameter counts as the diameter.
    shape_.halfExtents = vec3(std::fabs(capsule->radius));
    shape_.halfExtents[static_cast<int>(capsule->direction)] =
        std::max(std::fabs(capsule->radius), 0.5f * std::fabs(capsule->height));
    centerOfMass_ = capsule->center;
  } else {
    LogWarning(Str("RigidBody on '", sceneObject().Name(), "' has no shape and no collider: using a 1 m box"));
  }
}

void RigidBody::Rebuild() {
  DebrisWorld* d = World();
  // Without a body there is nothing to undo: EnsureBody reads the new shape_ when it makes one.
  if (!d || !id_) return;
  d->DestroyBody(*id_);
  id_.reset();  // made again, at rest, when next needed
}

void RigidBody::ApplySettings() {
  DebrisWorld* d = World();
  if (!d || !id_) return;
  d->SetMass(*id_, mass_, kinematic_);
  d->SetDamping(*id_, DampingOf(drag_), DampingOf(angularDrag_));
  d->SetUseGravity(*id_, useGravity_);
}

// Needs an existing body: neither d nor id_ is checked. Recording the pose here keeps the next
// PushPose from taking it for an outside move.
void RigidBody::PlaceAtRest() {
  DebrisWorld* d = World();
  lastCenter_ = transform().TransformPoint(centerOfMass_);
  lastRotation_ = transform().Rotation();
  d->SetPose(*id_, lastCenter_, lastRotation_);
  d->SetLinearVelocity(*id_, vec3(0.f));
  d->SetAngularVelocity(*id_, vec3(0.f));
  d->SetInWorld(*id_, true);
}

// The body is made on first need rather than when the component starts, so that the shape and settings
// given right after AddComponent are the ones it is born with.
bool RigidBody::EnsureBody() {
  if (id_) return true;
  if (!IsActiveAndEnabled()) return false;
  DebrisWorld& d = PhysicsWorld::Install(scene()).Debris();
  // The order matters: CurrentScale depends on the shape's kind, and ApplySettings does nothing
  // while id_ is empty.
  EnsureShape();
  lastScale_ = CurrentScale();
  id_ = d.CreateBody(shape_, lastScale_);
  ApplySettings();
  PlaceAtRest();
  return true;
}

void RigidBody::OnEnabled() {
  PhysicsWorld::Install(scene()).RegisterBody(*this);
  if (id_) PlaceAtRest();
}

void RigidBody::OnDisabled() {
  PhysicsWorld* world = PhysicsWorld::Of(scene());
  if (!world) return;
  world->UnregisterBody(*this);
  // The body leaves the simulation but is kept, so OnEnabled can put it back without building it
  // again.
  if (DebrisWorld* d = World(); d && id_) d->SetInWorld(*id_, false);
}

void RigidBody::OnDestroyed() {
  if (DebrisWorld* d = World(); d && id_) d->DestroyBody(*id_);
  id_.reset();
}

void RigidBody::SetMass(float mass) {
  // Tested before the clamp, because std::max(NaN, kMinMass) returns the NaN.
  if (std::isnan(mass) && Refuse("mass")) return;
  mass_ = std::max(mass, kMinMass);
  if (DebrisWorld* d = World(); d && id_) d->SetMass(*id_, mass_, kinematic_);
}
void RigidBody::SetDrag(float drag) {
  if (std::isnan(drag) && Refuse("drag")) return;
  drag_ = std::max(drag, 0.f);
  if (DebrisWorld* d = World(); d && id_) d->SetDamping(*id_, DampingOf(drag_), DampingOf(angularDrag_));
}
void RigidBody::SetAngularDrag(float drag) {
  if (std::isnan(drag) && Refuse("angular drag")) return;
  angularDrag_ = std::max(drag, 0.f);
  if (DebrisWorld* d = World(); d && id_) d->SetDamping(*id_, DampingOf(drag_), DampingOf(angularDrag_));
}
void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (DebrisWorld* d = World(); d && id_) d->SetMass(*id_, mass_, kinematic_);
}
void RigidBody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  if (DebrisWorld* d = World(); d && id_) d->SetUseGravity(*id_, useGravity_);
}

bool RigidBody::IsSimulated() const { return IsActiveAndEnabled(); }

vec3 RigidBody::Velocity() const {
  const DebrisWorld* d = World();
  return d && id_ ? d->LinearVelocity(*id_) : vec3(0.f);
}
void RigidBody::SetVelocity(const vec3& v) {
  if (!Finite(v) && Refuse("velocity")) return;
  // Makes the body if needed, so a velocity given before the first step is not lost.
  if (EnsureBody()) World()->SetLinearVelocity(*id_, v);
}
vec3 RigidBody::AngularVelocity() const {
  const DebrisWorld* d = World();
  return d && id_ ? d->AngularVelocity(*id_) : vec3(0.f);
}
void RigidBody::SetAngularVelocity(const vec3& w) {
  if (!Finite(w) && Refuse("angular velocity")) return;
  if (EnsureBody()) World()->SetAngularVelocity(*id_, w);
}

vec3 RigidBody::WorldCenterOfMass() const { return transform().TransformPoint(centerOfMass_); }

void RigidBody::AddForce(const vec3& force, ForceMode mode) {
  if (kinematic_ || !EnsureBody()) return;
  const float step = DebrisWorld::kFixedStep;
  vec3 dv(0.f);
  switch (mode) {
    // With mass 2 and a step of 1/60 s, a Force of 120 adds a speed of 1, while an Impulse of 120
    // adds 60. A Force is one step's push and has to be added again for each step it should last.
    case ForceMode::Force: dv = force * step / mass_; break;
    case ForceMode::Acceleration: dv = force * step; break;
    case ForceMode::Impulse: dv = force / mass_; break;
    case ForceMode::VelocityChange: dv = force; break;
  }
  DebrisWorld* d = World();
  const vec3 v = d->LinearVelocity(*id_) + dv;
  // Checking the sum catches a non-finite force as well as a finite one that overflows the
  // velocity.
  if (!Finite(v) && Refuse("force")) return;
  d->SetLinearVelocity(*id_, v);
}

void RigidBody::AddExplosionForce(float force, const vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!(std::isfinite(force) && Finite(position) && !std::isnan(radius) && std::isfinite(upwardsModifier)) &&
      Refuse("explosion")) {
    return;
  }
  const vec3 com = WorldCenterOfMass();
  const float distance = glm::length(com - position);
  if (radius > 0.f && distance > radius) return;
  // With force 100, radius 10 and a centre of mass 4 away, 60 is applied. The lowered point `from`
  // bends only the direction, not the distance.
  const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
  const vec3 from = position - vec3(0.f, upwardsModifier, 0.f);
  AddForce(SafeNormalize(com - from, vec3(0.f, 1.f, 0.f)) * (force * falloff), mode);
}

void RigidBody::PushPose() {
  if (!EnsureBody()) return;
  DebrisWorld* d = World();
  const vec3 scale = CurrentScale();
  const vec3 center = transform().TransformPoint(centerOfMass_);
  const quat rotation = transform().Rotation();
  if (!Finite(scale) || !Finite(center) || !Finite(rotation)) return;  // the simulation's pose wins
  if (Moved(scale, lastScale_)) {
    d->SetScale(*id_, scale);
    lastScale_ = scale;
  }
  // A dynamic body that nobody moved is left alone, so it keeps the simulation's own pose instead
  // of one that went through the transform and back.
  if (kinematic_ || Moved(center, lastCenter_) || Turned(rotation, lastRotation_)) d->SetPose(*id_, center, rotation);
  lastCenter_ = center;
  lastRotation_ = rotation;
}

void RigidBody::PullPose() {
  DebrisWorld* d = World();
  if (!d || !id_ || kinematic_) return;
  vec3 center;
  quat rotation;
  d->GetPose(*id_, center, rotation);
  // The body sits at its centre of mass, so the offset to the object's origin is taken off: centre
  // (5, 0, 0), scale 2, centerOfMass_ (1, 0, 0) and no rotation put the object at (3, 0, 0). The
  // scale keeps its sign here, unlike in CurrentScale, so that a mirrored object is offset to the
  // correct side.
  const vec3 offset = rotation * (transform().LossyScale() * centerOfMass_);
  transform().SetPositionAndRotation(center - offset, rotation);
  lastCenter_ = center;
  lastRotation_ = rotation;
}

}  // namespace engine
