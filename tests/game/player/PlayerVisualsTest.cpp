// The player's looks: the choice of the next swing pose, the hand's and the humanoid's swings, the
// sword's idle and running holds, showing and hiding a look, and the IK controller's passes.
#include "game/player/HandPlayerControllerVisual.h"
#include "game/player/HumanoidPlayerControllerVisual.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/player/IKController.h"
#include "tests/game/GameFixture.h"

using namespace game;
using engine::vec3;

namespace {

constexpr float kFrame = 1.f / 60.f;

class PlayerVisuals : public game_testing::GameFixture {
 protected:
  // At 60 frames a second the move takes 6 frames, the rest 12 and the return 6. The step counts
  // in the tests below are built on these numbers.
  PlayerVisuals() {
    GameConfigs asset;
    asset.DeflectMoveDuration = 0.1f;
    asset.DeflectRestDuration = 0.2f;
    asset.DeflectReturnDuration = 0.1f;
    GameConfigs::InstallCopy(asset);
    // A fixed seed makes the random choice of poses the same in each run.
    engine::Random::Global().Seed(7);
  }

  // Each child of the container is one pose. The container has no parent, so the points stay put
  // while the hand moves, and their local positions can be compared with world positions.
  engine::Transform* Container(std::initializer_list<vec3> points) {
    auto* container = scene.CreateObject("container");
    for (const vec3& p : points) scene.CreateObject("point", container)->transform().SetLocalPosition(p);
    return &container->transform();
  }

  HandPlayerControllerVisual* MakeHand(std::initializer_list<vec3> poses) {
    engine::Scene::BuildScope build(scene);
    auto* root = scene.CreateObject("player");
    auto* hand = scene.CreateObject("hand", root);
    // The rest position lies away from the poses used in the tests, so being back at rest and
    // being at a pose cannot be mistaken for each other.
    hand->transform().SetLocalPosition({0.f, 1.f, 0.f});
    auto* visual = hand->AddComponent<HandPlayerControllerVisual>();
    visual->deflectPosesContainer = Container(poses);
    visual->swordHoldReferenceTransform = &scene.CreateObject("hold", hand)->transform();
    visual->swordIdleEuler = {-35.f, 0.f, 0.f};
    visual->swordHoldEuler = {25.f, 10.f, -20.f};
    return visual;
  }

  // Hands the IK controller back through `ik`, because the tests read the hand weights from it. It
  // sits on the body beside the animator, while the look itself is on the parent.
  HumanoidPlayerControllerVisual* MakeHumanoid(IKController*& ik) {
    engine::Scene::BuildScope build(scene);
    auto* look = scene.CreateObject("humanoid");
    auto* body = scene.CreateObject("body", look);
    body->AddComponent<engine::Animator>();
    ik = body->AddComponent<IKController>();
    auto* visual = look->AddComponent<HumanoidPlayerControllerVisual>();
    visual->ikController = ik;
    visual->deflectPointsContainer = Container({{0.4f, 1.4f, 0.5f}, {-0.4f, 1.4f, 0.5f}});
    return visual;
  }
};

// The next index differs from the current one whenever there is a choice; one pose and no current
// pose are the two edge cases.
TEST_F(PlayerVisuals, TheNextPoseIsAlwaysAnotherOne) {
  int current = 0;
  for (int i = 0; i < 20; ++i) {
    const int next = MainPlayerControllerVisualBase::NextIndexOtherThan(current, 2);
    // With two poses the answer is forced: 0 leads to 1 and 1 to 0.
    EXPECT_EQ(next, 1 - current);
    current = next;
  }
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    const int next = MainPlayerControllerVisualBase::NextIndexOtherThan(current, 4);
    ASSERT_NE(next, current);
    ASSERT_GE(next, 0);
    ASSERT_LT(next, 4);
    seen.insert(next);
    current = next;
  }
  // Over 300 draws all four poses must turn up, so a choice that merely alternates between two
  // would fail.
  EXPECT_EQ(seen.size(), 4u);
  // A single pose has no other to go to, so it is returned again.
  EXPECT_EQ(MainPlayerControllerVisualBase::NextIndexOtherThan(0, 1), 0);
  // With -1 as the current index nothing is excluded, and any of the three poses will do.
  const int fromNone = MainPlayerControllerVisualBase::NextIndexOtherThan(-1, 3);
  EXPECT_TRUE(fromNone >= 0 && fromNone < 3);
}

