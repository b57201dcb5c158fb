#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Event.h"

namespace tw {
namespace {

TEST(EventTest, DeliversInSubscriptionOrder) {
  Event<int> e;
  std::vector<int> order;
  auto a = e.Subscribe([&](int v) { order.push_back(v * 10 + 1); });
  auto b = e.Subscribe([&](int v) { order.push_back(v * 10 + 2); });
  e.Raise(3);
  EXPECT_EQ(order, (std::vector<int>{31, 32}));
}

TEST(EventTest, UnsubscribingDuringDeliverySkipsRemovedListeners) {
  Event<> e;
  std::vector<int> calls;
  Subscription second;
  auto first = e.Subscribe([&] {
    calls.push_back(1);
    second.Reset();  // removes a listener that has not been called yet
  });
  second = e.Subscribe([&] { calls.push_back(2); });
  auto third = e.Subscribe([&] { calls.push_back(3); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_EQ(e.ListenerCount(), 2u);
}

TEST(EventTest, ListenerRemovingItselfAndAddingAnotherDuringDelivery) {
  Event<> e;
  int selfCalls = 0, addedCalls = 0;
  Subscription self, added;
  self = e.Subscribe([&] {
    ++selfCalls;
    self.Reset();
    added = e.Subscribe([&] { ++addedCalls; });
  });
  e.Raise();
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(addedCalls, 0) << "listeners added during a raise wait for the next one";
  e.Raise();
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(addedCalls, 1);
}

// The running listener's own state must survive the listeners it adds (a small capture lives
// inside the handler itself, so moving handlers would pull it from under the running code).
TEST(EventTest, ListenerAddingManyDuringDeliveryKeepsItsOwnState) {
  struct Context {
    Event<> event;
    std::vector<Subscription> added;
    int calls = 0;
  } context;
  auto adder = context.event.Subscribe([c = &context] {
    for (int i = 0; i < 64; ++i) c->added.push_back(c->event.Subscribe([] {}));
    ++c->calls;
  });
  context.event.Raise();
  EXPECT_EQ(context.calls, 1);
  EXPECT_EQ(context.event.ListenerCount(), 65u);
}

// Clearing from inside a raise drops the listeners not yet called, as unsubscribing them would;
// listeners subscribed after the clear wait for the next raise.
TEST(EventTest, ClearDuringDeliveryStopsTheRest) {
  Event<> e;
  std::vector<int> calls;
  Subscription later;
  auto first = e.Subscribe([&] {
    calls.push_back(1);
    e.Clear();
    later = e.Subscribe([&] { calls.push_back(4); });
  });
  auto second = e.Subscribe([&] { calls.push_back(2); });
  auto third = e.Subscribe([&] { calls.push_back(3); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_FALSE(second.Active());
  EXPECT_EQ(e.ListenerCount(), 1u);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 4}));
}

TEST(EventTest, TokenUnsubscribesWhenDestroyedAndOutlivesItsEvent) {
  int calls = 0;
  Subscription outlives;
  {
    Event<> e;
    {
      auto s = e.Subscribe([&] { ++calls; });
    }
    e.Raise();
    EXPECT_EQ(calls, 0);
    outlives = e.Subscribe([&] { ++calls; });
  }
  EXPECT_FALSE(outlives.Active());
  outlives.Reset();  // must not touch the destroyed event
}

TEST(EventTest, RemovingCodeListenersKeepsSceneListenersAndSurvivesARaise) {
  Event<> e;
  std::vector<int> calls;
  Subscription code2;
  e.SubscribeScene([&] { calls.push_back(0); });
  auto code1 = e.Subscribe([&] {
    calls.push_back(1);
    e.RemoveCodeListeners();  // during the raise: the code listener after this one is skipped
  });
  code2 = e.Subscribe([&] { calls.push_back(2); });
  e.SubscribeScene([&] { calls.push_back(3); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 3}));
  EXPECT_FALSE(code1.Active());
  EXPECT_FALSE(code2.Active());
  calls.clear();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{0, 3}));
  // A removed listener's subscription can still be reset harmlessly; only Clear drops scene listeners.
  code1.Reset();
  EXPECT_EQ(e.ListenerCount(), 2u);
  e.Clear();
  calls.clear();
  e.Raise();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace tw
