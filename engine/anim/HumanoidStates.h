#pragma once
// The humanoid's procedural states and the hook that picks them from the character parameters.
//
// Parameters (declared here, spelled as the game sets them):
//   IsMoving (bool), IsHit (trigger), IsDead (trigger), IsMirrorStafe (bool).
// States: Idle, Run, Strafe, StrafeMirrored, Hit, Dead. Each frame the hook picks:
//   - Dead once IsDead has fired (it stays dead until Animator::Rebind);
//   - Hit when IsHit fires (again from its start if already hit), for hitSeconds;
//   - otherwise, while IsMoving: Run, or for a strafing character Strafe / StrafeMirrored by
//     IsMirrorStafe; Idle when not moving.
// Strafe steps towards the character's +x; the mirrored strafe is its exact mirror image.
// Install after the animator has its humanoid rig (the states look their bones up then).
#include "engine/anim/Animator.h"

namespace engine {

namespace humanoid {
inline constexpr const char* kIsMoving = "IsMoving";
inline constexpr const char* kIsHit = "IsHit";
inline constexpr const char* kIsDead = "IsDead";
inline constexpr const char* kIsMirrorStafe = "IsMirrorStafe";
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kStrafe = "Strafe";
inline constexpr const char* kStrafeMirrored = "StrafeMirrored";
inline constexpr const char* kHit = "Hit";
inline constexpr const char* kDead = "Dead";
}  // namespace humanoid

struct HumanoidAnimSettings {
  enum class Locomotion { Run, Strafe };
  Locomotion locomotion = Locomotion::Run;
  float runCycleSeconds = 0.66f;  // one left and one right step
  float strafeCycleSeconds = 0.8f;
  float idleCycleSeconds = 3.f;  // one breath
  float hitSeconds = 0.45f;
  float fadeSeconds = 0.15f;
  float deadFadeSeconds = 0.3f;
};

void InstallHumanoidStates(Animator& animator, const HumanoidAnimSettings& settings = {});

}  // namespace engine
