// State graphs run by an owner: answering a relay-like event, the order of exit, transition and
// enter, the any-state, transitions once the enter nodes have ended, exit nodes at a stop, and
// transitions that a state's own nodes ask for.
#include <gtest/gtest.h>

#include "platform/behaviour/GraphFixture.h"
#include "platform/behaviour/GraphTrace.h"

namespace {
// Drives state graphs through a scene owner or by hand and compares the active state and the order
// of probe entries. Flow is the shared graph: Playing, Menu and Settings answer the relay's event,
// and its probes mark enter, exit and transition steps. StateGraphTest loads it with an owner; a
// test runs a frame so that the start state listens, raises a request, runs another frame and
// looks at the result. The remaining tests build small graphs of their own, and the Requests table
// spells out the active state after each hand-made tick.
const char* Flow = R"(<stateGraph start="Playing" time="unscaled">
  <state name="Playing">
    <enter><action type="Probe" id="enterPlaying"/></enter>
    <exit><action type="Probe" id="exitPlaying"/></exit>
    <transition to="Menu">
      <condition type="CheckEvent" component="TestRelay" event="Request" value="OPEN" store="{last}"/>
      <action type="Probe" id="toMenu"/>
    </transition>
  </state>
  <state name="Menu">
    <enter><action type="Probe" id="enterMenu"/></enter>
    <update><action type="CallMethod" component="TestCounter" method="Bump"/></update>
    <transition to="Settings"><condition type="CheckEvent" component="TestRelay" event="Request" value="SETTINGS"/></transition>
    <transition to="Playing"><condition type="CheckEvent" component="TestRelay" event="Request" value="CLOSE"/></transition>
  </state>
  <state name="Settings">
    <enter><action type="Probe" id="enterSettings"/></enter>
  </state>
  <anyState>
    <transition to="Playing"><condition type="CheckEvent" component="TestRelay" event="Request" value="CLOSE"/>
      <action type="Probe" id="anyToPlaying"/></transition>
  </anyState>
</stateGraph>)";
} // namespace

class StateGraphTest : public GraphTest {
protected:
    // The base SetUp has to run first, because it registers the component types and creates the
    // assets folder. The graph file is written before the scene that refers to it.
    void SetUp() override {
        GraphTest::SetUp();
        WriteGraph("flow", Flow);
        // The variable last begins as CLOSE, so a later OPEN can only have been stored by the
        // transition's condition.
        auto roots = AddObjects(R"(<scene><object name="Flow">
            <component type="TestRelay"/><component type="TestCounter"/>
            <component type="Blackboard"><variables><item name="last" type="TestRequest" value="CLOSE"/></variables></component>
            <component type="GraphOwner" graph="graphs/flow.xml"/></object></scene>)");
        // A failed ASSERT here ends SetUp, and the test framework then skips the test body, so
        // tests can use the pointers below without checking them.
        ASSERT_EQ(roots.size(), 1u) << LastLoadError();
        flow = roots[0];
        relay = flow->GetComponent<TestRelay>();
        counter = flow->GetComponent<TestCounter>();
        owner = flow->GetComponent<GraphOwner>();
    }
    SceneObject* flow = nullptr;
    TestRelay* relay = nullptr;
    TestCounter* counter = nullptr;
    GraphOwner* owner = nullptr;
};

