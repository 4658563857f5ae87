#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::RigidBody;

class Debris : public PhysicsFixture {
 protected:
  RigidBody* Body(const vec3& at, bool gravity = false) {
    auto* rb = Object("fragment", at)->AddComponent<RigidBody>();
    rb->SetBoxShape(vec3(0.2f));
    rb->SetUseGravity(gravity);
    return rb;
  }
};

TEST_F(Debris, ExplosionPushesAwayFromTheCentreAndFadesWithDistance) {
  const vec3 centre(0, 1, 0);
  RigidBody* near = Body({1, 1, 0});
  RigidBody* far = Body({0, 1, 3});
  RigidBody* diagonal = Body({-2, 3, 0});
  RigidBody* outside = Body({0, 1, -5.01f});
  for (RigidBody* rb : {near, far, diagonal, outside}) rb->AddExplosionForce(10.f, centre, 5.f, 0.f, ForceMode::Impulse);

  auto check = [&](RigidBody* rb, float expectedSpeed) {
    const vec3 away = glm::normalize(rb->WorldCenterOfMass() - centre);
    EXPECT_NEAR(glm::length(rb->Velocity()), expectedSpeed, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(rb->Velocity()), away), 1.f, 1e-5f);
  };
  check(near, 10.f * (1.f - 1.f / 5.f));
  check(far, 10.f * (1.f - 3.f / 5.f));
  check(diagonal, 10.f * (1.f - std::sqrt(8.f) / 5.f));
  EXPECT_EQ(outside->Velocity(), vec3(0.f));
  EXPECT_GT(glm::length(near->Velocity()), glm::length(far->Velocity()));

  // The upwards modifier lowers the point the push comes from, not the centre of the fall-off.
  RigidBody* lifted = Body({3, 0, 0});
  lifted->SetMass(2.f);
  lifted->AddExplosionForce(10.f, {0, 0, 0}, 6.f, 3.f, ForceMode::Impulse);
  const vec3 v = lifted->Velocity();
  EXPECT_NEAR(glm::length(v), 10.f * 0.5f / 2.f, 1e-4f);
  EXPECT_NEAR(v.x, v.y, 1e-4f);  // from (0, -3, 0) to (3, 0, 0): 45 degrees up
}

TEST_F(Debris, ForceModesChangeVelocityAsTheyShould) {
  RigidBody* rb = Body({0, 5, 0});
  rb->SetMass(2.f);
  rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->Velocity().z, 1.f, 1e-5f);
  rb->AddForce({0, 0, 1}, ForceMode::Impulse);
  EXPECT_NEAR(rb->Velocity().z, 1.5f, 1e-5f);
  rb->AddForce({0, 0, 60}, ForceMode::Acceleration);
  EXPECT_NEAR(rb->Velocity().z, 2.5f, 1e-5f);
  rb->AddForce({0, 0, 120}, ForceMode::Force);
  EXPECT_NEAR(rb->Velocity().z, 3.5f, 1e-5f);
  rb->SetKinematic(true);
  rb->AddForce({0, 0, 100}, ForceMode::VelocityChange);
  EXPECT_EQ(rb->Velocity(), vec3(0.f));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);  // the shape given after AddComponent was the one used
}

