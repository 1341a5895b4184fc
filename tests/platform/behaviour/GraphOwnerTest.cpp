// The owner component: starting and stopping with enable, restart, graph time at a time scale of
// 0.01, event conditions that see every raise and none while inactive, and graphs that do not load.
#include <gtest/gtest.h>

#include "platform/base/Time.h"
#include "platform/behaviour/GraphFixture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

// Runs graphs the way a scene does: a graph is written to a file, a scene object with a GraphOwner
// names that file, and the engine's frames tick it. Tests then act from outside, by raising the
// relay's event, toggling the owner or destroying parts, and read the outcome from the counter,
// the probe log and the error log. Owner has to be called before object, relay and counter are
// used, and a further call points them at the newest object.
class GraphOwnerTest : public GraphTest {
protected:
    // One object with a relay, a counter, a blackboard and an owner of `graph`.
    GraphOwner* Owner(const std::string& graph, const std::string& variables = "",
                      const std::string& ownerFields = "") {
        // The first file is plain g because some tests expect graphs/g.xml in an error message.
        // The counter has already gone up when the other branch reads it, so the second file is g2
        // and does not overwrite the first.
        const std::string path = WriteGraph(_graphs++ == 0 ? "g" : "g" + std::to_string(_graphs), graph);
        auto roots = AddObjects(
            "<scene><object name=\"O\"><component type=\"TestRelay\"/><component type=\"TestCounter\"/>"
            "<component type=\"Blackboard\"><variables>" +
            variables +
            "</variables></component>"
            "<component type=\"GraphOwner\" graph=\"" +
            path + "\" " + ownerFields + "/></object></scene>");
        EXPECT_EQ(roots.size(), 1u) << LastLoadError();
        // The check above records a failure but does not leave the function, so an empty list has
        // to be caught before roots[0].
        if (roots.empty()) return nullptr;
        object = roots[0];
        relay = object->GetComponent<TestRelay>();
        counter = object->GetComponent<TestCounter>();
        return object->GetComponent<GraphOwner>();
    }
    // These pointers do not own anything and are no longer valid once the object has been
    // destroyed; a test that goes on after that calls Owner again.
    SceneObject* object = nullptr;
    TestRelay* relay = nullptr;
    TestCounter* counter = nullptr;

private:
    int _graphs = 0;
};

TEST_F(GraphOwnerTest, DisablingTheOwnerStopsRunningTasksAndDropsSubscriptions) {
    auto* owner = Owner(R"(<behaviourTree><parallel>
        <action type="Probe" id="long" ticks="1000"/>
        <waitUntil><condition type="CheckEvent" component="TestRelay" event="Request"/></waitUntil>
        </parallel></behaviourTree>)");
    ASSERT_TRUE(owner);
    // The frames let both branches of the parallel start, so that there is a running task to halt
    // and a subscription to drop.
    RunFrames(2);
    EXPECT_TRUE(owner->IsRunning());
    EXPECT_TRUE(relay->Request.HasSubscribers());
    owner->SetEnabled(false);
    EXPECT_EQ(ProbeLog().back(), "long:stop") << "the stop comes at once, not on the next frame";
    EXPECT_FALSE(relay->Request.HasSubscribers());
    EXPECT_FALSE(owner->IsRunning());
    ProbeLog().clear();
    owner->SetEnabled(true);
    RunFrame();
    // Comparing the whole log also proves that the old run added nothing after its stop.
    EXPECT_EQ(ProbeLog(), std::vector<std::string>{"long:start"}) << "enabling starts it again from the root";
}

TEST_F(GraphOwnerTest, DeactivatingTheObjectStopsTheGraph) {
    Owner(R"(<behaviourTree><action type="Probe" id="long" ticks="1000"/></behaviourTree>)");
    RunFrame();
    object->SetActive(false);
    // No frame runs between the deactivation and this check, so the stop has to happen inside
    // SetActive.
    EXPECT_EQ(ProbeLog().back(), "long:stop");
}

