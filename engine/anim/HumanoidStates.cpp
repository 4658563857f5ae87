/*
 * Computes the character's poses from sines and fixed angles, with no stored clips, and decides
 * which one plays. Installing registers one callback per state; each wraps the pose in a
 * PoseWriter scaled to the rig and calls a pose function with a cycle phase or the time in the
 * state. A hook then reads the parameters and returns the state wanted. Pose functions write only
 * the bones they move, so they count on the pose holding the rest placement when they start.
 */
#include "engine/anim/HumanoidStates.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/HumanoidRig.h"

namespace engine {
namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// In a product such as Z(a) * X(b) the right-hand turn acts first, so an arm is swung forwards or
// back and then spread sideways.
quat X(float degrees) { return AngleAxis(degrees, {1, 0, 0}); }
quat Y(float degrees) { return AngleAxis(degrees, {0, 1, 0}); }
quat Z(float degrees) { return AngleAxis(degrees, {0, 0, 1}); }

// Writes into a pose by bone id, skipping bones the rig lacks. Angles in degrees; on the
// character's axes a positive turn about x swings a hanging limb backwards and tips the upper
// body forwards, a positive turn about z swings a hanging limb towards +x.
struct PoseWriter {
  // Borrowed, so a writer must not outlive the pose callback it was made in.
  Pose& pose;
  float scale;  // the rig's height over 1.8 m
  void Rotate(int bone, const quat& q) const {
    if (bone >= 0) pose.rotations[std::size_t(bone)] = q;
  }
  // Adds to the position already there. On a pose not reset to rest, the offset would pile up from
  // one evaluation to the next.
  void Move(int bone, const vec3& metresAt18) const {
    if (bone >= 0) pose.positions[std::size_t(bone)] += metresAt18 * scale;
  }
  // Replaces the rest position instead of adding to it, for a pose whose height has nothing to do
  // with standing.
  void Place(int bone, const vec3& metresAt18) const {
    if (bone >= 0) pose.positions[std::size_t(bone)] = metresAt18 * scale;
  }
};

// [0] is the left side (-x), [1] the right; `out` is -1 for the left, +1 for the right.
constexpr float Out(int side) { return side == 0 ? -1.f : 1.f; }

void IdlePose(const HumanoidBoneIds& b, const PoseWriter& w, float phase) {
  const float breath = std::sin(phase);
  w.Rotate(b.spine, X(1.5f * breath));
  w.Rotate(b.chest, X(1.f * breath));
  // The drop runs from 0 at phase 0 to 0.01 m at half a cycle, so the hips never rise above rest
  // and the legs are not pulled off the ground.
  w.Move(b.hips, {0.f, -0.005f * (1.f - std::cos(phase)), 0.f});
  for (int s = 0; s < 2; ++s) {
    w.Rotate(b.upperArm[s], Z(6.f * Out(s)) * X(-4.f));
    w.Rotate(b.lowerArm[s], X(-12.f));
  }
}

void RunPose(const HumanoidBoneIds& b, const PoseWriter& w, float phase) {
  const float s = std::sin(phase), c = std::cos(phase);
  // The absolute sine bobs twice per cycle, once per step: from 0.03 m below rest with the legs
  // passing to 0.02 m above it at full stride.
  w.Move(b.hips, {0.f, -0.03f + 0.05f * std::fabs(s), 0.f});
  w.Rotate(b.hips, Y(8.f * s));
  // Spine and chest each turn 6 degrees against the hips' 8, so the chest ends up about 4 degrees
  // the other way, countering the stride.
  w.Rotate(b.spine, X(10.f) * Y(-6.f * s));
  w.Rotate(b.chest, X(4.f) * Y(-6.f * s));
  // Takes back 8 of the 14 degrees that spine and chest lean forwards, keeping the face closer to
  // level.
  w.Rotate(b.head, X(-8.f));
  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? 1.f : -1.f;  // the left leg leads when sin > 0
    const float swing = s * sign, drive = c * sign;
    w.Rotate(b.upperLeg[side], X(-40.f * swing));
    w.Rotate(b.lowerLeg[side], X(10.f + 65.f * std::max(0.f, drive)));  // the knee folds as the leg swings through
    w.Rotate(b.foot[side], X(-10.f * swing));
    // Swings opposite to the leg on the same side: at swing = 1 the thigh is 40 degrees forwards
    // and the arm 35 degrees back.
    w.Rotate(b.upperArm[side], Z(10.f * Out(side)) * X(35.f * swing));
    w.Rotate(b.lowerArm[side], X(-80.f));
  }
}

