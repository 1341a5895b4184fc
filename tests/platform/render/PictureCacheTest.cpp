/*
 * Checks that rasterised SVG pictures are kept in a folder and reused, by watching the
 * process-wide count of rasterisations. A test takes the count, asks for pictures directly or
 * through whole headless starts of the game, and compares the difference; a picture served from
 * the folder adds nothing. Other tests damage, block or overfill the folder and expect the same
 * pixels regardless. The folder setting is static state, so the test class sets it before a test
 * and resets it afterwards. The last test needs no folder and checks how its path is derived from
 * the environment.
 */
#include "platform/render/PictureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "GameModules.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/base/TemporaryFolder.h"
#include "platform/loading/SceneManager.h"
#include "platform/render/RenderSystem.h"

namespace fs = std::filesystem;

namespace {
std::string Square(const char* colour) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)") +
           R"(<circle cx="20" cy="20" r="16" fill=")" + colour + R"("/></svg>)";
}

// Directory order is unspecified, hence the sort. Temporary files such as "0-40x40.picture.tmp-a"
// have the extension ".tmp-a" and are left out.
std::vector<fs::path> CacheFiles(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".picture") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The unnamed stream closes at the end of the statement, so the bytes are on file before the
    // caller goes on. Truncating keeps no tail of a longer predecessor.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
} // namespace

// Gives a test a temporary folder of its own and captures the log from construction on, so the log
// counts cover the whole test, including its game starts.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(_cache.Path().empty());
        PictureCache::SetFolder(Folder());
    }
    void TearDown() override { PictureCache::SetFolder({}); }

    std::string Folder() const { return Path("pictures"); }
    std::string Path(const char* name) const { return _cache.Path() + "/" + name; }

    // One start of the game as far as its first frames: a fresh engine, the scene, `frames` frames
    // drawn offscreen. Returns the last frame and counts the SVG documents rasterised meanwhile.
    Image Start(const std::string& scene, int frames, long long& rasterised) {
        // The counter runs on for the whole process, so only the difference belongs to this start.
        const long long before = PictureCache::Rasterisations();
        // A new data folder and a fixed clock keep saved state and the time of day from making two
        // starts draw different frames.
        TemporaryFolder data("balloon-sky-test");
        RegisterAllTypes();
        Clock::Set(std::make_unique<FixedClock>(DateTime::FromCivil(2026, 6, 21, 12, 0, 0)));
        Image frame;
        {
            HeadlessRuntime runtime({1.f / 60.f, 270, 480, 12345, data.Path()});
            GameModules modules(runtime.GetEngine(), {true, 270, 480});
            EXPECT_TRUE(SceneManager::LoadSceneNow(scene));
            runtime.RunFrames(frames);
            // The frame has to be captured before the engine shuts down. Leaving the block then
            // destroys the modules before the runtime they were built on, and only after that does
            // the system clock return.
            if (auto image = RenderSystem::Current()->Capture()) frame = *image;
            runtime.GetEngine().Shutdown();
        }
        Clock::Set(std::make_unique<SystemClock>());
        rasterised = PictureCache::Rasterisations() - before;
        return frame;
    }

    CaptureLogSink log;

private:
    TemporaryFolder _cache{"balloon-sky-picture-cache"};
};

