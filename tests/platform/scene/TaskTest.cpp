/*
 * Runs coroutine tasks and timed calls on components frame by frame and reads back the traces they
 * leave. The worker's coroutines append to steps or add to frames, and the fixture makes a new
 * worker for each test. StartTask runs a coroutine up to its first wait; after that RunFrame
 * drives it, so expectations count the first step apart from the resumes. Deactivating the object,
 * destroying the component or StopAllTasks ends tasks, and the parameterized suites vary time
 * scale and the place of the stopped tasks among others.
 */
#include "support/SimulationFixture.h"

#include <algorithm>

#include "platform/base/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TestComponents.h"

namespace {
class Worker : public Component {
public:
    std::vector<std::string> steps;
    int frames = 0;

    // The step is logged before the wait and frames grows after it, which tells a start from a
    // resume. With n = 3, "frame0" is there as soon as StartTask returns, and frames reaches 3 in
    // the third frame, where the loop ends without a further wait. With n = 0 the task ends inside
    // StartTask.
    Task CountFrames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("frame" + std::to_string(i));
            co_await NextFrame{};
            ++frames;
        }
    }
    // One wait per coroutine: clang 14 crashes splitting a coroutine that awaits in both branches of an if.
    Task WaitThenMark(float seconds) {
        steps.push_back("begin");
        co_await WaitSeconds(seconds);
        MarkEnd();
    }
    Task WaitRealThenMark(float seconds) {
        steps.push_back("begin");
        co_await WaitRealSeconds(seconds);
        MarkEnd();
    }
    // The frame number in the entry lets a test check in which frame the wait ended, not just that
    // it did.
    void MarkEnd() { steps.push_back("end@" + std::to_string(Time::FrameCount())); }
    Task Inner() {
        steps.push_back("inner-start");
        co_await NextFrame{};
        steps.push_back("inner-end");
    }
    Task Outer() {
        steps.push_back("outer-start");
        co_await Inner();
        steps.push_back("outer-after@" + std::to_string(Time::FrameCount()));
    }
    // Counts before it waits, so starting it adds 1 at once and each resume adds 1 more. Tests
    // that compare frames must allow for that first count.
    Task Forever() {
        for (;;) {
            ++frames;
            co_await NextFrame{};
        }
    }
    // Counts into storage that outlives the component.
    Task Tally(int& count) {
        for (;;) {
            ++count;
            co_await NextFrame{};
        }
    }
    Task StopSelf() {
        steps.push_back("before");
        StopAllTasks();
        steps.push_back("after"); // a stopped task runs on to its next wait
        co_await NextFrame{};
        steps.push_back("never");
    }
};

class TaskTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        TypeRegistry::Global().Component<Worker>("Worker");
        worker = CreateSceneObject("worker")->AddComponent<Worker>();
    }
    Worker* worker = nullptr;
};

TEST_F(TaskTest, FirstStepRunsInsideTheStartCallAndEachFrameResumesOnce) {
    worker->StartTask(worker->CountFrames(3));
    EXPECT_EQ(worker->steps, (std::vector<std::string>{"frame0"}));
    EXPECT_EQ(worker->RunningTaskCount(), 1);
    RunFrame();
    EXPECT_EQ(worker->frames, 1);
    RunFrames(2);
    EXPECT_EQ(worker->frames, 3);
    EXPECT_EQ(worker->RunningTaskCount(), 0);
}

// One game-time wait: after framesToRun frames of 0.1 s at this scale, ended tells whether the
// wait must be over.
struct GameWaitCase {
    float timeScale;
    float wait;
    int framesToRun;
    bool ended;
};

class GameTimeWaitTest : public TaskTest, public ::testing::WithParamInterface<GameWaitCase> {};

TEST_P(GameTimeWaitTest, GameTimeWaitsFollowTheTimeScale) {
    const GameWaitCase c = GetParam();
    SetFrameDelta(0.1f);
    Time::SetTimeScale(c.timeScale);
    worker->StartTask(worker->WaitThenMark(c.wait));
    RunFrames(c.framesToRun);
    // "begin" is logged on the start call and the end mark after the wait, so two entries mean
    // that the wait is over.
    EXPECT_EQ(worker->steps.size() == 2, c.ended);
}

