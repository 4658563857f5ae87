/*
 * Drives complete character and hand rigs through their installed animation states and measures
 * the bones that result. A test builds an animator, sets parameters or IK goals on it, advances
 * it, then reads bone positions through the rig. Evaluate advances one animator by a chosen time,
 * while Step runs a whole scene frame. Parameters are only looked at during an evaluation, so
 * setting one shows nothing until the next advance. The expected numbers are lengths and heights
 * in the scene's units, with +z forward and the character's left on -x.
 */
#include "engine/anim/HumanoidStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/HandRig.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Names of the test's own: the states read whatever names the game gives them.
const HumanoidParameterNames kParams{"Walking", "Struck", "Fallen", "Flipped"};

// Builds humanoids in the fixture's scene and notes which shape each bone was given, so that the
// rig and the states can be checked together.
class HumanoidTest : public testing_support::SceneFixture {
 protected:
  // The rig is set before the states are installed on the animator. The callback files each bone's
  // shape under its name, so a second humanoid writes over the same keys instead of adding to the
  // map.
  Animator* Make(HumanoidAnimSettings settings = {}) {
    SceneObject* o = scene.CreateObject("humanoid");
    auto* an = o->AddComponent<Animator>();
    an->SetRig(BuildHumanoidRig(*o, {}, [&](SceneObject& bone, const BoneDesc& d) {
      visuals[bone.Name()] = d.visual.shape;
    }));
    InstallHumanoidStates(*an, kParams, settings);
    return an;
  }
  // Gives the joint's world position, so moving the character's root moves it too. The name must
  // be one the rig has, since the looked-up index is used without a check.
  static vec3 At(const Animator* an, const char* bone) {
    return an->GetRig().BoneTransform(an->GetRig().FindBone(bone))->Position();
  }
  // Runs the animator past any fade.
  static void Settle(Animator* an) {
    // 30 steps of 1/60 s make 0.5 s. Small steps let state changes and fades happen in order, as
    // they would over real frames.
    for (int i = 0; i < 30; ++i) an->Evaluate(1.f / 60.f);
  }

  std::map<std::string, BoneVisual::Shape> visuals;
};

}  // namespace

TEST_F(HumanoidTest, RigHasTheNamedBonesAtHumanProportions) {
  Animator* an = Make();
  const Rig& rig = an->GetRig();
  EXPECT_EQ(rig.BoneCount(), 16u);
  EXPECT_EQ(visuals.size(), 16u);
  for (const char* name : {humanoid::kHips, humanoid::kSpine, humanoid::kChest, humanoid::kHead, humanoid::kHand[0],
                           humanoid::kFoot[1], humanoid::kLowerArm[1], humanoid::kUpperLeg[0]})
    EXPECT_GE(rig.FindBone(name), 0) << name;
  EXPECT_EQ(visuals["LeftUpperArm"], BoneVisual::Shape::Capsule);
  EXPECT_EQ(visuals["Head"], BoneVisual::Shape::Box);
  const BoneDesc& head = rig.Bone(rig.FindBone(humanoid::kHead));
  // The top of the head is the joint's height, plus the box's centre offset, plus half the box's
  // height. Together they must come to 1.8.
  EXPECT_NEAR(At(an, humanoid::kHead).y + head.visual.center.y + head.visual.size.y / 2, 1.8f, 0.01f);
  EXPECT_NEAR(At(an, humanoid::kFoot[0]).y, 0.04f, 0.01f);
  EXPECT_LT(At(an, humanoid::kHand[0]).x, 0.f);  // its left is -x
  EXPECT_EQ(rig.Mirror(rig.FindBone("LeftFoot")), rig.FindBone("RightFoot"));

  SceneObject* tall = scene.CreateObject("tall");
  // 3.6 is twice the 1.8 of the default figure, so this shows that the joints follow the requested
  // height.
  const Rig big = BuildHumanoidRig(*tall, {.height = 3.6f});
  EXPECT_NEAR(big.BoneTransform(big.FindBone(humanoid::kHips))->Position().y, 1.9f, 1e-4f);
}

