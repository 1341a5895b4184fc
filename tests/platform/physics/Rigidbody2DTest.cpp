/*
 * Steps bodies and colliders by whole frames of 0.02 s and compares positions, velocities and
 * point queries with values worked out by hand. Bodies move their objects, objects moved by code
 * move their bodies, and colliders follow the body they hang on, so most tests change one of these
 * and read the result from another. Physics2D::OverlapPoint shows where a shape really is, apart
 * from what the component's own fields say. The final tests cover values read from scene data,
 * shapes changed while running, and input that must be refused or clamped with one warning.
 */
#include "PhysicsFixture.h"

namespace {

class PhysicsBodyTest : public PhysicsTest {};

// Ten steps of 0.02 s at (2, -1) give (0.4, -0.2). The velocity is compared exactly, since no
// force acts on the ball to change it.
TEST_F(PhysicsBodyTest, VelocityMovesTheObjectOneStepPerFixedStep) {
    SceneObject* ball = Ball("Ball", {0, 0}, 0.5f, {2, -1});
    RunFrames(10); // 0.2 s
    EXPECT_NEAR(PositionOf(ball).x, 0.4f, 1e-4f);
    EXPECT_NEAR(PositionOf(ball).y, -0.2f, 1e-4f);
    EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->GetVelocity(), (Vec2{2, -1}));
}

// At a scale of 0.01 a frame adds 0.0002 s. After 99 frames that makes 0.0198 s, short of a step;
// two more reach 0.0202 s, so exactly one step runs and moves the ball by 0.02. Using two frames
// rather than one leaves room for rounding in the sum.
TEST_F(PhysicsBodyTest, TimeScaleZeroStopsSteppingAndASmallScaleStepsRarely) {
    SceneObject* ball = Ball("Ball", {0, 0}, 0.5f, {1, 0});
    Time::SetTimeScale(0);
    RunFrames(100);
    EXPECT_EQ(PositionOf(ball).x, 0);

    Time::SetTimeScale(0.01f); // one step per 100 frames of 0.02 s
    RunFrames(99);
    EXPECT_EQ(PositionOf(ball).x, 0);
    RunFrames(2);
    EXPECT_NEAR(PositionOf(ball).x, 0.02f, 1e-5f);
    Time::SetTimeScale(1);
}

// The force of 10 on mass 2 adds 5 * 0.02 = 0.1 to the velocity. Five more frames must not add to
// it, so the force has to be forgotten once its step is done.
TEST_F(PhysicsBodyTest, AddForceActsOverTheComingStepOnly) {
    SceneObject* ball = Ball("Ball", {0, 0}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetMass(2);
    rb->AddForce({10, 0}); // a = 5, over one step of 0.02 s
    RunFrame();
    EXPECT_NEAR(rb->GetVelocity().x, 0.1f, 1e-5f);
    RunFrames(5);
    EXPECT_NEAR(rb->GetVelocity().x, 0.1f, 1e-5f);
}

// The balls stand 5 apart and move only vertically, so they cannot touch. After 1 s the plain one
// falls at 10 and the floating one rises at 0.5 * 10 = 5. The dragged one is still about 2 * e^-5,
// or 0.013, short of its terminal speed, well inside the tolerance of 0.1.
TEST_F(PhysicsBodyTest, GravityScaleAndDragShapeTheFall) {
    Physics2D::SetGravity({0, -10});
    SceneObject* plain = Ball("Plain", {0, 0}, 0.5f);
    SceneObject* floating = Ball("Floating", {5, 0}, 0.5f);
    floating->GetComponent<Rigidbody2D>()->SetGravityScale(-0.5f);
    SceneObject* dragged = Ball("Dragged", {10, 0}, 0.5f);
    dragged->GetComponent<Rigidbody2D>()->SetLinearDrag(5);
    SceneObject* kinematic = Ball("Kinematic", {15, 0}, 0.5f, {0, 1});
    // The velocity of 1 was given while the body was dynamic and must survive the change of type,
    // since the body is expected to rise 1 unit in 1 s.
    kinematic->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::KINEMATIC);
    RunFrames(50); // 1 s
    EXPECT_NEAR(plain->GetComponent<Rigidbody2D>()->GetVelocity().y, -10, 1e-3f);
    EXPECT_NEAR(floating->GetComponent<Rigidbody2D>()->GetVelocity().y, 5, 1e-3f);
    // Drag 5 holds the fall near its terminal speed g / drag = 2.
    EXPECT_NEAR(dragged->GetComponent<Rigidbody2D>()->GetVelocity().y, -2, 0.1f);
    EXPECT_EQ(kinematic->GetComponent<Rigidbody2D>()->GetVelocity(), (Vec2{0, 1})); // gravity leaves it alone
    EXPECT_NEAR(PositionOf(kinematic).y, 1, 1e-4f);
}

