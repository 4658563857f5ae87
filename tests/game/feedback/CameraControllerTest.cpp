/*
 * Checks where the game camera ends up for a given target, pivot and tuning. A stage or a test
 * sets goal values on the controller; each frame the current values ease towards them, and the
 * camera is placed behind a point between pivot and player, with the final offset and the shake
 * added. ForceUpdateInstantly skips the easing, so the tests on pure geometry use it, while those
 * on timing call Step with a fixed frame time. Initialize records the tuning and the clip planes
 * that later resets return to, so values meant to be restored are set before it.
 */
#include "game/feedback/CameraController.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "content/load/GameConfigsFile.h"
#include "content/scene/GameCamera.h"
#include "engine/scene/SceneObject.h"
#include "tests/game/GameFixture.h"

namespace {

using game::GameplayStage;

constexpr float kDt = 1.f / 60.f;

::testing::AssertionResult Near(const engine::vec3& a, const engine::vec3& b, float tolerance = 1e-4f) {
  if (glm::length(a - b) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not near (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

// Builds the camera with a player 2 m to the side of its pivot, so the share between the two can
// be read from x alone.
class CameraControllerTest : public game_testing::TunedGameFixture {
 protected:
  CameraControllerTest() {
    controller = content::BuildGameCamera(scene);
    camera = controller->GameCamera();
    player = scene.CreateObject("Player");
    pivot = scene.CreateObject("RoadPivot", player);
    // The pivot is a child of the player and moves along with it, so the player is placed first
    // and the pivot after it.
    player->transform().SetPosition({2.f, 0.f, 10.f});
    pivot->transform().SetPosition({0.f, 0.f, 10.f});
  }

  engine::Transform& cameraTransform() { return controller->transform(); }

  // Where the camera sits for the controller's current goals, worked out by hand: behind the target
  // point along the orbit's forward, the target point between the pivot and the player.
  engine::vec3 ExpectedPosition(float clampFactor) const {
    const engine::vec3 from = pivot->transform().Position(), to = player->transform().Position();
    const engine::vec3 point = from + (to - from) * std::clamp(clampFactor / 100.f, 0.f, 1.f) +
                               engine::vec3(0.f, controller->height, 0.f);
    const float tilt = controller->tiltAngle * engine::kDeg2Rad, pan = controller->panAngle * engine::kDeg2Rad;
    // With tilt and pan at 0 this is (0, 0, 1), which puts the camera straight behind the point. A
    // positive tilt points the vector downwards and so raises the camera.
    const engine::vec3 orbitForward(std::sin(pan) * std::cos(tilt), -std::sin(tilt), std::cos(pan) * std::cos(tilt));
    return point - orbitForward * controller->distance;
  }

  // Target and pivot are set only after Initialize. Nothing has moved the camera yet on return;
  // that takes a step or ForceUpdateInstantly.
  void Follow() {
    controller->Initialize();
    controller->SetTarget(&player->transform());
    controller->SetPivot(&pivot->transform());
  }

  game::CameraController* controller = nullptr;
  engine::Camera* camera = nullptr;
  engine::SceneObject* player = nullptr;
  engine::SceneObject* pivot = nullptr;
};

TEST_F(CameraControllerTest, OrbitsBehindTheTargetPointAndLooksAtIt) {
  Follow();
  struct Case {
    float tilt, pan;
  };
  for (const Case c : {Case{20.f, 0.f}, Case{35.f, 0.f}, Case{20.f, 90.f}, Case{10.f, -30.f}}) {
    SCOPED_TRACE(engine::Str("tilt ", c.tilt, " pan ", c.pan));
    controller->tiltAngle = c.tilt;
    controller->panAngle = c.pan;
    controller->ForceUpdateInstantly();
    EXPECT_TRUE(Near(cameraTransform().Position(), ExpectedPosition(80.f)));
    // At 80 % of the way from x = 0 to x = 2 the point has x = 1.6, and the height adds 2. Tilt
    // and pan move the camera around this point but leave the point itself alone.
    EXPECT_TRUE(Near(controller->CurrentTargetPosition(), {1.6f, 2.f, 10.f}));
    EXPECT_TRUE(Near(cameraTransform().Forward(), glm::normalize(controller->CurrentTargetPosition() -
                                                                 cameraTransform().Position())));
  }
  // The orbit turns with the target: a player facing +x has the camera on its -x side.
  controller->tiltAngle = 0.f;
  controller->panAngle = 0.f;
  // Turning the player also swings its child, the pivot, around it. The check therefore starts
  // from the controller's current target position and not from the fixed point used above.
  player->transform().SetEulerAngles({0.f, 90.f, 0.f});
  controller->ForceUpdateInstantly();
  EXPECT_TRUE(Near(cameraTransform().Position(), controller->CurrentTargetPosition() - engine::vec3(7.f, 0.f, 0.f)));
}

// Moves its object forward in Update, as the runner does.
class Mover final : public engine::Component {
 public:
  void Update() override { transform().SetPosition(transform().Position() + engine::vec3(0.f, 0.f, 1.f)); }
};

TEST_F(CameraControllerTest, FollowsThePlayerWhereItMovedInTheSameFrame) {
  Follow();
  // 1000 / 60 is far more than 1 and is cut to the full distance, so easing cannot hide a lag.
  controller->positionalTweenSpeed = 1000.f;  // the whole way each frame
  controller->ForceUpdateInstantly();
  // The mover advances 1 m a frame. A camera that read the player during its own Update would
  // trail by that metre, while the check allows 0.0001.
  player->AddComponent<Mover>();  // created after the camera, so it updates after it too
  Step(3, kDt);
  EXPECT_NEAR(controller->CurrentTargetPosition().z, player->transform().Position().z, 1e-4f);
  EXPECT_NEAR(player->transform().Position().z, 13.f, 1e-4f);
}

TEST_F(CameraControllerTest, ClampFactorPlacesTheTargetPointBetweenPivotAndPlayer) {
  Follow();
  struct Case {
    int factor;
    float x;  // of the followed position: pivot at 0, player at 2
  };
  // 250 and -40 behave like 100 and 0, so the point stays on the line between pivot and player.
  for (const Case c : {Case{0, 0.f}, Case{50, 1.f}, Case{100, 2.f}, Case{250, 2.f}, Case{-40, 0.f}}) {
    SCOPED_TRACE(c.factor);
    controller->positionClampFactor = c.factor;
    controller->ForceUpdateInstantly();
    EXPECT_NEAR(controller->CurrentTargetPosition().x, c.x, 1e-5f);
    EXPECT_TRUE(Near(cameraTransform().Position(), ExpectedPosition(static_cast<float>(c.factor))));
  }
  // Without a pivot the camera follows the player itself.
  controller->SetPivot(nullptr);
  // With a pivot this factor would put the point at x = 0, so x = 2 below shows that the factor
  // has no effect without one.
  controller->positionClampFactor = 0;
  controller->ForceUpdateInstantly();
  EXPECT_NEAR(controller->CurrentTargetPosition().x, 2.f, 1e-5f);
}

TEST_F(CameraControllerTest, StageChangeEasesPositionQuicklyAndRotationSlowly) {
  Follow();
  // Passing true jumps to the stage's values at once, which gives the easing below a known start
  // of 12 m and 22 degrees.
  controller->ApplyStageParameters(GameplayStage::Runner, true);
  EXPECT_FLOAT_EQ(controller->CurrentDistance(), 12.f);
  EXPECT_FLOAT_EQ(controller->CurrentTiltAngle(), 22.f);

  // Passing false changes only the goals; the current values start moving with the next step.
  controller->ApplyStageParameters(GameplayStage::MiniGame, false);
  EXPECT_FLOAT_EQ(controller->distance, 6.f);
  EXPECT_FLOAT_EQ(controller->tiltAngle, 35.f);
  Step(1, kDt);
  // Positional speed 10: a sixth of the way per frame; rotational speed 1: a sixtieth.
  EXPECT_NEAR(controller->CurrentDistance(), 11.f, 1e-4f);
  EXPECT_NEAR(controller->CurrentTiltAngle(), 22.f + 13.f / 60.f, 1e-4f);
  // The camera's real distance follows the eased value, not the goal of 6.
  EXPECT_NEAR(glm::length(controller->CurrentTargetPosition() - cameraTransform().Position()), 11.f, 1e-3f);

  // Together with the step above this makes 60 frames. Of the 6 m only 6 x (5/6)^60, about 0.0001
  // m, remains, while the tilt has reached only about 30.3 degrees.
  Step(59, kDt);
  EXPECT_NEAR(controller->CurrentDistance(), 6.f, 1e-3f);
  // 35 - 13 x (59/60)^60: still well short of the goal after a second.
  EXPECT_NEAR(controller->CurrentTiltAngle(), 35.f - 13.f * std::pow(59.f / 60.f, 60.f), 1e-2f);

  // A long frame takes the whole way and never beyond it.
  controller->distance = 20.f;
  // Speed 10 x 0.5 s would be five times the distance; the share is limited to 1, so the camera
  // lands exactly on 20.
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(controller->CurrentDistance(), 20.f);
}

TEST_F(CameraControllerTest, WithoutATargetTheCameraStaysWhereItIs) {
  controller->Initialize();
  // An arbitrary place that neither a forced update nor ordinary frames may change while no target
  // is set.
  cameraTransform().SetPosition({1.f, 2.f, 3.f});
  controller->ForceUpdateInstantly();
  Step(3, kDt);
  EXPECT_EQ(cameraTransform().Position(), engine::vec3(1.f, 2.f, 3.f));

  // A target that is destroyed with its level reads null; the camera stays put.
  controller->SetTarget(&player->transform());
  controller->SetPivot(&pivot->transform());
  controller->ForceUpdateInstantly();
  const engine::vec3 last = cameraTransform().Position();
  // The pivot is the player's child and is destroyed with it, so both references have to read null
  // afterwards.
  scene.Destroy(player);
  Step(1, kDt);
  EXPECT_EQ(controller->TargetTransform(), nullptr);
  EXPECT_EQ(controller->PivotTransform(), nullptr);
  Step(2, kDt);
  EXPECT_TRUE(Near(cameraTransform().Position(), last));
}

TEST_F(CameraControllerTest, ClipPlanesAndFogPerStageAndRestored) {
  // Set before Initialize, because these are the values that the restoring cases below return to.
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 200.f;
  camera->fogStart = 30.f;
  camera->fogEnd = 90.f;
  controller->Initialize();
  struct Case {
    const char* what;
    std::function<void()> apply;
    float nearClip, farClip, fogStart, fogEnd;
  };
  // The cases run in order on one camera, each starting from what the last one left. An empty near
  // or far value means the recorded one. The flag makes the fog follow the far plane: at 300 it
  // starts there and ends 0.01 later, and with no far value it returns to 30 and 90. Without the
  // flag the fog stays as it was, as with the far plane of 80.
  const Case cases[] = {
      {"pre-ending", [&] { controller->ApplyStageParameters(GameplayStage::PreEnding, false); }, 0.5f, 300.f, 300.f,
       300.01f},
      {"restored", [&] { controller->SetNearFarClipPlaneDistance(std::nullopt, std::nullopt, true); }, 0.5f, 200.f,
       30.f, 90.f},
      {"far without fog", [&] { controller->SetNearFarClipPlaneDistance(1.f, 80.f, false); }, 1.f, 80.f, 30.f, 90.f},
      {"runner", [&] { controller->ApplyStageParameters(GameplayStage::Runner, false); }, 0.5f, 200.f, 30.f, 90.f},
      {"fog without far", [&] { controller->SetNearFarClipPlaneDistance(2.f, std::nullopt, true); }, 2.f, 200.f, 30.f,
       90.f},
      {"mini game", [&] { controller->ApplyStageParameters(GameplayStage::MiniGame, false); }, 0.5f, 200.f, 30.f,
       90.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.apply();
    EXPECT_FLOAT_EQ(camera->nearClipPlane, c.nearClip);
    EXPECT_FLOAT_EQ(camera->farClipPlane, c.farClip);
    EXPECT_FLOAT_EQ(camera->fogStart, c.fogStart);
    EXPECT_FLOAT_EQ(camera->fogEnd, c.fogEnd);
  }
}

// The sideways and forward parts of the offset use the view direction flattened onto the ground,
// so tilting the camera does not turn a forward offset into a vertical one.
TEST_F(CameraControllerTest, FinalOffsetMovesInTheFlatFrameWhichVanishesLookingStraightDown) {
  Follow();
  controller->ForceUpdateInstantly();
  const engine::vec3 plain = cameraTransform().Position();
  EXPECT_TRUE(Near(controller->FlatForwardVector(), {0.f, 0.f, 1.f}));
  EXPECT_TRUE(Near(controller->FlatRightVector(), {1.f, 0.f, 0.f}));
  controller->finalOffset = {2.f, 1.f, 3.f};
  controller->ForceUpdateInstantly();
  // x along cross(flat forward, up): the camera's left in these axes.
  EXPECT_TRUE(Near(cameraTransform().Position(), plain + engine::vec3(-2.f, 1.f, 3.f)));

  controller->tiltAngle = 90.f;
  // Cleared so that the position saved next is the plain one, to compare with the offset that
  // follows.
  controller->finalOffset = {0.f, 0.f, 0.f};
  controller->ForceUpdateInstantly();
  const engine::vec3 above = cameraTransform().Position();
  // Looking straight down leaves nothing of the view direction on the ground. The flat vector is
  // zero rather than a division by zero, and the offset's x and z parts then add nothing.
  EXPECT_EQ(controller->FlatForwardVector(), engine::vec3(0.f));  // and with it the sideways axis
  controller->finalOffset = {2.f, 0.f, 3.f};
  controller->ForceUpdateInstantly();
  EXPECT_TRUE(Near(cameraTransform().Position(), above));
}

TEST_F(CameraControllerTest, ShakesMoveTheCameraUntilReset) {
  Follow();
  controller->ForceUpdateInstantly();
  const engine::vec3 still = cameraTransform().Position();
  const engine::quat stillRotation = cameraTransform().Rotation();

  controller->ShakeCamera(game::CameraShakeId::Explosion, true);
  // Keeps the largest movement of 20 frames, because a shake may pass close to its rest position
  // in any single one.
  float moved = 0.f, turned = 0.f;
  for (int i = 0; i < 20; ++i) {
    Step(1, kDt);
    moved = std::max(moved, glm::length(cameraTransform().Position() - still));
    turned = std::max(turned, engine::Angle(cameraTransform().Rotation(), stillRotation));
  }
  EXPECT_GT(moved, 0.01f);
  EXPECT_GT(turned, 0.1f);

  // The camera has to come back to the saved place and rotation, so a shake must not build up in
  // the camera's own position.
  controller->ResetCameraShaker();
  Step(2, kDt);
  EXPECT_TRUE(Near(cameraTransform().Position(), still));
  EXPECT_LT(engine::Angle(cameraTransform().Rotation(), stillRotation), 0.01f);

  // A constant offset of the shaker moves the camera by exactly that much.
  controller->GetCameraShaker()->PositionOffset = {0.f, 0.25f, 0.f};
  Step(1, kDt);
  EXPECT_TRUE(Near(cameraTransform().Position(), still + engine::vec3(0.f, 0.25f, 0.f)));
}

TEST_F(CameraControllerTest, ResetParametersPutsTheRecordedTuningBack) {
  // Set before Initialize, so 60 counts as the recorded value; the 10 set later is a change that
  // the reset has to undo.
  controller->positionClampFactor = 60;
  controller->Initialize();
  controller->ApplyStageParameters(GameplayStage::PreEnding, false);
  controller->positionClampFactor = 10;
  // Changed by hand and not by a stage, to show that the reset covers both kinds of change.
  controller->rotationalTweenSpeed = 5.f;
  controller->ResetParameters();
  EXPECT_FLOAT_EQ(controller->distance, 7.f);
  EXPECT_FLOAT_EQ(controller->height, 2.f);
  EXPECT_FLOAT_EQ(controller->tiltAngle, 20.f);
  EXPECT_EQ(controller->positionClampFactor, 60);
  EXPECT_FLOAT_EQ(controller->rotationalTweenSpeed, 1.f);
}

TEST_F(CameraControllerTest, ResetParametersStopsTheShakeToo) {
  Follow();
  controller->ShakeCamera(game::CameraShakeId::Bump, true);
  Step(5, kDt);
  const game::CameraShaker& shaker = *controller->GetCameraShaker();
  // Makes sure the shake is really running; otherwise the zeros after the reset would hold for a
  // shake that never began.
  ASSERT_NE(shaker.RotationFactor(), engine::vec3(0.f));
  controller->ResetParameters();
  Step(2, kDt);
  EXPECT_EQ(shaker.PositionFactor(), engine::vec3(0.f));
  EXPECT_EQ(shaker.RotationFactor(), engine::vec3(0.f));
}

// The shipped runner tuning at the phone's portrait size: the runner in the lower third of the
// picture (not mid-screen, with half the picture spent on the road behind it), the road ahead of it
// on screen above it.
TEST_F(CameraControllerTest, ShippedRunnerFramingShowsTheRoadAhead) {
  content::ConfigProblems problems(content::GameConfigsPath());
  // The shipped file replaces the test tuning, and it has to be installed before the stage is
  // applied below, since the stage takes its values from it.
  game::GameConfigs::InstallCopy(*content::ReadGameConfigs(content::GameConfigsPath(), problems));
  camera->SetScreenSize(540, 960);
  // Player and pivot share x = 0, so the clamp factor cannot move the picture sideways and the
  // runner belongs at half the 540 pixel width, 270.
  player->transform().SetPosition({0.f, 0.f, 10.f});
  pivot->transform().SetPosition({0.f, 0.f, 10.f});
  Follow();
  controller->ApplyStageParameters(GameplayStage::Runner, true);

  const engine::vec3 runner = camera->WorldToScreenPoint(player->transform().Position());
  // With y counted from the top, the two limits are about 595 and 864 of 960 pixels.
  EXPECT_GT(runner.y, 960.f * 0.62f);  // screen y grows downwards
  EXPECT_LT(runner.y, 960.f * 0.9f);
  EXPECT_NEAR(runner.x, 270.f, 1.f);
  for (float ahead : {10.f, 30.f, 60.f}) {
    SCOPED_TRACE(ahead);
    const engine::vec3 road = camera->WorldToScreenPoint({0.f, 0.f, 10.f + ahead});
    // A positive z means the point lies in front of the camera. It is checked as well because a
    // point behind the camera can also project to coordinates that look valid.
    EXPECT_GT(road.z, 0.f);
    EXPECT_GT(road.y, 0.f);
    EXPECT_LT(road.y, runner.y);
  }
}

}  // namespace
