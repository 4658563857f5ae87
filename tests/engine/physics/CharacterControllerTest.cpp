#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::CharacterController;
using engine::CollisionFlags;

class Controller : public PhysicsFixture {
 protected:
  // Height 2, radius 0.5, centred on the object: its feet are 1 below the position.
  CharacterController* Player(const vec3& at) {
    auto* cc = Object("player", at, 4)->AddComponent<CharacterController>();
    world.SyncTransforms();
    return cc;
  }
  static vec3 Position(CharacterController* cc) { return cc->transform().Position(); }
};

TEST_F(Controller, StandsOnTheGroundFallsAboveItAndFollowsItsHeight) {
  auto* cc = Player({0, 3, 0});
  cc->Move({0, -0.5f, 0});
  EXPECT_FALSE(cc->IsGrounded());
  EXPECT_NEAR(Position(cc).y, 2.5f, 1e-5f);
  const CollisionFlags landed = cc->Move({0, -5, 0});
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_TRUE(engine::HasFlag(landed, CollisionFlags::Below));
  EXPECT_NEAR(Position(cc).y, 1.f, 1e-5f);
  cc->Move({0, 0, 0});
  EXPECT_TRUE(cc->IsGrounded());  // resting needs no downward push

  world.SetGroundHeight([](float x, float) { return 0.5f * x; });
  cc->Move({2, 0, 0});
  EXPECT_NEAR(Position(cc).y, 2.f, 1e-4f);
  EXPECT_TRUE(cc->IsGrounded());
  cc->Move({0, 0.5f, 0});
  EXPECT_FALSE(cc->IsGrounded());
}

TEST_F(Controller, SlidesAlongAWallInsteadOfPassingThroughOrStopping) {
  Box("wall", {0, 1, 5}, {20, 2, 1});  // its near face at z = 4.5
  auto* cc = Player({0, 1, 0});
  for (int i = 0; i < 60; ++i) cc->Move({0.1f, 0, 0.2f});
  EXPECT_NEAR(Position(cc).z, 4.f, 0.01f);  // touching the face with its radius
  EXPECT_NEAR(Position(cc).x, 6.f, 1e-3f);  // the sideways part of the motion was kept
  EXPECT_TRUE(engine::HasFlag(cc->LastFlags(), CollisionFlags::Sides));
  // One big step does not tunnel through a wall either.
  Box("thin wall", {-20, 1, 0}, {0.2f, 2, 20});
  cc->transform().SetPosition({-15, 1, 0});
  cc->Move({-10, 0, 0});
  EXPECT_NEAR(Position(cc).x, -19.4f, 0.01f);
}

TEST_F(Controller, StandsOnBoxesButPassesTriggersAndIgnoredLayers) {
  Box("step", {0, 0.5f, 0}, {4, 1, 4});
  auto* cc = Player({0, 3, 0});
  cc->Move({0, -3, 0});
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(Position(cc).y, 2.f, 0.01f);

  Box("gate", {10, 1, 0}, {1, 4, 4}, 2, true);
  Box("ghost wall", {20, 1, 0}, {1, 4, 4}, 3);
  engine::Physics::IgnoreLayerCollision(4, 3);
  cc->transform().SetPosition({5, 1, 0});
  for (int i = 0; i < 30; ++i) cc->Move({1, 0, 0});
  EXPECT_NEAR(Position(cc).x, 35.f, 1e-3f);
}

TEST_F(Controller, ReportsItsVelocityAndDoesNotMoveWhileDisabled) {
  auto* cc = Player({0, 1, 0});
  Step();  // the frame's game time is 1/60 s
  cc->Move({0.5f, 0, 0});
  EXPECT_NEAR(cc->Velocity().x, 30.f, 1e-3f);
  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({5, 0, 0}), CollisionFlags::None);
  EXPECT_NEAR(Position(cc).x, 0.5f, 1e-6f);
  // Its own child colliders never push it.
  cc->SetEnabled(true);
  Object("sword", {0.5f, 1, 0})->transform().SetParent(&cc->transform());
  cc->transform().GetChild(0)->sceneObject().AddComponent<engine::BoxCollider>();
  Step();
  cc->Move({1, 0, 0});
  EXPECT_NEAR(Position(cc).x, 1.5f, 1e-5f);
}

// A broken motion (a NaN from a division by a zero frame time, say) leaves the body where it was.
TEST_F(Controller, NonFiniteMotionLeavesTheBodyInPlace) {
  auto* cc = Player({0, 1, 0});
  cc->Move({0, -1, 0});
  ASSERT_TRUE(cc->IsGrounded());
  for (const vec3& motion : {vec3(std::nanf(""), 0, 0), vec3(0, INFINITY, 0), vec3(0, 0, -INFINITY)}) {
    testing_support::LogCapture log;
    cc->Move(motion);
    EXPECT_EQ(Position(cc), vec3(0, 1, 0));
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_TRUE(log.Contains("CharacterController", engine::LogLevel::Warning));
  }
  cc->Move({1e30f, 0, 0});  // absurdly far, but a number: it goes there
  EXPECT_TRUE(std::isfinite(Position(cc).x));
  EXPECT_GT(Position(cc).x, 1e29f);
}

// Landing on a stack of boxes stops on the top one, on the ground of a height function beside it, and
// walking off the stack onto the slope keeps it grounded.
TEST_F(Controller, LandsOnStackedBoxesAndWalksOffOntoSlopedGround) {
  Box("lower", {0, 0.5f, 0}, vec3(2, 1, 2));
  Box("upper", {0, 1.5f, 0}, vec3(2, 1, 2));
  world.SetGroundHeight([](float x, float) { return 0.1f * x; });
  auto* cc = Player({0, 6, 0});
  cc->Move({0, -10, 0});
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(Position(cc).y, 3.f, 1e-3f);
  EXPECT_NEAR(Position(cc).x, 0.f, 1e-4f);
  // Off the edge and down onto the ground at x = 4 (height 0.4).
  cc->Move({4, 0, 0});
  EXPECT_FALSE(cc->IsGrounded());
  cc->Move({0, -10, 0});
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_NEAR(Position(cc).y, 1.4f, 1e-3f);
  // Walking back into the stack's side slides up against nothing: it stops at the wall.
  cc->Move({-4, 0, 0});
  EXPECT_NEAR(Position(cc).x, 1.5f, 2e-3f);
}

// A solid collider handed to the player after both exist (a sword put in its hand) rides with it and
// does not block it; taken away again, it blocks like any other.
TEST_F(Controller, ASolidColliderParentedUnderThePlayerLaterDoesNotBlockIt) {
  auto* cc = Player({0, 1, 0});
  auto* sword = Box("sword", {0, 1, 0.8f}, vec3(0.2f, 0.2f, 1.f));
  Step();
  sword->transform().SetParent(&cc->transform());
  Step();
  cc->Move({0, 0, 3});
  EXPECT_NEAR(Position(cc).z, 3.f, 1e-4f);
  sword->transform().SetParent(nullptr);
  Step();
  cc->Move({0, 0, 3});
  EXPECT_LT(Position(cc).z, 3.f);  // the sword it dropped lies in its way
}

}  // namespace
}  // namespace physics_test
