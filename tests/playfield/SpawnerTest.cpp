/*
 * Runs the balloon and cloud spawners inside a small playfield and checks how many objects they
 * keep out, when they spawn and where. AddSpawner writes the templates, loads borders, pools and
 * spawner as one scene and runs a frame; a test then drives the spawner by moving game time
 * forward. The spawner systems have to be started and drop an object from their list when it is
 * despawned. The simple balloon spawner starts by itself and keeps its entries until it is told to
 * remove them.
 */
#include <map>

#include "PlayfieldScene.h"
#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/pool/PoolObject.h"
#include "playfield/spawning/BalloonSpawner.h"
#include "playfield/spawning/SpawnObject.h"
#include "playfield/spawning/SpawnSystemCloud.h"
#include "playfield/spawning/SpawnerSystemBalloon.h"

namespace {
// A pooled object that checks the game area; with `body` it drifts as a balloon does.
std::string Spawnable(const std::string& name, bool body) {
    // The gravity scale of 0 leaves a body with just the velocity the spawner gave it, which the
    // cloud test compares exactly.
    return R"(<template><object name=")" + name + R"(" layer="1">
        <component type="PoolObject"/>
        <component type="SpawnObject" gameAreaLayer="GameArea"/>)" +
           (body ? R"(<component type="Rigidbody2D" gravityScale="0"/><component type="CircleCollider2D"/>)"
                 : "") +
           R"(<component type="SpriteRenderer"/>
      </object></template>)";
}

// Adds helpers that load a spawner scene and wait for or force a change in the number of objects
// out.
class SpawnerTest : public PlayfieldTest {
protected:
    // The playfield, pools for `names` and, on the "Managers" object, a spawner component of `type`
    // with these extra attributes, spawning from the TOP border (a spawner system spawns `names`).
    template <class T>
    T& AddSpawner(const std::string& type, const std::string& attributes,
                  std::vector<std::string> names = {"Floater"}, bool bodies = false) {
        std::string pools, list;
        for (const std::string& name : names) {
            // The files must exist before the scene is loaded below, because a pool entry whose
            // template is missing stops the load.
            WriteTemplate(name, Spawnable(name, bodies));
            pools += R"(<item Prefab="@templates/)" + name + R"(.xml"/>)";
            list += "<item>" + name + "</item>";
        }
        // The simple family names its templates in fields of its own.
        if constexpr (!std::is_base_of_v<AbstractSpawnerSystem, T>) list.clear();
        // With no names the element is left out altogether instead of being written empty.
        if (!list.empty()) list = "<spawnObjectNames>" + list + "</spawnObjectNames>";
        AddPlayfield(R"(<object name="Pools"><component type="PoolManager"><PrefabPoolCollection>)" + pools +
                     R"(</PrefabPoolCollection></component></object>
            <object name="Managers" tag="Managers"><component type=")" +
                     type + "\" " + attributes + ">" + list +
                     "<borders><item>#TOP</item></borders></component></object>");
        // This frame already counts toward the timing of a spawner that starts by itself.
        RunFrame();
        return *Object("Managers").GetComponent<T>();
    }

    // Runs until the spawner's count changes or `seconds` have passed; the game time of the change.
    float RunUntilCountChanges(const AbstractSpawnerSystem& spawner, float seconds) {
        // Returns the current game time on a timeout too, so a caller has to check the count to
        // know whether anything changed.
        const int before = spawner.GetSpawnedObjectCount();
        const float end = Time::GameTime() + seconds;
        while (spawner.GetSpawnedObjectCount() == before && Time::GameTime() < end)
            RunFrame();
        return Time::GameTime();
    }

    // One despawn per object above `count`: a despawn that does not lower the count fails, not hangs.
    static void DespawnUntil(AbstractSpawnerSystem& spawner, int count) {
        // The number of turns is fixed before the first despawn. Each turn takes the last entry
        // and relies on the despawn having removed the one before it from the list.
        for (int above = spawner.GetSpawnedObjectCount() - count; above > 0; --above)
            PoolManager::Despawn(&spawner.spawnObjects.back()->GetSceneObject());
        EXPECT_EQ(spawner.GetSpawnedObjectCount(), count);
    }

    // The length of one frame in seconds, used for tolerances because spawns and checks happen on
    // frames.
    static constexpr float Frame = 1.f / 60;
};

