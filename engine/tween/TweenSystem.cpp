// The store and the timeline of tweens.
//
// Sections: store (slots, capacity, freeing), frame step and root commands, the timeline
// (positions, loops, sequences).
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::tween {

using detail::Kind;
using detail::kNoSlot;
using detail::TweenData;
using Pending = TweenData::Pending;

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();
// A frame that would run more loops than this skips the middle ones (a tiny looped duration).
constexpr std::int64_t kMaxLoopsPerUpdate = 10000;

double LoopLength(const TweenData& t) { return detail::LoopSeconds(t); }
// Loop count with the endless case as -1; an endless loop of no length would never end a frame.
int LoopCount(const TweenData& t) {
  if (t.loops < 0) return LoopLength(t) > 0.0 ? -1 : 1;
  return std::max(1, t.loops);
}
double TotalLength(const TweenData& t) {
  const int loops = LoopCount(t);
  return loops < 0 ? kForever : LoopLength(t) * loops;
}
// The room a nested tween takes on its sequence's timeline.
double Span(const TweenData& t) { return static_cast<double>(detail::NonNegative(t.delay)) + TotalLength(t); }

struct LoopPoint {
  std::int64_t loop;
  double local;
};
LoopPoint LoopAt(const TweenData& t, double position) {
  const double length = LoopLength(t);
  const double total = TotalLength(t);
  if (position >= total) return {LoopCount(t) - 1, length};
  if (position <= 0.0 || length <= 0.0) return {0, 0.0};
  const auto loop = static_cast<std::int64_t>(std::floor(position / length));
  return {loop, position - static_cast<double>(loop) * length};
}

}  // namespace

// Holds back the clearing of killed records while any tween code (and so any callback) runs.
class TweenSystem::Busy {
 public:
  explicit Busy(TweenSystem& s) : s_(s) { ++s_.depth_; }
  ~Busy() {
    if (--s_.depth_ == 0) s_.FlushFree();
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  TweenSystem& s_;
};

// ---------------------------------------------------------------------------------------------
// Store

TweenSystem::TweenSystem() { SetCapacity(200, 50); }

TweenSystem::~TweenSystem() {
  // Handles resolve this system until the RefTarget base goes: make it look empty first, then
  // let the callbacks' captures go while the object is still whole.
  dying_ = true;
  auto chunks = std::move(chunks_);
  size_ = 0;
  chunks.clear();
}

TweenSystem& TweenSystem::Of(Scene& scene) { return scene.GetOrAddSystem<TweenSystem>(); }

TweenSystem& TweenSystem::Current() { return Of(Scene::CurrentOrSpare()); }

void TweenSystem::Reserve(std::size_t slots) {
  while (chunks_.size() * kChunk < slots) chunks_.push_back(std::make_unique<TweenData[]>(kChunk));
  const std::size_t room = chunks_.size() * kChunk;
  free_.reserve(room);
  freeWithItems_.reserve(room);
  pendingFree_.reserve(room);
  roots_.reserve(room);
}

void TweenSystem::SetCapacity(int tweens, int sequences) {
  tweenCapacity_ = std::max(tweens, 1);
  sequenceCapacity_ = std::max(sequences, 1);
  Reserve(static_cast<std::size_t>(tweenCapacity_ + sequenceCapacity_));
}

std::uint32_t TweenSystem::Create(Kind kind) {
  // A sequence takes a slot that held one before (its item list kept), a tweener one that did not,
  // so that steady play recycles item lists instead of growing new ones.
  std::vector<std::uint32_t>& preferred = kind == Kind::Sequence ? freeWithItems_ : free_;
  std::vector<std::uint32_t>& other = kind == Kind::Sequence ? free_ : freeWithItems_;
  std::vector<std::uint32_t>& from = preferred.empty() ? other : preferred;
  std::uint32_t slot;
  if (!from.empty()) {
    slot = from.back();
    from.pop_back();
  } else {
    if (size_ == chunks_.size() * kChunk) Reserve(static_cast<std::size_t>(size_) + kChunk);
    slot = size_++;
  }
  TweenData& t = At(slot);
  t.self = slot;
  t.alive = true;
  t.kind = kind;
  t.ease.ease = kind == Kind::Sequence ? Ease::Linear : defaultEase_;
  // A record keeps its item list when recycled, so this allocates once per slot at most.
  if (kind == Kind::Sequence && t.items.capacity() == 0) t.items.reserve(8);
  roots_.push_back({slot, t.generation});
  int& live = kind == Kind::Sequence ? liveSequences_ : liveTweens_;
  int& capacity = kind == Kind::Sequence ? sequenceCapacity_ : tweenCapacity_;
  if (++live > capacity) {
    const int grown = capacity * 2;
    LogWarning(Str("tweens: more than ", capacity, kind == Kind::Sequence ? " sequences" : " tweens",
                   " alive; capacity raised to ", grown));
    capacity = grown;
    Reserve(static_cast<std::size_t>(tweenCapacity_ + sequenceCapacity_));
  }
  return slot;
}

TweenData* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= size_) return nullptr;
  TweenData& t = At(slot);
  return t.alive && t.generation == generation ? &t : nullptr;
}