void StrafePose(const HumanoidBoneIds& b, const PoseWriter& w, float phase) {
  // Side steps towards +x: the right leg reaches out, the left one follows.
  const float s = std::sin(phase);
  w.Move(b.hips, {0.03f * s, -0.04f + 0.02f * std::fabs(s), 0.f});
  w.Rotate(b.spine, X(6.f) * Z(-6.f));
  w.Rotate(b.head, Z(4.f));
  // Each leg moves in its own half of the cycle: the right one opens from 6 to 22 degrees while
  // sin > 0, the left one goes from -6 to 4 while sin < 0.
  w.Rotate(b.upperLeg[1], Z(6.f + 16.f * std::max(0.f, s)));
  w.Rotate(b.upperLeg[0], Z(-6.f + 10.f * std::max(0.f, -s)));
  for (int side = 0; side < 2; ++side) {
    const float lift = side == 1 ? std::max(0.f, s) : std::max(0.f, -s);
    w.Rotate(b.lowerLeg[side], X(15.f + 35.f * lift));
    w.Rotate(b.upperArm[side], Z(25.f * Out(side)) * X(-30.f));
    w.Rotate(b.lowerArm[side], X(-70.f));
  }
}

void HitPose(const HumanoidBoneIds& b, const PoseWriter& w, float t, float duration) {
  // A quick flinch backwards that eases out over the rest of the hit.
  const float u = Clamp01(duration > 0.f ? t / duration : 1.f);
  // Rises to 1 over the first quarter, then falls back to 0. For a 0.45 s hit the peak comes at
  // about 0.11 s, and u = 0.625 gives a = 0.5.
  const float a = u < 0.25f ? u / 0.25f : 1.f - (u - 0.25f) / 0.75f;
  w.Move(b.hips, {0.f, -0.04f * a, -0.06f * a});
  w.Rotate(b.spine, X(-18.f * a));
  w.Rotate(b.chest, X(-10.f * a));
  w.Rotate(b.head, X(-15.f * a));
  for (int s = 0; s < 2; ++s) {
    w.Rotate(b.upperArm[s], Z((15.f + 45.f * a) * Out(s)) * X(-25.f * a));
    w.Rotate(b.lowerArm[s], X(-40.f));
    w.Rotate(b.upperLeg[s], X(-10.f * a));
    w.Rotate(b.lowerLeg[s], X(20.f * a));
  }
}

void DeadPose(const HumanoidBoneIds& b, const PoseWriter& w) {
  // Flat on the back, head towards -z, limbs spread.
  w.Place(b.hips, {0.f, 0.12f, 0.2f});
  w.Rotate(b.hips, X(-90.f));
  w.Rotate(b.head, Y(25.f));
  for (int s = 0; s < 2; ++s) {
    w.Rotate(b.upperArm[s], Z(70.f * Out(s)));
    w.Rotate(b.lowerArm[s], Z(15.f * Out(s)));
    w.Rotate(b.upperLeg[s], Z(12.f * Out(s)));
    w.Rotate(b.lowerLeg[s], X(5.f));
    w.Rotate(b.foot[s], X(-60.f));
  }
}

float RigScale(const Rig& rig, const HumanoidBoneIds& b) {
  // Recovers the build scale from the hips' rest height, so 0.475 m gives 0.5. The 0.95 must match
  // the hips offset in BuildHumanoidRig.
  return b.hips >= 0 ? rig.Bone(b.hips).restPosition.y / 0.95f : 1.f;
}

}  // namespace

