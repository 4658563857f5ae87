/*
 * Turns a table of joints, laid out for a 1.8 m figure, into a scaled Rig and then gives it its
 * four IK limbs. Bones are gathered parent first, because a child refers to its parent by the
 * index it got when added. Rig::Build makes the objects, and the IK chains are set afterwards by
 * looking the finished bones up by name. The same names later yield the index table that pose code
 * uses.
 */
#include "engine/anim/HumanoidRig.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

// A limb bone hanging down `length` from its joint, drawn as a capsule of `thickness`.
BoneVisual Limb(float length, float thickness) {
  return {BoneVisual::Shape::Capsule, {thickness, length, thickness}, {0.f, -length * 0.5f, 0.f}};
}
BoneVisual Block(const vec3& size, const vec3& center) { return {BoneVisual::Shape::Box, size, center}; }

}  // namespace

Rig BuildHumanoidRig(SceneObject& root, const HumanoidRigSettings& settings, const BoneVisualCallback& onBone) {
  using namespace humanoid;
  // A height of 0.9 gives k = 0.5, which halves every offset and every visual alike.
  const float k = settings.height / 1.8f;
  // Proportions of a 1.8 m figure: hips 0.95 m up, shoulders 1.53 m, top of the head 1.8 m.
  const float upperArm = 0.30f * k, lowerArm = 0.27f * k, upperLeg = 0.44f * k, lowerLeg = 0.42f * k;
  std::vector<BoneDesc> bones;
  // Scales the joint offset itself but takes the visual already scaled, so callers multiply box
  // and limb sizes by k and leave `at` in 1.8 m metres.
  auto add = [&](const char* name, int parent, vec3 at, BoneVisual visual) {
    bones.push_back({name, parent, at * k, Identity(), visual});
    return int(bones.size() - 1);
  };
  const int hips = add(kHips, -1, {0.f, 0.95f, 0.f}, Block(vec3(0.32f, 0.16f, 0.18f) * k, vec3(0.f, 0.02f, 0.f) * k));
  const int spine = add(kSpine, hips, {0.f, 0.12f, 0.f}, Block(vec3(0.28f, 0.22f, 0.16f) * k, vec3(0.f, 0.11f, 0.f) * k));
  const int chest = add(kChest, spine, {0.f, 0.22f, 0.f}, Block(vec3(0.38f, 0.30f, 0.20f) * k, vec3(0.f, 0.14f, 0.f) * k));
  add(kHead, chest, {0.f, 0.30f, 0.f}, Block(vec3(0.18f, 0.21f, 0.20f) * k, vec3(0.f, 0.105f, 0.01f) * k));
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.f : 1.f;
    const int ua = add(kUpperArm[side], chest, {0.23f * x, 0.25f, 0.f}, Limb(upperArm, 0.09f * k));
    // The drop to the elbow repeats the 0.30 of upperArm, so the capsule ends where the next joint
    // starts. The other limb joints pair up the same way; change both numbers together.
    const int la = add(kLowerArm[side], ua, {0.f, -0.30f, 0.f}, Limb(lowerArm, 0.08f * k));
    add(kHand[side], la, {0.f, -0.27f, 0.f}, Block(vec3(0.05f, 0.16f, 0.09f) * k, vec3(0.f, -0.08f, 0.f) * k));
  }
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.f : 1.f;
    const int ul = add(kUpperLeg[side], hips, {0.10f * x, -0.05f, 0.f}, Limb(upperLeg, 0.14f * k));
    const int ll = add(kLowerLeg[side], ul, {0.f, -0.44f, 0.f}, Limb(lowerLeg, 0.11f * k));
    // The ankle rests at 0.95 - 0.05 - 0.44 - 0.42 = 0.04 m; the box reaches another 0.01 + 0.03 m
    // down, which puts the sole at height 0.
    add(kFoot[side], ll, {0.f, -0.42f, 0.f}, Block(vec3(0.10f, 0.06f, 0.24f) * k, vec3(0.f, -0.01f, 0.07f) * k));
  }
  Rig rig = Rig::Build(root, std::move(bones), onBone);

  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.f : 1.f;
    // The hint mirrors with the side: x is -0.5 on the left and +0.5 on the right, so each elbow
    // points away from the body.
    IKChain arm{rig.FindBone(kUpperArm[side]), rig.FindBone(kLowerArm[side]), rig.FindBone(kHand[side]),
                glm::normalize(vec3(0.5f * x, 0.f, -1.f))};
    IKChain leg{rig.FindBone(kUpperLeg[side]), rig.FindBone(kLowerLeg[side]), rig.FindBone(kFoot[side]), vec3(0, 0, 1)};
    rig.SetChain(side == 0 ? AvatarIKGoal::LeftHand : AvatarIKGoal::RightHand, arm);
    rig.SetChain(side == 0 ? AvatarIKGoal::LeftFoot : AvatarIKGoal::RightFoot, leg);
  }
  return rig;
}

HumanoidBoneIds HumanoidBoneIds::Find(const Rig& rig) {
  using namespace humanoid;
  HumanoidBoneIds ids;
  ids.hips = rig.FindBone(kHips);
  ids.spine = rig.FindBone(kSpine);
  ids.chest = rig.FindBone(kChest);
  ids.head = rig.FindBone(kHead);
  for (int s = 0; s < 2; ++s) {
    ids.upperArm[s] = rig.FindBone(kUpperArm[s]);
    ids.lowerArm[s] = rig.FindBone(kLowerArm[s]);
    ids.hand[s] = rig.FindBone(kHand[s]);
    ids.upperLeg[s] = rig.FindBone(kUpperLeg[s]);
    ids.lowerLeg[s] = rig.FindBone(kLowerLeg[s]);
    ids.foot[s] = rig.FindBone(kFoot[s]);
  }
  return ids;
}

}  // namespace engine
