/*
 * Tests the confirmation dialog in the loaded game scene, both by calling its controller and by
 * pressing through the menu. One test shows several button lists in a row and looks at which
 * generated buttons remain and whether a press reaches its callback. The other follows the exit
 * question through the screens' state graph, first declining and then accepting.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/base/Application.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIText.h"

namespace {
class ConfirmationTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
    }
    void TearDown() override {
        // The quit request is static state that the exit test leaves set; without this reset a
        // later test would begin with the game already asked to quit.
        Application::ResetQuit();
        GameSceneTest::TearDown();
    }
    // Returns the container's buttons in child order. The hidden template lives in the same
    // container, and buttons of an earlier showing may still be children while they await
    // destruction, so both are skipped.
    std::vector<UIElement*> Generated() {
        std::vector<UIElement*> children, out;
        confirmation->FindElement("buttonContainer")->ChildElements(children);
        for (UIElement* e : children)
            if (e->Id() != "confirmButtonTemplate" && !e->GetSceneObject().IsDestroyPending())
                out.push_back(e);
        return out;
    }
    int clicks = 0;
};
} // namespace

TEST_F(ConfirmationTest, TwoShowingsLeaveOnlyTheSecondsButtonsAndTheHiddenTemplate) {
    auto record = [this](const char* text) { return ConfirmationButton(text, [this] { ++clicks; }); };
    confirmation->Show("first", {record("one"), record("two")});
    RunFrame();
    confirmation->Show("second", {record("a"), record("b"), record("c")});
    RunFrames(2);
    std::vector<UIElement*> buttons = Generated();
    ASSERT_EQ(buttons.size(), 3u);
    const char* texts[] = {"a", "b", "c"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Numbering starts again at 0 for each showing, so leftovers of the first would share ids
        // with the new buttons.
        EXPECT_EQ(buttons[i]->Id(), "confirmationButton" + std::to_string(i));
        EXPECT_EQ(buttons[i]->GetSceneObject().GetName(), "confirmationButton" + std::to_string(i));
        EXPECT_EQ(buttons[i]->FindByInternalId("buttonText")->GetComponent<UIText>()->GetText(), texts[i]);
    }
    EXPECT_FALSE(confirmation->FindElement("confirmButtonTemplate")->GetSceneObject().ActiveSelf());
    // Index 1 is button "b"; one click shows that its callback ran exactly once.
    Press("confirmationButton1", 0.1f);
    EXPECT_EQ(clicks, 1);
    // An empty list is allowed and must still remove the previous buttons.
    confirmation->Show("none", {});
    RunFrames(2);
    EXPECT_TRUE(Generated().empty());
}

TEST_F(ConfirmationTest, StayReturnsToTheMainMenuAndQuitEndsTheGame) {
    OpenMenu();
    Press("@ConfirmExit", 0.5f);
    EXPECT_EQ(flow->CurrentState(), "ConfirmExit");
    Press("@CancelConfirmExit", 0.5f);
    EXPECT_EQ(flow->CurrentState(), "MainMenu");
    EXPECT_TRUE(Shown("mainMenu"));
    // Checked before the second round, so that the request seen at the end can only come from
    // accepting.
    EXPECT_FALSE(Application::QuitRequested());
    Press("@ConfirmExit", 0.5f);
    Press("@ExitApplication", 0.1f);
    EXPECT_TRUE(Application::QuitRequested());
}
