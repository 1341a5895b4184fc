/*
 * Compares point and circle queries with answers found another way: tables worked out by hand, the
 * geometry of the components, and the broad phase asked directly. Colliders are moved, switched
 * off, re-parented or put on other layers by code and then queried, often with no frame in
 * between, since the query itself has to notice the change. Frames are run where bodies must
 * travel or destroyed objects must go. All rounds of a test share one world, so each removes or
 * switches off what would disturb the next.
 */
#include "PhysicsFixture.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsScene.h"
#include "platform/physics/detail/WorldQueries.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class PhysicsQueryTest : public PhysicsTest {
protected:
    // A collider in play, as its component and transform place it: a circle or an unturned box.
    struct Shape {
        Collider2D* collider;
        Vec2 centre;
        float radius; // of a circle
        Vec2 half;    // of a box
        bool box;
        // How far it lies from `point`, 0 inside.
        float GapTo(Vec2 point) const {
            // Inside a circle the result is below 0, by the depth to the rim; the box branch stops
            // at 0. The caller subtracts the query's radius, so either way 0 or less means that
            // the two touch or overlap.
            if (!box) return (point - centre).Length() - radius;
            // On each axis, how far the point is past the box's side, or 0 within it. For a box at
            // (-1, 3) with half size 0.5, the point (0, 3) is 1 - 0.5 = 0.5 outside in x and 0 in
            // y, so the gap is 0.5. Past a corner both axes count and the length is the diagonal.
            const Vec2 outside{std::max(std::abs(point.x - centre.x) - half.x, 0.f),
                               std::max(std::abs(point.y - centre.y) - half.y, 0.f)};
            return outside.Length();
        }
    };
    // Every active and enabled collider on the mask.
    std::vector<Shape> ShapesOn(LayerMask mask) {
        // Worked out from components and transforms alone, without asking the physics world, so
        // that an error there cannot hide in the expected answer as well.
        std::vector<Collider2D*> colliders;
        GetEngine().FindObjectsOfType(colliders);
        std::vector<Shape> shapes;
        for (Collider2D* c : colliders) {
            if (!c->IsActiveAndEnabled() || !mask.Contains(c->GetSceneObject().GetLayer())) continue;
            const Transform& t = c->GetTransform();
            // The offset goes through the whole transform, so a parent's movement and scale count
            // too.
            const Vec2 centre = t.TransformPoint(Vec3(c->GetOffset(), 0)).XY();
            // A mirrored object has a negative scale, but its size stays positive.
            const Vec2 scale{std::abs(t.GetLossyScale().x), std::abs(t.GetLossyScale().y)};
            // A circle stays a circle under an uneven scale and takes the larger one. Ball 6 of
            // the long test below has radius 0.5 and, once scaled to 2, counts as 1.
            if (auto* circle = dynamic_cast<CircleCollider2D*>(c))
                shapes.push_back({c, centre, circle->GetRadius() * std::max(scale.x, scale.y), {}, false});
            else if (auto* box = dynamic_cast<BoxCollider2D*>(c))
                shapes.push_back(
                    {c, centre, 0, {box->GetSize().x * scale.x / 2, box->GetSize().y * scale.y / 2}, true});
            else
                ADD_FAILURE() << "no geometry for " << c->GetSceneObject().GetName();
        }
        return shapes;
    }
};

