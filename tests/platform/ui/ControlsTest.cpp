/*
 * One layout holding each kind of control is built afresh for every test and then driven in two
 * ways: through the components' own setters, and through the driver's simulated pointer and
 * keyboard. The controller counts the calls that the layout's bindings make to it, and the tests
 * compare those counts with the values the controls hold. Several tests rely on the ranges, start
 * values and option order written in the layout.
 */
#include "UiFixture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDropdown.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIToggle.h"

namespace {
// Only volume, name and speed are bound to Changed. The count slider has no binding, so moving it
// leaves the controller's changes count alone.
const char* const Controls = R"(<layout>
  <vertical anchorMin="0.1 0.1" anchorMax="0.9 0.9" spacing="20">
    <button id="play" text="Play" onClick="Press" onPointerDown="Down" onPointerUp="Up" preferredHeight="120"/>
    <slider id="volume" minValue="0" maxValue="1" onValueChanged="Changed" preferredHeight="80"/>
    <slider id="count" minValue="5" maxValue="50" wholeNumbers="true" value="20" preferredHeight="80"/>
    <togglegroup id="realtime" preferredHeight="100">
      <horizontal>
        <toggle id="toggleYes" text="Yes" flexibleWidth="1"/>
        <toggle id="toggleNo" text="No" isOn="true" flexibleWidth="1"/>
      </horizontal>
    </togglegroup>
    <inputfield id="name" preferredHeight="100" onValueChanged="Changed"/>
    <dropdown id="speed" options="Slow|Medium|Fast" preferredHeight="100" onValueChanged="Changed"/>
  </vertical>
</layout>)";

TEST_F(UiTest, ClearingClickListenersAlsoRemovesTheLayoutsBindings) {
    CountingController* c = Build(Controls);
    auto* button = c->FindComponent<UIButton>("play");
    int own = 0;
    // This listener joins the Press binding from the layout on the same event, so one click raises
    // both counters.
    button->onClick.Subscribe([&] { ++own; });
    ASSERT_TRUE(Driver().Click("play"));
    EXPECT_EQ(c->presses, 1);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(c->downs, 1);
    EXPECT_EQ(c->ups, 1);
    // Clear makes no difference between listeners added in code and those from the layout: after
    // it neither presses nor own goes up.
    button->onClick.Clear();
    ASSERT_TRUE(Driver().Click("play"));
    EXPECT_EQ(c->presses, 1);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(c->downs, 2) << "pointer events are separate from clicks";
}

TEST_F(UiTest, ASwappedOutChangeEventSetsValuesWithoutNotifying) {
    CountingController* c = Build(Controls);
    auto* slider = c->FindComponent<UISlider>("volume");
    auto empty = std::make_shared<Event<float>>();
    // The event is held by a shared pointer, and this copy keeps the original with its layout
    // binding alive while another is in its place. SetValue notifies whichever event is there at
    // the time, so nobody hears the 0.5.
    auto kept = slider->onValueChanged;
    slider->onValueChanged = empty;
    slider->SetValue(0.5f);
    slider->onValueChanged = kept;
    EXPECT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(c->changes, 0);
    float heard = -1;
    // The result tells the failures apart: -1 means the listener never ran, -2 that the slider did
    // not yet hold the value passed to it.
    slider->onValueChanged->Subscribe([&](float v) { heard = slider->Value() == v ? v : -2; });
    slider->SetValue(0.75f);
    EXPECT_EQ(c->changes, 1);
    EXPECT_EQ(heard, 0.75f) << "the slider holds its new value before its listeners run";

    auto* count = c->FindComponent<UISlider>("count");
    count->SetValue(33.6f);
    EXPECT_EQ(count->Value(), 34) << "whole numbers";
    // Values beyond the range are brought to its nearest end, here from 500 to 50.
    count->SetValue(500);
    EXPECT_EQ(count->Value(), 50);
}

TEST_F(UiTest, SwitchingOneToggleOnSwitchesTheOthersOff) {
    CountingController* c = Build(Controls);
    auto* yes = c->FindComponent<UIToggle>("toggleYes");
    auto* no = c->FindComponent<UIToggle>("toggleNo");
    EXPECT_FALSE(yes->IsOn());
    EXPECT_TRUE(no->IsOn());
    yes->SetIsOn(true);
    EXPECT_TRUE(yes->IsOn());
    EXPECT_FALSE(no->IsOn());
    // The group rule has to hold for clicks as well as for SetIsOn.
    ASSERT_TRUE(Driver().Click("toggleNo"));
    EXPECT_TRUE(no->IsOn());
    EXPECT_FALSE(yes->IsOn());
    ASSERT_TRUE(Driver().Click("toggleNo"));
    EXPECT_TRUE(no->IsOn()) << "the one that is on stays on";
}

TEST_F(UiTest, DraggingASliderSetsItsValue) {
    CountingController* c = Build(Controls);
    RunFrame();
    auto* slider = c->FindComponent<UISlider>("volume");
    ASSERT_TRUE(Driver().DragSlider("volume", 0.8f));
    EXPECT_NEAR(slider->Value(), 0.8f, 0.02f);
    // A drag may pass through several values and notify for each, so only a lower limit is
    // checked.
    EXPECT_GE(c->changes, 1);
    auto* count = c->FindComponent<UISlider>("count");
    // 41 lies at (41 - 5) / 45 = 0.8 of the track. Whole numbers allow an exact comparison, where
    // the volume slider needs a tolerance.
    ASSERT_TRUE(Driver().DragSlider("count", 41));
    EXPECT_EQ(count->Value(), 41);
    ASSERT_NE(slider->HandleRect(), nullptr);
    slider->HandleRect()->SetWidth(40);
    // The frame gives the layout a chance to overwrite the handle's width, which has to stay at
    // 40.
    RunFrame();
    EXPECT_NEAR(slider->HandleRect()->Rect().width, 40, 0.01f);
}

TEST_F(UiTest, TextFieldsAndDropdownsAreUsedWithTheKeyboardAndPointer) {
    CountingController* c = Build(Controls);
    RunFrame();
    auto* field = c->FindComponent<UIInputField>("name");
    // The click gives the field the keyboard; the typed characters go to it afterwards.
    ASSERT_TRUE(Driver().Click("name"));
    Driver().Type("Ada");
    EXPECT_EQ(field->Text(), "Ada");
    Driver().Key(KeyCode::BACKSPACE);
    EXPECT_EQ(field->Text(), "Ad");
    Driver().Type(" Lovelace");
    EXPECT_EQ(field->Text(), "Ad Lovelace");

    auto* dropdown = c->FindComponent<UIDropdown>("speed");
    ASSERT_TRUE(Driver().Click("speed"));
    EXPECT_TRUE(dropdown->IsOpen());
    // Two steps down from Slow, at index 0, reach Fast at index 2, and RETURN takes the choice and
    // closes the list.
    Driver().Key(KeyCode::DOWN);
    Driver().Key(KeyCode::DOWN);
    Driver().Key(KeyCode::RETURN);
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->Value(), 2);
    ASSERT_TRUE(Driver().Click("speed"));
    // ESCAPE closes the list and leaves the earlier choice in place.
    Driver().Key(KeyCode::ESCAPE);
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_EQ(dropdown->Value(), 2);
}
} // namespace
