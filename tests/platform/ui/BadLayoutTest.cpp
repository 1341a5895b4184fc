/*
 * Feeds troublesome layouts to the layout controller and checks how far each one gets. A bad
 * value, handler name or structure rejects the whole layout with one error that gives file and
 * line, while unknown tags and attributes cost a warning and a missing sprite an error, and the
 * rest is still built. A failed rebuild leaves the earlier tree in place and clickable. The last
 * test uses valid markup with an enormous anchor to reach the limits of float to int conversion.
 */
#include <limits>

#include "UiFixture.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace {
// One layout that must be rejected. The name becomes the suffix of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct BadLayout {
    const char* name;
    // Owns its text, since Nested() builds one of the layouts at run time and a bare pointer into
    // that temporary would dangle.
    std::string xml;
    const char* error;
};

std::string Nested(int depth) {
    std::string xml = "<layout>";
    for (int i = 0; i < depth; ++i)
        xml += "<panel>";
    for (int i = 0; i < depth; ++i)
        xml += "</panel>";
    return xml + "</layout>";
}

class BadLayoutTest : public UiTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(BadLayoutTest, IsOneErrorAndBuildsNothing) {
    const BadLayout& c = GetParam();
    // Drops whatever the fixture logged while setting up, so the count below is of this build
    // alone.
    log.Clear();
    CountingController* controller = Build(c.xml, false);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(c.error)) << controller->LastParse().error;
    // Searching backwards from position 0 can only match at the very start, so the message must
    // begin with the file and line, not merely contain them.
    EXPECT_EQ(controller->LastParse().error.rfind(c.error, 0), 0u) << controller->LastParse().error;
    EXPECT_EQ(controller->rebuilt, 0);
    EXPECT_EQ(controller->Root(), nullptr);
    // Elements made before the error was met get a frame to disappear before they are counted.
    RunFrame();
    EXPECT_EQ(GetEngine().CountObjectsOfType<UIElement>(true), 0) << "nothing of it is left";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayoutTest,
    ::testing::Values(
        BadLayout{"NotXml", "<layout>\n<panel></layout>", "test.xml:2: not a readable layout"},
        BadLayout{"WrongRoot", "<screen/>", "test.xml:1: the root element is <screen>, not <layout>"},
        BadLayout{"UnknownMethod", "<layout>\n  <button onClick=\"Nope\"/>\n</layout>",
                  "test.xml:2: 'onClick' names 'Nope', which CountingController does not have"},
        BadLayout{"NotANumber", "<layout>\n\n<slider minValue=\"low\"/></layout>",
                  "test.xml:3: attribute 'minValue' of <slider>: 'low' is not a number"},
        BadLayout{"BadColour", "<layout><panel color=\"#12\"/></layout>",
                  "test.xml:1: attribute 'color' of <panel>: '#12' is not a colour"},
        BadLayout{"BadAnimation", "<layout><panel animation=\"SPIN\"/></layout>",
                  "test.xml:1: attribute 'animation' of <panel>: 'SPIN' is not one of NONE FADE"},
        BadLayout{"BadFlag", "<layout><button interactable=\"maybe\"/></layout>",
                  "test.xml:1: attribute 'interactable' of <button>: 'maybe' is not true or false"},
        BadLayout{"NoSuchEvent", "<layout><text onClick=\"Press\"/></layout>",
                  "test.xml:1: <text> has no event 'onClick'"},
        BadLayout{"CancelOffTheRoot", "<layout><panel onCancel=\"Cancel\"/></layout>",
                  "test.xml:1: 'onCancel' belongs on the <layout> root"},
        BadLayout{"LaterErrorAfterGoodElements",
                  "<layout>\n<vertical><button onClick=\"Press\"/><text text=\"ok\"/>\n<grid "
                  "columns=\"-3\"/></vertical></layout>",
                  "test.xml:3: attribute 'columns' of <grid>: '-3' is outside 0 to 1000"},
        BadLayout{"TooDeep", Nested(80), "test.xml:1: elements nest deeper than 64 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, UnknownTagsAndAttributesAreWarnedOnceAndSkipped) {
    log.Clear();
    CountingController* c =
        Build("<layout>\n<blink><text id=\"inside\"/></blink>\n<panel id=\"p\" sparkle=\"yes\"/></layout>");
    // One warning for the tag and one for the attribute; the text inside the unknown tag adds
    // none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("test.xml:2: unknown tag <blink> ignored"));
    EXPECT_TRUE(log.Contains("test.xml:3: unknown attribute 'sparkle' on <panel> ignored"));
    EXPECT_EQ(c->rebuilt, 1);
    EXPECT_NE(c->FindElement("p"), nullptr);
    EXPECT_EQ(c->FindElement("inside"), nullptr) << "an unknown tag's children go with it";
}

TEST_F(UiTest, AMissingSpriteIsOneErrorAndTheElementDrawsWithoutIt) {
    log.Clear();
    CountingController* c =
        Build(R"(<layout><image id="pic" image="sprites/no-such-picture.svg"/></layout>)");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no-such-picture"));
    EXPECT_EQ(c->rebuilt, 1);
    EXPECT_TRUE(c->FindElement("pic")->Image()->missingSprite);
    // Drawing the element for a few frames must not report the missing sprite again, so the count
    // stays at 1.
    RunFrames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(UiTest, AFailedRebuildKeepsTheLayoutThatWasThere) {
    CountingController* c = Build(R"(<layout><button id="ok" onClick="Press"/></layout>)");
    UIElement* root = c->Root();
    // The controller has no method called Gone, so this build fails after a good one.
    EXPECT_FALSE(c->BuildFromText("<layout><button onClick=\"Gone\"/></layout>", "test.xml"));
    // The same pointer, not just an equal tree: elements held from the first build stay valid.
    EXPECT_EQ(c->Root(), root);
    EXPECT_EQ(c->rebuilt, 1);
    RunFrame();
    ASSERT_TRUE(Driver().Click("ok"));
    EXPECT_EQ(c->presses, 1);
}
} // namespace

TEST_F(UiTest, AnAbsurdAnchorWrapsTextWithoutOverflowingTheWrapWidth) {
    // The checked-in fuzz case: the panel is 1.6e30 wide, far past what an int holds.
    CountingController* c = Build(R"(<layout>
  <panel id="wide" anchorMin="0 0" anchorMax="1.6e30 1">
    <text id="label" text="a wrapped line of text" fontSize="40" wrap="true" anchorMin="0 0" anchorMax="1 1"/>
    <vertical id="column" anchorMin="0 0" anchorMax="1 1">
      <text id="fitted" text="a wrapped line in a column" fontSize="40" wrap="true"/>
    </vertical>
  </panel>
</layout>)");
    RunFrames(3);
    UIText* label = c->FindElement("label")->Text();
    const Vec2 size = label->PreferredSize(1.f, 1.6e30f);
    EXPECT_GT(size.x, 0.f);
    EXPECT_LT(size.y, 100.f) << "one line: the widest wrap width takes the whole text";
    // Converting a float outside the range of int is undefined in C++, so the clamp has to come
    // before the cast. NaN gives 0, and values in range lose their fraction towards zero, as -7.9
    // becomes -7.
    EXPECT_EQ(Mathf::ClampToInt(1.6e30f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::ClampToInt(-1.6e30f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::ClampToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::ClampToInt(-7.9f), -7);
}
