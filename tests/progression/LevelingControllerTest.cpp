/*
 * Drives a LevelingController through a simulated engine and checks its experience curve,
 * level-ups, combo multiplier and countdown. The fixture adds the component to a new object and
 * runs one frame, so each fixture test starts from an initiated controller. Tests that check
 * notifications call Listen first; from then on each event appends its name and the sender's state
 * at that moment to the lists in Seen. Comparing those lists checks the order of events and also
 * what a listener can read while being told. Combo tests step frames one at a time, because the
 * countdown follows scaled frame time.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "data/PlayerDataManifest.h"
#include "platform/base/Time.h"
#include "platform/scene/Engine.h"
#include "progression/LevelingController.h"
#include "support/SimulationFixture.h"

namespace {
// What the listeners saw, in order.
struct Seen {
    // The four vectors grow together, so entry i of each belongs to the same event.
    std::vector<std::string> events;
    std::vector<std::int64_t> levels;
    std::vector<float> xp;
    std::vector<float> xpToLevel;
};

class LevelingTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        leveling = GetEngine().CreateSceneObject("Leveling")->AddComponent<LevelingController>();
        RunFrame(); // before the first frame: Initiate
    }
    void Listen() {
        auto record = [this](const char* name) {
            // The lambda keeps only the name's pointer, which stays valid because the names passed
            // in are string literals.
            return [this, name](LevelingController* sender, const EventArgs&) {
                seen.events.push_back(name);
                seen.levels.push_back(sender->CurrentLevel());
                seen.xp.push_back(sender->CurrentXP());
                seen.xpToLevel.push_back(sender->XpToLevel());
            };
        };
        leveling->OnXpAdded.Subscribe(record("XpAdded"));
        leveling->OnLevelChange.Subscribe(record("LevelChange"));
        leveling->OnComboStarted.Subscribe(record("ComboStarted"));
        leveling->OnComboEnded.Subscribe(record("ComboEnded"));
    }
    LevelingController* leveling = nullptr;
    Seen seen;
};
} // namespace

TEST(LevelingRoundXP, RoundsToTheStepOfItsSizeWithHalvesToEven) {
    struct Case {
        float in, out;
    };
    // The step is 10 below 1000, 100 below 10000 and 1000 above that. A value halfway between
    // steps goes to the even multiple: 2850 is 28.5 steps and becomes 2800, while 2950 is 29.5
    // steps and becomes 3000. 9999 keeps the step of 100 and still lands on 10000.
    const Case cases[] = {{999, 1000},       {2850, 2800},  {2950, 3000}, {12500, 12000}, {13500, 14000},
                          {9999, 10000},     {285, 280},    {295, 300},   {-25, -20},     {1000, 1000},
                          {2828.427f, 2800}, {994.9f, 990}, {5, 0},       {15, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelingController::RoundXP(c.in), c.out) << "RoundXP(" << c.in << ")";
}

TEST_F(LevelingTest, NeedsTheCurvesExperiencePerLevel) {
    struct Case {
        std::int64_t level;
        float needed;
    };
    // The table agrees with 1000 times the level to the power 1.5, then rounded as above: level 2
    // gives 2828.427 and so 2800, level 5 gives about 11180 and so 11000.
    const Case cases[] = {{1, 1000},  {2, 2800},   {3, 5200},   {4, 8000},    {5, 11000},    {6, 15000},
                          {7, 19000}, {10, 32000}, {20, 89000}, {50, 354000}, {100, 1000000}};
    for (const Case& c : cases)
        EXPECT_EQ(leveling->TotalXpForLevel(c.level), c.needed) << "level " << c.level;
}

TEST_F(LevelingTest, InitiateComputesTheNeedForTheSetLevelAndTellsOnce) {
    EXPECT_EQ(leveling->XpToLevel(), 1000);
    Listen();
    leveling->SetCurrentLevel(7);
    leveling->Initiate();
    EXPECT_EQ(leveling->XpToLevel(), 19000);
    // A single event for both calls: the need is recomputed and told once, not once per call.
    EXPECT_EQ(seen.events, std::vector<std::string>{"LevelChange"});
}

TEST_F(LevelingTest, OneLargeGainPassesSeveralLevelsTellingEach) {
    Listen();
    // Level 1 takes 1000 of the 5000 and leaves 4000, level 2 takes 2800 and leaves 1200, which is
    // short of level 3's 5200. XpAdded comes first and still sees level 1 with the whole 5000;
    // each LevelChange sees its own level's cost already taken off and the next need in place.
    leveling->AddToXP(5000);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"XpAdded", "LevelChange", "LevelChange"}));
    EXPECT_EQ(seen.levels, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(seen.xp, (std::vector<float>{5000, 4000, 1200}));
    EXPECT_EQ(seen.xpToLevel, (std::vector<float>{1000, 2800, 5200}));
    EXPECT_EQ(leveling->CurrentLevel(), 3);
    EXPECT_EQ(leveling->CurrentXP(), 1200);
}

TEST_F(LevelingTest, ALevelCompletesAtExactlyTheNeededExperience) {
    // Nine gains make 900 of 1000, one short of the boundary; the tenth reaches it exactly and
    // must complete the level with nothing left over.
    for (int i = 0; i < 9; ++i)
        leveling->AddToXP(100);
    EXPECT_EQ(leveling->CurrentLevel(), 1);
    leveling->AddToXP(100);
    EXPECT_EQ(leveling->CurrentLevel(), 2);
    EXPECT_EQ(leveling->CurrentXP(), 0);
    EXPECT_EQ(leveling->XpToLevel(), 2800);
    EXPECT_FLOAT_EQ(leveling->NormalizedLevelCompletion(), 0);
}

TEST_F(LevelingTest, ExperienceIsMultipliedByTheMultiplier) {
    leveling->SetMultiplier(3);
    leveling->AddToXP(100);
    EXPECT_EQ(leveling->CurrentXP(), 300);
}

TEST_F(LevelingTest, TheMultiplierStopsAtItsMaximumAndEachCallRefillsTheWindow) {
    Listen();
    // The multiplier starts at 1, so the eleventh call reaches 12 and the last two must leave it
    // there.
    for (int i = 0; i < 13; ++i) {
        leveling->AddToMultiplier();
        // The first call is left out because it starts the countdown and takes its first step at
        // once, so the time left is already below 1. Later calls only refill the window of the
        // countdown that is running, hence one task and one ComboStarted at the end.
        if (i > 0) {
            EXPECT_EQ(leveling->ComboNormalizedTimeLeft(), 1.f) << "call " << i + 1;
        }
        RunFrame();
    }
    EXPECT_EQ(leveling->Multiplier(), 12);
    EXPECT_EQ(leveling->RunningTaskCount(), 1);
    EXPECT_EQ(seen.events, std::vector<std::string>{"ComboStarted"});
}

TEST_F(LevelingTest, AMaximumBelowOneHoldsTheMultiplierAtTheMaximum) {
    leveling->SetMaxMultiplier(0);
    leveling->AddToMultiplier();
    EXPECT_EQ(leveling->Multiplier(), 0);
}

TEST_F(LevelingTest, TheComboEndsOneFrameAfterTheWindowRunsOutInScaledTime) {
    struct Case {
        float timeScale;
        int framesToEnd; // frames of 1/16 s after the call; 3 s window
    };
    // At full speed 3 s / (1/16 s) is 48 steps; halving the time scale doubles the count. The
    // delta and the scales are powers of two, so the sums are exact and the time left can be
    // compared with 0 without a tolerance.
    const Case cases[] = {{1.f, 48}, {0.5f, 96}, {0.25f, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        SetFrameDelta(1.f / 16);
        Time::SetTimeScale(c.timeScale);
        RunFrame(); // this frame's delta is the one the call's first step uses
        seen = {};
        Listen();
        leveling->AddToMultiplier();
        EXPECT_EQ(leveling->Multiplier(), 2);
        EXPECT_EQ(seen.events, std::vector<std::string>{"ComboStarted"});
        float lastLeft = leveling->ComboNormalizedTimeLeft();
        EXPECT_LT(lastLeft, 1.f);
        // The call took the first step itself, so these 47 frames bring the total to 48 and empty
        // the window. The combo still stands then; only the next frame ends it.
        for (int frame = 1; frame < c.framesToEnd; ++frame) {
            RunFrame();
            EXPECT_LE(leveling->ComboNormalizedTimeLeft(), lastLeft);
            lastLeft = leveling->ComboNormalizedTimeLeft();
        }
        EXPECT_EQ(leveling->Multiplier(), 2);
        EXPECT_EQ(lastLeft, 0.f);
        RunFrame();
        EXPECT_EQ(leveling->Multiplier(), 1);
        EXPECT_EQ(seen.events, (std::vector<std::string>{"ComboStarted", "ComboEnded"}));
        RunFrames(3);
        EXPECT_EQ(seen.events.size(), 2u);
        // The controller is shared by all cases, so without clearing, the next Listen would record
        // each event twice.
        leveling->OnComboStarted.Clear();
        leveling->OnComboEnded.Clear();
        leveling->OnXpAdded.Clear();
        leveling->OnLevelChange.Clear();
    }
    // The time scale is static and would otherwise carry over into later tests.
    Time::SetTimeScale(1);
}

TEST_F(LevelingTest, ResetLevelEndsARunningCombo) {
    leveling->AddToXP(5000);
    leveling->AddToMultiplier();
    leveling->ResetLevel();
    EXPECT_EQ(leveling->CurrentLevel(), 1);
    EXPECT_EQ(leveling->CurrentXP(), 0);
    EXPECT_EQ(leveling->Multiplier(), 1);
    EXPECT_EQ(leveling->XpToLevel(), 1000);
    EXPECT_EQ(leveling->ComboNormalizedTimeLeft(), 0);
    EXPECT_EQ(leveling->RunningTaskCount(), 0);
}

TEST_F(LevelingTest, TheTopLevelAndItsExperienceAreWhatASaveSlotHolds) {
    // Starting one level below the top avoids climbing through all the others. The 2000 huge gains
    // then push far past the last need, so the level has to stop at the maximum and the experience
    // has to stay a value the manifest accepts.
    leveling->SetCurrentLevel(PlayerDataManifest::MaxLevel - 1);
    leveling->Initiate();
    for (int i = 0; i < 2000; ++i)
        leveling->AddToXP(std::numeric_limits<int>::max());
    EXPECT_EQ(leveling->CurrentLevel(), PlayerDataManifest::MaxLevel);
    PlayerDataManifest slot;
    slot.SetSaveNumber(1);
    slot.SetLevel(leveling->CurrentLevel());
    slot.SetExperience(leveling->CurrentXP());
    EXPECT_EQ(slot.Problem(), "") << "a slot the game plays into must read back";
}
