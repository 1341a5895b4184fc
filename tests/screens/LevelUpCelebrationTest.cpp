/*
 * Feeds experience to the leveling controller and checks the celebration that follows: its text,
 * chime, rise and end. The fixture finds both objects in the started scene. Gains take effect
 * inside AddToXP(), so the text can be read before another frame runs, while movement and
 * disappearance need time to pass.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIText.h"
#include "progression/LevelingController.h"
#include "screens/LevelUpCelebration.h"
#include "support/UiTestDriver.h"

namespace {
class LevelUpCelebrationTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
        celebration = GetEngine().FindFirstObjectOfType<LevelUpCelebration>();
        leveling = GameManager::Instance()->LevelingController();
        // A fatal failure here makes gtest skip the test body, so the tests can use both pointers
        // unchecked.
        ASSERT_TRUE(celebration && leveling);
        RunFrame();
    }
    // Enough experience for `levels` more levels at once.
    void GainLevels(int levels) {
        // The target is fixed before the loop because CurrentLevel() changes inside it. From level
        // 1, GainLevels(3) aims at 4 and adds what the current level still lacks until it gets
        // there, with no frame in between.
        const auto target = leveling->CurrentLevel() + levels;
        while (leveling->CurrentLevel() < target)
            leveling->AddToXP(int(leveling->XpToLevel() - leveling->CurrentXP()));
    }
    // Hides the base fixture's Shown(name) in this class and its tests; here it returns the
    // visible text, or an empty string when the text is hidden.
    std::string Shown() {
        UIElement* text = celebration->FindElement("levelUpText");
        return text && text->IsShown() ? text->Text()->GetText() : "";
    }
    // As the sim's list of shown layouts sees it.
    bool LayoutShown() {
        UIElement* root = celebration->Root();
        return root && root->GetSceneObject().ActiveInHierarchy() && root->IsShown();
    }
    LevelUpCelebration* celebration = nullptr;
    LevelingController* leveling = nullptr;
};
} // namespace

TEST_F(LevelUpCelebrationTest, ALevelUpRisesWithTheNewLevelAndAChimeThenGoes) {
    EXPECT_FALSE(LayoutShown()) << "nothing to celebrate yet";
    leveling->AddToXP(int(leveling->XpToLevel()));
    EXPECT_EQ(Shown(), "Level 2!");
    EXPECT_TRUE(LayoutShown());
    EXPECT_EQ(celebration->LevelUps(), 1);
    auto* chime = celebration->GetComponent<AudioSource>();
    ASSERT_TRUE(chime && chime->clip);
    EXPECT_EQ(chime->LastPlayedClip(), chime->clip);
    UIElement* text = celebration->FindElement("levelUpText");
    RunFrame();
    const float start = UiTestDriver::ScreenPoint(*text).y;
    // Half the rise must lift the text more than 40 pixels. The full riseSeconds that follows
    // makes 1.5 times the duration, well past the end.
    RunSeconds(celebration->riseSeconds / 2);
    EXPECT_GT(UiTestDriver::ScreenPoint(*text).y, start + 40) << "it rises";
    RunSeconds(celebration->riseSeconds);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(celebration->Celebrating());
    EXPECT_FALSE(LayoutShown()) << "the layout goes with the celebration";
}

// A chain: several levels in one gain, then one more while the first celebration shows.
TEST_F(LevelUpCelebrationTest, AChainOfLevelUpsIsOneCelebrationEndingOnTheFinalLevel) {
    GainLevels(3);
    RunSeconds(0.3f);
    // This gain comes 0.3 s into the running celebration, so the counter stays at 1 while the text
    // moves on to the newest level: 1 + 3 + 1 = 5.
    GainLevels(1);
    EXPECT_EQ(celebration->LevelUps(), 1);
    EXPECT_EQ(Shown(), "Level " + std::to_string(leveling->CurrentLevel()) + "!");
    RunSeconds(celebration->riseSeconds + 0.5f);
    GainLevels(1);
    EXPECT_EQ(celebration->LevelUps(), 2) << "a later level-up is celebrated again";
}

TEST_F(LevelUpCelebrationTest, LevelChangesBehindTheMenuAreNoLevelUps) {
    OpenMenu();
    GainLevels(2);
    // Levels go up and then fall back through the reset, so changes in both directions are covered
    // while the menu is open.
    GameManager::Instance()->ResetSave(GameManager::Instance()->CurrentPlayerDataManifest());
    RunFrame();
    EXPECT_EQ(celebration->LevelUps(), 0);
    EXPECT_EQ(Shown(), "");
}

TEST_F(LevelUpCelebrationTest, PlayGoesOnUnderTheCelebration) {
    GainLevels(1);
    UIElement* text = celebration->FindElement("levelUpText");
    ASSERT_TRUE(text->IsShown());
    EXPECT_EQ(text->pointerFilter, PointerFilter::IGNORE) << "a tap on it reaches the balloons";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}
