// When progress is owed to the disk: a few seconds after its last change, never much later than its
// first unsaved one, and never in the tick of a change, on a clock the test drives.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/SaveDebounce.h"

namespace {
struct Timeline {
    const char* name;
    std::vector<double> changes;
    std::vector<double> savePoints; // saves the game makes on its own (menu, pause, quit)
    std::vector<double> expectedSaves;
};

void PrintTo(const Timeline& timeline, std::ostream* out) {
    *out << timeline.name;
}

class SaveDebounceTimeline : public ::testing::TestWithParam<Timeline> {};

// Plays the timeline at 100 ticks a second, saving whenever the debounce says one is due.
std::vector<double> SavesOver(const Timeline& timeline, double seconds) {
    SaveDebounce debounce;
    std::vector<double> saves;
    for (int tick = 0; tick <= int(seconds * 100); ++tick) {
        const double now = tick / 100.0;
        for (double t : timeline.changes)
            if (int(t * 100) == tick) debounce.Changed(now);
        for (double t : timeline.savePoints)
            if (int(t * 100) == tick) debounce.Saved();
        if (debounce.Due(now)) {
            saves.push_back(now);
            debounce.Saved();
        }
    }
    return saves;
}
} // namespace

TEST_P(SaveDebounceTimeline, SavesWhenDue) {
    const std::vector<double> saves = SavesOver(GetParam(), 40);
    ASSERT_EQ(saves.size(), GetParam().expectedSaves.size());
    for (std::size_t i = 0; i < saves.size(); ++i)
        EXPECT_NEAR(saves[i], GetParam().expectedSaves[i], 1e-9) << "save " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Progress, SaveDebounceTimeline,
    ::testing::Values(
        Timeline{"NothingChanged", {}, {}, {}}, Timeline{"OneChangeIsSavedThreeSecondsLater", {1}, {}, {4}},
        Timeline{"ABurstIsOneSaveThreeSecondsAfterItsLastChange", {1, 1.5, 2, 3.25}, {}, {6.25}},
        Timeline{"BurstsApartAreSavedEach", {1, 2, 10, 11}, {}, {5, 14}},
        Timeline{"ASavePointInBetweenOwesNothing", {1, 2}, {3}, {}},
        Timeline{"AChangeAfterASavePointStartsAfresh", {1, 2, 4}, {3}, {7}},
        Timeline{
            "SteadyPlayIsSavedEveryTenSeconds", {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, {}, {10.01, 22}}),
    [](const auto& info) { return info.param.name; });

TEST(SaveDebounce, IsPendingFromTheFirstChangeUntilASave) {
    SaveDebounce debounce;
    EXPECT_FALSE(debounce.Pending());
    debounce.Changed(5);
    EXPECT_TRUE(debounce.Pending());
    EXPECT_FALSE(debounce.Due(7.99));
    debounce.Saved();
    EXPECT_FALSE(debounce.Pending());
    EXPECT_FALSE(debounce.Due(100));
}
