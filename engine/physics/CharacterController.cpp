/*
 * Moves a kinematic capsule by taking short steps and pushing it out of whatever it overlaps after
 * each one. Move freezes the capsule relative to the object, then alternates stepping with
 * Resolve, which shifts the position and collects the flags; HasSupport then judges the final
 * position. The transform is written once, at the end, so the positions in between live in a local
 * variable. Resolve and HasSupport share Blocks as their filter.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The capsule relative to the object's position, fixed for one Move.
struct CharacterController::Capsule {
  PhysicsWorld& world;
  vec3 offset0, offset1;
  float radius;
  float minNormalY;  // cos(slopeLimit): surfaces at least this flat hold the body up
};

physics::CollisionShape CharacterController::ComputeWorldShape() const {
  return CapsuleCollision(transform(), center, radius, height, CapsuleAxis::Y);
}

ColliderSettings CharacterController::Settings() const { return {center, vec4(radius, height, 0.f, 0.f)}; }

void CharacterController::OnEnabled() {
  Collider::OnEnabled();
  PhysicsWorld::Install(scene()).MarkBodiesDirty();  // colliders below it now ride on a body
}

void CharacterController::OnDisabled() {
  Collider::OnDisabled();
  if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->MarkBodiesDirty();
}

bool CharacterController::Blocks(const physics::ColliderProxy& p) const {
  if (p.trigger || p.collider == this) return false;
  if (&p.collider->sceneObject() == &sceneObject() || p.body.Get() == &sceneObject()) return false;
  return Physics::LayersCollide(sceneObject().Layer(), p.layer);
}

void CharacterController::Resolve(const Capsule& cap, vec3& pos, CollisionFlags& flags) const {
  // Leaving one collider can push the capsule into another, as in a corner, so the query is
  // repeated with fresh bounds until a pass pushes nothing, four passes at most.
  for (int pass = 0; pass < 4; ++pass) {
    bool pushed = false;
    // A turned object tilts the capsule, so either end may be the lower one.
    const float bottom = std::min(cap.offset0.y, cap.offset1.y) + pos.y - cap.radius;
    const float ground = cap.world.GroundHeight(pos.x, pos.z);
    if (bottom < ground) {
      pos.y += ground - bottom;
      flags = flags | CollisionFlags::Below;
    }
    const physics::Aabb bounds = physics::MakeCollisionCapsule(pos + cap.offset0, pos + cap.offset1, cap.radius).Bounds();
    cap.world.VisitColliders(bounds, Physics::CollisionMask(sceneObject().Layer()), [&](const physics::ColliderProxy& p) {
      if (!Blocks(p)) return;
      const auto pen = physics::CapsulePenetration(pos + cap.offset0, pos + cap.offset1, cap.radius, p.shape);
      if (!pen) return;
      // Moving at once lets the next collider be measured from the corrected position, so two
      // overlapping floors do not both add their full depth.
      pos += pen->normal * pen->depth;
      pushed = true;
      if (pen->normal.y >= cap.minNormalY)
        flags = flags | CollisionFlags::Below;
      else if (pen->normal.y <= -cap.minNormalY)
        flags = flags | CollisionFlags::Above;
      else
        flags = flags | CollisionFlags::Sides;
    });
    if (!pushed) return;
  }
}

bool CharacterController::HasSupport(const Capsule& cap, const vec3& pos) const {
  const float bottom = std::min(cap.offset0.y, cap.offset1.y) + pos.y - cap.radius;
  if (bottom - cap.world.GroundHeight(pos.x, pos.z) <= skinWidth) return true;
  // A capsule that Resolve has just pushed clear only touches the surface, and touching counts as
  // no penetration; lowering the probe by skinWidth makes the contact show.
  const vec3 probe = pos - vec3(0.f, skinWidth, 0.f);
  const physics::Aabb bounds = physics::MakeCollisionCapsule(probe + cap.offset0, probe + cap.offset1, cap.radius).Bounds();
  bool supported = false;
  cap.world.VisitColliders(bounds, Physics::CollisionMask(sceneObject().Layer()), [&](const physics::ColliderProxy& p) {
    if (supported || !Blocks(p)) return;
    const auto pen = physics::CapsulePenetration(probe + cap.offset0, probe + cap.offset1, cap.radius, p.shape);
    supported = pen && pen->normal.y >= cap.minNormalY;
  });
  return supported;
}

CollisionFlags CharacterController::Move(const vec3& motion) {
  if (!IsActiveAndEnabled()) return CollisionFlags::None;
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    // A broken motion would carry the body off to NaN for good: it stays where it is instead.
    LogWarning(Str("CharacterController on '", sceneObject().Name(), "': ignored a move by a non-finite motion"));
    // The flags of the previous move are returned, and grounded_ and velocity_ keep their values
    // too.
    return flags_;
  }
  const vec3 start = transform().Position();
  const physics::CollisionShape shape = ComputeWorldShape();
  // With slopeLimit 45, minNormalY is about 0.707: a normal.y of 0.8 holds the body up and one of
  // 0.6 counts as a side.
  const Capsule cap{PhysicsWorld::Install(scene()), shape.p0 - start, shape.p1 - start, shape.radius,
                    std::cos(std::clamp(slopeLimit, 0.f, 90.f) * kDeg2Rad)};

  // Clamped as a float: a huge motion's length (or its square) overflows, and so would the int.
  const float length = glm::length(motion);
  // With radius 0.5 a step may be 0.25 long, so a motion of length 1.1 gives ceil(4.4) = 5 steps
  // of 0.22.
  const float wanted = std::ceil(length / std::max(0.5f * cap.radius, 1e-3f));
  // At least one step runs, so a zero motion still pushes the capsule out of overlaps.
  const int steps = wanted >= 64.f || !(wanted == wanted) ? 64 : std::max(1, static_cast<int>(wanted));
  const vec3 step = motion / static_cast<float>(steps);
  vec3 pos = start;
  CollisionFlags flags = CollisionFlags::None;
  for (int i = 0; i < steps; ++i) {
    pos += step;
    Resolve(cap, pos, flags);
  }
  grounded_ = HasSupport(cap, pos);
  if (grounded_) flags = flags | CollisionFlags::Below;

  transform().SetPosition(pos);
  const float dt = Time::DeltaTime();
  velocity_ = dt > 0.f ? (pos - start) / dt : vec3(0.f);
  flags_ = flags;
  return flags;
}

}  // namespace engine
