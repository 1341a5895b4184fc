// Graph files with a fault: each gives no graph and one error "file:line: what is wrong".
#include <gtest/gtest.h>

#include "platform/behaviour/GraphFixture.h"

namespace {
// `name` becomes part of the test's name, and `error` is the start of the expected message, not
// necessarily all of it.
struct Bad {
    const char* name;
    const char* text;
    const char* error;
};

const Bad Cases[] = {
    {"MalformedXml", "<behaviourTree>\n<sequence>\n</behaviourTree>", "test.xml:3: malformed XML"},
    {"EmptyFile", "", "test.xml:1: malformed XML"},
    {"UnknownGraphKind", "<tree/>", "test.xml:1: unknown graph kind <tree>"},
    {"UnknownNodeKind", "<behaviourTree>\n<sequense/></behaviourTree>",
     "test.xml:2: unknown node kind <sequense>"},
    {"UnknownTaskClass", "<behaviourTree>\n\n<action type=\"Wiat\"/></behaviourTree>",
     "test.xml:3: unknown task class 'Wiat'"},
    {"TaskOfTheWrongKind", "<behaviourTree><condition type=\"Wait\"/></behaviourTree>",
     "test.xml:1: Wait is an action task, not a condition"},
    {"UnknownParameter", "<behaviourTree>\n<action type=\"Wait\" secs=\"1\"/></behaviourTree>",
     "test.xml:2: unknown parameter 'secs' of Wait"},
    {"BadConstant", "<behaviourTree>\n<action type=\"Wait\" seconds=\"soon\"/></behaviourTree>",
     "test.xml:2: expected a number"},
    {"MissingVariable", "<behaviourTree>\n<action type=\"Wait\" seconds=\"{delay}\"/></behaviourTree>",
     "test.xml:2: no blackboard variable 'delay'"},
    {"MistypedVariable", "<behaviourTree>\n<action type=\"Wait\" seconds=\"{flag}\"/></behaviourTree>",
     "test.xml:2: blackboard variable 'flag' is a bool, not a float"},
    {"SetVariableOfTheWrongType",
     "<behaviourTree>\n<action type=\"SetVariable\" variable=\"{flag}\" value=\"3\"/></behaviourTree>",
     "test.xml:2: expected true or false, got '3'"},
    {"TransitionToAMissingState",
     "<stateGraph start=\"A\">\n<state name=\"A\">\n<transition to=\"B\"/>\n</state></stateGraph>",
     "test.xml:3: transition to state 'B', which does not exist"},
    {"GoToAMissingState",
     "<stateGraph start=\"A\">\n<state name=\"A\"><enter>\n<action type=\"GoToState\" "
     "state=\"B\"/></enter>\n</state></stateGraph>",
     "test.xml:3: GoToState to state 'B', which does not exist"},
    {"GoToStateInATree", "<behaviourTree>\n<action type=\"GoToState\" state=\"A\"/></behaviourTree>",
     "test.xml:2: GoToState works only in a state graph"},
    {"MissingStartState", "<stateGraph start=\"Z\"><state name=\"A\"/></stateGraph>",
     "test.xml:1: start state 'Z' does not exist"},
    {"StateDeclaredTwice", "<stateGraph start=\"A\"><state name=\"A\"/>\n<state name=\"A\"/></stateGraph>",
     "test.xml:2: state 'A' is declared twice"},
    {"AnyStateWithoutCondition",
     "<stateGraph start=\"A\"><state name=\"A\"/><anyState>\n<transition to=\"A\"/></anyState></stateGraph>",
     "test.xml:2: a transition of the any-state needs a <condition>"},
    {"TreeWithTwoRoots", "<behaviourTree><sequence/><sequence/></behaviourTree>",
     "test.xml:1: <behaviourTree> needs exactly one child node"},
    {"DecoratorWithoutChild", "<behaviourTree>\n<inverter/></behaviourTree>",
     "test.xml:2: <inverter> needs exactly one child node"},
    {"NegativeTimeout", "<behaviourTree>\n<timeout seconds=\"-1\"><sequence/></timeout></behaviourTree>",
     "test.xml:2: seconds of <timeout> must be a number of 0 or more"},
    {"ZeroRepeat", "<behaviourTree>\n<repeat times=\"0\"><sequence/></repeat></behaviourTree>",
     "test.xml:2: times of <repeat> must be a whole number from 1 on"},
    {"ZeroWeight",
     "<behaviourTree><randomSelector>\n<sequence weight=\"0\"/></randomSelector></behaviourTree>",
     "test.xml:2: weight must be above 0"},
    {"UnknownAttribute", "<behaviourTree>\n<sequence reactve=\"true\"/></behaviourTree>",
     "test.xml:2: unknown attribute 'reactve' of <sequence>"},
    {"UnknownEvent",
     "<behaviourTree><waitUntil>\n<condition type=\"CheckEvent\" component=\"TestRelay\" "
     "event=\"Requests\"/></waitUntil></behaviourTree>",
     "test.xml:2: TestRelay has no event 'Requests'"},
    {"EventValueOfTheWrongType",
     "<behaviourTree><waitUntil>\n<condition type=\"CheckEvent\" component=\"TestRelay\" event=\"Request\" "
     "value=\"SHUT\"/></waitUntil></behaviourTree>",
     "test.xml:2: 'SHUT' is not a member of TestRequest"},
    {"UnknownMethod",
     "<behaviourTree>\n<action type=\"CallMethod\" component=\"TestCounter\" "
     "method=\"Bumps\"/></behaviourTree>",
     "test.xml:2: TestCounter has no method 'Bumps'"},
    {"MissingArgument",
     "<behaviourTree>\n<action type=\"CallMethod\" component=\"TestCounter\" "
     "method=\"Add\"/></behaviourTree>",
     "test.xml:2: method 'Add' of TestCounter needs an argument"},
    {"UnknownComponentType",
     "<behaviourTree>\n<action type=\"SetEnabled\" component=\"Nothing\"/></behaviourTree>",
     "test.xml:2: unknown component type 'Nothing'"},
    {"OrderingABool",
     "<behaviourTree>\n<condition type=\"CompareVariable\" variable=\"{flag}\" value=\"true\" "
     "comparison=\"LESS\"/></behaviourTree>",
     "test.xml:2: only numbers can be ordered"},
};
} // namespace

// GraphTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BadGraphsTest : public GraphTest, public ::testing::WithParamInterface<Bad> {};

TEST_P(BadGraphsTest, GiveOneErrorWithTheLine) {
    // Set before Build, because the rows with {flag} expect its type to be checked while the graph
    // is loaded.
    Board().Set("flag", true);
    std::string error;
    auto graph = Build(GetParam().text, &error);
    EXPECT_FALSE(graph);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the message must begin with the file, line and fault, and may go on with details.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// Uses each row's name in place of its index, so a failure says which fault it was. gtest needs
// these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadGraphsTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphTest, NoFileHoldsAnythingThatCrashesTheLoader) {
    // Deep nesting, huge numbers, stray text and items: errors or graphs, never a crash.
    std::string deep;
    // Builds 500 inverters around one sequence, a valid tree whose depth tries any code that calls
    // itself once per level, in loading as in ticking.
    for (int i = 0; i < 500; ++i)
        deep += "<inverter>";
    deep += "<sequence/>";
    for (int i = 0; i < 500; ++i)
        deep += "</inverter>";
    // Besides the deep tree: a repeat count of 1e30, far beyond what a 64-bit integer holds; an
    // item inside a task; loose text beside the root node; a state graph with no start and no
    // states; an action without a type; and an action where waitUntil is elsewhere given a
    // condition. No particular outcome is fixed for any of them, so the loader may accept or
    // refuse each one.
    const std::string texts[] = {
        "<behaviourTree>" + deep + "</behaviourTree>",
        "<behaviourTree><repeat times=\"1e30\"><sequence/></repeat></behaviourTree>",
        "<behaviourTree><action type=\"Wait\"><item>1</item></action></behaviourTree>",
        "<behaviourTree>text<sequence/></behaviourTree>",
        "<stateGraph/>",
        "<behaviourTree><action/></behaviourTree>",
        "<behaviourTree><waitUntil><action type=\"Wait\"/></waitUntil></behaviourTree>",
    };
    for (const std::string& text : texts) {
        std::string error;
        auto graph = Build(text, &error);
        // A graph that loads is ticked three times, because a bad value may do harm only when its
        // nodes run, and some nodes keep state from one tick to the next. A refused one must at
        // least give an error that names the file, so a silent failure does not pass.
        if (graph)
            for (int i = 0; i < 3; ++i)
                TickGraph(*graph);
        else
            EXPECT_NE(error.find("test.xml:"), std::string::npos) << error;
    }
}
