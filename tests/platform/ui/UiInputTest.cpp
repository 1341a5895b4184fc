/*
 * Checks how mouse, touch and key input is divided between the UI and the game, and where the
 * keyboard focus goes as layouts and controls come and go. A test builds a layout from text, runs
 * a frame, sends input through the driver, and then reads the controller's counters, the probe's
 * totals or the focus held by UISystem. The probe sits on an ordinary scene object and polls Input
 * in its update, so its totals show what the UI let through.
 */
#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISystem.h"

namespace {
// Counts the presses the game sees.
class GameInputProbe : public Component {
public:
    // mouseHeld and touchFrames grow by one in each frame the state lasts, so they count frames
    // and not presses.
    int mouseDowns = 0, mouseHeld = 0, mouseUps = 0, touchFrames = 0;
    void OnUpdate() override {
        mouseDowns += Input::GetMouseButtonDown(0);
        mouseHeld += Input::GetMouseButton(0);
        mouseUps += Input::GetMouseButtonUp(0);
        touchFrames += Input::TouchCount() > 0;
    }
};

// Both buttons stand at height 0.8 so that an arrow key can move between them sideways. The text
// is neither a control nor blocking, and the overlay is blocking without being a control, which
// gives the press tests one element of each kind.
const char* const Hud = R"(<layout onCancel="Cancel">
  <button id="menu" text="Menu" anchor="0.5 0.8" size="300 150" onClick="Press" onPointerDown="Down" onPointerUp="Up"/>
  <text id="beside" text="not a control" anchor="0.5 0.5" size="600 100"/>
  <panel id="overlay" blocking="true" anchor="0.5 0.2" size="600 200" color="#00000080"/>
  <button id="second" text="Second" anchor="0.2 0.8" size="200 100"/>
</layout>)";

class UiInputTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        probe_ = CreateSceneObject("Game")->AddComponent<GameInputProbe>();
    }
    GameInputProbe* probe_ = nullptr;
};

TEST_F(UiInputTest, APressOnAControlOrBlockingElementNeverReachesTheGame) {
    CountingController* c = Build(Hud);
    RunFrame();
    // Half a second of holding spans many frames, so a leak of the held state would show as well
    // as one of the down or up event.
    ASSERT_TRUE(Driver().Hold("menu", 0.5f));
    RunFrame();
    EXPECT_EQ(c->presses, 1);
    EXPECT_EQ(probe_->mouseDowns + probe_->mouseHeld + probe_->mouseUps, 0);
    ASSERT_TRUE(Driver().Click("overlay"));
    // One more frame, so that an event reaching the game late would still be counted.
    RunFrame();
    EXPECT_EQ(probe_->mouseDowns + probe_->mouseHeld + probe_->mouseUps, 0)
        << "a blocking panel takes the press";

    // The number identifies the finger, and the release has to name the same one.
    ASSERT_TRUE(Driver().Touch("menu", 7));
    RunFrames(10);
    Driver().ReleaseTouch(7);
    EXPECT_EQ(probe_->touchFrames, 0) << "a held finger on the menu button is never the game's";
    // One click came from the mouse and the second from the finger, so a touch clicks a button as
    // the mouse does.
    EXPECT_EQ(c->presses, 2);
}

TEST_F(UiInputTest, APressBesideTheControlsReachesTheGame) {
    Build(Hud);
    RunFrame();
    ASSERT_TRUE(Driver().Click("beside"));
    // Read with no frame run in between, so Click itself has to run the frames in which the game
    // sees the press and the release.
    EXPECT_EQ(probe_->mouseDowns, 1);
    EXPECT_EQ(probe_->mouseUps, 1);
    ASSERT_TRUE(Driver().Touch("beside", 3));
    Driver().ReleaseTouch(3);
    EXPECT_GE(probe_->touchFrames, 1);
}

TEST_F(UiInputTest, APressEndsWithoutAClickWhenItsControlHides) {
    CountingController* c = Build(Hud);
    RunFrame();
    ASSERT_TRUE(Driver().Press("menu"));
    EXPECT_EQ(c->downs, 1);
    // Hidden while the button is still down: the next frame delivers the up without a click, and
    // the later Release finds no press left to finish.
    c->FindElement("menu")->Hide();
    RunFrame();
    EXPECT_EQ(c->ups, 1) << "the press is let go so no hold stays stuck";
    Driver().Release();
    EXPECT_EQ(c->presses, 0);

    c->FindElement("menu")->Show();
    RunFrame();
    ASSERT_TRUE(Driver().Press("menu"));
    // Takes effect at once, with no frame run before the check, and raises ups from 1 to 2 without
    // a click.
    UISystem::Current()->CancelPresses();
    EXPECT_EQ(c->ups, 2);
    Driver().Release();
    EXPECT_EQ(c->presses, 0);
}

