/*
 * Fills the version label and the start hint after each layout build, choosing the hint's wording
 * by whether there is a touch screen. A layout lacking either element simply goes without that
 * text.
 */
#include "core/SplashScreenController.h"

#include <string>

#include "core/AndroidUtility.h"
#include "platform/base/Application.h"
#include "platform/loading/TypeRegistry.h"

void SplashScreenController::Reflect(TypeBuilder<SplashScreenController>& t) {
    t.Field("versionCode", &SplashScreenController::versionCode);
}

void SplashScreenController::LayoutRebuilt(const LayoutParseResult&) {
    versionCode = AndroidUtility::VersionCode();
    if (UIElement* field = FindElement("versionField")) {
        field->SetAttribute("text", "Version: " + std::to_string(versionCode));
        field->ApplyAttributes();
    }
    if (UIElement* hint = FindElement("hint")) {
        hint->SetAttribute("text", Application::HasTouchScreen() ? "Tap to start" : "Click or press a key");
        hint->ApplyAttributes();
    }
}
