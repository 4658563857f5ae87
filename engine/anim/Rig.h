#pragma once
// Rig: the bones of a procedural character, built as a hierarchy of scene objects under a root
// object, with their rest placement, left/right mirror pairs and the limb chains IK can bend.
//
// A Pose is one local position and rotation per bone, in bone order; Apply writes it onto the
// bone transforms. Bones are held by Ref: a bone object destroyed by someone else is skipped.
// The rig does not draw anything: a BoneVisualCallback, called once per bone as it is made,
// lets content add its boxes and capsules (the visual hint says which shape and size fit).
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
inline constexpr int kIKGoalCount = 4;

struct BoneVisual {
  enum class Shape { None, Box, Capsule };
  Shape shape = Shape::None;
  vec3 size{0.f};    // box: full size; capsule: (diameter, height, diameter), standing along local y
  vec3 center{0.f};  // in the bone's local space
};

struct BoneDesc {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1: child of the rig root
  vec3 restPosition{0.f};
  quat restRotation{1.f, 0.f, 0.f, 0.f};
  BoneVisual visual;
};

using BoneVisualCallback = std::function<void(SceneObject& bone, const BoneDesc& desc)>;

struct Pose {
  std::vector<vec3> positions;
  std::vector<quat> rotations;
};

// Upper bone, lower bone and end bone of a limb; `hint` is the way the middle joint bends, in
// the rig root's space (a knee forward, an elbow back and out).
struct IKChain {
  int root = -1, mid = -1, end = -1;
  vec3 hint{0.f, 0.f, 1.f};
  bool Valid() const { return root >= 0 && mid >= 0 && end >= 0; }
};

class Rig {
 public:
  Rig() = default;
  // Creates one object per bone (named after it) under `root`, at its rest placement.
  static Rig Build(SceneObject& root, std::vector<BoneDesc> bones, const BoneVisualCallback& onBone = {});

  std::size_t BoneCount() const { return bones_.size(); }
  const BoneDesc& Bone(int index) const { return bones_[std::size_t(index)]; }
  int FindBone(std::string_view name) const;  // -1 when absent
  // The bone's transform, or null (bad index, destroyed bone).
  Transform* BoneTransform(int index) const;
  SceneObject* Root() const;
  int Mirror(int index) const { return mirror_[std::size_t(index)]; }  // itself for middle bones

  void SetChain(AvatarIKGoal goal, const IKChain& chain) { chains_[std::size_t(goal)] = chain; }
  const IKChain& Chain(AvatarIKGoal goal) const { return chains_[std::size_t(goal)]; }

  Pose RestPose() const;
  void ResetToRest(Pose& pose) const;  // same as RestPose, reusing the buffers
  void Apply(const Pose& pose) const;

 private:
  Ref<SceneObject> root_;
  std::vector<BoneDesc> bones_;
  std::vector<Ref<SceneObject>> objects_;
  std::vector<int> mirror_;
  std::array<IKChain, kIKGoalCount> chains_{};
};

// Pose helpers.
void BlendPoses(const Pose& from, const Pose& to, float t, Pose& out);  // t in [0, 1]
// Left becomes right: each bone takes its mirror bone's placement reflected across the yz plane.
void MirrorPose(const Rig& rig, Pose& pose);

}  // namespace engine