// The area's half width is 5, so x = 5 is on its edge and still found, while 5.01 is not. The
// balloon lies inside the area, which makes the mask decide between them.
TEST_F(PhysicsQueryTest, OverlapPointFindsCollidersOnTheMaskIncludingTriggers) {
    SceneObject* area = Place("Area", {0, 0}, 4);
    AddBox(area, {10, 10}, true);
    SceneObject* balloon = Place("Balloon", {1, 1}, 1);
    AddCircle(balloon, 0.5f);

    struct Case {
        Vec2 point;
        LayerMask mask;
        SceneObject* expected;
    } cases[] = {
        {{1, 1}, LayerMask::Of(1), balloon},              // the balloon alone on its layer
        {{1, 1}, LayerMask::Of(4), area},                 // the trigger, through its own layer
        {{1, 1}, LayerMask{(1u << 1) | (1u << 4)}, area}, // both match: the one created first
        {{1, 1}, LayerMask::Of(2), nullptr},              // nothing on that layer
        {{3, 3}, LayerMask::Of(1), nullptr},              // outside the balloon
        {{5, 0}, LayerMask::Of(4), area},                 // on the box's edge
        {{5.01f, 0}, LayerMask::Of(4), nullptr},
        {{1, 1}, LayerMask::All(), area},
    };
    for (const Case& c : cases) {
        Collider2D* found = Physics2D::OverlapPoint(c.point, c.mask);
        EXPECT_EQ(found ? &found->GetSceneObject() : nullptr, c.expected)
            << "point (" << c.point.x << ", " << c.point.y << ") mask " << c.mask.value;
    }
}

// No frame runs in this test, so each query has to bring the collider up to date by itself.
// Switching off the object and switching off only its collider must both hide it.
TEST_F(PhysicsQueryTest, OverlapPointSeesMovesByCodeAtOnceAndSkipsInactiveOrDisabledColliders) {
    SceneObject* box = Place("Box", {0, 0});
    BoxCollider2D* collider = AddBox(box, {1, 1});
    ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);

    box->GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), collider);

    box->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    box->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), collider);
    collider->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
}

// A mask with few colliders on it is answered from those colliders, a crowded one through the broad
// phase: both must give the same answers, for every kind of collider and after every kind of change.
TEST_F(PhysicsQueryTest, OverlapPointAnswersAlikeOnFewAndOnManyColliders) {
    // The same scene is built with 0 and with 20 extra colliders on the mask, so that both ways of
    // answering face the same points and expected objects.
    for (int crowd : {0, 20}) {
        SCOPED_TRACE("crowd " + std::to_string(crowd));
        SceneObject* area = Place("Area", {0, 0}, 4);
        AddBox(area, {10, 10}, true);
        SceneObject* edge = Place("Edge", {0, 0}, 4);
        edge->AddComponent<EdgeCollider2D>()->SetPoints({{-5, 3}, {5, 3}});
        SceneObject* ball = Ball("Ball", {20, 0}, 1, {50, 0}); // moves one unit in a step
        ball->SetLayer(4);
        // The holder stays off layer 4, so a hit near it can only come from its child, which has
        // no body of its own.
        SceneObject* holder = Ball("Holder", {-20, 0}, 0.1f);
        SceneObject* child = Place("Child", {-20, 2}, 4);
        child->GetTransform().SetParent(&holder->GetTransform());
        AddCircle(child, 0.5f); // on the holder's body
        SceneObject* moved = Place("Moved", {0, 20}, 5);
        AddBox(moved, {1, 1});
        // The child is left out because it belongs to the holder and goes with it.
        std::vector<SceneObject*> made{area, edge, ball, holder, moved};
        for (int i = 0; i < crowd; ++i) {
            // The crowd is there only to be counted: it stands at y = 100, far from the points
            // asked about.
            made.push_back(Place("Crowd", {100.f + float(i) * 3, 100}, 4));
            AddCircle(made.back(), 1);
        }
        RunFrame();
        // Changed after the frame, when the collider has already been built on layer 5, so the
        // layer has to be followed and not just read once.
        moved->SetLayer(4);

        // The ball of radius 1 goes from x = 20 to 21 and then covers 20 to 22: 19.5 was inside it
        // before the step and is free after it.
        struct Case {
            Vec2 point;
            SceneObject* expected;
        } cases[] = {
            {{1, 1}, area},        // inside the trigger only
            {{0, 3}, area},        // on the edge, which holds no point itself, and in the trigger
            {{21, 0}, ball},       // where the ball went in the step
            {{19.5f, 0}, nullptr}, // where it was
            {{-20, 2.2f}, child},  // the child collider on the holder's body
            {{0, 20}, moved},      // a collider that came onto the layer after it was built
            {{50, 50}, nullptr},
        };
        for (const Case& c : cases) {
            Collider2D* found = Physics2D::OverlapPoint(c.point, LayerMask::Of(4));
            EXPECT_EQ(found ? &found->GetSceneObject() : nullptr, c.expected)
                << "point (" << c.point.x << ", " << c.point.y << ")";
        }
        // Taking the collider off the layer must drop it as promptly as putting it on added it.
        moved->SetLayer(5);
        EXPECT_EQ(Physics2D::OverlapPoint({0, 20}, LayerMask::Of(4)), nullptr);
        area->SetActive(false);
        EXPECT_EQ(Physics2D::OverlapPoint({1, 1}, LayerMask::Of(4)), nullptr);
        for (SceneObject* o : made)
            Destroy(o);
        RunFrame();
    }
}

