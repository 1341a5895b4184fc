/*
 * Opens a real DesktopRuntime, lets its loop run with a component that logs each update, and
 * checks the log once the loop has ended. The tests steer the loop from inside, by frame number:
 * at a chosen frame the callback raises a signal, pushes a window event or asks to quit. The
 * environment must be set before the runtime opens, because the video driver and the data folder
 * are chosen from it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/DesktopRuntime.h"
#include "platform/base/Application.h"
#include "platform/base/TemporaryFolder.h"
#include "platform/base/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The real desktop loop on SDL's dummy video driver: a window that nobody sees, with SDL's own
// event queue and signal handling.
namespace {
namespace fs = std::filesystem;

// Holds both clocks for each update, so that a test can tell time that passed on the wall from
// time that passed in the game.
struct Record {
    struct Frame {
        Uint64 wallMilliseconds;
        double gameTime;
    };
    std::vector<Frame> frames;
    int quits = 0;
    int pauses = 0;
};

// Writes into a record the test owns, since the engine destroys the probe when the loop ends.
class Probe : public Component {
public:
    Record* record = nullptr;
    std::function<void(int frame)> onUpdate;
    void OnUpdate() override {
        record->frames.push_back({SDL_GetTicks64(), Time::GameTimeAsDouble()});
        // The frame is stored before the call, so numbers start at 1 and frame n is found at index
        // n - 1.
        if (onUpdate) onUpdate(int(record->frames.size()));
    }
    void OnApplicationQuit() override { ++record->quits; }
    void OnApplicationPause() override { ++record->pauses; }
};

// SDL copies the event into its queue, so the local one may go out of scope. Pushing is allowed
// from other threads, which the minimise test relies on.
void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = Uint8(id);
    SDL_PushEvent(&event);
}

class DesktopRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a folder the data path would be empty, so the test stops here.
        ASSERT_FALSE(_folder.Path().empty());
        _dataHome = _folder.Path();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", _dataHome.c_str(), 1);
    }

    // Runs the loop until it ends, with a probe whose update calls `onUpdate` with the frame number.
    Record RunWithProbe(std::function<void(int frame)> onUpdate) {
        // Declared before the runtime, and so destroyed after it: the probe writes through a
        // pointer to this record for as long as the engine lives.
        Record record;
        DesktopRuntime runtime;
        EXPECT_TRUE(runtime.Open());
        auto* probe = runtime.GetEngine().CreateSceneObject("Probe")->AddComponent<Probe>();
        // Both fields must be set before Run, since the first update already writes through the
        // pointer.
        probe->record = &record;
        probe->onUpdate = std::move(onUpdate);
        runtime.Run();
        return record;
    }
    TemporaryFolder _folder{"bs-desktop"};
    fs::path _dataHome;
};

TEST_F(DesktopRuntimeTest, EveryQuitSignalClosesTheGameThroughTheQuitNotification) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        // As a game started from a terminal has them; one ignored at start would stay ignored.
        std::signal(signal, SIG_DFL);
        const Record record = RunWithProbe([signal](int frame) {
            if (frame == 3) std::raise(signal);
            if (frame == 100) Application::Quit(); // ends the test, failing, if the signal did not
        });
        EXPECT_EQ(record.quits, 1) << signal;
        // The signal is raised during frame 3, so at most one more frame may start before the loop
        // sees it.
        EXPECT_LE(record.frames.size(), 4u) << "the loop ends at the next look at the events";
    }
}

TEST_F(DesktopRuntimeTest, ARelativeDataHomeIsIgnoredForTheOneUnderHome) {
    const char* home = std::getenv("HOME");
    // A copy is kept because the pointer from getenv may no longer be valid once setenv changes
    // the variable.
    const std::string previousHome = home ? home : "";
    setenv("HOME", _dataHome.c_str(), 1);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    {
        DesktopRuntime runtime;
        EXPECT_TRUE(runtime.Open());
        EXPECT_EQ(Application::PersistentDataPath(),
                  (_dataHome / ".local/share/BalloonSky/BalloonSky").string());
        // The loop never runs here, so the runtime is closed by hand.
        runtime.Finish();
    }
    EXPECT_FALSE(fs::exists("relative")) << "nothing is made below the current folder";
    // A HOME that was not set is removed again, not left behind as an empty string, so that later
    // tests see the environment as it was.
    if (home)
        setenv("HOME", previousHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(DesktopRuntimeTest, AMinimisedWindowRunsNoFramesAndGameTimeGoesOnWhereItStopped) {
    static constexpr int AwayMilliseconds = 400;
    std::thread player;
    const Record record = RunWithProbe([&player](int frame) {
        if (frame == 5) {
            PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            // No update runs while the window is minimised, so the callback cannot bring it back
            // itself; another thread has to push the restore event.
            player = std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(AwayMilliseconds));
                PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
            });
        }
        if (frame == 15) Application::Quit();
    });
    // Joined before the first ASSERT, which may return early: destroying a thread that is still
    // joinable ends the whole program.
    player.join();
    ASSERT_EQ(record.frames.size(), 15u);
    // Finds the index of the frame with the longest wait before it. It starts at 1 because the
    // first frame has none before it to measure from.
    std::size_t away = 1;
    for (std::size_t i = 1; i < record.frames.size(); ++i)
        if (record.frames[i].wallMilliseconds - record.frames[i - 1].wallMilliseconds >
            record.frames[away].wallMilliseconds - record.frames[away - 1].wallMilliseconds)
            away = i;
    EXPECT_EQ(away, 5u) << "the one long wait is while minimised";
    // Frame 5 minimised the window and sits at index 4, so the wait lies between indexes 4 and 5.
    // The 50 ms of slack leave a lower bound of 350 ms.
    EXPECT_GE(record.frames[5].wallMilliseconds - record.frames[4].wallMilliseconds,
              Uint64(AwayMilliseconds - 50));
    // Some 400 ms went by on the wall, yet game time may move on by less than about 33 ms.
    EXPECT_LT(record.frames[5].gameTime - record.frames[4].gameTime, 1.0 / 30)
        << "no jump in game time on restore";
    EXPECT_EQ(record.pauses, 2) << "one pause and one resume notification";
    EXPECT_EQ(record.quits, 1);
}
} // namespace
