/*
 * Checks that the in-game HUD follows the game's state: counts, level bar, combo badge, menu
 * button and save notice. The tests change the state through the managers or through touch input,
 * run frames, and then read the texts, bar and visibility a player would see. Game seconds are
 * used where the effect follows scaled time, and real seconds where it must go on while the menu
 * slows the game.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/base/Application.h"
#include "platform/base/Time.h"
#include "platform/serialize/ReadOnlyFolder.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIValues.h"
#include "progression/LevelingController.h"
#include "screens/ProgressBarLerp.h"

namespace {
class HudTest : public GameSceneTest {
protected:
    // StartGame has to come first, because it fills in the hud pointer and brings the game manager
    // to READY. A failed assertion here keeps the test body from running with null pointers.
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        leveling = GameManager::Instance()->LevelingController();
        lerp = hud->LevelBarLerp();
        bar = hud->FindComponent<UIProgressBar>("playerLevelBar");
        ASSERT_TRUE(leveling && lerp && bar);
    }
    std::string Text(const char* id) { return hud->FindComponent<UIText>(id)->GetText(); }
    LevelingController* leveling = nullptr;
    ProgressBarLerp* lerp = nullptr;
    UIProgressBar* bar = nullptr;
};
} // namespace

TEST_F(HudTest, ShowsTheSlotsCountsAtOnceAndFollowsPops) {
    EXPECT_EQ(Text("playerPopCount"), "0");
    EXPECT_EQ(Text("playerLevel"), "Lvl 1");
    EXPECT_EQ(Text("playerExperience"), "0/" + std::to_string(int(leveling->XpToLevel())));
    // No frame runs before the next check, so the label has to be updated within the call itself.
    GameManager::Instance()->AddPoppedBalloon(std::make_shared<BalloonEventAction>());
    EXPECT_EQ(Text("playerPopCount"), "1");
}

TEST_F(HudTest, TheLevelBarReachesItsLabelWithinHalfASecond) {
    const float need = leveling->XpToLevel();
    // With a need of 1000 this adds 300 XP, so the bar climbs towards 30 percent. It moves during
    // this call already, but must not jump the whole way.
    leveling->AddToXP(int(need * 0.3f));
    EXPECT_TRUE(lerp->Running());
    EXPECT_GT(bar->Percentage(), 0) << "the first step is taken at once";
    EXPECT_LT(bar->Percentage(), 30);
    RunGameSeconds(0.5f);
    EXPECT_FLOAT_EQ(bar->Percentage(), 30);
    EXPECT_FALSE(lerp->Running());
}

// After a level-up the bar starts over and climbs to the new level's share, also when it was still
// climbing towards the old one; several levels at once leave it on the final level's share.
TEST_F(HudTest, AfterLevelUpsTheBarStartsOverAndEndsOnTheLabelsShare) {
    struct Case {
        const char* name;
        float firstShare;   // of the first level, before the gain that levels up
        float climbSeconds; // between the two gains
        float levelsGained; // in XP of the first level's need, roughly
    };
    for (const Case& c :
         {Case{"one level from rest", 0.5f, 0.6f, 0.6f}, Case{"one level while climbing", 0.5f, 0.1f, 0.6f},
          Case{"three levels at once while climbing", 0.5f, 0.1f, 6.f}}) {
        SCOPED_TRACE(c.name);
        leveling->ResetLevel();
        // Lets the bar settle after the reset, so that a climb left from the previous case cannot
        // affect this one.
        RunGameSeconds(0.6f);
        const float need = leveling->XpToLevel();
        leveling->AddToXP(int(need * c.firstShare));
        RunGameSeconds(c.climbSeconds);
        const auto before = leveling->CurrentLevel();
        leveling->AddToXP(int(need * c.levelsGained));
        ASSERT_GT(leveling->CurrentLevel(), before);
        RunGameSeconds(0.5f);
        EXPECT_FALSE(lerp->Running());
        EXPECT_NEAR(bar->Percentage(), leveling->CurrentXP() / leveling->XpToLevel() * 100, 1e-3);
        EXPECT_EQ(Text("playerExperience"), uivalue::FormatNumber(leveling->CurrentXP()) + "/" +
                                                uivalue::FormatNumber(leveling->XpToLevel()));
    }
}

TEST_F(HudTest, ATargetAboveTheRunningOneIsTakenUpWithoutARestart) {
    const float need = leveling->XpToLevel();
    leveling->AddToXP(int(need * 0.3f));
    // Short enough that the climb to 30 percent is still running when the target moves to 60.
    RunGameSeconds(0.05f);
    ASSERT_TRUE(lerp->Running());
    const float shown = bar->Percentage();
    leveling->AddToXP(int(need * 0.3f));
    EXPECT_GE(bar->Percentage(), shown) << "no start over";
    RunGameSeconds(0.5f);
    EXPECT_FLOAT_EQ(bar->Percentage(), 60);
}

TEST_F(HudTest, TheComboBadgeShowsWhileAComboRunsAndHidesAfter) {
    EXPECT_FALSE(Shown("comboText"));
    leveling->AddToMultiplier();
    leveling->AddToMultiplier();
    RunFrames(2);
    EXPECT_TRUE(Shown("comboText"));
    EXPECT_EQ(Text("comboText"), "X" + std::to_string(leveling->Multiplier()));
    // The countdown runs in game time; the extra half second leaves room for the combo's end and
    // for the badge to hide.
    RunGameSeconds(leveling->MultiplierTimeSecs() + 0.5f);
    EXPECT_FALSE(Shown("comboText"));
}

TEST_F(HudTest, HoldingTheMenuButtonPausesSavesAndOpensTheMenuAShortPressDoesNot) {
    // Shorter than the hold the button asks for, so neither the time scale nor the menu may
    // change.
    Hold("openMenuButton", 0.5f);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(Shown("mainMenu"));

    OpenMenu();
    EXPECT_NEAR(Time::TimeScale(), 0.01f, 1e-4);
    EXPECT_TRUE(Shown("overlay"));
    EXPECT_TRUE(Shown("mainMenu"));
    EXPECT_EQ(flow->CurrentState(), "MainMenu");
}

// A browser's store behind the data folder reports its failures the same way, until a store goes through.
TEST_F(HudTest, AFailureToStoreTheDataFolderShowsTheNoticeUntilAStoreGoesThrough) {
    const std::string refused = "Could not store the saves in the browser's storage: QuotaExceededError.";
    Application::SetPersistentStorageError(refused);
    RunFrame();
    EXPECT_EQ(GameManager::Instance()->LastSaveError(), refused);
    EXPECT_TRUE(Shown("saveNotice"));
    Application::SetPersistentStorageError("");
    // Clearing the error shows here without a frame, while the notice may stay up until its own
    // time has passed.
    EXPECT_EQ(GameManager::Instance()->LastSaveError(), "");
    RunSeconds(float(InGameLayoutController::SaveNoticeSeconds) + 0.5f);
    EXPECT_FALSE(Shown("saveNotice"));
    // The same text as before, so the notice must depend on a new failure and not on a changed
    // message.
    Application::SetPersistentStorageError(refused);
    RunFrame();
    EXPECT_TRUE(Shown("saveNotice")) << "a failure after a store is told again";
    // The error is static state, so it is cleared for the tests that follow.
    Application::SetPersistentStorageError("");
}

TEST_F(HudTest, AFailedSaveShowsANoticeForAFewSeconds) {
    EXPECT_FALSE(Shown("saveNotice"));
    {
        // The folder is held read-only just for this block; the checks below need only the error
        // that the failed save left behind.
        ReadOnlyFolder readOnly(DataDir());
        if (!readOnly.Holds()) GTEST_SKIP() << "the data folder cannot be made read-only here";
        Hold("openMenuButton", hud->menuHoldTime + 0.1f); // opening the menu saves
        RunFrame();
    }
    EXPECT_FALSE(GameManager::Instance()->LastSaveError().empty());
    EXPECT_TRUE(Shown("saveNotice"));
    // Real seconds, because the open menu has slowed game time to about a hundredth.
    RunSeconds(float(InGameLayoutController::SaveNoticeSeconds) + 0.5f);
    EXPECT_FALSE(Shown("saveNotice"));
}
