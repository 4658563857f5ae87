/*
 * Makes a simple hand of a palm, four three-jointed fingers and a two-jointed thumb, and gives it
 * a gripping and an open state. Bone names join the two halves: the builder names joints through
 * Joint and the state setup finds them by the same names. The rig must therefore be on the
 * animator before InstallHandStates runs.
 */
#include "engine/anim/HandRig.h"

#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

// The shape is centred half its length up, so it starts at its joint and reaches along +y to where
// the next joint sits.
BoneVisual Segment(float length, float thickness) {
  return {BoneVisual::Shape::Capsule, {thickness, length, thickness}, {0.f, length * 0.5f, 0.f}};
}

// Unscaled metres: x and baseY place the knuckle on the palm, and segments run from knuckle to
// tip.
struct FingerLayout {
  float x, baseY;
  float segments[3];
};
// At a 0.19 m hand: palm 0.09 m long, fingers 0.10 m (middle) from the knuckles.
constexpr FingerLayout kFingerLayout[4] = {
    {-0.033f, 0.090f, {0.042f, 0.026f, 0.022f}},
    {-0.011f, 0.092f, {0.045f, 0.030f, 0.024f}},
    {0.011f, 0.090f, {0.042f, 0.028f, 0.022f}},
    {0.033f, 0.084f, {0.034f, 0.022f, 0.019f}},
};

// Joint names count from 1 while the loops count from 0, hence the j + 1 in the callers.
std::string Joint(const char* finger, int index) { return std::string(finger) + std::to_string(index); }

}  // namespace

Rig BuildHandRig(SceneObject& root, const HandRigSettings& settings, const BoneVisualCallback& onBone) {
  // Scales every offset and thickness but no angle: a length of 0.38 gives k = 2 and doubles the
  // hand.
  const float k = settings.length / 0.19f;
  std::vector<BoneDesc> bones;
  // The palm must be pushed first, since the fingers and the thumb name index 0 as their parent;
  // -1 marks it as having none.
  bones.push_back({hand::kPalm, -1, vec3(0.f), Identity(),
                   {BoneVisual::Shape::Box, vec3(0.088f, 0.095f, 0.03f) * k, vec3(0.f, 0.045f, 0.f) * k}});
  for (int f = 0; f < 4; ++f) {
    const FingerLayout& l = kFingerLayout[f];
    int parent = 0;
    vec3 at(l.x, l.baseY, 0.f);
    for (int j = 0; j < 3; ++j) {
      bones.push_back({Joint(hand::kFingers[f], j + 1), parent, at * k, Identity(), Segment(l.segments[j] * k, 0.019f * k)});
      parent = int(bones.size() - 1);
      // The next joint sits at the end of this segment, in this joint's own space: 0.042 up for
      // the first finger. The value stays unscaled because k is applied when the bone is pushed.
      at = vec3(0.f, l.segments[j], 0.f);
    }
  }
  // The thumb leaves the palm's lower -x corner, pointing up and out.
  bones.push_back({Joint(hand::kThumb, 1), 0, vec3(-0.045f, 0.02f, 0.01f) * k, AngleAxis(35.f, {0, 0, 1}),
                   Segment(0.04f * k, 0.022f * k)});
  // The size is read before this bone is added, so the parent is the first thumb joint. The 0.04
  // offset must equal that joint's segment length, or the thumb would show a gap or an overlap.
  bones.push_back({Joint(hand::kThumb, 2), int(bones.size() - 1), vec3(0.f, 0.04f, 0.f) * k, Identity(),
                   Segment(0.032f * k, 0.02f * k)});
  return Rig::Build(root, std::move(bones), onBone);
}

void InstallHandStates(Animator& animator, float fadeSeconds) {
  const Rig& rig = animator.GetRig();
  // Grouped by row and not by finger: joints[0] holds all four knuckles, so one angle bends a
  // whole row.
  std::vector<int> joints[3];
  for (const char* finger : hand::kFingers)
    for (int j = 0; j < 3; ++j) joints[j].push_back(rig.FindBone(Joint(finger, j + 1)));
  const int palm = rig.FindBone(hand::kPalm);
  const int thumb1 = rig.FindBone(Joint(hand::kThumb, 1)), thumb2 = rig.FindBone(Joint(hand::kThumb, 2));

  // Captures by copy, because the states keep this function after InstallHandStates has returned.
  // The bend is multiplied on the right of the rest rotation, so it acts in the bone's own frame
  // and the thumb keeps its 35 degree tilt. Bones that were not found are skipped.
  auto curl = [=](Pose& pose, const float (&angles)[3], float thumbCurl) {
    for (int j = 0; j < 3; ++j)
      for (int bone : joints[j])
        if (bone >= 0) pose.rotations[std::size_t(bone)] = pose.rotations[std::size_t(bone)] * AngleAxis(angles[j], {1, 0, 0});
    for (int bone : {thumb1, thumb2})
      if (bone >= 0) pose.rotations[std::size_t(bone)] = pose.rotations[std::size_t(bone)] * AngleAxis(thumbCurl, {1, 0, 1});
  };
  // Bends add up along a finger: 85, 95 and 60 turn the tip 240 degrees from the palm, a closed
  // fist. The open state adds up to 18.
  const int grip = animator.AddState(hand::kGrip, [=](const Rig&, float t, Pose& pose) {
    curl(pose, {85.f, 95.f, 60.f}, 40.f);
    if (palm >= 0) {
      // A slow float, a few millimetres up and down.
      const float phase = 2.f * std::numbers::pi_v<float> * t / 2.4f;
      // Added to the rest position, which is set anew for each pass, so it does not drift. One
      // cycle takes 2.4 seconds: 0.006 up at 0.6, 0.006 down at 1.8, and no offset at time 0.
      pose.positions[std::size_t(palm)].y += 0.006f * std::sin(phase);
    }
  }, fadeSeconds);
  animator.AddState(hand::kOpen, [=](const Rig&, float, Pose& pose) { curl(pose, {8.f, 6.f, 4.f}, 5.f); }, fadeSeconds);
  // Starts in the grip without a fade, even if the animator already had another state. If the grip
  // is current already, the call changes nothing.
  animator.Play(grip, 0.f);
}

}  // namespace engine