TEST_F(UiInputTest, TabWalksTheControlsInTreeOrderAndEnterPressesTheFocusedOne) {
    CountingController* c = Build(Hud);
    RunFrame();
    UISystem* ui = UISystem::Current();
    // Nothing is focused yet, so the first Tab takes the first control in the tree. The text and
    // the overlay between the two buttons are passed over.
    Driver().Key(KeyCode::TAB);
    ASSERT_NE(ui->Focused(), nullptr);
    EXPECT_EQ(ui->Focused()->Element()->Id(), "menu");
    EXPECT_TRUE(ui->FocusVisible());
    Driver().Key(KeyCode::TAB);
    EXPECT_EQ(ui->Focused()->Element()->Id(), "second");
    Driver().Key(KeyCode::TAB);
    EXPECT_EQ(ui->Focused()->Element()->Id(), "menu") << "Tab wraps round";
    // The second argument holds Shift, which walks backwards and wraps from the first control to
    // the last.
    Driver().Key(KeyCode::TAB, true);
    EXPECT_EQ(ui->Focused()->Element()->Id(), "second");
    // "second" is at 0.2 across and "menu" at 0.5 on the same height, so Right leads from one to
    // the other.
    Driver().Key(KeyCode::RIGHT);
    EXPECT_EQ(ui->Focused()->Element()->Id(), "menu") << "the nearest control to the right";

    Driver().KeyDown(KeyCode::SPACE);
    // Put straight into the queue to imitate the key repeating while Space is still held.
    Runtime().Queue().KeyDown(KeyCode::SPACE, false, true);
    RunFrame();
    EXPECT_EQ(c->downs, 1) << "the key's repeats are no new presses";
    EXPECT_EQ(c->presses, 0) << "held down like a pointer, clicked on release";
    Driver().KeyUp(KeyCode::SPACE);
    EXPECT_EQ(c->ups, 1);
    EXPECT_EQ(c->presses, 1);
    Driver().Key(KeyCode::RETURN);
    EXPECT_EQ(c->presses, 2);
    // The cancel handler is set on the layout and not on the focused button, and Escape reaches it
    // all the same.
    Driver().Key(KeyCode::ESCAPE);
    EXPECT_EQ(c->cancels, 1);

    // Switches off the scene object instead of calling Hide on the element, so the focus must be
    // dropped by this route too.
    c->FindElement("menu")->GetSceneObject().SetActive(false);
    RunFrame();
    EXPECT_EQ(ui->Focused(), nullptr) << "a hidden control loses the focus";
}

TEST_F(UiInputTest, ArrowsMoveTheFocusedSliderAndFocusStaysInTheFrontLayout) {
    CountingController* back = Build(Hud);
    // Built second and therefore in front of the HUD, which stays visible behind it.
    CountingController* front = Build(R"(<layout>
      <slider id="volume" minValue="0" maxValue="1" anchor="0.5 0.5" size="600 80" onValueChanged="Changed"/>
      <button id="ok" text="OK" anchor="0.5 0.3" size="300 120" onClick="Press"/>
    </layout>)");
    RunFrame();
    UISystem* ui = UISystem::Current();
    Driver().Key(KeyCode::TAB);
    EXPECT_EQ(ui->Focused()->Element()->Id(), "volume");
    // On a focused slider Right changes the value instead of moving the focus: two steps of 0.1
    // from 0 give 0.2, with one change call for each.
    Driver().Key(KeyCode::RIGHT);
    Driver().Key(KeyCode::RIGHT);
    EXPECT_NEAR(front->FindComponent<UISlider>("volume")->Value(), 0.2f, 1e-5f);
    EXPECT_EQ(front->changes, 2);
    // Down is no use to a horizontal slider, so it moves the focus to the button lower on the
    // screen, at 0.3 against 0.5.
    Driver().Key(KeyCode::DOWN);
    EXPECT_EQ(ui->Focused()->Element()->Id(), "ok");
    // Four Tabs go twice round the two controls in front, enough to show whether the walk ever
    // slips into the layout behind.
    for (int i = 0; i < 4; ++i) {
        Driver().Key(KeyCode::TAB);
        EXPECT_EQ(ui->Focused()->Element()->Layout(), front) << "the layout behind is out of reach";
    }
    front->Hide();
    RunFrame();
    Driver().Key(KeyCode::TAB);
    ASSERT_NE(ui->Focused(), nullptr);
    EXPECT_EQ(ui->Focused()->Element()->Layout(), back);
}

