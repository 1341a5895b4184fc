/*
 * Checks how the camera's view places the borders, their spawn segments and the game area, how
 * components act when a part is missing or of the wrong kind, and how borders launch and push
 * bodies. Most tests load a playfield, run a frame so that its components read the view, change
 * something and run again. The view starts 6 wide and 10 high around the origin and the borders
 * are 10 thick, from which the expected coordinates follow.
 */
#include <set>

#include "PlayfieldScene.h"
#include "platform/base/Application.h"
#include "platform/base/Time.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/camera/CameraBorders.h"

namespace {
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// Expected placement of one border. The direction is a unit vector pointing from the border into
// the view.
struct EdgeCase {
    const char* edge;
    Vec2 boxSize;
    Vec2 position;
    Vec2 spawnStart;
    Vec2 spawnEnd;
    Vec2 direction;
    // Found by GoogleTest when it prints the parameter, so a failure shows the edge's name instead
    // of raw bytes.
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.edge; }
};

class BorderPlacementTest : public PlayfieldTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(BorderPlacementTest, BoxLiesOutsideItsEdgeWithTheSpawnSegmentOnItsCentreLine) {
    const EdgeCase& c = GetParam();
    AddPlayfield();
    RunFrame();
    BorderController& border = BorderOf(c.edge);
    EXPECT_TRUE(border.IsReady());
    ExpectNear(border.GetComponent<BoxCollider2D>()->GetSize(), c.boxSize, "box size");
    ExpectNear(border.GetTransform().GetPosition().XY(), c.position, "box centre");
    // The borders lie at depth 0 although the camera that places them is at -10.
    EXPECT_EQ(border.GetTransform().GetPosition().z, 0.f);
    ExpectNear(border.spawnStartPoint, c.spawnStart, "spawn start");
    ExpectNear(border.spawnEndPoint, c.spawnEnd, "spawn end");
    EXPECT_EQ(border.direction, c.direction);
}

// The view reaches 3 to each side and 5 up and down. The top box is 6 + 2 * 10 = 26 wide, covering
// the corners, and its centre is at 5 + 10 / 2 = 10; the left one is 10 + 20 = 30 high with its
// centre at -3 - 5 = -8. The spawn segments span only the view, from -3 to 3 or from 5 to -5. The
// last argument names each case after its edge.
INSTANTIATE_TEST_SUITE_P(ViewOfSixByTen, BorderPlacementTest,
                         ::testing::Values(EdgeCase{"TOP", {26, 10}, {0, 10}, {-3, 10}, {3, 10}, {0, -1}},
                                           EdgeCase{
                                               "BOTTOM", {26, 10}, {0, -10}, {-3, -10}, {3, -10}, {0, 1}},
                                           EdgeCase{"LEFT", {10, 30}, {-8, 0}, {-8, 5}, {-8, -5}, {1, 0}},
                                           EdgeCase{"RIGHT", {10, 30}, {8, 0}, {8, 5}, {8, -5}, {-1, 0}}),
                         [](const auto& info) { return std::string(info.param.edge); });

TEST_F(PlayfieldTest, GameAreaIsTheViewGrownByTheThicknessAndCentredOnTheCamera) {
    AddPlayfield();
    RunFrame();
    auto& area = *Object("Area").GetComponent<AreaController>();
    // Half the view plus the thickness: 3 + 10 = 13 across and 5 + 10 = 15 up.
    ExpectNear(area.upperAreaLeftCorner, {-13, 15}, "upper left");
    ExpectNear(area.lowerAreaLeftCorner, {-13, -15}, "lower left");
    ExpectNear(area.lowerAreaRightCorner, {13, -15}, "lower right");
    ExpectNear(area.upperAreaRightCorner, {13, 15}, "upper right");
    ExpectNear(Object("GameArea").GetComponent<BoxCollider2D>()->GetSize(), {26, 30}, "game-area box");
    // These two take over the camera's whole position, depth included, unlike the borders.
    EXPECT_EQ(Object("GameArea").GetTransform().GetPosition(), Vec3(0, 0, -10));
    EXPECT_EQ(Object("Edge").GetTransform().GetPosition(), Vec3(0, 0, -10));
    const std::vector<Vec2>& loop = Object("Edge").GetComponent<EdgeCollider2D>()->GetPoints();
    ASSERT_EQ(loop.size(), 5u);
    // An edge collider is an open line, so the fifth point repeats the first to close the loop.
    const Vec2 expected[] = {{-13, 15}, {-13, -15}, {13, -15}, {13, 15}, {-13, 15}};
    for (std::size_t i = 0; i < 5; ++i)
        ExpectNear(loop[i], expected[i], "loop point");
}