TEST_F(HumanoidTest, RunCycleSwingsTheLegsInTurn) {
  Animator* an = Make();
  EXPECT_EQ(an->CurrentStateName(), humanoid::kIdle);
  an->SetBool(kParams.moving, true);
  Settle(an);
  EXPECT_EQ(an->CurrentStateName(), humanoid::kRun);
  // Over one 0.66 s cycle each foot goes well forward and back, and the right foot does what
  // the left did half a cycle earlier.
  const int frames = 40;
  std::vector<float> left, right;
  for (int i = 0; i < 2 * frames; ++i) {
    // One step is 0.66 / 40 = 0.0165 s, so 40 samples make a cycle and the loop records two of
    // them.
    an->Evaluate(0.66f / frames);
    left.push_back(At(an, humanoid::kFoot[0]).z);
    right.push_back(At(an, humanoid::kFoot[1]).z);
  }
  EXPECT_LT(*std::min_element(left.begin(), left.end()), -0.15f);
  EXPECT_GT(*std::max_element(left.begin(), left.end()), 0.15f);
  // Half a cycle is 20 samples, so right[20] is compared with left[0]. The second recorded cycle
  // keeps the shifted indices inside the vectors.
  for (int i = 0; i < frames; ++i) EXPECT_NEAR(right[std::size_t(i + frames / 2)], left[std::size_t(i)], 1e-3f) << i;
  for (int i = 0; i < frames; ++i) EXPECT_NEAR(left[std::size_t(i + frames)], left[std::size_t(i)], 1e-3f) << i;

  an->SetBool(kParams.moving, false);
  Settle(an);
  EXPECT_EQ(an->CurrentStateName(), humanoid::kIdle);
  EXPECT_NEAR(At(an, humanoid::kFoot[0]).z, 0.f, 0.01f);
}

TEST_F(HumanoidTest, HitPlaysOnceThenReturns) {
  Animator* an = Make();
  an->SetBool(kParams.moving, true);
  Settle(an);
  an->SetTrigger(kParams.hit);
  an->Evaluate(1.f / 60.f);
  EXPECT_EQ(an->CurrentStateName(), humanoid::kHit);
  EXPECT_FALSE(an->GetTrigger(kParams.hit));  // consumed by the look
  // The evaluation that consumed the trigger entered the state at time 0. 20 more frames bring it
  // to about 0.33 s, still in the hit; after 40, about 0.67 s, it is over. The moving flag is
  // still set, so it goes back to the run and not to idle.
  for (int i = 0; i < 20; ++i) an->Evaluate(1.f / 60.f);
  EXPECT_EQ(an->CurrentStateName(), humanoid::kHit);
  for (int i = 0; i < 20; ++i) an->Evaluate(1.f / 60.f);
  EXPECT_EQ(an->CurrentStateName(), humanoid::kRun);

  // A second hit during a hit starts it again.
  an->SetTrigger(kParams.hit);
  an->Evaluate(0.2f);
  an->SetTrigger(kParams.hit);
  an->Evaluate(1.f / 60.f);
  // A restarted state reads 0 after the evaluation that starts it. Had the first hit simply gone
  // on, the time would be at least 1/60 s.
  EXPECT_NEAR(an->StateTime(), 0.f, 1e-6f);
}

