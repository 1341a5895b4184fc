// The game scene as a player sees it: frames drawn at 540 x 960 on SDL's software renderer (sky, sun,
// clouds, balloons, HUD), at noon on a set date, seed 1. Each frame is timed on the wall clock and on
// the thread's CPU clock (the drawing runs on this thread alone), and counted at malloc in every
// library.
// - BM_QuietDrawn: steady play, nothing tapped: median frame, mallocs per frame.
// - BM_PlainDrawn: the same picture (the draw list of one quiet frame) drawn by a bare SDL loop the
//   plain way: the sky as one vertex-colour gradient, one copy per sprite, every other run of
//   triangles (text, meshes, particles) as one geometry call. The reference of the drawn figures.
// - BM_ChainDrawn/N: N explosive balloons in a cluster, one tapped; the worst frame of the 2 s after
//   the tap (median over chains, the first chain included) and which frame it was.
// - BM_PopsDrawn: a balloon tapped three times a second; mallocs per pop beyond those of quiet frames.
// `--shots DIR` also saves the last quiet frame, the plain loop's picture of it, and frame 17 after
// each size's first chain, where the effects peaked, as PNGs: the same frames from run to run, to
// compare the look of two builds.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include "support/MallocCounter.h"
#include "support/TapOneBalloon.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "GameModules.h"
#include "balloons/Balloon.h"
#include "balloons/BalloonColliderHitEvent.h"
#include "core/BalloonEventAction.h"
#include "core/GameManager.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/DateTime.h"
#include "platform/base/TemporaryFolder.h"
#include "platform/base/Time.h"
#include "platform/loading/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleBudget.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/RenderContext.h"
#include "platform/scene/Engine.h"
#include "playfield/pool/PoolManager.h"

