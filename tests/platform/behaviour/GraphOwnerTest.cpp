// The owner component: starting and stopping with enable, restart, graph time at a time scale of
// 0.01, event conditions that see every raise and none while inactive, and graphs that do not load.
#include <gtest/gtest.h>

#include "platform/Time.h"
#include "platform/behaviour/GraphFixture.h"

class GraphOwnerTest : public GraphTest {
protected:
    // One object with a relay, a counter, a blackboard and an owner of `graph`.
    GraphOwner* Owner(const std::string& graph, const std::string& variables = "",
                      const std::string& ownerFields = "") {
        const std::string path = WriteGraph(_graphs++ == 0 ? "g" : "g" + std::to_string(_graphs), graph);
        auto roots = AddObjects(
            "<scene><object name=\"O\"><component type=\"TestRelay\"/><component type=\"TestCounter\"/>"
            "<component type=\"Blackboard\"><variables>" +
            variables +
            "</variables></component>"
            "<component type=\"GraphOwner\" graph=\"" +
            path + "\" " + ownerFields + "/></object></scene>");
        EXPECT_EQ(roots.size(), 1u) << LastLoadError();
        if (roots.empty()) return nullptr;
        object = roots[0];
        relay = object->GetComponent<TestRelay>();
        counter = object->GetComponent<TestCounter>();
        return object->GetComponent<GraphOwner>();
    }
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
    EXPECT_EQ(ProbeLog(), std::vector<std::string>{"long:start"}) << "enabling starts it again from the root";
}

TEST_F(GraphOwnerTest, DeactivatingTheObjectStopsTheGraph) {
    Owner(R"(<behaviourTree><action type="Probe" id="long" ticks="1000"/></behaviourTree>)");
    RunFrame();
    object->SetActive(false);
    EXPECT_EQ(ProbeLog().back(), "long:stop");
}

TEST_F(GraphOwnerTest, ATreeThatEndsStaysEndedUnlessItRestarts) {
    auto* once = Owner(
        R"(<behaviourTree><action type="CallMethod" component="TestCounter" method="Bump"/></behaviourTree>)");
    RunFrames(5);
    EXPECT_EQ(counter->count, 1);
    EXPECT_FALSE(once->IsRunning());
    EXPECT_EQ(once->LastResult(), NodeStatus::SUCCESS);
    Destroy(object);
    RunFrame();
    Owner(
        R"(<behaviourTree><action type="CallMethod" component="TestCounter" method="Bump"/></behaviourTree>)",
        "", "restart=\"true\"");
    RunFrames(5);
    EXPECT_EQ(counter->count, 5) << "a restarting tree runs again on the next tick";
}

TEST_F(GraphOwnerTest, UnscaledGraphTimeRunsWhilePlayIsPausedAtOneHundredth) {
    const std::string waitThenBump =
        R"(<action type="Wait" seconds="1"/><action type="CallMethod" component="TestCounter" method="Bump"/>)";
    auto* unscaled =
        Owner("<behaviourTree time=\"unscaled\"><sequence>" + waitThenBump + "</sequence></behaviourTree>");
    ASSERT_TRUE(unscaled);
    TestCounter* unscaledCounter = counter;
    Owner("<behaviourTree><sequence>" + waitThenBump + "</sequence></behaviourTree>");
    TestCounter* scaledCounter = counter;
    Time::SetTimeScale(0.01f);
    RunSeconds(0.9f);
    EXPECT_EQ(unscaledCounter->count, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(unscaledCounter->count, 1);
    EXPECT_EQ(scaledCounter->count, 0) << "a scaled graph has seen 0.011 s";
    Time::SetTimeScale(1);
}

TEST_F(GraphOwnerTest, AWaitDrawsItsTimeFromTheRange) {
    auto* owner = Owner(R"(<behaviourTree><sequence><action type="Wait" seconds="0.5" maxSeconds="0.7"/>
        <action type="CallMethod" component="TestCounter" method="Bump"/></sequence></behaviourTree>)",
                        "", "restart=\"true\"");
    ASSERT_TRUE(owner);
    RunSeconds(0.49f);
    EXPECT_EQ(counter->count, 0);
    RunSeconds(6.f);
    EXPECT_GE(counter->count, 8);
    EXPECT_LE(counter->count, 13);
}

TEST_F(GraphOwnerTest, TwoRaisesInOneFrameAreBothSeen) {
    Owner(R"(<behaviourTree><repeat><sequence>
        <waitUntil><condition type="CheckEvent" component="TestRelay" event="Request" value="OPEN"/></waitUntil>
        <action type="CallMethod" component="TestCounter" method="Bump"/></sequence></repeat></behaviourTree>)");
    RunFrame();
    relay->Relay(TestRequest::OPEN);
    relay->Relay(TestRequest::CLOSE); // not OPEN: not counted
    relay->Relay(TestRequest::OPEN);
    RunFrames(4);
    EXPECT_EQ(counter->count, 2);
}

TEST_F(GraphOwnerTest, ARaiseWhileTheConditionIsInactiveIsNotSeen) {
    Owner(R"(<behaviourTree><sequence><action type="Wait" seconds="1"/>
        <waitUntil><condition type="CheckEvent" component="TestRelay" event="Request"/></waitUntil>
        <action type="CallMethod" component="TestCounter" method="Bump"/></sequence></behaviourTree>)");
    RunFrame();
    relay->Relay(TestRequest::OPEN);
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
    owner->SetEnabled(false);
    owner->SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the error is told once";
}
