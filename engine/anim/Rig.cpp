/*
 * Creates the bone objects and moves poses on and off them. Build makes the hierarchy and pairs
 * left with right by name; from then on bone descriptions, objects, mirror indices and pose
 * entries all share one index. Animation fills a Pose from the rest placement, blends or mirrors
 * it as plain data, and touches the scene only in Apply.
 */
#include "engine/anim/Rig.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// "LeftHand" <-> "RightHand"; names without a side map to themselves.
std::string MirrorName(const std::string& name) {
  // "LeftHand" is cut at "Left" and becomes "" + "Right" + "Hand". Only the first side word found
  // is swapped.
  for (auto [a, b] : {std::pair{"Left", "Right"}, std::pair{"Right", "Left"}}) {
    const auto at = name.find(a);
    if (at != std::string::npos) return name.substr(0, at) + b + name.substr(at + std::string_view(a).size());
  }
  return name;
}

}  // namespace

Rig Rig::Build(SceneObject& root, std::vector<BoneDesc> bones, const BoneVisualCallback& onBone) {
  Rig rig;
  rig.root_ = &root;
  rig.bones_ = std::move(bones);
  std::vector<SceneObject*> made;
  for (std::size_t i = 0; i < rig.bones_.size(); ++i) {
    const BoneDesc& b = rig.bones_[i];
    DR_ASSERT(b.parent < int(i), "a bone's parent must come before it");
    // The range is tested again so that a parent index out of order hangs the bone on the root
    // instead of reading past `made`.
    SceneObject* parent = b.parent >= 0 && b.parent < int(i) ? made[std::size_t(b.parent)] : &root;
    SceneObject* bone = root.scene().CreateObject(b.name, parent);
    bone->transform().SetLocalPositionAndRotation(b.restPosition, b.restRotation);
    made.push_back(bone);
    rig.objects_.push_back(bone);
    // Runs once the bone is named, parented and placed, but before its children exist.
    if (onBone) onBone(*bone, b);
  }
  // Needs a second pass, because a left bone's partner comes later in the list. A bone with no
  // partner is paired with itself.
  rig.mirror_.resize(rig.bones_.size());
  for (std::size_t i = 0; i < rig.bones_.size(); ++i) {
    const int m = rig.FindBone(MirrorName(rig.bones_[i].name));
    rig.mirror_[i] = m >= 0 ? m : int(i);
  }
  return rig;
}

SceneObject* Rig::Root() const { return root_.Get(); }

int Rig::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return int(i);
  return -1;
}

Transform* Rig::BoneTransform(int index) const {
  if (index < 0 || std::size_t(index) >= objects_.size()) return nullptr;
  SceneObject* o = objects_[std::size_t(index)].Get();
  return o ? &o->transform() : nullptr;
}

Pose Rig::RestPose() const {
  Pose pose;
  ResetToRest(pose);
  return pose;
}

void Rig::ResetToRest(Pose& pose) const {
  // Resizing to the same bone count keeps the storage, so resetting a pose again and again does
  // not allocate.
  pose.positions.resize(bones_.size());
  pose.rotations.resize(bones_.size());
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    pose.positions[i] = bones_[i].restPosition;
    pose.rotations[i] = bones_[i].restRotation;
  }
}

void Rig::Apply(const Pose& pose) const {
  // A pose shorter than the rig moves only the bones it covers; the others stay where they are.
  const std::size_t n = std::min({bones_.size(), pose.positions.size(), pose.rotations.size()});
  for (std::size_t i = 0; i < n; ++i)
    if (Transform* t = BoneTransform(int(i))) t->SetLocalPositionAndRotation(pose.positions[i], pose.rotations[i]);
}

void BlendPoses(const Pose& from, const Pose& to, float t, Pose& out) {
  // The count comes from the positions alone, so both poses must have at least as many rotations.
  const std::size_t n = std::min(from.positions.size(), to.positions.size());
  out.positions.resize(n);
  out.rotations.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    out.positions[i] = Lerp(from.positions[i], to.positions[i], t);
    out.rotations[i] = Slerp(from.rotations[i], to.rotations[i], t);
  }
}

void MirrorPose(const Rig& rig, Pose& pose) {
  const std::size_t n = std::min(rig.BoneCount(), pose.positions.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto m = std::size_t(rig.Mirror(int(i)));
    // Testing m > i swaps each pair once; swapping again from the partner's side would undo it.
    // Middle bones have m == i and are only reflected below.
    if (m > i && m < n) {
      std::swap(pose.positions[i], pose.positions[m]);
      std::swap(pose.rotations[i], pose.rotations[m]);
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    vec3& p = pose.positions[i];
    quat& q = pose.rotations[i];
    p.x = -p.x;
    // A reflection in x keeps turns about x and reverses those about y and z: an arm spread by
    // Z(25) on the right becomes Z(-25) on the left.
    q = quat(q.w, q.x, -q.y, -q.z);
  }
}

}  // namespace engine
