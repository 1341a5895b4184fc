// Start to the first presented frame: the game as the player starts it (window, sound, the first
// scene of the build list, one frame presented), or with --bare a plain SDL + SDL_mixer + Box2D
// program that opens the same window and sound device and presents one cleared frame. Each run is
// a fresh process, so that bench.sh times what a player waits for (loader, libraries, drivers).
// --cold empties the picture cache first, as at the first start after an install or an update; the
// game prints how many SVG pictures it rasterised.
#include <SDL.h>
#include <SDL_mixer.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "GameModules.h"
#include "platform/SceneManager.h"
#include "platform/app/DesktopRuntime.h"
#include "platform/render/PictureCache.h"

namespace {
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
    runtime.Finish();
    std::printf("rasterised %lld SVG pictures\n", PictureCache::Rasterisations());
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return Bare();
    return Ours(argc > 1 && std::strcmp(argv[1], "--cold") == 0);
}
