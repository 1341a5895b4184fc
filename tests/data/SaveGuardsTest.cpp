// What the game manager does around its save files: values no player can reach, quitting, files it
// must not touch, failed saves and a second game on the same folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sys/stat.h>

#include "data/SaveDataFixture.h"
#include "platform/serialize/DataFolderLock.h"
#include "platform/serialize/FileAccessGuard.h"
#include "platform/serialize/ReadOnlyFolder.h"
#include "platform/serialize/SaveFile.h"

namespace fs = std::filesystem;

namespace {
// One way to spoil a stored slot. `spoil` changes the first slot after it was read back and before
// it is encoded again. `name` becomes the end of the test's name, so it has to be unique and free
// of spaces and punctuation.
struct CraftedSlot {
    const char* name;
    std::function<void(PlayerDataManifest&)> spoil;
};

class CraftedSlotTest : public SaveDataTest, public ::testing::WithParamInterface<CraftedSlot> {};

// Each crafted slot sits in a file with a correct envelope over a good backup: it is damage, the
// backup is played, and popping goes on (no hang, no wrap).
TEST_P(CraftedSlotTest, IsDamageAndTheBackupIsPlayed) {
    // Slot 1 holds level 3 and 12 balloons, the values expected after recovery. The second store
    // turns the first file into the backup, and both have the same content.
    StorePlayerData({{1, startTicks - 10, 3, 50, 12}, {2, 0}, {3, 0}, {4, 0}});
    StorePlayerData({{1, startTicks - 10, 3, 50, 12}, {2, 0}, {3, 0}, {4, 0}}); // the backup
    PlayerData crafted = *StoredPlayerData();
    GetParam().spoil(*crafted.PlayerDataManifests()[0]);
    // Replaces the main file alone, so the backup still holds the good slot.
    WriteRaw(PlayerDataPath(), PlayerData::Save(crafted));

    GameManager* gm = StartGame();
    // The expected text stops at the bracket because the reason after it differs from case to
    // case.
    EXPECT_TRUE(log.Contains("Save file '" + PlayerDataPath() + "' is damaged ("));
    EXPECT_EQ(SaveFile::DamagedCopies(PlayerDataPath()).size(), 1u);
    ASSERT_NE(gm->CurrentPlayerDataManifest(), nullptr);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->Level(), 3);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->BalloonCount(), 12);
    // The recovered slot has to stay playable: adding experience returns, and one pop takes the
    // count from 12 to 13.
    gm->LevelingController()->AddToXP(10);
    gm->AddPoppedBalloon(std::make_shared<BalloonEventAction>());
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->BalloonCount(), 13);
}

// Several values fit their type and are still refused: 3e38 is finite, just under the float
// maximum of about 3.4e38, and 2 to the 62nd fits a 64-bit level. The largest save number and
// balloon count would leave no room for adding one. SaveNumberTwice gives slot 1 the number slot 2
// already has, so slots are checked against each other as well as one by one.
INSTANTIATE_TEST_SUITE_P(
    OutOfReach, CraftedSlotTest,
    ::testing::Values(CraftedSlot{"InfiniteExperience",
                                  [](auto& s) { s.SetExperience(std::numeric_limits<float>::infinity()); }},
                      CraftedSlot{"HugeExperience", [](auto& s) { s.SetExperience(3e38f); }},
                      CraftedSlot{"NaNExperience", [](auto& s) { s.SetExperience(std::nanf("")); }},
                      CraftedSlot{"NegativeExperience", [](auto& s) { s.SetExperience(-1); }},
                      CraftedSlot{"LevelTwoToThe62", [](auto& s) { s.SetLevel(std::int64_t(1) << 62); }},
                      CraftedSlot{"LevelZero", [](auto& s) { s.SetLevel(0); }},
                      CraftedSlot{"LargestSaveNumber",
                                  [](auto& s) { s.SetSaveNumber(std::numeric_limits<std::int32_t>::max()); }},
                      CraftedSlot{"SaveNumberZero", [](auto& s) { s.SetSaveNumber(0); }},
                      CraftedSlot{"SaveNumberTwice", [](auto& s) { s.SetSaveNumber(2); }},
                      CraftedSlot{
                          "LargestBalloonCount",
                          [](auto& s) { s.SetBalloonCount(std::numeric_limits<std::int64_t>::max()); }},
                      CraftedSlot{"NegativeBalloonCount", [](auto& s) { s.SetBalloonCount(-1); }},
                      CraftedSlot{"NegativePlayedTime", [](auto& s) { s.SetTotalPlayedTime(-1); }},
                      CraftedSlot{"NegativeTimestamp", [](auto& s) { s.SetLastModifiedTimestamp(-5); }},
                      CraftedSlot{"LongTitle", [](auto& s) { s.SetTitle(std::string(5000, 'x')); }}),
    [](const auto& info) { return std::string(info.param.name); });

