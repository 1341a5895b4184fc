// Balloon Sky in a browser: the desktop runtime on SDL's emscripten backend, driven by the page's
// frame loop. Assets are preloaded into the module's file system; saves go to SDL's data folder,
// which the page mounts on IndexedDB and stores after every write (web/web-runtime.js).
#include <emscripten.h>
#include <memory>

#include "GameModules.h"
#include "platform/base/Application.h"
#include "platform/loading/Resources.h"
#include "platform/loading/SceneManager.h"
#include "platform/base/Time.h"
#include "platform/app/DesktopRuntime.h"
#include "web/WebLogSink.h"
#include "web/WebTestProbe.h"

namespace {
// Lives for the whole page: the browser calls Frame long after main has returned.
struct WebGame {
    WebLogSink log;
    DesktopRuntime runtime;
    std::unique_ptr<GameModules> modules;
    unsigned storedChanges = 0;
    bool finished = false;
};
WebGame* game = nullptr;

bool SavesChanged() {
    const unsigned changes = Application::PersistentDataChanges();
    if (changes == game->storedChanges) return false;
    game->storedChanges = changes;
    return true;
}

// Writes the saves of a page that may be closing in one go, before the browser tears it down.
void Finish() {
    if (game->finished) return;
    game->finished = true;
    emscripten_cancel_main_loop();
    game->runtime.Finish();
    if (SavesChanged()) EM_ASM(Module.persistSavesNow());
}

void Frame() {
    const bool first = Time::FrameCount() == 0;
    if (!game->runtime.Step()) Finish();
    // For the start-up budget (bench/web-budget.mjs): when the first frame was presented.
    else if (first && Time::FrameCount() > 0) EM_ASM(Module.firstFrameAt = performance.now());
    else if (SavesChanged()) EM_ASM(Module.persistSaves());
}
} // namespace

// The page is going away: the quit notification, so the slots are written and stored.
extern "C" EMSCRIPTEN_KEEPALIVE void bs_web_quit() {
    if (game) Finish();
}

// For the browser test only; the returned text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bs_test_snapshot() {
    static std::string text;
    text = game ? WebTestSnapshot(game->log) : "{}";
    return text.c_str();
}

int main() {
    game = new WebGame;
    Log::AddSink(&game->log);
    RegisterAllTypes();
    Resources::SetRoots({"/assets", "/generated-assets"});
    Application::SetHasTouchScreen(EM_ASM_INT(return navigator.maxTouchPoints > 0 || "ontouchstart" in window) != 0);
    if (!game->runtime.Open()) return 1;
    game->modules = std::make_unique<GameModules>(game->runtime.GetEngine(), ModuleOptions{});
    game->runtime.AttachDevices();
    if (!SceneManager::LoadSceneNow("0")) return 1;
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
