#include "engine/core/Event.h"

#include <gtest/gtest.h>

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