namespace {
constexpr int Width = 540, Height = 960;
constexpr int ChainFrames = 120; // 2 s after the tap
constexpr int PeakFrame = 17;

std::string shotFolder;

void Shot(const std::string& name) {
    if (!shotFolder.empty()) RenderSystem::Current()->SavePng(shotFolder + "/" + name + ".png");
}

struct Cost {
    double wall = 0, cpu = 0; // seconds
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

Cost Measure(auto run) {
    auto wall = std::chrono::steady_clock::now();
    double cpu = ThreadCpuSeconds();
    run();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
            ThreadCpuSeconds() - cpu};
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void Report(benchmark::State& state, const char* name, const std::vector<Cost>& costs) {
    std::vector<double> wall, cpu;
    for (const Cost& c : costs)
        wall.push_back(c.wall), cpu.push_back(c.cpu);
    state.counters[std::string(name) + "_wall_ms"] = Median(wall) * 1e3;
    state.counters[std::string(name) + "_cpu_ms"] = Median(cpu) * 1e3;
}

// One game at a time: an engine is current process-wide.
struct Game {
    TemporaryFolder data{"bench-drawn"};
    std::unique_ptr<HeadlessRuntime> runtime;
    std::unique_ptr<GameModules> modules;
};

Game& TheGame() {
    static Game game;
    return game;
}

HeadlessRuntime* Playing(benchmark::State& state) {
    Game& game = TheGame();
    if (game.runtime) return game.runtime.get();
    RegisterAllTypes();
    DateTime noon;
    DateTime::TryParseIso("2026-06-21T12:00:00", noon);
    Clock::Set(std::make_unique<RunningClock>(noon));
    game.runtime =
        std::make_unique<HeadlessRuntime>(HeadlessConfig{1.f / 60.f, Width, Height, 1, game.data.Path()});
    game.modules =
        std::make_unique<GameModules>(game.runtime->GetEngine(), ModuleOptions{true, Width, Height});
    if (!SceneManager::LoadSceneNow("game")) {
        state.SkipWithError("the game scene did not load");
        game.runtime.reset();
        return nullptr;
    }
    game.runtime->RunSeconds(20); // the sky fills, textures and text are made, pools reach their size
    return game.runtime.get();
}

int LiveParticles() {
    static std::vector<ParticleSystem*> systems; // kept: counting allocates nothing
    systems.clear();
    Engine::Current().FindObjectsOfType(systems);
    int count = 0;
    for (const ParticleSystem* s : systems)
        count += s->ParticleCount();
    return count;
}

void BM_QuietDrawn(benchmark::State& state) {
    HeadlessRuntime* runtime = Playing(state);
    if (!runtime) return;
    std::vector<Cost> costs;
    costs.reserve(std::size_t(state.max_iterations));
    long long before = MallocCount();
    for (auto _ : state)
        costs.push_back(Measure([&] { runtime->RunFrame(); }));
    Shot("quiet");
    state.counters["particles"] = LiveParticles();
    state.counters["mallocs_per_frame"] = double(MallocCount() - before) / double(costs.size());
    Report(state, "frame", costs);
}

// The renderers of the current scene in the engine's draw order: world ones seen by the camera,
// then (overlays) the user interfaces.
std::vector<Renderer*> InDrawOrder(const Camera* camera, bool overlays) {
    std::vector<Renderer*> all, chosen;
    Engine::Current().FindObjectsOfType<Renderer>(all);
    float cameraDepth = camera ? camera->GetTransform().GetPosition().z : 0;
    for (Renderer* r : all) {
        if (r->IsOverlay() != overlays || !r->IsActiveAndEnabled()) continue;
        float distance = r->GetTransform().GetPosition().z - cameraDepth;
        if (camera && r->InWorldSpace() &&
            (distance < camera->nearClipPlane || distance > camera->farClipPlane))
            continue;
        chosen.push_back(r);
    }
    std::sort(chosen.begin(), chosen.end(), [](Renderer* a, Renderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        float da = a->GetTransform().GetPosition().z, db = b->GetTransform().GetPosition().z;
        if (da != db) return da > db;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return chosen;
}

SDL_Texture* ToSdl(DrawTexture texture) {
    return reinterpret_cast<SDL_Texture*>(texture.handle);
}

// A finished draw list drawn without batching or caching: each command as it comes.
void DrawPlainly(SDL_Renderer* renderer, const DrawList& list) {
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
    int clip = -1;
    for (const DrawCommand& command : list.Commands()) {
        if (command.indexCount == 0) continue;
        if (command.clip != clip) {
            clip = command.clip;
            if (clip < 0) {
                SDL_RenderSetClipRect(renderer, nullptr);
            } else {
                const DrawRect& r = list.Clips()[std::size_t(clip)];
                SDL_Rect rect{int(r.x), int(r.y), int(r.width), int(r.height)};
                SDL_RenderSetClipRect(renderer, &rect);
            }
        }
        SDL_Texture* texture = ToSdl(command.texture);
        if (!command.sprites) {
            SDL_RenderGeometry(renderer, texture, vertices, int(list.Vertices().size()),
                               list.Indices().data() + command.firstIndex, command.indexCount);
            continue;
        }
        const DrawSprite* sprite = list.Sprites().data() + command.firstSprite;
        for (const DrawSprite* end = sprite + command.indexCount / 6; sprite != end; ++sprite) {
            SDL_SetTextureColorMod(texture, sprite->color.r, sprite->color.g, sprite->color.b);
            SDL_SetTextureAlphaMod(texture, sprite->color.a);
            SDL_FRect destination{sprite->rect.x, sprite->rect.y, sprite->rect.width, sprite->rect.height};
            int flip = (sprite->flipX ? SDL_FLIP_HORIZONTAL : 0) | (sprite->flipY ? SDL_FLIP_VERTICAL : 0);
            const DrawRect& s = sprite->source; // texture coordinates
            const float tw = float(command.texture.width), th = float(command.texture.height);
            SDL_Rect part{int(s.x * tw), int(s.y * th), 0, 0};
            part.w = int((s.x + s.width) * tw) - part.x;
            part.h = int((s.y + s.height) * th) - part.y;
            SDL_RenderCopyExF(renderer, texture, sprite->part ? &part : nullptr, &destination,
                              double(sprite->angle), nullptr, SDL_RendererFlip(flip));
        }
    }
    if (clip >= 0) SDL_RenderSetClipRect(renderer, nullptr);
}

// The engine's textures, without the cached sky: the plain way shades the sky's vertices.
class PlainTextures final : public DrawTextureSource {
public:
    explicit PlainTextures(SDL_Renderer* renderer) : _context(renderer) {}
    DrawTexture SpriteTexture(const Sprite& sprite, float pixelScale) override {
        return _context.SpriteTexture(sprite, pixelScale);
    }
    DrawTexture TextTexture(const Font& font, int pixelSize, int alignment, std::string_view text) override {
        return _context.TextTexture(font, pixelSize, alignment, text);
    }
    DrawTexture DiscTexture() override { return _context.DiscTexture(); }
    DrawTexture GradientTexture(Rgba8, Rgba8, int) override { return {}; }

private:
    detail::RenderContext _context;
};

void BM_PlainDrawn(benchmark::State& state) {
    if (!Playing(state)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The lists are made once, with textures of this renderer's own; the loop only draws.
        PlainTextures textures(renderer);
        const Camera* camera = Camera::Main();
        DrawList world, overlay;
        world.Begin(Width, Height, camera, Time::FrameCount(), &textures);
        for (Renderer* r : InDrawOrder(camera, false))
            r->Draw(world);
        overlay.Begin(Width, Height, nullptr, Time::FrameCount(), &textures);
        for (Renderer* r : InDrawOrder(nullptr, true))
            r->Draw(overlay);
        Rgba8 clear = DrawList::ToRgba8(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
        std::vector<Cost> costs;
        costs.reserve(std::size_t(state.max_iterations));
        for (auto _ : state)
            costs.push_back(Measure([&] {
                SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
                SDL_RenderClear(renderer);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                DrawPlainly(renderer, world);
                DrawPlainly(renderer, overlay);
                SDL_RenderFlush(renderer);
            }));
        Report(state, "frame", costs);
        if (!shotFolder.empty()) IMG_SavePNG(surface, (shotFolder + "/plain.png").c_str());
        state.counters["sprites"] = double(world.Sprites().size() + overlay.Sprites().size());
        state.counters["commands"] = double(world.Commands().size() + overlay.Commands().size());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

int LiveBalloons() {
    return Engine::Current().CountObjectsOfType<Balloon>();
}

// `count` explosive balloons packed in the middle of the view, in the world and ready.
BalloonColliderHitEvent* Cluster(HeadlessRuntime& runtime, int count) {
    const int columns = count <= 50 ? 7 : 14;
    const float spacing = count <= 50 ? 0.9f : 0.45f;
    SceneObject* first = nullptr;
    for (int i = 0; i < count; ++i) {
        SceneObject* b = PoolManager::Spawn("BoomBalloon");
        if (!b) return nullptr;
        float x = (float(i % columns) - float(columns - 1) * 0.5f) * spacing;
        float y = float(i / columns) * spacing - 3.2f;
        b->GetTransform().SetPosition({x, y, 0});
        if (!first) first = b;
    }
    runtime.RunFrame();
    return first ? first->GetComponent<BalloonColliderHitEvent>() : nullptr;
}

void BM_ChainDrawn(benchmark::State& state) {
    HeadlessRuntime* runtime = Playing(state);
    if (!runtime) return;
    std::vector<Cost> worst;
    std::vector<double> worstFrame, popped, particles;
    long long mallocs = 0;
    for (auto _ : state) {
        BalloonColliderHitEvent* relay = Cluster(*runtime, int(state.range(0)));
        if (!relay) {
            state.SkipWithError("no explosive balloon to tap");
            return;
        }
        const int live = LiveBalloons();
        long long before = MallocCount();
        Cost chainWorst;
        int worstAt = 0, particlesAtWorst = 0;
        for (int frame = 0; frame < ChainFrames; ++frame) {
            Cost c = Measure([&] {
                if (frame == 0) relay->HitAction(nullptr); // the tap's work and the frame it lands in
                runtime->RunFrame();
            });
            if (frame == PeakFrame && worst.empty()) Shot("chain" + std::to_string(state.range(0)) + "-peak");
            if (c.cpu > chainWorst.cpu) worstAt = frame, particlesAtWorst = LiveParticles();
            chainWorst.wall = std::max(chainWorst.wall, c.wall);
            chainWorst.cpu = std::max(chainWorst.cpu, c.cpu);
        }
        mallocs += MallocCount() - before;
        popped.push_back(live - LiveBalloons());
        worst.push_back(chainWorst);
        worstFrame.push_back(worstAt);
        particles.push_back(particlesAtWorst);
        runtime->RunSeconds(5); // effects end and go back to their pools, the sky refills
    }
    Report(state, "worst", worst);
    state.counters["worst_at_frame"] = Median(worstFrame);
    state.counters["popped"] = Median(popped);
    state.counters["particles_at_worst"] = Median(particles);
    state.counters["mallocs_per_chain"] = double(mallocs) / double(worst.size());
}

void BM_PopsDrawn(benchmark::State& state) {
    HeadlessRuntime* runtime = Playing(state);
    if (!runtime) return;
    long long pops = 0, frames = 0;
    Subscription counting = GameManager::Instance()->BalloonEvent.Listen(
        [&](const std::shared_ptr<BalloonEventAction>& a) { pops += a->EventAction() == BalloonEvent::POP; });
    long long quietBefore = MallocCount();
    runtime->RunFrames(300);
    const double quietPerFrame = double(MallocCount() - quietBefore) / 300;
    long long before = MallocCount();
    int mostParticles = 0;
    float mostCovered = 0;
    for (auto _ : state) {
        if (frames % 20 == 0) TapOneBalloon();
        runtime->RunFrame();
        ++frames;
        state.PauseTiming();
        mostParticles = std::max(mostParticles, LiveParticles());
        mostCovered = std::max(mostCovered, ParticleBudget::Covered());
        state.ResumeTiming();
    }
    const double beyondQuiet = double(MallocCount() - before) - quietPerFrame * double(frames);
    state.counters["pops"] = double(pops);
    state.counters["most_particles"] = mostParticles;
    state.counters["most_covered"] = mostCovered; // world units squared, as the particle budget counts
    state.counters["mallocs_per_pop"] = pops > 0 ? std::max(0.0, beyondQuiet) / double(pops) : 0;
}

BENCHMARK(BM_QuietDrawn)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDrawn)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainDrawn)->Arg(50)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainDrawn)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopsDrawn)->Iterations(1200)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--shots") shotFolder = argv[i + 1];
    benchmark::RunSpecifiedBenchmarks();
    // The game goes while the engine's process-wide tables are still there.
    TheGame().modules.reset();
    TheGame().runtime.reset();
    benchmark::Shutdown();
}