TEST_F(PhysicsBodyTest, MovesByCodeAreFollowedAndVelocityIsKept) {
    SceneObject* ball = Ball("Ball", {0, 0}, 0.5f, {1, 0});
    RunFrames(5);
    // The next step has to start from the new place: 10 + 1 * 0.02 = 10.02. The z of 3 has no
    // meaning in 2D physics, so writing the body's position back must leave it alone.
    ball->GetTransform().SetPosition({10, 10, 3});
    RunFrame();
    EXPECT_NEAR(PositionOf(ball).x, 10.02f, 1e-4f);
    EXPECT_NEAR(PositionOf(ball).y, 10, 1e-4f);
    EXPECT_EQ(ball->GetTransform().GetPosition().z, 3);
}

TEST_F(PhysicsBodyTest, InactiveBodiesAreOutOfTheSimulationAndRejoinWhereTheirTransformIs) {
    SceneObject* ball = Ball("Ball", {0, 0}, 0.5f, {1, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // The wall spans x from 0.3 to 0.5 and the ball reaches 0.5, so they overlap. Were the ball
    // simulated, it would be pushed aside during the frames below.
    SceneObject* wall = Place("Wall", {0.4f, 0});
    AddBox(wall, {0.2f, 4});
    ball->SetActive(false);
    EXPECT_FALSE(rb->IsInSimulation());
    RunFrames(5);
    EXPECT_EQ(PositionOf(ball).x, 0); // neither moved nor pushed out of the wall

    // The transform and the velocity are both changed while the body is out. From (-5, 0) at 3
    // units a second, ten steps lead to y = 0.6.
    ball->GetTransform().SetPosition({-5, 0, 0});
    rb->SetVelocity({0, 3}); // written while out: it rejoins with this velocity
    ball->SetActive(true);
    RunFrames(10);
    EXPECT_NEAR(PositionOf(ball).x, -5, 1e-4f);
    EXPECT_NEAR(PositionOf(ball).y, 0.6f, 1e-4f);
    EXPECT_EQ(rb->GetVelocity(), (Vec2{0, 3}));
}

TEST_F(PhysicsBodyTest, ScalingABodyScalesItsCollider) {
    SceneObject* balloon = Ball("Balloon", {0, 0}, 1);
    SceneObject* box = Place("Box", {10, 0});
    AddBox(box, {2, 2});
    RunFrame();
    ASSERT_NE(Physics2D::OverlapPoint({0.5f, 0}), nullptr);

    // The radius becomes 1 * 0.3, so 0.29 is inside and 0.5 is not. No frame runs between the
    // scaling and the query, so the query must already see the new size.
    balloon->GetTransform().SetLocalScale({0.3f, 0.3f, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0.29f, 0}), nullptr);

    // The box at x = 10 now spans 8 to 12, which holds 11.9, and reaches 0.5 up and down, which
    // leaves 0.6 outside.
    box->GetTransform().SetLocalScale({2, 0.5f, 1}); // 4 wide, 1 high
    EXPECT_NE(Physics2D::OverlapPoint({11.9f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0.6f}), nullptr);
}

TEST_F(PhysicsBodyTest, CollidersFollowTheNearestBodyOnTheirObjectOrAParent) {
    SceneObject* parent = Place("Parent", {0, 0});
    parent->GetTransform().SetRotation(90);
    auto* col = AddCircle(parent, 0.5f); // added before the body: order does not matter
    auto* rb = AddBody(parent, {1, 0});
    SceneObject* child = Place("Child", {0, 0});
    // The parent is set first because the local position that follows is measured in the parent's
    // turned frame.
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    child->GetTransform().SetLocalPosition({0, 2, 0}); // (-2, 0) in the world, the parent being turned
    auto* childCol = AddBox(child, {0.5f, 0.5f});
    SceneObject* loose = Place("Loose", {0, -5});
    auto* looseCol = AddCircle(loose, 0.5f);

    // The parent ends at (1, 0) and carries the child from (-2, 0) to (-1, 0). The query at the
    // old place shows that no shape was left behind.
    RunFrames(50); // 1 s to the right
    EXPECT_EQ(col->GetAttachedRigidbody(), rb);
    EXPECT_EQ(childCol->GetAttachedRigidbody(), rb);
    // Loose has no body on itself and no parent, so its collider stays unattached.
    EXPECT_EQ(looseCol->GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-1, 0}), childCol);
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), nullptr);

    rb->SetEnabled(false); // the child's box is static now, where it stands
    EXPECT_EQ(childCol->GetAttachedRigidbody(), rb) << "answers its last body until rebuilt";
    // These frames give the collider time to be rebuilt without the body. It must then still be
    // found at (-1, 0), not at the place where it began.
    RunFrames(5);
    EXPECT_EQ(childCol->GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-1, 0}), childCol);
}

