// Balloon Sky on the desktop: opens the window and runs the game from its first scene until the
// player closes the window or the game quits. Takes no arguments.
#include "GameModules.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/app/DesktopRuntime.h"

namespace {
int RunGame() {
    DesktopRuntime runtime;
    if (!runtime.Open()) return 1;
    GameModules modules(runtime.GetEngine(), {});
    runtime.AttachDevices();
    if (!SceneManager::LoadSceneNow("0")) {
        runtime.GetEngine().Shutdown();
        return 1;
    }
    runtime.Run();
    return 0;
}
} // namespace

int main() {
    StderrLogSink stderrSink;
    Log::AddSink(&stderrSink);
    RegisterAllTypes();
    const int code = RunGame();
    Log::RemoveSink(&stderrSink);
    return code;
}
