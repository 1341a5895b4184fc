#include <gtest/gtest.h>

#include <string>

#include "data/PlayerData.h"
#include "data/SettingModel.h"
#include "platform/base/DateTime.h"

// Files as the game stores them today, checked in: every field holds a value of its own, so a field
// moved, dropped or read as another makes one of these fail. A change of the stored layout must come
// with new fixtures and a way to read the old files.
namespace {
const std::string Fixtures = std::string(BALLOON_SKY_TESTS_DIR) + "/data/fixtures/";

TEST(StoredLayout, ASettingsFileOfTodaysFormatReadsFieldByField) {
    const auto settings = SettingModel::LoadFromFile(Fixtures + "settings.dat");
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->Volume(), 0.25f);
    EXPECT_EQ(settings->MaxGameTimeSeconds(), 3600);
    EXPECT_EQ(settings->MaxBalloonAmount(), 123);
    EXPECT_EQ(settings->MaxCloudAmount(), 45);
    EXPECT_TRUE(settings->RealtimeDayNightCycle());
}

TEST(StoredLayout, APlayerDataFileOfTodaysFormatReadsFieldByField) {
    const auto data = PlayerData::LoadFromFile(Fixtures + "playerdata.dat");
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->PlayerDataManifests().size(), 2u);
    struct Slot {
        const char *title, *description, *cover, *fileName;
        std::int32_t number;
        std::int64_t playedTime;
        DateTime stamp;
        std::int64_t balloons, level;
        float experience;
    };
    const Slot expected[] = {
        {"Morning", "the first slot", "covers/one.png", "save1.sav", 1, 7'265'000,
         DateTime::FromCivil(2026, 7, 1, 9, 30, 15), 4321, 17, 1234.5f},
        {"Evening", "the second slot", "covers/two.png", "save2.sav", 2, 98'765,
         DateTime::FromCivil(2025, 12, 24, 18, 5, 0), 77, 3, 250.25f},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const PlayerDataManifest& slot = *data->PlayerDataManifests()[i];
        const Slot& want = expected[i];
        EXPECT_EQ(slot.Title(), want.title) << i;
        EXPECT_EQ(slot.Description(), want.description) << i;
        EXPECT_EQ(slot.CoverImageUrl(), want.cover) << i;
        EXPECT_EQ(slot.FileName(), want.fileName) << i;
        EXPECT_EQ(slot.SaveNumber(), want.number) << i;
        EXPECT_EQ(slot.TotalPlayedTime(), want.playedTime) << i;
        EXPECT_EQ(slot.LastModifiedTimestamp(), want.stamp.ticks) << i;
        EXPECT_EQ(slot.BalloonCount(), want.balloons) << i;
        EXPECT_EQ(slot.Level(), want.level) << i;
        EXPECT_FLOAT_EQ(slot.Experience(), want.experience) << i;
    }
}
} // namespace
