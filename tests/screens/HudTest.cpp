#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/serialize/ReadOnlyFolder.h"
#include "platform/base/Time.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"
#include "progression/LevelingController.h"
#include "screens/ProgressBarLerp.h"

namespace {
class HudTest : public GameSceneTest {
protected:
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
    GameManager::Instance()->AddPoppedBalloon(std::make_shared<BalloonEventAction>());
    EXPECT_EQ(Text("playerPopCount"), "1");
}

TEST_F(HudTest, TheLevelBarStepsUpAndStartsOverAfterALevelUp) {
    const float need = leveling->XpToLevel();
    leveling->AddToXP(int(need * 0.3f));
    EXPECT_TRUE(lerp->Running());
    EXPECT_FLOAT_EQ(bar->Percentage(), 1) << "the first step is taken at once";
    RunGameSeconds(3.1f);
    EXPECT_FLOAT_EQ(bar->Percentage(), 30);
    EXPECT_FALSE(lerp->Running());

    // Completing the level sends 100 % first, then the new level's small share while running.
    leveling->AddToXP(int(need * 0.75f));
    EXPECT_EQ(Text("playerLevel"), "Lvl 2");
    EXPECT_TRUE(lerp->Running());
    const float reached = lerp->CurrentPercentage();
    RunGameSeconds(0.25f);
    EXPECT_FALSE(lerp->Running()) << "the value reached is above the new target";
    EXPECT_FLOAT_EQ(bar->Percentage(), reached) << "the bar keeps the value it reached";

    // The next gain is below the shown value: the bar starts over from 0.
    leveling->AddToXP(10);
    EXPECT_FLOAT_EQ(bar->Percentage(), 1);
    RunGameSeconds(10);
    EXPECT_NEAR(bar->Percentage(), leveling->CurrentXP() / leveling->XpToLevel() * 100, 1e-3);
}

TEST_F(HudTest, ATargetAboveTheRunningOneIsTakenUpWithoutARestart) {
    const float need = leveling->XpToLevel();
    leveling->AddToXP(int(need * 0.05f));
    RunGameSeconds(0.15f);
    leveling->AddToXP(int(need * 0.05f));
    EXPECT_GT(bar->Percentage(), 1) << "no start over";
    RunGameSeconds(2);
    EXPECT_FLOAT_EQ(bar->Percentage(), 10);
}

TEST_F(HudTest, TheComboBadgeShowsWhileAComboRunsAndHidesAfter) {
    EXPECT_FALSE(Shown("comboText"));
    leveling->AddToMultiplier();
    leveling->AddToMultiplier();
    RunFrames(2);
    EXPECT_TRUE(Shown("comboText"));
    EXPECT_EQ(Text("comboText"), "X" + std::to_string(leveling->Multiplier()));
    RunGameSeconds(leveling->MultiplierTimeSecs() + 0.5f);
    EXPECT_FALSE(Shown("comboText"));
}

TEST_F(HudTest, HoldingTheMenuButtonPausesSavesAndOpensTheMenuAShortPressDoesNot) {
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

TEST_F(HudTest, AFailedSaveShowsANoticeForAFewSeconds) {
    EXPECT_FALSE(Shown("saveNotice"));
    {
        ReadOnlyFolder readOnly(DataDir());
        if (!readOnly.Holds()) GTEST_SKIP() << "the data folder cannot be made read-only here";
        Hold("openMenuButton", hud->menuHoldTime + 0.1f); // opening the menu saves
        RunFrame();
    }
    EXPECT_FALSE(GameManager::Instance()->LastSaveError().empty());
    EXPECT_TRUE(Shown("saveNotice"));
    RunSeconds(float(InGameLayoutController::SaveNoticeSeconds) + 0.5f);
    EXPECT_FALSE(Shown("saveNotice"));
}
