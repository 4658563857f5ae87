/*
 * Handles hold no tween state of their own: each call looks up the record in the scene's
 * TweenSystem through Data() and does nothing, or returns a default, when there is none. Settings
 * are written straight into that record, while Restart, Complete, Kill and Insert are passed on to
 * the system. Playback commands go through Root(), which turns away tweens inside a sequence. A
 * sequence is laid out with two marks in its record, sequenceDuration for the end and lastInsertAt
 * for the place Join uses.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

// Callers use the result unchecked only after Data() has returned a record, which it can do only
// while the system exists.
TweenSystem* TweenHandle::System() const { return system_.Get(); }


using detail::TweenData;

TweenHandle::TweenHandle(TweenSystem* system, std::uint32_t slot, std::uint32_t generation)
    : system_(system), slot_(slot), generation_(generation) {}

TweenData* TweenHandle::Data() const {
  TweenSystem* s = system_.Get();
  return s ? s->Find(slot_, generation_) : nullptr;
}

// A dead handle gives null quietly; only a nested tween is worth a warning. The command name
// serves just for that message.
TweenData* TweenHandle::Root(const char* command) const {
  TweenData* d = Data();
  if (d && !d->IsRoot()) {
    LogWarning(Str("tweens: ", command, "() on a tween inside a sequence is ignored; control the sequence"));
    return nullptr;
  }
  return d;
}

bool TweenHandle::IsActive() const { return Data() != nullptr; }

// A nested tween cannot be paused by itself, so the playing flag is read from its root. Its own
// completed flag comes first: a finished child is not playing even while its sequence goes on.
bool TweenHandle::IsPlaying() const {
  const TweenData* d = Data();
  if (!d || d->completed) return false;
  const TweenData& root = System()->RootOf(*d);
  return root.playing && !root.completed;
}

bool TweenHandle::IsComplete() const {
  const TweenData* d = Data();
  return d && d->completed;
}

bool TweenHandle::IsNested() const {
  const TweenData* d = Data();
  return d && !d->IsRoot();
}

float TweenHandle::Elapsed() const {
  const TweenData* d = Data();
  return d && d->position > 0.0 ? static_cast<float>(d->position) : 0.f;
}

float TweenHandle::Duration(bool includeLoops) const {
  const TweenData* d = Data();
  if (!d) return 0.f;
  const double loop = detail::LoopSeconds(*d);
  if (!includeLoops) return static_cast<float>(loop);
  // Endless must be tested before the multiplication, where max would turn -1 into a single loop.
  if (d->loops < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(loop * std::max(1, d->loops));
}

// The position runs on across loops, so 2.5 s into loops of 1 s gives 2. A completed tween reports
// its loop count instead, as the division could round to one less.
int TweenHandle::CompletedLoops() const {
  const TweenData* d = Data();
  if (!d || d->position <= 0.0) return 0;
  const double loop = detail::LoopSeconds(*d);
  if (d->completed) return std::max(1, d->loops);
  return loop > 0.0 ? static_cast<int>(d->position / loop) : 0;
}

void TweenHandle::DoSetEase(Ease ease, float overshoot) const {
  if (TweenData* d = Data()) {
    d->ease.ease = ease;
    d->ease.overshoot = overshoot;
    // Dropping the custom curve lets the later SetEase call decide.
    d->ease.custom = nullptr;
  }
}

void TweenHandle::DoSetEase(std::function<float(float)> curve) const {
  if (TweenData* d = Data()) d->ease.custom = std::move(curve);
}

void TweenHandle::DoSetDelay(float seconds) const {
  TweenData* d = Data();
  if (!d) return;
  d->delay = detail::NonNegative(seconds);
  // The remaining wait is reset as well, so a new delay set partway through the wait begins it
  // again. Once the tween has started, or inside a sequence, only the stored delay changes.
  if (!d->started && d->IsRoot()) d->delayLeft = d->delay;
}

void TweenHandle::DoSetLoops(int loops, LoopType type) const {
  TweenData* d = Data();
  if (!d) return;
  // A child without an end would leave its sequence without one too.
  if (loops < 0 && !d->IsRoot()) {
    LogWarning("tweens: an endless tween inside a sequence plays one loop");
    loops = 1;
  }
  // Stored counts are either -1 or at least 1: SetLoops(-5) keeps -1 and SetLoops(0) keeps 1. Code
  // that reads loops can take any negative as endless.
  d->loops = loops < 0 ? -1 : std::max(loops, 1);
  d->loopType = type;
}

void TweenHandle::DoSetAutoKill(bool autoKill) const {
  if (TweenData* d = Data()) d->autoKill = autoKill;
}

void TweenHandle::DoSetSpeedBased(bool speedBased) const {
  TweenData* d = Data();
  if (!d) return;
  // Only switching it on is refused; switching it off is accepted in every state.
  if (speedBased && (!d->IsRoot() || d->kind == detail::Kind::Sequence || d->started)) {
    LogWarning("tweens: speed-based durations apply only to single tweens that have not started and are in no sequence");
    return;
  }
  d->speedBased = speedBased;
}

void TweenHandle::DoSetRelative(bool relative) const {
  if (TweenData* d = Data()) d->relative = relative;
}

void TweenHandle::DoSetId(TweenId id) const {
  if (TweenData* d = Data()) d->id = id;
}

void TweenHandle::DoSetTarget(const void* target) const {
  if (TweenData* d = Data()) d->target = target;
}

void TweenHandle::DoSetLink(SceneObject* object, LinkBehaviour behaviour) const {
  if (TweenData* d = Data()) {
    d->link = object;
    // Kept apart from the link so that an object that has since gone can be told from no link at
    // all. Passing null removes the link.
    d->hasLink = object != nullptr;
    d->linkBehaviour = behaviour;
  }
}

void TweenHandle::DoSetClock(Clock clock) const {
  if (TweenData* d = Data()) d->clock = clock;
}

void TweenHandle::DoSetTimeScale(float scale) const {
  TweenData* d = Data();
  if (!d) return;
  // Tested separately because std::max would let it through: comparing NaN with 0 is false, so max
  // returns its first argument. A negative scale, by contrast, becomes 0.
  if (std::isnan(scale)) {
    LogWarning("tweens: a time scale that is not a number is ignored");
    return;
  }
  d->timeScale = std::max(scale, 0.f);
}

// Each hook holds one function, so a second call replaces the first. The assignment destroys the
// old function, which is why it must not happen while that function is running.
void TweenHandle::DoSetCallback(Hook hook, std::function<void()> fn) const {
  TweenData* d = Data();
  if (!d) return;
  switch (hook) {
    case Hook::Start: d->onStart = std::move(fn); break;
    case Hook::Update: d->onUpdate = std::move(fn); break;
    case Hook::StepComplete: d->onStepComplete = std::move(fn); break;
    case Hook::Complete: d->onComplete = std::move(fn); break;
    case Hook::Kill: d->onKill = std::move(fn); break;
  }
}

void TweenHandle::DoPause(bool paused) const {
  if (TweenData* d = Root(paused ? "Pause" : "Play")) d->playing = !paused;
}

void TweenHandle::DoTogglePause() const {
  if (TweenData* d = Root("TogglePause")) d->playing = !d->playing;
}

// Restart, Complete and Kill are left to the system because they may call back, or have to wait
// until the tween's own update is over.
void TweenHandle::DoRestart(bool includeDelay) const {
  if (TweenData* d = Root("Restart")) System()->Restart(*d, includeDelay);
}

void TweenHandle::DoComplete(bool withCallbacks) const {
  if (TweenData* d = Root("Complete")) System()->Complete(*d, withCallbacks);
}

void TweenHandle::DoKill(bool complete) const {
  if (TweenData* d = Root("Kill")) System()->Kill(*d, complete);
}

// Common path of every addition except intervals. A null tween means a callback item, and atEnd or
// join overrides at. After appending tweens of 1 s and 2 s, the next Append lands at 3 and a Join
// at 1.
Sequence Sequence::Add(double at, bool atEnd, bool join, const TweenHandle* tween, std::function<void()> fn) {
  TweenData* s = Data();
  if (!s) return *this;
  TweenData* child = nullptr;
  if (tween) {
    child = tween->Data();
    // A dead tween has to stop here: further on, a null child would pass for a callback item. The
    // system must match because the child's record is handed to this sequence's own system.
    if (!child || tween->System() != System()) {
      LogWarning("tweens: a killed tween, or one of another scene, cannot join a sequence");
      return *this;
    }
  }
  if (atEnd) at = s->sequenceDuration;
  if (join) at = s->lastInsertAt;
  System()->Insert(*s, at, child, std::move(fn));
  return *this;
}

Sequence Sequence::Append(const TweenHandle& tween) { return Add(0.0, true, false, &tween, {}); }
Sequence Sequence::Join(const TweenHandle& tween) { return Add(0.0, false, true, &tween, {}); }
Sequence Sequence::Insert(float at, const TweenHandle& tween) { return Add(at, false, false, &tween, {}); }
Sequence Sequence::AppendCallback(std::function<void()> fn) { return Add(0.0, true, false, nullptr, std::move(fn)); }
Sequence Sequence::InsertCallback(float at, std::function<void()> fn) {
  return Add(at, false, false, nullptr, std::move(fn));
}

Sequence Sequence::AppendInterval(float seconds) {
  TweenData* s = Data();
  // No item is added; only the end moves, so the next Append starts later while Join still lines
  // up with the previous tween.
  if (s && !s->started) s->sequenceDuration += detail::NonNegative(seconds);
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
  TweenData* s = Data();
  if (!s || s->started) return *this;
  const double shift = detail::NonNegative(seconds);
  // Items, end and Join mark move together to keep their spacing. With items at 0 and 1 and an end
  // at 3, half a second gives 0.5, 1.5 and 3.5.
  for (auto& item : s->items) item.at += shift;
  s->sequenceDuration += shift;
  s->lastInsertAt += shift;
  return *this;
}

}  // namespace engine::tween
