// Balloon Sky in a browser: the desktop runtime on SDL's emscripten backend, driven by the page's
// frame loop. Assets are preloaded into the module's file system; saves go to SDL's data folder,
// which the page mounts on IndexedDB and stores after every write (web/web-runtime.js).
#include <emscripten.h>
#include <memory>
#include <string>

#include "GameModules.h"
#include "core/GameManager.h"
#include "platform/app/DesktopRuntime.h"
#include "platform/app/DeviceLanguages.h"
#include "platform/base/Application.h"
#include "platform/base/Time.h"
#include "platform/loading/Resources.h"
#include "platform/loading/SceneManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/LayoutController.h"
#include "screens/GameLanguage.h"
#include "web/WebLogSink.h"
#include "web/WebTestProbe.h"

namespace {
// Lives for the whole page: the browser calls Frame long after main has returned.
struct WebGame {
    WebLogSink log;
    DesktopRuntime runtime;
    std::unique_ptr<GameModules> modules;
    Subscription pops;
    unsigned storedChanges = 0;
    bool finished = false;
};
WebGame* game = nullptr;

// A light buzz for each frame's pops, where the browser can and the player has not asked for less motion.
void ListenForPops() {
    if (game->pops.Active() || Application::PrefersReducedMotion()) return;
    GameManager* manager = Engine::Current().FindFirstObjectOfType<GameManager>();
    if (!manager) return;
    game->pops = manager->BalloonEvent.Listen(
        [](const std::shared_ptr<BalloonEventAction>&) { EM_ASM(Module.buzz()); });
}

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
    game->pops.Reset();
    game->runtime.Finish();
    if (SavesChanged()) EM_ASM(Module.persistSavesNow());
}

void Frame() {
    const bool first = Time::FrameCount() == 0;
    if (!game->runtime.Step()) {
        // The player quit from the menu: a page cannot close itself, so it says goodbye instead.
        Finish();
        Log::Info("The game has quit; its slots are saved.");
        EM_ASM(Module.showClosed());
        return;
    }
    ListenForPops();
    // For the start-up budget (bench/web-budget.mjs): when the first frame was presented.
    if (first && Time::FrameCount() > 0)
        EM_ASM(Module.firstFrameAt = performance.now());
    else if (SavesChanged())
        EM_ASM(Module.persistSaves());
}
} // namespace

// The page is going away: the quit notification, so the slots are written and stored.
extern "C" EMSCRIPTEN_KEEPALIVE void bs_web_quit() {
    if (game) Finish();
}

// The page tells how storing the saves in IndexedDB went: null when they were stored, else why not.
// A failure shows as the HUD's save notice until a later store goes through.
extern "C" EMSCRIPTEN_KEEPALIVE void bs_web_storage_result(const char* error) {
    std::string why =
        error ? "Could not store the saves in the browser's storage: " + std::string(error) + "." : "";
    if (why == Application::PersistentStorageError()) return;
    if (!why.empty())
        Log::Error(why);
    else
        Log::Info("The saves are stored in the browser's storage again.");
    Application::SetPersistentStorageError(std::move(why));
}

// For the browser test only; the returned text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bs_test_snapshot() {
    static std::string text;
    text = game ? WebTestSnapshot(game->log) : "{}";
    return text.c_str();
}

// For the browser tests only; the returned text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bs_test_element(const char* name) {
    static std::string text;
    text = game ? WebTestElement(name) : "{}";
    return text.c_str();
}

int main() {
    game = new WebGame;
    Log::AddSink(&game->log);
    RegisterAllTypes();
    Resources::SetRoots({"/assets", "/generated-assets"});
    Application::SetHasTouchScreen(
        EM_ASM_INT(return navigator.maxTouchPoints > 0 || "ontouchstart" in window) != 0);
    // A laptop with a touch screen has a mouse as well; a phone's finger is no fine pointer.
    Application::SetHasMouse(EM_ASM_INT(return matchMedia("(any-pointer: fine)").matches) != 0);
    Application::SetPrefersReducedMotion(
        EM_ASM_INT(return matchMedia("(prefers-reduced-motion: reduce)").matches) != 0);
    if (!game->runtime.Open()) return 1;
    game->modules = std::make_unique<GameModules>(game->runtime.GetEngine(), ModuleOptions{});
    game->runtime.AttachDevices();
    // SDL reads navigator.languages here.
    LayoutController::SetLanguage(GameLanguage::Choose(DeviceLanguages()));
    if (!SceneManager::LoadSceneNow("0")) return 1;
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