TEST_F(PlayerVisuals, HandSwingsToAnotherPoseEachTimeAndComesBack) {
  HandPlayerControllerVisual* hand = MakeHand({{1.f, 2.f, 1.f}, {-1.f, 2.f, 1.f}});
  Step(1);
  hand->Initialize();
  const vec3 rest = hand->transform().LocalPosition();
  // In the same order as given to MakeHand, so CurrentPoseIndex can be used directly as an index
  // here.
  const vec3 poses[2] = {{1.f, 2.f, 1.f}, {-1.f, 2.f, 1.f}};
  int previous = hand->CurrentPoseIndex();
  for (int swing = 0; swing < 4; ++swing) {
    hand->PerformDeflectMotion();
    EXPECT_NE(hand->CurrentPoseIndex(), previous);
    previous = hand->CurrentPoseIndex();
    Step(6);  // the move
    EXPECT_NEAR(glm::distance(hand->transform().Position(), poses[previous]), 0.f, 0.02f);
    // 20 frames since the swing began, fewer than the 24 of all three durations together. The hand
    // is home already because its return follows the move at once and the rest comes after it.
    Step(14);  // the return and the rest
    EXPECT_NEAR(glm::distance(hand->transform().LocalPosition(), rest), 0.f, 1e-4f);
  }
  // A second swing during a swing heads for the other pose from where the hand is.
  hand->PerformDeflectMotion();
  const int first = hand->CurrentPoseIndex();
  // Half of the 6-frame move, so the hand is clearly between its rest and the pose when the second
  // swing starts.
  Step(3);
  const vec3 midway = hand->transform().Position();
  hand->PerformDeflectMotion();
  EXPECT_NE(hand->CurrentPoseIndex(), first);
  const vec3 target = poses[hand->CurrentPoseIndex()];
  Step(1);
  // On its way from where it was, without a jump back to the rest.
  EXPECT_LT(glm::distance(hand->transform().Position(), target), glm::distance(midway, target));
  // One frame may cover only part of the way; a jump to the target would break this bound.
  EXPECT_LT(glm::distance(hand->transform().Position(), midway), 0.5f * glm::distance(midway, target));
  // The sixth frame since the second swing: it gets the full move time of its own, not what was
  // left of the first.
  Step(5);
  EXPECT_NEAR(glm::distance(hand->transform().Position(), poses[hand->CurrentPoseIndex()]), 0.f, 0.02f);
}

// The IK weight of both hands climbs to 1, holds and falls back to 0, over 6, 12 and 6 frames.
TEST_F(PlayerVisuals, HumanoidHandsRiseRestAndDrop) {
  IKController* ik = nullptr;
  HumanoidPlayerControllerVisual* humanoid = MakeHumanoid(ik);
  Step(1);
  humanoid->Initialize();
  humanoid->PerformDeflectMotion();
  // Halfway through the rise. The wide bounds leave room for easing, and both hands must have the
  // same weight.
  Step(3);
  const float rising = ik->GetIKWeight(engine::AvatarIKGoal::RightHand);
  EXPECT_GT(rising, 0.2f);
  EXPECT_LT(rising, 0.8f);
  EXPECT_FLOAT_EQ(ik->GetIKWeight(engine::AvatarIKGoal::LeftHand), rising);
  // Frame 7, just past the rise and inside the rest.
  Step(4);
  EXPECT_FLOAT_EQ(ik->GetIKWeight(engine::AvatarIKGoal::RightHand), 1.f);
  // Frame 27, beyond the 24 frames of the whole swing.
  Step(20);
  EXPECT_FLOAT_EQ(ik->GetIKWeight(engine::AvatarIKGoal::RightHand), 0.f);
}

