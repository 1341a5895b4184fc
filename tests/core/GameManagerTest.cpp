/*
 * Follows the game manager from start-up to saving: initialization runs once, the game is ready
 * when player data and a slot are there, and play is written to the slot file. The fixture creates
 * the manager with its app settings but leaves it uninitialized, so each test chooses what happens
 * before and after that. Saving is checked in two ways: by reading the slot back from disk, and by
 * a counter of data changes that shows when nothing was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/GameManager.h"
#include "platform/base/Application.h"
#include "platform/loading/Resources.h"
#include "platform/scene/Engine.h"
#include "support/GameCoreFixture.h"

namespace fs = std::filesystem;

namespace {
class GameManagerTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        gm = GetEngine().CreateSceneObject("GameManager")->AddComponent<GameManager>();
        gm->SetAppSettings(Resources::Load<AppSettingsModel>("AppSettings"));
    }
    std::string PlayerDataPath() const {
        return (fs::path(DataDir()) / gm->AppSettings()->PlayerDataFileName()).string();
    }
    // Loads the file afresh on each call, so it shows what a restarted game would find and not
    // what the manager holds in memory. The file must exist and the index must be in range;
    // neither is checked.
    std::shared_ptr<PlayerDataManifest> StoredSlot(int index) const {
        return PlayerData::LoadFromFile(PlayerDataPath())->PlayerDataManifests()[std::size_t(index)];
    }
};
} // namespace

// The second call comes while the first is still under way and the third after it has finished. A
// run that was not turned away would add another leveling controller, so a count of one shows that
// the work was done once.
TEST_F(GameManagerTest, InitializeCalledTwiceRunsOnce) {
    gm->StartTask(gm->Initialize());
    EXPECT_EQ(gm->Status(), InitializationStatus::INITIALIZING);
    gm->StartTask(gm->Initialize());
    ASSERT_TRUE(RunUntilReady());
    gm->StartTask(gm->Initialize());
    std::vector<LevelingController*> controllers;
    gm->GetSceneObject().GetComponents(controllers);
    EXPECT_EQ(controllers.size(), 1u);
    EXPECT_EQ(gm->LevelingController(), controllers[0]);
    EXPECT_TRUE(gm->GetSceneObject().KeepsAcrossScenes());
}

TEST_F(GameManagerTest, IsReadyOnlyWithPlayerDataAndACurrentSlot) {
    gm->StartTask(gm->Initialize());
    EXPECT_EQ(gm->CurrentPlayerDataManifest(), nullptr);
    EXPECT_EQ(gm->Settings(), nullptr);
    ASSERT_TRUE(RunUntilReady());
    EXPECT_NE(gm->Settings(), nullptr);
    ASSERT_NE(gm->CurrentPlayerDataManifest(), nullptr);
    EXPECT_EQ(gm->PlayerDataManifests()->PlayerDataManifests().size(), 4u);
}

// The status must stay DISABLED, not INITIALIZING, and the data folder must stay empty, so a
// failed start leaves no player file behind.
TEST_F(GameManagerTest, WithoutAppSettingsItReportsAndStaysDisabled) {
    gm->SetAppSettings(nullptr);
    gm->StartTask(gm->Initialize());
    RunFrames(2);
    EXPECT_EQ(gm->Status(), InitializationStatus::DISABLED);
    EXPECT_TRUE(log.Contains("[GameManager] The game cannot start: it has no app settings"));
    EXPECT_TRUE(fs::is_empty(DataDir()));
    log.lines.clear();
}

// The first pause comes before initialization has begun and the second while it is running.
// Neither may write, as there is no loaded slot to store yet.
TEST_F(GameManagerTest, APauseBeforeReadyStoresNothing) {
    GetEngine().NotifyApplicationPause();
    gm->StartTask(gm->Initialize());
    GetEngine().NotifyApplicationPause();
    EXPECT_TRUE(fs::is_empty(DataDir()));
}

// The same notification serves for pausing and for resuming, and each one saves with the time of
// the clock at that moment. The 1500 points bring the slot to level 2 with 500 left over, so the
// first level uses up 1000.
TEST_F(GameManagerTest, EachPauseOrResumeAfterReadyStoresTheStampedSlot) {
    gm->StartTask(gm->Initialize());
    ASSERT_TRUE(RunUntilReady());
    gm->LevelingController()->AddToXP(1500);
    const DateTime paused = DateTime::FromCivil(2026, 6, 21, 13, 0, 0);
    SetClock(paused);
    GetEngine().NotifyApplicationPause();
    EXPECT_EQ(StoredSlot(0)->LastModifiedTimestamp(), paused.ticks);
    EXPECT_EQ(StoredSlot(0)->Level(), 2);
    EXPECT_EQ(StoredSlot(0)->Experience(), 500.f);

    const DateTime resumed = DateTime::FromCivil(2026, 6, 21, 14, 15, 0);
    SetClock(resumed);
    GetEngine().NotifyApplicationPause();
    EXPECT_EQ(StoredSlot(0)->LastModifiedTimestamp(), resumed.ticks);
}

// The listener is added after the first pop, so it sees just the leak and the second pop. The leak
// is announced but leaves the count at 1; the pop raises it to 2.
TEST_F(GameManagerTest, PopsAreCountedInTheCurrentSlotAndLeaksAreNot) {
    gm->StartTask(gm->Initialize());
    ASSERT_TRUE(RunUntilReady());
    gm->AddPoppedBalloon(std::make_shared<BalloonEventAction>()); // no listener: still counted
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->BalloonCount(), 1);

    std::vector<std::shared_ptr<BalloonEventAction>> seen;
    gm->BalloonEvent.Subscribe([&](const std::shared_ptr<BalloonEventAction>& a) { seen.push_back(a); });
    auto leak = std::make_shared<BalloonEventAction>();
    leak->SetEventAction(BalloonEvent::LEAK);
    gm->BalloonStartLeak(leak);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->BalloonCount(), 1);
    auto pop = std::make_shared<BalloonEventAction>();
    gm->AddPoppedBalloon(pop);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->BalloonCount(), 2);
    // Compares the pointers, so listeners must be given the very objects that were passed in, in
    // the order of the calls.
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<BalloonEventAction>>{leak, pop}));
}

TEST_F(GameManagerTest, PersistentDataPathIsReadFromTheEngineWhenBlank) {
    EXPECT_EQ(gm->PersistentDataPath(), DataDir());
}

TEST_F(GameManagerTest, ExitApplicationAsksTheEngineToQuit) {
    gm->ExitApplication();
    EXPECT_TRUE(Application::QuitRequested());
}

// Play is stored a few seconds after it last changed, so that a killed game keeps it; the frames that
// pop store nothing.
TEST_F(GameManagerTest, PopsAndExperienceAreStoredThreeSecondsAfterTheLastOne) {
    gm->StartTask(gm->Initialize());
    ASSERT_TRUE(RunUntilReady());
    // Taken after the game is ready, because initialization itself writes the player file.
    const unsigned before = Application::PersistentDataChanges();
    for (int i = 0; i < 3; ++i) {
        gm->AddPoppedBalloon(std::make_shared<BalloonEventAction>());
        RunSeconds(0.5f);
    }
    gm->LevelingController()->AddToXP(1500);
    EXPECT_EQ(Application::PersistentDataChanges(), before);
    RunSeconds(2.9f);
    EXPECT_EQ(Application::PersistentDataChanges(), before);
    EXPECT_EQ(StoredSlot(0)->BalloonCount(), 0);
    RunSeconds(0.2f);
    const unsigned saved = Application::PersistentDataChanges();
    EXPECT_GT(saved, before);
    EXPECT_EQ(StoredSlot(0)->BalloonCount(), 3);
    EXPECT_EQ(StoredSlot(0)->Level(), 2);
    EXPECT_EQ(StoredSlot(0)->Experience(), 500.f);
    // With nothing changed since the save, no further write may follow; the saving does not repeat
    // by itself.
    RunSeconds(5);
    EXPECT_EQ(Application::PersistentDataChanges(), saved);
}

// The pop would be stored 3 seconds later, but the explicit save comes after 1 second and covers
// it. The 5 seconds that follow run past the old due time and must bring no second write.
TEST_F(GameManagerTest, ASavePointStoresWhatTheDebounceOwed) {
    gm->StartTask(gm->Initialize());
    ASSERT_TRUE(RunUntilReady());
    gm->AddPoppedBalloon(std::make_shared<BalloonEventAction>());
    RunSeconds(1);
    gm->SavePlayerSaves();
    EXPECT_EQ(StoredSlot(0)->BalloonCount(), 1);
    const unsigned saved = Application::PersistentDataChanges();
    RunSeconds(5);
    EXPECT_EQ(Application::PersistentDataChanges(), saved);
}
