/*
 * Follows the game from the splash to a ready game scene. The splash tests count the countdown
 * lines in the log and watch the active scene index go from 0 to 1, by waiting or by input. The
 * loading tests put a disabled probe where the level manager would be and check that the loading
 * controller enables it when the game manager is READY, whether the controller sees the start-up
 * through, finds it done or waits for someone else's.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameManager.h"
#include "core/GetSystemInfo.h"
#include "core/LoadingController.h"
#include "core/SplashScreenPause.h"
#include "platform/base/Time.h"
#include "platform/loading/SceneManager.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "support/SimulationFixture.h"

namespace {
// Stands in for the level manager: it only has to start disabled and be enabled.
class LevelProbe : public Component {};

class SceneFlowTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        // The scene text below names the component as a string, so the type has to be registered
        // before the text is loaded.
        TypeRegistry::Global().Component<LevelProbe>("LevelProbe");
    }
    // Counts the Info lines that are a number from first to last character. Parsing must stop
    // exactly at the end of the text, so "4.5" counts and "4.5 s" does not.
    int CountdownLines() const {
        int n = 0;
        for (const auto& line : log.lines) {
            float value = 0;
            auto [end, ec] = std::from_chars(line.text.data(), line.text.data() + line.text.size(), value);
            if (line.level == LogLevel::Info && ec == std::errc() &&
                end == line.text.data() + line.text.size())
                ++n;
        }
        return n;
    }
    // Gives the raw bytes, or an empty string when the file cannot be opened.
    std::string FileText(const char* name) const {
        std::ifstream in(std::filesystem::path(DataDir()) / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    LevelProbe* AddLoadingWithProbe() {
        auto roots = AddObjects(R"(<scene>
            <object name="Level"><component type="LevelProbe" enabled="false"/></object>
            <object name="Loading"><component type="LoadingController" _levelManager="/Level"/></object>
        </scene>)");
        // EXPECT instead of ASSERT, because ASSERT needs a function that returns void; the null
        // result tells the caller to stop.
        EXPECT_EQ(roots.size(), 2u) << LastLoadError();
        return roots.empty() ? nullptr : roots[0]->GetComponent<LevelProbe>();
    }
};
} // namespace

TEST_F(SceneFlowTest, TheSplashGivesWayToTheGameAfterFiveSeconds) {
    // A sixteenth has an exact binary form, so 80 frames add up to exactly 5 seconds and the last
    // countdown line is a plain "0".
    SetFrameDelta(1.f / 16);
    ASSERT_TRUE(LoadScene("splash"));
    ASSERT_EQ(SceneManager::ActiveSceneBuildIndex(), 0);
    RunFrames(80);
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 0);
    EXPECT_EQ(CountdownLines(), 80);
    EXPECT_EQ(log.lines.back().text, "0");
    // The countdown reaches zero in frame 80, and the scene changes one frame later without
    // writing another line.
    RunFrame();
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(CountdownLines(), 80);
}

enum class FirstInput { TOUCH, KEY, MOUSE_BUTTON };

const char* FirstInputName(FirstInput input) {
    switch (input) {
    case FirstInput::TOUCH:
        return "Touch";
    case FirstInput::KEY:
        return "Key";
    case FirstInput::MOUSE_BUTTON:
        return "MouseButton";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

class SplashInputTest : public SceneFlowTest, public ::testing::WithParamInterface<FirstInput> {};

TEST_P(SplashInputTest, InTheFirstFrameLoadsTheGameWithoutCountdown) {
    ASSERT_TRUE(LoadScene("0"));
    // The input is given before the first frame, so that frame must already act on it and write no
    // countdown line.
    switch (GetParam()) {
    case FirstInput::TOUCH:
        TapScreen({270, 480});
        break;
    case FirstInput::KEY:
        PressAnyKey();
        break;
    case FirstInput::MOUSE_BUTTON:
        PressMouse({10, 10});
        break;
    }
    RunFrame();
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(CountdownLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashInputTest,
                         ::testing::Values(FirstInput::TOUCH, FirstInput::KEY, FirstInput::MOUSE_BUTTON),
                         [](const auto& info) { return std::string(FirstInputName(info.param)); });

TEST_F(SceneFlowTest, PauseWaitOutsideTheSplashDoesNothing) {
    ASSERT_TRUE(LoadScene("game"));
    RunFrames(3);
    SceneObject* loading = GetEngine().Find("Loading");
    ASSERT_NE(loading, nullptr);
    auto* pause = GetEngine().CreateSceneObject("Pause")->AddComponent<SplashScreenPause>();
    pause->PauseWait();
    RunFrames(2);
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 1);
    // The index would be 1 after a reload of the game scene too; finding the very same object
    // shows that nothing was reloaded.
    EXPECT_EQ(GetEngine().Find("Loading"), loading);
}

TEST_F(SceneFlowTest, TheGameSceneBringsTheGameManagerToReady) {
    ASSERT_TRUE(LoadScene("game"));
    RunFrames(3);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->GetSceneObject().GetName(), "GameManager");
    EXPECT_EQ(gm->Status(), InitializationStatus::READY);
    EXPECT_EQ(GetSystemInfo::currentSystemPlatform, SystemPlatform::WIN);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(SceneFlowTest, TheLoadingControllerEnablesItsTargetOnceReady) {
    LevelProbe* probe = AddLoadingWithProbe();
    ASSERT_NE(probe, nullptr);
    GameManager* gm = nullptr;
    for (int frame = 0; frame < 10; ++frame) {
        RunFrame();
        gm = GameManager::Instance();
        // Compared in both directions in each frame, so enabling too early fails just as enabling
        // too late does.
        EXPECT_EQ(probe->IsEnabled(), gm->Status() == InitializationStatus::READY) << "frame " << frame;
    }
    // The comparison above also holds while both sides are false, so this makes sure that READY
    // was reached at all.
    EXPECT_TRUE(probe->IsEnabled());
}

TEST_F(SceneFlowTest, ALoadingControllerFindingReadyEnablesAtOnceAndTouchesNoFile) {
    ASSERT_TRUE(LoadScene("game"));
    RunFrames(3);
    ASSERT_EQ(GameManager::Instance()->Status(), InitializationStatus::READY);
    SetClock(DateTime::FromCivil(2026, 6, 22, 9, 0, 0)); // a store from now on would stamp another time
    const std::string before = FileText("playerdata.dat");
    // Shared pointers compare by address, so a second start-up that put new settings in place
    // would show even if their values were equal.
    const std::shared_ptr<SettingModel> settings = GameManager::Instance()->Settings();

    LevelProbe* probe = AddLoadingWithProbe();
    RunFrame();
    EXPECT_TRUE(probe->IsEnabled());
    EXPECT_EQ(GameManager::Instance()->Settings(), settings);
    EXPECT_EQ(FileText("playerdata.dat"), before);
}

TEST_F(SceneFlowTest, WaitingLongForAnotherPartysStartUpLogsOneErrorAndWaitsOn) {
    GameManager* gm = GameManager::Instance();
    // Set before the controller exists, so it finds a start-up under way and has to wait instead
    // of running its own.
    gm->SetStatus(InitializationStatus::INITIALIZING); // someone else started and has not finished
    LevelProbe* probe = AddLoadingWithProbe();
    // Just short of the 5 second limit.
    RunGameSeconds(4.9f);
    EXPECT_FALSE(probe->IsEnabled());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Now 7.9 seconds in, well past the limit, so an error repeated while waiting would be counted
    // more than once.
    RunGameSeconds(3.f);
    EXPECT_FALSE(probe->IsEnabled());
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[LoadingController] The game manager is not READY after 5 seconds; still waiting."),
              1);
    gm->SetStatus(InitializationStatus::READY);
    // The controller goes on looking after its error and must notice READY within this time.
    RunGameSeconds(0.15f);
    EXPECT_TRUE(probe->IsEnabled());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
