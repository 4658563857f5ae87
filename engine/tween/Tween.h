#pragma once
// Tween and Sequence: small value handles (16 bytes) to a tween held by a scene's TweenSystem.
//
// A handle never dangles: once its tween is killed (or its slot reused) every query reads
// "inactive" and every setter and command does nothing. Setters return the handle, so a tween
// reads as one line:
//   tween::Move(transform, target, 0.5f).SetEase(Ease::OutBack).OnComplete(fn).SetLink(object);
//
// Contract:
// - A new tween plays from the next Tweens phase of its scene (the one of this frame when made
//   before it). Start values are read when it starts, after its delay and after OnStart.
// - Callbacks, in a frame: OnStart (once, at the first update), OnStepComplete (each loop that
//   ends), OnUpdate, OnComplete (after the last loop); OnKill when the tween is killed, also by
//   auto-kill after completion. A tween killed through SetLink or the loss of its transform's
//   object calls nothing at all.
// - Callbacks may create, kill, complete or restart any tween, their own included. Kill acts at
//   once; Complete and Restart asked from inside a tween's own callbacks take effect right after
//   its update. A callback must not replace the callbacks of its own tween.
// - Auto-kill (on by default): killed once complete. SetAutoKill(false) keeps it (IsActive, not
//   IsPlaying) for Restart or a later Kill.
// - Complete(withCallbacks): jumps to the end; without callbacks nothing is called, OnKill
//   included. An endless tween completes at the end of its current loop. Kill(true) = complete
//   with callbacks, then kill.
// - Loops: count or -1 (endless); Restart, Yoyo (ping-pong) or Incremental. SetDelay waits once,
//   before the first loop. SetSpeedBased reads the duration as units (or degrees) per second.
// - Nested tweens (added to a sequence) belong to it: their commands are ignored (with a warning),
//   their links are not watched, their own delay, loops and ease still apply. Endless loops and
//   speed-based durations are not allowed inside a sequence (they fall back to 1 loop / seconds).
// - SetLink(object, behaviour): by default killed (silently) when the object is destroyed or marked
//   for destruction; the behaviour can complete it instead, or act as soon as the object is disabled.
//   Transform tweens watch their transform's object the same way without being asked; value
//   tweens through getters and setters should be linked to whatever their functions touch.
// - Clock::Real tweens run on the unscaled clock (they go on at time scale 0).
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {
class SceneObject;
}

namespace engine::tween {

class TweenSystem;
namespace detail {
struct TweenData;
}

// What every handle can say about its tween.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenSystem* system, std::uint32_t slot, std::uint32_t generation);

  bool IsActive() const;    // not killed (a kept, completed tween is still active)
  bool IsPlaying() const;   // active, not paused and not complete (waiting out its delay counts)
  bool IsComplete() const;  // reached the end of its last loop (and kept)
  bool IsNested() const;    // owned by a sequence
  float Elapsed() const;    // seconds played past the delay, loops included
  float Duration(bool includeLoops = true) const;  // endless with loops: infinity
  int CompletedLoops() const;
  explicit operator bool() const { return IsActive(); }
  bool operator==(const TweenHandle& other) const {
    return system_ == other.system_ && slot_ == other.slot_ && generation_ == other.generation_;
  }

 protected:
  detail::TweenData* Data() const;
  detail::TweenData* Root(const char* command) const;  // null (with a warning) for nested tweens
  TweenSystem* System() const;

  void DoSetEase(Ease ease, float overshoot) const;
  void DoSetEase(std::function<float(float)> curve) const;
  void DoSetDelay(float seconds) const;
  void DoSetLoops(int loops, LoopType type) const;
  void DoSetAutoKill(bool autoKill) const;
  void DoSetSpeedBased(bool speedBased) const;
  void DoSetRelative(bool relative) const;
  void DoSetId(TweenId id) const;
  void DoSetTarget(const void* target) const;
  void DoSetLink(SceneObject* object, LinkBehaviour behaviour) const;
  void DoSetClock(Clock clock) const;
  void DoSetTimeScale(float scale) const;
  enum class Hook { Start, Update, StepComplete, Complete, Kill };
  void DoSetCallback(Hook hook, std::function<void()> fn) const;
  void DoPause(bool paused) const;
  void DoTogglePause() const;
  void DoRestart(bool includeDelay) const;
  void DoComplete(bool withCallbacks) const;
  void DoKill(bool complete) const;

