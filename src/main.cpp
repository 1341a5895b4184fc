// Balloon Sky on the desktop: opens the window and runs the game from its first scene until the
// player closes the window or the game quits. Takes no arguments but -h/--help and --version.
// Every log line goes to balloon-sky.log in the data folder; the terminal gets warnings and errors.
#include <string>
#include <vector>

#include "GameModules.h"
#include "platform/app/AssetFolders.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DesktopRuntime.h"
#include "platform/app/DeviceLanguages.h"
#include "platform/base/Application.h"
#include "platform/base/FileLogSink.h"
#include "platform/base/Log.h"
#include "platform/loading/Resources.h"
#include "platform/loading/SceneManager.h"
#include "platform/ui/LayoutController.h"
#include "screens/GameLanguage.h"

namespace {
constexpr const char* LogFileName = "balloon-sky.log";

bool UseInstalledAssets() {
    std::string error;
    std::vector<std::string> roots = AssetFolders::Find(AssetFolders::ExecutableFolder(), error);
    if (roots.empty()) {
        Log::Error(error);
        return false;
    }
    Resources::SetRoots(std::move(roots));
    return true;
}

void OpenLogFile(FileLogSink& file) {
    const std::string path = Application::PersistentDataPath() + "/" + LogFileName;
    std::string error;
    if (!file.Open(path, error)) Log::Warning("The game keeps no log file: " + error);
}

int RunGame(FileLogSink& logFile) {
    if (!UseInstalledAssets()) return 1;
    DesktopRuntime runtime;
    if (!runtime.Open()) return 1;
    OpenLogFile(logFile);
    GameModules modules(runtime.GetEngine(), {});
    runtime.AttachDevices();
    LayoutController::SetLanguage(GameLanguage::Choose(DeviceLanguages()));
    if (!SceneManager::LoadSceneNow("0")) {
        runtime.GetEngine().Shutdown();
        return Application::QuitRequested() ? 0 : 1; // a quit during the load is no failure
    }
    runtime.Run();
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine(argc, argv);
    if (!commandLine.RunsGame()) return commandLine.PrintOutput();
    StderrLogSink terminal(LogLevel::Warning);
    FileLogSink logFile;
    Log::AddSink(&terminal);
    Log::AddSink(&logFile);
    RegisterAllTypes();
    const int code = RunGame(logFile);
    Log::RemoveSink(&logFile);
    Log::RemoveSink(&terminal);
    return code;
}
