/*
 * Checks that a TemporaryFolder makes its own new folder, owns it through moves, and deletes it
 * with its contents.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/base/TemporaryFolder.h"

namespace {
namespace fs = std::filesystem;

TEST(TemporaryFolderTest, EachIsFreshAndEmptyAndGoesWithEverythingInIt) {
    fs::path kept;
    {
        TemporaryFolder first("bs-temp");
        // The same prefix on purpose: the two paths must still differ.
        TemporaryFolder second("bs-temp");
        ASSERT_FALSE(first.Path().empty());
        EXPECT_NE(first.Path(), second.Path());
        EXPECT_TRUE(fs::is_directory(first.Path()));
        EXPECT_TRUE(fs::is_empty(first.Path()));
        EXPECT_EQ(fs::path(first.Path()).filename().string().rfind("bs-temp-", 0), 0u);
        // Copied out so the path can be checked after its owner is gone.
        kept = first.Path();
        fs::create_directories(kept / "nested");
        std::ofstream(kept / "nested" / "file.txt") << "data";
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TemporaryFolderTest, MovingHandsTheFolderOverAndAssigningRemovesTheOldOne) {
    TemporaryFolder original("bs-temp");
    const fs::path path = original.Path();
    TemporaryFolder moved = std::move(original);
    EXPECT_TRUE(original.Path().empty());
    EXPECT_EQ(moved.Path(), path.string());
    EXPECT_TRUE(fs::is_directory(path));

    // Assigning must delete the folder `moved` held before, and the new one must survive the end
    // of the temporary.
    moved = TemporaryFolder("bs-temp");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_directory(moved.Path()));
}
} // namespace
