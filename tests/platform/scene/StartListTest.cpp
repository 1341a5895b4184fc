/*
 * Checks which frame a component starts in and in what order components start and update when they
 * are enabled or disabled before a frame, from a start or from an update. Starter components log
 * both hooks and can run an action from each, and the tests compare the shared log with the
 * expected lines frame by frame. Throughout, the order is the one in which components joined the
 * engine, not the one in which they were enabled, and a component starts only once.
 */
#include "support/SimulationFixture.h"

#include <functional>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/scene/TestComponents.h"

// The start list and the update lists: which components start in which frame, in what order, as
// they go live and dead around and during the walks.
namespace {
// Logs its start and its updates; runs a given action from each.
class Starter : public Component {
public:
    std::string label;
    std::function<void()> onStart, onUpdate;
    void OnStart() override {
        HookLog().push_back(label + ":Start");
        if (onStart) onStart();
    }
    void OnUpdate() override {
        HookLog().push_back(label + ":Update");
        // Taken out before it is called, so it runs in one update only and later frames are
        // undisturbed.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

using Lines = std::vector<std::string>;

// Overrides no per-frame hook.
class Plain : public Component {};

class StartListTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        HookLog().clear();
    }
    // Components join the engine in the order they are made here: a, b, c, ...
    Starter* Make(const std::string& label) {
        // The object is live, so the component is enabled inside AddComponent. Setting the label
        // afterwards is early enough, as it is first read in OnStart, which waits for a frame.
        auto* s = CreateSceneObject(label)->AddComponent<Starter>();
        s->label = label;
        return s;
    }
};

// Leaves the component enabled, whatever it was before, after going dead and live the given number
// of times.
void Cycle(Starter& s, int times) {
    for (int i = 0; i < times; ++i) {
        s.SetEnabled(false);
        s.SetEnabled(true);
    }
}

// One case: what happens before the first frame, and the exact log of the first two. The second
// frame shows that nobody starts twice and that latecomers do start.
struct StartCase {
    const char* name;
    // Gets the components a, b and c (joined in that order, live, not started) before the first frame.
    std::function<void(Starter& a, Starter& b, Starter& c)> act;
    std::vector<std::string> firstFrame, secondFrame;
};

class StartOrderTest : public StartListTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartOrderTest, ComponentsStartOnceInJoinOrderInTheFrameAfterTheyGoLive) {
    const StartCase& p = GetParam();
    Starter* a = Make("a");
    Starter* b = Make("b");
    Starter* c = Make("c");
    // Runs once all three have joined. Actions that it stores in onStart run later, inside the
    // first frame.
    p.act(*a, *b, *c);
    RunFrame();
    EXPECT_EQ(HookLog(), p.firstFrame);
    HookLog().clear();
    RunFrame();
    EXPECT_EQ(HookLog(), p.secondFrame);
}