// With MaxSlots at 1000 the loop stores numbers 1 to 1001. They all differ, so the amount of slots
// is the reason for the refusal, not a repeated number. The game then starts with its usual 4
// slots.
TEST_F(SaveDataTest, TooManySlotsAreDamage) {
    std::vector<StoredSlot> slots;
    for (int n = 1; n <= int(PlayerData::MaxSlots) + 1; ++n)
        slots.push_back({n, 0});
    StorePlayerData(slots);
    GameManager* gm = StartGame();
    EXPECT_TRUE(log.Contains("1001 save slots, more than the 1000 allowed"));
    EXPECT_EQ(gm->PlayerDataManifests()->PlayerDataManifests().size(), 4u);
}

TEST_F(SaveDataTest, QuittingStoresThePlaySinceTheLastSave) {
    GameManager* gm = StartGame();
    for (int i = 0; i < 3; ++i)
        gm->AddPoppedBalloon(std::make_shared<BalloonEventAction>());
    gm->LevelingController()->AddToXP(1500);
    const std::int64_t level = gm->LevelingController()->CurrentLevel();
    // Makes sure that 1500 experience passes at least one level; otherwise the level check at the
    // end would also succeed for a level that was never stored.
    ASSERT_GT(level, 1);
    // Three pops are in memory while the file still says 0, so the 3 found later can only come
    // from the save done by Shutdown. The file exists at this point because starting the game
    // writes it.
    EXPECT_EQ(StoredPlayerData()->PlayerDataManifests()[0]->BalloonCount(), 0);
    GetEngine().Shutdown();
    const auto stored = StoredPlayerData();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->PlayerDataManifests()[0]->BalloonCount(), 3);
    EXPECT_EQ(stored->PlayerDataManifests()[0]->Level(), level);
}

TEST_F(SaveDataTest, AFailedSaveStaysReadableAndIsRetriedAtTheNextSavePoint) {
    GameManager* gm = StartGame();
    EXPECT_EQ(gm->LastSaveError(), "");
    gm->AddPoppedBalloon(std::make_shared<BalloonEventAction>());
    // Changes the settings too, so that both files have something unsaved when the folder turns
    // read-only.
    gm->Settings()->SetMaxCloudAmount(4);
    {
        // The folder is read-only just for this block. Some accounts, such as root, can write
        // regardless of the permission bits; no save would fail for them, so the test is skipped.
        ReadOnlyFolder readOnly(DataDir());
        if (!readOnly.Holds()) GTEST_SKIP() << "this system lets the test write into a read-only folder";
        gm->SaveSettings();
        gm->SavePlayerSaves();
    }
    // Checked after the folder is writable again: the message stays until a later save succeeds.
    EXPECT_TRUE(gm->LastSaveError().starts_with("Could not save '" + DataDir())) << gm->LastSaveError();
    EXPECT_TRUE(gm->LastSaveError().ends_with("': Permission denied.")) << gm->LastSaveError();
    GetEngine().NotifyApplicationPause(); // the next save point writes both files
    EXPECT_EQ(gm->LastSaveError(), "");
    // The pop and the cloud amount were set before the failed saves, so finding them here shows
    // that a failure does not drop the pending changes.
    EXPECT_EQ(StoredPlayerData()->PlayerDataManifests()[0]->BalloonCount(), 1);
    EXPECT_EQ(SettingModel::LoadFromFile(SettingsPath())->MaxCloudAmount(), 4);
}

