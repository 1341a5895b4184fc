/*
 * Checks three sets of helpers: finding components by an interface they implement, deleting a
 * transform's children, and undoing a canvas scaler's factor on a vector. The lookup tests use a
 * small interface with one component that implements it and one that does not. The unscale test
 * runs once for each row of a table of screen sizes, modes and match values.
 */
#include "support/SimulationFixture.h"

#include "platform/base/Application.h"
#include "platform/scene/Engine.h"
#include "platform/ui/CanvasScaler.h"
#include "playfield/utilities/CanvasScalerExtension.h"
#include "playfield/utilities/HierarchyExtensions.h"
#include "playfield/utilities/InterfaceExtensions.h"

namespace {
class IPoppable {
public:
    virtual ~IPoppable() = default;
    virtual int Pop() = 0;
};

class Poppable : public Component, public IPoppable {
public:
    // Lets a test tell two components on the same object apart through Pop alone.
    int value = 1;
    int Pop() override { return value; }
};

class Plain : public Component {};

// Checked at compile time: a wrong answer from IsInterface stops the build instead of failing a
// test.
static_assert(IsInterface<IPoppable>);
static_assert(!IsInterface<Poppable>, "a component is not an interface");
static_assert(!IsInterface<Vec2>, "a plain class is not an interface");

class ComponentUtilitiesTest : public SimulationTest {};

TEST_F(ComponentUtilitiesTest, InterfaceLookupsFindImplementingComponentsInOrder) {
    SceneObject* o = CreateSceneObject("o");
    // Added first, so the lookup has to pass over a component that does not implement the
    // interface.
    o->AddComponent<Plain>();
    auto* first = o->AddComponent<Poppable>();
    auto* second = o->AddComponent<Poppable>();
    second->value = 2;
    // The comparison converts first to its IPoppable base, whose address may differ from that of
    // the component.
    EXPECT_EQ(InterfaceExtensions::GetInterface<IPoppable>(*o), first);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((InterfaceExtensions::GetInterface<IPoppable, Plain>(*o)), nullptr) << "restricted to Plain";
    // Started from a component instead of its object, and still finds both implementers on that
    // object.
    auto all = InterfaceExtensions::GetInterfaces<IPoppable>(*first);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->Pop(), 2);
}

TEST_F(ComponentUtilitiesTest, NoImplementationGivesAnEmptyListNotNone) {
    SceneObject* o = CreateSceneObject("o");
    o->AddComponent<Plain>();
    EXPECT_TRUE(InterfaceExtensions::GetInterfaces<IPoppable>(*o).empty());
    EXPECT_EQ(InterfaceExtensions::GetInterface<IPoppable>(*o), nullptr);
}

TEST_F(ComponentUtilitiesTest, ChildrenSearchLeavesOutInactiveDescendants) {
    SceneObject* root = CreateSceneObject("root");
    SceneObject* active = CreateSceneObject("active");
    SceneObject* hidden = CreateSceneObject("hidden");
    active->GetTransform().SetParent(&root->GetTransform());
    hidden->GetTransform().SetParent(&root->GetTransform());
    active->AddComponent<Poppable>();
    hidden->AddComponent<Poppable>();
    // The hidden child does carry a Poppable, so only its inactive state can bring the count down
    // from 2 to 1.
    hidden->SetActive(false);
    EXPECT_EQ(InterfaceExtensions::GetInterfacesInChildren<IPoppable>(*root).size(), 1u);
}

TEST_F(ComponentUtilitiesTest, DeleteChildrenEmptiesTheTransformFromTheNextFrame) {
    SceneObject* root = CreateSceneObject("root");
    for (const char* name : {"a", "b", "c"})
        CreateSceneObject(name)->GetTransform().SetParent(&root->GetTransform());
    HierarchyExtensions::DeleteChildren(root->GetTransform());
    EXPECT_EQ(root->GetTransform().ChildCount(), 3) << "destruction waits for the end of the frame";
    RunFrame();
    EXPECT_EQ(root->GetTransform().ChildCount(), 0);
}

// One table row: the scaler's settings, the screen, and what the vector (100, 50, 0) should
// become.
struct UnscaleCase {
    bool enabled;
    ScaleMode mode;
    int screenWidth, screenHeight;
    float match;
    Vec3 expected;
};

class UnscaleTest : public ComponentUtilitiesTest, public ::testing::WithParamInterface<UnscaleCase> {};

// Against a 1080 x 1920 reference; on a square or landscape screen the linear blend of the two ratios
// differs from the canvas's log-space one (1080 x 1080 at match 0.5: 0.78125 here, 0.75 there).
TEST_P(UnscaleTest, DividesByTheLinearBlendOfTheRatiosOnlyWhenEnabledAndScalingWithTheScreen) {
    const UnscaleCase& c = GetParam();
    // The ratios come from this size over the reference: 540 x 960 gives 0.5 both ways, so 100 /
    // 0.5 = 200.
    Screen::SetSize(c.screenWidth, c.screenHeight);
    auto* scaler = CreateSceneObject("canvas")->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = c.mode;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = c.match;
    scaler->SetEnabled(c.enabled);
    const Vec3 got = CanvasScalerExtension::UnscaleVector(*scaler, {100, 50, 0});
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    EXPECT_EQ(got.z, 0);
}

// On 1920 x 1080 the width ratio is 16/9 and the height ratio 9/16. Match 0 uses the width alone,
// 100 / (16/9) = 56.25, and match 1 the height alone, 100 / (9/16) = 1600/9. The last two rows, a
// disabled scaler and a constant pixel size, leave the vector as it was.
INSTANTIATE_TEST_SUITE_P(
    Modes, UnscaleTest,
    ::testing::Values(
        UnscaleCase{true, ScaleMode::SCALE_WITH_SCREEN_SIZE, 540, 960, 0.5f, {200, 100, 0}},
        UnscaleCase{true, ScaleMode::SCALE_WITH_SCREEN_SIZE, 1080, 1080, 0.5f, {128, 64, 0}},
        // factor (16/9 + 9/16) / 2 = 337/288
        UnscaleCase{
            true, ScaleMode::SCALE_WITH_SCREEN_SIZE, 1920, 1080, 0.5f, {28800.f / 337, 14400.f / 337, 0}},
        UnscaleCase{true, ScaleMode::SCALE_WITH_SCREEN_SIZE, 1920, 1080, 0, {56.25f, 28.125f, 0}},
        UnscaleCase{true, ScaleMode::SCALE_WITH_SCREEN_SIZE, 1920, 1080, 1, {1600.f / 9, 800.f / 9, 0}},
        UnscaleCase{false, ScaleMode::SCALE_WITH_SCREEN_SIZE, 1080, 1080, 0.5f, {100, 50, 0}},
        UnscaleCase{true, ScaleMode::CONSTANT_PIXEL_SIZE, 1080, 1080, 0.5f, {100, 50, 0}}));
} // namespace
