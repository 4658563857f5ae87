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

#include "engine/core/InlineVector.h"

namespace engine {

namespace detail {
struct EventStateBase {
  virtual ~EventStateBase() = default;
  // Drops the subscription of `slot` made under `generation`; a slot since reused is left alone.
  virtual void Remove(void* slot, std::uint32_t generation) = 0;
  virtual bool Holds(const void* slot, std::uint32_t generation) const = 0;
};
}  // namespace detail

// RAII handle of one subscription. Move-only.
class Subscription {
 public:
  Subscription() = default;
  // `slot` is the event's record of this subscription, valid while its `generation` lasts:
  // unsubscribing goes straight to it.
  Subscription(std::weak_ptr<detail::EventStateBase> state, void* slot, std::uint32_t generation)
      : state_(std::move(state)), slot_(slot), generation_(generation) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept
      : state_(std::move(other.state_)), slot_(std::exchange(other.slot_, nullptr)), generation_(other.generation_) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::move(other.state_);
      slot_ = std::exchange(other.slot_, nullptr);
      generation_ = other.generation_;
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  void Reset() {
    void* slot = std::exchange(slot_, nullptr);
    if (slot)
      if (auto state = state_.lock()) state->Remove(slot, generation_);
    state_.reset();
  }
  // True while the subscriber is listed: the event exists and neither Reset nor Clear dropped it.
  bool Active() const;

 private:
  std::weak_ptr<detail::EventStateBase> state_;
  void* slot_ = nullptr;
  std::uint32_t generation_ = 0;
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
    Slot& slot = state_->Take();
    slot.fn = std::move(fn);
    return Subscription(state_, &slot, slot.generation);
  }

  void Invoke(Args... args) const {
    // Held for the whole call: a handler may destroy the object that owns this event. A slot is
    // neither released nor reused before the outermost Invoke ends, so the running handler stays.
    const std::shared_ptr<State> keep = state_;
    State& s = *keep;
    const std::size_t count = s.order.size();
    ++s.depth;
    for (std::size_t i = 0; i < count && i < s.order.size(); ++i) {
      Slot* slot = s.order[i];
      if (slot->alive) slot->fn(args...);
    }
    if (--s.depth == 0 && s.dirty) s.Compact();
  }

  void Clear() {
    const std::shared_ptr<State> keep = state_;  // a dropped handler's capture may own this event
    for (Slot* slot : keep->order) keep->Kill(*slot);
    if (keep->depth == 0) keep->Compact();
  }

  std::size_t SubscriberCount() const { return state_->order.size() - state_->dead; }

 private:
  struct Slot {
    Handler fn;
    std::uint32_t generation = 0;  // bumped when the subscription ends, so old handles miss
    bool alive = false;
  };
  // Slots are owned by the state and recycled: a subscription takes a free slot (a new one only
  // when none is free), so a steady subscribe/unsubscribe allocates nothing once warmed up.
  // `order` lists the slots in subscription order. A removed slot is marked dead and its handler
  // released at once (or, during an Invoke, when the outermost one ends); dead slots leave the
  // order, back to the free list, when they are last in it or once they are as many as the live
  // ones, so unsubscribing costs O(1) (amortised).
  // The first slot and the first lists live in the state itself, so that the first subscriptions to
  // an event (made in play, to an object made long before) allocate nothing either.
  struct State final : detail::EventStateBase {
    static constexpr std::size_t kInline = 2;
    Slot first;
    bool firstTaken = false;
    std::vector<std::unique_ptr<Slot>> owned;  // the slots after the first
    InlineVector<Slot*, kInline> order;
    InlineVector<Slot*, kInline> free;
    InlineVector<Slot*, kInline> toRelease;  // dead slots whose handler is still held
    std::size_t dead = 0;
    int depth = 0;
    bool dirty = false;

    Slot& Take() {
      Slot* slot = nullptr;
      if (!free.empty()) {
        slot = free.back();
        free.pop_back();
      } else if (!firstTaken) {
        firstTaken = true;
        slot = &first;
      } else {
        owned.push_back(std::make_unique<Slot>());
        slot = owned.back().get();
        // Every slot can be dead at once: room for all of them, so killing never allocates.
        toRelease.reserve(owned.size() + 1);
        free.reserve(owned.size() + 1);
      }
      slot->alive = true;
      order.push_back(slot);
      return *slot;
    }
    void Kill(Slot& slot) {
      if (!slot.alive) return;
      slot.alive = false;
      ++slot.generation;
      ++dead;
      toRelease.push_back(&slot);
      dirty = true;
    }
    void Remove(void* slot, std::uint32_t generation) override {
      Slot& s = *static_cast<Slot*>(slot);
      if (s.generation != generation) return;  // ended already (Clear), maybe reused since
      Kill(s);
      if (depth == 0) Compact();
    }
    bool Holds(const void* slot, std::uint32_t generation) const override {
      const Slot& s = *static_cast<const Slot*>(slot);
      return s.alive && s.generation == generation;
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
      // The last ones listed go back to the free list at once (the usual case: a listener dropped
      // and made again), the rest once they are as many as the live ones.
      while (!order.empty() && !order.back()->alive) {
        free.push_back(order.back());
        order.pop_back();
        --dead;
      }
      if (dead >= 16 && dead * 2 >= order.size()) {
        order.erase_if([this](Slot* slot) {
          if (slot->alive) return false;
          free.push_back(slot);
          return true;
        });
        dead = 0;
      }
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