TEST_F(PlayerVisuals, HumanoidAlreadyAtFullReachSkipsTheRise) {
  IKController* ik = nullptr;
  HumanoidPlayerControllerVisual* humanoid = MakeHumanoid(ik);
  Step(1);
  humanoid->Initialize();
  // Only the right hand is put at full weight. The swing must then bring the left hand to 1
  // straight away, before a frame has run.
  ik->SetIKPoint(engine::AvatarIKGoal::RightHand, humanoid->transform(), 1.f);
  humanoid->PerformDeflectMotion();
  EXPECT_FLOAT_EQ(ik->GetIKWeight(engine::AvatarIKGoal::LeftHand), 1.f);
  Step(11);  // within the rest (0.2 s) from the start: still at full reach
  EXPECT_FLOAT_EQ(ik->GetIKWeight(engine::AvatarIKGoal::RightHand), 1.f);
  // Frame 19. Without the rise the rest ends at frame 12 and the return around 18, so the weight
  // is low. Had the rise been played, the return would only just have begun and the weight would
  // still be well above 0.5.
  Step(8);  // past the rest and most of the return
  EXPECT_LT(ik->GetIKWeight(engine::AvatarIKGoal::RightHand), 0.5f);
}

// Switching to the running hold and back gives exactly the same rotation, so repeated switches
// cannot make the sword drift.
TEST_F(PlayerVisuals, TheIdleHoldComesBackExactlyAfterRunning) {
  HandPlayerControllerVisual* hand = MakeHand({{1.f, 2.f, 1.f}});
  Step(1);
  hand->Initialize();
  hand->ChangeSwordHoldingModeToRun(false);
  const engine::quat idle = hand->swordHoldReferenceTransform->LocalRotation();
  hand->ChangeSwordHoldingModeToRun(true);
  EXPECT_EQ(hand->swordHoldReferenceTransform->LocalRotation(), engine::Euler(hand->swordHoldEuler));
  hand->ChangeSwordHoldingModeToRun(false);
  EXPECT_EQ(hand->swordHoldReferenceTransform->LocalRotation(), idle);
  EXPECT_EQ(idle, engine::Euler(hand->swordIdleEuler));
}

// Hiding is final: a later SetActiveState(true) changes neither the look's state nor its scene
// object. Code that hides a look cannot count on showing it again this way.
TEST_F(PlayerVisuals, HidingALookSticksAndShowingNeverRevealsAHiddenOne) {
  HandPlayerControllerVisual* hand = MakeHand({{1.f, 2.f, 1.f}});
  Step(1);
  hand->SetActiveState(true);
  EXPECT_TRUE(hand->IsActive());
  EXPECT_TRUE(hand->sceneObject().ActiveSelf());
  hand->SetActiveState(false);
  EXPECT_FALSE(hand->IsActive());
  EXPECT_FALSE(hand->sceneObject().ActiveSelf());
  hand->SetActiveState(true);
  EXPECT_FALSE(hand->IsActive());
  EXPECT_FALSE(hand->sceneObject().ActiveSelf());
}

TEST_F(PlayerVisuals, IKPassAppliesTargetsAndAResetClearsEveryGoal) {
  IKController* ik = nullptr;
  MakeHumanoid(ik);
  Step(1);
  auto* animator = ik->GetComponent<engine::Animator>();
  auto* target = scene.CreateObject("target");
  target->transform().SetPosition({0.3f, 1.2f, 0.4f});
  ik->SetIKPoint(engine::AvatarIKGoal::LeftFoot, target->transform(), 0.75f);
  // Written straight to the animator, so the controller has no target for this goal; its weight
  // must still be zero at the end.
  animator->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, 0.5f);
  Step(1);  // the animator's pass
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::LeftFoot), 0.75f);
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(engine::AvatarIKGoal::LeftFoot), 0.75f);
  EXPECT_EQ(animator->GetIKPosition(engine::AvatarIKGoal::LeftFoot), target->transform().Position());

  // The reset drops the targets at once, but the weights only reach zero in the animator's next
  // pass, so for one frame a goal can have a weight and no target.
  ik->ResetAllIK();
  EXPECT_FALSE(ik->HasTarget(engine::AvatarIKGoal::LeftFoot));
  EXPECT_FLOAT_EQ(ik->GetIKWeight(engine::AvatarIKGoal::LeftFoot), 0.75f);  // kept until the pass
  Step(1);
  for (auto goal : {engine::AvatarIKGoal::LeftFoot, engine::AvatarIKGoal::RightFoot, engine::AvatarIKGoal::LeftHand,
                    engine::AvatarIKGoal::RightHand}) {
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(goal), 0.f);
    EXPECT_FLOAT_EQ(ik->GetIKWeight(goal), 0.f);
  }
}

}  // namespace