TEST_F(StateGraphTest, AnswersTheRelayAndSwitchesStates) {
    // The first frame enters Playing and makes its condition listen; a raise before that would be
    // missed.
    RunFrame();
    EXPECT_EQ(owner->CurrentState(), "Playing");
    relay->Relay(TestRequest::OPEN);
    RunFrame();
    EXPECT_EQ(owner->CurrentState(), "Menu");
    // Board creates a separate agent with an empty blackboard, so the stored value must be looked
    // up on the flow object instead.
    EXPECT_EQ(Board().Get<TestRequest>("last"), std::nullopt) << "the test board is not the owner's";
    EXPECT_EQ(flow->GetComponent<Blackboard>()->Get<TestRequest>("last"), TestRequest::OPEN);
    relay->Relay(TestRequest::SETTINGS);
    RunFrame();
    EXPECT_EQ(owner->CurrentState(), "Settings");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StateGraphTest, LeavesThroughExitThenTransitionThenEnter) {
    RunFrame();
    // Drops the entries from entering Playing, so the list below holds the change of state alone.
    ProbeLog().clear();
    relay->Relay(TestRequest::OPEN);
    RunFrame();
    // These probes have 0 running ticks, so each logs its start and its result before the next
    // step begins, and the whole change fits into one tick.
    const std::vector<std::string> expected{"exitPlaying:start", "exitPlaying:SUCCESS", "toMenu:start",
                                            "toMenu:SUCCESS",    "enterMenu:start",     "enterMenu:SUCCESS"};
    EXPECT_EQ(ProbeLog(), expected);
    EXPECT_EQ(counter->count, 1) << "the new state updates in the tick that entered it";
    // One update came with the entering tick and three more follow, which makes 4.
    RunFrames(3);
    EXPECT_EQ(counter->count, 4) << "update nodes run every frame";
}

TEST_F(StateGraphTest, AnyStateTransitionsComeFirst) {
    RunFrame();
    relay->Relay(TestRequest::OPEN);
    RunFrame();
    ProbeLog().clear();
    relay->Relay(TestRequest::CLOSE); // Menu's own transition to Playing holds as well
    RunFrame();
    EXPECT_EQ(owner->CurrentState(), "Playing");
    ASSERT_GE(ProbeLog().size(), 1u);
    // Both transitions lead to Playing, so the state alone does not tell which was taken. Only the
    // any-state one runs a probe, and Menu has no exit nodes that could log before it.
    EXPECT_EQ(ProbeLog()[0], "anyToPlaying:start");
}

TEST_F(StateGraphTest, ARaiseWhileItsStateIsNotActiveIsNotSeen) {
    RunFrame();
    relay->Relay(TestRequest::SETTINGS); // only Menu listens for it
    RunFrame();
    relay->Relay(TestRequest::OPEN);
    // Entering Menu starts its condition for SETTINGS. Had the earlier raise been kept, one of
    // these frames would have moved on to Settings.
    RunFrames(3);
    EXPECT_EQ(owner->CurrentState(), "Menu");
}

TEST_F(StateGraphTest, TraceNamesStateChangesAndEndedNodes) {
    std::vector<std::string> lines;
    // The listener gets only a view of the text, so the lines are copied into strings that can be
    // examined later.
    GraphTrace::SetListener([&](std::string_view line) { lines.emplace_back(line); });
    RunFrame();
    relay->Relay(TestRequest::OPEN);
    RunFrame();
    // The listener refers to the local vector, so it must be removed before the test ends and the
    // vector goes away.
    GraphTrace::SetListener(nullptr);
    auto has = [&](const std::string& fragment) {
        for (auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("graph graphs/flow.xml state (start) -> Playing"));
    EXPECT_TRUE(has("graph graphs/flow.xml state Playing -> Menu"));
    EXPECT_TRUE(has("graph graphs/flow.xml node Probe:3 SUCCESS"));
    // rfind with position 0 looks at the very beginning of the line, which makes this a prefix
    // test. The space after the 1 keeps frame 10 from matching.
    EXPECT_EQ(lines.front().rfind("frame 1 ", 0), 0u) << lines.front();
}

TEST_F(GraphTest, ATransitionWithoutAConditionWaitsForTheEnterNodes) {
    WriteGraph("chain", R"(<stateGraph start="A">
      <state name="A"><enter><action type="Probe" id="a" ticks="2"/></enter><transition to="B"/></state>
      <state name="B"/></stateGraph>)");
    auto roots = AddObjects(
        R"(<scene><object name="O"><component type="GraphOwner" graph="graphs/chain.xml"/></object></scene>)");
    ASSERT_EQ(roots.size(), 1u) << LastLoadError();
    auto* owner = roots[0]->GetComponent<GraphOwner>();
    // The probe runs in frames 1 and 2 and ends in frame 3. The transition is taken on the tick
    // after that, so the state is still A here and B one frame later.
    RunFrames(3);
    EXPECT_EQ(owner->CurrentState(), "A");
    RunFrame();
    EXPECT_EQ(owner->CurrentState(), "B");
}

TEST_F(StateGraphTest, StoppingTheGraphRunsTheActiveStatesExitNodes) {
    RunFrame();
    ProbeLog().clear();
    owner->SetEnabled(false);
    // No frame has run since the owner was disabled, so the exit nodes ran inside SetEnabled.
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"exitPlaying:start", "exitPlaying:SUCCESS"}));
    // A stopped graph has no active state, which is reported as an empty name.
    EXPECT_EQ(owner->CurrentState(), "");
    owner->SetEnabled(false);
    EXPECT_EQ(ProbeLog().size(), 2u) << "stopped once";

    owner->SetEnabled(true);
    RunFrame();
    EXPECT_EQ(owner->CurrentState(), "Playing");
    ProbeLog().clear();
    // The graph has been started again first, because an already stopped one would have no exit
    // nodes left to run. The pointers to the object and its parts must not be used after this.
    Destroy(flow);
    RunFrame();
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"exitPlaying:start", "exitPlaying:SUCCESS"}))
        << "destroying the owner stops the graph too";
}