// Queries sync only what told of a change; each way code can move a collider must be seen.
TEST_F(PhysicsQueryTest, OverlapPointSeesEveryKindOfChangeByCode) {
    // Each row makes one change to a box one unit wide that sits under a parent and a grandparent,
    // all at the origin. The box must then be found at one point and be missing at another.
    struct Case {
        const char* what;
        std::function<void(SceneObject& grandparent, SceneObject& parent, SceneObject& box)> change;
        Vec2 found;   // where the box is now
        Vec2 missing; // where it was
        LayerMask mask = LayerMask::Of(0);
    } cases[] = {
        {"grandparent moved",
         [](SceneObject& g, SceneObject&, SceneObject&) {
             g.GetTransform().SetPosition({5, 0, 0});
         },
         {5, 0},
         {0, 0}},
        {"parent rotated about an off-centre pivot",
         [](SceneObject&, SceneObject& p, SceneObject& b) {
             b.GetTransform().SetLocalPosition({2, 0, 0});
             // Without this query the offset and the turn would be synced together, and the turn
             // of the parent would not be tested alone. A quarter turn takes the box from (2, 0)
             // to (0, 2).
             Physics2D::OverlapPoint({2, 0}); // synced at the offset first
             p.GetTransform().SetRotation(90);
         },
         {0, 2},
         {2, 0}},
        {"parent rescaled",
         [](SceneObject&, SceneObject& p, SceneObject&) {
             // The half width grows from 0.5 to 2, so 1.5 is now inside and 3 is still outside.
             p.GetTransform().SetLocalScale({4, 4, 1});
         },
         {1.5f, 0},
         {3, 0}},
        {"re-parented under a moved object",
         [](SceneObject&, SceneObject&, SceneObject& b) {
             SceneObject* other = Place("Other", {-6, 0});
             // With false the local position is kept, here (0, 0), so the box jumps to its new
             // parent at (-6, 0).
             b.GetTransform().SetParent(&other->GetTransform(), false);
         },
         {-6, 0},
         {0, 0}},
        {"layer changed",
         [](SceneObject&, SceneObject&, SceneObject& b) { b.SetLayer(3); },
         {0, 0},
         {0, 0},
         LayerMask::Of(3)},
    };
    for (const Case& c : cases) {
        SceneObject* grandparent = Place("Grandparent", {0, 0});
        SceneObject* parent = Place("Parent", {0, 0});
        parent->GetTransform().SetParent(&grandparent->GetTransform(), false);
        SceneObject* box = Place("Box", {0, 0});
        box->GetTransform().SetParent(&parent->GetTransform(), false);
        BoxCollider2D* collider = AddBox(box, {1, 1});
        // Also syncs the box at its first place, so the change that follows is a change to
        // something already known and not a first build.
        ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), collider) << c.what;
        c.change(*grandparent, *parent, *box);
        EXPECT_EQ(Physics2D::OverlapPoint(c.found, c.mask), collider) << c.what;
        // The layer row has the same point twice, but its mask differs from the default one, so it
        // still checks that the old layer no longer finds the box. Only a row with the same point
        // and the same mask would contradict itself here.
        if (c.found != c.missing || c.mask.value != LayerMask::Of(0).value) {
            EXPECT_EQ(Physics2D::OverlapPoint(c.missing, LayerMask::Of(0)), nullptr) << c.what;
        }
        Destroy(grandparent);
        RunFrame();
    }
}

