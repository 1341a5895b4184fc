// The rules of each composite and decorator, as a table: a tree of Probe actions ticked by hand
// (0.1 s of graph time per tick), the status of every tick and what the probes saw.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/Random.h"
#include "platform/behaviour/GraphFixture.h"

namespace {
// Checks what composite and decorator nodes answer on each tick and which children they start,
// finish or halt. A row of Cases holds a tree in shorthand; Expand turns its braces into Probe
// actions, the parameterized test ticks the built graph once per expected letter, and the shared
// ProbeLog shows what the probes did. The tests after the table cover what a row cannot express:
// halting from outside, changing a variable between ticks, and random draws over many rounds. The
// log is shared by all probes, so a test that compares a later part of a run clears it first.
struct Case {
    const char* name;
    const char* tree;
    const char* statuses; // one letter per tick: R running, S success, F failure
    // The whole probe log joined by single spaces, compared exactly, so an extra start or a
    // missing stop fails the row too.
    const char* probes;
};

// Probe takes any result other than "SUCCESS" as a failure, so a misspelt result would fail
// without a message.
std::string P(const char* name, const char* result = "SUCCESS", int ticks = 0) {
    return std::string("<action type=\"Probe\" id=\"") + name + "\" result=\"" + result + "\" ticks=\"" +
           std::to_string(ticks) + "\"/>";
}

// Timing rows count from the tick that starts the child. With a timeout of 0.25 s the four ticks
// fall at 0, 0.1, 0.2 and 0.3 s, so the fourth fails: RRRF. In the cooldown row the child ends at
// 0, the ticks at 0.1 and 0.2 s fail, and the one at 0.3 s runs it again; the repeat counts the
// failed tries as well, so its fourth turn ends it.
const Case Cases[] = {
    {"SequenceRunsAllInOrder", "<sequence>{a}{b}</sequence>", "S", "a:start a:SUCCESS b:start b:SUCCESS"},
    {"SequenceStopsAtFailure", "<sequence>{aF}{b}</sequence>", "F", "a:start a:FAILURE"},
    {"SequenceResumesAtRunningChild", "<sequence>{a1}{b}</sequence>", "RS",
     "a:start a:SUCCESS b:start b:SUCCESS"},
    {"SelectorStopsAtSuccess", "<selector>{aF}{b}{c}</selector>", "S", "a:start a:FAILURE b:start b:SUCCESS"},
    {"SelectorFailsWhenAllFail", "<selector>{aF}{bF}</selector>", "F", "a:start a:FAILURE b:start b:FAILURE"},
    {"ParallelFailurePolicyHaltsTheRest", "<parallel>{a2}{bF}</parallel>", "F",
     "a:start b:start b:FAILURE a:stop"},
    {"ParallelFailurePolicySucceedsWhenAllSucceed", "<parallel>{a1}{b}</parallel>", "RS",
     "a:start b:start b:SUCCESS a:SUCCESS"},
    {"ParallelSuccessPolicyHaltsTheRest", "<parallel policy=\"success\">{a1}{b3}</parallel>", "RS",
     "a:start b:start a:SUCCESS b:stop"},
    {"ParallelSuccessPolicyFailsWhenAllFail", "<parallel policy=\"success\">{aF}{bF1}</parallel>", "RF",
     "a:start a:FAILURE b:start b:FAILURE"},
    {"InverterSwapsResults", "<sequence><inverter>{aF}</inverter><inverter>{b}</inverter></sequence>", "F",
     "a:start a:FAILURE b:start b:SUCCESS"},
    {"RepeatRunsOncePerTick", "<repeat times=\"3\">{a}</repeat>", "RRS",
     "a:start a:SUCCESS a:start a:SUCCESS a:start a:SUCCESS"},
    {"RepeatIgnoresFailures", "<repeat times=\"2\">{aF}</repeat>", "RS",
     "a:start a:FAILURE a:start a:FAILURE"},
    {"RepeatForeverNeverEnds", "<repeat>{a}</repeat>", "RRR",
     "a:start a:SUCCESS a:start a:SUCCESS a:start a:SUCCESS"},
    {"RepeatUntilFailure", "<repeatUntil result=\"failure\"><sequence>{a}{bF}</sequence></repeatUntil>", "S",
     "a:start a:SUCCESS b:start b:FAILURE"},
    {"RepeatUntilSuccessKeepsGoing", "<repeatUntil result=\"success\">{aF}</repeatUntil>", "RR",
     "a:start a:FAILURE a:start a:FAILURE"},
    {"TimeoutHaltsASlowChild", "<timeout seconds=\"0.25\">{a5}</timeout>", "RRRF", "a:start a:stop"},
    {"TimeoutCountsAnEndOnTheExpiryTick", "<timeout seconds=\"0.2\">{a2}</timeout>", "RRS",
     "a:start a:SUCCESS"},
    {"CooldownFailsUntilItsTimeHasPassed",
     "<repeat times=\"4\"><cooldown seconds=\"0.25\">{a}</cooldown></repeat>", "RRRS",
     "a:start a:SUCCESS a:start a:SUCCESS"},
    {"CooldownStartsWhenItsChildIsHalted",
     "<parallel><repeat times=\"3\"><cooldown "
     "seconds=\"0.15\">{a3}</cooldown></repeat><sequence>{b1}{cF}</sequence></parallel>",
     "RF", "a:start b:start b:SUCCESS c:start c:FAILURE a:stop"},
};

// Expands {a}, {aF}, {a2}, {bF1}: probe a, failing, running 2 ticks first.
std::string Expand(std::string text) {
    // Searching from the front each time is enough, because the inserted action holds no brace.
    // Every brace counts as a probe, so a tree with a blackboard variable such as {go} must not
    // pass through here: stoi would throw on the "o".
    for (std::size_t open; (open = text.find('{')) != std::string::npos;) {
        std::size_t close = text.find('}', open);
        std::string probe = text.substr(open + 1, close - open - 1);
        const std::string name = probe.substr(0, 1);
        std::string rest = probe.substr(1);
        const char* result = "SUCCESS";
        // The F has to stand before the number: bF1 gives a failing probe with 1 running tick,
        // while b1F would be read by stoi as 1 and succeed.
        if (!rest.empty() && rest[0] == 'F') result = "FAILURE", rest = rest.substr(1);
        const int ticks = rest.empty() ? 0 : std::stoi(rest);
        text.replace(open, close - open + 1, P(name.c_str(), result, ticks));
    }
    return text;
}

// An empty list gives an empty string, and the separator is added only once there is text before
// it.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines)
        s += (s.empty() ? "" : " ") + l;
    return s;
}

