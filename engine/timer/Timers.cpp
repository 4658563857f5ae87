#include "engine/timer/Timers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Fixed steps add up in float (60 x 1/60 is not exactly 1): a hair of slack keeps a 1 s timer
// from slipping a whole frame.
constexpr double kSlack = 1e-6;
// A frame that would end more loops than this (a tiny looped duration) drops the rest.
constexpr int kMaxLoopsPerFrame = 10000;
}  // namespace

Timers& Timers::Of(Scene& scene) { return scene.GetOrAddSystem<Timers>(); }

Timers& Timers::Current() { return Of(Scene::CurrentOrSpare()); }

TimerHandle Timers::Start(Component* owner, TimerSettings settings) {
  Entry e;
  e.id = ++nextId_;
  e.owner = owner;
  e.hasOwner = owner != nullptr;
  e.settings = std::move(settings);
  (stepping_ ? incoming_ : entries_).push_back(std::move(e));
  return TimerHandle{nextId_};
}

TimerHandle Timers::After(Component* owner, float seconds, std::function<void()> onComplete, TimerClock clock) {
  TimerSettings s;
  s.duration = seconds;
  s.clock = clock;
  s.onComplete = std::move(onComplete);
  return Start(owner, std::move(s));
}

TimerHandle Timers::Every(Component* owner, float seconds, std::function<void()> onTick, TimerClock clock) {
  TimerSettings s;
  s.duration = seconds;
  s.looped = true;
  s.clock = clock;
  s.onComplete = std::move(onTick);
  return Start(owner, std::move(s));
}

// Both lists are sorted by id: ids only grow, and the timers started during a step (all newer than
// every entry) join the end of entries_ after it.
Timers::Entry* Timers::Find(TimerHandle handle) {
  if (!handle) return nullptr;
  for (auto* list : {&entries_, &incoming_}) {
    auto it = std::lower_bound(list->begin(), list->end(), handle.id,
                               [](const Entry& e, std::uint64_t id) { return e.id < id; });
    if (it != list->end() && it->id == handle.id) return it->cancelled ? nullptr : &*it;
  }
  return nullptr;
}

const Timers::Entry* Timers::Find(TimerHandle handle) const { return const_cast<Timers*>(this)->Find(handle); }

bool Timers::Cancel(TimerHandle handle) {
  Entry* e = Find(handle);
  if (!e) return false;
  // Only marked: the entry may be the one whose callback is running right now.
  e->cancelled = true;
  return true;
}

void Timers::CancelAll(Component* owner) {
  if (!owner) return;
  const Ref<Component> ref(owner);
  for (auto* list : {&entries_, &incoming_})
    for (Entry& e : *list)
      if (e.hasOwner && e.owner == ref) e.cancelled = true;
}

void Timers::Pause(TimerHandle handle) {
  if (Entry* e = Find(handle)) e->paused = true;
}

void Timers::Resume(TimerHandle handle) {
  if (Entry* e = Find(handle)) e->paused = false;
}

bool Timers::IsRunning(TimerHandle handle) const {
  const Entry* e = Find(handle);
  return e && !e->paused;
}

bool Timers::IsPaused(TimerHandle handle) const {
  const Entry* e = Find(handle);
  return e && e->paused;
}

float Timers::Remaining(TimerHandle handle) const {
  const Entry* e = Find(handle);
  if (!e) return 0.f;
  const double left = static_cast<double>(e->settings.duration) - e->elapsed;
  return left > 0.0 ? static_cast<float>(left) : 0.f;
}

std::size_t Timers::Count() const {
  std::size_t n = 0;
  for (auto* list : {&entries_, &incoming_})
    for (const Entry& e : *list) n += e.cancelled ? 0 : 1;
  return n;
}

bool Timers::Advance(Entry& e) {
  if (e.hasOwner) {
    Component* owner = e.owner.Get();
    if (!owner || owner->IsBeingDestroyed() || owner->sceneObject().IsBeingDestroyed()) return false;
  }
  if (e.paused) return true;
  const float dt = e.settings.clock == TimerClock::Real ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  // A clock standing still (time scale 0) moves nothing: not even a timer of no length.
  if (!(dt > 0.f)) return true;
  const double duration = e.settings.duration;
  e.elapsed += dt;
  if (!e.settings.looped) {
    const bool done = e.elapsed + kSlack >= duration;
    if (done) e.elapsed = duration > 0.0 ? duration : 0.0;
    if (e.settings.onUpdate) e.settings.onUpdate(static_cast<float>(e.elapsed));
    if (!done || e.cancelled) return !e.cancelled;
    e.cancelled = true;  // finished: handles read "not running" inside onComplete already
    if (e.settings.onComplete) e.settings.onComplete();
    return false;
  }
  // A looped timer: report where it is in this loop, then each loop that ended.
  int ends = 0;
  if (duration <= 0.0) {
    ends = 1;
    e.elapsed = 0.0;
  } else if (e.elapsed + kSlack >= duration) {
    const double loops = std::floor((e.elapsed + kSlack) / duration);
    ends = loops > kMaxLoopsPerFrame ? kMaxLoopsPerFrame : std::max(1, static_cast<int>(loops));
    e.elapsed = std::max(e.elapsed - loops * duration, 0.0);
  }
  if (e.settings.onUpdate) e.settings.onUpdate(static_cast<float>(e.elapsed));
  for (int i = 0; i < ends && !e.cancelled; ++i)
    if (e.settings.onComplete) e.settings.onComplete();
  return !e.cancelled;
}

void Timers::Step(FramePhase phase) {
  if (phase != FramePhase::Timers) return;
  stepping_ = true;
  // entries_ does not change size while stepping (new timers wait in incoming_), so references stay valid.
  for (Entry& e : entries_)
    if (!e.cancelled && !Advance(e)) e.cancelled = true;
  // Still "stepping" while the finished ones go: their callbacks' captures die here, and one that
  // starts a timer as it dies must not grow the list being erased from.
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
  stepping_ = false;
  for (Entry& e : incoming_)
    if (!e.cancelled) entries_.push_back(std::move(e));
  incoming_.clear();
}

}  // namespace engine
