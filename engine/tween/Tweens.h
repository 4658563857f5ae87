#pragma once
// The tween functions: make tweens and sequences in the current scene, and command them in groups.
//
//   tween::Move(t, target, 0.5f).SetEase(Ease::OutBack).OnComplete(fn).SetLink(&obj);
//   tween::NewSequence().Append(tween::Scale(t, 1.2f, 0.1f)).Append(tween::Scale(t, 1.f, 0.1f));
//   tween::To([&] { return color; }, [&](vec4 c) { color = c; }, vec4(1, 0, 0, 1), 0.3f).SetLink(&obj);
//
// Every tween starts playing on its own (Pause() it to hold it). Transform tweens use the
// transform as their target (KillTarget(&transform) stops them) and die quietly with its object.
// Default ease: OutQuad (TweenSystem::SetDefaultEase); punch, shake and jump default to Linear,
// their shape is their motion. Durations are seconds (or speeds with SetSpeedBased).
//
// Shapes:
// - Punch: a swing from the start towards start + punch and back, `vibrato` more swings each
//   smaller, ending at the start; `elasticity` (0-1) scales the swings past the start.
// - Shake: straight legs between points on alternate sides within `strength` (per axis), about
//   `vibrato` points per second; `randomness` (0-180) mixes in random directions; `fadeOut`
//   shrinks them towards the end; it ends at the start. Random points come from the engine's
//   seeded random source, so a run repeats.
// - Jump: straight to the end while hopping `jumps` times, `power` high along world up
//   (parabolic hops), landing exactly on the end.
// - RotateBy: turns `degrees` about `axis` (in the object's own frame, or the world's), any
//   amount (720 is two turns); Rotate/RotateLocal take the short way to a rotation.
#include <functional>

#include "engine/core/MathUtil.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// Transforms.
Tween Move(Transform& t, const vec3& to, float duration);  // world position
Tween MoveLocal(Transform& t, const vec3& to, float duration);
Tween MoveX(Transform& t, float to, float duration);  // one world axis; the others stay free
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween MoveLocalX(Transform& t, float to, float duration);
Tween MoveLocalY(Transform& t, float to, float duration);
Tween MoveLocalZ(Transform& t, float to, float duration);
Tween Rotate(Transform& t, const quat& to, float duration);  // world rotation
Tween Rotate(Transform& t, const vec3& eulerDegrees, float duration);
Tween RotateLocal(Transform& t, const quat& to, float duration);
Tween RotateLocal(Transform& t, const vec3& eulerDegrees, float duration);
Tween RotateBy(Transform& t, const vec3& axis, float degrees, float duration, Space space = Space::Self);
Tween Scale(Transform& t, const vec3& to, float duration);  // local scale
Tween Scale(Transform& t, float to, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);

// Punch and shake work on the local position, rotation (Euler degrees) and scale.
Tween PunchPosition(Transform& t, const vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween PunchRotation(Transform& t, const vec3& punchDegrees, float duration, int vibrato = 10, float elasticity = 1.f);
Tween PunchScale(Transform& t, const vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween ShakePosition(Transform& t, float duration, const vec3& strength, int vibrato = 10, float randomness = 90.f,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, const vec3& strengthDegrees, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, const vec3& strength, int vibrato = 10, float randomness = 90.f,
                 bool fadeOut = true);

Tween Jump(Transform& t, const vec3& to, float power, int jumps, float duration);  // world position
Tween JumpLocal(Transform& t, const vec3& to, float power, int jumps, float duration);

// Values through a getter and a setter (colours and alphas of renderers and UI, anything else).
// Link these to the object their functions touch.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween To(std::function<vec2()> get, std::function<void(vec2)> set, const vec2& to, float duration);
Tween To(std::function<vec3()> get, std::function<void(vec3)> set, const vec3& to, float duration);
Tween To(std::function<vec4()> get, std::function<void(vec4)> set, const vec4& to, float duration);  // colours
// Only the alpha (w) of a colour; the setter gets the colour as it is now with the new alpha.
Tween ToAlpha(std::function<vec4()> get, std::function<void(vec4)> set, float alpha, float duration);

// Calls `fn` after `seconds` (of game time unless SetRealTime).
Tween DelayedCall(float seconds, std::function<void()> fn);

Sequence NewSequence();

// Group commands over root tweens (not those inside sequences); each returns how many it touched.
int Kill(TweenId id, bool complete = false);
int KillTarget(const void* target, bool complete = false);
int KillAll(bool complete = false);
int Complete(TweenId id, bool withCallbacks = true);
int CompleteTarget(const void* target, bool withCallbacks = true);
int Pause(TweenId id);
int PauseTarget(const void* target);
int Play(TweenId id);
int PlayTarget(const void* target);
int Restart(TweenId id, bool includeDelay = true);
bool IsTweening(TweenId id);  // a root tween with the id is active and playing
bool IsTweeningTarget(const void* target);

// Preallocates room for this many tweens and sequences in the current scene (the store grows past it).
void SetCapacity(int tweens, int sequences);

}  // namespace engine::tween