TEST_F(GraphTest, ExitNodesRunOnceAtAStopAndWhatStillRunsIsHalted) {
    auto graph = Build(R"(<stateGraph start="A"><state name="A">
        <update><action type="Probe" id="update" ticks="10"/></update>
        <exit><action type="Probe" id="exit" ticks="3"/></exit></state></stateGraph>)");
    ASSERT_TRUE(graph);
    TickGraph(*graph);
    graph->Stop();
    // Update nodes are halted before the exit nodes start. The exit probe asks for three more
    // ticks, but a stop gives it no further ones, so it is halted at once.
    EXPECT_EQ(ProbeLog(),
              (std::vector<std::string>{"update:start", "update:stop", "exit:start", "exit:stop"}));
    ProbeLog().clear();
    graph->Halt();
    EXPECT_TRUE(ProbeLog().empty()) << "already stopped";

    // Starts the graph again, so that Halt has a running update node to end and its effect can be
    // compared with that of Stop.
    TickGraph(*graph);
    ProbeLog().clear();
    graph->Halt();
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"update:stop"})) << "a halt runs no exit nodes";
}

TEST_F(GraphTest, AStateGraphWhoseBlackboardIsDestroyedStopsWithoutItsExitNodes) {
    WriteGraph("exit", R"(<stateGraph start="A"><state name="A">
        <exit><action type="CallMethod" component="TestCounter" method="Add" argument="{n}"/></exit>
      </state></stateGraph>)");
    auto roots = AddObjects(R"(<scene><object name="O"><component type="TestCounter"/>
        <component type="Blackboard"><variables><item name="n" type="int" value="5"/></variables></component>
        <component type="GraphOwner" graph="graphs/exit.xml"/></object></scene>)");
    ASSERT_EQ(roots.size(), 1u) << LastLoadError();
    auto* owner = roots[0]->GetComponent<GraphOwner>();
    auto* counter = roots[0]->GetComponent<TestCounter>();
    RunFrame();
    owner->SetEnabled(false);
    // This first stop shows that the exit nodes work while the blackboard exists; without it, the
    // unchanged sum at the end would prove little.
    EXPECT_EQ(counter->added, 5) << "the exit read the blackboard";
    owner->SetEnabled(true);
    // Enters A again, so that the next stop has an active state whose exit nodes could run.
    RunFrame();
    Destroy(roots[0]->GetComponent<Blackboard>());
    RunFrame(); // gone at the end of this frame, before the graph notices
    owner->SetEnabled(false);
    // Running the exit nodes once more would have made 10, or read a blackboard that no longer
    // exists.
    EXPECT_EQ(counter->added, 5);
    EXPECT_FALSE(owner->IsRunning());
}

// Transitions asked for by a state's own nodes (GoToState): the state after each tick.
struct Request {
    const char* name;
    const char* states; // the <state> elements of a graph starting in A
    // One letter per tick, so the names of the states must be single letters; the length also sets
    // the number of ticks.
    const char* after;  // the active state after each tick
};

