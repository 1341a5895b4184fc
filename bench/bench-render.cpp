// Time per frame of the render system drawing 2,000 sprites, 20 meshes of 200 vertices and 500
// particles into a 540 x 960 offscreen target, next to bare SDL loops drawing the same on the same
// software renderer: one with SDL_RenderCopyExF per sprite (the usual hand-written way; SDL's default
// nearest sampling, as the engine's turned sprites get there), one with the same quads as
// SDL_RenderGeometry calls. Both draw in the engine's order: sky, the sprites of sorting order 0,
// the bands, the other sprites, the particles. Also counts heap allocations per engine frame.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "GameModules.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/loading/Resources.h"
#include "platform/render/BackgroundRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace {

// Draws one seeded picture in two ways, through the engine's scene and through bare SDL calls, and
// times each. Placements and Band supply both sides; BuildScene turns them into scene objects,
// while BM_BareSdl turns them into textures and vertices before its timed loop. EngineBenchmark
// needs the types, runtime and modules in place before the scene is built. Sky colours, sorting
// orders and particle figures are written out separately on each side, so a change to one needs
// its match in the other or the times no longer compare.
constexpr int Width = 540, Height = 960;
// 960 / (2 * 5) gives 96 pixels per world unit, so the view is 540 / 96 = 5.625 units wide, which
// the sprites' x range of -2.8 to 2.8 just fills.
constexpr float HalfHeight = 5, PixelsPerUnit = Height / (2 * HalfHeight);
constexpr int SpriteCount = 2000, MeshCount = 20, MeshPoints = 100, SystemCount = 5, ParticlesEach = 100;
// Placement::sprite indexes this list, so its length must agree with the "% 4" in Placements. The
// bare loop also takes entry 3 as the particles' texture.
const char* const SpritePaths[] = {"sprites/demo/balloon.svg", "sprites/demo/cloud.svg",
                                   "sprites/demo/sun.svg", "sprites/demo/sparkle.svg"};

// Position is in world units and rotation in degrees, counterclockwise; order is the sorting
// order, 0 to 3.
struct Placement {
    Vec2 position;
    float rotation, scale;
    Color color;
    bool flip;
    int sprite, order;
};

// The fixed seed makes each call return the same list, which is how the engine scene and the bare
// loop get equal sprites without sharing data. Braced initialisers are evaluated left to right, so
// moving a field changes which random number it gets.
std::vector<Placement> Placements() {
    std::mt19937 random(42);
    auto range = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    std::vector<Placement> list;
    for (int i = 0; i < SpriteCount; ++i)
        list.push_back({{range(-2.8f, 2.8f), range(-5, 5)},
                        range(-20, 20),
                        range(0.4f, 0.8f),
                        Color{range(0.3f, 1), range(0.3f, 1), range(0.3f, 1), 1},
                        range(0, 1) < 0.5f,
                        int(random() % 4),
                        int(random() % 4)});
    // The bare loop relies on ascending order to find where the bands belong; the stable sort
    // keeps equal orders in the sequence they were made.
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return list;
}

// An arch of MeshPoints points, two vertices each, like a rainbow band.
Mesh Band(int index) {
    Mesh mesh;
    // Centres climb from (-2, -4) for band 0 to (1.8, 3.6) for band 19.
    Vec2 centre{-2 + index * 0.2f, -4 + index * 0.4f};
    for (int i = 0; i < MeshPoints; ++i) {
        // Runs from 162 degrees down to 18; dividing by MeshPoints - 1 puts the last point exactly
        // on the end.
        float a = Mathf::PI * (0.9f - 0.8f * i / (MeshPoints - 1));
        Vec2 radial{std::cos(a), std::sin(a)};
        // Even vertices lie on the outer edge and odd ones on the inner, 0.6 units apart. The
        // triangle indices count on this alternation.
        mesh.vertices.push_back(Vec3(centre + radial * 2.3f));
        mesh.vertices.push_back(Vec3(centre + radial * 1.7f));
        mesh.uv.push_back({0, 0.5f});
        mesh.uv.push_back({1, 0.5f});
        // The last point has no successor, so 100 points make 99 quads. Segment 1, for example,
        // gets the triangles 2, 4, 3 and 3, 4, 5.
        if (i + 1 < MeshPoints)
            for (int k : {0, 2, 1, 1, 2, 3})
                mesh.triangles.push_back(2 * i + k);
    }
    return mesh;
}

