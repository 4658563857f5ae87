#pragma once
// Animator: drives a procedural character from named parameters.
//
// Each frame, in AfterUpdate (after the game's updates, tweens and timers, so it sees the
// parameters and IK targets they set this frame), Evaluate runs these steps in order:
//   1. stateHook (if set) reads the parameters and names the state to be in; a new state starts
//      a cross-fade of its fadeSeconds from the pose shown so far;
//   2. the state's pose function fills the pose from the rest pose and the time in the state;
//      the pose (blended during a fade) is written onto the rig's bones;
//   3. OnAnimatorIK is raised: the IK pass, where looks set IK goals from their targets;
//   4. two-bone IK bends each limb whose goal has a weight above 0 (feet, then hands).
// Without a rig, steps 2 and 4 do nothing; parameters and the hook still work.
// Time is game time (scaled, stopped at time scale 0) times `speed`.
//
// States are identified by the hash of their name (the same hash as parameters). The first state
// added is where the animator starts, without a fade.
// IK goals keep their values until changed; a weight of 0 leaves the pose untouched.
//
// Culling: with cullingMode CullUpdateTransforms, steps 2 to 4 are skipped in a frame where the
// character's bounding sphere (cullingCenter in its own space, cullingRadius) is outside the main
// camera's view; time, states and fades go on, so the pose is right again the frame it comes into
// view. For characters whose bones only show (nothing the game does reads them). Without a camera
// nothing is culled; while the renderer draws nothing (headless) everything is.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimParameters.h"
#include "engine/anim/Rig.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator;

// Fills `pose` (already at rest) for `time` seconds into the state.
using PoseFunction = std::function<void(const Rig& rig, float time, Pose& pose)>;
// Returns the id of the state to be in this frame (0 or an unknown id: stay where it is).
using StateHook = std::function<int(Animator& animator)>;

enum class AnimatorCulling { AlwaysAnimate, CullUpdateTransforms };

class Animator final : public Component {
 public:
  static int StringToHash(std::string_view name) { return AnimParameters::Hash(name); }

  float speed = 1.f;
  AnimatorCulling cullingMode = AnimatorCulling::AlwaysAnimate;
  vec3 cullingCenter{0.f, 1.f, 0.f};
  float cullingRadius = 1.5f;
  StateHook stateHook;
  Event<Animator&> OnAnimatorIK;

  // Parameters.
  AnimParameters& Parameters() { return parameters_; }
  const AnimParameters& Parameters() const { return parameters_; }
  void SetBool(int id, bool value) { parameters_.SetBool(id, value); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const { return parameters_.GetBool(id); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetTrigger(int id) { parameters_.SetTrigger(id); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id) { parameters_.ResetTrigger(id); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool GetTrigger(int id) const { return parameters_.GetTrigger(id); }
  bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
  bool ConsumeTrigger(int id) { return parameters_.ConsumeTrigger(id); }
  bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }
  void SetFloat(int id, float value) { parameters_.SetFloat(id, value); }
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const { return parameters_.GetFloat(id); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  void SetInteger(int id, int value) { parameters_.SetInteger(id, value); }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const { return parameters_.GetInteger(id); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

  // Rig.
  void SetRig(Rig rig);
  const Rig& GetRig() const { return rig_; }
  bool HasRig() const { return rig_.BoneCount() > 0; }

  // States.
  int AddState(std::string_view name, PoseFunction pose, float fadeSeconds = 0.15f);
  bool HasState(int id) const { return FindState(id) >= 0; }
  // Switches to a state; fadeSeconds < 0 uses the state's own. Playing the current state again
  // does nothing unless `restart`.
  void Play(int stateId, float fadeSeconds = -1.f, bool restart = false);
  int CurrentState() const;
  std::string CurrentStateName() const;
  float StateTime() const { return stateTime_; }
  bool IsInTransition() const { return fadeDuration_ > 0.f && fadeTime_ < fadeDuration_; }
  // Parameters to defaults, back to the first state at once, IK weights to 0.
  void Rebind();

  // IK goals (world space).
  void SetIKPosition(AvatarIKGoal goal, const vec3& position) { Goal(goal).position = position; }
  void SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = Clamp01(weight); }
  void SetIKRotation(AvatarIKGoal goal, const quat& rotation) { Goal(goal).rotation = rotation; }
  void SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = Clamp01(weight); }
  vec3 GetIKPosition(AvatarIKGoal goal) const { return goals_[std::size_t(goal)].position; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[std::size_t(goal)].positionWeight; }
  quat GetIKRotation(AvatarIKGoal goal) const { return goals_[std::size_t(goal)].rotation; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[std::size_t(goal)].rotationWeight; }

  // One animation pass of `deltaSeconds` (AfterUpdate calls it with the frame's game time).
  void Evaluate(float deltaSeconds);
  // Whether the last pass was culled (the bones were left as they were).
  bool WasCulled() const { return culled_; }
  // Animators that posed and that were culled, in every scene, since the last call (for reports).
  struct PassCounts {
    long long posed = 0, culled = 0;
  };
  static PassCounts TakePassCounts();

  void AfterUpdate() override;
  void OnDestroyed() override { OnAnimatorIK.Clear(); }

 private:
  struct State {
    int id;
    std::string name;
    PoseFunction pose;
    float fadeSeconds;
  };
  int FindState(int id) const;
  TwoBoneIKGoal& Goal(AvatarIKGoal goal) { return goals_[std::size_t(goal)]; }
  void ApplyPose();
  void SolveIK();
  bool OutOfView();

  AnimParameters parameters_;
  Rig rig_;
  std::vector<State> states_;
  int current_ = -1;  // index into states_
  float stateTime_ = 0.f;
  float fadeTime_ = 0.f, fadeDuration_ = 0.f;
  Pose shown_, fadeFrom_, target_;
  std::array<TwoBoneIKGoal, kIKGoalCount> goals_{};
  bool culled_ = false;
};

}  // namespace engine
