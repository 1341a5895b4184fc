// State graphs run by an owner: answering a relay-like event, the order of exit, transition and
// enter, the any-state, and transitions once the enter nodes have ended.
#include <gtest/gtest.h>

#include "platform/behaviour/GraphFixture.h"
#include "platform/behaviour/GraphTrace.h"

namespace {
// CLOSE leads from Menu to Playing twice, once in Menu itself and once in the any-state. Only the
// any-state's copy carries a probe, so the probe log tells which of the two was taken.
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
    void SetUp() override {
        GraphTest::SetUp();
        // The graph file is written before the scene that names it, so it is there whenever the
        // owner comes to load it.
        WriteGraph("flow", Flow);
        // The blackboard variable starts as CLOSE, so an OPEN read from it later can only have
        // come from the store attribute of Playing's transition.
        auto roots = AddObjects(R"(<scene><object name="Flow">
            <component type="TestRelay"/><component type="TestCounter"/>
            <component type="Blackboard"><variables><item name="last" type="TestRequest" value="CLOSE"/></variables></component>
            <component type="GraphOwner" graph="graphs/flow.xml"/></object></scene>)");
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
    // The first frame only enters Playing. A request relayed before it would find no state
    // listening.
    RunFrame();
    EXPECT_EQ(owner->CurrentState(), "Playing");
    relay->Relay(TestRequest::OPEN);
    RunFrame();
    EXPECT_EQ(owner->CurrentState(), "Menu");
    EXPECT_EQ(Board().Get<TestRequest>("last"), std::nullopt) << "the test board is not the owner's";
    EXPECT_EQ(flow->GetComponent<Blackboard>()->Get<TestRequest>("last"), TestRequest::OPEN);
    relay->Relay(TestRequest::SETTINGS);
    RunFrame();
    EXPECT_EQ(owner->CurrentState(), "Settings");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StateGraphTest, LeavesThroughExitThenTransitionThenEnter) {
    RunFrame();
    // Drops what entering Playing logged, so that the expected list holds this one switch and
    // nothing before it.
    ProbeLog().clear();
    relay->Relay(TestRequest::OPEN);
    RunFrame();
    const std::vector<std::string> expected{"exitPlaying:start", "exitPlaying:SUCCESS", "toMenu:start",
                                            "toMenu:SUCCESS",    "enterMenu:start",     "enterMenu:SUCCESS"};
    EXPECT_EQ(ProbeLog(), expected);
    EXPECT_EQ(counter->count, 1) << "the new state updates in the tick that entered it";
    RunFrames(3);
    EXPECT_EQ(counter->count, 4) << "update nodes run every frame";
}

TEST_F(StateGraphTest, AnyStateTransitionsComeFirst) {
    // Menu has no exit nodes, and its own transition to Playing has no action. Had that one been
    // taken, the first entry after the clear would be enterPlaying:start instead of
    // anyToPlaying:start.
    RunFrame();
    relay->Relay(TestRequest::OPEN);
    RunFrame();
    ProbeLog().clear();
    relay->Relay(TestRequest::CLOSE); // Menu's own transition to Playing holds as well
    RunFrame();
    EXPECT_EQ(owner->CurrentState(), "Playing");
    ASSERT_GE(ProbeLog().size(), 1u);
    EXPECT_EQ(ProbeLog()[0], "anyToPlaying:start");
}

TEST_F(StateGraphTest, ARaiseWhileItsStateIsNotActiveIsNotSeen) {
    RunFrame();
    relay->Relay(TestRequest::SETTINGS); // only Menu listens for it
    RunFrame();
    relay->Relay(TestRequest::OPEN);
    // Were the early SETTINGS kept for later, Menu would find it on one of these frames and move
    // on to Settings. Several frames are run so that a late reaction shows too.
    RunFrames(3);
    EXPECT_EQ(owner->CurrentState(), "Menu");
}

TEST_F(StateGraphTest, TraceNamesStateChangesAndEndedNodes) {
    std::vector<std::string> lines;
    // The listener writes into a local vector, so it has to be taken off again before the test
    // returns. Each line is copied into a string because a string_view does not own its text.
    GraphTrace::SetListener([&](std::string_view line) { lines.emplace_back(line); });
    RunFrame();
    relay->Relay(TestRequest::OPEN);
    RunFrame();
    GraphTrace::SetListener(nullptr);
    // Searches for a fragment, so the checks do not depend on the frame number in front or on what
    // else is traced.
    auto has = [&](const std::string& fragment) {
        for (auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("graph graphs/flow.xml state (start) -> Playing"));
    EXPECT_TRUE(has("graph graphs/flow.xml state Playing -> Menu"));
    EXPECT_TRUE(has("graph graphs/flow.xml node Probe:3 SUCCESS"));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(lines.front().rfind("frame 1 ", 0), 0u) << lines.front();
}

// Uses the plain fixture, as no relay or counter is needed. A's probe takes two ticks and the
// transition has no condition, so the ending of the enter nodes is the one thing that can hold it
// back: the owner is still in A after three frames and in B after the fourth.
TEST_F(GraphTest, ATransitionWithoutAConditionWaitsForTheEnterNodes) {
    WriteGraph("chain", R"(<stateGraph start="A">
      <state name="A"><enter><action type="Probe" id="a" ticks="2"/></enter><transition to="B"/></state>
      <state name="B"/></stateGraph>)");
    auto roots = AddObjects(
        R"(<scene><object name="O"><component type="GraphOwner" graph="graphs/chain.xml"/></object></scene>)");
    ASSERT_EQ(roots.size(), 1u) << LastLoadError();
    auto* owner = roots[0]->GetComponent<GraphOwner>();
    RunFrames(3);
    EXPECT_EQ(owner->CurrentState(), "A");
    RunFrame();
    EXPECT_EQ(owner->CurrentState(), "B");
}