// The first letter is the tick that enters A. In ABCC the request made in A is taken on tick 2,
// entering B asks for C, and tick 3 takes that, so clearing A's requests must not remove B's. In
// ACC the plain transition to B is ready on the same tick, and the request for C wins. Repeated
// last letters show that no dropped request turns up later.
const Request Requests[] = {
    {"AskedInEnterIsTakenOnTheNextTick",
     R"(<state name="A"><enter><action type="GoToState" state="B"/></enter></state><state name="B"/>)",
     "ABB"},
    {"AskedInUpdateIsTakenOnTheNextTick",
     R"(<state name="A"><update><action type="GoToState" state="B"/></update></state><state name="B"/>)",
     "ABB"},
    {"AskedInExitIsDroppedAsItsStateIsLeft",
     R"(<state name="A"><exit><action type="GoToState" state="C"/></exit><transition to="B"/></state>
        <state name="B"/><state name="C"/>)",
     "ABBB"},
    {"AskedByATransitionsNodesIsDropped",
     R"(<state name="A"><transition to="B"><action type="GoToState" state="C"/></transition></state>
        <state name="B"/><state name="C"/>)",
     "ABBB"},
    {"TheFirstRequestWinsAndTheRestLeaveWithItsState",
     R"(<state name="A"><update><action type="GoToState" state="B"/><action type="GoToState" state="C"/></update>
        </state><state name="B"/><state name="C"/>)",
     "ABBB"},
    {"ARequestComesBeforeTheConditions",
     R"(<state name="A"><update><action type="GoToState" state="C"/></update><transition to="B"/></state>
        <state name="B"/><state name="C"/>)",
     "ACC"},
    {"TheNewStatesRequestOutlivesTheTransitionThatEnteredIt",
     R"(<state name="A"><update><action type="GoToState" state="B"/></update></state>
        <state name="B"><enter><action type="GoToState" state="C"/></enter></state><state name="C"/>)",
     "ABCC"},
    {"OneTransitionPerTick",
     R"(<state name="A"><enter><action type="GoToState" state="B"/></enter></state>
        <state name="B"><enter><action type="GoToState" state="A"/></enter></state>)",
     "ABAB"},
};

class StateRequestTest : public GraphTest, public ::testing::WithParamInterface<Request> {};

TEST_P(StateRequestTest, IsQueuedWithTheStateThatAsked) {
    const Request& c = GetParam();
    // The start state is fixed here, so every row has to define a state A.
    auto graph = Build(std::string(R"(<stateGraph start="A">)") + c.states + "</stateGraph>");
    ASSERT_TRUE(graph);
    std::string after;
    // Runs up to the end of the expected string, so both strings have the same length as long as
    // each state name is one letter.
    for (std::size_t i = 0; c.after[i]; ++i) {
        TickGraph(*graph);
        after += graph->CurrentState();
    }
    EXPECT_EQ(after, c.after);
}

// Row names become test names and must be unique, with letters and digits only.
INSTANTIATE_TEST_SUITE_P(StateGraphs, StateRequestTest, ::testing::ValuesIn(Requests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphTest, AStopDropsTheRequestsOfTheStateItLeaves) {
    auto graph =
        Build(R"(<stateGraph start="A"><state name="A"><enter><action type="GoToState" state="B"/></enter>
        <exit><action type="GoToState" state="B"/></exit></state><state name="B"/></stateGraph>)");
    ASSERT_TRUE(graph);
    TickGraph(*graph);
    // Two requests for B are in play here: the one from the enter nodes, not yet taken, and the
    // one that the exit nodes make during the stop.
    graph->Stop();
    TickGraph(*graph);
    EXPECT_EQ(graph->CurrentState(), "A") << "started again, without the old request";
    // Entering A anew has asked for B again, and that request is taken one tick later, as in the
    // table above.
    TickGraph(*graph);
    EXPECT_EQ(graph->CurrentState(), "B") << "the new stay's own request";
}