// Closing a layout that came to the front gives the focus back to the control that had it before,
// also through two layers, and a control that is gone is skipped.
TEST_F(UiInputTest, FocusReturnsToTheControlThatHadItWhenTheLayoutInFrontCloses) {
    CountingController* back = Build(Hud);
    RunFrame();
    UISystem* ui = UISystem::Current();
    // "second" is chosen because it is not the first control: were the focus merely started afresh
    // when the layers close, it would land on "menu" and the last check would fail.
    ui->SetFocus(back->FindElement("second")->Selectable(), true);
    CountingController* middle =
        Build(R"(<layout><button id="open" text="Open" anchor="0.5 0.5" size="300 120"/></layout>)");
    RunFrame();
    EXPECT_EQ(ui->Focused(), nullptr) << "the layout in front has nothing focused yet";
    ui->SetFocus(middle->FindElement("open")->Selectable(), true);
    CountingController* top =
        Build(R"(<layout><button id="ok" text="OK" anchor="0.5 0.3" size="300 120"/></layout>)");
    RunFrame();
    Driver().Key(KeyCode::TAB);
    EXPECT_EQ(ui->Focused()->Element()->Id(), "ok");
    top->Hide();
    // Both closings are given half a second to finish before the focus is read.
    RunSeconds(0.5f);
    ASSERT_NE(ui->Focused(), nullptr);
    EXPECT_EQ(ui->Focused()->Element()->Id(), "open");
    EXPECT_TRUE(ui->FocusVisible()) << "the ring shows where the keyboard left it";
    middle->Hide();
    RunSeconds(0.5f);
    ASSERT_NE(ui->Focused(), nullptr);
    EXPECT_EQ(ui->Focused()->Element()->Id(), "second");
}
// A card with a confirmation shown over it: the card's buttons are out of the focus's reach while it
// shows, a button only partly under it is not, and the focus goes into it and back out again.
TEST_F(UiInputTest, FocusPassesByControlsUnderABlockingPanelAndGoesIntoItAndBack) {
    // With centred pivots, "confirm" covers the card from 80 to 800 across. "reset" and "load"
    // span 460 to 660 and lie wholly under it, while "edge" spans -100 to 100 and has only its
    // last 20 units covered, so it stays reachable.
    CountingController* c = Build(R"(<layout>
      <button id="header" text="Header" anchor="0.5 0.9" size="300 120"/>
      <panel id="card" anchor="0.5 0.5" size="800 400">
        <button id="reset" text="Reset" anchor="0.7 0.3" size="200 100"/>
        <button id="load" text="Load" anchor="0.7 0.7" size="200 100"/>
        <button id="edge" text="Edge" anchor="0 0.5" size="200 100"/>
        <panel id="confirm" blocking="true" active="false" anchorMin="0.1 0" anchorMax="1 1">
          <button id="keep" text="Keep" anchor="0.3 0.3" size="200 100"/>
          <button id="yes" text="Yes" anchor="0.7 0.3" size="200 100"/>
        </panel>
      </panel>
    </layout>)");
    RunFrame();
    UISystem* ui = UISystem::Current();
    auto focusedId = [&] { return ui->Focused() ? ui->Focused()->Element()->Id() : std::string("none"); };
    ui->SetFocus(c->FindElement("reset")->Selectable(), true);
    c->FindElement("confirm")->Show();
    RunFrames(2); // laid out at the end of its first frame
    EXPECT_EQ(focusedId(), "keep") << "the focus goes into what covers it";
    std::vector<std::string> walked;
    for (int i = 0; i < 4; ++i) {
        Driver().Key(KeyCode::TAB);
        walked.push_back(focusedId());
    }
    // Tree order is header, reset, load, edge, keep, yes. Starting from "keep" and leaving out the
    // two covered buttons, the walk goes to "yes", wraps to "header", then "edge", and ends on
    // "keep".
    EXPECT_EQ(walked, (std::vector<std::string>{"yes", "header", "edge", "keep"}));
    Driver().Key(KeyCode::TAB, true);
    EXPECT_EQ(focusedId(), "edge") << "Shift+Tab passes them by too";
    // The covered buttons lie to the right of "edge", so this shows that arrow movement leaves
    // them out as well as Tab.
    Driver().Key(KeyCode::RIGHT);
    EXPECT_NE(focusedId(), "reset");
    EXPECT_NE(focusedId(), "load");

    ui->SetFocus(c->FindElement("keep")->Selectable(), true);
    c->FindElement("confirm")->Hide();
    RunSeconds(0.3f);
    EXPECT_EQ(focusedId(), "reset") << "back to the control that had it";
    walked.clear();
    for (int i = 0; i < 4; ++i) {
        Driver().Key(KeyCode::TAB);
        walked.push_back(focusedId());
    }
    // With the panel hidden its own buttons drop out and the covered ones return, so the walk from
    // "reset" visits the card's controls in tree order and wraps through "header".
    EXPECT_EQ(walked, (std::vector<std::string>{"load", "edge", "header", "reset"}));
}
} // namespace
