#pragma once
// The humanoid's procedural states and the hook that picks them from the character parameters.
//
// Parameters: four, named by the game (HumanoidParameterNames) and declared here: moving (bool),
// hit (trigger), dead (trigger), mirrored (bool).
// States: Idle, Run, Strafe, StrafeMirrored, Hit, Dead. Each frame the hook picks:
//   - Dead once the dead trigger has fired (it stays dead until Animator::Rebind);
//   - Hit when the hit trigger fires (again from its start if already hit), for hitSeconds;
//   - otherwise, while moving: Run, or for a strafing character Strafe / StrafeMirrored by the
//     mirrored flag; Idle when not moving.
// Strafe steps towards the character's +x; the mirrored strafe is its exact mirror image.
// Install after the animator has its humanoid rig (the states look their bones up then).
#include <string>

#include "engine/anim/Animator.h"

namespace engine {

namespace humanoid {
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kStrafe = "Strafe";
inline constexpr const char* kStrafeMirrored = "StrafeMirrored";
inline constexpr const char* kHit = "Hit";
inline constexpr const char* kDead = "Dead";
}  // namespace humanoid

// The animator parameters the states read, as the game spells them.
struct HumanoidParameterNames {
  std::string moving;
  std::string hit;
  std::string dead;
  std::string mirrored;
};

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

void InstallHumanoidStates(Animator& animator, const HumanoidParameterNames& names,
                           const HumanoidAnimSettings& settings = {});

}  // namespace engine
