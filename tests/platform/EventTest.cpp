/*
 * Pins down how an event treats its handlers: the calling order, and what happens when a handler
 * adds or removes one while the event is being raised. Changes made during a raise must neither
 * disturb it nor get lost.
 */
#include <gtest/gtest.h>

#include "platform/Event.h"

namespace {
TEST(EventTest, HandlersRunInSubscriptionOrder) {
    Event<int> e;
    std::vector<int> seen;
    e.Subscribe([&](int v) { seen.push_back(v * 1); });
    // The factors 1 and 10 tell the handlers apart: raising 2 gives 2, then 20.
    e.Subscribe([&](int v) { seen.push_back(v * 10); });
    EXPECT_TRUE(e.HasSubscribers());
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(EventTest, HandlerRemovedDuringARaiseIsNotCalledAfterwardsInIt) {
    Event<> e;
    std::vector<std::string> seen;
    // Declared first so that the earlier handler can capture it; the id is filled in before the
    // first raise.
    SubscriptionId second = 0;
    e.Subscribe([&] {
        seen.push_back("first");
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&] { seen.push_back("second"); });
    e.Raise();
    // Unsubscribes the same id again, which must do no harm.
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first"}));
}

TEST(EventTest, HandlerAddedDuringARaiseIsFirstCalledByTheNextRaise) {
    Event<> e;
    int added = 0;
    bool once = false;
    e.Subscribe([&] {
        if (!once) e.Subscribe([&] { ++added; });
        once = true;
    });
    e.Raise();
    EXPECT_EQ(added, 0);
    e.Raise();
    EXPECT_EQ(added, 1);
}

TEST(EventTest, SenderFormPassesTheSenderAndUnsubscribingTheLastLeavesNone) {
    struct Sender {
        Event<Sender*, const EventArgs&> changed;
        int value = 5;
    } s;
    int read = 0;
    SubscriptionId id = s.changed.Subscribe([&](Sender* from, const EventArgs&) { read = from->value; });
    s.changed.Raise(&s, EventArgs::Empty);
    EXPECT_EQ(read, 5);
    s.changed.Unsubscribe(id);
    EXPECT_FALSE(s.changed.HasSubscribers());
}
} // namespace
