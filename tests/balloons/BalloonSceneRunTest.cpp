#include <map>

#include "BalloonSceneFixture.h"

namespace {
// The test scene played by taps alone: a plain balloon, an explosive one among two others and a
// leaking one, tapped where they are now, the way a player would.
class BalloonSceneRunTest : public BalloonSceneTest {
protected:
    void Tap(const SceneObject& balloon) {
        PressMouse(ScreenOf(balloon));
        RunFrame();
        ReleaseMouse();
        RunFrame();
    }
    int EffectsSpawned(const std::string& pool) const { return spawned.count(pool) ? spawned.at(pool) : 0; }
    void CountSpawns(const std::string& pool) {
        for (const PrefabPool::IdleCopy& idle : PoolManager::Pools().at(pool)->Pool)
            idle.pooled->Spawned.Subscribe([this, pool](PoolObject*, const EventArgs&) { ++spawned[pool]; });
    }
    std::map<std::string, int> spawned;
};

TEST_F(BalloonSceneRunTest, TapsPopChainAndLeakTheBalloonsWithTheirEffectsExperienceAndCount) {
    for (const char* pool : {"PopBalloon", "LeakBalloon"})
        CountSpawns(pool);
    SceneObject* plain = SpawnAt("TestBalloon", {-4, 7});
    SceneObject* boom = SpawnAt("TestBoomBalloon", {0, -6});
    SpawnAt("TestBalloon", {1.5f, -6});
    SpawnAt("TestBalloon", {-1, -7.5f});
    SceneObject* leaking = SpawnAt("TestLeakingBalloon", {4, 1});
    const Vec3 cameraStart = CameraPosition();

    RunGameSeconds(0.5f);
    Tap(*plain);
    RunGameSeconds(0.5f);
    Tap(*boom);
    RunGameSeconds(0.5f);
    Tap(*leaking);
    RunGameSeconds(4);

    std::string events;
    for (const auto& r : records)
        events += std::string(r->EventAction() == BalloonEvent::POP ? "POP" : "LEAK") + "/" +
                  (r->Type() == BalloonType::BOOM ? "BOOM " : "DEFAULT ");
    const std::int64_t pops = gm->CurrentPlayerDataManifest()->BalloonCount();
    EXPECT_EQ(events, "POP/DEFAULT POP/DEFAULT POP/DEFAULT POP/BOOM LEAK/DEFAULT POP/DEFAULT ");
    EXPECT_EQ(pops, 5);
    // 100 for the plain pop; 300, 400 and 400 in the chain (multiplier 2 for the explosion, then 3
    // and 4 before each neighbour); 100 for the leak, whose combo window had closed: 1300, so level 2
    // with 300 left over.
    EXPECT_EQ(Leveling().CurrentLevel(), 2);
    EXPECT_FLOAT_EQ(Leveling().CurrentXP(), 300);
    EXPECT_EQ(Leveling().Multiplier(), 1);
    EXPECT_EQ(EffectsSpawned("PopBalloon"), 4);
    EXPECT_EQ(EffectsSpawned("LeakBalloon"), 1);
    EXPECT_EQ(SpawnCount("PopBalloon") + SpawnCount("LeakBalloon"), 0)
        << "every effect went back to its pool";
    EXPECT_EQ(SpawnCount("TestBalloon") + SpawnCount("TestBoomBalloon") + SpawnCount("TestLeakingBalloon"),
              0);
    EXPECT_EQ(CameraPosition(), cameraStart);
}
} // namespace