TEST_F(HumanoidTest, DeadLiesDownAndStaysDown) {
  Animator* an = Make();
  an->SetTrigger(kParams.dead);
  Settle(an);
  EXPECT_EQ(an->CurrentStateName(), humanoid::kDead);
  const vec3 head = At(an, humanoid::kHead), hips = At(an, humanoid::kHips);
  EXPECT_LT(head.y, 0.35f);
  EXPECT_LT(hips.y, 0.35f);
  EXPECT_GT(glm::distance(vec2(head.x, head.z), vec2(hips.x, hips.z)), 0.4f);  // lying along the ground
  for (const char* foot : humanoid::kFoot) EXPECT_LT(At(an, foot).y, 0.35f);

  // Neither movement nor a hit may bring a dead character back to its feet.
  an->SetBool(kParams.moving, true);
  an->SetTrigger(kParams.hit);
  Settle(an);
  EXPECT_EQ(an->CurrentStateName(), humanoid::kDead);

  // The moving flag was left on above, so ending in idle shows that Rebind clears the parameters
  // as well as leaving the dead state. Were the flag kept, the character would run.
  an->Rebind();
  Settle(an);
  EXPECT_EQ(an->CurrentStateName(), humanoid::kIdle);
  EXPECT_GT(At(an, humanoid::kHead).y, 1.5f);
}

TEST_F(HumanoidTest, MirroredStrafeIsTheMirrorImage) {
  HumanoidAnimSettings strafing;
  strafing.locomotion = HumanoidAnimSettings::Locomotion::Strafe;
  Animator* plain = Make(strafing);
  Animator* mirrored = Make(strafing);
  for (Animator* an : {plain, mirrored}) an->SetBool(kParams.moving, true);
  mirrored->SetBool(kParams.mirrored, true);
  Settle(plain);
  Settle(mirrored);
  EXPECT_EQ(plain->CurrentStateName(), humanoid::kStrafe);
  EXPECT_EQ(mirrored->CurrentStateName(), humanoid::kStrafeMirrored);
  // Both animators had the same steps so far and get the same ones here, so their cycles stay in
  // phase and can be compared frame by frame.
  for (int i = 0; i < 10; ++i) {
    plain->Evaluate(0.037f);
    mirrored->Evaluate(0.037f);
    for (int side = 0; side < 2; ++side) {
      // A mirror image swaps sides: the left foot of one is held against the right foot of the
      // other, with x negated. This works because both roots stand at x = 0.
      const vec3 p = At(plain, humanoid::kFoot[side]), m = At(mirrored, humanoid::kFoot[1 - side]);
      EXPECT_NEAR(p.x, -m.x, 1e-4f);
      EXPECT_NEAR(p.y, m.y, 1e-4f);
      EXPECT_NEAR(p.z, m.z, 1e-4f);
    }
    EXPECT_NEAR(At(plain, humanoid::kHead).x, -At(mirrored, humanoid::kHead).x, 1e-4f);
  }
  // The flag flips the strafe while moving.
  mirrored->SetBool(kParams.mirrored, false);
  // The state name changes in the first evaluation after the flag does, without waiting for a fade
  // to end.
  mirrored->Evaluate(0.01f);
  EXPECT_EQ(mirrored->CurrentStateName(), humanoid::kStrafe);
}

TEST_F(HumanoidTest, HandGoalsAreReachedAfterThePose) {
  Animator* an = Make();
  an->SetBool(kParams.moving, true);
  Settle(an);
  SceneObject* root = &an->sceneObject();
  // The root is moved and turned so that mixing up world and local space would miss the goal. The
  // target is given in the character's space and converted to world space for the animator.
  root->transform().SetPosition({3, 0, 10});
  root->transform().SetRotation(Euler(0, 30, 0));
  const vec3 target = root->transform().TransformPoint({0.25f, 1.3f, 0.45f});
  an->SetIKPosition(AvatarIKGoal::RightHand, target);
  an->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.f);
  const quat rot = root->transform().Rotation() * Euler(-60, 0, 0);
  an->SetIKRotation(AvatarIKGoal::RightHand, rot);
  an->SetIKRotationWeight(AvatarIKGoal::RightHand, 1.f);
  // The run cycle goes on swinging the arm underneath, so the hand must be brought back to the
  // goal in every frame.
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    EXPECT_LT(glm::distance(At(an, humanoid::kHand[1]), target), 1e-3f) << frame;
  }
  const Transform* hand = an->GetRig().BoneTransform(an->GetRig().FindBone(humanoid::kHand[1]));
  EXPECT_LT(Angle(hand->Rotation(), rot), 0.1f);
  // The elbow bends back and out, away from the body.
  const vec3 elbow = root->transform().InverseTransformPoint(At(an, humanoid::kLowerArm[1]));
  // Both joints are taken into the character's own space, where +x is its right whatever way it
  // faces.
  const vec3 shoulder = root->transform().InverseTransformPoint(At(an, humanoid::kUpperArm[1]));
  EXPECT_GT(elbow.x, shoulder.x);
  // Back to weight 0: the run cycle has the hand again.
  an->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.f);
  // Position and rotation have separate weights, so both must go to 0 to release the hand.
  an->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.f);
  Step();
  EXPECT_GT(glm::distance(At(an, humanoid::kHand[1]), target), 0.1f);
}