INSTANTIATE_TEST_SUITE_P(Scales, GameTimeWaitTest,
                         ::testing::Values(GameWaitCase{1, 0.5f, 4, false}, GameWaitCase{1, 0.5f, 5, true},
                                           GameWaitCase{0.01f, 0.05f, 49, false},
                                           GameWaitCase{0.01f, 0.05f, 51, true},
                                           GameWaitCase{0, 0.01f, 1000, false}),
                         [](const ::testing::TestParamInfo<GameWaitCase>& info) {
                             // Test names must be unique and may not hold a decimal point, hence
                             // the scale in whole hundredths: 0.01 with 49 frames becomes
                             // "scale1_frames49_waiting". The wait is not part of the name, so two
                             // cases that differ in nothing else would clash.
                             const GameWaitCase& c = info.param;
                             return "scale" + std::to_string(int(c.timeScale * 100)) + "_frames" +
                                    std::to_string(c.framesToRun) + (c.ended ? "_ended" : "_waiting");
                         });

TEST_F(TaskTest, RealTimeWaitsIgnoreTheTimeScale) {
    SetFrameDelta(0.1f);
    Time::SetTimeScale(0);
    worker->StartTask(worker->WaitRealThenMark(0.3f));
    // Two frames make 0.2 s of real time, short of 0.3 s, and four make 0.4 s. The third frame,
    // which falls right on the limit, is not checked.
    RunFrames(2);
    EXPECT_EQ(worker->steps.size(), 1u);
    RunFrames(2);
    EXPECT_EQ(worker->steps.size(), 2u);
}

TEST_F(TaskTest, ZeroWaitResumesInTheNextFrame) {
    worker->StartTask(worker->WaitThenMark(0));
    EXPECT_EQ(worker->steps.size(), 1u);
    RunFrame();
    ASSERT_EQ(worker->steps.size(), 2u);
    // Even a wait of zero gives up control: the end mark is missing after StartTask and carries
    // the number of the first frame run.
    EXPECT_EQ(worker->steps[1], "end@1");
}