TEST_F(PictureCacheTest, AWarmStartRasterisesNoSvgAndDrawsTheSameFrame) {
    // The folder is not emptied between scenes. The second scene's cold start can equal its
    // uncached one only if no picture kept for the first scene serves it.
    for (const char* scene : {"0", "1"}) {
        SCOPED_TRACE(std::string("scene ") + scene);
        long long cold = 0, warm = 0, uncached = 0;
        const Image first = Start(scene, 3, cold);
        const Image second = Start(scene, 3, warm);
        // The third start has no folder to read, which gives a reference for both the count and
        // the pixels.
        PictureCache::SetFolder({});
        const Image plain = Start(scene, 3, uncached);
        PictureCache::SetFolder(Folder());
        EXPECT_GT(cold, 0);
        EXPECT_EQ(warm, 0);
        EXPECT_EQ(cold, uncached);
        ASSERT_GT(first.pixels.size(), 0u);
        EXPECT_TRUE(first.pixels == second.pixels);
        EXPECT_TRUE(first.pixels == plain.pixels);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(PictureCacheTest, AnEditedSvgIsRasterisedAgain) {
    const auto red = PictureCache::Get(Square("#ff0000"), 40, 40);
    // Taken after the red picture, so that only the blue one and its smaller size are counted
    // below.
    const long long before = PictureCache::Rasterisations();
    const auto blue = PictureCache::Get(Square("#0000ff"), 40, 40);
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(PictureCache::Rasterisations(), before + 1);
    // Row 20, column 20 of a picture 40 wide, index 820: the middle of the circle.
    const Rgba8 centre = blue->pixels[20 * 40 + 20];
    EXPECT_EQ(centre, (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(red->pixels[20 * 40 + 20], (Rgba8{255, 0, 0, 255}));
    // Another size of the same document is a picture of its own.
    ASSERT_TRUE(PictureCache::Get(Square("#0000ff"), 20, 20));
    EXPECT_EQ(PictureCache::Rasterisations(), before + 2);
    // Asking again for a size already kept must leave the count as it was.
    ASSERT_TRUE(PictureCache::Get(Square("#0000ff"), 40, 40));
    EXPECT_EQ(PictureCache::Rasterisations(), before + 2);
}

TEST_F(PictureCacheTest, ADamagedOrForeignFileIsIgnoredAndReplaced) {
    const std::string svg = Square("#00a0ff");
    // The reference pixels come straight from the rasteriser and owe nothing to the folder.
    const auto fresh = PictureCache::Rasterise(svg, 40, 40);
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(PictureCache::Get(Square("#808080"), 40, 40));
    // The grey picture is the only one kept so far, so the first file is its own. Once the second
    // picture is kept too, its file is the one whose bytes differ.
    const std::string other = ReadFile(CacheFiles(Folder()).at(0));
    ASSERT_TRUE(PictureCache::Get(svg, 40, 40));
    fs::path file;
    for (const fs::path& candidate : CacheFiles(Folder()))
        if (ReadFile(candidate) != other) file = candidate;
    ASSERT_FALSE(file.empty());
    const std::string good = ReadFile(file);

    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"one pixel changed",
         [&] {
             std::string bytes = good;
             // Flips a single bit and keeps the length, so neither the size nor the start of the
             // file gives the damage away.
             bytes[bytes.size() - 100] ^= 0x10;
             return bytes;
         }()},
        {"another magic",
         [&] {
             std::string bytes = good;
             bytes[0] = 'X';
             return bytes;
         }()},
        {"longer", good + "more"},
        {"another picture's file", other},
        {"not a cache file", std::string(good.size(), 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file, c.bytes);
        // The file must be read on every request for this to hold: the picture was already served
        // earlier, yet the damage has to cost exactly one rasterisation. The request after it
        // finds the rewritten file and costs none.
        long long before = PictureCache::Rasterisations();
        auto picture = PictureCache::Get(svg, 40, 40);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->pixels == fresh->pixels);
        EXPECT_EQ(PictureCache::Rasterisations(), before + 1);
        EXPECT_EQ(ReadFile(file), good) << "written again";
        before = PictureCache::Rasterisations();
        ASSERT_TRUE(PictureCache::Get(svg, 40, 40));
        EXPECT_EQ(PictureCache::Rasterisations(), before);
    }
    // Damage is mended silently; a warning here would fail the test.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PictureCacheTest, AFolderThatCannotBeWrittenGivesOneWarningAndAWorkingGame) {
    long long rasterised = 0;
    PictureCache::SetFolder({});
    const Image expected = Start("0", 3, rasterised);
    // A folder inside a plain file cannot be made, even by root.
    WriteFile(Path("blocker"), "not a folder");
    const std::string folder = Path("blocker") + "/pictures";
    PictureCache::SetFolder(folder);
    long long first = 0, second = 0;
    const Image frame = Start("0", 3, first);
    // The second start repeats the failure with the same folder setting. Both starts rasterise
    // everything, yet the log may hold one warning for the two together.
    Start("0", 3, second);
    EXPECT_TRUE(frame.pixels == expected.pixels);
    EXPECT_EQ(first, rasterised);
    EXPECT_EQ(second, rasterised);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Cannot keep pictures in the cache folder '" + folder + "'"));
}

TEST_F(PictureCacheTest, TheFolderKeepsWithinItsLimitDroppingTheLeastRecentlyUsed) {
    const char* colours[] = {"#100000", "#200000", "#300000", "#400000", "#500000", "#600000", "#700000"};
    ASSERT_TRUE(PictureCache::Get(Square(colours[0]), 40, 40));
    // One stored picture serves as the unit: the limit is four times its size, while seven colours
    // are asked for.
    const std::uint64_t file = fs::file_size(CacheFiles(Folder()).at(0));
    PictureCache::SetFolder(Folder(), 4 * file);
    // Left by a writer that was killed, and one that another game is writing now.
    const fs::path stale = Folder() + "/0-40x40.picture.tmp-a", writing = Folder() + "/1-40x40.picture.tmp-b";
    WriteFile(stale, std::string(100, 's'));
    // Writing sets the time to now, so the file is backdated afterwards. Age is what separates an
    // abandoned temporary file from one still being written.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
    WriteFile(writing, std::string(100, 'w'));
    for (const char* colour : colours) {
        ASSERT_TRUE(PictureCache::Get(Square(colour), 40, 40));
        // The first colour is the oldest file but is used in each round, so dropping by creation
        // order instead of last use would lose it.
        ASSERT_TRUE(PictureCache::Get(Square(colours[0]), 40, 40)); // in use all along
        std::uint64_t total = 0;
        for (const fs::path& path : CacheFiles(Folder()))
            total += fs::file_size(path);
        EXPECT_LE(total, 4 * file);
    }
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(writing));
    // The first colour, used throughout, and the last one added must both still be served from the
    // folder.
    const long long before = PictureCache::Rasterisations();
    ASSERT_TRUE(PictureCache::Get(Square(colours[0]), 40, 40));
    ASSERT_TRUE(PictureCache::Get(Square(colours[6]), 40, 40));
    EXPECT_EQ(PictureCache::Rasterisations(), before);
}

TEST(PictureCacheFolderTest, TheDesktopFolderIsTheUsersCacheFolder) {
    const char* savedCache = std::getenv("XDG_CACHE_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. Later the pointers only tell
    // whether a variable was set.
    const std::string cache = savedCache ? savedCache : "", home = savedHome ? savedHome : "";
    // An absolute XDG_CACHE_HOME wins, a relative one is passed over for .cache under HOME, and
    // with neither usable the result is empty.
    struct Case {
        const char* cache; // null: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/var/cache/me", "/home/me", "/var/cache/me/Org/App/pictures"},
        {nullptr, "/home/me", "/home/me/.cache/Org/App/pictures"},
        {"relative/cache", "/home/me", "/home/me/.cache/Org/App/pictures"},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        if (c.cache)
            setenv("XDG_CACHE_HOME", c.cache, 1);
        else
            unsetenv("XDG_CACHE_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(PictureCache::UserFolder("Org", "App"), c.expected);
    }
    // The environment belongs to the whole process, so later tests would otherwise see the last
    // case's values.
    if (savedCache)
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    if (savedHome) setenv("HOME", home.c_str(), 1);
}