TEST_F(HumanoidTest, FeetGoalsAndWeightZero) {
  Animator* an = Make();
  Settle(an);
  // With weight 0 the goals change nothing.
  const vec3 restFoot = At(an, humanoid::kFoot[0]);
  an->SetIKPosition(AvatarIKGoal::LeftFoot, {0, 0.5f, 0.5f});
  // A step of zero time writes the pose again without advancing it, so any difference in the foot
  // comes from the goal alone.
  an->Evaluate(0.f);
  EXPECT_LT(glm::distance(At(an, humanoid::kFoot[0]), restFoot), 1e-5f);
  // Weight 1: a step up onto a box, the knee forward.
  an->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.f);
  an->Evaluate(0.f);
  EXPECT_LT(glm::distance(At(an, humanoid::kFoot[0]), vec3(0, 0.5f, 0.5f)), 1e-3f);
  EXPECT_GT(At(an, humanoid::kLowerLeg[0]).z, 0.3f);
  // Out of reach: straight towards it.
  an->SetIKPosition(AvatarIKGoal::RightFoot, {0.1f, 0.f, -3.f});
  an->SetIKPositionWeight(AvatarIKGoal::RightFoot, 1.f);
  an->Evaluate(0.f);
  const vec3 hip = At(an, humanoid::kUpperLeg[1]);
  // 0.86 is the leg's full length. The target lies about 3 behind the character, so the foot stops
  // at that distance from the hip.
  EXPECT_NEAR(glm::distance(hip, At(an, humanoid::kFoot[1])), 0.86f, 1e-3f);
}

TEST_F(HumanoidTest, HandRigGripsAndOpens) {
  SceneObject* o = scene.CreateObject("hand");
  auto* an = o->AddComponent<Animator>();
  int bones = 0;
  // The callback runs once for each bone, which lets the counter stand for the number of bones
  // built.
  an->SetRig(BuildHandRig(*o, {}, [&](SceneObject&, const BoneDesc&) { ++bones; }));
  EXPECT_EQ(bones, 15);
  InstallHandStates(*an);
  EXPECT_EQ(an->CurrentStateName(), hand::kGrip);
  an->Evaluate(0.1f);
  const Rig& rig = an->GetRig();
  const vec3 palm = rig.BoneTransform(rig.FindBone(hand::kPalm))->Position();
  const vec3 tip = rig.BoneTransform(rig.FindBone("Middle3"))->Position();
  EXPECT_GT(tip.z, palm.z + 0.02f);  // curled round towards the palm side
  // With no fade, a single evaluation of zero time is enough to show the complete open pose.
  an->Play(Animator::StringToHash(hand::kOpen), 0.f);
  an->Evaluate(0.f);
  const vec3 open = rig.BoneTransform(rig.FindBone("Middle3"))->Position();
  EXPECT_GT(open.y, tip.y + 0.03f);  // straightened out
}