const TweenData* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) const {
  return const_cast<TweenSystem*>(this)->Find(slot, generation);
}

const TweenData& TweenSystem::RootOf(const TweenData& t) const {
  const TweenData* r = &t;
  while (r->parent != kNoSlot) r = &At(r->parent);
  return *r;
}

void TweenSystem::KillNow(TweenData& t, bool callOnKill) {
  if (!t.alive) return;
  t.alive = false;
  if (++t.generation == 0) t.generation = 1;
  --(t.kind == Kind::Sequence ? liveSequences_ : liveTweens_);
  for (auto& item : t.items)
    if (item.child != kNoSlot) KillNow(At(item.child), false);
  pendingFree_.push_back(t.self);
  if (callOnKill && t.onKill) t.onKill();
}

void TweenSystem::FlushFree() {
  if (flushing_ || dying_) return;
  flushing_ = true;
  // Clearing a record runs the destructors of its callbacks' captures, which may kill more.
  while (!pendingFree_.empty()) {
    const std::uint32_t slot = pendingFree_.back();
    pendingFree_.pop_back();
    TweenData& t = At(slot);
    const std::uint32_t generation = t.generation;
    auto items = std::move(t.items);
    items.clear();
    t = TweenData{};
    t.generation = generation;
    t.items = std::move(items);
    (t.items.capacity() > 0 ? freeWithItems_ : free_).push_back(slot);
  }
  flushing_ = false;
}

bool TweenSystem::Stopped(const TweenData& t) const { return !t.alive || RootOf(t).pending != Pending::None; }

bool TweenSystem::Call(std::function<void()>& fn, const TweenData& t) {
  if (fn) fn();
  return !Stopped(t);
}

// ---------------------------------------------------------------------------------------------
// Frame step and root commands

void TweenSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Tweens || dying_) return;
  Busy busy(*this);
  const float gameDelta = Time::DeltaTime();
  const float realDelta = Time::UnscaledDeltaTime();
  // Tweens created by callbacks during the step join the list and start next frame.
  const std::size_t count = roots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const RootEntry e = roots_[i];
    TweenData& t = At(e.slot);
    if (!t.alive || t.generation != e.generation || !t.IsRoot()) continue;
    Advance(t, t.clock == Clock::Real ? realDelta : gameDelta);
  }
  std::erase_if(roots_, [this](const RootEntry& e) {
    const TweenData& t = At(e.slot);
    return !t.alive || t.generation != e.generation || !t.IsRoot();
  });
}

TweenSystem::Link TweenSystem::LinkAction(const TweenData& t) {
  const SceneObject* linked = t.link.Get();
  const LinkBehaviour b = t.linkBehaviour;
  if (!linked) return Link::Kill;
  if (linked->IsBeingDestroyed()) return b == LinkBehaviour::CompleteOnDestroy ? Link::Complete : Link::Kill;
  if (linked->ActiveInHierarchy()) return Link::Keep;
  if (b == LinkBehaviour::KillOnDisable) return Link::Kill;
  return b == LinkBehaviour::CompleteOnDisable ? Link::Complete : Link::Keep;
}