void BuildScene() {
    SceneObject* camera = CreateSceneObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({0, 0, -10});
    // The size is half the view's height, the same figure PixelsPerUnit is derived from; the bare
    // loop's scale depends on the two agreeing.
    camera->AddComponent<Camera>()->orthographicSize = HalfHeight;

    auto sky = std::make_shared<Material>();
    sky->kind = MaterialKind::GRADIENT;
    sky->SetColor("_Color0", {1, 0.9f, 0.8f, 1});
    sky->SetColor("_Color1", {0.2f, 0.45f, 0.85f, 1});
    auto* background = CreateSceneObject("Sky")->AddComponent<BackgroundRenderer>();
    background->material = sky;
    // Below the sprites' lowest order, 0, so the sky is drawn first.
    background->sortingOrder = -100;

    for (const Placement& p : Placements()) {
        SceneObject* object = CreateSceneObject("Sprite");
        object->GetTransform().SetPosition(Vec3(p.position));
        object->GetTransform().SetRotation(p.rotation);
        object->GetTransform().SetLocalScale({p.scale, p.scale, 1});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = Resources::Load<Sprite>(SpritePaths[p.sprite]);
        renderer->color = p.color;
        renderer->flipX = p.flip;
        renderer->sortingOrder = p.order;
    }

    auto band = std::make_shared<Material>();
    band->texture = Resources::Load<Sprite>("sprites/demo/band.svg");
    for (int i = 0; i < MeshCount; ++i) {
        SceneObject* object = CreateSceneObject("Band");
        // Each band needs a mesh of its own because its place is in the vertices; the object's
        // transform is left alone.
        object->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(Band(i));
        object->AddComponent<MeshRenderer>()->material = band;
    }

    for (int i = 0; i < SystemCount; ++i) {
        SceneObject* object = CreateSceneObject("Particles");
        object->GetTransform().SetPosition({-2 + i * 1.f, 0, 0});
        auto* particles = object->AddComponent<ParticleSystem>();
        particles->looping = true;
        // 100 a second, each living 1 s, holds about 100 alive per system, 500 in all.
        particles->rateOverTime = float(ParticlesEach);
        particles->startLifetime = {1, 1};
        particles->gravity = {0, -2};
        particles->sprite = Resources::Load<Sprite>("sprites/demo/sparkle.svg");
        // Above the sprites' highest order, 3, so particles come last, as in the bare loop.
        particles->sortingOrder = 10;
        particles->Play();
    }
}