TEST_F(PhysicsQueryTest, OverlapCircleCountsInsideAndTouchingButNotOutside) {
    // Targets sit on the x axis; the query circle of radius 2 is centred at the origin.
    struct Case {
        const char* what;
        float x;
        bool found;
    } cases[] = {
        {"circle inside", 1.0f, true},
        {"circle overlapping the rim", 2.2f, true},
        {"circle touching the rim", 2.5f, true}, // target radius 0.5
        {"circle just outside", 2.51f, false},
        {"box touching the rim", 2.25f, true}, // box half width 0.25, used for the box rows
        {"box just outside", 2.26f, false},
    };
    for (const Case& c : cases) {
        SceneObject* target = Place(c.what, {c.x, 0});
        // The start of the row's name picks the shape. A circle of radius 0.5 touches the query at
        // 2 + 0.5 = 2.5 and a box of half width 0.25 at 2.25.
        if (std::string(c.what).starts_with("box"))
            AddBox(target, {0.5f, 0.5f});
        else
            AddCircle(target, 0.5f);
        std::vector<Collider2D*> found;
        int count = Physics2D::OverlapCircleAll({0, 0}, 2, LayerMask::All(), found);
        EXPECT_EQ(count, c.found ? 1 : 0) << c.what;
        EXPECT_EQ(found.size(), std::size_t(count)) << c.what;
        // Switched off so that the next row counts its own target alone.
        target->SetActive(false);
    }
}

TEST_F(PhysicsQueryTest, OverlapCircleListsEachColliderOnceInCreationOrder) {
    std::vector<Collider2D*> created;
    // Created in an order that is not that of their positions, so a list sorted by place or by
    // distance would not pass.
    for (float x : {1.5f, -1.f, 0.5f, 0.f})
        created.push_back(AddCircle(Place("c", {x, 0}), 0.3f));
    SceneObject* wall = Place("Wall", {0, 0});
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-1, 1}, {0, 1}, {1, 1}, {1, -1}}); // three segments, one collider
    created.push_back(edge);
    AddCircle(Place("far", {5, 5}), 0.3f);
    AddCircle(Place("other layer", {0, 0}, 3), 0.3f);

    std::vector<Collider2D*> found;
    Physics2D::OverlapCircleAll({0, 0}, 2, LayerMask::Of(0), found);
    // Comparing whole lists checks the order, the edge being there once for its three segments,
    // and the absence of the far circle and of the one on another layer.
    EXPECT_EQ(found, created);
    // The edge has no area: a point inside the loop it draws is not in it.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}, LayerMask::Of(0)), nullptr);
}

