#include "core/GetSystemInfo.h"

#include "platform/base/Application.h"

// A browser on a touch screen plays as the phone does, reading touches; one without reads the mouse.
void GetSystemInfo::OnCreate() {
#if defined(__ANDROID__)
    currentSystemPlatform = SystemPlatform::ANDROID;
#else
    currentSystemPlatform = Application::HasTouchScreen() ? SystemPlatform::ANDROID : SystemPlatform::WIN;
#endif
}
