/*
 * Checks two pieces of screen wiring with the main menu open: a panel's Back button that is
 * handled inside the layout, and a HUD label that can be replaced. The fixture records what the
 * relay sends, so a test can show that a press asked for nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneFixture.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIText.h"

namespace {
class MainMenuTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        OpenMenu();
        // Listening starts after OpenMenu(), so requests relayed while the menu opens are not
        // recorded.
        heard = relay->UIEvent.Listen([this](UIEventActionEnums a) { requests.push_back(a); });
    }
    std::vector<UIEventActionEnums> requests;
    Subscription heard;
};
} // namespace

// The layout's own load-game panel, in place of the buttons: its Back swaps the buttons back through
// HideLoadGamePanelShowMainMenu, bound in the layout, and asks the relay for nothing.
TEST_F(MainMenuTest, TheLoadGamePanelsBackShowsTheButtonsAgainWithoutARequest) {
    EXPECT_FALSE(Shown("loadGamePanel"));
    // The panels are swapped directly on the elements, which leaves the flow in MainMenu
    // throughout.
    menu->FindElement("mainMenu")->Hide();
    menu->FindElement("loadGamePanel")->Show();
    RunSeconds(0.5f);
    ASSERT_TRUE(Shown("@HideLoadGamePanelShowMainMenu"));
    Press("@HideLoadGamePanelShowMainMenu");
    EXPECT_FALSE(Shown("loadGamePanel"));
    EXPECT_TRUE(Shown("mainMenu"));
    EXPECT_TRUE(Shown("saveSlotsButton")) << "the panel is not the Save slots button's";
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(flow->CurrentState(), "MainMenu");
}

TEST_F(MainMenuTest, TheHudsPopCountLabelCanBeSwappedAndIsThenTheOneWritten) {
    UIText* original = hud->PlayerPopCount();
    ASSERT_TRUE(original);
    UIText* other = hud->FindComponent<UIText>("playerExperience");
    hud->SetPlayerPopCount(other);
    EXPECT_EQ(hud->PlayerPopCount(), other);
    GameManager::Instance()->CurrentPlayerDataManifest()->SetBalloonCount(41);
    // The label must read 41, the manifest's count, and not 42: this call displays the stored
    // count and adds nothing to it.
    hud->BalloonPopped(nullptr);
    EXPECT_EQ(other->GetText(), "41");
    EXPECT_EQ(original->GetText(), "0") << "the old label is no longer written";
}