TEST_F(SaveDataTest, APlayerDataFileThatCannotBeReadIsPlayedFromItsBackupAndNeverWritten) {
    // The first store, at level 2, becomes the backup once the second, at level 5, is written. The
    // level seen in play therefore tells which of the two files was loaded.
    StorePlayerData({{1, 100, 2, 0, 7}, {2, 0}, {3, 0}, {4, 0}});
    StorePlayerData({{1, 200, 5, 0, 9}, {2, 0}, {3, 0}, {4, 0}});
    // Taken before the mode is set to 0, after which the file can no longer be read for the
    // comparison at the end.
    const std::vector<std::uint8_t> newest = ReadRaw(PlayerDataPath());
    ::chmod(PlayerDataPath().c_str(), 0);
    {
        FileAccessGuard guard;
        GameManager* gm = StartGame();
        EXPECT_TRUE(log.Contains("Save file '" + PlayerDataPath() + "' cannot be read (Permission denied)"));
        EXPECT_EQ(gm->CurrentPlayerDataManifest()->Level(), 2) << "the backup is played";
        gm->AddPoppedBalloon(std::make_shared<BalloonEventAction>());
        // Saving has to be refused here: the game plays older progress from the backup, and
        // writing it would replace the newer level 5 save.
        gm->SavePlayerSaves();
        EXPECT_NE(gm->LastSaveError().find("could not be read (Permission denied) and is left as it is"),
                  std::string::npos);
        // Quits while the file is still unreadable, so that the save made on quitting meets the
        // same refusal as the explicit one.
        GetEngine().Shutdown();
    }
    ::chmod(PlayerDataPath().c_str(), 0644);
    EXPECT_EQ(ReadRaw(PlayerDataPath()), newest) << "the newest save is still there for the next run";
    // An unreadable file is not treated as a damaged one: no copy is set aside, unlike in the
    // crafted slot tests, which expect exactly one.
    EXPECT_TRUE(SaveFile::DamagedCopies(PlayerDataPath()).empty());
}

// Opening a FIFO for reading normally waits until a writer appears, so a plain open at this path
// would hang the start. The file type has to be found out without such a wait.
TEST_F(SaveDataTest, AFifoAtTheSavePathNeitherBlocksNorIsReplaced) {
    ASSERT_EQ(::mkfifo(PlayerDataPath().c_str(), 0644), 0);
    GameManager* gm = StartGame();
    EXPECT_TRUE(log.Contains("Save file '" + PlayerDataPath() + "' cannot be read (not a regular file)"));
    EXPECT_EQ(gm->PlayerDataManifests()->PlayerDataManifests().size(), 4u);
    // The error is already set after the start, before anything was played.
    EXPECT_FALSE(gm->LastSaveError().empty());
    GetEngine().Shutdown();
    // Saving by renaming a finished file over the path would have removed the FIFO; it has to
    // outlast the save on quitting too.
    EXPECT_TRUE(fs::is_fifo(PlayerDataPath()));
}

TEST_F(SaveDataTest, ASecondGameOnTheSameFolderSaysSoAndSavesNothing) {
    // Stands in for the first game. It lives until the end of the test, so the lock is held during
    // the start, the explicit save and the quitting.
    DataFolderLock first(DataDir());
    ASSERT_EQ(first.GetState(), DataFolderLock::State::HELD);
    GameManager* gm = StartGame();
    const std::string message = "Balloon Sky is already running with the data folder '" + DataDir() +
                                "': this one runs on without saving.";
    // Exactly one warning: the later saves must not log it again.
    EXPECT_EQ(log.Count(LogLevel::Warning, "[GameManager] " + message), 1);
    EXPECT_EQ(gm->LastSaveError(), message);
    EXPECT_FLOAT_EQ(gm->Settings()->Volume(), 0.8f) << "it plays on the defaults";
    gm->SavePlayerSaves();
    GetEngine().Shutdown();
    // Neither the start, the save nor the quitting left a file, and the held lock adds no entry to
    // the folder either.
    EXPECT_TRUE(fs::is_empty(DataDir()));
}

TEST_F(SaveDataTest, TemporaryFilesOfAKilledGameAreRemovedAtStart) {
    // One leftover for each file the game writes: player data, settings and the backup of each.
    // The endings are arbitrary, since files are recognised by their prefix.
    const std::vector<std::string> stale{
        SaveFile::TemporaryPrefix(PlayerDataPath()) + "a1b2c3",
        SaveFile::TemporaryPrefix(SaveFile::BackupPath(PlayerDataPath())) + "d4e5f6",
        SaveFile::TemporaryPrefix(SettingsPath()) + "g7h8i9",
        SaveFile::TemporaryPrefix(SaveFile::BackupPath(SettingsPath())) + "j0k1l2",
    };
    // These bytes are no valid save, so the removal cannot depend on the content.
    for (const std::string& path : stale)
        WriteRaw(path, {1, 2, 3});
    StartGame();
    for (const std::string& path : stale)
        EXPECT_FALSE(fs::exists(path)) << path;
}