TEST_F(SpawnerTest, CountSwingsFromBelowTheMinimumUpToTheMaximumAndBack) {
    // Uses the default settings, which the checks below take as delays of 2 to 5 s, a maximum of
    // 30 and a minimum of 5.
    auto& spawner = AddSpawner<SpawnerSystemBalloon>("SpawnerSystemBalloon", "");
    spawner.StartSpawner();
    ASSERT_EQ(spawner.GetSpawnedObjectCount(), 1) << "the first spawn happens within the call";
    const Vec3 first = spawner.spawnObjects[0]->GetTransform().GetPosition();
    EXPECT_NEAR(first.y, 10, 1e-4f) << "on the top border's spawn segment";
    EXPECT_LE(std::abs(first.x), 3.f);

    float last = Time::GameTime();
    // Each turn waits up to 10 s, twice the longest delay, and the loop ends after 29 turns even
    // if the spawner stalls.
    for (int spawn = 1; spawn < 30 && spawner.GetSpawnedObjectCount() < 30; ++spawn) {
        const float now = RunUntilCountChanges(spawner, 10);
        ASSERT_GT(spawner.GetSpawnedObjectCount(), 0);
        EXPECT_GE(now - last, 2.f - 1e-3f);
        // A delay that ends between two frames takes effect on the next one, hence the extra
        // frame.
        EXPECT_LE(now - last, 5.f + Frame + 1e-3f);
        last = now;
    }
    ASSERT_EQ(spawner.GetSpawnedObjectCount(), 30) << "one spawn at a time up to the maximum";
    // Six times the longest delay, so a spawner that went past the maximum would show it.
    RunGameSeconds(30);
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 30) << "the 31st is not spawned";

    DespawnUntil(spawner, 5);
    // Long enough for several idle checks, which come about every 2 s.
    RunGameSeconds(12);
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 5) << "5 is not below the minimum";

    DespawnUntil(spawner, 4);
    const float resumed = RunUntilCountChanges(spawner, 10) - Time::GameTime();
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 5);
    EXPECT_LE(resumed, 2.f + Frame);
    // Waits just over the longest delay, so one further spawn must fall inside.
    RunUntilCountChanges(spawner, 5.1f);
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 6) << "back at or above the minimum, the run goes on";
}

TEST_F(SpawnerTest, AMinimumAboveTheMaximumCountsAsTheMaximumSoTheMaximumIsNeverPassed) {
    // With both delays at 3 s the times are fixed. The minimum of 5 acts as 3, so a count of 2 is
    // below it and is filled up again.
    auto& spawner = AddSpawner<SpawnerSystemBalloon>(
        "SpawnerSystemBalloon", R"(maxNumberOfItems="3" minNumberOfItems="5" minDelayInSeconds="3"
                                   maxDelayInSeconds="3")");
    spawner.StartSpawner();
    RunGameSeconds(30);
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 3) << "spawns at 0, 3 and 6, then none past the maximum";

    DespawnUntil(spawner, 2);
    const float gone = Time::GameTime();
    EXPECT_LE(RunUntilCountChanges(spawner, 10) - gone, 2.f + Frame)
        << "one missing is topped up at the next check";
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 3);
    RunGameSeconds(10);
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 3);
}

// Runs one test for different idle check intervals, given in seconds.
class IdleCheckTest : public SpawnerTest, public ::testing::WithParamInterface<float> {};

TEST_P(IdleCheckTest, AnIdleLoopLooksAgainAfterTheScenesCheckInterval) {
    const float interval = GetParam();
    // The minimum equals the maximum, so a single missing object is enough to wake the loop.
    // Spawns 0.1 s apart bring all four out well within the first second.
    auto& spawner = AddSpawner<SpawnerSystemBalloon>(
        "SpawnerSystemBalloon", R"(maxNumberOfItems="4" minNumberOfItems="4" minDelayInSeconds="0.1"
                                   maxDelayInSeconds="0.1" idleCheckSeconds=")" +
                                    std::to_string(interval) + "\"");
    spawner.StartSpawner();
    RunGameSeconds(1);
    ASSERT_EQ(spawner.GetSpawnedObjectCount(), 4);
    DespawnUntil(spawner, 3);
    const float gone = Time::GameTime();
    const float back = RunUntilCountChanges(spawner, 5) - gone;
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 4);
    // The despawn can fall anywhere between two checks, so the wait lies between nothing and one
    // full interval, with two frames allowed for rounding.
    EXPECT_LE(back, interval + 2 * Frame);
    EXPECT_GT(back, 0.f);
}