// A status outside the three becomes H, which no row contains, so it shows up as a mismatch.
char Letter(NodeStatus s) {
    return s == NodeStatus::RUNNING   ? 'R'
           : s == NodeStatus::SUCCESS ? 'S'
           : s == NodeStatus::FAILURE ? 'F'
                                      : 'H';
}
} // namespace

class CompositeRulesTest : public GraphTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CompositeRulesTest, TicksAsTheRulesSay) {
    const Case& c = GetParam();
    auto graph = Build("<behaviourTree>" + Expand(c.tree) + "</behaviourTree>");
    ASSERT_TRUE(graph);
    std::string statuses;
    // The length of the expected string sets how many ticks are run, so a row that should show a
    // node staying in a state needs a letter for each such tick.
    for (std::size_t i = 0; i < std::strlen(c.statuses); ++i)
        statuses += Letter(TickGraph(*graph));
    EXPECT_EQ(statuses, c.statuses);
    EXPECT_EQ(Joined(ProbeLog()), c.probes);
}

// The row's name becomes part of the test name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Nodes, CompositeRulesTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphTest, HaltReachesTheDeepestRunningNodeAndIsSafeTwice) {
    auto graph = Build("<behaviourTree>" + Expand("<sequence><parallel>{a3}{b3}</parallel></sequence>") +
                       "</behaviourTree>");
    ASSERT_TRUE(graph);
    EXPECT_EQ(TickGraph(*graph), NodeStatus::RUNNING);
    graph->Stop();
    graph->Stop();
    // Running children are halted last to first, and the second Stop adds nothing to the log.
    EXPECT_EQ(Joined(ProbeLog()), "a:start b:start b:stop a:stop");
    ProbeLog().clear();
    EXPECT_EQ(TickGraph(*graph), NodeStatus::RUNNING) << "a stopped tree starts again from its root";
    EXPECT_EQ(Joined(ProbeLog()), "a:start b:start");
}