TEST_F(GraphOwnerTest, ATreeThatEndsStaysEndedUnlessItRestarts) {
    auto* once = Owner(
        R"(<behaviourTree><action type="CallMethod" component="TestCounter" method="Bump"/></behaviourTree>)");
    RunFrames(5);
    EXPECT_EQ(counter->count, 1);
    EXPECT_FALSE(once->IsRunning());
    EXPECT_EQ(once->LastResult(), NodeStatus::SUCCESS);
    // The frame after Destroy lets the removal finish before a second object is built; Owner then
    // points counter at the new one, which starts from 0.
    Destroy(object);
    RunFrame();
    Owner(
        R"(<behaviourTree><action type="CallMethod" component="TestCounter" method="Bump"/></behaviourTree>)",
        "", "restart=\"true\"");
    RunFrames(5);
    // The tree ends within one tick, so five frames make five complete runs.
    EXPECT_EQ(counter->count, 5) << "a restarting tree runs again on the next tick";
}

TEST_F(GraphOwnerTest, UnscaledGraphTimeRunsWhilePlayIsPausedAtOneHundredth) {
    const std::string waitThenBump =
        R"(<action type="Wait" seconds="1"/><action type="CallMethod" component="TestCounter" method="Bump"/>)";
    auto* unscaled =
        Owner("<behaviourTree time=\"unscaled\"><sequence>" + waitThenBump + "</sequence></behaviourTree>");
    ASSERT_TRUE(unscaled);
    // The second call to Owner replaces counter, so the first one is kept here.
    TestCounter* unscaledCounter = counter;
    Owner("<behaviourTree><sequence>" + waitThenBump + "</sequence></behaviourTree>");
    TestCounter* scaledCounter = counter;
    Time::SetTimeScale(0.01f);
    // Both checks lie around the 1 s wait: at 0.9 s of unscaled time it still runs, at 1.1 s it is
    // over. The scaled graph has by then moved 1.1 * 0.01 = 0.011 s.
    RunSeconds(0.9f);
    EXPECT_EQ(unscaledCounter->count, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(unscaledCounter->count, 1);
    EXPECT_EQ(scaledCounter->count, 0) << "a scaled graph has seen 0.011 s";
    // The time scale is global and would slow down later tests. The checks since it was changed
    // are EXPECTs, which do not return early, so this line is reached even when one of them fails.
    Time::SetTimeScale(1);
}

TEST_F(GraphOwnerTest, AWaitDrawsItsTimeFromTheRange) {
    auto* owner = Owner(R"(<behaviourTree><sequence><action type="Wait" seconds="0.5" maxSeconds="0.7"/>
        <action type="CallMethod" component="TestCounter" method="Bump"/></sequence></behaviourTree>)",
                        "", "restart=\"true\"");
    ASSERT_TRUE(owner);
    // Just under the shortest possible wait, so no draw from the range can have ended yet.
    RunSeconds(0.49f);
    EXPECT_EQ(counter->count, 0);
    RunSeconds(6.f);
    // About 6.5 s have passed. Waits of 0.7 s throughout would give 9 rounds and waits of 0.5 s
    // would give 12; the bounds are one wider on each side, since waits end on whole frames.
    EXPECT_GE(counter->count, 8);
    EXPECT_LE(counter->count, 13);
}

TEST_F(GraphOwnerTest, TwoRaisesInOneFrameAreBothSeen) {
    Owner(R"(<behaviourTree><repeat><sequence>
        <waitUntil><condition type="CheckEvent" component="TestRelay" event="Request" value="OPEN"/></waitUntil>
        <action type="CallMethod" component="TestCounter" method="Bump"/></sequence></repeat></behaviourTree>)");
    // The condition listens only while it is active, so a frame has to start the graph before the
    // first raise.
    RunFrame();
    relay->Relay(TestRequest::OPEN);
    relay->Relay(TestRequest::CLOSE); // not OPEN: not counted
    relay->Relay(TestRequest::OPEN);
    // Each turn of the repeat bumps once and then enters the wait anew, so a count of 2 needs the
    // second OPEN to be kept across that change.
    RunFrames(4);
    EXPECT_EQ(counter->count, 2);
}