// A body moved by its step tells only what lies below it: a body on a child object is carried along,
// and a collider on a child stays on the moving body.
TEST_F(PhysicsBodyTest, ABodyBelowAMovingBodyIsCarriedAlong) {
    SceneObject* parent = Ball("Parent", {0, 0}, 0.5f, {1, 0});
    SceneObject* child = Place("Child", {0, 2});
    child->GetTransform().SetParent(&parent->GetTransform());
    // The child's own velocity is zero, so the distance it covers comes from the parent.
    AddBody(child);
    AddCircle(child, 0.25f);
    SceneObject* grandchild = Place("Grandchild", {0, 4});
    grandchild->GetTransform().SetParent(&child->GetTransform());
    // With no body of its own, this box hangs on the child's body, the nearest one above it.
    auto* box = AddBox(grandchild, {0.5f, 0.5f});

    RunFrames(50); // 1 s to the right
    EXPECT_NEAR(PositionOf(parent).x, 1, 0.02f);
    // The tolerance is wider than the parent's: 0.05 lets the child trail by up to two steps of
    // 0.02.
    EXPECT_NEAR(PositionOf(child).x, 1, 0.05f);
    EXPECT_NEAR(PositionOf(child).y, 2, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint(PositionOf(grandchild)), box);
    EXPECT_NEAR(PositionOf(grandchild).x, PositionOf(child).x, 1e-4f);
}

// One object carries a body and four kinds of collider, so each component must read its own
// attributes and nested point lists without disturbing the others.
TEST_F(PhysicsBodyTest, ComponentsReadTheirFieldsFromData) {
    std::vector<SceneObject*> roots = AddObjects(R"(<scene>
      <object name="Lift" layer="1">
        <transform position="0 0 0"/>
        <component type="Rigidbody2D" bodyType="KINEMATIC" mass="3" linearDrag="0.5" angularDrag="1"
                   gravityScale="-2" fixedRotation="true"/>
        <component type="BoxCollider2D" size="2 4" offset="1 0" isTrigger="true" friction="0.1" bounciness="0.5"/>
        <component type="CircleCollider2D" radius="0.25"/>
        <component type="PolygonCollider2D"><points><item>0 0</item><item>1 0</item><item>0 1</item></points></component>
        <component type="EdgeCollider2D"><points><item>0 0</item><item>0 5</item></points></component>
      </object></scene>)");
    // Asserted because the next line takes the first root; the load error explains a failure.
    ASSERT_EQ(roots.size(), 1u) << LastLoadError();
    SceneObject* lift = roots[0];
    auto* rb = lift->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->GetBodyType(), RigidbodyType2D::KINEMATIC);
    EXPECT_EQ(rb->GetMass(), 3);
    EXPECT_EQ(rb->GetLinearDrag(), 0.5f);
    EXPECT_EQ(rb->GetAngularDrag(), 1);
    EXPECT_EQ(rb->GetGravityScale(), -2);
    EXPECT_TRUE(rb->GetFixedRotation());
    auto* box = lift->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->GetSize(), (Vec2{2, 4}));
    EXPECT_EQ(box->GetOffset(), (Vec2{1, 0}));
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->GetFriction(), 0.1f);
    EXPECT_EQ(box->GetBounciness(), 0.5f);
    EXPECT_EQ(lift->GetComponent<CircleCollider2D>()->GetRadius(), 0.25f);
    EXPECT_EQ(lift->GetComponent<PolygonCollider2D>()->GetPoints().size(), 3u);
    EXPECT_EQ(lift->GetComponent<EdgeCollider2D>()->GetPoints().back(), (Vec2{0, 5}));
    // Size (2, 4) at offset (1, 0) covers x from 0 to 2 and y from -2 to 2, so (1.9, 1.9) lies in
    // the box and outside the other three shapes. The mask selects the layer given in the data,
    // and the hit shows that the query returns triggers too.
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 1.9f}, LayerMask::Of(1)), box);
}

TEST_F(PhysicsBodyTest, EdgePointsAndBoxSizeCanChangeAtRunTime) {
    SceneObject* area = Place("Area", {0, 0});
    // The box is a trigger because the ball further down starts inside it and must be free to
    // move.
    auto* box = AddBox(area, {1, 1}, true);
    box->SetSize({20, 30});
    // Half of (20, 30) is (10, 15), so the point is just inside; with the first size the box
    // reached only 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({9.9f, 14.9f}), box);

    SceneObject* loop = Place("Loop", {0, 0});
    auto* edge = loop->AddComponent<EdgeCollider2D>();
    // The last point repeats the first, which closes the loop. Unhindered, the ball would travel
    // 10 units in the 50 frames, so staying short of x = 3 shows that the edge stopped it.
    edge->SetPoints({{-3, 5}, {-3, -5}, {3, -5}, {3, 5}, {-3, 5}});
    SceneObject* ball = Ball("Ball", {0, 0}, 0.5f, {10, 0});
    RunFrames(50);
    EXPECT_LT(PositionOf(ball).x, 3) << "the loop is solid from the inside";
    EXPECT_GT(PositionOf(ball).x, -3);
}

