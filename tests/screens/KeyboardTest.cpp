/*
 * Queues key events into the running game and checks which flow state, panel and focused control
 * come out. The fixture starts play and runs a frame first, so a test's opening Escape arrives
 * during play and brings up the menu. Key() sends a press and its release through separate frames,
 * and FocusedId() gives the result in a form that compares with element ids. Where a test needs a
 * certain control, it sets the focus through UISystem and then activates it with Return.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/base/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UISelectable.h"
#include "platform/ui/UISystem.h"

namespace {
class KeyboardTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        RunFrame();
    }
    // A key press and release, then `settle` seconds of real time.
    void Key(KeyCode key, float settle = 0.6f) {
        // The frame between press and release lets the game see the key down before it goes up;
        // queued together, both would arrive in one frame.
        Runtime().Queue().KeyDown(key, false);
        RunFrame();
        Runtime().Queue().KeyUp(key);
        RunFrame();
        RunSeconds(settle);
    }
    std::string FocusedId() {
        UISelectable* focused = UISystem::Current()->Focused();
        // Gives an empty string when nothing is focused or the focused control has no element, so
        // a comparison with an id fails without a null dereference.
        return focused && focused->Element() ? focused->Element()->Id() : "";
    }
};
} // namespace

TEST_F(KeyboardTest, EscapeDuringPlayOpensTheMenuAsTheHoldDoesAndEscapeOnTheMenuResumes) {
    Key(KeyCode::ESCAPE);
    EXPECT_EQ(flow->CurrentState(), "MainMenu");
    EXPECT_TRUE(Shown("overlay"));
    EXPECT_TRUE(GameManager::Instance()->Paused());
    RunGameSeconds(0.31f);
    // The menu slows time to about a hundredth and does not stop it: with this tolerance a scale
    // of 0 would fail.
    EXPECT_NEAR(Time::TimeScale(), 0.01f, 1e-4);

    Key(KeyCode::ESCAPE);
    EXPECT_EQ(flow->CurrentState(), "Play");
    RunGameSeconds(0.31f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(Shown("overlay"));
}

TEST_F(KeyboardTest, FocusComesBackToTheControlThatOpenedASubScreen) {
    Key(KeyCode::ESCAPE);
    // Escape brings each pass back to the main menu, so the next opener starts from the same
    // state.
    for (const char* opener : {"settingsButton", "saveSlotsButton", "quitButton"}) {
        SCOPED_TRACE(opener);
        std::string problem;
        UIElement* button = UITargets::Find(opener, problem);
        ASSERT_TRUE(button) << problem;
        UISystem::Current()->SetFocus(button->Selectable(), true);
        Key(KeyCode::RETURN, 1.2f);
        EXPECT_NE(flow->CurrentState(), "MainMenu");
        Key(KeyCode::ESCAPE);
        EXPECT_EQ(flow->CurrentState(), "MainMenu");
        EXPECT_EQ(FocusedId(), opener);
    }
}

TEST_F(KeyboardTest, TheQuitDialogsFirstTabLandsOnStay) {
    Key(KeyCode::ESCAPE);
    Press("quitButton");
    ASSERT_EQ(flow->CurrentState(), "ConfirmExit");
    // Press opened the dialog, so this Tab is the first key sent to it.
    Key(KeyCode::TAB, 0);
    EXPECT_EQ(FocusedId(), "cancelExitButton");
}

// Reset on a card by keyboard: the confirmation over the card takes the focus (Keep, the safe
// choice), Tab walks round the screen without reaching the card's buttons under it, and Keep gives
// the focus back to Reset.
TEST_F(KeyboardTest, TheResetConfirmationHoldsTheFocusOffTheButtonsItCovers) {
    Key(KeyCode::ESCAPE);
    Press("saveSlotsButton", 0.6f);
    ASSERT_EQ(flow->CurrentState(), "SaveSlots");
    // A missing target is recorded with EXPECT and returned as null, because ASSERT cannot be used
    // in a function that returns a value.
    auto control = [](const std::string& path) {
        std::string problem;
        UIElement* e = UITargets::Find(path, problem);
        EXPECT_TRUE(e) << problem;
        return e ? e->Selectable() : nullptr;
    };
    UISelectable* reset = control("saveslot2/resetDataConfirmButton");
    const UISelectable* covered[] = {reset, control("saveslot2/loadButton"),
                                     control("saveslot2/roundLoadButton")};
    UISystem::Current()->SetFocus(reset, true);
    Key(KeyCode::RETURN, 0.4f);
    ASSERT_TRUE(Shown("saveslot2/confirmreset"));
    EXPECT_EQ(UISystem::Current()->Focused(), control("saveslot2/confirmResetNo"));
    bool reachedYes = false;
    // Checking after each Tab catches a covered button at whatever point of the walk it turns up.
    // reachedYes shows that the focus moves at all; stuck on Keep, it would pass the inner checks.
    for (int i = 0; i < 20; ++i) {
        Key(KeyCode::TAB, 0);
        const UISelectable* focused = UISystem::Current()->Focused();
        for (const UISelectable* hidden : covered)
            EXPECT_NE(focused, hidden) << "Tab " << i + 1 << " reached a button under the confirmation";
        reachedYes = reachedYes || focused == control("saveslot2/confirmResetYes");
    }
    EXPECT_TRUE(reachedYes);
    // After twenty Tabs the focus may be anywhere, so it is put on Keep before Return is pressed.
    UISystem::Current()->SetFocus(control("saveslot2/confirmResetNo"), true);
    Key(KeyCode::RETURN, 0.4f);
    EXPECT_FALSE(Shown("saveslot2/confirmreset"));
    EXPECT_EQ(UISystem::Current()->Focused(), reset);
}