TEST_F(GraphOwnerTest, ARaiseWhileTheConditionIsInactiveIsNotSeen) {
    Owner(R"(<behaviourTree><sequence><action type="Wait" seconds="1"/>
        <waitUntil><condition type="CheckEvent" component="TestRelay" event="Request"/></waitUntil>
        <action type="CallMethod" component="TestCounter" method="Bump"/></sequence></behaviourTree>)");
    RunFrame();
    // The sequence is still in its Wait, so the condition has not been entered and has nothing to
    // hear this with.
    relay->Relay(TestRequest::OPEN);
    // Long enough for the 1 s wait to end and the condition to become active; the earlier raise
    // must not satisfy it then.
    RunSeconds(2);
    EXPECT_EQ(counter->count, 0);
    relay->Relay(TestRequest::OPEN);
    RunFrame();
    EXPECT_EQ(counter->count, 1);
}

TEST_F(GraphOwnerTest, CallsMethodsWithAnArgumentFromAVariable) {
    Owner(R"(<behaviourTree><sequence>
        <action type="CallMethod" component="TestCounter" method="Add" argument="{n}"/>
        <action type="SetVariable" variable="{n}" value="5"/>
        <action type="CallMethod" component="TestCounter" method="Add" argument="{n}"/>
        <action type="CallMethod" component="TestCounter" method="Add" argument="100"/>
        <action type="SetEnabled" component="TestCounter" enabled="false"/></sequence></behaviourTree>)",
          R"(<item name="n" type="int" value="2"/>)");
    RunFrame();
    // The argument is read when the call is made: 2 before SetVariable, 5 after it, then the
    // literal 100, which makes 107. All five actions end in the tick that starts them, so one
    // frame is enough.
    EXPECT_EQ(counter->added, 107);
    EXPECT_FALSE(counter->IsEnabled());
}

TEST_F(GraphOwnerTest, AGraphThatDoesNotLoadLeavesItsOwnerIdleAndTheSceneGoesOn) {
    auto* owner = Owner(R"(<behaviourTree>
      <sequence>
        <action type="Wiat" seconds="1"/>
      </sequence></behaviourTree>)");
    ASSERT_TRUE(owner);
    RunFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Cannot load graph: graphs/g.xml:3: unknown task class 'Wiat'"))
        << log.lines.back().text;
    EXPECT_FALSE(owner->IsRunning());
    EXPECT_TRUE(owner->LoadFailed());
    // Turning the owner off and on would be the moment for a second load attempt, and it must not
    // log the error again.
    owner->SetEnabled(false);
    owner->SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the error is told once";
}

