#pragma once
// Event<Args...>: a synchronous multicast event.
//
// - Subscribe(fn) returns a Subscription; dropping it (or calling Reset) unsubscribes.
// - Invoke(args...) calls the subscribers in subscription order. Subscribing during Invoke is safe
//   (the newcomer is first called by the next Invoke); unsubscribing during Invoke is safe (a removed
//   subscriber that has not been reached yet is skipped).
// - Clear() drops every subscriber; their Subscriptions become empty.
// - A Subscription may outlive its Event; an Event may outlive its Subscriptions.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual void Remove(void* slot) = 0;
};
}  // namespace detail

// RAII handle of one subscription. Move-only.
class Subscription {
 public:
  Subscription() = default;
  // `slot` points at the event's record of this subscription: unsubscribing goes straight to it.
  Subscription(std::weak_ptr<detail::EventStateBase> state, std::weak_ptr<void> slot)
      : state_(std::move(state)), slot_(std::move(slot)) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::move(other.state_);
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto state = state_.lock())
      if (auto slot = slot_.lock()) state->Remove(slot.get());
    state_.reset();
    slot_.reset();
  }
  // True while linked to an event that still exists (Clear() on the event may not be seen here).
  bool Active() const;

 private:
  std::weak_ptr<detail::EventStateBase> state_;
  std::weak_ptr<void> slot_;
};

// Keeps many subscriptions alive together (a component's list of what it listens to).
class SubscriptionBag {
 public:
  void Add(Subscription s) { subs_.push_back(std::move(s)); }
  SubscriptionBag& operator+=(Subscription s) {
    Add(std::move(s));
    return *this;
  }
  void Clear() { subs_.clear(); }
  std::size_t Size() const { return subs_.size(); }

 private:
  std::vector<Subscription> subs_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  [[nodiscard]] Subscription Subscribe(Handler fn) {
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(fn);
    state_->slots.push_back(slot);
    return Subscription(state_, slot);
  }

  void Invoke(Args... args) const {
    // Held for the whole call: a handler may destroy the object that owns this event.
    const std::shared_ptr<State> keep = state_;
    State& s = *keep;
    const std::size_t count = s.slots.size();
    ++s.depth;
    for (std::size_t i = 0; i < count && i < s.slots.size(); ++i) {
      if (!s.slots[i]->alive) continue;
      const std::shared_ptr<Slot> slot = s.slots[i];  // keeps the handler alive while it runs
      slot->fn(args...);
    }
    if (--s.depth == 0 && s.dirty) s.Compact();
  }

  void Clear() {
    const std::shared_ptr<State> keep = state_;  // a dropped handler's capture may own this event
    for (auto& slot : keep->slots) keep->Kill(*slot);
    if (keep->depth == 0) keep->Compact();
  }

  std::size_t SubscriberCount() const { return state_->slots.size() - state_->dead; }

 private:
  struct Slot {
    Handler fn;
    bool alive = true;
  };
  // A Subscription reaches its slot directly. A removed slot is marked dead and its handler
  // released at once (or, during an Invoke, when the outermost one ends); dead slots leave the list only once they are as many as the live ones, so
  // unsubscribing costs O(1) (amortised) and allocates nothing.
  struct State final : detail::EventStateBase {
    std::vector<std::shared_ptr<Slot>> slots;
    std::vector<Slot*> toRelease;  // dead slots whose handler is still held
    std::size_t dead = 0;
    int depth = 0;
    bool dirty = false;
    void Kill(Slot& slot) {
      if (!slot.alive) return;
      slot.alive = false;
      ++dead;
      toRelease.push_back(&slot);
      dirty = true;
    }
    // `slot` is alive (the caller holds it) and still listed: slots leave the list only once dead.
    void Remove(void* slot) override {
      Kill(*static_cast<Slot*>(slot));
      if (depth == 0) Compact();
    }
    // The removed handlers die after the list is settled and counted as an invoke in progress:
    // their captures may unsubscribe others (even drop the event) while being destroyed.
    void Compact() {
      if (!dirty) return;
      ++depth;
      while (!toRelease.empty()) {
        Slot* slot = toRelease.back();
        toRelease.pop_back();
        Handler released = std::move(slot->fn);
        slot->fn = nullptr;
      }  // each `released` dies here, with nothing of the list in use
      --depth;
      dirty = false;
      if (dead >= 16 && dead * 2 >= slots.size()) {
        std::erase_if(slots, [](const std::shared_ptr<Slot>& slot) { return !slot->alive; });
        dead = 0;
      }
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
