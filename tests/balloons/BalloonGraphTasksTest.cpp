// The game's graph tasks on balloon event records, the objects around the agent and showing or
// hiding an object, run in hand-ticked graphs on a blackboard.
#include <gtest/gtest.h>

#include "core/BalloonEventAction.h"
#include "platform/behaviour/GraphFixture.h"

namespace {
// Leaves the position and transform at their defaults unless given, so a test that looks at the
// event alone need not invent them. The record does not own the transform it is handed.
std::shared_ptr<BalloonEventAction> Record(BalloonType type, BalloonEvent event, Vec3 position = {},
                                           Transform* t = nullptr) {
    auto r = std::make_shared<BalloonEventAction>();
    r->SetType(type);
    r->SetEventAction(event);
    r->SetPosition(position);
    r->SetT(t);
    return r;
}

// A row of the condition test. The wanted kind stays text because it is pasted into the graph's
// XML, while the record's kind is the enum value. recordEvent is not read when hasRecord is false.
struct EventCase {
    const char* name;
    bool hasRecord;
    BalloonEvent recordEvent;
    const char* wanted;
    bool expected;
};
// The names become test name suffixes, so they must be unique and made of letters, digits or
// underscores. In the last row recordEvent matches the wanted kind on purpose: the expected false
// can then come from the missing record alone.
const EventCase EventCases[] = {
    {"LeakIsNotPop", true, BalloonEvent::LEAK, "POP", false},
    {"PopIsPop", true, BalloonEvent::POP, "POP", true},
    {"LeakIsLeak", true, BalloonEvent::LEAK, "LEAK", true},
    {"NoRecordIsFalse", false, BalloonEvent::POP, "POP", false},
};
} // namespace

class CheckBalloonActionEventTest : public GraphTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(CheckBalloonActionEventTest, AnswersWhetherTheRecordIsOfTheKind) {
    const EventCase& c = GetParam();
    // The empty pointer is spelled with its full type so that the variable "event" holds the same
    // type in both cases. It must be on the board before Build, because a graph naming an
    // undeclared variable is not built.
    Board().Set("event", c.hasRecord ? Record(BalloonType::DEFAULT, c.recordEvent)
                                     : std::shared_ptr<BalloonEventAction>());
    auto graph =
        Build(std::string(
                  "<behaviourTree><condition type=\"CheckBalloonActionEvent\" balloonEventAction=\"{event}\" "
                  "balloonEvent=\"") +
              c.wanted + "\"/></behaviourTree>");
    ASSERT_TRUE(graph);
    // A condition answers through its status, so "no" is FAILURE, the same status that a missing
    // record gives.
    EXPECT_EQ(TickGraph(*graph), c.expected ? NodeStatus::SUCCESS : NodeStatus::FAILURE);
}

INSTANTIATE_TEST_SUITE_P(Records, CheckBalloonActionEventTest, ::testing::ValuesIn(EventCases),
                         [](const auto& info) { return std::string(info.param.name); });

class BalloonGraphTasksTest : public GraphTest {
protected:
    // Seeds the four output variables before building, which both declares them and makes a write
    // visible: the seeds differ from what the explosive balloon's record holds, for example {9, 9,
    // 9} against {1, 2, 0}. The caller must have set "event" first.
    std::unique_ptr<Graph> Properties() {
        Board().Set("position", Vec3{9, 9, 9});
        // The type is named because a bare nullptr would be deduced as a type of its own, not as a
        // Transform pointer.
        Board().Set<Transform*>("t", nullptr);
        Board().Set("type", BalloonType::DEFAULT);
        Board().Set("action", BalloonEvent::LEAK);
        return Build(
            R"(<behaviourTree><action type="GetBalloonEventActionProperty" balloonEventAction="{event}"
            position="{position}" t="{t}" balloonType="{type}" balloonAction="{action}"/></behaviourTree>)");
    }
};