TEST_F(GraphOwnerTest, TweensTheAgentsTransformByItsAmount) {
    auto* owner = Owner(R"(<behaviourTree><sequence>
        <action type="TweenTransform" mode="MOVE" amount="2 1" seconds="1"/>
        <action type="TweenTransform" mode="ROTATE" amount="0 0 90" seconds="0.5" ease="EASE_OUT_ELASTIC"/>
        <action type="CallMethod" component="TestCounter" method="Bump"/></sequence></behaviourTree>)");
    ASSERT_TRUE(owner);
    RunSeconds(0.5f);
    const Vec3 half = object->GetTransform().GetLocalPosition();
    // The tolerance is wide because the halfway point falls on a frame boundary, whereas the end
    // values below must be met closely.
    EXPECT_NEAR(half.x, 1.f, 0.1f);
    EXPECT_EQ(counter->count, 0);
    // The total is now 1.7 s, past the 1 s move and the 0.5 s rotation that follows it, so the
    // sequence has reached Bump.
    RunSeconds(1.2f);
    EXPECT_NEAR(object->GetTransform().GetLocalPosition().x, 2.f, 1e-4f);
    EXPECT_NEAR(object->GetTransform().GetLocalPosition().y, 1.f, 1e-4f);
    EXPECT_NEAR(object->GetTransform().GetLocalRotation(), 90.f, 1e-3f);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(GraphOwnerTest, AStoppedTweenStaysWhereItWas) {
    auto* owner = Owner(
        R"(<behaviourTree><action type="TweenTransform" mode="SCALE" amount="1 1 0" seconds="1"/></behaviourTree>)");
    RunSeconds(0.5f);
    owner->SetEnabled(false);
    // Read after the stop, so the exact comparison below shows that nothing writes the scale any
    // more.
    const float x = object->GetTransform().GetLocalScale().x;
    RunSeconds(1);
    // The amount is added to the starting scale of 1, so half of it gives about 1.5.
    EXPECT_NEAR(x, 1.5f, 0.1f);
    EXPECT_EQ(object->GetTransform().GetLocalScale().x, x);
}

TEST_F(GraphOwnerTest, AGraphDeclaresItsOwnVariablesAndFindsComponents) {
    Owner(R"(<behaviourTree>
        <variables><item name="counter" type="TestCounter"/><item name="times" type="int" value="3"/></variables>
        <sequence><action type="FindComponent" component="TestCounter" store="{counter}"/>
          <action type="CallMethod" target="{counter}" method="Add" argument="{times}"/></sequence></behaviourTree>)");
    RunFrame();
    EXPECT_EQ(counter->added, 3);
    // The blackboard was created without variables, so finding the value here shows that the
    // graph's declaration was added to the agent's own blackboard.
    EXPECT_EQ(object->GetComponent<Blackboard>()->Get<int>("times"), 3);
}

TEST_F(GraphOwnerTest, ADeclaredVariableOfAnotherTypeIsALoadError) {
    // The variables element has to stay on the second line of the text, because the expected
    // message names that line.
    Owner(R"(<behaviourTree>
        <variables><item name="n" type="float"/></variables><action type="Wait"/></behaviourTree>)",
          R"(<item name="n" type="int"/>)");
    RunFrame();
    EXPECT_TRUE(log.Contains("graphs/g.xml:2: the graph declares 'n' a float, but the blackboard has a int"))
        << log.lines.back().text;
}

TEST_F(GraphOwnerTest, SetsTheAgentsSprite) {
    Owner(
        R"(<behaviourTree><action type="SetSprite" sprite="sprites/balloon-rainbow.svg"/></behaviourTree>)");
    // The renderer is added by hand before the frame that runs the action, since the scene text in
    // Owner has none.
    auto* renderer = object->AddComponent<SpriteRenderer>();
    RunFrame();
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite, Resources::Load<Sprite>("sprites/balloon-rainbow.svg"));
}

TEST_F(GraphOwnerTest, AGraphWhoseBlackboardIsDestroyedStopsInsteadOfReadingIt) {
    auto* owner = Owner(R"(<behaviourTree><repeat><sequence><action type="Probe" id="p" ticks="2"/>
        <action type="CallMethod" component="TestCounter" method="Add" argument="{n}"/></sequence></repeat></behaviourTree>)",
                        R"(<item name="n" type="int" value="1"/>)");
    // A round takes three ticks, with Add in the third, so the fourth frame finds the probe
    // running again. That is why the log can end in p:stop.
    RunFrames(4);
    const int added = counter->added;
    EXPECT_GT(added, 0);
    Destroy(object->GetComponent<Blackboard>());
    // Two more rounds would fit into six frames, so an unchanged sum means that the graph really
    // stopped.
    RunFrames(6);
    EXPECT_FALSE(owner->IsRunning());
    EXPECT_EQ(counter->added, added);
    EXPECT_EQ(ProbeLog().back(), "p:stop");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