TEST_F(Debris, FallsOntoTheGroundPlaneAndWritesItsPoseBack) {
  auto* hullObject = Object("hull", {3, 4, 0});
  auto* hull = hullObject->AddComponent<RigidBody>();
  // A cube of side 0.5 whose vertices sit off the object's origin: its centre of mass is their centre.
  std::vector<vec3> cube;
  for (int i = 0; i < 8; ++i) cube.push_back(vec3(i & 1 ? 1.5f : 1.f, i & 2 ? 0.5f : 0.f, i & 4 ? 0.5f : 0.f));
  hull->SetConvexHull(cube);
  EXPECT_NEAR(glm::length(hull->WorldCenterOfMass() - vec3(4.25f, 4.25f, 0.25f)), 0.f, 1e-5f);
  auto* box = Object("box", {0, 4, 0})->AddComponent<engine::BoxCollider>();
  box->size = vec3(1.f);
  auto* boxBody = box->sceneObject().AddComponent<RigidBody>();  // takes its collider's shape
  boxBody->SetDrag(0.5f);
  Step(240);
  EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.06f);
  EXPECT_NEAR(hull->WorldCenterOfMass().y, 0.25f, 0.08f);
  EXPECT_LT(glm::length(boxBody->Velocity()), 0.05f);
  // Its collider followed the body: a ray finds it where it came to rest.
  auto hit = world.Raycast({0, 5, 0}, {0, -1, 0}, 10.f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.f, 0.06f);
}

TEST_F(Debris, KinematicBodiesFollowTheirTransformAndLeaveWhenDisabledOrDestroyed) {
  RigidBody* rb = Body({0, 2, 0}, true);
  rb->SetKinematic(true);
  Step(30);
  EXPECT_EQ(rb->transform().Position(), vec3(0, 2, 0));
  rb->SetKinematic(false);
  rb->AddForce({0, 10, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_GT(rb->transform().Position().y, 2.1f);

  rb->sceneObject().SetActive(false);
  EXPECT_FALSE(rb->IsSimulated());
  const vec3 frozen = rb->transform().Position();
  Step(10);
  EXPECT_EQ(rb->transform().Position(), frozen);
  rb->sceneObject().SetActive(true);
  EXPECT_TRUE(rb->IsSimulated());
  EXPECT_EQ(rb->Velocity(), vec3(0.f));  // back at rest
  // Moved by hand: the simulation takes the new place.
  rb->transform().SetPosition({10, 3, 0});
  Step();
  EXPECT_NEAR(rb->transform().Position().x, 10.f, 1e-4f);
  EXPECT_LT(rb->transform().Position().y, 3.f);
  scene.Destroy(&rb->sceneObject());
  Step(2);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Broken numbers handed to a body (a force, an explosion, a pose) must not reach the simulation: the
// body keeps what it had and every other body goes on as before.
TEST_F(Debris, NonFiniteForcesAndPosesLeaveTheSimulationSound) {
  const float nan = std::nanf(""), inf = INFINITY;
  RigidBody* victim = Body({0, 2, 0}, true);
  RigidBody* bystander = Body({3, 2, 0}, true);
  Step();
  victim->AddForce({nan, 0, 0}, ForceMode::Impulse);
  victim->AddForce({0, inf, 0}, ForceMode::VelocityChange);
  victim->AddExplosionForce(nan, {0, 0, 0}, 5.f);
  victim->AddExplosionForce(10.f, {nan, 0, 0}, 5.f);
  victim->AddExplosionForce(10.f, {0, 0, 0}, nan);
  victim->SetVelocity({nan, 0, 0});
  victim->SetAngularVelocity({0, inf, 0});
  Step(240);
  for (RigidBody* rb : {victim, bystander}) {
    const vec3 p = rb->transform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, 0.1f, 0.08f);  // fell and came to rest on the ground
    const vec3 v = rb->Velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  }
  // Every refused input left the victim exactly as its twin.
  EXPECT_NEAR(victim->transform().Position().y, bystander->transform().Position().y, 1e-4f);
  EXPECT_NEAR(victim->transform().Position().x, bystander->transform().Position().x - 3.f, 1e-4f);
  // A transform gone bad is not taken into the simulation: the body's own pose comes back.
  const vec3 rest = victim->transform().Position();
  victim->transform().SetPosition({nan, 2, 0});
  Step(5);
  EXPECT_LT(glm::length(victim->transform().Position() - rest), 0.01f);
  EXPECT_TRUE(std::isfinite(bystander->transform().Position().y));
}

}  // namespace
}  // namespace physics_test
