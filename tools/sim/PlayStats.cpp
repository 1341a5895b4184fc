/*
 * Injects taps ahead of each frame and gathers statistics after it, until WriteSummary reports the
 * totals. BeforeFrame queues input and then starts the frame's timer; AfterFrame stops the timer
 * first and only then looks for objects to count or subscribe to. Pops, leaks and rainbows are
 * counted in between by event handlers that Listen and HookRainbows attach. The tap rate lives in
 * SimTapRate(), outside this object, and is read anew every frame.
 */
#include "PlayStats.h"

#include <algorithm>

#include "FiniteNumber.h"
#include "JsonWriter.h"
#include "TapRate.h"
#include "balloons/Balloon.h"
#include "core/GameManager.h"
#include "core/GetSystemInfo.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/pool/PoolObject.h"
#include "playfield/pool/PrefabPool.h"
#include "playfield/spawning/SpawnSystemCloud.h"
#include "playfield/spawning/SpawnerSystemBalloon.h"

bool PlayStats::ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
    if (args[i] != "--tap-balloons") return false;
    double rate = 0;
    if (i + 1 >= args.size() || !ParseFiniteNumber(args[i + 1], rate) || rate <= 0 || rate > 1000)
        error = "--tap-balloons needs taps per second (above 0, at most 1000)";
    SimTapRate() = float(rate);
    i += 1;
    return true;
}

void PlayStats::BeforeFrame(HeadlessRuntime& runtime) {
    // The button pressed in the last frame is released before a new tap may press it, so that with
    // a tap due every frame each press still has its own release.
    if (_releaseMouse) {
        runtime.Queue().MouseButtonUp(0);
        _releaseMouse = false;
    }
    if (const float rate = SimTapRate(); rate > 0 && Time::GameTimeAsDouble() >= _tapDue) {
        // Counted from now, not from the last due time, so a slow frame leaves no backlog and a
        // frame gets at most one tap: at rate 2 a tap at 10.1 s makes the next due at 10.6 s. The
        // turn is used up even if no balloon is in view.
        _tapDue = Time::GameTimeAsDouble() + 1.0 / rate;
        Tap(runtime);
    }
    // Read last, so that finding a balloon to tap does not count as frame time.
    _frameStart = std::chrono::steady_clock::now();
}

void PlayStats::AfterFrame(HeadlessRuntime&) {
    // Recorded before the scans below, which would otherwise lengthen the measured frame.
    _frameMs.Add(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _frameStart).count());
    Listen();
    CountSpawners();
    HookRainbows();
}

void PlayStats::Tap(HeadlessRuntime& runtime) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    std::vector<Balloon*> balloons;
    Engine::Current().FindObjectsOfType(balloons);
    std::vector<Vec3> inView;
    for (Balloon* b : balloons) {
        Vec3 v = camera->WorldToViewportPoint(b->GetTransform().GetPosition());
        // Viewport coordinates run from 0 to 1 across the screen, so this keeps balloons whose
        // position, not just their edge, is on it.
        if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) inView.push_back(b->GetTransform().GetPosition());
    }
    if (inView.empty()) return;
    Vec2 screen = camera->WorldToScreenPoint(inView[std::size_t(Random::Range(0, int(inView.size())))]).XY();
    if (GetSystemInfo::currentSystemPlatform == SystemPlatform::ANDROID) {
        runtime.Queue().Tap(screen);
    } else {
        // The pointer moves first so that the press lands on the balloon; BeforeFrame releases the
        // button in the next frame.
        runtime.Queue().MouseMove(screen);
        runtime.Queue().MouseButtonDown(0);
        _releaseMouse = true;
    }
}

