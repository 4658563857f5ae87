#pragma once
// The floating hand: a palm with four three-jointed fingers and a two-jointed thumb, about
// 0.19 m from wrist to fingertip, built under a root object. The palm faces the root's +z,
// fingers point along +y and the thumb sits on the -x side; at rest the hand is flat.
// A positive turn about x curls a finger joint towards the palm.
//
// States (InstallHandStates): "Grip", the fist closed round a handle along x that floats gently,
// and "Open". The hand starts in Grip; looks switch with Animator::Play.
#include "engine/anim/Animator.h"

namespace engine {

namespace hand {
inline constexpr const char* kPalm = "Palm";
inline constexpr const char* kFingers[4] = {"Index", "Middle", "Ring", "Little"};
inline constexpr const char* kThumb = "Thumb";
inline constexpr const char* kGrip = "Grip";
inline constexpr const char* kOpen = "Open";
}  // namespace hand

struct HandRigSettings {
  float length = 0.19f;  // wrist to middle fingertip; every proportion scales with it
};

// Bones: Palm, Index1..3, Middle1..3, Ring1..3, Little1..3, Thumb1..2.
Rig BuildHandRig(SceneObject& root, const HandRigSettings& settings = {}, const BoneVisualCallback& onBone = {});

void InstallHandStates(Animator& animator, float fadeSeconds = 0.12f);

}  // namespace engine