  friend class Sequence;
  Ref<TweenSystem> system_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// Settings and commands, returning the concrete handle so that calls chain.
template <typename Self>
class TweenControls : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;
  TweenControls() = default;
  explicit TweenControls(const TweenHandle& handle) : TweenHandle(handle) {}

  Self SetEase(Ease ease, float overshoot = kDefaultOvershoot) { return DoSetEase(ease, overshoot), Me(); }
  Self SetEase(std::function<float(float)> curve) { return DoSetEase(std::move(curve)), Me(); }  // EaseCurve too
  Self SetDelay(float seconds) { return DoSetDelay(seconds), Me(); }
  Self SetLoops(int loops, LoopType type = LoopType::Restart) { return DoSetLoops(loops, type), Me(); }
  Self SetAutoKill(bool autoKill) { return DoSetAutoKill(autoKill), Me(); }
  Self SetSpeedBased(bool speedBased = true) { return DoSetSpeedBased(speedBased), Me(); }
  // The end value is an offset from the start value (a turn added to the start rotation).
  Self SetRelative(bool relative = true) { return DoSetRelative(relative), Me(); }
  Self SetId(TweenId id) { return DoSetId(id), Me(); }
  Self SetTarget(const void* target) { return DoSetTarget(target), Me(); }
  Self SetLink(SceneObject* object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) {
    return DoSetLink(object, behaviour), Me();
  }
  Self SetClock(Clock clock) { return DoSetClock(clock), Me(); }
  Self SetRealTime(bool realTime = true) { return DoSetClock(realTime ? Clock::Real : Clock::Game), Me(); }
  Self SetTimeScale(float scale) { return DoSetTimeScale(scale), Me(); }

  Self OnStart(std::function<void()> fn) { return DoSetCallback(Hook::Start, std::move(fn)), Me(); }
  Self OnUpdate(std::function<void()> fn) { return DoSetCallback(Hook::Update, std::move(fn)), Me(); }
  Self OnStepComplete(std::function<void()> fn) { return DoSetCallback(Hook::StepComplete, std::move(fn)), Me(); }
  Self OnComplete(std::function<void()> fn) { return DoSetCallback(Hook::Complete, std::move(fn)), Me(); }
  Self OnKill(std::function<void()> fn) { return DoSetCallback(Hook::Kill, std::move(fn)), Me(); }

  Self Pause() { return DoPause(true), Me(); }
  Self Play() { return DoPause(false), Me(); }
  Self TogglePause() { return DoTogglePause(), Me(); }
  Self Restart(bool includeDelay = true) { return DoRestart(includeDelay), Me(); }
  void Complete(bool withCallbacks = true) { DoComplete(withCallbacks); }
  void Kill(bool complete = false) { DoKill(complete); }

 private:
  Self Me() const { return static_cast<const Self&>(*this); }
};

class Tween final : public TweenControls<Tween> {
 public:
  using TweenControls<Tween>::TweenControls;
  Tween() = default;
  Tween(const TweenHandle& other) : TweenControls<Tween>(other) {}  // NOLINT: any handle, sequences too
};

// A timeline of tweens and callbacks. Build it before it starts (the frame it is made);
// additions to a running sequence are refused with a warning.
//   Append(t)          at the end of what is there
//   Join(t)            at the start of the last tween appended, joined or inserted
//   Insert(at, t)      at `at` seconds
//   AppendInterval(s)  makes it s seconds longer
//   PrependInterval(s) pushes everything s seconds later
//   AppendCallback(f)  calls f at the end of what is there; InsertCallback(at, f) at `at`
class Sequence final : public TweenControls<Sequence> {
 public:
  using TweenControls<Sequence>::TweenControls;
  Sequence() = default;

  Sequence Append(const TweenHandle& tween);
  Sequence Join(const TweenHandle& tween);
  Sequence Insert(float at, const TweenHandle& tween);
  Sequence AppendInterval(float seconds);
  Sequence PrependInterval(float seconds);
  Sequence AppendCallback(std::function<void()> fn);
  Sequence InsertCallback(float at, std::function<void()> fn);

 private:
  Sequence Add(double at, bool atEnd, bool join, const TweenHandle* tween, std::function<void()> fn);
};

}  // namespace engine::tween