void TweenSystem::Advance(TweenData& t, float dt) {
  if (t.hasLink) {
    switch (LinkAction(t)) {
      case Link::Keep: break;
      case Link::Kill: return KillNow(t, false);
      case Link::Complete: return Kill(t, true);
    }
  }
  if (t.kind == Kind::Tweener && detail::TargetLost(t)) return KillNow(t, false);
  if (!t.playing || t.completed) return;
  dt *= t.timeScale;
  if (dt <= 0.f) return;
  if (t.delayLeft > 0.f) {
    t.delayLeft -= dt;
    if (t.delayLeft > 0.f) return;
    dt = -t.delayLeft;
    t.delayLeft = 0.f;
  }
  t.updating = true;
  GotoPosition(t, std::max(t.position, 0.0) + dt, true);
  t.updating = false;
  Settle(t);
}

// Runs what callbacks asked of a root while it was busy, then the auto-kill.
void TweenSystem::Settle(TweenData& t) {
  bool silent = false;  // completed without callbacks: the auto-kill calls nothing either
  while (t.alive && t.pending != Pending::None) {
    const Pending p = t.pending;
    t.pending = Pending::None;
    silent = p == Pending::CompleteSilently;
    switch (p) {
      case Pending::Complete: RunComplete(t, true); break;
      case Pending::CompleteSilently: RunComplete(t, false); break;
      case Pending::CompleteAndKill:
        RunComplete(t, true);
        KillNow(t, true);
        break;
      case Pending::Restart:
      case Pending::RestartNoDelay:
        Rewind(t);
        t.completed = false;
        t.playing = true;
        t.delayLeft = p == Pending::Restart ? t.delay : 0.f;
        break;
      case Pending::None: break;
    }
  }
  if (t.alive && t.completed && t.autoKill) KillNow(t, !silent);
}

void TweenSystem::RunComplete(TweenData& t, bool withCallbacks) {
  if (!t.alive || t.completed) return;
  t.delayLeft = 0.f;
  // An endless tween completes at the end of the loop it is in.
  if (t.loops < 0) t.loops = t.started && t.position > 0.0 ? static_cast<int>(LoopAt(t, t.position).loop) + 1 : 1;
  t.updating = true;
  GotoPosition(t, kForever, withCallbacks);
  t.updating = false;
}

void TweenSystem::Complete(TweenData& t, bool withCallbacks) {
  if (!t.alive || !t.IsRoot()) return;
  if (t.updating) {
    t.pending = withCallbacks ? Pending::Complete : Pending::CompleteSilently;
    return;
  }
  Busy busy(*this);
  RunComplete(t, withCallbacks);
  // Without callbacks nothing is called, OnKill included.
  if (!withCallbacks && t.alive && t.completed && t.autoKill) KillNow(t, false);
  Settle(t);
}

void TweenSystem::Kill(TweenData& t, bool complete) {
  if (!t.alive || !t.IsRoot()) return;
  Busy busy(*this);
  if (complete) {
    if (t.updating) {
      t.pending = Pending::CompleteAndKill;
      return;
    }
    RunComplete(t, true);
    Settle(t);
  }
  KillNow(t, true);
}

void TweenSystem::Restart(TweenData& t, bool includeDelay) {
  if (!t.alive || !t.IsRoot()) return;
  if (t.updating) {
    t.pending = includeDelay ? Pending::Restart : Pending::RestartNoDelay;
    return;
  }
  Busy busy(*this);
  t.pending = includeDelay ? Pending::Restart : Pending::RestartNoDelay;
  Settle(t);
}

