/*
 * Loads an object with a Drift component from scene text and compares its path with the formula
 * for a steady line plus a sine sway, at four points across one sway period.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/base/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/SimulationFixture.h"

namespace {
class DriftTest : public SimulationTest {};

TEST_F(DriftTest, MovesAlongItsLineWithItsSwayFromWhereItStood) {
    auto roots = AddObjects(R"(<scene><object name="Cloud"><transform position="1 2 0.5"/>
        <component type="Drift" velocity="0.5 0" sway="0 0.2" swayPeriod="4" swayPhase="0.25"/></object></scene>)");
    ASSERT_EQ(roots.size(), 1u) << LastLoadError();
    Transform& cloud = roots[0]->GetTransform();
    // The first frame runs before the clock is read, so that time counts from where the drift has
    // started.
    RunFrame();
    const float startTime = Time::GameTime();
    for (float seconds : {1.f, 2.f, 3.f, 4.f}) {
        // Runs only what is left until the next mark, so frame overshoot does not add up.
        RunGameSeconds(startTime + seconds - Time::GameTime());
        const float t = Time::GameTime() - startTime;
        // A phase of a quarter starts at the top of the sway: the start is 0.2 below where it stood.
        const float sway = 0.2f * std::sin(2 * std::numbers::pi_v<float> * (t / 4 + 0.25f));
        EXPECT_NEAR(cloud.GetPosition().x, 1 + 0.5f * t, 0.02f) << seconds;
        // After 1 s the sine is at half a turn, so y is 1.8; after 2 s it is at its lowest, 1.6.
        EXPECT_NEAR(cloud.GetPosition().y, 2 - 0.2f + sway, 0.02f) << seconds;
        EXPECT_EQ(cloud.GetPosition().z, 0.5f) << seconds;
    }
}

} // namespace
