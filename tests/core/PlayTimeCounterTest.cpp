/*
 * Checks the played time kept in the save slots: it follows real time, stands still behind the
 * pause, goes to the slot in use and survives a save and reload. The fixture loads the game scene
 * and needs the manager READY before a test reads the count.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "support/SimulationFixture.h"

namespace {
class PlayTimeCounterTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        ASSERT_TRUE(LoadScene("game"));
        RunFrames(6);
        gm = GameManager::Instance();
        ASSERT_TRUE(gm && gm->Status() == InitializationStatus::READY);
    }
    // In milliseconds: ten seconds of play add about 10000.
    std::int64_t Played() const { return gm->CurrentPlayerDataManifest()->TotalPlayedTime(); }
    GameManager* gm = nullptr;
};
} // namespace

TEST_F(PlayTimeCounterTest, CountsRealTimeOfPlayButNotBehindThePause) {
    const std::int64_t start = Played();
    RunSeconds(10);
    EXPECT_NEAR(double(Played() - start), 10000, 20) << "ten seconds of play";

    gm->Pause(true);
    const std::int64_t paused = Played();
    RunSeconds(5);
    EXPECT_EQ(Played(), paused) << "the menu's time is not play";

    gm->Pause(false);
    RunSeconds(2);
    // Time scaled by the resume would add up to less than 2000.
    EXPECT_NEAR(double(Played() - paused), 2000, 20) << "real time, not the slowed game time";
}

TEST_F(PlayTimeCounterTest, CountsIntoTheCurrentSlotAndIsSavedWithIt) {
    RunSeconds(3);
    gm->LoadSave(2);
    RunSeconds(4);
    EXPECT_NEAR(double(gm->GetSaveByIndex(2)->TotalPlayedTime()), 4000, 20);
    const std::int64_t first = gm->GetSaveByIndex(1)->TotalPlayedTime();
    // Only a lower bound, since the frames run in SetUp may count for this slot too.
    EXPECT_GE(first, 3000 - 20);
    gm->SavePlayerSaves();
    gm->LoadPlayerData();
    EXPECT_EQ(gm->GetSaveByIndex(1)->TotalPlayedTime(), first);
    EXPECT_GE(gm->GetSaveByIndex(2)->TotalPlayedTime(), 4000 - 20);
}
