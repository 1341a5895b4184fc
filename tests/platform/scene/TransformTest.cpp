/*
 * Checks how a child's local placement and its world placement follow from each other under a
 * moved, turned and unevenly scaled parent. The fixture leaves the two unconnected, and each test
 * calls SetParent itself, since whether that call keeps the world or the local values is part of
 * what is tested.
 */
#include "support/SimulationFixture.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {
// Compares with a tolerance because turning by sine and cosine leaves small rounding errors even
// at 90 degrees.
void ExpectNear(Vec3 got, Vec3 expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
}

// A parent at (10, 5, 1), turned a quarter to the left and scaled (2, 3, 1).
class TransformTest : public SimulationTest {
protected:
    void SetUp() override {
        SimulationTest::SetUp();
        parent = &CreateSceneObject("parent")->GetTransform();
        parent->SetLocalPosition({10, 5, 1});
        parent->SetLocalRotation(90);
        parent->SetLocalScale({2, 3, 1});
        child = &CreateSceneObject("child")->GetTransform();
    }
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, AChildIsScaledThenTurnedThenMovedByItsParent) {
    child->SetParent(parent, false);
    child->SetLocalPosition({1, 2, 0.5f});
    child->SetLocalRotation(30);
    child->SetLocalScale({0.5f, 2, 1});

    // (1, 2) scaled to (2, 6), turned to (-6, 2), moved by (10, 5); z scaled by 1 and moved by 1.
    ExpectNear(child->GetPosition(), {4, 7, 1.5f});
    EXPECT_FLOAT_EQ(child->GetRotation(), 120);
    // At 120 degrees the up direction is (-sin 120, cos 120); it has length 1, so the scales do
    // not enter.
    ExpectNear(Vec3(child->Up(), 0), {-0.8660254f, -0.5f, 0});
    // The scales multiply axis by axis, 2 * 0.5, 3 * 2 and 1 * 1, whatever the rotations are.
    ExpectNear(child->GetLossyScale(), {1, 6, 1});
    // (1, 0) scaled to (0.5, 0), turned to (0.433, 0.25), moved to (1.433, 2.25), then as above.
    ExpectNear(child->TransformPoint({1, 0, 0}), {3.25f, 7.8660254f, 1.5f});
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({-3, 4, 2})), {-3, 4, 2});
}

TEST_F(TransformTest, SettingTheWorldPositionOrRotationUnderAParentLandsThere) {
    child->SetParent(parent, false);
    child->SetPosition({-2, 3, 0});
    child->SetRotation(-45);
    ExpectNear(child->GetPosition(), {-2, 3, 0});
    EXPECT_FLOAT_EQ(child->GetRotation(), -45);
    // -45 minus the parent's 90, expected as -135 and not wrapped to 225.
    EXPECT_FLOAT_EQ(child->GetLocalRotation(), -135);
    // 12 to the left of the parent lies along its turned y axis (scale 3), 2 below along its x (scale 2).
    ExpectNear(child->GetLocalPosition(), {-2.f / 2, 12.f / 3, -1});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementUnlessAskedNotTo) {
    child->SetLocalPosition({3, 4, 0});
    child->SetLocalRotation(45);
    child->SetLocalScale({2, 2, 1});

    child->SetParent(parent);
    EXPECT_EQ(child->GetParent(), parent);
    ExpectNear(child->GetPosition(), {3, 4, 0});
    EXPECT_FLOAT_EQ(child->GetRotation(), 45);
    ExpectNear(child->GetLocalScale(), {2, 2, 1}); // scale stays local

    // Without a parent local and world values are the same, so the kept world placement shows up
    // as the local one.
    child->SetParent(nullptr);
    ExpectNear(child->GetLocalPosition(), {3, 4, 0});
    EXPECT_FLOAT_EQ(child->GetLocalRotation(), 45);

    child->SetParent(parent, false);
    ExpectNear(child->GetLocalPosition(), {3, 4, 0});
    // (3, 4) is scaled to (6, 12), turned to (-12, 6) and moved to (-2, 11).
    ExpectNear(child->GetPosition(), parent->TransformPoint({3, 4, 0}));
    EXPECT_FLOAT_EQ(child->GetRotation(), 135);
}

TEST_F(TransformTest, AParentCannotBecomeItsOwnDescendant) {
    child->SetParent(parent);
    Transform* grandchild = &CreateSceneObject("grandchild")->GetTransform();
    grandchild->SetParent(child);
    const Vec3 before = parent->GetPosition();

    // This and the next call would close a loop in the hierarchy. Both must change nothing: the
    // parent stays a root with its one child, and the walk up from the grandchild still ends
    // there.
    parent->SetParent(grandchild);
    parent->SetParent(parent);
    EXPECT_EQ(parent->GetParent(), nullptr);
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(&grandchild->Root(), parent);
    EXPECT_TRUE(grandchild->IsChildOf(*parent));
    ExpectNear(parent->GetPosition(), before);
}
} // namespace