// The short interval shows that the scene's value is used: its wait must end within about 0.28 s.
INSTANTIATE_TEST_SUITE_P(Intervals, IdleCheckTest, ::testing::Values(2.f, 0.25f));

TEST_F(SpawnerTest, StartingTwiceOrRestartingAfterAStopRunsOneLoop) {
    // Fixed delays of 3 s make the number of spawns countable, and the count stays far below the
    // minimum of 30 throughout.
    auto& spawner = AddSpawner<SpawnerSystemBalloon>(
        "SpawnerSystemBalloon", R"(minNumberOfItems="30" minDelayInSeconds="3" maxDelayInSeconds="3")");
    spawner.StartSpawner();
    spawner.StartSpawner();
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 1);
    RunGameSeconds(10);
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 4) << "spawns at 0, 3, 6 and 9";

    spawner.StopSpawner();
    spawner.StartSpawner();
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 5) << "a restart spawns at once";
    // The new loop adds spawns 3, 6 and 9 s after the restart, which takes 5 to 8. The old loop's
    // next spawn was due about 2 s after the stop and would have raised the count further.
    RunGameSeconds(9.5f);
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 8)
        << "the stopped loop ended instead of running beside the new one";
}

TEST_F(SpawnerTest, ANameWithoutPoolIsSkippedWithOneWarningAndTheLoopGoesOn) {
    auto& spawner = AddSpawner<SpawnerSystemBalloon>("SpawnerSystemBalloon",
                                                     R"(minDelayInSeconds="1" maxDelayInSeconds="1")");
    // The name is replaced after loading, so no pool exists for it.
    spawner.spawnObjectNames = {"Missing"};
    spawner.StartSpawner();
    // Covers the tries at 0, 1, 2 and 3 s; four failures bring a single warning.
    RunGameSeconds(3.5f);
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 0);
    EXPECT_EQ(
        log.Count(LogLevel::Warning,
                  "SpawnerSystemBalloon on Managers (SceneObject): no pool gave an object for \"Missing\"; "
                  "such spawns are skipped"),
        1);
    spawner.spawnObjectNames = {"Floater"};
    RunGameSeconds(1.1f);
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 1);
}

TEST_F(SpawnerTest, RemoveSpawnedObjectsDespawnsEveryObjectOut) {
    auto& spawner = AddSpawner<SpawnerSystemBalloon>(
        "SpawnerSystemBalloon", R"(maxNumberOfItems="12" minDelayInSeconds="0" maxDelayInSeconds="0")");
    // Without delays one object comes each frame, so 20 frames are enough for 12.
    spawner.StartSpawner();
    RunFrames(20);
    ASSERT_EQ(spawner.GetSpawnedObjectCount(), 12);
    spawner.StopSpawner();
    spawner.RemoveSpawnedObjects();
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 0);
    // The pool's own counter shows that the objects went back and were not merely dropped from the
    // spawner's list.
    EXPECT_EQ(PoolManager::Pools().at("Floater")->SpawnCount, 0);
}

TEST_F(SpawnerTest, AnObjectDestroyedWhileOutLeavesTheCount) {
    auto& spawner = AddSpawner<SpawnerSystemBalloon>("SpawnerSystemBalloon", R"(maxNumberOfItems="2")");
    spawner.StartSpawner();
    // The start has already spawned one object within the call; stopping now keeps a second from
    // hiding the change in the count.
    spawner.StopSpawner();
    ASSERT_EQ(spawner.GetSpawnedObjectCount(), 1);
    Destroy(&spawner.spawnObjects[0]->GetSceneObject());
    // The destruction requested above is carried out as the frame runs.
    RunFrame();
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 0);
}

