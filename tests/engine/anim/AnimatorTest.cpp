#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/DrawingRenderer.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// One bone that a state turns about y by a fixed angle, so a pose reads as one number.
class AnimatorTest : public testing_support::SceneFixture {
 protected:
  AnimatorTest() {
    object = scene.CreateObject("character");
    animator = object->AddComponent<Animator>();
    animator->SetRig(Rig::Build(*object, {{"Bone", -1, {0, 1, 0}, Identity(), {}}}));
    bone = animator->GetRig().BoneTransform(0);
    a = animator->AddState("A", Turn(0.f), 0.f);
    b = animator->AddState("B", Turn(90.f), 0.5f);
  }
  static PoseFunction Turn(float degrees) {
    return [degrees](const Rig&, float, Pose& pose) { pose.rotations[0] = AngleAxis(degrees, {0, 1, 0}); };
  }
  float BoneAngle() const { return SignedAngle(vec3(0, 0, 1), bone->Forward(), vec3(0, 1, 0)); }

  SceneObject* object;
  Animator* animator;
  Transform* bone;
  int a, b;
};

}  // namespace

TEST_F(AnimatorTest, StartsInTheFirstStateAndRunsAfterTheUpdates) {
  EXPECT_EQ(animator->CurrentState(), a);
  EXPECT_EQ(animator->CurrentStateName(), "A");
  EXPECT_EQ(Animator::StringToHash("B"), b);
  bone->SetLocalRotation(Euler(0, 45, 0));
  Step();
  EXPECT_NEAR(BoneAngle(), 0.f, 1e-3f);  // the pose was written in the frame
  EXPECT_NEAR(animator->StateTime(), 1.f / 60.f, 1e-6f);
}

TEST_F(AnimatorTest, HookSwitchesStatesWithACrossFade) {
  const int moving = Animator::StringToHash("IsMoving");
  animator->stateHook = [&](Animator& an) { return an.GetBool(moving) ? b : a; };
  animator->Evaluate(0.1f);
  EXPECT_NEAR(BoneAngle(), 0.f, 1e-3f);

  animator->SetBool("IsMoving", true);
  animator->Evaluate(0.f);
  EXPECT_EQ(animator->CurrentState(), b);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(BoneAngle(), 0.f, 1e-3f);
  animator->Evaluate(0.25f);  // half-way through B's 0.5 s fade (smoothstep: half-way too)
  EXPECT_NEAR(BoneAngle(), 45.f, 0.1f);
  animator->Evaluate(0.25f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(BoneAngle(), 90.f, 1e-3f);

  // Switching back in the middle of a fade starts from what is shown, without a jump.
  animator->stateHook = nullptr;
  animator->Play(a, 0.4f);
  animator->Evaluate(0.f);
  EXPECT_NEAR(BoneAngle(), 90.f, 1e-3f);
  animator->Evaluate(0.2f);
  EXPECT_NEAR(BoneAngle(), 45.f, 0.1f);
}

TEST_F(AnimatorTest, PlayIgnoresUnknownStatesAndRestartsOnRequest) {
  animator->Evaluate(1.f);
  animator->Play(Animator::StringToHash("Nowhere"));
  EXPECT_EQ(animator->CurrentState(), a);
  animator->Play(a);
  EXPECT_FLOAT_EQ(animator->StateTime(), 1.f);
  animator->Play(a, 0.f, true);
  EXPECT_FLOAT_EQ(animator->StateTime(), 0.f);
}

TEST_F(AnimatorTest, IKPassSeesThePoseAndRunsBeforeTheSolve) {
  std::vector<std::string> order;
  animator->Play(b, 0.f);
  auto sub = animator->OnAnimatorIK.Subscribe([&](Animator&) {
    order.push_back("ik");
    EXPECT_NEAR(BoneAngle(), 90.f, 1e-3f);
  });
  Step();
  EXPECT_EQ(order, std::vector<std::string>{"ik"});
}

TEST_F(AnimatorTest, GameTimeDrivesItAndAPausedGameFreezesIt) {
  Step(30);
  EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-4f);
  Time::SetTimeScale(0.f);
  Step(30);
  EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-4f);
  Time::SetTimeScale(1.f);
  animator->speed = 2.f;
  Step(30);
  EXPECT_NEAR(animator->StateTime(), 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, WithoutARigParametersAndHookStillWork) {
  auto* bare = scene.CreateObject("bare")->AddComponent<Animator>();
  int calls = 0;
  bare->stateHook = [&](Animator& an) {
    calls += an.ConsumeTrigger("Go") ? 1 : 0;
    return 0;
  };
  bare->SetTrigger("Go");
  Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(bare->HasRig());
  bare->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.f);
  Step();  // no chain: nothing to solve, nothing breaks
}

