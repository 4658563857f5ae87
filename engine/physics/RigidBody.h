#pragma once
// RigidBody: a debris body (fragments of gates and crates) simulated by the scene's PhysicsWorld.
//
// - Shape: a box, a sphere or a convex hull of object-local points (a mesh's vertices), scaled by the
//   object's lossy scale (kept up to date). Without one, the body takes the Box/Sphere/Mesh/CapsuleCollider on
//   its object (a capsule as its bounding box), else a 1 m box with a warning. Setting a shape on a
//   simulated body rebuilds it at rest.
// - The centre of mass is the shape's centre (a hull's: the centre of its points' bounds).
// - Mass, drag (linear damping: velocity falls by e^-drag per second), angular drag, gravity on or off,
//   kinematic (follows its transform, is not moved by forces, pushes dynamic bodies).
// - In the simulation while enabled and active (the Bullet body is made at the first step or force,
//   so shape and settings given right after AddComponent apply); leaves it when disabled, deactivated or
//   destroyed, and starts at rest when it comes back. At each physics step a kinematic body takes its transform's pose, a
//   dynamic one whose transform was moved by someone else is placed there, and after the step every
//   dynamic body writes its pose back to its object.
// - Forces (ignored by kinematic bodies and while not simulated), as velocity changes applied at once:
//   Force: F * step / mass; Acceleration: a * step; Impulse: J / mass; VelocityChange: v, where step is
//   the simulation's fixed step (1/60 s).
// - AddExplosionForce(force, position, radius, upwardsModifier, mode): `force` along the direction from
//   `position` moved down by `upwardsModifier` to the centre of mass, scaled by 1 - d / radius with d the
//   distance from `position` itself to the centre of mass; nothing when d > radius. A radius of 0 or less
//   means no fall-off.
// - Its colliders (on its object and its children) are moving bodies for trigger contacts.
// - NaN or infinite forces, velocities, explosions, masses and drags are refused with a warning; a
//   transform gone non-finite is not taken into the simulation (the body's pose is written back).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/DebrisWorld.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody final : public Component {
 public:
  void SetBoxShape(const vec3& size, const vec3& center = vec3(0.f));
  void SetSphereShape(float radius, const vec3& center = vec3(0.f));
  void SetConvexHull(std::vector<vec3> points);

  float Mass() const { return mass_; }
  void SetMass(float mass);
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);

  vec3 Velocity() const;
  void SetVelocity(const vec3& v);
  vec3 AngularVelocity() const;
  void SetAngularVelocity(const vec3& w);
  vec3 WorldCenterOfMass() const;
  bool IsSimulated() const;

  void AddForce(const vec3& force, ForceMode mode = ForceMode::Force);
  void AddExplosionForce(float force, const vec3& position, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  void EnsureShape();
  bool EnsureBody();
  void PlaceAtRest();
  void Rebuild();
  void ApplySettings();
  void PushPose();  // before the simulation step
  void PullPose();  // after it
  DebrisWorld* World() const;
  bool Refuse(const char* what) const;  // logs; always true
  vec3 CurrentScale() const;

  DebrisShape shape_;
  vec3 centerOfMass_{0.f};  // object-local
  bool hasShape_ = false;
  std::optional<DebrisWorld::BodyId> id_;
  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  vec3 lastScale_{1.f};
  vec3 lastCenter_{0.f};  // pose last written or taken, to notice moves by others
  quat lastRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
