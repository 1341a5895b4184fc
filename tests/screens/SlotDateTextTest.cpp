/*
 * Checks the text SlotDateText builds for a save slot from a tick count and a language table. Zero
 * ticks stand for a slot that was never saved and give the word for new; the other tick counts
 * give day, month, year and time. The language has to be chosen before the game scene starts,
 * after which the screen's own table is passed in. A null table falls back to English.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "platform/base/DateTime.h"
#include "screens/SlotDateText.h"

// The last-saved date on a save-slot card in each language, through the save-slot screen's tables.
namespace {
struct Case {
    const char* language;
    const char* never;
    const char* january;
    const char* september;
};

class SlotDateTextTest : public GameSceneTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        LayoutController::SetLanguage(GetParam().language);
        GameSceneTest::SetUp();
        StartGame();
    }
    void TearDown() override {
        // The language is a static setting, so it is put back for the tests that follow.
        LayoutController::SetLanguage("");
        GameSceneTest::TearDown();
    }
};

TEST_P(SlotDateTextTest, NewForANeverSavedSlotElseDayMonthYearAndTime) {
    EXPECT_EQ(SlotDateText(0, slots), GetParam().never);
    // The 59 seconds are dropped, not rounded up: 22:10:59 reads 22:10.
    EXPECT_EQ(SlotDateText(DateTime::FromCivil(2027, 1, 3, 22, 10, 59).ticks, slots), GetParam().january);
    EXPECT_EQ(SlotDateText(DateTime::FromCivil(1999, 9, 30, 7, 5).ticks, slots), GetParam().september);
}

INSTANTIATE_TEST_SUITE_P(Languages, SlotDateTextTest,
                         testing::Values(Case{"en", "New", "3 Jan 2027, 22:10", "30 Sep 1999, 07:05"},
                                         Case{"de", "Neu", "3. Jan. 2027, 22:10", "30. Sept. 1999, 07:05"},
                                         Case{"fr", "Nouveau", "3 janv. 2027, 22:10", "30 sept. 1999, 07:05"},
                                         Case{"es", "Nueva", "3 ene 2027, 22:10", "30 sept 1999, 07:05"},
                                         Case{"pt", "Novo", "3 jan 2027, 22:10", "30 set 1999, 07:05"}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.language);
                         });

TEST(SlotDateTextWithoutTable, IsEnglish) {
    EXPECT_EQ(SlotDateText(0, nullptr), "New");
    EXPECT_EQ(SlotDateText(DateTime::FromCivil(2027, 12, 24, 0, 0).ticks, nullptr), "24 Dec 2027, 00:00");
}
} // namespace