void InstallHumanoidStates(Animator& animator, const HumanoidParameterNames& names,
                           const HumanoidAnimSettings& settings) {
  using namespace humanoid;
  // Indices are captured by value in every callback, so they fit only the bone order the rig has
  // at this moment.
  const HumanoidBoneIds bones = HumanoidBoneIds::Find(animator.GetRig());
  auto writer = [bones](const Rig& rig, Pose& pose) { return PoseWriter{pose, RigScale(rig, bones)}; };
  // Phase in radians: 0.33 s into a 0.66 s run cycle gives pi. A cycle length of zero or less
  // holds the pose at phase 0.
  auto cycle = [](float t, float seconds) { return kTau * (seconds > 0.f ? t / seconds : 0.f); };
  const HumanoidAnimSettings st = settings;

  const int idle = animator.AddState(kIdle, [=](const Rig& rig, float t, Pose& pose) {
    IdlePose(bones, writer(rig, pose), cycle(t, st.idleCycleSeconds));
  }, st.fadeSeconds);
  const int run = animator.AddState(kRun, [=](const Rig& rig, float t, Pose& pose) {
    RunPose(bones, writer(rig, pose), cycle(t, st.runCycleSeconds));
  }, st.fadeSeconds);
  const int strafe = animator.AddState(kStrafe, [=](const Rig& rig, float t, Pose& pose) {
    StrafePose(bones, writer(rig, pose), cycle(t, st.strafeCycleSeconds));
  }, st.fadeSeconds);
  const int strafeMirrored = animator.AddState(kStrafeMirrored, [=](const Rig& rig, float t, Pose& pose) {
    StrafePose(bones, writer(rig, pose), cycle(t, st.strafeCycleSeconds));
    // Has to come last, because it reflects the whole pose, including bones the strafe left at
    // rest.
    MirrorPose(rig, pose);
  }, st.fadeSeconds);
  const int hit = animator.AddState(kHit, [=](const Rig& rig, float t, Pose& pose) {
    HitPose(bones, writer(rig, pose), t, st.hitSeconds);
  }, 0.08f);
  const int dead = animator.AddState(kDead, [=](const Rig& rig, float, Pose& pose) {
    DeadPose(bones, writer(rig, pose));
  }, st.deadFadeSeconds);

  AnimParameters& p = animator.Parameters();
  p.Add(names.moving, AnimParameterType::Bool);
  p.Add(names.hit, AnimParameterType::Trigger);
  p.Add(names.dead, AnimParameterType::Trigger);
  p.Add(names.mirrored, AnimParameterType::Bool);
  // Hashed once here, so the hook does not work on strings each time it runs.
  const int isMoving = Animator::StringToHash(names.moving), isHit = Animator::StringToHash(names.hit);
  const int isDead = Animator::StringToHash(names.dead), isMirror = Animator::StringToHash(names.mirrored);

  animator.Play(idle, 0.f);
  // The order of the tests is the priority. Death is checked before the hit, so if both triggers
  // are set at once the character dies and the hit is not consumed.
  animator.stateHook = [=](Animator& a) {
    if (a.CurrentState() == dead) return dead;
    if (a.ConsumeTrigger(isDead)) return dead;
    if (a.ConsumeTrigger(isHit)) {
      // Played explicitly, since returning `hit` while already in it would not by itself ask for a
      // restart.
      a.Play(hit, -1.f, true);
      return hit;
    }
    // Holds the flinch against the movement tests below until its time is up; after that the same
    // call falls through to them.
    if (a.CurrentState() == hit && a.StateTime() < st.hitSeconds) return hit;
    if (!a.GetBool(isMoving)) return idle;
    if (st.locomotion == HumanoidAnimSettings::Locomotion::Run) return run;
    return a.GetBool(isMirror) ? strafeMirrored : strafe;
  };
}

}  // namespace engine