TEST_F(SpawnerTest, ABalloonOutsideTheGameAreaIsDespawnedByItsNextCheck) {
    struct Case {
        float movedOutAt;
        float despawnedAt; // checks run 1 s after the spawn and then every 4 s
    };
    // Moved out at once, the balloon goes at the first check after 1 s. Moved at 2.5 s it has
    // passed that check and stays until the next one at 5 s.
    for (Case c : {Case{0, 1}, Case{2.5f, 5}}) {
        SCOPED_TRACE(c.movedOutAt);
        auto& spawner = AddSpawner<SpawnerSystemBalloon>("SpawnerSystemBalloon", R"(maxNumberOfItems="1")",
                                                         {"Floater"}, true);
        const float spawnedAt = Time::GameTime();
        spawner.StartSpawner();
        spawner.StopSpawner();
        ASSERT_EQ(spawner.GetSpawnedObjectCount(), 1);
        SceneObject& balloon = spawner.spawnObjects[0]->GetSceneObject();

        RunGameSeconds(c.movedOutAt);
        balloon.GetTransform().SetPosition({40, 0, 0});
        // Without this the balloon would keep drifting from its new place.
        balloon.GetComponent<Rigidbody2D>()->SetVelocity({});
        // Runs up to two frames before the expected check; the four frames further down cross it
        // and end two frames after.
        RunGameSeconds(spawnedAt + c.despawnedAt - 2 * Frame - Time::GameTime());
        EXPECT_TRUE(balloon.GetComponent<PoolObject>()->IsSpawned());
        EXPECT_EQ(spawner.GetSpawnedObjectCount(), 1);
        RunGameSeconds(4 * Frame);
        EXPECT_FALSE(balloon.GetComponent<PoolObject>()->IsSpawned());
        EXPECT_EQ(spawner.GetSpawnedObjectCount(), 0);

        // Walks over a copy of the list, so that destroying objects cannot disturb the loop, and
        // clears the scene for the next case, which loads a playfield of its own.
        for (SceneObject* object : std::vector<SceneObject*>(GetEngine().Objects()))
            Destroy(object);
        RunFrame();
    }
}

TEST_F(SpawnerTest, BalloonNamesComeWithTheirOddsAndShortListsFallBackToTheFirst) {
    struct Case {
        std::vector<std::string> names;
        std::map<std::string, double> odds;
    };
    // About 0.064 for each of the second, third and fourth names. Three of these and the 80/99 of
    // the first make 1; with fewer names the missing shares go to the first, and a fifth name is
    // not drawn at all.
    const double rare = 19.0 / 297;
    const Case cases[] = {
        {{"A"}, {{"A", 1}}},
        {{"A", "B"}, {{"A", 1 - rare}, {"B", rare}}},
        {{"A", "B", "C"}, {{"A", 1 - 2 * rare}, {"B", rare}, {"C", rare}}},
        {{"A", "B", "C", "D"}, {{"A", 80.0 / 99}, {"B", rare}, {"C", rare}, {"D", rare}}},
        {{"A", "B", "C", "D", "E"}, {{"A", 80.0 / 99}, {"B", rare}, {"C", rare}, {"D", rare}}},
    };
    // Drawing names needs no scene, pools or borders, so the component is created on a bare
    // object.
    auto& spawner = *CreateSceneObject("Managers")->AddComponent<SpawnerSystemBalloon>();
    Random::SetSeed(7);
    // With this many draws the largest standard deviation among the shares is about 0.0016, so the
    // tolerance of 0.006 leaves more than three of them.
    constexpr int Draws = 60000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.size());
        spawner.spawnObjectNames = c.names;
        std::map<std::string, int> counts;
        for (int i = 0; i < Draws; ++i)
            ++counts[spawner.GetRandomSpawnName()];
        // Has to come before the loop below, whose lookups add missing names to the map. It
        // catches a name that should not be drawn, such as the fifth.
        EXPECT_EQ(counts.size(), c.odds.size());
        for (const auto& [name, odds] : c.odds)
            EXPECT_NEAR(double(counts[name]) / Draws, odds, 0.006) << name;
    }
}

