/*
 * Runs rainbow balloons through a real game core: a hit on a balloon's collider relay leads to a
 * pop record, pooled rainbows, a growing arch and a tip that pops what it meets. The base fixture
 * builds the core and pools and records the balloon events, and the derived one adds small test
 * templates, so that positions and counts can be worked out by hand. Pools must exist and the game
 * must be ready before a balloon is spawned or hit. Some tests leave out the pop and drive a bare
 * band component directly, to pin its point count and mesh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "balloons/BalloonColliderHitEvent.h"
#include "balloons/RainbowCreator.h"
#include "core/GameManager.h"
#include "platform/base/Time.h"
#include "platform/loading/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "playfield/pool/PoolManager.h"
#include "playfield/pool/PoolObject.h"
#include "support/GameCoreFixture.h"

namespace {
// The pop action is spliced in after the hit relay, which it refers to by path on the same object.
// Gravity is switched off so that a spawned balloon stays where the test put it and any velocity
// it gains comes from a push.
std::string BalloonTemplate(const std::string& name, const std::string& action) {
    return R"(<template><object name=")" + name + R"(" tag="Balloon" layer="Balloon">
        <component type="PoolObject"/>
        <component type="Balloon"/>
        <component type="BalloonColliderHitEvent"/>
        )" +
           action + R"(
        <component type="Rigidbody2D" gravityScale="0"/>
        <component type="CircleCollider2D" radius="0.5"/>
      </object></template>)";
}

// A ready game core with the given pools; every balloon event recorded in order.
class RainbowSceneTest : public GameCoreTest {
protected:
    // Builds the scene with the given pool items, then waits for the game to be ready before
    // recording starts, so the records begin with the test's own pops. The ASSERT lines return
    // from this helper alone; a test that calls it goes on running after such a failure.
    void StartWithPools(const std::string& poolItems) {
        ASSERT_FALSE(AddObjects(R"(<scene>
            <object name="SystemInfo"><component type="GetSystemInfo"/></object>
            <object name="GameManager"><component type="GameManager" _playerSaveSlotMaxCount="4"/></object>
            <object name="Loading"><component type="LoadingController"/></object>
            <object name="Pools"><component type="PoolManager"><PrefabPoolCollection>)" +
                                poolItems + R"(</PrefabPoolCollection></component></object>
          </scene>)")
                         .empty())
            << LastLoadError();
        gm = GameManager::Instance();
        ASSERT_TRUE(RunUntilReady());
        RecordBalloonEvents();
    }

    // Calls the relay directly, with no collision behind it, so a pop happens within the call and
    // needs no physics step.
    static void Hit(SceneObject& balloon) {
        balloon.GetComponent<BalloonColliderHitEvent>()->HitAction(nullptr);
    }
    static bool IsOut(const SceneObject& pooled) { return pooled.GetComponent<PoolObject>()->IsSpawned(); }
    // The rainbows out now, in creation order.
    std::vector<RainbowCreator*> Rainbows() {
        std::vector<RainbowCreator*> all, out;
        GetEngine().FindObjectsOfType(all);
        // Copies waiting in the pool are left out, so the size of the result is the number of
        // rainbows in play even after earlier ones were despawned.
        for (RainbowCreator* r : all)
            if (IsOut(r->GetSceneObject())) out.push_back(r);
        return out;
    }
};

// Pools of a plain balloon, two rainbow balloons (one and two rainbows) and the rainbow, from test
// templates written to a temporary assets folder.
class RainbowTest : public RainbowSceneTest {
protected:
    void SetUp() override {
        RainbowSceneTest::SetUp();
        // The resource roots are shared by the whole program, so they are kept here and put back
        // in TearDown; otherwise later tests would also search this test's folder.
        _roots = Resources::Roots();
        std::vector<std::string> roots = _roots;
        roots.push_back(DataDir() + "/assets");
        Resources::SetRoots(roots);
        WriteTemplate("Plain", BalloonTemplate("Plain", R"(<component type="BalloonPopAction"
                      _balloonColliderHitEvent=".:BalloonColliderHitEvent"/>)"));
        WriteTemplate("OneRainbow", BalloonTemplate("OneRainbow", R"(<component type="RainbowPopAction"
                      _balloonColliderHitEvent=".:BalloonColliderHitEvent"/>)"));
        WriteTemplate("TwoRainbows", BalloonTemplate("TwoRainbows", R"(<component type="RainbowPopAction"
                      _balloonColliderHitEvent=".:BalloonColliderHitEvent" _numberOfRainbows="2"/>)"));
        // The tip and the start begin inactive, so a test that finds the tip active knows that the
        // pop switched it on. The tip's collider is a trigger of radius 0.3 on its own layer: it
        // meets balloons without shoving them.
        WriteTemplate("Rainbow", R"(<template><object name="Rainbow">
            <component type="PoolObject"/>
            <component type="MeshFilter"/>
            <component type="MeshRenderer"/>
            <component type="RainbowCreator" _meshFilter=".:MeshFilter" _rainbowTip="./Tip" _rainbowStart="./Start"/>
            <object name="Tip" layer="RainbowTip" active="false">
              <component type="SpriteRenderer"/>
              <component type="CircleCollider2D" radius="0.3" isTrigger="true"/>
              <component type="RainbowTipOnHit"/>
            </object>
            <object name="Start" active="false"/>
          </object></template>)");
        // The templates must be on disk by now, because the pool items refer to them by path. One
        // rainbow is allocated ahead, so the balloon with two rainbows also makes the pool supply
        // a copy beyond its first.
        StartWithPools(R"(
            <item Prefab="@templates/rainbow-test/Plain.xml:PoolObject" PreAlloc="4"/>
            <item Prefab="@templates/rainbow-test/OneRainbow.xml:PoolObject" PreAlloc="2"/>
            <item Prefab="@templates/rainbow-test/TwoRainbows.xml:PoolObject" PreAlloc="1"/>
            <item Prefab="@templates/rainbow-test/Rainbow.xml:PoolObject" PreAlloc="1"/>)");
    }
    void TearDown() override {
        RainbowSceneTest::TearDown();
        Resources::SetRoots(_roots);
    }
    void WriteTemplate(const std::string& name, const std::string& xml) {
        std::filesystem::create_directories(DataDir() + "/assets/templates/rainbow-test");
        // The stream is a temporary, so the file is flushed and closed at the end of the statement
        // and is complete before the pools read it.
        std::ofstream(DataDir() + "/assets/templates/rainbow-test/" + name + ".xml") << xml;
    }

    // Reads the end from the path and not from the band, so it gives the final point even while
    // the rainbow is still growing.
    static Vec2 End(const RainbowCreator& r) { return r.ArcPath()->PointAt(1).XY(); }
    static SceneObject& Tip(RainbowCreator& r) { return r.GetTransform().Find("Tip")->GetSceneObject(); }
    int Multiplier() { return gm->LevelingController()->Multiplier(); }
    // Counts over all the records so far; despawning a rainbow does not lower the number.
    int RainbowPops() {
        int n = 0;
        for (auto& r : records)
            n += r->Type() == BalloonType::RAINBOW;
        return n;
    }

private:
    std::vector<std::string> _roots;
};

// From x = 3 the arch runs left to 3 - 10 = -7, and from -0.5 it runs right to 9.5. A balloon
// exactly at 0 counts as being on the right and runs left to -10.
TEST_F(RainbowTest, ARainbowRunsTenUnitsAwayFromTheBalloonsSideOfTheOriginUnderAnArch) {
    struct Case {
        float x;
        float endX;
    };
    for (Case c : {Case{3, -7}, Case{-0.5f, 9.5f}, Case{0, -10}}) {
        SCOPED_TRACE(c.x);
        Hit(*SpawnAt("OneRainbow", {c.x, 1}));
        std::vector<RainbowCreator*> rainbows = Rainbows();
        ASSERT_EQ(rainbows.size(), 1u);
        const BezierPath& arch = *rainbows[0]->ArcPath();
        EXPECT_EQ(arch.PointAt(0).XY(), Vec2(c.x, 1));
        EXPECT_EQ(End(*rainbows[0]), Vec2(c.endX, 1));
        // Controls 5 above both ends put the middle of the arch three quarters of that above them.
        Vec2 top = arch.PointAt(0.5f).XY();
        EXPECT_NEAR(top.x, (c.x + c.endX) / 2, 1e-3);
        EXPECT_NEAR(top.y, 1 + 3.75f, 1e-3);
        // The rainbow object itself stays at the origin, so its path and band are in world
        // coordinates.
        EXPECT_EQ(rainbows[0]->GetTransform().GetPosition(), Vec3(0, 0, 0));
        // Returned by hand so that the next case finds exactly one rainbow out.
        PoolManager::Despawn(&rainbows[0]->GetSceneObject());
    }
    EXPECT_EQ(RainbowPops(), 3);
}

// A balloon at x = -2 sends its first rainbow to -2 + 10 = 8 and the second to -2 - 10 = -12. Both
// belong to one pop, so there is one record.
TEST_F(RainbowTest, FurtherRainbowsOfOnePopAlternateSides) {
    Hit(*SpawnAt("TwoRainbows", {-2, 0}));
    std::vector<RainbowCreator*> rainbows = Rainbows();
    ASSERT_EQ(rainbows.size(), 2u);
    EXPECT_EQ(End(*rainbows[0]), Vec2(8, 0)) << "away from the left side first";
    EXPECT_EQ(End(*rainbows[1]), Vec2(-12, 0));
    EXPECT_EQ(RainbowPops(), 1);
    EXPECT_EQ(Multiplier(), 2) << "one step for the pop, however many rainbows";
    // The 100 points are doubled, so the multiplier had already stepped from 1 to 2 when the
    // experience was added.
    EXPECT_FLOAT_EQ(gm->LevelingController()->CurrentXP(), 100 * 2);
}

// Position 0.37 at spacing 0.01 is 37 steps, and the starting point makes 38. Each point gives two
// vertices, 76 in all, and each of the 37 gaps gives two triangles, or 6 indices. The full band
// has 101 points and 100 gaps, hence 600 indices.
TEST_F(RainbowTest, TheBandHoldsAPointPerSpacingStepUpToThePosition) {
    Hit(*SpawnAt("OneRainbow", {3, 0}));
    RainbowCreator& rainbow = *Rainbows()[0];
    rainbow.UpdatePartialRainbow(0.37f);
    ASSERT_EQ(rainbow.PathPoints().size(), 38u) << "parameters 0, 0.01, ..., 0.37";
    EXPECT_EQ(rainbow.PathPoints()[0], Vec2(3, 0));
    Vec2 last = rainbow.ArcPath()->PointAt(0.37f).XY();
    EXPECT_NEAR(rainbow.PathPoints()[37].x, last.x, 1e-4);
    EXPECT_NEAR(rainbow.PathPoints()[37].y, last.y, 1e-4);
    const Mesh& band = *rainbow.GetComponent<MeshFilter>()->mesh;
    EXPECT_EQ(band.vertices.size(), 76u);
    EXPECT_EQ(band.triangles.size(), 6u * 37);
    rainbow.UpdateRainbow();
    EXPECT_EQ(rainbow.PathPoints().size(), 101u);
    EXPECT_EQ(rainbow.GetComponent<MeshFilter>()->mesh->triangles.size(), 600u);
}

// The number of points is position / spacing, rounded, plus one. With 0.25, 0.125 gives 0.5, which
// rounds to 0 and leaves 1 point; 0.375 gives 1.5, which rounds to 2 and makes 3; 0.625 gives 2.5,
// which also rounds to 2 and makes 3. Rounding halves up would give 2, 3 and 4. The spacing is a
// power of two, so these halves are exact.
TEST_F(RainbowTest, TheBandCountRoundsHalvesToEven) {
    auto roots = AddObjects(R"(<scene><object name="Band">
        <component type="MeshFilter"/>
        <component type="RainbowCreator" _spacing="0.25" _meshFilter=".:MeshFilter"/>
      </object></scene>)");
    ASSERT_FALSE(roots.empty()) << LastLoadError();
    auto& band = *roots[0]->GetComponent<RainbowCreator>();
    band.CreateBezierCurve({0, 0, 0}, {10, 0, 0});
    struct Case {
        float position;
        std::size_t points;
    };
    for (Case c : {Case{0.125f, 1}, Case{0.375f, 3}, Case{0.625f, 3}, Case{0.7f, 4}, Case{1.25f, 6}}) {
        band.UpdatePartialRainbow(c.position);
        EXPECT_EQ(band.PathPoints().size(), c.points) << c.position;
    }
    // Position 1.25 makes 6 points, the last at parameter 1.25, which the path holds to its end.
    EXPECT_EQ(band.PathPoints().back(), Vec2(10, 0)) << "fractions above 1 give the end";
}

TEST_F(RainbowTest, TheBandCountIsASinglePrecisionQuotient) {
    // With the default spacing 0.01 these quotients are exact halves only in single precision.
    auto roots = AddObjects(R"(<scene><object name="Band">
        <component type="MeshFilter"/>
        <component type="RainbowCreator" _meshFilter=".:MeshFilter"/>
      </object></scene>)");
    ASSERT_FALSE(roots.empty()) << LastLoadError();
    auto& band = *roots[0]->GetComponent<RainbowCreator>();
    band.CreateBezierCurve({0, 0, 0}, {10, 0, 0});
    struct Case {
        float position;
        std::size_t points;
    };
    // 0.125 / 0.01 comes to 12.5 and rounds to 12, so 13 points; 0.625 gives 62.5 and 63 points;
    // 0.365 gives 36.5 and 37 points. A quotient taken in double precision can land just beside
    // the half and round the other way.
    for (Case c : {Case{0.125f, 13}, Case{0.625f, 63}, Case{0.365f, 37}}) {
        band.UpdatePartialRainbow(c.position);
        EXPECT_EQ(band.PathPoints().size(), c.points) << c.position;
    }
}

// Width 2 puts the vertices 1 to the left and 1 to the right of each point. The first point looks
// along (1, 0), giving (0, 1) and (0, -1). The corner uses the mean of its two directions, the
// diagonal, so its offsets are d = sqrt(0.5) on both axes. The last point looks along (0, 1),
// giving (3, 4) and (5, 4).
TEST_F(RainbowTest, TheMeshJoinsPointPairsAcrossTheDirectionWithOneTextureRow) {
    auto roots = AddObjects(R"(<scene><object name="Band">
        <component type="RainbowCreator" _roadWidth="2"/>
      </object></scene>)");
    ASSERT_FALSE(roots.empty()) << LastLoadError();
    auto mesh = roots[0]->GetComponent<RainbowCreator>()->CreateRainbowMesh({{0, 0}, {4, 0}, {4, 4}});
    const float d = std::sqrt(0.5f);
    const std::vector<Vec3> vertices{{0, 1}, {0, -1}, {4 - d, d}, {4 + d, -d}, {3, 4}, {5, 4}};
    ASSERT_EQ(mesh->vertices.size(), vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_NEAR(mesh->vertices[i].x, vertices[i].x, 1e-5) << i;
        EXPECT_NEAR(mesh->vertices[i].y, vertices[i].y, 1e-5) << i;
    }
    // Each gap joins left, next left, right and then right, next left, next right; the second gap
    // repeats the pattern with 2 added to each index.
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}));
    // The texture runs across the band, from 0 on the left edge to 1 on the right, and stays at
    // row 0.5 along its whole length.
    EXPECT_EQ(mesh->uv,
              (std::vector<Vec2>{{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {1, 0.5f}}));
}

TEST_F(RainbowTest, TheTipIsMirroredOnlyWhenTheArchRunsLeft) {
    Hit(*SpawnAt("OneRainbow", {3, 0}));
    RainbowCreator& rainbow = *Rainbows()[0];
    EXPECT_TRUE(Tip(rainbow).ActiveSelf());
    EXPECT_TRUE(Tip(rainbow).GetComponent<SpriteRenderer>()->flipX);
    EXPECT_EQ(rainbow.GetTransform().Find("Start")->GetPosition(), Vec3(3, 0, 0));
    // Sends the copy back so that the second pop reuses it; the flip set for the left-running arch
    // must then be cleared, not just left alone.
    PoolManager::Despawn(&rainbow.GetSceneObject());

    Hit(*SpawnAt("OneRainbow", {-3, 0}));
    ASSERT_EQ(Rainbows().size(), 1u);
    EXPECT_EQ(Rainbows()[0], &rainbow) << "the same pooled copy";
    EXPECT_FALSE(Tip(rainbow).GetComponent<SpriteRenderer>()->flipX);
}

// Half a second of growth and one second at full length make the 1.5 seconds expected at the end.
TEST_F(RainbowTest, TheRainbowGrowsInHalfASecondAndDespawnsOneSecondLater) {
    Hit(*SpawnAt("OneRainbow", {3, 0}));
    RainbowCreator& rainbow = *Rainbows()[0];
    const float popped = Time::GameTime();
    EXPECT_EQ(Tip(rainbow).GetTransform().GetPosition(), Vec3(3, 0, 0));
    EXPECT_LT(rainbow.PathPoints().size(), 10u) << "one frame of growth";
    RunGameSeconds(0.4f);
    // After 0.4 of the 0.5 seconds the tip must be past the middle of the arch, which lies at x =
    // 3 - 5 = -2.
    EXPECT_LT(Tip(rainbow).GetTransform().GetPosition().x, 3 - 5);
    EXPECT_LT(rainbow.PathPoints().size(), 101u);
    RunGameSeconds(0.2f);
    EXPECT_EQ(Tip(rainbow).GetTransform().GetPosition(), Vec3(-7, 0, 0));
    EXPECT_EQ(rainbow.PathPoints().size(), 101u);
    // The limit of 3 seconds ends the loop if the rainbow never despawns, so the test fails on the
    // next line and does not hang.
    while (IsOut(rainbow.GetSceneObject()) && Time::GameTime() < popped + 3)
        RunFrame();
    EXPECT_NEAR(Time::GameTime() - popped, 1.5f, 0.05f);

    Hit(*SpawnAt("OneRainbow", {3, 0}));
    ASSERT_EQ(Rainbows().size(), 1u);
    EXPECT_LT(rainbow.PathPoints().size(), 10u) << "spawned again, it starts with a fresh band";
    EXPECT_LT(rainbow.GetComponent<MeshFilter>()->mesh->vertices.size(), 20u);
}

// The plain balloons stand at parameters 0.2 and 0.8 of an arch from (3, 0) to (-7, 0), about 8
// units apart, so the tip meets them in that order and the records must follow it. The neighbour
// hangs 1.5 to the side of and 1.5 below the second one.
TEST_F(RainbowTest, TheTipPopsTheBalloonsItMeetsAndEachPopPushesItsOwnNeighbours) {
    Hit(*SpawnAt("OneRainbow", {3, 0}));
    const BezierPath arch = *Rainbows()[0]->ArcPath();
    SceneObject* first = SpawnAt("Plain", arch.PointAt(0.2f).XY());
    SceneObject* second = SpawnAt("Plain", arch.PointAt(0.8f).XY());
    SceneObject* neighbour = SpawnAt("Plain", arch.PointAt(0.8f).XY() + Vec2(1.5f, -1.5f));
    RunGameSeconds(0.7f);

    EXPECT_FALSE(IsOut(*first));
    EXPECT_FALSE(IsOut(*second));
    ASSERT_TRUE(IsOut(*neighbour)) << "off the arch";
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->Type(), BalloonType::RAINBOW);
    EXPECT_EQ(records[1]->T(), &first->GetTransform());
    EXPECT_EQ(records[1]->Type(), BalloonType::DEFAULT);
    EXPECT_EQ(records[2]->T(), &second->GetTransform());
    // The multiplier starts at 1 and takes three steps, one for each recorded pop.
    EXPECT_EQ(Multiplier(), 4) << "the rainbow's step and one per balloon the tip met";
    Vec2 push = neighbour->GetComponent<Rigidbody2D>()->GetVelocity();
    // The push is half the offset from the popped balloon: (1.5, -1.5) gives (0.75, -0.75). A push
    // from the first balloon as well would change both numbers.
    EXPECT_NEAR(push.x, 0.75f, 1e-3) << "pushed by the second balloon alone, the first is too far";
    EXPECT_NEAR(push.y, -0.75f, 1e-3);
}

// The first arch has its top at (-2, 3.75), where the second rainbow balloon waits. Being left of
// the origin, that one sends its rainbow right to (8, 3.75), and the middle of the new arch is 5
// further along and 3.75 higher, at (3, 7.5), where the far balloon stands.
TEST_F(RainbowTest, ATipMeetingARainbowBalloonSetsOffItsRainbow) {
    Hit(*SpawnAt("OneRainbow", {3, 0}));
    const Vec2 top = Rainbows()[0]->ArcPath()->PointAt(0.5f).XY();
    SceneObject* second = SpawnAt("OneRainbow", top);
    SceneObject* far = SpawnAt("Plain", top + Vec2(5, 3.75f));
    // The first tip reaches the top partway through its growth, so the second rainbow starts late
    // and needs the further half second below to arrive at the far balloon.
    RunGameSeconds(0.5f);
    EXPECT_FALSE(IsOut(*second));
    std::vector<RainbowCreator*> rainbows = Rainbows();
    ASSERT_EQ(rainbows.size(), 2u);
    EXPECT_EQ(End(*rainbows[1]), top + Vec2(10, 0)) << "from the left side, to the right";
    RunGameSeconds(0.5f);
    EXPECT_FALSE(IsOut(*far)) << "popped by the second rainbow's tip";
    EXPECT_EQ(RainbowPops(), 2);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2]->T(), &far->GetTransform());
}

// With its pool gone no rainbow can be spawned, yet the balloon must still return to its own pool
// and its pop must still be recorded.
TEST_F(RainbowTest, WithoutARainbowPoolThePopStillCompletes) {
    PoolManager::Pools().erase("Rainbow");
    SceneObject* balloon = SpawnAt("OneRainbow", {3, 0});
    Hit(*balloon);
    EXPECT_FALSE(IsOut(*balloon));
    EXPECT_EQ(RainbowPops(), 1);
}
// The game's own templates: the rainbow balloon's arch reaches a plain balloon through the tip's
// physics layer, and its band is drawn with the rainbow texture.
TEST_F(RainbowSceneTest, TheGameRainbowPopsTheGameBalloonsItMeets) {
    StartWithPools(R"(
        <item Prefab="@templates/Balloon.xml:PoolObject" PreAlloc="1"/>
        <item Prefab="@templates/RainbowBalloon.xml:PoolObject" PreAlloc="1"/>
        <item Prefab="@templates/Rainbow.xml:PoolObject" PreAlloc="1"/>
        <item Prefab="@templates/PopBalloon.xml:PoolObject" PreAlloc="2"/>)");
    Hit(*SpawnAt("RainbowBalloon", {3, 0}));
    ASSERT_EQ(Rainbows().size(), 1u);
    RainbowCreator& rainbow = *Rainbows()[0];
    SceneObject* balloon = SpawnAt("Balloon", rainbow.ArcPath()->PointAt(0.5f).XY());
    // Slightly longer than the half second of growth, so the tip has passed over the whole arch.
    RunGameSeconds(0.6f);

    EXPECT_FALSE(IsOut(*balloon));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->Type(), BalloonType::RAINBOW);
    EXPECT_EQ(records[1]->T(), &balloon->GetTransform());
    const MeshRenderer* band = rainbow.GetComponent<MeshRenderer>();
    // The material is tested before its texture is read, and the ASSERT stops the test before the
    // next line would go through a null pointer.
    ASSERT_TRUE(band->material && band->material->texture);
    EXPECT_FALSE(band->material->texture->IsEmpty());
}
} // namespace