TEST_F(TaskTest, NestedTaskHandsBackControlInTheFrameItEnds) {
    worker->StartTask(worker->Outer());
    EXPECT_EQ(worker->steps, (std::vector<std::string>{"outer-start", "inner-start"}));
    RunFrame();
    // Both "inner-end" and "outer-after@1" appear after a single frame, so the awaiting coroutine
    // goes on in the frame its inner one finishes and loses no frame on the way back.
    EXPECT_EQ(worker->steps,
              (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-after@1"}));
    EXPECT_EQ(worker->RunningTaskCount(), 0);
}

TEST_F(TaskTest, TasksEndOnDeactivationAndDestroyButNotOnDisable) {
    worker->StartTask(worker->Forever());
    worker->SetEnabled(false);
    RunFrame();
    // One count from the start and one from the resume, which came although the component was
    // disabled.
    EXPECT_EQ(worker->frames, 2) << "disabling alone does not stop a task";
    worker->GetSceneObject().SetActive(false);
    EXPECT_EQ(worker->RunningTaskCount(), 0);
    // Reactivating does not bring the ended task back: frames stays at 2 after another frame.
    worker->GetSceneObject().SetActive(true);
    RunFrame();
    EXPECT_EQ(worker->frames, 2);

    // The counter is a local of the test because it is read after the worker is gone, when
    // worker->frames could no longer be used.
    int resumed = 0;
    worker->StartTask(worker->Tally(resumed));
    // The Ref tests false once the component is destroyed, while the raw pointer would just
    // dangle.
    const Ref<Worker> destroyed = worker;
    Destroy(worker);
    RunFrame();
    EXPECT_EQ(resumed, 2) << "it resumes once more before the end-of-frame destroy";
    EXPECT_FALSE(destroyed);
    RunFrames(2);
    EXPECT_EQ(resumed, 2) << "the task ended with its component";
}

TEST_F(TaskTest, TaskIsNotStartedOnAnInactiveObject) {
    worker->GetSceneObject().SetActive(false);
    worker->StartTask(worker->CountFrames(3));
    // CountFrames was called, yet no step is logged: the call merely creates the coroutine, and it
    // is StartTask that runs its body. When StartTask refuses, nothing of the body has run.
    EXPECT_TRUE(worker->steps.empty());
    EXPECT_EQ(worker->RunningTaskCount(), 0);
    EXPECT_TRUE(log.Contains("Cannot start a task on 'worker': the object is inactive."));
}

TEST_F(TaskTest, StopAllTasksFromInsideATaskEndsItAtItsNextWait) {
    worker->StartTask(worker->StopSelf());
    EXPECT_EQ(worker->steps, (std::vector<std::string>{"before", "after"}));
    // The count is already 0 when StartTask returns, although the body ran on past StopAllTasks to
    // its wait.
    EXPECT_EQ(worker->RunningTaskCount(), 0);
    RunFrames(2);
    EXPECT_EQ(worker->steps.size(), 2u);
}

TEST_F(TaskTest, TaskStartedDuringTheResumePassWaitsForTheNextPass) {
    struct Starter : Component {
        Worker* target = nullptr;
        Task Run() {
            co_await NextFrame{};
            // Runs while the scheduler is resuming tasks. The new task takes its first step inside
            // this call, hence "frame0", but must not be resumed in the same pass, so frames is
            // still 0 after this frame and 1 after the next.
            target->StartTask(target->CountFrames(5));
        }
    };
    auto* starter = worker->GetSceneObject().AddComponent<Starter>();
    starter->target = worker;
    starter->StartTask(starter->Run());
    RunFrame();
    EXPECT_EQ(worker->steps, (std::vector<std::string>{"frame0"}));
    EXPECT_EQ(worker->frames, 0);
    RunFrame();
    EXPECT_EQ(worker->frames, 1);
}

TEST_F(TaskTest, TasksStartByRegisteredNameAndUnknownNamesWarn) {
    struct Named : Component {
        int runs = 0;
        Task Go() {
            ++runs;
            // Ends without a wait, so the whole task runs inside StartTask and runs is 1 before
            // any frame.
            co_return;
        }
        // The string given here is the one StartTask looks up; a name that was not given to Method
        // makes StartTask return false and log a message.
        static void Reflect(TypeBuilder<Named>& t) { t.Method("Go", &Named::Go); }
    };
    TypeRegistry::Global().Component<Named>("NamedTaskHolder");
    auto* n = worker->GetSceneObject().AddComponent<Named>();
    EXPECT_TRUE(n->StartTask("Go"));
    EXPECT_EQ(n->runs, 1);
    EXPECT_FALSE(n->StartTask("Missing"));
    EXPECT_TRUE(log.Contains("No method 'Missing'"));
}

TEST_F(TaskTest, InvokeRepeatingCallsByNameInGameTimeUntilCancelled) {
    RegisterTestTypes();
    auto* r = worker->GetSceneObject().AddComponent<Recorder>();
    // Counts over the whole shared log, so the numbers hold just as long as no "r:Tick" entry was
    // there beforehand.
    auto ticks = [] { return std::count(HookLog().begin(), HookLog().end(), "r:Tick"); };
    // A quarter is exact in binary, so the sums reach 1.0 and 1.5 without rounding and each call
    // falls in the expected frame.
    SetFrameDelta(0.25f);
    r->InvokeRepeating("Tick", 1.0f, 0.5f);
    RunFrames(3); // t = 0.75
    EXPECT_EQ(ticks(), 0);
    RunFrame(); // t = 1.0
    EXPECT_EQ(ticks(), 1);
    RunFrames(2); // t = 1.5
    EXPECT_EQ(ticks(), 2);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    r->CancelInvoke("Tick");
    // Four frames are one second, in which an uncancelled call would have come twice more.
    RunFrames(4);
    EXPECT_EQ(ticks(), 2);
    EXPECT_FALSE(r->IsInvoking("Tick"));
}

struct StopCase {
    const char* name;
    int targetTasks;  // Forever tasks of the worker that is stopped
    int othersBefore; // Forever tasks of another worker, started before the target's
    int othersAfter;  // ... and after
    bool shortFirst;  // a task that ends after one frame starts first, so that the list moves down
};

class StopAllTest : public TaskTest, public ::testing::WithParamInterface<StopCase> {};

// Stopping ends exactly the owner's tasks, wherever they sit in the scheduler's list.
TEST_P(StopAllTest, StoppingEndsEveryTaskOfItsOwnerAndNoOther) {
    const StopCase& p = GetParam();
    auto* other = CreateSceneObject("other")->AddComponent<Worker>();
    if (p.shortFirst) other->StartTask(other->CountFrames(1));
    for (int i = 0; i < p.othersBefore; ++i)
        other->StartTask(other->Forever());
    for (int i = 0; i < p.targetTasks; ++i)
        worker->StartTask(worker->Forever());
    for (int i = 0; i < p.othersAfter; ++i)
        other->StartTask(other->Forever());
    RunFrames(2);
    const int otherFrames = other->frames;
    worker->StopAllTasks();
    EXPECT_EQ(worker->RunningTaskCount(), 0);
    // The short task is not counted: it ended in the first of the two frames, before the stop.
    EXPECT_EQ(other->RunningTaskCount(), p.othersBefore + p.othersAfter);
    const int stoppedAt = worker->frames;
    RunFrames(2);
    EXPECT_EQ(worker->frames, stoppedAt);
    // Each surviving task adds 1 per frame. With 3 before and 3 after, two frames add 12; a
    // smaller sum would mean that a task of the other owner was stopped too.
    EXPECT_EQ(other->frames, otherFrames + 2 * (p.othersBefore + p.othersAfter));
    worker->StartTask(worker->Forever());
    RunFrame();
    EXPECT_EQ(worker->frames, stoppedAt + 2) << "a task started afterwards runs";
}

// In the cases with a short task, its end shifts the later ones forward before the stop. In
// "OneTaskAfterTheListMovedDown" the target starts behind three tasks and has two before it when
// it is stopped. "NoTask" checks that stopping an owner without tasks leaves the others running.
const StopCase stopCases[] = {
    {"OneTaskAlone", 1, 0, 0, false},
    {"OneTaskAmongOthers", 1, 3, 3, false},
    {"OneTaskAfterTheListMovedDown", 1, 2, 2, true},
    {"SeveralTasks", 3, 2, 2, false},
    {"SeveralTasksAfterTheListMovedDown", 3, 0, 2, true},
    {"NoTask", 0, 2, 2, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, StopAllTest, ::testing::ValuesIn(stopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, ATaskStartedAsAStoppedTasksFrameGoesIsStoppedToo) {
    // Starts another task on its owner when it goes, as a task's local may do from its destructor.
    struct Restarter {
        Worker* owner;
        ~Restarter() { owner->StartTask(owner->Forever()); }
    };
    struct Holder : Worker {
        Task Hold() {
            // Lives in the coroutine's frame. The loop below never exits, so the destructor runs
            // when the suspended frame is destroyed, and it then starts a new task on the same
            // owner.
            Restarter restarter{this};
            for (;;)
                co_await NextFrame{};
        }
    };
    auto* holder = worker->GetSceneObject().AddComponent<Holder>();
    holder->StartTask(holder->Hold());
    RunFrame();
    holder->StopAllTasks();
    EXPECT_EQ(holder->RunningTaskCount(), 0);
    // Read after the stop, so a first step that the new task takes during StopAllTasks does not
    // matter; what counts is that no later frame resumes it.
    const int frames = holder->frames;
    RunFrames(2);
    EXPECT_EQ(holder->frames, frames);
}

// An object switched off and on again, as a pooled one is at every despawn and spawn: each time
// its tasks and timed calls end with it and new ones run from their beginning, with their own waits.
TEST_F(TaskTest, TasksAndTimedCallsBeginAfreshAfterEachDeactivation) {
    RegisterTestTypes();
    auto* r = worker->GetSceneObject().AddComponent<Recorder>();
    auto ticks = [] { return std::count(HookLog().begin(), HookLog().end(), "r:Tick"); };
    auto* other = CreateSceneObject("other")->AddComponent<Worker>();
    SetFrameDelta(0.25f);
    for (int cycle = 0; cycle < 20; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        HookLog().clear();
        worker->steps.clear();
        // Runs for 0, 1 or 2 frames depending on the cycle, so the worker's tasks have different
        // neighbours each time, and none of these is left when the cycle ends.
        other->StartTask(other->CountFrames(cycle % 3)); // other tasks come and go around them
        worker->StartTask(worker->WaitThenMark(0.5f));
        worker->StartTask(worker->Forever());
        r->InvokeRepeating("Tick", 0.25f, 0.25f);
        // Taken after Forever made its first count, so the two frames below add exactly 2. A task
        // surviving from an earlier cycle would add more.
        const int frames = worker->frames;
        RunFrame();
        EXPECT_EQ(worker->steps, (std::vector<std::string>{"begin"}));
        EXPECT_EQ(ticks(), 1);
        RunFrame();
        EXPECT_EQ(worker->steps.size(), 2u) << "the wait ended after its own half second";
        EXPECT_EQ(ticks(), 2);
        EXPECT_EQ(worker->frames, frames + 2);
        worker->GetSceneObject().SetActive(false);
        EXPECT_EQ(worker->RunningTaskCount(), 0);
        EXPECT_FALSE(r->IsInvoking("Tick"));
        RunFrames(2);
        EXPECT_EQ(ticks(), 2);
        EXPECT_EQ(worker->frames, frames + 2);
        // Needed for the next cycle, because StartTask refuses tasks on an inactive object.
        worker->GetSceneObject().SetActive(true);
    }
}

TEST_F(TaskTest, CancellingByNameEndsThatOwnersCallsOfThatNameWhereverTheySit) {
    struct Caller : Component {
        std::vector<std::string>* calls = nullptr;
        std::string label;
        void Tick() { calls->push_back(label + ".Tick"); }
        void Tock() { calls->push_back(label + ".Tock"); }
        static void Reflect(TypeBuilder<Caller>& t) {
            t.Method("Tick", &Caller::Tick).Method("Tock", &Caller::Tock);
        }
    };
    TypeRegistry::Global().Component<Caller>("Caller");
    std::vector<std::string> calls;
    auto make = [&](const char* label) {
        auto* c = CreateSceneObject(label)->AddComponent<Caller>();
        c->calls = &calls;
        c->label = label;
        return c;
    };
    Caller* a = make("a");
    Caller* b = make("b");
    make("c")->InvokeRepeating("Tick", 0.5f, 0); // once: it leaves the list, and the rest moves down
    b->InvokeRepeating("Tick", 0, 1);
    a->InvokeRepeating("Tick", 0, 1);
    a->InvokeRepeating("Tock", 0, 1);
    b->InvokeRepeating("Tock", 0, 1);
    SetFrameDelta(0.5f);
    RunFrame();
    // The order within a frame is that of the InvokeRepeating calls, not of the due times: c.Tick
    // comes first although its delay is the longest. Calls with a delay of 0 also wait for a
    // frame, or they would stand before it.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Tick", "b.Tick", "a.Tick", "a.Tock", "b.Tock"}));
    calls.clear();
    a->CancelInvoke("Tock");
    b->CancelInvoke("Tick");
    EXPECT_TRUE(a->IsInvoking("Tick"));
    EXPECT_FALSE(a->IsInvoking("Tock"));
    EXPECT_FALSE(b->IsInvoking("Tick"));
    EXPECT_TRUE(b->IsInvoking("Tock"));
    // Two frames of 0.5 s make one period, so each remaining call comes once.
    RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Tick", "b.Tock"}));
    a->InvokeRepeating("Tock", 0, 1);
    a->CancelInvoke("Tick");
    calls.clear();
    RunFrame();
    // Repeats keep to their schedule rather than to the frame that ran them: b.Tock is due at 0, 1
    // and 2 s, ran first at 0.5 s, and runs again in this frame at 2 s. The renewed a.Tock joins
    // at the end of the list and so follows it.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Tock", "a.Tock"}));
}
} // namespace