TEST_F(SpawnerTest, CloudsLandOnThreeDepthLayers) {
    struct Layer {
        float scale;
        Vec2 velocity; // from the top border: half its direction times the layer's factor
    };
    // Keyed by sorting order. The layer factors 0.5, 1 and 3 times half the border's direction
    // give the speeds 0.25, 0.5 and 1.5.
    const std::map<int, Layer> layers{
        {1, {0.5f, {0, -0.25f}}}, {2, {1, {0, -0.5f}}}, {3, {1.5f, {0, -1.5f}}}};
    auto& spawner = AddSpawner<SpawnSystemCloud>(
        "SpawnSystemCloud", R"(maxNumberOfItems="60" minDelayInSeconds="0" maxDelayInSeconds="0")", {"Cloud"},
        true);
    spawner.StartSpawner();
    std::map<int, int> seen;
    // Without delays one cloud a frame; twice the frames needed bounds a spawner that stops.
    for (int frame = 0; frame < 120 && spawner.GetSpawnedObjectCount() < 60; ++frame) {
        // Looks at the newest cloud before another frame moves it: even the slowest layer drifts
        // about 0.004 in a frame, far more than the height check below allows.
        SceneObject& cloud = spawner.spawnObjects.back()->GetSceneObject();
        const int order = cloud.GetComponent<Renderer>()->sortingOrder;
        ASSERT_EQ(layers.count(order), 1u) << order;
        const Layer& layer = layers.at(order);
        EXPECT_EQ(cloud.GetTransform().GetLocalScale(), Vec3(layer.scale, layer.scale, layer.scale));
        EXPECT_EQ(cloud.GetComponent<Rigidbody2D>()->GetVelocity(), layer.velocity)
            << "straight in, no scatter";
        EXPECT_NEAR(cloud.GetTransform().GetPosition().y, 10, 1e-4f);
        ++seen[order];
        RunFrame();
    }
    EXPECT_EQ(spawner.GetSpawnedObjectCount(), 60);
    EXPECT_EQ(seen.size(), 3u) << "every layer comes up";
}

TEST_F(SpawnerTest, TheSimpleBalloonSpawnerFillsUpOnceAndIsNotToldOfDespawns) {
    // This spawner is not started by the test; it begins a run by itself when its list is below
    // the minimum.
    auto& spawner = AddSpawner<BalloonSpawner>(
        "BalloonSpawner", R"(spawnName="Floater" spawnBombName="BoomFloater" minAmount="2" maxAmount="4")",
        {"Floater", "BoomFloater"});
    // With the frame already run while loading, this stays just below the shortest pause of 0.5 s.
    RunGameSeconds(0.45f);
    EXPECT_TRUE(spawner.spawning);
    EXPECT_TRUE(spawner.spawnObjects.empty()) << "the first object comes after a pause of 0.5 to 1.5 s";
    // Four pauses last 6 s at most, so the run has ended by now with the list filled to the
    // maximum.
    RunGameSeconds(6);
    EXPECT_FALSE(spawner.spawning);
    ASSERT_EQ(spawner.spawnObjects.size(), 4u);
    EXPECT_NEAR(spawner.spawnObjects[0]->GetTransform().GetPosition().y, 10, 1e-4f);

    // The entry stays in the list although its object is back in the pool, so the spawner still
    // sees 4 objects and starts no new run.
    PoolManager::Despawn(&spawner.spawnObjects[0]->GetSceneObject());
    RunGameSeconds(2);
    EXPECT_EQ(spawner.spawnObjects.size(), 4u);
    EXPECT_FALSE(spawner.spawning);

    spawner.RemoveSpawnedObjects();
    EXPECT_TRUE(spawner.spawnObjects.empty());
    RunFrame();
    EXPECT_TRUE(spawner.spawning) << "below the minimum again, a new run starts";
}
TEST_F(SpawnerTest, TheSimpleSpawnerWithNoBordersListsEmptySpawnsAndStillFinishes) {
    auto& spawner =
        AddSpawner<BalloonSpawner>("BalloonSpawner", R"(spawnName="Floater" minAmount="2" maxAmount="3")");
    // Taken away while the first pause is still running, so each turn of the run finds no border
    // to spawn from.
    spawner.borders.clear();
    RunGameSeconds(3 * spawner.maxPauseTime + 0.1f);
    EXPECT_FALSE(spawner.spawning) << "three pauses at most, then the run ends";
    ASSERT_EQ(spawner.spawnObjects.size(), 3u);
    // The empty entries still count toward the maximum of 3, which is what lets the run end.
    for (const auto& entry : spawner.spawnObjects)
        EXPECT_FALSE(entry) << "nothing was spawned";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Must also cope with entries that hold no object.
    spawner.RemoveSpawnedObjects();
    EXPECT_TRUE(spawner.spawnObjects.empty());
}
} // namespace