int TweenSystem::ForEachRoot(const std::function<bool(const TweenData&)>& match,
                             const std::function<void(TweenData&)>& action) {
  if (dying_) return 0;
  Busy busy(*this);
  int n = 0;
  const std::uint32_t count = size_;  // tweens made by the actions are left alone
  for (std::uint32_t slot = 0; slot < count; ++slot) {
    TweenData& t = At(slot);
    if (t.alive && t.IsRoot() && match(t)) {
      action(t);
      ++n;
    }
  }
  return n;
}

bool TweenSystem::Insert(TweenData& sequence, double at, TweenData* child, std::function<void()> callback) {
  if (!sequence.alive || sequence.kind != Kind::Sequence) return false;
  if (sequence.started) {
    LogWarning("tweens: a sequence cannot change once it has started; the addition is ignored");
    return false;
  }
  if (child) {
    bool cycle = child == &sequence;
    for (const TweenData* p = &sequence; p->parent != kNoSlot && !cycle; p = &At(p->parent)) cycle = p->parent == child->self;
    if (!child->alive || !child->IsRoot() || child->started || cycle) {
      LogWarning("tweens: only a live tween that has not started and is in no sequence can join a sequence");
      return false;
    }
    if (child->loops < 0) {
      LogWarning("tweens: an endless tween inside a sequence plays one loop");
      child->loops = 1;
    }
    if (child->speedBased) {
      LogWarning("tweens: speed-based durations are ignored inside a sequence");
      child->speedBased = false;
    }
    child->parent = sequence.self;
    child->delayLeft = 0.f;
    child->playing = true;
  }
  at = at > 0.0 ? at : 0.0;  // not a number too
  auto& items = sequence.items;
  auto pos = std::upper_bound(items.begin(), items.end(), at,
                              [](double v, const detail::SequenceItem& item) { return v < item.at; });
  detail::SequenceItem item;
  item.at = at;
  item.child = child ? child->self : kNoSlot;
  item.callback = std::move(callback);
  items.insert(pos, std::move(item));
  if (child) {
    sequence.sequenceDuration = std::max(sequence.sequenceDuration, at + Span(*child));
    sequence.lastInsertAt = at;
  } else {
    sequence.sequenceDuration = std::max(sequence.sequenceDuration, at);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The timeline
//
// A tween's position runs from 0 to loops x loop length (its delay is not part of it). Moving
// forwards renders each loop crossed, calls OnStepComplete as each ends, then OnUpdate, then
// OnComplete at the very end. Moving backwards (a sequence playing back, a rewind) only renders.
// A sequence renders by moving each item on its timeline: children are put at their own local
// time, callbacks fire when the move crosses them.

void TweenSystem::Startup(TweenData& t) {
  if (t.kind == Kind::Tweener) {
    detail::CaptureStart(t);
    return;
  }
  // Children may have been changed through their handles after they were added.
  for (const auto& item : t.items)
    if (item.child != kNoSlot) t.sequenceDuration = std::max(t.sequenceDuration, item.at + Span(At(item.child)));
}

void TweenSystem::GotoPosition(TweenData& t, double to, bool fire) {
  if (!t.started) {
    t.started = true;
    if (fire && !Call(t.onStart, t)) return;
    Startup(t);
  }
  const double length = LoopLength(t);
  const double total = TotalLength(t);
  to = std::clamp(to, 0.0, total);
  const double from = t.position;
  if (to == from) return;
  t.position = to;
  const LoopPoint end = LoopAt(t, to);

  if (to < from) {
    t.completed = false;
    const LoopPoint start = LoopAt(t, from);
    for (std::int64_t loop = start.loop; loop >= end.loop; --loop) {
      const double a = loop == start.loop ? start.local : length;
      const double b = loop == end.loop ? end.local : 0.0;
      Render(t, loop, a, b, fire);
      if (Stopped(t)) return;
    }
    if (fire) Call(t.onUpdate, t);
    return;
  }

  // -1 marks "before time 0", so that what sits at time 0 (callbacks, children) is reached.
  LoopPoint start = from < 0.0 ? LoopPoint{0, -1.0} : LoopAt(t, from);
  if (end.loop - start.loop > kMaxLoopsPerUpdate) start = {end.loop - 1, length};
  for (std::int64_t loop = start.loop; loop <= end.loop; ++loop) {
    double a = start.local;
    if (loop != start.loop) {
      // A restarted sequence puts its children back first; a ping-pong one has just arrived at 0.
      if (t.kind == Kind::Sequence && t.loopType != LoopType::Yoyo) RewindChildren(t);
      a = t.loopType == LoopType::Yoyo ? 0.0 : -1.0;
    }
    const double b = loop == end.loop ? end.local : length;
    Render(t, loop, a, b, fire);
    if (Stopped(t)) return;
    const bool loopEnded = loop < end.loop || to >= total;
    if (loopEnded && fire && !Call(t.onStepComplete, t)) return;
  }
  if (fire && !Call(t.onUpdate, t)) return;
  if (to >= total && !t.completed) {
    t.completed = true;
    if (fire) Call(t.onComplete, t);
  }
}

void TweenSystem::Render(TweenData& t, std::int64_t loop, double a, double b, bool fire) {
  const double length = LoopLength(t);
  const bool backwards = t.loopType == LoopType::Yoyo && (loop % 2) == 1;
  if (t.kind == Kind::Tweener) {
    double u = length > 0.0 ? b / length : 1.0;
    if (backwards) u = 1.0 - u;
    detail::ApplyValue(t, loop, t.ease(static_cast<float>(u)));
    return;
  }
  if (backwards) {
    a = length - a;
    b = length - b;
  }
  if (!t.ease.IsLinear() && length > 0.0) {
    auto eased = [&](double x) {
      if (x < 0.0 || x > length) return x;  // the "before the start" marks stay as they are
      return std::clamp(static_cast<double>(t.ease(static_cast<float>(x / length))), 0.0, 1.0) * length;
    };
    a = eased(a);
    b = eased(b);
  }
  MoveSequence(t, a, b, fire);
}

void TweenSystem::MoveSequence(TweenData& s, double a, double b, bool fire) {
  // The item list cannot change once the sequence runs (Insert refuses), so indices are stable.
  const std::size_t n = s.items.size();
  if (b >= a) {
    for (std::size_t i = 0; i < n; ++i) {
      auto& item = s.items[i];
      if (item.child == kNoSlot) {
        if (fire && item.callback && a < item.at && item.at <= b && !Call(item.callback, s)) return;
        continue;
      }
      if (b < item.at) continue;
      TweenData& child = At(item.child);
      GotoChild(child, std::min(b - item.at, Span(child)), fire);
      if (Stopped(s)) return;
    }
    return;
  }
  // Backwards, last item first, so that the earliest tween of a property has the final word.
  for (std::size_t i = n; i-- > 0;) {
    auto& item = s.items[i];
    if (item.child == kNoSlot) {
      if (fire && item.callback && b <= item.at && item.at < a && !Call(item.callback, s)) return;
      continue;
    }
    TweenData& child = At(item.child);
    if (!child.started) continue;
    GotoChild(child, std::clamp(b - item.at, 0.0, Span(child)), fire);
    if (Stopped(s)) return;
  }
}

void TweenSystem::GotoChild(TweenData& child, double to, bool fire) {
  const double delay = detail::NonNegative(child.delay);
  if (to < delay) {
    if (child.started && child.position > 0.0) GotoPosition(child, 0.0, fire);
    return;
  }
  GotoPosition(child, to - delay, fire);
}

// Back to the very beginning without callbacks: values at their start, children too.
void TweenSystem::Rewind(TweenData& t) {
  if (t.started) {
    if (t.kind == Kind::Tweener)
      detail::ApplyValue(t, 0, t.ease(0.f));
    else
      RewindChildren(t);
  }
  t.position = -1.0;
  t.completed = false;
}

// Last child first, so that the earliest tween of a property leaves its start value.
void TweenSystem::RewindChildren(TweenData& sequence) {
  for (std::size_t i = sequence.items.size(); i-- > 0;)
    if (sequence.items[i].child != kNoSlot) Rewind(At(sequence.items[i].child));
}

}  // namespace engine::tween
