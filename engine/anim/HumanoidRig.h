#pragma once
// The humanoid rig: a person about 1.8 m tall standing on the root's origin, facing the root's
// +z, built from named bones (hips, spine, chest, head, and upper/lower arm, hand, upper/lower
// leg and foot on each side; its left is -x). At rest every bone has no rotation and the limbs
// hang straight down, so a bone's local axes are the character's axes.
// IK chains: arms (upper arm, lower arm, hand) bend their elbows back and out, legs (upper leg,
// lower leg, foot) bend their knees forward.
#include "engine/anim/Rig.h"

namespace engine {

namespace humanoid {
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kSpine = "Spine";
inline constexpr const char* kChest = "Chest";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kUpperArm[2] = {"LeftUpperArm", "RightUpperArm"};
inline constexpr const char* kLowerArm[2] = {"LeftLowerArm", "RightLowerArm"};
inline constexpr const char* kHand[2] = {"LeftHand", "RightHand"};
inline constexpr const char* kUpperLeg[2] = {"LeftUpperLeg", "RightUpperLeg"};
inline constexpr const char* kLowerLeg[2] = {"LeftLowerLeg", "RightLowerLeg"};
inline constexpr const char* kFoot[2] = {"LeftFoot", "RightFoot"};
}  // namespace humanoid

struct HumanoidRigSettings {
  float height = 1.8f;  // every proportion scales with it
};

Rig BuildHumanoidRig(SceneObject& root, const HumanoidRigSettings& settings = {},
                     const BoneVisualCallback& onBone = {});

// Bone indices of a humanoid rig, looked up once by name ([0] left, [1] right; -1 when absent).
struct HumanoidBoneIds {
  int hips = -1, spine = -1, chest = -1, head = -1;
  int upperArm[2] = {-1, -1}, lowerArm[2] = {-1, -1}, hand[2] = {-1, -1};
  int upperLeg[2] = {-1, -1}, lowerLeg[2] = {-1, -1}, foot[2] = {-1, -1};
  static HumanoidBoneIds Find(const Rig& rig);
};

}  // namespace engine