TEST_F(GraphTest, ReactiveSequenceHaltsItsRunningChildWhenAnEarlierOneFails) {
    // Board creates the agent and its blackboard on first use, and Build hands the same pair to
    // the graph, so the value set here is the one the condition reads.
    Board().Set("go", true);
    auto graph = Build(R"(<behaviourTree><sequence reactive="true">
        <condition type="CompareVariable" variable="{go}" value="true"/>
        <action type="Probe" id="a" ticks="5"/></sequence></behaviourTree>)");
    ASSERT_TRUE(graph);
    EXPECT_EQ(TickGraph(*graph), NodeStatus::RUNNING);
    EXPECT_EQ(TickGraph(*graph), NodeStatus::RUNNING);
    Board().Set("go", false);
    // The probe needs five running ticks and this is only the third, so the failure can come only
    // from the condition being checked again.
    EXPECT_EQ(TickGraph(*graph), NodeStatus::FAILURE);
    EXPECT_EQ(Joined(ProbeLog()), "a:start a:stop");
}

TEST_F(GraphTest, PlainSequenceDoesNotLookBackAtFinishedChildren) {
    Board().Set("go", true);
    auto graph = Build(R"(<behaviourTree><sequence>
        <condition type="CompareVariable" variable="{go}" value="true"/>
        <action type="Probe" id="a" ticks="1"/></sequence></behaviourTree>)");
    ASSERT_TRUE(graph);
    EXPECT_EQ(TickGraph(*graph), NodeStatus::RUNNING);
    Board().Set("go", false);
    EXPECT_EQ(TickGraph(*graph), NodeStatus::SUCCESS);
}

TEST_F(GraphTest, RandomSelectorDrawsByWeightOncePerEnter) {
    Random::SetSeed(7);
    auto graph = Build(R"(<behaviourTree><randomSelector>
        <action type="Probe" id="a" weight="3"/><action type="Probe" id="b" weight="1"/></randomSelector></behaviourTree>)");
    ASSERT_TRUE(graph);
    int first = 0;
    for (int i = 0; i < 4000; ++i) {
        ProbeLog().clear();
        ASSERT_EQ(TickGraph(*graph), NodeStatus::SUCCESS);
        // The two entries are the start and the result of the drawn child; a second child would
        // make four.
        ASSERT_EQ(ProbeLog().size(), 2u) << "one child is started per enter, and it succeeds";
        first += ProbeLog()[0] == "a:start";
    }
    // The weights give a an expected share of 3 / (3 + 1) = 0.75. Over 4000 draws the standard
    // deviation is about 0.007, so 0.03 leaves room for another seed and still tells weighted from
    // even draws.
    EXPECT_NEAR(first / 4000.0, 0.75, 0.03);
}

TEST_F(GraphTest, RandomSelectorTriesTheOthersWhenTheDrawnOneFails) {
    Random::SetSeed(3);
    auto graph = Build("<behaviourTree>" + Expand("<randomSelector>{aF}{bF}{c}</randomSelector>") +
                       "</behaviourTree>");
    ASSERT_TRUE(graph);
    for (int i = 0; i < 50; ++i) {
        ProbeLog().clear();
        ASSERT_EQ(TickGraph(*graph), NodeStatus::SUCCESS);
        // Only c can succeed, so it ends the log whether it was drawn first or after one or both
        // failures.
        EXPECT_EQ(ProbeLog().back(), "c:SUCCESS");
    }
}

TEST_F(GraphTest, WaitUntilRunsUntilItsConditionHolds) {
    Board().Set("count", 0);
    auto graph = Build(R"(<behaviourTree><waitUntil>
        <condition type="CompareVariable" variable="{count}" value="3" comparison="GREATER_OR_EQUAL"/></waitUntil></behaviourTree>)");
    ASSERT_TRUE(graph);
    // The tick comes before the write, so the three running ticks see 0, 1 and 2, and the tick
    // after the loop is the first to see 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TickGraph(*graph), NodeStatus::RUNNING);
        Board().Set("count", i + 1);
    }
    EXPECT_EQ(TickGraph(*graph), NodeStatus::SUCCESS);
}
