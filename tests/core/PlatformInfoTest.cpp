/*
 * Checks what a desktop build reports about itself: the project's version code and name, an SDK
 * level of 0, and WIN as the platform.
 */
#include <gtest/gtest.h>

#include "core/AndroidUtility.h"
#include "core/GetSystemInfo.h"
#include "platform/scene/Engine.h"
#include "support/SimulationFixture.h"

TEST(AndroidUtility, TheDesktopBuildTakesTheProjectVersion) {
    EXPECT_EQ(AndroidUtility::VersionCode(), BALLOON_SKY_VERSION_CODE);
    EXPECT_EQ(AndroidUtility::versionCode, BALLOON_SKY_VERSION_CODE);
    EXPECT_EQ(AndroidUtility::GetVersionName(), BALLOON_SKY_VERSION);
    EXPECT_EQ(AndroidUtility::GetSDKLevel(), 0);
}

using GetSystemInfoTest = SimulationTest;

TEST_F(GetSystemInfoTest, TheDesktopBuildRecordsWinOnCreation) {
    // The value is shared by the whole program, so it is cleared first; WIN must then come from
    // adding the component.
    GetSystemInfo::currentSystemPlatform = SystemPlatform::UNKNOWN;
    GetEngine().CreateSceneObject("Info")->AddComponent<GetSystemInfo>();
    EXPECT_EQ(GetSystemInfo::currentSystemPlatform, SystemPlatform::WIN);
}
