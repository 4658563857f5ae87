/*
 * Creates tweens in the current TweenSystem and commands them in groups. A creating function takes
 * a slot through Make, fills that slot's TweenData (channel, shape, end value, mask) and returns
 * just a handle; nothing here reads a start value or moves anything. The public functions are
 * thin: they pick a channel and pass their arguments to a shared builder for lines, turns,
 * punches, shakes, jumps or getter/setter values. Group commands give ForEachRoot a predicate that
 * picks tweens by id or target, and an action to run on the matches.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

using detail::Channel;
using detail::Kind;
using detail::Shape;
using detail::TweenData;

namespace {

// One bit per component, x lowest: 0x7 selects x, y and z and leaves out w (bit 3).
constexpr std::uint8_t kXYZ = 0x7;

// Pairs the handle to return with the record still to be filled in. The builders write through
// data before they return and hand out just the handle.
struct Made {
  Tween handle;
  TweenData* data;
};

// The handle carries the slot's generation beside its index, so a handle can be told apart from
// one made for another tween in the same slot.
Made Make(Kind kind) {
  TweenSystem& s = TweenSystem::Current();
  const std::uint32_t slot = s.Create(kind);
  TweenData& d = s.At(slot);
  return {Tween(&s, slot, d.generation), &d};
}

// Shared start of the transform builders. The mask begins as all three axes; Line narrows it for
// single-axis tweens.
Made OnTransform(Transform& t, Channel channel, Shape shape, float duration) {
  Made m = Make(Kind::Tweener);
  TweenData& d = *m.data;
  d.channel = channel;
  d.shape = shape;
  d.duration = duration;
  d.mask = kXYZ;
  d.transform = &t;
  d.transformOwner = &t.sceneObject();
  // The target is the Transform's own address, so KillTarget and the other target commands match
  // &transform, not a pointer to its scene object.
  d.target = &t;
  // Replaces the ease that Create left; Line and Turn keep theirs.
  if (shape == Shape::Punch || shape == Shape::Shake || shape == Shape::Jump) d.ease.ease = Ease::Linear;
  return m;
}

// The end value is stored as a vec4 for every line tween; w is padding here, as the masks passed
// in this file leave bit 3 clear.
Tween Line(Transform& t, Channel channel, const vec3& to, float duration, std::uint8_t mask = kXYZ) {
  Made m = OnTransform(t, channel, Shape::Line, duration);
  m.data->endValue = vec4(to, 0.f);
  m.data->mask = mask;
  return m.handle;
}

// Axis must be 0, 1 or 2. MoveY to 5 stores (0, 5, 0) with mask 1 << 1 = 2, so the zeros for x and
// z are fillers, not destinations.
Tween Axis(Transform& t, Channel channel, int axis, float to, float duration) {
  vec3 v(0.f);
  v[axis] = to;
  return Line(t, channel, v, duration, static_cast<std::uint8_t>(1u << axis));
}

Tween TurnTo(Transform& t, Channel channel, const quat& to, float duration) {
  Made m = OnTransform(t, channel, Shape::Turn, duration);
  // Callers may pass a quaternion that is not of unit length; the stored end rotation is
  // normalized once here.
  m.data->endRotation = glm::normalize(to);
  return m.handle;
}

Tween Punch(Transform& t, Channel channel, const vec3& punch, float duration, int vibrato, float elasticity) {
  Made m = OnTransform(t, channel, Shape::Punch, duration);
  m.data->strength = punch;
  // A negative count becomes 0, which is allowed here, whereas Shake needs at least 1.
  m.data->vibrato = std::max(vibrato, 0);
  m.data->elasticity = elasticity;
  return m.handle;
}

Tween Shake(Transform& t, Channel channel, float duration, const vec3& strength, int vibrato, float randomness,
            bool fadeOut) {
  Made m = OnTransform(t, channel, Shape::Shake, duration);
  m.data->strength = strength;
  m.data->vibrato = std::max(vibrato, 1);
  m.data->randomness = randomness;
  m.data->fadeOut = fadeOut;
  // The seed is drawn when the tween is created, so each shake advances the shared random
  // sequence. Adding or reordering shakes changes the seeds of later ones.
  m.data->seed = Random::Global().NextU64();
  return m.handle;
}

Tween JumpOn(Transform& t, Channel channel, const vec3& to, float power, int jumps, float duration) {
  Made m = OnTransform(t, channel, Shape::Jump, duration);
  m.data->endValue = vec4(to, 0.f);
  m.data->power = power;
  m.data->jumps = std::max(jumps, 0);
  return m.handle;
}

// Builds the tween behind To and ToAlpha. V decides the accessor type, while the end value is a
// vec4 for all of them and the mask tells which components count. No target is set here, unlike in
// OnTransform.
template <typename V>
Tween Value(std::function<V()> get, std::function<void(V)> set, const vec4& to, float duration, std::uint8_t mask) {
  Made m = Make(Kind::Tweener);
  TweenData& d = *m.data;
  d.channel = Channel::Custom;
  d.shape = Shape::Line;
  d.duration = duration;
  d.mask = mask;
  d.endValue = to;
  d.access = detail::Accessor<V>{std::move(get), std::move(set)};
  return m.handle;
}

// An unset id matches nothing. Without that test, a command given an empty id would hit every
// tween that was never given one.
bool HasId(const TweenData& d, TweenId id) { return id.IsSet() && d.id == id; }
// Null matches nothing, for the same reason: tweens may have no target.
bool HasTarget(const TweenData& d, const void* target) { return target && d.target == target; }

}  // namespace

Tween Move(Transform& t, const vec3& to, float duration) { return Line(t, Channel::Position, to, duration); }
Tween MoveLocal(Transform& t, const vec3& to, float duration) { return Line(t, Channel::LocalPosition, to, duration); }
Tween MoveX(Transform& t, float to, float duration) { return Axis(t, Channel::Position, 0, to, duration); }
Tween MoveY(Transform& t, float to, float duration) { return Axis(t, Channel::Position, 1, to, duration); }
Tween MoveZ(Transform& t, float to, float duration) { return Axis(t, Channel::Position, 2, to, duration); }
Tween MoveLocalX(Transform& t, float to, float duration) { return Axis(t, Channel::LocalPosition, 0, to, duration); }
Tween MoveLocalY(Transform& t, float to, float duration) { return Axis(t, Channel::LocalPosition, 1, to, duration); }
Tween MoveLocalZ(Transform& t, float to, float duration) { return Axis(t, Channel::LocalPosition, 2, to, duration); }

Tween Rotate(Transform& t, const quat& to, float duration) { return TurnTo(t, Channel::Rotation, to, duration); }
// The angles become one quaternion, so whole turns are lost: (0, 370, 0) aims at the same
// orientation as (0, 10, 0). Use RotateBy to turn further.
Tween Rotate(Transform& t, const vec3& eulerDegrees, float duration) {
  return TurnTo(t, Channel::Rotation, Euler(eulerDegrees), duration);
}
Tween RotateLocal(Transform& t, const quat& to, float duration) {
  return TurnTo(t, Channel::LocalRotation, to, duration);
}
Tween RotateLocal(Transform& t, const vec3& eulerDegrees, float duration) {
  return TurnTo(t, Channel::LocalRotation, Euler(eulerDegrees), duration);
}
// Stores an axis and an angle instead of an end rotation, which keeps amounts such as 720 intact.
// Self works on the local rotation, other spaces on the world rotation.
Tween RotateBy(Transform& t, const vec3& axis, float degrees, float duration, Space space) {
  Made m = OnTransform(t, space == Space::Self ? Channel::LocalRotation : Channel::Rotation, Shape::Turn, duration);
  m.data->byAxis = true;
  // The up axis is the fallback for an axis that cannot be normalized, such as zero.
  m.data->axis = SafeNormalize(axis, vec3(0.f, 1.f, 0.f));
  m.data->angle = degrees;
  m.data->worldAxis = space == Space::World;
  return m.handle;
}

Tween Scale(Transform& t, const vec3& to, float duration) { return Line(t, Channel::Scale, to, duration); }
Tween Scale(Transform& t, float to, float duration) { return Line(t, Channel::Scale, vec3(to), duration); }
Tween ScaleX(Transform& t, float to, float duration) { return Axis(t, Channel::Scale, 0, to, duration); }
Tween ScaleY(Transform& t, float to, float duration) { return Axis(t, Channel::Scale, 1, to, duration); }
Tween ScaleZ(Transform& t, float to, float duration) { return Axis(t, Channel::Scale, 2, to, duration); }

Tween PunchPosition(Transform& t, const vec3& punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::LocalPosition, punch, duration, vibrato, elasticity);
}
// The strength on a rotation channel holds Euler degrees per axis, not a quaternion.
Tween PunchRotation(Transform& t, const vec3& punchDegrees, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::LocalRotation, punchDegrees, duration, vibrato, elasticity);
}
Tween PunchScale(Transform& t, const vec3& punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::Scale, punch, duration, vibrato, elasticity);
}
Tween ShakePosition(Transform& t, float duration, const vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, Channel::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, float duration, const vec3& strengthDegrees, int vibrato, float randomness,
                    bool fadeOut) {
  return Shake(t, Channel::LocalRotation, duration, strengthDegrees, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, float duration, const vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, Channel::Scale, duration, strength, vibrato, randomness, fadeOut);
}

Tween Jump(Transform& t, const vec3& to, float power, int jumps, float duration) {
  return JumpOn(t, Channel::Position, to, power, jumps, duration);
}
Tween JumpLocal(Transform& t, const vec3& to, float power, int jumps, float duration) {
  return JumpOn(t, Channel::LocalPosition, to, power, jumps, duration);
}

// The masks of these overloads grow with the type: 0x1 for x, 0x3 for x and y, 0x7 for three
// components, 0xf for four.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  return Value<float>(std::move(get), std::move(set), vec4(to, 0.f, 0.f, 0.f), duration, 0x1);
}
Tween To(std::function<vec2()> get, std::function<void(vec2)> set, const vec2& to, float duration) {
  return Value<vec2>(std::move(get), std::move(set), vec4(to, 0.f, 0.f), duration, 0x3);
}
Tween To(std::function<vec3()> get, std::function<void(vec3)> set, const vec3& to, float duration) {
  return Value<vec3>(std::move(get), std::move(set), vec4(to, 0.f), duration, 0x7);
}
Tween To(std::function<vec4()> get, std::function<void(vec4)> set, const vec4& to, float duration) {
  return Value<vec4>(std::move(get), std::move(set), to, duration, 0xf);
}
Tween ToAlpha(std::function<vec4()> get, std::function<void(vec4)> set, float alpha, float duration) {
  // Mask 0x8 selects w alone, so the three zeros never become a target colour.
  return Value<vec4>(std::move(get), std::move(set), vec4(0.f, 0.f, 0.f, alpha), duration, 0x8);
}

// A tween with no channel, shape or end value set here: its duration is the wait, and fn sits in
// the ordinary onComplete field.
Tween DelayedCall(float seconds, std::function<void()> fn) {
  Made m = Make(Kind::Tweener);
  m.data->duration = seconds;
  m.data->ease.ease = Ease::Linear;
  m.data->onComplete = std::move(fn);
  return m.handle;
}

Sequence NewSequence() {
  Made m = Make(Kind::Sequence);
  return Sequence(m.handle);
}

int Kill(TweenId id, bool complete) {
  TweenSystem& s = TweenSystem::Current();
  return s.ForEachRoot([&](const TweenData& d) { return HasId(d, id); }, [&](TweenData& d) { s.Kill(d, complete); });
}
int KillTarget(const void* target, bool complete) {
  TweenSystem& s = TweenSystem::Current();
  return s.ForEachRoot([&](const TweenData& d) { return HasTarget(d, target); },
                       [&](TweenData& d) { s.Kill(d, complete); });
}
int KillAll(bool complete) {
  TweenSystem& s = TweenSystem::Current();
  // Accepts every root, including those with neither id nor target, which the other commands
  // cannot reach.
  return s.ForEachRoot([](const TweenData&) { return true; }, [&](TweenData& d) { s.Kill(d, complete); });
}
int Complete(TweenId id, bool withCallbacks) {
  TweenSystem& s = TweenSystem::Current();
  return s.ForEachRoot([&](const TweenData& d) { return HasId(d, id); },
                       [&](TweenData& d) { s.Complete(d, withCallbacks); });
}
int CompleteTarget(const void* target, bool withCallbacks) {
  TweenSystem& s = TweenSystem::Current();
  return s.ForEachRoot([&](const TweenData& d) { return HasTarget(d, target); },
                       [&](TweenData& d) { s.Complete(d, withCallbacks); });
}
// Flips the playing flag directly. The predicate looks at the id alone, so tweens already paused
// match as well and are counted.
int Pause(TweenId id) {
  return TweenSystem::Current().ForEachRoot([&](const TweenData& d) { return HasId(d, id); },
                                            [](TweenData& d) { d.playing = false; });
}
int PauseTarget(const void* target) {
  return TweenSystem::Current().ForEachRoot([&](const TweenData& d) { return HasTarget(d, target); },
                                            [](TweenData& d) { d.playing = false; });
}
// Resumes by setting the flag and nothing else; going back to the start is left to Restart.
int Play(TweenId id) {
  return TweenSystem::Current().ForEachRoot([&](const TweenData& d) { return HasId(d, id); },
                                            [](TweenData& d) { d.playing = true; });
}
int PlayTarget(const void* target) {
  return TweenSystem::Current().ForEachRoot([&](const TweenData& d) { return HasTarget(d, target); },
                                            [](TweenData& d) { d.playing = true; });
}
int Restart(TweenId id, bool includeDelay) {
  TweenSystem& s = TweenSystem::Current();
  return s.ForEachRoot([&](const TweenData& d) { return HasId(d, id); },
                       [&](TweenData& d) { s.Restart(d, includeDelay); });
}
// Uses ForEachRoot purely as a counter, with an action that does nothing. Paused tweens and
// completed ones still in the store do not count.
bool IsTweening(TweenId id) {
  return TweenSystem::Current().ForEachRoot(
             [&](const TweenData& d) { return HasId(d, id) && d.playing && !d.completed; }, [](TweenData&) {}) > 0;
}
bool IsTweeningTarget(const void* target) {
  return TweenSystem::Current().ForEachRoot(
             [&](const TweenData& d) { return HasTarget(d, target) && d.playing && !d.completed; },
             [](TweenData&) {}) > 0;
}

void SetCapacity(int tweens, int sequences) { TweenSystem::Current().SetCapacity(tweens, sequences); }

}  // namespace engine::tween
