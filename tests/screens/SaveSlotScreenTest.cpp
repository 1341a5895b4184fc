/*
 * Works through the save slot screen by pressing its buttons, then compares the cards with the
 * game manager's current save. The fixture opens the screen from the main menu, with slot 1 as the
 * current save. Loading moves the current slot and runs a progress bar, and resetting first asks
 * on the card itself. Border() and Loadable() read the two signs that set the current card apart.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIText.h"
#include "progression/LevelingController.h"

namespace {
class SaveSlotScreenTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        OpenMenu();
        Press("@ShowLoadGamePanel", 0.6f);
        ASSERT_EQ(flow->CurrentState(), "SaveSlots");
        gm = GameManager::Instance();
    }
    std::string Border(int slot) { return slots->Slot(slot)->SaveSlotElement()->GetAttribute("image"); }
    // The current slot's button is not interactable, so false marks the slot already in use.
    bool Loadable(int slot) { return slots->Slot(slot)->RoundLoadButton()->IsInteractable(); }
    GameManager* gm = nullptr;
};
} // namespace

TEST_F(SaveSlotScreenTest, ShowsFourCardsWithTheCurrentOneMarked) {
    for (int i = 1; i <= 4; ++i) {
        SaveSlotUI* slot = slots->Slot(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->SlotIndex()->GetText(), std::to_string(i));
        EXPECT_EQ(slot->PlayerSaveData(), gm->GetSaveByIndex(i));
        EXPECT_EQ(Border(i), i == 1 ? "Sprites/saveSlotBorderSelected" : "Sprites/saveSlotBorder");
        // Slot 1 is current, so it alone has the selected border and the loaded text, and both of
        // its load buttons are unavailable.
        EXPECT_EQ(Loadable(i), i != 1);
        EXPECT_EQ(Shown("saveslot" + std::to_string(i) + "/loadButton"), i != 1);
    }
    EXPECT_TRUE(Shown("saveslot1/loadedText"));
}

TEST_F(SaveSlotScreenTest, LoadingASlotWhileAnotherLoadsCancelsTheFirst) {
    Press("saveslot3/loadButton", 0.3f);
    // The manifest already belongs to slot 3 while its bar is still running: the save is switched
    // at the press, not at the end of the animation.
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->SaveNumber(), 3);
    EXPECT_TRUE(Shown("saveslot3/loadingProgressBar"));
    // Kept so that the second press can be shown to start a tween of its own.
    const int firstTween = slots->loadingTweenId;
    Press("saveslot2/roundLoadButton", 0.1f);
    EXPECT_NE(slots->loadingTweenId, firstTween);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->SaveNumber(), 2);
    EXPECT_FALSE(Shown("saveslot3/loadingProgressBar"));
    EXPECT_TRUE(Loadable(3)) << "slot 3 is back to the main state";
    // Long enough for the second load to finish, and for the first to have finished had it not
    // been cancelled, so the missing loaded text on slot 3 has meaning.
    RunSeconds(1.3f);
    EXPECT_TRUE(Shown("saveslot2/loadedText"));
    EXPECT_FALSE(Shown("saveslot3/loadedText"));
    EXPECT_EQ(Border(2), "Sprites/saveSlotBorderSelected");
    EXPECT_EQ(Border(3), "Sprites/saveSlotBorder");
    EXPECT_EQ(Border(1), "Sprites/saveSlotBorder");
}

TEST_F(SaveSlotScreenTest, ResetAsksOnTheCardCancelKeepsConfirmClearsTheCurrentSlotAndTheHud) {
    gm->CurrentPlayerDataManifest()->SetBalloonCount(42);
    // Two and a half times the experience for the first level takes the player past level 1, so
    // the reset has a level to undo.
    gm->LevelingController()->AddToXP(int(gm->LevelingController()->XpToLevel() * 2.5f));
    ASSERT_GT(gm->LevelingController()->CurrentLevel(), 1);
    gm->SavePlayerSaves();

    Press("saveslot1/resetDataConfirmButton", 0.4f);
    EXPECT_TRUE(Shown("saveslot1/confirmreset"));
    EXPECT_FALSE(Shown("saveslot1/displayPanel"));
    Press("saveslot1/confirmResetNo", 0.4f);
    EXPECT_TRUE(Shown("saveslot1/loadedText")) << "the current slot's card is the loaded card again";
    // Asking for the reset and then declining must leave the count alone; it is cleared by the
    // confirmation below.
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->BalloonCount(), 42);

    Press("saveslot1/resetDataConfirmButton", 0.4f);
    Press("saveslot1/confirmResetYes", 0.4f);
    // The reset is checked in the data first and then in the texts on the card and the HUD, which
    // could still show old values after the data is cleared.
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->BalloonCount(), 0);
    EXPECT_EQ(gm->LevelingController()->CurrentLevel(), 1);
    EXPECT_EQ(slots->Slot(1)->BalloonCount()->GetText(), "0");
    EXPECT_EQ(hud->FindComponent<UIText>("playerPopCount")->GetText(), "0");
    EXPECT_EQ(hud->FindComponent<UIText>("playerLevel")->GetText(), "Lvl 1");
    EXPECT_TRUE(Shown("saveslot1/loadedText"));
}

TEST_F(SaveSlotScreenTest, ASecondShowingBuildsNothingNew) {
    // The addresses are kept so that the second showing can be compared by identity; a rebuilt
    // card with the same content would not match.
    SaveSlotUI* first = slots->Slot(2);
    UIElement* card = first->SaveSlotElement();
    Press("saveSlotsBack", 0.6f);
    Press("@ShowLoadGamePanel", 0.6f);
    EXPECT_EQ(slots->Slot(2), first);
    EXPECT_EQ(slots->FindElement("saveslot2"), card);
    std::vector<UIElement*> cards;
    for (auto* e : std::vector<UIElement*>{slots->FindElement("saveslot2"), slots->FindElement("saveslot3"),
                                           slots->FindElement("saveslot4")})
        if (e) cards.push_back(e);
    EXPECT_EQ(cards.size(), 3u);
}
