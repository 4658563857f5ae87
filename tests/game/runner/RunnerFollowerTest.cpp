/*
 * Runs a follower along a road of two 50-unit pieces and checks where the body, its road pivot,
 * its events and its input stand after a counted number of frames. The fixture lays the road; a
 * test then builds a follower, sets speed or input, activates it where needed and calls Step, with
 * 60 frames making one second. Later tests swap in the character controller variant or play
 * scripted pointer frames, which RunnerFollowerInput turns into the follower's move input. The
 * engine's input state is static, so the fixture resets it before and after each test.
 */
#include "game/runner/RunnerFollowerBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/runner/RoadManager.h"
#include "game/runner/RunnerFollowerInput.h"
#include "game/runner/RunnerFollowerVariants.h"
#include "tests/game/runner/StraightRoad.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using engine::vec2;
using engine::vec3;

namespace {

class RunnerFollowerTest : public testing_support::SceneFixture {
 protected:
  // Once positioned, the first piece covers road distance 0 to 50 and the second 50 to 100, and
  // width 4 puts the edges at x = -2 and 2. The tests count on these figures.
  RunnerFollowerTest() {
    engine::Input::Reset();
    auto* roads = scene.CreateObject("Roads");
    roadManager = roads->AddComponent<RoadManager>();
    first = testing_support::AddStraightRoad(scene, roads, 50.f, 4.f);
    second = testing_support::AddStraightRoad(scene, roads, 50.f, 4.f);
    roadManager->OnInitialize();
    roadManager->PositionRoads();
  }
  ~RunnerFollowerTest() override { engine::Input::Reset(); }

  // The follower comes back inactive at distance 0, so a test must call SetActiveState(true) to
  // make it run forward.
  template <typename T = RunnerFollower_Transform>
  T* MakeFollower() {
    auto* obj = scene.CreateObject("Runner");
    auto* f = obj->AddComponent<T>();
    f->Initialize(roadManager);
    f->TeleportToPosition(0.f, 0.f);
    return f;
  }

  RoadManager* roadManager;
  testing_support::StraightRoad* first;
  testing_support::StraightRoad* second;
};

}  // namespace

TEST_F(RunnerFollowerTest, RunsForwardAndEasesOntoTheRoadPoint) {
  auto* f = MakeFollower();
  f->moveTweenSpeed = 60.f;  // x dt = 1: reaches the road point in one frame
  f->SetActiveState(true);
  Step(60);
  EXPECT_NEAR(f->ActiveRoadDistance(), 10.f, 1e-3f);
  EXPECT_NEAR(f->transform().Position().z, 10.f, 1e-3f);
  EXPECT_TRUE(f->IsMoving());
  ASSERT_NE(f->RoadPivotTransform(), nullptr);
  EXPECT_EQ(f->RoadPivotTransform()->sceneObject().Name(), "RoadPivot");
  // The pivot is placed before the body applies this frame's velocity, and moves with it (a child).
  EXPECT_NEAR(f->RoadPivotTransform()->Position().z, 10.f + 10.f / 60.f, 1e-3f);
}

TEST_F(RunnerFollowerTest, InactiveForwardKeepsDistanceBackwardKnocksBackAtHalfSpeed) {
  auto* f = MakeFollower();
  f->TeleportToPosition(20.f, 0.f);
  f->FinalSpeed().SetBaseValue(8.f);
  f->SetCurrentMoveInput({0.5f, 0.f});
  Step(60);
  EXPECT_NEAR(f->ActiveRoadDistance(), 20.f, 1e-4f);
  EXPECT_GT(f->ActiveRoadOffset(), 0.f);  // steering still moves the offset while inactive
  f->SetMoveDirection(RunnerFollowerBase::MoveDirection::Backward);
  // Knockback takes half of speed 8, so one second moves the runner 4 units back, from 20 to 16.
  Step(60);
  EXPECT_NEAR(f->ActiveRoadDistance(), 16.f, 1e-3f);
  EXPECT_FALSE(f->IsMoving());
}

// Offsets run from -1 to 1 across the road. Half the road is 2 and half the body 0.5, so the limit
// is (2 - 0.5) / 2 = 0.75, which puts the body at x = 0.75 * 2 = 1.5.
TEST_F(RunnerFollowerTest, OffsetStaysInsideTheRoadByTheBodyWidth) {
  auto* f = MakeFollower();
  f->controllerWidth = 1.f;
  f->moveTweenSpeed = 60.f;  // x dt = 1: the body is on its road point every frame
  // The body stands on its side of the centre line (+x is the road's right), the pivot on the line.
  const struct {
    float input, offset, x;
  } cases[] = {{1.f, 0.75f, 1.5f}, {-1.f, -0.75f, -1.5f}};
  for (const auto& c : cases) {
    f->SetCurrentMoveInput({c.input, 0.f});
    Step(10);
    EXPECT_FLOAT_EQ(f->ActiveRoadOffset(), c.offset);
    f->SetCurrentMoveInput({0.f, 0.f});
    Step(1);
    EXPECT_NEAR(f->transform().Position().x, c.x, 1e-4f) << "offset " << c.offset;
    EXPECT_NEAR(f->RoadPivotTransform()->Position().x, 0.f, 1e-4f) << "offset " << c.offset;
  }
  f->SetCurrentMoveInput({1e-30f, 0.f});
  EXPECT_EQ(f->CurrentMoveInput(), vec2(0.f));
}