// Each case applies one bad value to a fresh ball. The exact text must appear once and no other
// warning may join it, so the value has to be caught in one place.
TEST_F(PhysicsBodyTest, BadInputIsWarnedAboutByObjectAndNeverReachesBox2D) {
    struct Case {
        const char* what;
        std::function<void(SceneObject*)> apply;
        const char* warning;
    } cases[] = {
        {"NaN velocity",
         [](SceneObject* o) {
             o->GetComponent<Rigidbody2D>()->SetVelocity({NAN, 0});
         },
         "Rigidbody2D on Ball (SceneObject): velocity (nan, 0) is not finite; ignored."},
        {"infinite force",
         [](SceneObject* o) {
             o->GetComponent<Rigidbody2D>()->AddForce({0, INFINITY});
         },
         "Rigidbody2D on Ball (SceneObject): force (0, inf) is not finite; ignored."},
        {"NaN position",
         [](SceneObject* o) {
             // The transform itself takes the value; the warning comes from the body, which keeps
             // its last good position when it follows the object.
             o->GetTransform().SetPosition({NAN, 1, 0});
         },
         "Rigidbody2D on Ball (SceneObject): position (nan, 1) is not finite; the body stays at (0, 0)."},
        {"negative mass", [](SceneObject* o) { o->GetComponent<Rigidbody2D>()->SetMass(-1); },
         "Rigidbody2D on Ball (SceneObject): mass -1 is outside 0.0001 to 1e+06; using 0.0001."},
        {"zero box",
         [](SceneObject* o) {
             AddBox(o, {0, 1});
         },
         "BoxCollider2D on Ball (SceneObject): size (0, 1) at scale (1, 1) is below 0.01; clamped."},
        {"negative radius", [](SceneObject* o) { o->GetComponent<CircleCollider2D>()->SetRadius(-2); },
         "CircleCollider2D on Ball (SceneObject): radius -2 at scale (1, 1) is below 0.005; clamped."},
        {"zero scale",
         [](SceneObject* o) {
             // The radius field stays at 0.5, but 0.5 * 0 falls below the smallest allowed radius.
             // Size limits therefore apply after scaling.
             o->GetTransform().SetLocalScale({0, 0, 1});
         },
         "CircleCollider2D on Ball (SceneObject): radius 0.5 at scale (0, 0) is below 0.005; clamped."},
        {"two-point polygon",
         [](SceneObject* o) {
             o->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}});
         },
         "PolygonCollider2D on Ball (SceneObject): needs 3 to 8 points, got 2; ignored."},
        {"nine-point polygon",
         [](SceneObject* o) { o->AddComponent<PolygonCollider2D>()->SetPoints(std::vector<Vec2>(9)); },
         "PolygonCollider2D on Ball (SceneObject): needs 3 to 8 points, got 9; ignored."},
        {"flat polygon",
         [](SceneObject* o) {
             // Three points pass the count check, but they lie on one line and enclose no area.
             // This is found separately, with the scale taken into account.
             o->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
         },
         "PolygonCollider2D on Ball (SceneObject): its points at scale (1, 1) enclose no area; it has no "
         "shape."},
        {"one-point edge",
         [](SceneObject* o) {
             o->AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}});
         },
         "EdgeCollider2D on Ball (SceneObject): needs at least 2 points, got 1; ignored."},
        {"edge in one spot",
         [](SceneObject* o) {
             // Two points satisfy the minimum for an edge, but they coincide, so no segment can be
             // built.
             o->AddComponent<EdgeCollider2D>()->SetPoints({{1, 1}, {1, 1}});
         },
         "EdgeCollider2D on Ball (SceneObject): its points at scale (1, 1) are all in one spot; it has no "
         "shape."},
    };
    for (const Case& c : cases) {
        log.Clear();
        SceneObject* ball = Ball("Ball", {0, 0}, 0.5f);
        // One frame puts the ball into the simulation with good values before the bad one arrives.
        RunFrame();
        c.apply(ball);
        // Several frames run so that a warning repeated on each step would push the count above
        // one.
        RunFrames(3);
        EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1) << c.what << "\n"
                                                              << (log.lines.empty() ? "" : log.lines[0].text);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.what;
        // Taken out so that the next ball, created at the same place, does not overlap this one.
        ball->SetActive(false);
    }
}

} // namespace
