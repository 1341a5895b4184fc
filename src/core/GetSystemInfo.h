#pragma once
// Records on creation which kind of platform the game runs on: ANDROID in the phone build and in a
// browser on a touch screen, WIN on the desktop and in a browser without one. Placed in the game scene so the
// value is there before the input controller asks.
#include "core/SystemPlatform.h"
#include "platform/scene/Component.h"

class GetSystemInfo : public Component {
public:
    // UNKNOWN until a GetSystemInfo component is created; kept for the process once set.
    static inline SystemPlatform currentSystemPlatform = SystemPlatform::UNKNOWN;

    void OnCreate() override;
};