TEST_F(RunnerFollowerTest, RoadChangeEventsButNotOnTeleportAndAllRoadsFinished) {
  auto* f = MakeFollower();
  std::vector<std::pair<RoadBase*, RoadBase*>> changes;
  int finished = 0, activeEvents = 0;
  auto s1 = f->OnActiveRoadChanged.Subscribe([&](RoadBase* a, RoadBase* b) { changes.emplace_back(a, b); });
  auto s2 = f->OnAllRoadFinished.Subscribe([&] { ++finished; });
  auto s3 = f->OnActiveStateChanged.Subscribe([&](bool) { ++activeEvents; });
  // Distance 60 lies on the second piece, yet the jump changes ActiveRoad without raising the
  // event.
  f->TeleportToPosition(60.f, 0.f);
  EXPECT_EQ(f->ActiveRoad(), second);
  EXPECT_TRUE(changes.empty());
  f->TeleportToPosition(45.f, 0.f);
  f->FinalSpeed().SetBaseValue(10.f);
  f->SetActiveState(true);
  f->SetActiveState(true);
  EXPECT_EQ(activeEvents, 1);
  // 45 plus 10 units in one second is 55, which crosses the joint at 50 once.
  Step(60);
  ASSERT_EQ(changes.size(), 1u);  // crossing from the first piece onto the second
  EXPECT_EQ(changes[0].first, first);
  EXPECT_EQ(changes[0].second, second);
  // Five more seconds are enough for 105, so the runner spends about 30 frames past the end at
  // 100.
  Step(5 * 60);
  EXPECT_GE(f->ActiveRoadDistance(), 100.f);
  EXPECT_GT(finished, 1);  // raised every frame while active and past the end
}

TEST_F(RunnerFollowerTest, RunningTowardsMinusZIsNotMoving) {
  // Turned after the fixture has positioned the road, so the piece now runs toward -z. The
  // follower is active and has velocity, yet IsMoving is false: running that way does not count.
  first->transform().SetRotation(engine::Euler(0.f, 180.f, 0.f));
  auto* f = MakeFollower();
  f->transform().SetPosition({0, 0, 0});
  f->moveTweenSpeed = 60.f;
  f->SetActiveState(true);
  Step(2);
  EXPECT_LT(f->CurrentVelocity().z, 0.f);
  EXPECT_FALSE(f->IsMoving());
}

TEST_F(RunnerFollowerTest, CharacterControllerVariantMovesThroughTheController) {
  engine::PhysicsWorld::Install(scene);
  auto* obj = scene.CreateObject("Runner");
  obj->AddComponent<engine::CharacterController>();
  auto* f = obj->AddComponent<RunnerFollower_CharacterController>();
  f->Initialize(roadManager);
  f->TeleportToPosition(5.f, 0.f);
  EXPECT_NEAR(obj->transform().Position().z, 5.f, 1e-4f);
  f->moveTweenSpeed = 60.f;
  f->SetActiveState(true);
  Step(30);
  EXPECT_NEAR(obj->transform().Position().z, 10.f, 0.05f);
  EXPECT_TRUE(f->CharacterController()->IsGrounded());
}

TEST_F(RunnerFollowerTest, CharacterControllerVariantKeepsToARisingRoad) {
  // The first piece climbs 5 m over 50 m; the ground plane stays at 0, so the body is airborne on it.
  first->length = std::sqrt(50.f * 50.f + 5.f * 5.f);
  // A negative pitch lifts the forward direction: atan2(5, 50) is about 5.7 degrees. The length
  // was raised to about 50.25 so that the slope still ends at z = 50.
  first->transform().SetRotation(engine::Euler(-std::atan2(5.f, 50.f) * engine::kRad2Deg, 0.f, 0.f));
  engine::PhysicsWorld::Install(scene);
  auto* obj = scene.CreateObject("Runner");
  auto* controller = obj->AddComponent<engine::CharacterController>();
  controller->center = {0.f, 0.9f, 0.f};
  controller->radius = 0.4f;
  controller->height = 1.8f;
  auto* f = obj->AddComponent<RunnerFollower_CharacterController>();
  f->baseMovementSpeed = 8.f;
  f->moveTweenSpeed = 8.f;
  f->Initialize(roadManager);
  f->TeleportToPosition(0.f, 0.f);
  f->SetActiveState(true);
  float worst = 0.f;
  while (f->ActiveRoadDistance() < first->length) {
    Step(1);
    const vec3 p = obj->transform().Position();
    if (p.z > 1.f && p.z < 49.f) worst = std::max(worst, std::abs(p.y - 0.1f * p.z));
  }
  EXPECT_LT(worst, 0.1f);  // on the road surface all the way up, not sinking in a free fall
  // Catches a body that stays at the start: with z never above 1, worst would remain 0 and the
  // check before this one would pass.
  EXPECT_GT(obj->transform().Position().z, 45.f);
}

