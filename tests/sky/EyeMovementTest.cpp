/*
 * Checks where an eye's pupil lands for a given target, first through the static PupilPosition and
 * then through the component in a running scene. The offset to the target is cut to the eye's
 * reach, and its sideways part is then halved. The scene test adds an eyeball offset and a target
 * that moves between frames.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sky/EyeMovement.h"
#include "support/SimulationFixture.h"

namespace {
struct EyeCase {
    const char* name;
    Vec3 target;
    Vec3 pupil;
};

class EyePlacementTest : public ::testing::TestWithParam<EyeCase> {};

// An eye centred at (1, 2) with reach 1: the pupil stays within reach and goes half as far sideways.
TEST_P(EyePlacementTest, PupilStaysWithinReachAndMovesHalfAsFarSideways) {
    const EyeCase& c = GetParam();
    const Vec3 centre(1, 2, 0);
    // For FarDownLeft the offset (-3, -4) has length 5, so it is cut to (-0.6, -0.8), and halving
    // x gives (-0.3, -0.8).
    const Vec3 pupil = EyeMovement::PupilPosition(centre, 1, centre + c.target);
    EXPECT_NEAR(pupil.x - centre.x, c.pupil.x, 1e-5f);
    EXPECT_NEAR(pupil.y - centre.y, c.pupil.y, 1e-5f);
    EXPECT_EQ(pupil.z, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Targets, EyePlacementTest,
                         ::testing::Values(EyeCase{"FarRight", {3, 0, 0}, {0.5f, 0, 0}},
                                           EyeCase{"FarAbove", {0, 3, 0}, {0, 1, 0}},
                                           EyeCase{"NearRight", {0.4f, 0, 0}, {0.2f, 0, 0}},
                                           EyeCase{"FarDownLeft", {-3, -4, 0}, {-0.3f, -0.8f, 0}},
                                           EyeCase{"AtTheCentre", {0, 0, 0}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

class EyeMovementTest : public SimulationTest {};

TEST_F(EyeMovementTest, FollowsItsTargetEveryFrameFromTheOffsetCentre) {
    auto roots = AddObjects(R"(<scene>
  <object name="Eye"><transform position="2 3 0"/>
    <component type="EyeMovement" Pupil="./Pupil" Eyeball="." Target="/Balloon" EyeballOffset="0 0.5 0" EyeRadius="0.2"/>
    <object name="Pupil"/>
  </object>
  <object name="Balloon"><transform position="2 10 0"/></object>
</scene>)");
    ASSERT_EQ(roots.size(), 2u) << LastLoadError();
    Transform& pupil = *roots[0]->GetTransform().Find("Pupil");
    // The eye's centre is (2, 3) plus the offset (0, 0.5). The balloon straight above pulls the
    // pupil up by the full 0.2, from 3.5 to 3.7.
    RunFrame();
    EXPECT_NEAR(pupil.GetPosition().x, 2, 1e-5f);
    EXPECT_NEAR(pupil.GetPosition().y, 3.7f, 1e-5f);
    // Now level with the centre and far to the right: the reach of 0.2 is halved sideways, giving
    // 2.1.
    roots[1]->GetTransform().SetPosition({12, 3.5f, 0});
    RunFrame();
    EXPECT_NEAR(pupil.GetPosition().x, 2.1f, 1e-5f);
    EXPECT_NEAR(pupil.GetPosition().y, 3.5f, 1e-5f);
}
} // namespace