// Circle queries keep a list of the circles between changes, with a grid over it; every answer must
// be the broad phase's, in its order, wherever the sky lies and whatever the circles' sizes. And the
// broad phase's must hold each collider the components' own geometry puts in the circle, once, and
// nothing else (within float rounding of the rim either answer is right).
TEST_F(PhysicsQueryTest, OverlapCircleAnswersAsTheBroadPhaseAndTheGeometryThroughMovesPopsAndChanges) {
    // Floats get coarser away from 0: near 30000 they are about 0.002 apart, so the far origin
    // tests rounding that the first one does not show.
    const Vec2 origins[] = {{0, 0}, {-37.3f, -52.9f}, {20000.5f, -30000.25f}};
    for (Vec2 origin : origins)
        for (LayerMask mask : {LayerMask::Of(0), LayerMask::Of(2), LayerMask::All()}) {
            SCOPED_TRACE("origin (" + std::to_string(origin.x) + ", " + std::to_string(origin.y) +
                         "), mask " + std::to_string(mask.value));
            // Everything made in a round hangs under this root, so destroying it clears the round.
            SceneObject* root = Place("Root", origin);
            auto place = [&](SceneObject* o) {
                o->GetTransform().SetParent(&root->GetTransform());
                return o;
            };
            std::vector<SceneObject*> balls;
            // Ten columns and six rows, from (-5, -4) in steps of 1.1 and 1.3, with radii of 0.2,
            // 0.35, 0.5 and 0.65. The speeds differ from ball to ball, so a step moves them apart
            // and not as one block.
            for (int i = 0; i < 60; ++i) {
                const Vec2 at{float(i % 10) * 1.1f - 5, float(i / 10) * 1.3f - 4};
                balls.push_back(place(Ball("Ball", origin + at, 0.2f + float(i % 4) * 0.15f,
                                           {float(i % 7) - 3, float(i % 5) - 2})));
                // Balls 0, 9, 18 and so on go to layer 2, which gives the second mask something to
                // find.
                if (i % 9 == 0) balls.back()->SetLayer(2);
            }
            // Moves the circle off its object's position, so an answer taken from the position
            // alone would be wrong.
            balls[3]->GetComponent<CircleCollider2D>()->SetOffset({0.4f, -0.3f});
            SceneObject* still = place(Place("Still", origin + Vec2{2, -2}));
            AddCircle(still, 0.6f)->SetOffset({0.5f, 0});
            // Touches the query at the origin of radius 2.
            SceneObject* rim = place(Place("Rim", origin + Vec2{2.5f + 5e-6f, 0}));
            AddCircle(rim, 0.5f);
            // Starts on layer 3, outside the two narrow masks; later changes bring it onto layer 0
            // and take it off again.
            SceneObject* box = place(Place("Box", origin + Vec2{-1, 3}, 3));
            AddBox(box, {1, 1});

            const b2World& world = PhysicsWorld::Current()->Scene().World();
            std::vector<Collider2D*> found, expected;
            // How close to the rim either answer is accepted. It grows with the distance from 0:
            // 0.001 at the first origin and about 0.051 at the last.
            const float rounding = 1e-3f + 1e-6f * (std::abs(origin.x) + std::abs(origin.y));
            const auto byId = [](const Collider2D* a, const Collider2D* b) {
                return a->GetInstanceID() < b->GetInstanceID();
            };
            // Checks one query in three steps: the same list as the broad phase, strictly
            // ascending ids, and agreement with the shapes. The last step is needed because the
            // first two would pass if both lists lacked the same collider.
            auto agreeWith = [&](const std::vector<Shape>& shapes, const char* when, Vec2 at, float radius) {
                const Vec2 centre = origin + at;
                Physics2D::OverlapCircleAll(centre, radius, mask, found);
                detail::WorldQueries::OverlapCircleAll(world, centre, radius, mask, expected);
                ASSERT_EQ(found, expected)
                    << when << " at (" << at.x << ", " << at.y << "), radius " << radius;
                // Looks for a neighbour pair that is not strictly ascending, which catches a wrong
                // order and a duplicate alike. The binary search below relies on this order.
                ASSERT_TRUE(std::adjacent_find(found.begin(), found.end(),
                                               [&](Collider2D* a, Collider2D* b) { return !byId(a, b); }) ==
                            found.end())
                    << when << ": in ascending instance id, each once";
                std::size_t listed = 0;
                for (const Shape& shape : shapes) {
                    const float gap = shape.GapTo(centre) - radius;
                    const bool in = std::binary_search(found.begin(), found.end(), shape.collider, byId);
                    // Counted before the rim check can skip the shape, so a collider near the rim
                    // still enters the total.
                    listed += in;
                    if (gap > -rounding && gap <= rounding) continue;
                    // Here the collider is clearly inside or clearly outside, so the geometry
                    // alone decides.
                    ASSERT_EQ(in, gap <= 0)
                        << when << ": " << shape.collider->GetSceneObject().GetName() << " " << gap
                        << " off the rim of the query at (" << at.x << ", " << at.y << "), radius " << radius;
                }
                // Every listed collider should have been met among the shapes. If the list is
                // longer, it holds one that is inactive, disabled or off the mask.
                ASSERT_EQ(listed, found.size()) << when << ": a collider not in play on the mask was listed";
            };
            auto agreeAt = [&](const char* when, Vec2 at, float radius) {
                // Takes the shapes afresh, as this is called in the middle of a change, right
                // after something was moved or switched off.
                agreeWith(ShapesOn(mask), when, at, radius);
            };
            // Steps finer than a cell, across cell borders, from points to radii that hold everything.
            auto agree = [&](const char* when) {
                // Taken once for the whole sweep, since nothing moves while it runs; that saves
                // gathering them for about a thousand queries.
                const std::vector<Shape> shapes = ShapesOn(mask);
                for (float radius : {0.f, 0.5f, 2.f, 5.f, 100.f})
                    for (float x = -7; x <= 7; x += 0.7f)
                        for (float y = -6; y <= 6; y += 1.3f) {
                            agreeWith(shapes, when, {x, y}, radius);
                            // A fatal assertion leaves only the lambda it stands in, so each
                            // caller has to look for the failure and stop too.
                            if (testing::Test::HasFatalFailure()) return;
                        }
            };
            // The changes run in this order and add up: a ball switched off in one stays off until
            // a later one brings it back, so a new entry has to fit the state the earlier ones
            // leave.
            const std::pair<const char*, std::function<void()>> changes[] = {
                {"set up", [] {}},
                {"a step", [&] { RunFrame(); }},
                {"pops between queries",
                 [&] {
                     // Fifteen balls go one at a time, with three queries after each, so the kept
                     // list has to lose single circles again and again and not be checked only at
                     // the end.
                     for (int i = 0; i < 60; i += 4) {
                         balls[std::size_t(i)]->SetActive(false);
                         for (Vec2 at : {Vec2{0, 0}, Vec2{-3.3f, 1.9f}, Vec2{4.4f, -2.6f}})
                             agreeAt("a pop", at, 2.5f);
                     }
                     still->SetActive(false);
                 }},
                {"a move by code",
                 [&] {
                     balls[1]->GetTransform().SetPosition({origin.x + 0.3f, origin.y + 0.2f, 0});
                 }},
                {"a move by code between queries",
                 [&] {
                     // Asked first, so that the list already exists when the ball moves and has to
                     // be corrected, not just built.
                     agreeAt("before the move", {0, 0}, 3);
                     balls[8]->GetTransform().SetPosition(
                         {origin.x + 40, origin.y - 25, 0}); // far off the grid
                     agreeAt("after the move", {40, -25}, 1);
                 }},
                {"a layer change", [&] { balls[2]->SetLayer(2); }},
                {"a circle from another layer", [&] { balls[9]->SetLayer(0); }},
                {"a teleport on another layer between queries",
                 [&] {
                     // Ball 18 is on layer 2 and starts more than 3 units from the origin. With
                     // the mask of layer 0 its jump must change nothing; with the other two masks
                     // it must now be listed.
                     agreeAt("before the teleport", {0, 0}, 3);
                     balls[18]->GetTransform().SetPosition({origin.x, origin.y, 0});
                     agreeAt("after the teleport", {0, 0}, 3);
                 }},
                {"a rescale",
                 [&] {
                     balls[6]->GetTransform().SetLocalScale({2, 2, 1});
                 }},
                {"a new radius, wider than a cell",
                 [&] { balls[7]->GetComponent<CircleCollider2D>()->SetRadius(1.2f); }},
                {"a circle over the whole sky",
                 [&] {
                     // With radius 30 it covers every point of the sweep, whose farthest corner is
                     // less than 11 from its centre.
                     AddCircle(place(Place("Huge", origin + Vec2{1, 1})), 30);
                 }},
                {"the huge circle switched off",
                 [&] {
                     Collider2D* huge = nullptr;
                     // It was made inside an earlier change, so it has to be found again by name
                     // among the root's children.
                     for (Transform* t : root->GetTransform().Children())
                         if (t->GetSceneObject().GetName() == "Huge")
                             huge = t->GetSceneObject().GetComponent<Collider2D>();
                     ASSERT_NE(huge, nullptr);
                     // Makes sure that the huge circle is in use by a query before it is switched
                     // off.
                     agreeAt("before it goes", {0, 0}, 1);
                     huge->SetEnabled(false);
                 }},
                {"a still collider switched off",
                 [&] { still->GetComponent<Collider2D>()->SetEnabled(false); }},
                {"a box on the layer", [&] { box->SetLayer(0); }},
                {"the box off it again", [&] { box->SetLayer(3); }},
                {"the popped ones back",
                 [&] {
                     for (int i = 0; i < 60; i += 4)
                         balls[std::size_t(i)]->SetActive(true);
                     // Only the object comes back: its collider was disabled by an earlier change,
                     // and nothing here enables it.
                     still->SetActive(true);
                 }},
                {"a collider on a ball's body",
                 [&] {
                     SceneObject* child = Place("Child", origin + Vec2{1, 1});
                     // The child has no body of its own and rides on ball 5, so later steps must
                     // carry its circle along, and the next change takes that body away.
                     child->GetTransform().SetParent(&balls[5]->GetTransform());
                     AddCircle(child, 0.3f);
                 }},
                {"its body gone from under the child",
                 [&] { balls[5]->GetComponent<Rigidbody2D>()->SetEnabled(false); }},
                {"more steps", [&] { RunFrames(5); }},
            };
            for (const auto& [when, change] : changes) {
                change();
                // A change can fail by itself, in its own queries or assertions; going on would
                // bury that failure under later ones.
                if (HasFatalFailure()) return;
                agree(when);
                if (HasFatalFailure()) return;
            }
            // Asks on layer 0 whatever mask the round used, because the rim circle is there. After
            // all the changes it must still be listed exactly once.
            Physics2D::OverlapCircleAll(origin, 2, LayerMask::Of(0), found);
            EXPECT_EQ(std::count(found.begin(), found.end(), rim->GetComponent<Collider2D>()), 1)
                << "the circle at the edge of the query's box";
            Destroy(root);
            RunFrame();
        }
}

TEST_F(PhysicsQueryTest, APolygonCoversTheConvexHullOfItsPoints) {
    auto* arrow = Place("Arrow", {0, 0})->AddComponent<PolygonCollider2D>();
    arrow->SetPoints({{-1, -1}, {0, 1}, {1, -1}, {0, 0}}); // (0, 0) makes a notch that the hull fills
    // Below the notch at (0, 0) the drawn outline is open, so (0, -0.5) is found only because the
    // hull closes it.
    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f}), arrow);
    // Within the bounds of the points, but at y = 0.9 the hull reaches only to x = 0.05.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), nullptr);
}

TEST_F(PhysicsQueryTest, QueriesRefuseNonFiniteInputWithAWarning) {
    AddCircle(Place("c", {0, 0}), 1);
    // Starts with an entry, so an empty list afterwards shows that a refused query clears it too.
    std::vector<Collider2D*> found{nullptr};
    EXPECT_EQ(Physics2D::OverlapPoint({NAN, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, -1, LayerMask::All(), found), 0);
    EXPECT_TRUE(found.empty());
    // One warning for each refused query: the point that is not a number and the negative radius.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

} // namespace