TEST_F(PlayfieldTest, NotifiesOnlyInFramesThatSeeANewView) {
    AddPlayfield();
    RunFrame();
    CameraController& camera = Controller();
    std::vector<CameraBorders> seen;
    // Subscribed after the first frame, so the notification for the initial view is not in the
    // list.
    camera.OnWindowChange.Subscribe([&](const CameraBorders& b) { seen.push_back(b); });

    RunFrames(3);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(camera.cornersUpdated);

    // The view moves with the camera, so its upper right corner goes to (1 + 3, 2 + 5) = (4, 7).
    camera.GetTransform().SetPosition({1, 2, -10});
    RunFrame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(camera.cornersUpdated);
    ExpectNear(seen[0].upperRightCorner, {4, 7}, "upper right");
    ExpectNear(seen[0].upperLeftCorner, {-2, 7}, "upper left");
    ExpectNear(seen[0].lowerLeftCorner, {-2, -3}, "lower left");
    ExpectNear(seen[0].lowerRightCorner, {4, -3}, "lower right");
    // Checked after the same single frame, so the borders and the game area must follow in the
    // frame that sees the change, not one later.
    ExpectNear(BorderOf("TOP").GetTransform().GetPosition().XY(), {1, 12}, "the border follows");
    ExpectNear(Object("GameArea").GetTransform().GetPosition().XY(), {1, 2}, "the game area follows");

    // With the view unchanged again there is no second call, and cornersUpdated holds only for the
    // frame of the change.
    RunFrame();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FALSE(camera.cornersUpdated);
}

TEST_F(PlayfieldTest, TurningToLandscapeMovesAndResizesEveryBorderInTheFirstFrame) {
    AddPlayfield();
    RunFrame();
    int notifications = 0;
    Controller().OnWindowChange.Subscribe([&](const CameraBorders&) { ++notifications; });

    Screen::SetSize(1000, 600);
    RunFrame();
    EXPECT_EQ(notifications, 1);
    // The half height stays 5 and the width follows the aspect: 5 * 1000 / 600 = 8.33, which makes
    // the top box 36.67 wide and puts the left centre at -13.33.
    const float halfWidth = 5.f * 1000 / 600;
    ExpectNear(Controller().upperRightCorner, {halfWidth, 5}, "upper right");
    ExpectNear(BorderOf("TOP").GetComponent<BoxCollider2D>()->GetSize(), {2 * halfWidth + 20, 10}, "top box");
    ExpectNear(BorderOf("BOTTOM").spawnEndPoint, {halfWidth, -10}, "bottom segment");
    ExpectNear(BorderOf("LEFT").GetTransform().GetPosition().XY(), {-halfWidth - 5, 0}, "left box");
    ExpectNear(BorderOf("RIGHT").spawnStartPoint, {halfWidth + 5, 5}, "right segment");
}

TEST_F(PlayfieldTest, ABorderCreatedAfterTheFirstNotificationStillPlacesItself) {
    AddPlayfield();
    // The view settles and its notification is over before the new border exists. As nothing moves
    // afterwards, the border cannot wait for another one and has to fetch the current view itself.
    RunFrames(3);
    SceneObject* object = CreateSceneObject("Late");
    object->AddComponent<BoxCollider2D>()->SetTrigger(true);
    BorderController& late = *object->AddComponent<BorderController>();
    // Set before the border's first frame, because a border without a controller switches itself
    // off.
    late.cameraController = &Controller();
    EXPECT_FALSE(late.IsReady());
    RunFrame();
    EXPECT_TRUE(late.IsReady());
    // No edge was set, so this also shows that the default is the top one.
    ExpectNear(late.GetTransform().GetPosition().XY(), {0, 10}, "placed as the top border");
}

