/*
 * Checks how the game manager picks, deploys, resets and stores save slots and settings, comparing
 * the objects in memory with what is on disk. A test that needs earlier saves has to store them
 * before StartGame, because the start reads the file, fills the list up to four slots and deploys
 * the slot with the latest timestamp into the leveling controller. After that, changes to slots
 * and settings stay in memory until a save call writes them, and several tests compare the file's
 * bytes to show this. The last two tests look at a single slot object and need no running game.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/SaveDataFixture.h"

TEST_F(SaveDataTest, AFirstStartWritesTheDefaultSettingsAndFourNewSlots) {
    GameManager* gm = StartGame();

    // Compared byte for byte, so the file must be the shipped default itself and not merely
    // settings with equal values.
    EXPECT_EQ(ReadRaw(SettingsPath()), *Resources::LoadBytes(appSettings->SettingsFileName()));
    ASSERT_NE(gm->Settings(), nullptr);
    EXPECT_FLOAT_EQ(gm->Settings()->Volume(), 0.8f);
    EXPECT_EQ(gm->Settings()->MaxBalloonAmount(), 30);
    EXPECT_EQ(gm->Settings()->MaxCloudAmount(), 12);
    EXPECT_TRUE(gm->Settings()->RealtimeDayNightCycle());

    // The pointer is kept in a variable because the reference to the slots below points into the
    // object it owns.
    std::shared_ptr<PlayerData> stored = StoredPlayerData();
    ASSERT_NE(stored, nullptr);
    const auto& slots = stored->PlayerDataManifests();
    ASSERT_EQ(slots.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i]->SaveNumber(), i + 1);
        EXPECT_EQ(slots[i]->Title(), "save" + std::to_string(i + 1));
        EXPECT_EQ(slots[i]->FileName(), "save" + std::to_string(i + 1) + ".sav");
        EXPECT_EQ(slots[i]->Level(), 1);
        EXPECT_EQ(slots[i]->Experience(), 0);
        // Only the slot being played is stamped with the start time. The others keep 0, so the
        // next start picks slot 1 again.
        EXPECT_EQ(slots[i]->LastModifiedTimestamp(), i == 0 ? startTicks : 0);
    }
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->SaveNumber(), 1);
    // The current slot must be the very object in the list. With a copy, progress would go to an
    // object that is not stored with the list.
    EXPECT_EQ(gm->CurrentPlayerDataManifest(), gm->PlayerDataManifests()->PlayerDataManifests()[0]);

    ASSERT_NE(gm->LevelingController(), nullptr);
    EXPECT_EQ(gm->LevelingController()->MaxMultiplier(), appSettings->MaxComboMultiplier());
    EXPECT_EQ(gm->LevelingController()->MultiplierTimeSecs(), float(appSettings->ComboTimer()));
    // Missing files are normal at a first start and must not be reported as a problem.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

// The numbers are listed in slot order after the start, and the current slot is given by its save
// number, not its position.
struct StoredList {
    const char* name;
    std::vector<StoredSlot> stored;
    std::vector<std::int32_t> numbersAfterStart;
    std::int32_t current;
};

// GoogleTest finds this function by the parameter's type and prints the case name with it; without
// it, a failure would show the struct as raw bytes.
void PrintTo(const StoredList& l, std::ostream* os) {
    *os << l.name;
}

class StoredListTest : public SaveDataTest, public ::testing::WithParamInterface<StoredList> {};

TEST_P(StoredListTest, FillsUpToFourSlotsAndChoosesTheLatest) {
    StorePlayerData(GetParam().stored);
    GameManager* gm = StartGame();
    EXPECT_EQ(Numbers(*gm->PlayerDataManifests()), GetParam().numbersAfterStart);
    // The file is read again because slots added at the start have to be stored at once, not at
    // the next save.
    EXPECT_EQ(Numbers(*StoredPlayerData()), GetParam().numbersAfterStart);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->SaveNumber(), GetParam().current);
    // The argument is the save number and not a zero-based position: in SixSlots, 4 has to give
    // slot number 4, not the fifth entry.
    EXPECT_EQ(gm->CurrentPlayerDataManifest(), gm->GetSaveByIndex(GetParam().current));
}

// TwoSlots gains 3 and 4, while SixSlots shows that a longer list is not cut and that timestamp 6
// makes slot 4 current. RenumberedSlots needs one more slot, which gets the highest number plus
// one, 6, and leaves the gaps 3 and 4 open. In TimeStampTie slots 2 and 3 share timestamp 9, and
// the earlier one wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredListTest,
    ::testing::Values(
        StoredList{"TwoSlots", {{1, 500}, {2, 900}}, {1, 2, 3, 4}, 2},
        StoredList{"SixSlots", {{1, 1}, {2, 2}, {3, 3}, {4, 6}, {5, 5}, {6, 4}}, {1, 2, 3, 4, 5, 6}, 4},
        StoredList{"RenumberedSlots", {{1, 10}, {2, 30}, {5, 20}}, {1, 2, 5, 6}, 2},
        StoredList{"TimeStampTie", {{1, 7}, {2, 9}, {3, 9}, {4, 0}}, {1, 2, 3, 4}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDataTest, TheLatestSlotIsDeployedIntoTheLevelingController) {
    // The values of a stored slot are its number, timestamp, level, experience and balloon count.
    // Slot 2 has the later timestamp, 200 against 100, so its values are the ones expected below.
    StorePlayerData({{1, 100, 1, 0, 3}, {2, 200, 3, 250.f, 17}});
    GameManager* gm = StartGame();
    LevelingController* leveling = gm->LevelingController();
    EXPECT_EQ(leveling->CurrentLevel(), 3);
    EXPECT_EQ(leveling->CurrentXP(), 250.f);
    // Level 1 needs 1000, so 5200 shows that the threshold follows the deployed level and did not
    // stay at that of a new game.
    EXPECT_EQ(leveling->XpToLevel(), 5200);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->BalloonCount(), 17);
}

TEST_F(SaveDataTest, ResettingAnotherSlotChangesItInMemoryOnly) {
    StorePlayerData({{1, 100, 4, 30.f, 8}, {2, 200, 3, 250.f, 17}});
    GameManager* gm = StartGame();
    // Taken after the start, because the start itself rewrites the file when it adds slots 3 and 4
    // to the two stored ones.
    const std::vector<std::uint8_t> fileBefore = ReadRaw(PlayerDataPath());
    int events = 0;
    gm->BalloonEvent.Subscribe([&](const std::shared_ptr<BalloonEventAction>&) { ++events; });

    std::shared_ptr<PlayerDataManifest> other = gm->GetSaveByIndex(1);
    gm->ResetSave(other);

    EXPECT_EQ(other->Level(), 1);
    EXPECT_EQ(other->Experience(), 0);
    EXPECT_EQ(other->BalloonCount(), 0);
    EXPECT_EQ(other->LastModifiedTimestamp(), 0);
    // A reset clears progress but keeps title and number, so the slot can still be found by its
    // number.
    EXPECT_EQ(other->Title(), "save1");
    EXPECT_EQ(other->SaveNumber(), 1);
    // Level 3 belongs to slot 2, which is being played; resetting slot 1 must neither disturb it
    // nor raise an event.
    EXPECT_EQ(gm->LevelingController()->CurrentLevel(), 3);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(ReadRaw(PlayerDataPath()), fileBefore);
}

TEST_F(SaveDataTest, ResettingTheCurrentSlotShowsLevelOneAtOnceAndStoresLater) {
    StorePlayerData({{1, 100, 1, 0, 0}, {2, 200, 3, 250.f, 17}, {3, 0}, {4, 0}});
    GameManager* gm = StartGame();
    std::vector<std::shared_ptr<BalloonEventAction>> records;
    // Subscribed after the start, so only events caused by the reset are recorded.
    gm->BalloonEvent.Subscribe([&](const std::shared_ptr<BalloonEventAction>& a) { records.push_back(a); });
    const std::vector<std::uint8_t> fileBefore = ReadRaw(PlayerDataPath());

    gm->ResetSave(gm->CurrentPlayerDataManifest());

    LevelingController* leveling = gm->LevelingController();
    EXPECT_EQ(leveling->CurrentLevel(), 1);
    EXPECT_EQ(leveling->CurrentXP(), 0);
    EXPECT_EQ(leveling->XpToLevel(), 1000);
    // The reset raises the event twice, both times with a null record. Subscribers therefore have
    // to accept a null pointer and must not read the record unchecked.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], nullptr);
    EXPECT_EQ(records[1], nullptr);
    EXPECT_EQ(ReadRaw(PlayerDataPath()), fileBefore);

    const DateTime later = DateTime::FromCivil(2026, 6, 22, 8, 30, 0);
    // The clock is moved so that the stamp can only come from this save; the start time or the
    // stored 200 would not match.
    SetClock(later);
    gm->SavePlayerSaves();
    const std::shared_ptr<PlayerData> data = StoredPlayerData();
    const auto& stored = data->PlayerDataManifests();
    EXPECT_EQ(stored[1]->Level(), 1);
    EXPECT_EQ(stored[1]->BalloonCount(), 0);
    EXPECT_EQ(stored[1]->LastModifiedTimestamp(), later.ticks);
}

TEST_F(SaveDataTest, OnlyTheCurrentSlotObjectItselfCountsAsLoaded) {
    GameManager* gm = StartGame();
    // The copy equals the current slot in its fields, yet must not count as loaded: the comparison
    // is by object, not by content or number. A null pointer is allowed and gives false.
    auto copy = std::make_shared<PlayerDataManifest>(*gm->CurrentPlayerDataManifest());
    EXPECT_TRUE(gm->CheckPlayerDataIsLoaded(gm->CurrentPlayerDataManifest()));
    EXPECT_FALSE(gm->CheckPlayerDataIsLoaded(copy));
    EXPECT_FALSE(gm->CheckPlayerDataIsLoaded(gm->GetSaveByIndex(2)));
    EXPECT_FALSE(gm->CheckPlayerDataIsLoaded(nullptr));
}

TEST_F(SaveDataTest, LoadSaveDeploysTheChosenSlotAndIgnoresAnUnknownNumber) {
    StorePlayerData({{1, 100, 5, 70.f}, {2, 200, 3, 250.f}});
    GameManager* gm = StartGame();
    // Slot 1 has the older timestamp and was passed over at the start, so level 5 and 70
    // experience can only come from this call.
    gm->LoadSave(1);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->SaveNumber(), 1);
    EXPECT_EQ(gm->LevelingController()->CurrentLevel(), 5);
    EXPECT_EQ(gm->LevelingController()->CurrentXP(), 70.f);
    // An unknown number is logged and changes nothing; the slot loaded before stays current.
    gm->LoadSave(9);
    EXPECT_EQ(gm->CurrentPlayerDataManifest()->SaveNumber(), 1);
    EXPECT_TRUE(log.Contains("There is no save slot 9."));
}

TEST_F(SaveDataTest, SettingsAreStoredAndReadBack) {
    GameManager* gm = StartGame();
    gm->Settings()->SetVolume(0.25f);
    gm->Settings()->SetMaxBalloonAmount(7);
    gm->SaveSettings();
    // Loaded into a separate object straight from the file, so the values cannot come from the
    // manager's memory.
    std::shared_ptr<SettingModel> stored = SettingModel::LoadFromFile(SettingsPath());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Volume(), 0.25f);
    EXPECT_EQ(stored->MaxBalloonAmount(), 7);
    EXPECT_EQ(stored->MaxCloudAmount(), 12);

    // The reset puts the defaults into the file only. The volume in memory stays at 0.25 while the
    // file already equals the shipped one.
    gm->ResetSettings();
    EXPECT_EQ(gm->Settings()->Volume(), 0.25f); // in memory until LoadSettings reads the file again
    EXPECT_EQ(ReadRaw(SettingsPath()), *Resources::LoadBytes(appSettings->SettingsFileName()));
}

TEST(PlayerDataManifestFormat, PlayedTimeShowsMinutesAndSecondsOrHoursAndMinutes) {
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    // Below one hour the text has minutes and seconds, from one hour on hours and minutes.
    // Fractions are cut off, not rounded: 3,599,999 ms is 59 minutes and 59.999 seconds and stays
    // "59m:59s". 3,723,000 ms is 1 h 2 min 3 s and loses its seconds. Whole days are not shown, so
    // 25 hours read as "01h:00m" and exactly 24 hours as "00m:00s".
    const Case cases[] = {{0, "00m:00s"},         {65'000, "01m:05s"},     {3'599'999, "59m:59s"},
                          {3'723'000, "01h:02m"}, {90'000'000, "01h:00m"}, {86'400'000, "00m:00s"}};
    for (const Case& c : cases) {
        PlayerDataManifest slot;
        slot.SetTotalPlayedTime(c.ms);
        EXPECT_EQ(slot.FormattedTotalPlayedTime(), c.text) << c.ms << " ms";
    }
}

TEST(PlayerDataManifestFormat, ANewSlotIsLevelOneWithEverythingElseEmpty) {
    PlayerDataManifest slot;
    EXPECT_EQ(slot.Level(), 1);
    EXPECT_EQ(slot.Experience(), 0);
    // Number 0 means not yet numbered. It is not valid in a file, where a slot numbered 0 counts
    // as damage, so a slot needs a number before it is saved.
    EXPECT_EQ(slot.SaveNumber(), 0);
    EXPECT_TRUE(slot.Title().empty());
    EXPECT_TRUE(slot.Description().empty());
}
