/*
 * Swaps whole scenes and looks for marker objects to tell which scene is active. The set-up writes
 * three scene files and adds an object "before" to the running scene; a test then asks for a load,
 * runs a frame if the load is to wait for one, and checks which markers are there. LoadScene swaps
 * at the end of the frame, LoadSceneNow before it returns.
 */
#include "support/SimulationFixture.h"

#include <filesystem>
#include <fstream>

#include "platform/loading/Resources.h"
#include "platform/loading/SceneManager.h"
#include "platform/scene/Engine.h"

namespace {
namespace fs = std::filesystem;

// Scenes of its own in the data folder, found as scenes/<name>.xml after the game's assets.
class SceneManagerTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        fs::create_directories(fs::path(DataDir()) / "scenes");
        Write("first", "<scene><object name='fromFirst'/></scene>");
        Write("second", "<scene><object name='fromSecond'/></scene>");
        // Neither tag is closed, so the file is found but cannot be parsed.
        Write("broken", "<scene><object name='half'>");
        _roots = Resources::Roots();
        std::vector<std::string> roots = _roots;
        roots.push_back(DataDir());
        Resources::SetRoots(roots);
        CreateSceneObject("before");
    }
    void TearDown() override {
        // Put back before the base tear-down, so later tests search the roots they expect.
        Resources::SetRoots(_roots);
        SimulationTest::TearDown();
    }
    void Write(const std::string& name, const std::string& xml) {
        // The prefix keeps these names apart from the game's own scenes, whose folders are
        // searched first.
        std::ofstream(fs::path(DataDir()) / "scenes" / ("manager-test-" + name + ".xml")) << xml;
    }
    bool Has(const char* name) { return GetEngine().Find(name) != nullptr; }

private:
    std::vector<std::string> _roots;
};

TEST_F(SceneManagerTest, ALoadTakesTheActiveScenesPlaceAtTheEndOfTheFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("manager-test-first"));
    // LoadScene has returned true by now, yet nothing may change until the frame ends.
    EXPECT_TRUE(Has("before"));
    EXPECT_FALSE(Has("fromFirst"));
    RunFrame();
    EXPECT_FALSE(Has("before"));
    EXPECT_TRUE(Has("fromFirst"));
    EXPECT_EQ(GetEngine().ActiveSceneName(), "manager-test-first");
}

TEST_F(SceneManagerTest, TheLastLoadAskedForInAFrameIsTheOneThatComes) {
    ASSERT_TRUE(SceneManager::LoadScene("manager-test-first"));
    ASSERT_TRUE(SceneManager::LoadScene("manager-test-second"));
    RunFrame();
    EXPECT_FALSE(Has("fromFirst"));
    EXPECT_TRUE(Has("fromSecond"));
    EXPECT_EQ(GetEngine().ActiveSceneName(), "manager-test-second");
}

TEST_F(SceneManagerTest, ABrokenSceneIsRefusedAndTheActiveSceneStays) {
    EXPECT_FALSE(SceneManager::LoadScene("manager-test-broken"));
    EXPECT_FALSE(SceneManager::LoadSceneNow("manager-test-broken"));
    // Shows that the refused loads left nothing waiting for the end of the frame.
    RunFrame();
    EXPECT_TRUE(Has("before"));
    EXPECT_FALSE(Has("half"));
    EXPECT_TRUE(log.Contains("Cannot load scene 'manager-test-broken'"));
}

TEST_F(SceneManagerTest, ALoadNowReplacesTheSceneAtOnce) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("manager-test-first"));
    EXPECT_FALSE(Has("before"));
    EXPECT_TRUE(Has("fromFirst"));
}
} // namespace