TEST_F(SaveDataTest, CountsAndNumbersSaturateInsteadOfWrapping) {
    GameManager* gm = StartGame();
    // Starts at the upper limit, so that a single pop would already exceed it.
    gm->CurrentPlayerDataManifest()->SetBalloonCount(PlayerDataManifest::MaxBalloonCount);
    gm->AddPoppedBalloon(std::make_shared<BalloonEventAction>());
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->BalloonCount(), PlayerDataManifest::MaxBalloonCount);
    // Moves the second slot from number 2 to the highest one allowed. One more than the highest is
    // then out of range, and the new save takes the gap left at 2.
    gm->PlayerDataManifests()->PlayerDataManifests()[1]->SetSaveNumber(PlayerDataManifest::MaxSaveNumber);
    EXPECT_EQ(gm->CreateNewSave()->SaveNumber(), 2) << "the lowest free number once the top is reached";
    gm->SavePlayerSaves();
    EXPECT_NE(StoredPlayerData(), nullptr) << "what the game writes, it can read back";
}

// `value` is pasted unescaped into an XML attribute, so it must not contain quotes, ampersands or
// angle brackets.
struct BadFileName {
    const char* name;
    const char* value;
};

class AppSettingsNameTest : public SaveDataTest, public ::testing::WithParamInterface<BadFileName> {};

TEST_P(AppSettingsNameTest, IsRefusedWithTheFileAndLine) {
    const std::string config = (fs::path(DataDir()) / "bad-app-settings.xml").string();
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before it is loaded.
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<AppSettingsModel settingsFileName=\"settings.dat\"\n"
                          << "  playerDataFileName=\"" << GetParam().value
                          << "\" maxComboMultiplier=\"5\" comboTimer=\"2\"/>\n";
    // The roots are shared by the whole process. They are put back right after the load, so that
    // later tests find their own assets.
    const std::vector<std::string> roots = Resources::Roots();
    Resources::SetRoots({DataDir()});
    EXPECT_EQ(Resources::Load<AppSettingsModel>("bad-app-settings.xml"), nullptr);
    Resources::SetRoots(roots);
    EXPECT_TRUE(log.Contains(config + ":2: playerDataFileName '" + GetParam().value + "'"))
        << log.lines.back().text;
}

// Separators are refused even when the path would stay inside the folder, as in saves/player.dat.
// The backslash counts as one too, although it is an ordinary character in POSIX file names.
INSTANTIATE_TEST_SUITE_P(LeavingTheFolder, AppSettingsNameTest,
                         ::testing::Values(BadFileName{"Parent", "../escape.dat"}, BadFileName{"Empty", ""},
                                           BadFileName{"Folder", "saves/player.dat"},
                                           BadFileName{"Absolute", "/tmp/player.dat"},
                                           BadFileName{"Backslash", "saves\\player.dat"},
                                           BadFileName{"DotDot", ".."}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

// Plays into the current slot from `level` with experience to spare, saves, and reads the file back.
class EdgeSaveTest : public SaveDataTest {
protected:
    // Saves after far more experience than any level needs and checks that every stored slot is
    // free of problems. A failed ASSERT leaves just this helper, not the calling test.
    void PlayAndSave(std::int64_t level) {
        GameManager* gm = StartGame();
        gm->CurrentPlayerDataManifest()->SetLevel(level);
        // Has to follow SetLevel, so that the levelling controller goes on from the new level.
        gm->DeployCurrentPlayerData();
        // Adds about 2.1e12 experience in all, in steps of the largest int.
        for (int i = 0; i < 1000; ++i)
            gm->LevelingController()->AddToXP(std::numeric_limits<int>::max());
        gm->SavePlayerSaves();
        const auto stored = StoredPlayerData();
        ASSERT_NE(stored, nullptr) << "what the game writes, it reads back";
        for (const auto& slot : stored->PlayerDataManifests())
            EXPECT_EQ(slot->Problem(), "");
    }
};

TEST_F(EdgeSaveTest, AClockPastYear9999StoresTheLastTimeStampThatReadsBack) {
    // Ten seconds past the last valid tick. The clock is set first because PlayAndSave starts the
    // game.
    SetClock(DateTime{DateTime::MaxTicks + 10 * DateTime::TicksPerSecond});
    PlayAndSave(1);
}

TEST_F(EdgeSaveTest, LevellingUpFromBelowTheTopStoresALevelThatReadsBack) {
    // One level below the top leaves room for a single step up; the experience left over then
    // pushes against the limit.
    PlayAndSave(PlayerDataManifest::MaxLevel - 1);
}
