/*
 * Checks the two ways to listen to an Event: Subscribe, which gives an id to pass to Unsubscribe,
 * and Listen, which gives a Subscription that ends the listening when it is reset, assigned over
 * or destroyed. Handlers note their calls in a list or a sum, so a check shows who ran and, with a
 * list, in what order. Much of it concerns changes at awkward moments: during a raise, after a
 * move, or once the event is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"

namespace {
TEST(EventTest, HandlersRunInSubscriptionOrder) {
    Event<int> e;
    std::vector<int> seen;
    e.Subscribe([&](int v) { seen.push_back(v * 1); });
    e.Subscribe([&](int v) { seen.push_back(v * 10); });
    EXPECT_TRUE(e.HasSubscribers());
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(EventTest, HandlerRemovedDuringARaiseIsNotCalledAfterwardsInIt) {
    Event<> e;
    std::vector<std::string> seen;
    // Declared before the first handler, which captures it by reference; it gets its real id only
    // from the second Subscribe below.
    SubscriptionId second = 0;
    e.Subscribe([&] {
        seen.push_back("first");
        // Runs in both raises, so the second time it is given an id already removed, which must do
        // no harm.
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&] { seen.push_back("second"); });
    e.Raise();
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first"}));
}

TEST(EventTest, HandlerAddedDuringARaiseIsFirstCalledByTheNextRaise) {
    Event<> e;
    int added = 0;
    bool once = false;
    e.Subscribe([&] {
        // Without the flag each raise would add one more handler.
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

TEST(SubscriptionTest, ResetOrDestructionUnsubscribesOnce) {
    Event<int> e;
    // The handlers add 1 and 10, so the sum tells which ran: 11 after both, then 12 once only
    // `kept` is left.
    int calls = 0;
    {
        Subscription kept = e.Listen([&](int) { ++calls; });
        Subscription reset = e.Listen([&](int) { calls += 10; });
        e.Raise(0);
        EXPECT_EQ(calls, 11);
        reset.Reset();
        EXPECT_FALSE(reset.Active());
        reset.Reset();
        e.Raise(0);
        EXPECT_EQ(calls, 12);
        EXPECT_TRUE(kept.Active());
    }
    // `kept` was never reset by hand; leaving the block destroyed it while the event was still
    // alive.
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(SubscriptionTest, MovingHandsOverTheSubscriptionAndAssigningReleasesTheOldOne) {
    Event<> e;
    std::vector<std::string> seen;
    Subscription a = e.Listen([&] { seen.push_back("a"); });
    Subscription moved = std::move(a);
    EXPECT_FALSE(a.Active());
    // The moved-from handle owns nothing, so resetting it must not remove the handler `moved` now
    // holds; the next raise still records "a".
    a.Reset();
    e.Raise();
    // Assigning drops the old subscription, so the second raise records only "b".
    moved = e.Listen([&] { seen.push_back("b"); });
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    moved = Subscription{};
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(SubscriptionTest, ResetDuringARaiseKeepsTheRaiseSafe) {
    Event<> e;
    std::vector<std::string> seen;
    Subscription second;
    // The handler names `first` inside its own initialiser; this works because it runs only at the
    // raise, when both handles are set. It then ends its own subscription while still running, and
    // `second` before its turn has come.
    Subscription first = e.Listen([&] {
        seen.push_back("first");
        second.Reset();
        first.Reset();
    });
    second = e.Listen([&] { seen.push_back("second"); });
    e.Raise();
    e.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(e.HasSubscribers());
}

// The listener may outlive the object that raises the event (a pooled object destroyed first).
TEST(SubscriptionTest, OutlivingItsEventIsSafe) {
    Subscription handle;
    {
        auto e = std::make_unique<Event<int>>();
        handle = e->Listen([](int) {});
        EXPECT_TRUE(handle.Active());
    }
    // The handle must notice that its event is gone: it reports inactive, and resetting or moving
    // it does not touch the destroyed event.
    EXPECT_FALSE(handle.Active());
    handle.Reset();
    Subscription moved = std::move(handle);
}

TEST(SubscriptionTest, FollowsAMovedEvent) {
    Event<int> original;
    int sum = 0;
    Subscription handle = original.Listen([&](int v) { sum += v; });
    Event<int> moved = std::move(original);
    // The handle was made on `original` but must now act on `moved`, both for the call and for the
    // Reset that follows.
    moved.Raise(3);
    EXPECT_EQ(sum, 3);
    handle.Reset();
    EXPECT_FALSE(moved.HasSubscribers());
    EXPECT_FALSE(original.HasSubscribers());
}

TEST(SubscriptionTest, ListensThroughAMemberFunction) {
    struct Counter {
        int total = 0;
        void Add(int v) { total += v; }
    } counter;
    Event<int> e;
    Subscription handle = e.Listen(&counter, &Counter::Add);
    e.Raise(4);
    handle.Reset();
    e.Raise(4);
    EXPECT_EQ(counter.total, 4);
}

// Unsubscribed entries are reused: one that held a method may next hold a handler, and the other
// way round, with the order of subscription kept.
TEST(SubscriptionTest, ReusedEntriesSwitchBetweenMethodsAndHandlers) {
    struct Base {
        std::vector<std::string>* seen = nullptr;
        virtual ~Base() = default;
        virtual void Hit(int v) { seen->push_back("base " + std::to_string(v)); }
    };
    struct Derived : Base {
        void Hit(int v) override { seen->push_back("derived " + std::to_string(v)); }
    };
    std::vector<std::string> seen;
    Derived target;
    target.seen = &seen;
    Event<int> e;
    // The method is named through Base, yet the call must stay virtual: the list shows "derived
    // 1", not "base 1". The cast makes the pointer's type match the method's class.
    Subscription method = e.Listen(static_cast<Base*>(&target), &Base::Hit);
    Subscription handler = e.Listen([&](int v) { seen.push_back("handler " + std::to_string(v)); });
    e.Raise(1);
    method.Reset();
    handler.Reset();
    // Subscribed in the opposite order to before, so handler and method trade places, and the
    // second raise must follow the new order.
    handler = e.Listen([&](int v) { seen.push_back("again " + std::to_string(v)); });
    method = e.Listen(static_cast<Base*>(&target), &Base::Hit);
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"derived 1", "handler 1", "again 2", "derived 2"}));
}

TEST(SubscriptionTest, ReservingKeepsTheSubscribersAndTheirOrder) {
    Event<int> e;
    std::vector<int> seen;
    Subscription first = e.Listen([&](int v) { seen.push_back(v); });
    e.Reserve(3);
    e.Reserve(1); // less than there is room for changes nothing
    Subscription second = e.Listen([&](int v) { seen.push_back(v * 10); });
    Subscription third = e.Listen([&](int v) { seen.push_back(v * 100); });
    // Leaves a gap between `first` and `third`. The fourth listener must still run after the
    // third, so raising 1 gives 1, 100, 1000 and not 1, 1000, 100.
    second.Reset();
    Subscription fourth = e.Listen([&](int v) { seen.push_back(v * 1000); });
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 100, 1000}));
    EXPECT_TRUE(first.Active() && third.Active() && fourth.Active());
}
} // namespace