// Tried after every frame until a game manager is found, so one created late is still picked up;
// events raised before that are not counted.
void PlayStats::Listen() {
    if (_listening) return;
    GameManager* gm = Engine::Current().FindFirstObjectOfType<GameManager>();
    if (!gm) return;
    _listening.Reset(gm);
    _subscription = gm->BalloonEvent.Listen([this](const std::shared_ptr<BalloonEventAction>& action) {
        if (!action) return;
        // A leak is counted apart, whatever the balloon's type; any other action counts as a pop
        // of its type.
        if (action->EventAction() == BalloonEvent::LEAK) {
            ++_leaks;
            return;
        }
        switch (action->Type()) {
        case BalloonType::DEFAULT:
            ++_pops["DEFAULT"];
            break;
        case BalloonType::BOOM:
            ++_pops["BOOM"];
            break;
        case BalloonType::RAINBOW:
            ++_pops["RAINBOW"];
            break;
        case BalloonType::RAINBOW_BOOM:
            // This kind has no preset entry in the map, so it appears in the summary only after
            // its first pop, while the other three show 0.
            ++_pops["RAINBOW_BOOM"];
            break;
        }
    });
}

void PlayStats::CountSpawners() {
    Engine& engine = Engine::Current();
    // Cleared first, so a spawner that is gone reads as 0 while the maxima keep their peaks.
    _balloonsOut = _cloudsOut = 0;
    if (auto* b = engine.FindFirstObjectOfType<SpawnerSystemBalloon>())
        _balloonsOut = b->GetSpawnedObjectCount();
    if (auto* c = engine.FindFirstObjectOfType<SpawnSystemCloud>()) _cloudsOut = c->GetSpawnedObjectCount();
    _balloonsMax = std::max(_balloonsMax, _balloonsOut);
    _cloudsMax = std::max(_cloudsMax, _cloudsOut);
}

void PlayStats::HookRainbows() {
    // New copies appear only when a pool grows, so look again only when the object count changed.
    const auto& objects = Engine::Current().Objects();
    if (objects.size() == _objectCountSeen) return;
    _objectCountSeen = objects.size();
    for (SceneObject* o : objects) {
        auto* po = o ? o->GetComponent<PoolObject>() : nullptr;
        // The insert comes last in the condition, so only rainbow copies enter the set, and each
        // is subscribed to once however often the objects are scanned.
        if (!po || po->PrefabName != "Rainbow" || !_hookedRainbows.insert(po).second) continue;
        // A copy already out when first seen and spawned twice more counts 3: one from the check
        // below and two from this handler.
        po->Spawned.Subscribe([this](PoolObject*, const EventArgs&) { ++_rainbows; });
        if (po->IsSpawned()) ++_rainbows; // a copy made for a spawn is out before it can be seen
    }
}

void PlayStats::WriteSummary(JsonWriter& json) {
    json.Key("pops").BeginObject();
    // Where int64_t is long, a long long argument would be ambiguous between the overloads of
    // Value, hence the casts.
    for (auto& [kind, n] : _pops)
        json.Key(kind).Value(std::int64_t(n));
    json.EndObject();
    json.Key("leaks").Value(std::int64_t(_leaks));
    json.Key("rainbows").Value(std::int64_t(_rainbows));
    json.Key("balloonsOut").Value(_balloonsOut).Key("balloonsMax").Value(_balloonsMax);
    json.Key("cloudsOut").Value(_cloudsOut).Key("cloudsMax").Value(_cloudsMax);
    json.Key("pools").BeginObject();
    for (auto& [name, pool] : PoolManager::Pools()) {
        if (!pool) continue;
        json.Key(name).BeginObject();
        json.Key("idle").Value(int(pool->Pool.size())).Key("out").Value(pool->SpawnCount);
        json.EndObject();
    }
    json.EndObject();
    double experience = 0;
    // Read from the manager that Listen found; without one the experience stays 0.
    if (GameManager* gm = _listening.Get())
        if (auto* leveling = gm->LevelingController()) experience = leveling->CurrentXP();
    json.Key("experience").Value(experience);
    json.Key("frameMsP50")
        .Value(_frameMs.Percentile(0.50))
        .Key("frameMsP99")
        .Value(_frameMs.Percentile(0.99));
}
