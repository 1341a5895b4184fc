// Opens the UI toolkit's demo layout (assets/scenes/ui-demo.xml: every element kind) in a real
// window, to look at it and use it with the mouse and the keyboard (Tab, arrows, Enter, Escape).
// Usage: balloon-sky-ui-demo [WIDTHxHEIGHT]
#include <cstdio>
#include <string>

#include "../sim/UIDemoController.h"
#include "GameModules.h"
#include "platform/app/DesktopRuntime.h"
#include "platform/base/Log.h"
#include "platform/loading/SceneManager.h"
#include "platform/loading/TypeRegistry.h"

int main(int argc, char** argv) {
    DesktopConfig config;
    config.title = "Balloon Sky UI demo";
    if (argc > 2 || (argc == 2 && std::sscanf(argv[1], "%dx%d", &config.width, &config.height) != 2) ||
        config.width < 100 || config.height < 100 || config.width > 8000 || config.height > 8000) {
        std::fprintf(stderr, "usage: balloon-sky-ui-demo [WIDTHxHEIGHT]\n");
        return 2;
    }
    StderrLogSink terminal;
    Log::AddSink(&terminal);
    RegisterAllTypes();
    TypeRegistry::Global().Component<UIDemoController, LayoutController>("UIDemoController");
    int code = 1;
    {
        DesktopRuntime runtime;
        if (runtime.Open(config)) {
            GameModules modules(runtime.GetEngine(), {});
            runtime.AttachDevices();
            if (SceneManager::LoadSceneNow("ui-demo")) {
                runtime.Run();
                code = 0;
            } else {
                runtime.GetEngine().Shutdown();
            }
        }
    }
    Log::RemoveSink(&terminal);
    return code;
}
