// Start to the first presented frame: the game as the player starts it (window, sound, the first
// scene of the build list, one frame presented), or with --bare a plain SDL + SDL_mixer + Box2D
// program that opens the same window and sound device and presents one cleared frame. Each run is
// a fresh process, so that bench.sh times what a player waits for (loader, libraries, drivers):
// given --launched-at with the wall clock in nanoseconds just before the launch, it prints
// "presented after N us". What comes after that frame (closing down) is no wait of the player's.
// --cold empties the picture cache first, as at the first start after an install or an update; the
// game prints how many SVG pictures it rasterised.
#include <SDL.h>
#include <SDL_mixer.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "GameModules.h"
#include "platform/app/DesktopRuntime.h"
#include "platform/loading/SceneManager.h"
#include "platform/render/PictureCache.h"

namespace {
long long launchedAt = 0; // wall-clock nanoseconds, 0 when not given

void Presented() {
    if (launchedAt == 0) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    std::printf("presented after %lld us\n", (ns - launchedAt) / 1000);
}

int Bare() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) return 1;
    bool sound = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    b2World world(b2Vec2(0, -9.81f));
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 60, 142, 224, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    Presented();
    if (sound) Mix_CloseAudio();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int Ours(bool cold) {
    RegisterAllTypes();
    DesktopRuntime runtime;
    if (cold) {
        const DesktopConfig config;
        std::error_code ignored;
        std::filesystem::remove_all(PictureCache::UserFolder(config.organisation, config.application),
                                    ignored);
    }
    if (!runtime.Open()) return 1;
    GameModules modules(runtime.GetEngine(), {});
    runtime.AttachDevices();
    if (!SceneManager::LoadSceneNow("0")) return 1;
    runtime.Step();
    Presented();
    runtime.Finish();
    std::printf("rasterised %lld SVG pictures\n", PictureCache::Rasterisations());
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    bool bare = false, cold = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bare") == 0) {
            bare = true;
        } else if (std::strcmp(argv[i], "--cold") == 0) {
            cold = true;
        } else if (std::strcmp(argv[i], "--launched-at") == 0 && i + 1 < argc) {
            launchedAt = std::atoll(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bench-startup [--bare | --cold] [--launched-at NANOSECONDS]\n");
            return 2;
        }
    }
    return bare ? Bare() : Ours(cold);
}
