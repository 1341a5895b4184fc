#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "balloons/BalloonColliderHitEvent.h"
#include "balloons/RainbowCreator.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/PoolManager.h"
#include "playfield/PoolObject.h"
#include "support/SimulationFixture.h"

namespace {
std::string BalloonTemplate(const std::string& name, const std::string& action) {
    return R"(<template><object name=")" + name + R"(" tag="Balloon" layer="Balloon">
        <component type="PoolObject"/>
        <component type="Balloon"/>
        <component type="BalloonColliderHitEvent"/>
        )" + action + R"(
        <component type="Rigidbody2D" gravityScale="0"/>
        <component type="CircleCollider2D" radius="0.5"/>
      </object></template>)";
}

// A ready game core and pools of a plain balloon, two rainbow balloons (one and two rainbows) and
// the rainbow, written to a temporary assets folder; every balloon event recorded in order.
class RainbowTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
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
        ASSERT_FALSE(AddObjects(R"(<scene>
            <object name="SystemInfo"><component type="GetSystemInfo"/></object>
            <object name="GameManager"><component type="GameManager" _playerSaveSlotMaxCount="4"/></object>
            <object name="Loading"><component type="LoadingController"/></object>
            <object name="Pools"><component type="PoolManager"><PrefabPoolCollection>
              <item Prefab="@templates/rainbow-test/Plain.xml:PoolObject" PreAlloc="4"/>
              <item Prefab="@templates/rainbow-test/OneRainbow.xml:PoolObject" PreAlloc="2"/>
              <item Prefab="@templates/rainbow-test/TwoRainbows.xml:PoolObject" PreAlloc="1"/>
              <item Prefab="@templates/rainbow-test/Rainbow.xml:PoolObject" PreAlloc="1"/>
            </PrefabPoolCollection></component></object>
          </scene>)")
                         .empty())
            << LastLoadError();
        gm = GameManager::Instance();
        for (int i = 0; i < 10 && gm->Status() != InitializationStatus::READY; ++i) RunFrame();
        ASSERT_EQ(gm->Status(), InitializationStatus::READY);
        gm->BalloonEvent.Subscribe([this](const std::shared_ptr<BalloonEventAction>& r) { records.push_back(r); });
    }
    void TearDown() override {
        for (const auto& line : log.lines)
            if (line.level != LogLevel::Info) ADD_FAILURE() << "logged: " << line.text;
        SimulationTest::TearDown();
        Resources::SetRoots(_roots);
    }
    void WriteTemplate(const std::string& name, const std::string& xml) {
        std::filesystem::create_directories(DataDir() + "/assets/templates/rainbow-test");
        std::ofstream(DataDir() + "/assets/templates/rainbow-test/" + name + ".xml") << xml;
    }

    SceneObject* SpawnAt(const std::string& name, Vec2 position) {
        SceneObject* balloon = PoolManager::Spawn(name);
        EXPECT_NE(balloon, nullptr) << name;
        if (balloon) balloon->GetTransform().SetPosition({position, 0});
        return balloon;
    }
    static void Hit(SceneObject& balloon) { balloon.GetComponent<BalloonColliderHitEvent>()->HitAction(nullptr); }
    static bool IsOut(const SceneObject& pooled) { return pooled.GetComponent<PoolObject>()->IsSpawned(); }
    // The rainbows out now, in creation order.
    std::vector<RainbowCreator*> Rainbows() {
        std::vector<RainbowCreator*> all, out;
        GetEngine().FindObjectsOfType(all);
        for (RainbowCreator* r : all)
            if (IsOut(r->GetSceneObject())) out.push_back(r);
        return out;
    }
    static Vec2 End(const RainbowCreator& r) { return r.ArcPath()->PointAt(1).XY(); }
    static SceneObject& Tip(RainbowCreator& r) { return *r.GetTransform().Find("Tip")->GetSceneObject().GetTransform().Find("")->GetSceneObject().GetTransform().GetSceneObject().GetTransform().Find("")->GetSceneObject(); }
    int Multiplier() { return gm->LevelingController()->Multiplier(); }
    int RainbowPops() {
        int n = 0;
        for (auto& r : records) n += r->Type() == BalloonType::RAINBOW;
        return n;
    }

    GameManager* gm = nullptr;
    std::vector<std::shared_ptr<BalloonEventAction>> records;

private:
    std::vector<std::string> _roots;
};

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
        EXPECT_EQ(rainbows[0]->GetTransform().GetPosition(), Vec3(0, 0, 0));
        PoolManager::Despawn(&rainbows[0]->GetSceneObject());
    }
    EXPECT_EQ(RainbowPops(), 3);
}

TEST_F(RainbowTest, FurtherRainbowsOfOnePopAlternateSides) {
    Hit(*SpawnAt("TwoRainbows", {-2, 0}));
    std::vector<RainbowCreator*> rainbows = Rainbows();
    ASSERT_EQ(rainbows.size(), 2u);
    EXPECT_EQ(End(*rainbows[0]), Vec2(8, 0)) << "away from the left side first";
    EXPECT_EQ(End(*rainbows[1]), Vec2(-12, 0));
    EXPECT_EQ(RainbowPops(), 1);
    EXPECT_EQ(Multiplier(), 2) << "one step for the pop, however many rainbows";
    EXPECT_FLOAT_EQ(gm->LevelingController()->CurrentXP(), 100 * 2);
}
