/*
 * Checks the orthographic camera's conversions between viewport, screen and world points, and the
 * choice of the main camera. Cameras are built from scene XML, then queried directly or through
 * the static lookup. The view depends on the camera's transform, its size and the current screen
 * size, so tests set the screen before they convert points.
 */
#include <gtest/gtest.h>

#include "platform/base/Application.h"
#include "platform/render/Camera.h"
#include "support/SimulationFixture.h"

namespace {
class CameraTest : public SimulationTest {
protected:
    // The name and tag are pasted into the XML unescaped, so they must not contain markup
    // characters. A failed load is recorded with EXPECT and returned as null, because ASSERT
    // cannot be used in a function that returns a value.
    Camera* AddCamera(const std::string& name, const std::string& tag, Vec3 position, float size) {
        auto roots =
            AddObjects("<scene><object name=\"" + name + "\" tag=\"" + tag + "\"><transform position=\"" +
                       std::to_string(position.x) + " " + std::to_string(position.y) + " " +
                       std::to_string(position.z) + "\"/><component type=\"Camera\" orthographicSize=\"" +
                       std::to_string(size) + "\"/></object></scene>");
        EXPECT_EQ(roots.size(), 1u) << LastLoadError();
        return roots.empty() ? nullptr : roots[0]->GetComponent<Camera>();
    }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct ViewCase {
    const char* name;
    int width, height;
    Vec3 cameraPosition;
    float size;
    Vec3 viewport;
    Vec3 world;
};

// Size is half the view height, and half the width is size times aspect: 5 * 540 / 960 = 2.8125 in
// portrait, 5 * 960 / 540 = 8.888889 in landscape. Viewport z is a distance from the camera, so
// 0.3 from z -10 gives -9.7. In the last row the half width is 10 * 540 / 960 = 5.625, left of x
// 2, and the top is 3 + 10 = 13.
const ViewCase viewCases[] = {
    {"portrait centre", 540, 960, {0, 0, -10}, 5, {0.5f, 0.5f, 0.3f}, {0, 0, -9.7f}},
    {"portrait upper right", 540, 960, {0, 0, -10}, 5, {1, 1, 0.3f}, {2.8125f, 5, -9.7f}},
    {"portrait lower left", 540, 960, {0, 0, -10}, 5, {0, 0, 0}, {-2.8125f, -5, -10}},
    {"landscape upper right", 960, 540, {0, 0, -10}, 5, {1, 1, 0}, {8.888889f, 5, -10}},
    {"landscape lower right", 960, 540, {0, 0, -10}, 5, {1, 0, 10}, {8.888889f, -5, 0}},
    {"moved and zoomed camera", 540, 960, {2, 3, -10}, 10, {0, 1, 0}, {2 - 5.625f, 13, -10}},
};

TEST_F(CameraTest, ViewportAndScreenPointsMapToTheWorldInPortraitAndLandscape) {
    for (const ViewCase& c : viewCases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.width, c.height);
        Camera* camera = AddCamera(c.name, "Untagged", c.cameraPosition, c.size);
        ASSERT_NE(camera, nullptr);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
        // Only x and y scale to pixels; z stays a distance in world units. The upper right corner
        // in portrait becomes {540, 960, 0.3}.
        Vec3 screen{c.viewport.x * c.width, c.viewport.y * c.height, c.viewport.z};
        ExpectNear(camera->ScreenToWorldPoint(screen), c.world);
        ExpectNear(camera->WorldToScreenPoint(c.world), screen);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
    }
}

TEST_F(CameraTest, AScreenResizeChangesTheView) {
    Camera* camera = AddCamera("Main Camera", "MainCamera", {0, 0, -10}, 5);
    ExpectNear(camera->ViewportToWorldPoint({1, 1, 0}), {2.8125f, 5, -10});
    // The same camera is asked again after the resize, so a width kept from the first call would
    // fail here.
    Screen::SetSize(960, 540);
    ExpectNear(camera->ViewportToWorldPoint({1, 1, 0}), {8.888889f, 5, -10});
    EXPECT_NEAR(camera->Aspect(), 960.f / 540.f, 1e-6f);
}

TEST_F(CameraTest, ARotatedCameraTurnsTheView) {
    Camera* camera = AddCamera("Main Camera", "MainCamera", {0, 0, -10}, 5);
    // A quarter turn counterclockwise carries the top offset {0, 5} to {-5, 0}.
    camera->GetTransform().SetRotation(90);
    // The top of the screen now looks along world -x.
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 1, 0}), {-5, 0, -10});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* other = AddCamera("Other", "Untagged", {0, 0, -10}, 5);
    Camera* first = AddCamera("First", "MainCamera", {0, 0, -10}, 5);
    Camera* second = AddCamera("Second", "MainCamera", {0, 0, -10}, 5);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->GetSceneObject().SetActive(false);
    // The untagged camera is still enabled here, so null shows that there is no fallback to it.
    EXPECT_EQ(Camera::Main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), first);
    Destroy(&first->GetSceneObject());
    // The lookup is checked after a frame has run since Destroy, and `first` must not be
    // dereferenced from here on.
    RunFrame();
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_NE(other, nullptr);
}
} // namespace