void EngineBenchmark(benchmark::State& state, bool renderOnly) {
    RegisterAllTypes();
    HeadlessRuntime runtime({1.f / 60.f, Width, Height, 1, "/tmp"});
    GameModules modules(runtime.GetEngine(), {true, Width, Height});
    BuildScene();
    // 120 frames are 2 s, twice a particle's life, so births and deaths balance by then.
    runtime.RunFrames(120); // warm up: particles reach their steady count, textures are made
    RenderSystem* render = RenderSystem::Current();
    long long before = AllocationCount(), frames = 0;
    for (auto _ : state) {
        // Calling OnRender alone draws the scene as the warm-up left it, without running the rest
        // of the frame.
        if (renderOnly)
            render->OnRender();
        else
            runtime.RunFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(AllocationCount() - before) / double(frames);
    // Counts the first system and multiplies by five, which serves because all five have the same
    // settings.
    state.counters["particles"] =
        double(runtime.GetEngine().FindFirstObjectOfType<ParticleSystem>()->ParticleCount() * SystemCount);
    // Done while the modules and the runtime still exist; both go out of scope right after.
    runtime.GetEngine().Shutdown();
}

void BM_EngineFrame(benchmark::State& state) {
    EngineBenchmark(state, false);
}
void BM_EngineRenderOnly(benchmark::State& state) {
    EngineBenchmark(state, true);
}

// The same picture drawn by hand: textures made once, placements precomputed, particles moved by a
// minimal loop.
void BM_BareSdl(benchmark::State& state) {
    bool geometry = state.range(0) == 1;
    // The software renderer draws straight into this surface, so the surface has to outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_FPoint> natural;
    for (const char* path : SpritePaths) {
        std::string file = Resources::FindFile(path);
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        SDL_Surface* probe = IMG_LoadSVG_RW(rw);
        // The first decode has read the stream to find the natural size, so it is rewound for the
        // second.
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        // 0.8 is the largest placement scale. At 100 image pixels per unit, a 200-pixel image is 2
        // units wide and shows at most 2 * 0.8 * 96 = 153.6 pixels from a 160-pixel texture, so
        // sprites are never enlarged.
        SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, int(probe->w * 0.8f), int(probe->h * 0.8f));
        SDL_RWclose(rw);
        natural.push_back({probe->w / 100.f, probe->h / 100.f});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sized);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        textures.push_back(texture);
        SDL_FreeSurface(probe);
        SDL_FreeSurface(sized);
    }
    SDL_RWops* bandFile = SDL_RWFromFile(Resources::FindFile("sprites/demo/band.svg").c_str(), "rb");
    SDL_Surface* bandSurface = IMG_LoadSVG_RW(bandFile);
    SDL_RWclose(bandFile);
    SDL_Texture* bandTexture = SDL_CreateTextureFromSurface(renderer, bandSurface);
    SDL_FreeSurface(bandSurface);

    // The world's origin is the middle of the picture and y is turned over: (1, 1) becomes (366,
    // 384).
    auto toPixels = [](Vec2 w) {
        return SDL_FPoint{Width * 0.5f + w.x * PixelsPerUnit, Height * 0.5f - w.y * PixelsPerUnit};
    };
    auto placements = Placements();
    std::vector<SDL_Vertex> quads; // four per sprite, for the geometry variant
    for (const Placement& p : placements) {
        SDL_FPoint size = natural[std::size_t(p.sprite)];
        float hx = size.x * p.scale * 0.5f, hy = size.y * p.scale * 0.5f;
        float r = p.rotation * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
        SDL_Color colour{Uint8(p.color.r * 255), Uint8(p.color.g * 255), Uint8(p.color.b * 255), 255};
        Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        float u0 = p.flip ? 1.f : 0.f, u1 = 1 - u0;
        // Corners go bottom left, bottom right, top right, top left in the y-up world; v is 1 at
        // the bottom because image rows run downwards.
        SDL_FPoint uvs[4] = {{u0, 1}, {u1, 1}, {u1, 0}, {u0, 0}};
        for (int k = 0; k < 4; ++k) {
            // Turns the corner about the sprite's centre, then moves it into place. Doing this
            // ahead of the loop leaves the geometry variant no trigonometry to pay for.
            Vec2 w =
                p.position + Vec2{corners[k].x * c - corners[k].y * s, corners[k].x * s + corners[k].y * c};
            quads.push_back({toPixels(w), colour, uvs[k]});
        }
    }
    // Two triangles sharing the diagonal from corner 1 to corner 3. Sky, sprites and particles all
    // use it, so their vertices must go round the quad in the same order.
    const int quadIndices[6] = {0, 1, 3, 1, 2, 3};
    std::vector<std::vector<SDL_Vertex>> bands;
    // The indices depend only on MeshPoints, so one list serves all the bands.
    std::vector<int> bandIndices = Band(0).triangles;
    for (int i = 0; i < MeshCount; ++i) {
        Mesh mesh = Band(i);
        std::vector<SDL_Vertex> v;
        for (std::size_t k = 0; k < mesh.vertices.size(); ++k)
            v.push_back(
                {toPixels(mesh.vertices[k].XY()), {255, 255, 255, 255}, {mesh.uv[k].x, 1 - mesh.uv[k].y}});
        bands.push_back(std::move(v));
    }
    struct Particle {
        Vec2 position, velocity;
        float age;
    };
    std::mt19937 random(7);
    std::vector<Particle> particles(SystemCount * ParticlesEach);
    // Spreads the particles over the five emitter positions, x from -2 to 2, at speed 2 in varied
    // directions. Starting ages of 0 to 59/60 s keep them from all expiring in the same frame.
    for (std::size_t i = 0; i < particles.size(); ++i)
        particles[i] = {{-2.f + float(i % SystemCount), 0},
                        {std::cos(float(i)) * 2, std::sin(float(i)) * 2},
                        float(random() % 60) / 60.f};
    std::vector<SDL_Vertex> particleVertices;
    std::vector<int> particleIndices;
    // Bottom corners first, then top. The bytes are the material's two colours times 255, rounded:
    // 0.9 becomes 230 and 0.45 becomes 115.
    SDL_Vertex sky[4] = {{{0, float(Height)}, {255, 230, 204, 255}, {0, 0}},
                         {{float(Width), float(Height)}, {255, 230, 204, 255}, {0, 0}},
                         {{float(Width), 0}, {51, 115, 217, 255}, {0, 0}},
                         {{0, 0}, {51, 115, 217, 255}, {0, 0}}};

    auto drawBands = [&] {
        for (auto& band : bands)
            SDL_RenderGeometry(renderer, bandTexture, band.data(), int(band.size()), bandIndices.data(),
                               int(bandIndices.size()));
    };

    for (auto _ : state) {
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, nullptr, sky, 4, quadIndices, 6);
        bool bandsDrawn = false;
        for (std::size_t i = 0; i < placements.size(); ++i) {
            const Placement& p = placements[i];
            if (!bandsDrawn && p.order > 0) {
                drawBands(); // the bands share sorting order 0 and come after that order's sprites
                bandsDrawn = true;
            }
            SDL_Texture* texture = textures[std::size_t(p.sprite)];
            if (geometry) {
                // The quads were pushed in the order of placements, so sprite i starts at vertex 4
                // * i, and the indices count from there.
                SDL_RenderGeometry(renderer, texture, &quads[i * 4], 4, quadIndices, 6);
                continue;
            }
            SDL_FPoint size = natural[std::size_t(p.sprite)];
            SDL_FPoint centre = toPixels(p.position);
            // The rectangle is the unturned sprite, given by its top left corner; SDL turns it
            // about its centre when no pivot is passed.
            SDL_FRect dst{centre.x - size.x * p.scale * PixelsPerUnit * 0.5f,
                          centre.y - size.y * p.scale * PixelsPerUnit * 0.5f,
                          size.x * p.scale * PixelsPerUnit, size.y * p.scale * PixelsPerUnit};
            // The tint is state of the texture, which many sprites share, so it must be set before
            // every copy. SDL_RenderGeometry ignores it and uses vertex colours, so the last
            // sparkle's tint does not reach the particles.
            SDL_SetTextureColorMod(texture, Uint8(p.color.r * 255), Uint8(p.color.g * 255),
                                   Uint8(p.color.b * 255));
            // SDL turns clockwise for positive angles, the world counterclockwise, hence the
            // minus.
            SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -p.rotation, nullptr,
                              p.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        // Covers a list with no sprite above order 0, where the loop never reaches the point of
        // drawing the bands.
        if (!bandsDrawn) drawBands();
        // Clearing keeps the capacity, so later frames refill the vectors without allocating.
        particleVertices.clear();
        particleIndices.clear();
        for (Particle& p : particles) {
            p.age += 1 / 60.f;
            p.velocity.y -= 2 / 60.f;
            p.position += p.velocity * (1 / 60.f);
            // An expired particle starts again at x = 1 or -1, on the side where it ended, with
            // its velocity reversed, so the number stays at 500. The new value is built in full
            // from the old one before it is assigned.
            if (p.age > 1) p = {{p.position.x > 0 ? 1.f : -1.f, 0}, p.velocity * -1.f, 0};
            SDL_FPoint c = toPixels(p.position);
            int first = int(particleVertices.size());
            // Half the side of the square: 9.6 pixels, so each particle covers 19.2 by 19.2.
            float h = 0.1f * PixelsPerUnit;
            for (SDL_FPoint corner :
                 {SDL_FPoint{-h, h}, SDL_FPoint{h, h}, SDL_FPoint{h, -h}, SDL_FPoint{-h, -h}})
                particleVertices.push_back({{c.x + corner.x, c.y + corner.y},
                                            {255, 255, 255, 255},
                                            {corner.x < 0 ? 0.f : 1.f, corner.y < 0 ? 0.f : 1.f}});
            for (int k : quadIndices)
                particleIndices.push_back(first + k);
        }
        // All 500 particles go out in one call of 2,000 vertices and 3,000 indices.
        SDL_RenderGeometry(renderer, textures[3], particleVertices.data(), int(particleVertices.size()),
                           particleIndices.data(), int(particleIndices.size()));
    }
    // Textures go before the renderer they belong to, and the surface last, since the renderer
    // draws into it.
    for (SDL_Texture* t : textures)
        SDL_DestroyTexture(t);
    SDL_DestroyTexture(bandTexture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineRenderOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdl)->Arg(0)->Arg(1)->ArgName("geometry")->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
