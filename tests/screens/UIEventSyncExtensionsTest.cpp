/*
 * Checks that UIEventSyncExtensions::SetValue changes a control without raising its change event,
 * while the control's own setter still raises it. One layout holds a slider, a toggle, a text
 * field and a dropdown, each bound to the same counting handler. Four tests pass their control's
 * setter and getter to one template helper, which makes a silent change, then a heard one, and
 * compares two counters after each. The last test looks at the text the controls display, since a
 * silent change must still reach it.
 */
#include <string>

#include "platform/ui/UIDropdown.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UiFixture.h"
#include "screens/UIEventSyncExtensions.h"

namespace {
// Every control's change is bound to the controller's Changed, as a layout binds it.
const char* const Controls = R"(<layout>
  <vertical anchorMin="0.1 0.1" anchorMax="0.9 0.9" spacing="20">
    <slider id="volume" minValue="0" maxValue="1" onValueChanged="Changed" preferredHeight="80"/>
    <toggle id="realtime" text="Realtime" onValueChanged="Changed" preferredHeight="80"/>
    <inputfield id="name" onValueChanged="Changed" preferredHeight="80"/>
    <dropdown id="speed" options="Slow|Medium|Fast" onValueChanged="Changed" preferredHeight="80"/>
  </vertical>
</layout>)";

class UIEventSyncExtensionsTest : public UiTest {
protected:
    // Sets `silent` through UIEventSyncExtensions, then `heard` through the control's own setter: only
    // the second reaches the layout's binding and a listener added by code, and both hold their value.
    template <class Control, class Value, class Set, class Get>
    void ExpectSilentThenHeard(const char* id, Value silent, Value heard, Set set, Get get) {
        CountingController* c = Build(Controls);
        Control* control = c->FindComponent<Control>(id);
        ASSERT_NE(control, nullptr) << id;
        // Keeps hold of the event object itself, so that the check after the silent change can
        // tell the same event from a new one put in its place.
        const auto event = control->onValueChanged;
        int own = 0;
        // This listener is counted apart from the layout's binding, as both must miss the silent
        // change and both must hear the next one exactly once.
        event->Subscribe([&](const Value&) { ++own; });

        UIEventSyncExtensions::SetValue(*control, silent);
        EXPECT_EQ(get(*control), silent) << id;
        EXPECT_EQ(c->changes, 0) << id;
        EXPECT_EQ(own, 0) << id;
        EXPECT_EQ(control->onValueChanged, event) << id << ": the control's own event is put back";

        set(*control, heard);
        EXPECT_EQ(get(*control), heard) << id;
        EXPECT_EQ(c->changes, 1) << id;
        EXPECT_EQ(own, 1) << id;
    }
};

TEST_F(UIEventSyncExtensionsTest, ASliderTakesItsValueSilently) {
    // 0.25 and 0.75 have exact binary forms, so the helper can compare the floats with EXPECT_EQ.
    ExpectSilentThenHeard<UISlider, float>(
        "volume", 0.25f, 0.75f, [](UISlider& s, float v) { s.SetValue(v); },
        [](const UISlider& s) { return s.Value(); });
}

TEST_F(UIEventSyncExtensionsTest, AToggleTakesItsStateSilently) {
    ExpectSilentThenHeard<UIToggle, bool>(
        "realtime", true, false, [](UIToggle& t, bool v) { t.SetIsOn(v); },
        [](const UIToggle& t) { return t.IsOn(); });
}

TEST_F(UIEventSyncExtensionsTest, ATextFieldTakesItsTextSilently) {
    ExpectSilentThenHeard<UIInputField, std::string>(
        "name", std::string("Ada"), std::string("Grace"),
        [](UIInputField& f, const std::string& v) { f.SetText(v); },
        [](const UIInputField& f) { return f.Text(); });
}

TEST_F(UIEventSyncExtensionsTest, ADropdownTakesItsIndexSilently) {
    // Both indexes lie within the three options, 0 to 2, so clamping plays no part here.
    ExpectSilentThenHeard<UIDropdown, int>(
        "speed", 2, 1, [](UIDropdown& d, int v) { d.SetValue(v); },
        [](const UIDropdown& d) { return d.Value(); });
}

TEST_F(UIEventSyncExtensionsTest, SilentValuesStillShowInTheControl) {
    CountingController* c = Build(Controls);
    auto* field = c->FindComponent<UIInputField>("name");
    auto* dropdown = c->FindComponent<UIDropdown>("speed");
    UIEventSyncExtensions::SetValue(*field, "Ada");
    UIEventSyncExtensions::SetValue(*dropdown, 2);
    // Reads the text of an inner part of the control, such as the dropdown's label, not the value
    // the control holds.
    auto shown = [&](const char* id, const char* part) {
        return c->FindElement(id)->FindByInternalId(part)->Text()->GetText();
    };
    EXPECT_EQ(shown("name", "text"), "Ada");
    EXPECT_EQ(shown("speed", "label"), "Fast");
    UIEventSyncExtensions::SetValue(*dropdown, 7);
    EXPECT_EQ(dropdown->Value(), 2) << "clamped to the options, as the control's own setter does";
    EXPECT_EQ(c->changes, 0);
}
} // namespace
