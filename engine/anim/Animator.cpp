/*
 * Poses a character each frame from its current state. Evaluate advances the clocks, lets the hook
 * change state and then, unless culled, applies the pose, invokes the IK callback and solves the
 * limbs, so goals set in that callback act in the same frame. Three pose buffers carry the work:
 * target_ is what the state asks for, shown_ is what the rig gets, and fadeFrom_ is where a fade
 * began.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/ViewFrustum.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Shared by all animators; TakePassCounts returns the totals and zeroes them.
Animator::PassCounts g_passes;
}  // namespace

// All three buffers start from the new rig's rest pose, so none keeps a pose made for the previous
// rig.
void Animator::SetRig(Rig rig) {
  rig_ = std::move(rig);
  rig_.ResetToRest(shown_);
  fadeFrom_ = shown_;
  target_ = shown_;
}

// Adding a name again replaces that state in its slot, so current_ and the running clock stay
// valid. The first state added becomes current without a Play.
int Animator::AddState(std::string_view name, PoseFunction pose, float fadeSeconds) {
  const int id = StringToHash(name);
  const int existing = FindState(id);
  State state{id, std::string(name), std::move(pose), std::max(0.f, fadeSeconds)};
  if (existing >= 0) {
    states_[std::size_t(existing)] = std::move(state);
  } else {
    states_.push_back(std::move(state));
    if (current_ < 0) current_ = 0;
  }
  return id;
}

int Animator::FindState(int id) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].id == id) return int(i);
  return -1;
}

// Unknown ids are ignored, and asking for the current state without `restart` leaves its clock
// running. A negative fadeSeconds means the state's own fade time, while 0 is kept as given.
void Animator::Play(int stateId, float fadeSeconds, bool restart) {
  const int index = FindState(stateId);
  if (index < 0) return;
  if (index == current_ && !restart) return;
  current_ = index;
  stateTime_ = 0.f;
  fadeFrom_ = shown_;  // fade from what is on screen, even from the middle of another fade
  fadeTime_ = 0.f;
  fadeDuration_ = fadeSeconds >= 0.f ? fadeSeconds : states_[std::size_t(index)].fadeSeconds;
}

int Animator::CurrentState() const { return current_ >= 0 ? states_[std::size_t(current_)].id : 0; }

std::string Animator::CurrentStateName() const {
  return current_ >= 0 ? states_[std::size_t(current_)].name : std::string();
}

void Animator::Rebind() {
  parameters_.ResetValues();
  current_ = states_.empty() ? -1 : 0;
  stateTime_ = fadeTime_ = fadeDuration_ = 0.f;
  for (auto& g : goals_) g.positionWeight = g.rotationWeight = 0.f;
}

void Animator::AfterUpdate() { Evaluate(Time::DeltaTime() * speed); }

void Animator::Evaluate(float deltaSeconds) {
  // The clocks and the hook run before the culling test, so a character out of view keeps its
  // state and timing and comes back at the right moment. A state the hook starts is first posed at
  // time 0, because Play clears the clock after this step.
  stateTime_ += deltaSeconds;
  fadeTime_ += deltaSeconds;
  if (stateHook) {
    const int wanted = stateHook(*this);
    if (wanted != 0 && wanted != CurrentState()) Play(wanted);
  }
  // A renderer that draws nothing (headless) shows no character: none is in view.
  culled_ = cullingMode == AnimatorCulling::CullUpdateTransforms && (!Renderer::Current().Draws() || OutOfView());
  if (culled_) {
    ++g_passes.culled;
    return;
  }
  ++g_passes.posed;
  if (HasRig()) ApplyPose();
  OnAnimatorIK.Invoke(*this);
  if (HasRig()) SolveIK();
}

bool Animator::OutOfView() {
  const ViewFrustum* view = ViewFrustum::OfMainCamera(scene());
  // With no main camera view to test against, the character counts as visible.
  if (!view) return false;
  const glm::mat4& m = transform().LocalToWorld();
  // The columns' squared lengths are the squared axis scales. Scales of 1, 2 and 3 give 9, so a
  // radius of 1 becomes 3; taking the largest keeps the sphere around an unevenly scaled
  // character.
  const float stretch = std::max({glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2])});
  return !view->SphereVisible(vec3(m * glm::vec4(cullingCenter, 1.f)), cullingRadius * std::sqrt(stretch));
}

Animator::PassCounts Animator::TakePassCounts() { return std::exchange(g_passes, PassCounts{}); }

void Animator::ApplyPose() {
  // Bones the pose function leaves alone are then at rest rather than at last frame's values.
  rig_.ResetToRest(target_);
  if (current_ >= 0 && states_[std::size_t(current_)].pose) states_[std::size_t(current_)].pose(rig_, stateTime_, target_);
  if (IsInTransition()) {
    const float t = fadeTime_ / fadeDuration_;
    // The curve eases both ends of the fade: a quarter of the way through, t = 0.25 gives a weight
    // of about 0.16.
    BlendPoses(fadeFrom_, target_, t * t * (3.f - 2.f * t), shown_);
  } else {
    // Swapping avoids a copy; the old pose left in target_ is reset on the next pass.
    std::swap(shown_, target_);
  }
  rig_.Apply(shown_);
}

void Animator::SolveIK() {
  const quat rootRotation = rig_.Root() ? rig_.Root()->transform().Rotation() : transform().Rotation();
  for (AvatarIKGoal goal : {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
    const TwoBoneIKGoal& g = goals_[std::size_t(goal)];
    if (g.positionWeight <= 0.f && g.rotationWeight <= 0.f) continue;
    const IKChain& chain = rig_.Chain(goal);
    if (!chain.Valid()) continue;
    Transform* upper = rig_.BoneTransform(chain.root);
    Transform* lower = rig_.BoneTransform(chain.mid);
    Transform* end = rig_.BoneTransform(chain.end);
    // The chain's hint is given relative to the root, so it is turned by the root's rotation
    // before the solver gets it.
    if (upper && lower && end) SolveTwoBoneIK(*upper, *lower, *end, g, rootRotation * chain.hint);
  }
}

}  // namespace engine
