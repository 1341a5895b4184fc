/*
 * Answers the version queries from constants fixed at build time, VersionCode through a static
 * cache; compiling it for Android stops with an error.
 */
#include "core/AndroidUtility.h"

#if defined(__ANDROID__)
#error "The Android build needs the engine's bridge to the package manager for its version information."
#endif

std::int32_t AndroidUtility::VersionCode() {
    if (versionCode == 0) versionCode = GetVersionCode();
    return versionCode;
}

std::int32_t AndroidUtility::GetVersionCode() {
    return BALLOON_SKY_VERSION_CODE;
}

std::string AndroidUtility::GetVersionName() {
    return BALLOON_SKY_VERSION;
}

std::int32_t AndroidUtility::GetSDKLevel() {
    return 0;
}
