#include "core/GetSystemInfo.h"

void GetSystemInfo::OnCreate() {
#if defined(__ANDROID__)
    currentSystemPlatform = SystemPlatform::ANDROID;
#else
    currentSystemPlatform = SystemPlatform::WIN;
#endif
}