// The second frame of the cases in which all three components started in the first: updates only.
const Lines all = {"a:Update", "b:Update", "c:Update"};
const StartCase startCases[] = {
    {"LiveInJoinOrder",
     [](Starter&, Starter&, Starter&) {},
     {"a:Start", "b:Start", "c:Start", "a:Update", "b:Update", "c:Update"},
     all},
    {"LiveInReverseOrder",
     [](Starter& a, Starter& b, Starter& c) {
         for (Starter* s : {&a, &b, &c})
             s->SetEnabled(false);
         // Enabled as c, b, a, yet the expected order remains a, b, c: the join order decides.
         for (Starter* s : {&c, &b, &a})
             s->SetEnabled(true);
     },
     {"a:Start", "b:Start", "c:Start", "a:Update", "b:Update", "c:Update"},
     all},
    {"LiveAndDeadAgainBeforeTheFrame",
     [](Starter&, Starter& b, Starter&) { b.SetEnabled(false); },
     {"a:Start", "c:Start", "a:Update", "c:Update"},
     {"a:Update", "c:Update"}},
    {"BackAgainBeforeTheFrame",
     [](Starter& a, Starter&, Starter& c) {
         // Going live several times before the frame must still give a single start, in the old
         // place.
         Cycle(c, 3);
         Cycle(a, 1);
     },
     {"a:Start", "b:Start", "c:Start", "a:Update", "b:Update", "c:Update"},
     all},
    {"DeadWithItsObjectBeforeTheFrame",
     [](Starter& a, Starter&, Starter&) { a.GetSceneObject().SetActive(false); },
     {"b:Start", "c:Start", "b:Update", "c:Update"},
     {"b:Update", "c:Update"}},
    {"EnabledByAStartBeforeIt",
     [](Starter& a, Starter&, Starter& c) {
         c.SetEnabled(false);
         // The start walk has not yet reached c, so c starts and updates in this same frame.
         a.onStart = [&c] { c.SetEnabled(true); };
     },
     {"a:Start", "b:Start", "c:Start", "a:Update", "b:Update", "c:Update"},
     all},
    {"EnabledByAStartAfterIt",
     [](Starter& a, Starter&, Starter& c) {
         a.SetEnabled(false);
         // The mirror case: a's place in the walk has already passed, so both its start and its
         // first update wait for the second frame.
         c.onStart = [&a] { a.SetEnabled(true); };
     },
     {"b:Start", "c:Start", "b:Update", "c:Update"},
     {"a:Start", "a:Update", "b:Update", "c:Update"}},
    {"DisabledByAStartBeforeIt",
     [](Starter& a, Starter&, Starter& c) { a.onStart = [&c] { c.SetEnabled(false); }; },
     {"a:Start", "b:Start", "a:Update", "b:Update"},
     {"a:Update", "b:Update"}},
    {"DisablesAndEnablesItselfInItsStart",
     [](Starter&, Starter& b, Starter&) {
         // Going live again from within its own start must not queue b for a second one.
         b.onStart = [&b] {
             b.SetEnabled(false);
             b.SetEnabled(true);
         };
     },
     {"a:Start", "b:Start", "c:Start", "a:Update", "b:Update", "c:Update"},
     all},
};
INSTANTIATE_TEST_SUITE_P(Cases, StartOrderTest, ::testing::ValuesIn(startCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartListTest, AStartedComponentBackAgainUpdatesInItsJoinPlaceWithoutASecondStart) {
    Starter* a = Make("a");
    Starter* b = Make("b");
    Starter* c = Make("c");
    RunFrame();
    HookLog().clear();
    // Taken out in the order a, b and put back as b, a. The updates must still run a before b, and
    // c, left disabled, must not appear.
    a->SetEnabled(false);
    b->SetEnabled(false);
    b->SetEnabled(true);
    a->SetEnabled(true);
    Cycle(*c, 2);
    c->SetEnabled(false);
    RunFrame();
    EXPECT_EQ(HookLog(), (Lines{"a:Update", "b:Update"}));
    HookLog().clear();
    c->SetEnabled(true);
    HookLog().clear();
    // The same through the object instead of the component's own flag: a returns to its place at
    // the front and does not start again.
    a->GetSceneObject().SetActive(false);
    a->GetSceneObject().SetActive(true);
    RunFrame();
    EXPECT_EQ(HookLog(), (Lines{"a:Update", "b:Update", "c:Update"}));
}

TEST_F(StartListTest, ChangesDuringTheUpdateWalkReachOnlyWhatComesAfterIt) {
    Starter* a = Make("a");
    Starter* b = Make("b");
    Starter* c = Make("c");
    Starter* d = Make("d");
    RunFrame();
    HookLog().clear();
    // Runs in the middle of the walk, with a already updated and c and d still to come. So a must
    // not update twice, c keeps its turn, and d loses its own.
    b->onUpdate = [&] {
        a->SetEnabled(false);
        a->SetEnabled(true); // already walked: next frame
        c->SetEnabled(false);
        c->SetEnabled(true); // back before its removal is dropped: still this frame
        d->SetEnabled(false);
    };
    RunFrame();
    EXPECT_EQ(HookLog(), (Lines{"a:Update", "b:Update", "c:Update"}));
    HookLog().clear();
    // Only d is switched here, as the other three are already live; it returns to its place at the
    // end without a new start.
    d->SetEnabled(true);
    RunFrame();
    EXPECT_EQ(HookLog(), (Lines{"a:Update", "b:Update", "c:Update", "d:Update"}));
}

TEST_F(StartListTest, AComponentWithNoPerFrameHookCountsAsStartedOnceLive) {
    SceneObject* o = CreateSceneObject("o");
    o->SetActive(false);
    auto* plain = o->AddComponent<Plain>();
    auto* starter = o->AddComponent<Starter>();
    EXPECT_FALSE(plain->IsStarted());
    o->SetActive(true);
    // No frame has run yet: with no hook to call, there is nothing to wait for, and going live is
    // enough.
    EXPECT_TRUE(plain->IsStarted());
    EXPECT_FALSE(starter->IsStarted()) << "a component with hooks starts with the next frame";
    RunFrame();
    EXPECT_TRUE(starter->IsStarted());
    o->SetActive(false);
    EXPECT_TRUE(plain->IsStarted()) << "starting happens once";
}
} // namespace