TEST_F(PlayfieldTest, ABorderSwitchedOffAndOnAgainFollowsTheCameraAgain) {
    AddPlayfield();
    RunFrame();
    BorderController& top = BorderOf("TOP");
    top.SetEnabled(false);
    // The camera moves while the border is off, so that border misses this change.
    Controller().GetTransform().SetPosition({0, 1, -10});
    RunFrame();
    ExpectNear(top.GetTransform().GetPosition().XY(), {0, 10}, "switched off, it stays");
    top.SetEnabled(true);
    // No frame runs after enabling: the border catches up with the current view inside the call,
    // at 1 + 5 + 5 = 11.
    ExpectNear(top.GetTransform().GetPosition().XY(), {0, 11}, "placed on enable");
    // A further move shows that enabling also restored the subscription, beyond the one placement.
    Controller().GetTransform().SetPosition({0, 2, -10});
    RunFrame();
    ExpectNear(top.GetTransform().GetPosition().XY(), {0, 12}, "and follows again");
}

TEST_F(PlayfieldTest, ABorderWithoutCameraControllerSwitchesItselfOff) {
    auto roots = AddObjects(R"(<scene><object name="Lonely"><component type="BoxCollider2D" isTrigger="true"/>
        <component type="BorderController" borderEdge="LEFT"/></object></scene>)");
    ASSERT_EQ(roots.size(), 1u) << LastLoadError();
    RunFrames(2);
    auto& border = *roots[0]->GetComponent<BorderController>();
    EXPECT_FALSE(border.IsEnabled());
    EXPECT_FALSE(border.IsReady());
    EXPECT_EQ(roots[0]->GetTransform().GetPosition(), Vec3());
    // A missing controller is treated as a quiet switch-off, unlike the missing parts in the next
    // test, which are logged as errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PlayfieldTest, AMissingCameraOrCameraControllerIsAnErrorAndSwitchesTheComponentOff) {
    auto roots = AddObjects(R"(<scene>
        <object name="Blind"><component type="CameraController"/></object>
        <object name="Nowhere"><component type="AreaController"/></object></scene>)");
    ASSERT_EQ(roots.size(), 2u) << LastLoadError();
    // Two frames, and yet each error is expected once: a component that has switched itself off
    // does not report again.
    RunFrames(2);
    EXPECT_FALSE(roots[0]->GetComponent<CameraController>()->IsEnabled());
    EXPECT_FALSE(roots[1]->GetComponent<AreaController>()->IsEnabled());
    EXPECT_EQ(
        log.Count(LogLevel::Error, "CameraController on Blind (SceneObject): needs a Camera on its object"),
        1);
    EXPECT_EQ(log.Count(LogLevel::Error, "AreaController on Nowhere (SceneObject): needs a cameraController"),
              1);
}

TEST_F(PlayfieldTest, AWrongColliderKindIsAnErrorNamingTheObjectAndLeavesItInPlace) {
    struct Case {
        const char* what;
        std::string scene;
        const char* error;
        const char* untouched; // object that keeps its place
    };
    // A working update would move these objects off the origin.
    const std::string camera = CameraObject("1 2 -10");
    // In the two area cases the untouched object is the one whose collider is right. It must stay
    // put as well, so the controller may not move one part before it has found both usable.
    const Case cases[] = {
        {"border with an edge collider", camera + Border("TOP", "Top", "EdgeCollider2D"),
         "BorderController on Top (SceneObject): the border needs a BoxCollider2D", "Top"},
        {"loop with a box collider",
         AreaObjects() + R"(<object name="Edge" id="edge"><component type="BoxCollider2D"/></object>
            <object name="GameArea" id="gameArea"><component type="BoxCollider2D"/></object>)" +
             camera,
         "AreaController on Area (SceneObject): borderFullEdge needs an EdgeCollider2D", "GameArea"},
        {"game area with an edge collider",
         AreaObjects() + R"(<object name="Edge" id="edge"><component type="EdgeCollider2D"/></object>
            <object name="GameArea" id="gameArea"><component type="EdgeCollider2D"/></object>)" +
             camera,
         "AreaController on Area (SceneObject): borderGameAreaTrigger needs a BoxCollider2D", "Edge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts its own errors only.
        log.Clear();
        auto roots = AddObjects("<scene>" + c.scene + "</scene>");
        ASSERT_FALSE(roots.empty()) << LastLoadError();
        RunFrame();
        EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
        EXPECT_EQ(Object(c.untouched).GetTransform().GetPosition(), Vec3());
        // The cases reuse object names and ids, so the old objects must be gone before the next
        // scene loads. Destroy takes effect with the frame that follows.
        for (SceneObject* root : roots)
            Destroy(root);
        RunFrame();
    }
}

