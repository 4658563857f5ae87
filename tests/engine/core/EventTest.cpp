#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Event;
using engine::Subscription;

TEST(Event, CallsInSubscriptionOrderAndStopsWhenSubscriptionDropped) {
  Event<int> e;
  std::vector<std::string> calls;
  auto a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  {
    auto b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
  }
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(Event, SubscribeDuringInvokeIsCalledFromNextInvoke) {
  Event<> e;
  int late = 0;
  std::vector<Subscription> keep;
  auto s = e.Subscribe([&] { keep.push_back(e.Subscribe([&] { ++late; })); });
  e.Invoke();
  EXPECT_EQ(late, 0);
  e.Invoke();
  EXPECT_EQ(late, 1);  // the first newcomer; the second was added during this invoke
}

TEST(Event, UnsubscribeDuringInvokeSkipsTheRemovedSubscriber) {
  Event<> e;
  int secondCalls = 0, firstCalls = 0;
  Subscription second;
  auto first = e.Subscribe([&] {
    ++firstCalls;
    second.Reset();
  });
  second = e.Subscribe([&] { ++secondCalls; });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(firstCalls, 2);
  EXPECT_EQ(secondCalls, 0);
}

TEST(Event, SelfUnsubscribeAndClearDuringInvoke) {
  Event<> e;
  int calls = 0;
  Subscription self;
  self = e.Subscribe([&] {
    ++calls;
    self.Reset();  // drops the handler that is running
  });
  auto other = e.Subscribe([&] { e.Clear(); });
  auto third = e.Subscribe([&] { ++calls; });
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.SubscriberCount(), 0u);
  e.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST(Event, SubscriptionOutlivesEventAndMoves) {
  Subscription s;
  {
    Event<> e;
    int calls = 0;
    Subscription a = e.Subscribe([&] { ++calls; });
    s = std::move(a);
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(s.Active());
  }
  EXPECT_FALSE(s.Active());
  s.Reset();  // must not touch the dead event
}

TEST(Event, HandlerMayDestroyTheEventItIsCalledFrom) {
  auto owner = std::make_unique<Event<>>();
  int later = 0;
  auto first = owner->Subscribe([&] { owner.reset(); });
  auto second = owner->Subscribe([&] { ++later; });
  owner->Invoke();  // must not touch freed memory (the sanitizer build checks)
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(later, 1);  // subscribers already listed still run
  EXPECT_FALSE(first.Active());
}

TEST(Event, NestedInvokeThatUnsubscribesAndSubscribes) {
  Event<int> e;
  std::vector<std::string> seen;
  Subscription a, b, c, late;
  a = e.Subscribe([&](int depth) {
    seen.push_back("a" + std::to_string(depth));
    if (depth == 0) {
      e.Invoke(1);  // nested: b drops c, and a newcomer joins
      EXPECT_EQ(e.SubscriberCount(), 3u);
    }
  });
  b = e.Subscribe([&](int depth) {
    seen.push_back("b" + std::to_string(depth));
    if (depth == 1) {
      c.Reset();
      late = e.Subscribe([&](int d) { seen.push_back("late" + std::to_string(d)); });
    }
  });
  c = e.Subscribe([&](int depth) { seen.push_back("c" + std::to_string(depth)); });
  e.Invoke(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
  seen.clear();
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"a2", "b2", "late2"}));
}

TEST(Event, DroppingAHandlerWhoseCaptureUnsubscribesAnother) {
  // The handler's capture owns a second subscription to the same event: letting go of the
  // handler unsubscribes that one from inside the removal.
  Event<> e;
  struct Holder {
    Subscription inner;
  };
  auto holder = std::make_shared<Holder>();
  int innerCalls = 0;
  for (int i = 0; i < 4; ++i) holder->inner = e.Subscribe([&] { ++innerCalls; });
  Subscription outer = e.Subscribe([h = holder] { (void)h; });
  Subscription last = e.Subscribe([] {});
  holder.reset();
  outer.Reset();
  EXPECT_EQ(e.SubscriberCount(), 1u);
  e.Invoke();
  EXPECT_EQ(innerCalls, 0);
  e.Clear();
  EXPECT_EQ(e.SubscriberCount(), 0u);
}