TEST_F(RunnerFollowerTest, DragMapsInchesOfScreenToInput) {
  engine::InputSystem::Install(scene);
  engine::Input::SetScreenDpi(100.f);
  auto* f = MakeFollower();
  f->SetActiveState(true);
  auto* input = f->sceneObject().AddComponent<RunnerFollowerInput>();
  input->runnerFollower = f;
  input->inputRadiusInch = 2.f;
  input->SetActiveState(true);
  auto* script = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
  // The script is keyed by frame number; starting at the next frame puts the press in the first
  // Step.
  const long long start = engine::Time::FrameCount() + 1;
  // Full input needs 2 inches * 100 dpi = 200 px within one frame, so the last jump of 500 px is
  // 2.5 times too much. Input follows the movement since the previous frame, not the distance from
  // the press.
  script->Press(start, {100, 500}).MoveTo(start + 1, {150, 500}).MoveTo(start + 2, {150, 500}).MoveTo(start + 3, {650, 500});
  Step(1);  // the press frame: no sideways input, forward while the follower runs
  EXPECT_EQ(f->CurrentMoveInput(), vec2(0.f, 1.f));
  Step(1);  // 50 px = 0.5 inch = a quarter of the radius
  EXPECT_NEAR(f->CurrentMoveInput().x, 0.25f, 1e-5f);
  EXPECT_EQ(f->CurrentMoveInput().y, 1.f);
  Step(1);  // held still
  EXPECT_NEAR(f->CurrentMoveInput().x, 0.f, 1e-6f);
  Step(1);  // 5 inches in a frame is clamped to full input
  EXPECT_NEAR(f->CurrentMoveInput().x, 1.f, 1e-5f);
  input->SetActiveState(false);
  Step(1);
  EXPECT_EQ(f->CurrentMoveInput(), vec2(0.f));
}

// A radius of 0 would make the scaling divide by zero: 3 px is 0.03 inch / 0, infinite and clamped
// to 1, while a still pointer gives 0 / 0, which has to become 0.
TEST_F(RunnerFollowerTest, ZeroInputRadiusGivesFullInputNotNaN) {
  engine::InputSystem::Install(scene);
  engine::Input::SetScreenDpi(100.f);
  auto* f = MakeFollower();
  auto* input = f->sceneObject().AddComponent<RunnerFollowerInput>();
  input->runnerFollower = f;
  input->inputRadiusInch = 0.f;
  input->SetActiveState(true);
  auto* script = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
  const long long start = engine::Time::FrameCount() + 1;
  script->Press(start, {100, 500}).MoveTo(start + 1, {103, 500}).MoveTo(start + 2, {103, 500});
  Step(2);
  EXPECT_NEAR(f->CurrentMoveInput().x, 1.f, 1e-5f);
  Step(1);  // held still: no input
  EXPECT_EQ(f->CurrentMoveInput().x, 0.f);
  // The offset is built up frame by frame, so one NaN input would stay in it and reach the
  // position.
  EXPECT_TRUE(std::isfinite(f->ActiveRoadOffset()));
  EXPECT_TRUE(std::isfinite(f->transform().Position().x));
}

// Only a drag that steered the runner is logged, once, at its release, with the offsets before and after.
TEST_F(RunnerFollowerTest, DragThatSteeredLogsOneLineAtRelease) {
  engine::Input::SetScreenDpi(100.f);
  auto* f = MakeFollower();
  auto* input = f->sceneObject().AddComponent<RunnerFollowerInput>();
  input->runnerFollower = f;
  input->inputRadiusInch = 2.f;
  auto* script = engine::InputSystem::Install(scene)->AddSource(std::make_unique<engine::ScriptedInput>());
  struct Case {
    const char* name;
    bool active;
    vec2 to;  // where the drag from (100, 500) ends, over 2 frames
    bool logged;
  };
  const Case cases[] = {
      {"sideways while steering", true, {120, 500}, true},
      {"a tap", true, {100, 500}, false},
      {"straight down the screen", true, {100, 540}, false},
      {"sideways while not steering", false, {120, 500}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to offset 0, so the logged line starts from 0.00 whatever the previous drag left
    // behind.
    f->TeleportToPosition(0.f, 0.f);
    input->SetActiveState(c.active);
    log.Clear();
    // The press and two moving frames fill Step(3), so the release falls in the fourth frame,
    // which is stepped separately.
    script->Drag(engine::Time::FrameCount() + 1, {100, 500}, c.to, 2);
    Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 0u) << "nothing before the release";
    Step(1);  // the release
    char expected[96];
    std::snprintf(expected, sizeof expected, "drag moved the runner from offset 0.00 to %.2f", f->ActiveRoadOffset());
    EXPECT_EQ(log.Contains(expected, engine::LogLevel::Info), c.logged);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_GT(f->ActiveRoadOffset(), 0.5f);
    }
    Step(2);
  }
}
