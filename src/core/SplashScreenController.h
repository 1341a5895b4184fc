#pragma once
// The controller of the splash layout: after every build it shows "Version: " and the application's
// version code in the label "versionField".
#include <cstdint>

#include "platform/ui/LayoutController.h"

template <class T>
class TypeBuilder;

class SplashScreenController : public LayoutController {
public:
    std::int32_t versionCode = 0; // the version code last shown

    static void Reflect(TypeBuilder<SplashScreenController>& t);
    void LayoutRebuilt(const LayoutParseResult& parseResult) override;
};