// Many subscribers dropped in a scattered order (enough for the list to tidy itself several
// times): the rest are still called in subscription order, each dropped handler's capture is
// released at once, and the count stays right.
TEST(Event, ScatteredUnsubscribesKeepOrderAndReleaseCapturesAtOnce) {
  Event<> e;
  constexpr int kCount = 300;
  std::vector<int> calls;
  std::vector<Subscription> subs;
  std::vector<std::weak_ptr<int>> captures;
  for (int i = 0; i < kCount; ++i) {
    auto token = std::make_shared<int>(i);
    captures.push_back(token);
    subs.push_back(e.Subscribe([&calls, token] { calls.push_back(*token); }));
  }
  std::vector<bool> kept(kCount, true);
  for (int step = 0; step < kCount * 3 / 4; ++step) {
    const int victim = (step * 7919) % kCount;  // a prime stride visits every index once
    subs[static_cast<std::size_t>(victim)].Reset();
    kept[static_cast<std::size_t>(victim)] = false;
    ASSERT_TRUE(captures[static_cast<std::size_t>(victim)].expired()) << "capture of " << victim << " still held";
  }
  std::vector<int> expected;
  for (int i = 0; i < kCount; ++i)
    if (kept[static_cast<std::size_t>(i)]) expected.push_back(i);
  EXPECT_EQ(e.SubscriberCount(), expected.size());
  e.Invoke();
  EXPECT_EQ(calls, expected);

  // Added after the tidying, still called last; dropped ones stay dropped.
  auto late = e.Subscribe([&calls] { calls.push_back(-1); });
  calls.clear();
  e.Invoke();
  expected.push_back(-1);
  EXPECT_EQ(calls, expected);
}

// Slots are recycled: a handle whose subscription ended (dropped, or cleared by the event) must
// never reach the subscriber that now uses its slot, and the order stays subscription order.
TEST(Event, ReusedSlotIsNotTouchedByTheHandleThatHeldItBefore) {
  Event<> e;
  std::vector<std::string> calls;
  // Enough dropped subscribers for the list to tidy itself and free their slots.
  std::vector<Subscription> old;
  for (int i = 0; i < 40; ++i) old.push_back(e.Subscribe([] {}));
  Subscription cleared = e.Subscribe([] {});
  e.Clear();
  EXPECT_FALSE(cleared.Active());
  std::vector<Subscription> fresh;
  for (int i = 0; i < 41; ++i)
    fresh.push_back(e.Subscribe([&calls, i] { calls.push_back(std::to_string(i)); }));
  old.clear();  // each ended handle unsubscribes nothing now
  cleared.Reset();
  EXPECT_EQ(e.SubscriberCount(), 41u);
  e.Invoke();
  ASSERT_EQ(calls.size(), 41u);
  for (int i = 0; i < 41; ++i) EXPECT_EQ(calls[static_cast<std::size_t>(i)], std::to_string(i));
  EXPECT_TRUE(fresh.front().Active());
}

// A subscriber that drops its own subscription and makes a new one from inside Invoke, frame after
// frame (a standing listener re-armed): the running handler stays valid, the newcomer is called
// from the next Invoke on, and exactly one copy is listed at any time.
TEST(Event, ResubscribingFromInsideInvokeKeepsOneListener) {
  Event<int> e;
  std::vector<int> seen;
  Subscription self;
  std::function<void(int)> handler = [&](int v) {
    seen.push_back(v);
    self = e.Subscribe(handler);  // drops the running subscription, then re-arms
    seen.push_back(static_cast<int>(e.SubscriberCount()) * 100);
  };
  self = e.Subscribe(handler);
  for (int frame = 0; frame < 50; ++frame) e.Invoke(frame);
  ASSERT_EQ(seen.size(), 100u);
  for (int frame = 0; frame < 50; ++frame) {
    EXPECT_EQ(seen[static_cast<std::size_t>(2 * frame)], frame);
    EXPECT_EQ(seen[static_cast<std::size_t>(2 * frame + 1)], 100);
  }
}
