#pragma once
// DebrisWorld: the rigid-body simulation behind RigidBody, one per PhysicsWorld, created when the first
// body needs it. Bullet lives entirely inside DebrisWorld.cpp; this interface speaks GLM.
//
// - Bodies are made from a shape (box, sphere or convex hull, centred on the centre of mass), scaled,
//   and live outside the simulation until SetInWorld(id, true).
// - A static plane (normal +y) stands at the ground height; gravity is the world's.
// - Step advances in fixed 1/60 s sub-steps (at most 4 per call), keeping the remainder for the next.
// - Ids of destroyed bodies are reused; calls with an unknown id do nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

struct DebrisShape {
  enum class Kind { Box, Sphere, Hull };
  Kind kind = Kind::Box;
  vec3 halfExtents{0.5f};
  float radius = 0.5f;
  std::vector<vec3> points;  // hull vertices relative to the centre of mass
};

class DebrisWorld {
 public:
  using BodyId = std::uint32_t;
  static constexpr float kFixedStep = 1.f / 60.f;

  DebrisWorld();
  ~DebrisWorld();
  DebrisWorld(const DebrisWorld&) = delete;
  DebrisWorld& operator=(const DebrisWorld&) = delete;

  BodyId CreateBody(const DebrisShape& shape, const vec3& scale);
  void DestroyBody(BodyId id);
  void SetInWorld(BodyId id, bool inWorld);
  bool InWorld(BodyId id) const;

  // Kinematic bodies follow SetPose and push dynamic ones; forces do not move them.
  void SetMass(BodyId id, float mass, bool kinematic);
  void SetDamping(BodyId id, float linear, float angular);
  void SetUseGravity(BodyId id, bool useGravity);
  void SetScale(BodyId id, const vec3& scale);

  void SetPose(BodyId id, const vec3& centerOfMass, const quat& rotation);
  void GetPose(BodyId id, vec3& centerOfMass, quat& rotation) const;
  vec3 LinearVelocity(BodyId id) const;
  void SetLinearVelocity(BodyId id, const vec3& v);
  vec3 AngularVelocity(BodyId id) const;
  void SetAngularVelocity(BodyId id, const vec3& w);
  void ApplyCentralImpulse(BodyId id, const vec3& impulse);

  void SetGravity(const vec3& gravity);
  void SetGroundHeight(float y);
  void Step(float deltaTime);
  std::size_t BodiesInWorld() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