// A culled animator leaves its bones alone out of the camera's view, keeps its time and states, and
// poses again the frame it is seen; without a camera, or when told to, it always poses.
TEST_F(AnimatorTest, CullingSkipsThePoseOutOfViewOnly) {
  const testing_support::DrawingRenderer drawing;
  auto* cameraObject = scene.CreateObject("camera");
  cameraObject->transform().SetPosition({0, 1, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetScreenSize(100, 100);
  animator->Play(b, 0.f);

  animator->cullingMode = AnimatorCulling::CullUpdateTransforms;
  bone->SetLocalRotation(Euler(0, 45, 0));
  Step();
  EXPECT_FALSE(animator->WasCulled());  // in front of the camera
  EXPECT_NEAR(BoneAngle(), 90.f, 1e-3f);

  cameraObject->transform().SetEulerAngles({0, 180, 0});  // looking away
  bone->SetLocalRotation(Euler(0, 45, 0));
  animator->Play(a, 0.f);
  Step();
  EXPECT_TRUE(animator->WasCulled());
  EXPECT_NEAR(BoneAngle(), 45.f, 1e-3f);  // left as it was
  EXPECT_EQ(animator->CurrentState(), a);
  EXPECT_NEAR(animator->StateTime(), 1.f / 60.f, 1e-6f);

  cameraObject->transform().SetEulerAngles({0, 0, 0});
  Step();
  EXPECT_FALSE(animator->WasCulled());
  EXPECT_NEAR(BoneAngle(), 0.f, 1e-3f);  // the current state's pose, at once

  // No camera, culling asked; a camera looking away, culling not asked.
  for (const bool cameraOn : {false, true}) {
    animator->cullingMode = cameraOn ? AnimatorCulling::AlwaysAnimate : AnimatorCulling::CullUpdateTransforms;
    cameraObject->SetActive(cameraOn);
    cameraObject->transform().SetEulerAngles({0, 180, 0});
    bone->SetLocalRotation(Euler(0, 45, 0));
    Step();
    EXPECT_FALSE(animator->WasCulled()) << cameraOn;
    EXPECT_NEAR(BoneAngle(), 0.f, 1e-3f) << cameraOn;
  }
}

// Headless nothing is drawn, so nothing is seen: a culled animator leaves its bones in view of the
// camera too, and one that always animates still poses.
TEST_F(AnimatorTest, CullingSkipsThePoseWhileNothingIsDrawn) {
  auto* camera = scene.CreateObject("camera");
  camera->transform().SetPosition({0, 1, -10});
  camera->AddComponent<Camera>()->SetScreenSize(100, 100);
  animator->Play(b, 0.f);
  for (const bool culling : {true, false}) {
    animator->cullingMode = culling ? AnimatorCulling::CullUpdateTransforms : AnimatorCulling::AlwaysAnimate;
    bone->SetLocalRotation(Euler(0, 45, 0));
    Step();
    EXPECT_EQ(animator->WasCulled(), culling);
    EXPECT_NEAR(BoneAngle(), culling ? 45.f : 90.f, 1e-3f) << culling;
  }
}