TEST_F(BalloonGraphTasksTest, PropertiesOfAnExplosiveBalloonsRecordReachTheBlackboard) {
    SceneObject* balloon = CreateSceneObject("Balloon");
    Board().Set("event", Record(BalloonType::BOOM, BalloonEvent::POP, {1, 2, 0}, &balloon->GetTransform()));
    auto graph = Properties();
    ASSERT_TRUE(graph);
    EXPECT_EQ(TickGraph(*graph), NodeStatus::SUCCESS);
    EXPECT_EQ(Board().Get<BalloonType>("type"), BalloonType::BOOM);
    EXPECT_EQ(Board().Get<BalloonEvent>("action"), BalloonEvent::POP);
    EXPECT_EQ(Board().Get<Vec3>("position"), (Vec3{1, 2, 0}));
    EXPECT_EQ(Board().Get<Transform*>("t"), &balloon->GetTransform());
}

// The null record is a valid state, so the action reports SUCCESS and a sequence around it would
// go on. The seeds from Properties must survive the tick; cleared or default values would fail
// here.
TEST_F(BalloonGraphTasksTest, WithoutARecordPropertiesSucceedAndWriteNothing) {
    Board().Set("event", std::shared_ptr<BalloonEventAction>());
    auto graph = Properties();
    ASSERT_TRUE(graph);
    EXPECT_EQ(TickGraph(*graph), NodeStatus::SUCCESS);
    EXPECT_EQ(Board().Get<Vec3>("position"), (Vec3{9, 9, 9}));
    EXPECT_EQ(Board().Get<BalloonEvent>("action"), BalloonEvent::LEAK);
}

TEST_F(BalloonGraphTasksTest, OverlapCircleFindsNeighboursButNotTheAgent) {
    auto roots = AddObjects(R"(<scene>
      <object name="Sun"><transform position="0 0 0"/><component type="CircleCollider2D" radius="0.1"/>
        <component type="Blackboard"><variables><item name="found" type="SceneObjectList"/></variables></component></object>
      <object name="Near"><transform position="1.5 0 0"/><component type="CircleCollider2D" radius="0.1"/></object>
      <object name="Far"><transform position="0 2.5 0"/><component type="CircleCollider2D" radius="0.1"/></object>
    </scene>)");
    ASSERT_EQ(roots.size(), 3u) << LastLoadError();
    RunFrame();
    auto* board = roots[0]->GetComponent<Blackboard>();
    std::string error;
    // Built directly and not through Build, since the agent must be Sun and {found} must resolve
    // on Sun's own blackboard instead of the fixture's.
    auto graph = GraphBuilder::FromText(
        R"(<behaviourTree><action type="GetOverlapCircleObjects" saveObjectsAs="{found}"/></behaviourTree>)",
        "t.xml", {nullptr, board, roots[0]}, error);
    ASSERT_TRUE(graph) << error;
    EXPECT_EQ(TickGraph(*graph), NodeStatus::SUCCESS);
    const SceneObjectList found = *board->Get<SceneObjectList>("found");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Get(), roots[1]);

    // No frame runs between the move and the tick, so the query has to see the new position at
    // once. An empty result must also replace the old list: a stale entry for Near would fail the
    // second check.
    roots[1]->GetTransform().SetLocalPosition({3, 0, 0});
    EXPECT_EQ(TickGraph(*graph), NodeStatus::FAILURE) << "only the agent itself is left";
    EXPECT_TRUE(board->Get<SceneObjectList>("found")->empty());
}

TEST_F(BalloonGraphTasksTest, SetActiveHidesTheObjectAndAMissingObjectIsNoFailure) {
    SceneObject* target = CreateSceneObject("Lid");
    Board().Set("go", target);
    std::string error;
    auto graph = Build(R"(<behaviourTree><sequence><action type="SetActive" setActive="false" go="{go}"/>
        <action type="SetActive" setActive="true" go="{none}"/></sequence></behaviourTree>)",
                       &error);
    EXPECT_FALSE(graph) << "{none} is not declared";
    // A declared variable holding null is different from an undeclared one: the first lets the
    // graph build, the second stops it.
    Board().Set<SceneObject*>("none", nullptr);
    graph = Build(R"(<behaviourTree><sequence><action type="SetActive" setActive="false" go="{go}"/>
        <action type="SetActive" setActive="true" go="{none}"/></sequence></behaviourTree>)");
    ASSERT_TRUE(graph);
    // A sequence succeeds after both actions have succeeded, so this covers the null target too.
    // The target staying hidden shows that the second action, with setActive true, did not fall
    // back on it.
    EXPECT_EQ(TickGraph(*graph), NodeStatus::SUCCESS);
    EXPECT_FALSE(target->ActiveSelf());
}
