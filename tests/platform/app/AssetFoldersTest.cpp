/*
 * Checks where the game looks for its assets, given the folder of its executable. Each test builds
 * a small install tree in a temporary folder and passes its bin folder to AssetFolders::Find,
 * which returns the asset roots or fills in an error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/AssetFolders.h"
#include "platform/base/TemporaryFolder.h"

namespace {
namespace fs = std::filesystem;

class AssetFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(_folder.Path().empty());
        _root = _folder.Path();
        fs::create_directories(_root / "prefix/bin");
    }
    // The scene list is the file that marks a folder as holding the assets.
    void AddSceneList(const fs::path& place) {
        fs::create_directories(_root / place / "assets/scenes");
        std::ofstream(_root / place / "assets/scenes/build.xml") << "<build/>";
    }
    TemporaryFolder _folder{"bs-assets"};
    fs::path _root;
};

TEST_F(AssetFoldersTest, AnInstalledCopyIsPreferredThenTheExecutablesOwnFolder) {
    const fs::path bin = _root / "prefix/bin";
    const struct {
        const char* name;
        std::vector<fs::path> withSceneList;
        fs::path found; // empty: none
    } cases[] = {
        {"installed", {"prefix/share/balloon-sky"}, _root / "prefix/share/balloon-sky"},
        {"build tree", {"prefix/bin"}, bin},
        {"both", {"prefix/bin", "prefix/share/balloon-sky"}, _root / "prefix/share/balloon-sky"},
        {"a share folder without the scene list", {}, {}},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left, since all cases share one tree.
        fs::remove_all(_root / "prefix/share");
        fs::remove_all(bin / "assets");
        // Present in every case, so an assets folder without the scene list must not be enough, as
        // the last case shows.
        fs::create_directories(_root / "prefix/share/balloon-sky/assets");
        for (const fs::path& place : c.withSceneList)
            AddSceneList(place);
        std::string error;
        const std::vector<std::string> roots = AssetFolders::Find(bin, error);
        if (c.found.empty()) {
            EXPECT_TRUE(roots.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(roots.size(), 2u) << c.name;
        EXPECT_EQ(fs::path(roots[0]), c.found / "assets") << c.name;
        // This folder is never created here: it is returned without having to exist.
        EXPECT_EQ(fs::path(roots[1]), c.found / "generated-assets") << c.name;
    }
}

TEST_F(AssetFoldersTest, WithoutAssetsTheErrorNamesEveryFolderLookedIn) {
    std::string error;
    EXPECT_TRUE(AssetFolders::Find(_root / "prefix/bin", error).empty());
    // The folders are listed in the order of preference, the share folder first.
    EXPECT_EQ(error, "Cannot find the game's assets (assets/scenes/build.xml) in " +
                         (_root / "prefix/share/balloon-sky").string() + ", " +
                         (_root / "prefix/bin").string());
}
} // namespace