TEST_F(PlayfieldTest, StartVelocityPointsInwardWithAWholeNumberScatter) {
    struct Case {
        const char* edge;
        std::set<float> xs, ys;
    };
    // The sets fit a whole number from -2 to 1 on each axis plus 2 along the inward direction. For
    // the bottom, y is 2 + (-2 to 1) = 0 to 3; for the top, -2 + (-2 to 1) = -4 to -1.
    const Case cases[] = {{"TOP", {-2, -1, 0, 1}, {-4, -3, -2, -1}},
                          {"BOTTOM", {-2, -1, 0, 1}, {0, 1, 2, 3}},
                          {"LEFT", {0, 1, 2, 3}, {-2, -1, 0, 1}},
                          {"RIGHT", {-4, -3, -2, -1}, {-2, -1, 0, 1}}};
    AddPlayfield();
    RunFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        BorderController& border = BorderOf(c.edge);
        std::set<float> xs, ys;
        // With four values on each axis, 400 draws make it practically certain that each one turns
        // up, so the sets can be compared exactly.
        for (int i = 0; i < 400; ++i) {
            Vec2 v = border.GetStartVelocity();
            xs.insert(v.x);
            ys.insert(v.y);
            Vec2 p = border.GetStartPosition();
            // Three checks together place the point between the ends: a cross product of zero puts
            // it on the line, its length keeps it from passing the end, and the dot product keeps
            // it from lying before the start.
            Vec2 along = p - border.spawnStartPoint, segment = border.spawnEndPoint - border.spawnStartPoint;
            EXPECT_NEAR(along.x * segment.y - along.y * segment.x, 0, 1e-3f) << "on the segment's line";
            EXPECT_LE(along.Length(), segment.Length() + 1e-4f);
            EXPECT_GE(along.x * segment.x + along.y * segment.y, -1e-4f) << "not before its start";
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(ys, c.ys);
    }
}

TEST_F(PlayfieldTest, BodiesInsideABorderArePushedInwardUntilTheirObjectIsDeactivated) {
    // The body starts at height 9, inside the top box, which reaches from 5 to 15. Without
    // gravity, only the border's push can change its speed.
    AddPlayfield(R"(<object name="Drifter" layer="1">
        <transform position="0 9"/>
        <component type="Rigidbody2D" gravityScale="0"/>
        <component type="BoxCollider2D" size="0.5 0.5"/>
      </object>)");
    // A short run is enough for the trigger to report the body and put it on the top border's
    // list.
    RunGameSeconds(0.05f);
    BorderController& top = BorderOf("TOP");
    auto* body = Object("Drifter").GetComponent<Rigidbody2D>();
    ASSERT_EQ(top.rigidList.size(), 1u);
    EXPECT_EQ(top.rigidList[0].Get(), body);
    EXPECT_TRUE(BorderOf("LEFT").rigidList.empty());

    RunGameSeconds(0.5f);
    EXPECT_NEAR(body->GetVelocity().x, 0, 1e-5f);
    // Half a second at 2 per second squared gives about -1, so -0.8 leaves room for the step size
    // while the body is still well inside the box.
    EXPECT_LT(body->GetVelocity().y, -0.8f) << "a push of 2 per second squared, straight down";

    // The left border never saw it enter, so no trigger exit will take it off that list.
    BorderController& left = BorderOf("LEFT");
    left.rigidList.emplace_back(body);
    Object("Drifter").SetActive(false);
    // Taken after the deactivation and before the step, so any push in that step would show as a
    // difference.
    const Vec2 velocity = body->GetVelocity();
    // A single physics step must be enough for both borders to drop the inactive body, including
    // the one that gets no trigger exit.
    RunGameSeconds(Time::FixedDeltaTime);
    EXPECT_TRUE(top.rigidList.empty());
    EXPECT_TRUE(left.rigidList.empty());
    EXPECT_EQ(body->GetVelocity(), velocity) << "no more force";
}
} // namespace
