/*
 * Starts the game over save files that are damaged or hold no slots, in a folder that cannot be
 * written, or without default settings, and checks that it still reaches READY with usable data.
 * Where the start itself is tested, files and folder are prepared before StartGame, which loads
 * them; two tests damage the file or block the folder of a running game instead. The outcome is
 * read from the game manager, the files on disk and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/SaveDataFixture.h"
#include "platform/serialize/ReadOnlyFolder.h"
#include "platform/serialize/SaveFile.h"

namespace fs = std::filesystem;

namespace {
// Far too short and plain to pass as a save, and easy to compare in full with the set-aside copy.
std::vector<std::uint8_t> Garbage() {
    return {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
}
} // namespace

TEST_F(SaveDataTest, ADamagedSettingsFileIsSetAsideAndTheDefaultsUsed) {
    WriteRaw(SettingsPath(), Garbage());
    GameManager* gm = StartGame();
    EXPECT_TRUE(log.Contains("Save file '" + SettingsPath() + "' is damaged"));
    EXPECT_EQ(ReadRaw(DamagedCopy(SettingsPath())), Garbage());
    // The file must be whole again on disk, as an exact copy of the default resource, not just
    // replaced in memory.
    EXPECT_EQ(ReadRaw(SettingsPath()), *Resources::LoadBytes(appSettings->SettingsFileName()));
    EXPECT_FLOAT_EQ(gm->Settings()->Volume(), 0.8f);
}

TEST_F(SaveDataTest, ADamagedSettingsFileIsRecoveredFromItsBackup) {
    GameManager* gm = StartGame();
    gm->Settings()->SetMaxCloudAmount(3);
    gm->SaveSettings(); // the defaults become the backup
    gm->Settings()->SetMaxCloudAmount(5);
    gm->SaveSettings(); // the 3 becomes the backup
    WriteRaw(SettingsPath(), Garbage());
    // Loading is a task, so a frame runs before its result is read.
    gm->StartTask(gm->LoadSettings());
    RunFrame();
    // Getting 3 and not 5 shows that the value came from the backup and not from the settings
    // still in memory.
    EXPECT_EQ(gm->Settings()->MaxCloudAmount(), 3);
    EXPECT_TRUE(log.Contains("restored from its backup"));
}

TEST_F(SaveDataTest, ADamagedPlayerDataFileIsRecoveredFromItsBackup) {
    // The second call turns the first file into the backup, so 42 balloons mean the backup and 43
    // the newer file.
    StorePlayerData({{1, 100, 2, 0, 42}, {2, 50}, {3, 0}, {4, 0}});
    StorePlayerData({{1, 300, 2, 0, 43}, {2, 50}, {3, 0}, {4, 0}});
    std::vector<std::uint8_t> damaged = ReadRaw(PlayerDataPath());
    // XOR with a nonzero mask is sure to change the byte, and the length stays the same, so the
    // checksum has to find the damage.
    damaged[damaged.size() / 2] ^= 0x5A;
    WriteRaw(PlayerDataPath(), damaged);

    GameManager* gm = StartGame();
    EXPECT_EQ(log.Count(LogLevel::Error, "Save file '" + PlayerDataPath() +
                                             "' is damaged (checksum mismatch); kept aside as '" +
                                             DamagedCopy(PlayerDataPath()) + "'"),
              1);
    EXPECT_EQ(ReadRaw(DamagedCopy(PlayerDataPath())), damaged);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->BalloonCount(), 42);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->Level(), 2);
}

TEST_F(SaveDataTest, ADamagedPlayerDataFileWithoutBackupGivesNewSlots) {
    WriteRaw(PlayerDataPath(), Garbage());
    GameManager* gm = StartGame();
    EXPECT_TRUE(log.Contains("Save file '" + PlayerDataPath() + "' is damaged"));
    EXPECT_EQ(ReadRaw(DamagedCopy(PlayerDataPath())), Garbage());
    // Reads the file again, so the new slots must have been stored and not only made in memory.
    EXPECT_EQ(Numbers(*StoredPlayerData()), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->SaveNumber(), 1);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->LastModifiedTimestamp(), startTicks);
}

TEST_F(SaveDataTest, ATruncatedPlayerDataFileCountsAsDamaged) {
    StorePlayerData({{1, 100, 9, 0, 5}, {2, 0}, {3, 0}, {4, 0}});
    std::vector<std::uint8_t> cut = ReadRaw(PlayerDataPath());
    // The file was stored just once, so there is no backup to return to: level 9 is gone and the
    // new slot starts at level 1.
    cut.resize(cut.size() - 20);
    WriteRaw(PlayerDataPath(), cut);

    GameManager* gm = StartGame();
    EXPECT_TRUE(log.Contains("Save file '" + PlayerDataPath() + "' is damaged (holds"));
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->Level(), 1);
    EXPECT_EQ(StoredPlayerData()->PlayerDataManifests().size(), 4u);
}

TEST_F(SaveDataTest, APlayerDataFileWithoutSlotsIsTreatedAsNew) {
    // Such a file is intact, so nothing is damaged, but the game cannot go on without slots and
    // makes the usual four.
    StorePlayerData({});
    GameManager* gm = StartGame();
    EXPECT_TRUE(log.Contains("holds none"));
    EXPECT_EQ(Numbers(*gm->PlayerDataManifests()), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->SaveNumber(), 1);
}

TEST_F(SaveDataTest, AFailedWriteIsLoggedAndLeavesTheOldFileWhileTheGameRunsOn) {
    GameManager* gm = StartGame();
    const std::vector<std::uint8_t> before = ReadRaw(PlayerDataPath());
    gm->AddPoppedBalloon(std::make_shared<BalloonEventAction>());
    {
        // Holds for this block alone; the last save of the test needs the folder writable again.
        ReadOnlyFolder readOnly(DataDir());
        // A process with root rights can write in spite of the folder's mode, and then the failure
        // cannot be brought about.
        if (!readOnly.Holds()) GTEST_SKIP() << "this system lets the test write into a read-only folder";
        gm->SavePlayerSaves();
        // The pause saves too, so together with the call above there are two failed writes and two
        // error lines.
        GetEngine().NotifyApplicationPause();
        RunFrames(3);
    }
    EXPECT_EQ(
        log.Count(LogLevel::Error, "Could not write save file '" + PlayerDataPath() + "': Permission denied"),
        2);
    EXPECT_EQ(ReadRaw(PlayerDataPath()), before);
    EXPECT_EQ(gm->Status(), InitializationStatus::READY);
    // The failed writes lose nothing in memory: the popped balloon is still counted, and the next
    // save stores it.
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->BalloonCount(), 1);
    gm->SavePlayerSaves();
    EXPECT_EQ(StoredPlayerData()->PlayerDataManifests()[0]->BalloonCount(), 1);
}

TEST_F(SaveDataTest, AFirstStartInAReadOnlyFolderRunsOnTheDefaults) {
    // Must come before StartGame, because a first start writes both files.
    ReadOnlyFolder readOnly(DataDir());
    if (!readOnly.Holds()) GTEST_SKIP() << "this system lets the test write into a read-only folder";
    GameManager* gm = StartGame();
    EXPECT_FLOAT_EQ(gm->Settings()->Volume(), 0.8f);
    EXPECT_EQ(gm->PlayerDataManifests()->PlayerDataManifests().size(), 4u);
    EXPECT_TRUE(log.Contains("Could not write save file '" + SettingsPath() + "'"));
    EXPECT_TRUE(log.Contains("Could not write save file '" + PlayerDataPath() + "'"));
}

TEST_F(SaveDataTest, WithoutTheDefaultSettingsResourceItReportsAndRunsOnZeros) {
    const std::string config = (fs::path(DataDir()) / "config-without-defaults.xml").string();
    // The settings file name is also the name under which the default resource is looked up, and
    // no resource has this one.
    std::ofstream(config) << R"(<AppSettingsModel settingsFileName="missing-defaults.dat" )"
                             R"(playerDataFileName="playerdata.dat" maxComboMultiplier="5" comboTimer="2"/>)";
    const std::vector<std::string> roots = Resources::Roots();
    // The data folder is the only root just for this load, so the config written there is found.
    // The old roots are set again before the assertion, so a failure does not leave the changed
    // ones behind.
    Resources::SetRoots({DataDir()});
    appSettings = Resources::Load<AppSettingsModel>("config-without-defaults.xml");
    Resources::SetRoots(roots);
    ASSERT_NE(appSettings, nullptr);

    GameManager* gm = StartGame();
    EXPECT_TRUE(log.Contains("The default settings resource 'missing-defaults.dat' was not found."));
    EXPECT_TRUE(log.Contains("The default settings resource 'missing-defaults.dat' cannot be read"));
    ASSERT_NE(gm->Settings(), nullptr);
    EXPECT_EQ(gm->Settings()->MaxBalloonAmount(), 0);
    // The config itself was read, so its multiplier of 5 arrives although the settings are all
    // zero.
    EXPECT_EQ(gm->LevelingController()->MaxMultiplier(), 5);
}
