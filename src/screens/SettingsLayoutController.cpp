/*
 * Fills the settings panel from the game manager's SettingModel and writes the player's choices
 * back to it. Controls are found by internal id at each use, group first and then part, so no
 * control pointers are kept between calls. LayoutRebuilt wires the sliders' labels, Show starts
 * the task that loads the values, and ApplySettingsPanel reads the controls again. Leaving the
 * screen goes through the relay as a BACK request, for both apply and cancel.
 */
#include "screens/SettingsLayoutController.h"

#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIValues.h"
#include "screens/UIEventRelay.h"

namespace {
// Accepts a null parent and returns null for a missing element or component, so lookups can be
// chained and only the final result needs a test.
template <class T>
T* Part(UIElement* parent, const char* internalId) {
    UIElement* e = parent ? parent->FindByInternalId(internalId) : nullptr;
    return e ? e->GetComponent<T>() : nullptr;
}

// Rounds before printing, so a product just under a whole number, such as 28.9999, gives "029" and
// not "028". A value of 0.5 gives "050" and 1 gives "100".
std::string VolumeText(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", int(std::lround(value * 100)));
    return text;
}

// Gives the slider one listener of its own in place of all it had, the layout's too.
template <class F>
UISlider* WireSlider(UIElement* group, F label) {
    UISlider* slider = Part<UISlider>(group, "slider");
    if (!slider) return nullptr;
    // Clearing first also keeps repeated layout rebuilds from stacking listeners on the same
    // slider.
    slider->onValueChanged->Clear();
    UIText* text = Part<UIText>(group, "text");
    Ref<UIText> target(text);
    // The listener holds a Ref and asks it at each change, so a slider without a label still works
    // and is still returned to the caller.
    slider->onValueChanged->Subscribe([target, label](float value) {
        if (UIText* t = target.Get()) t->SetText(label(value));
    });
    return slider;
}
} // namespace

void SettingsLayoutController::Reflect(TypeBuilder<SettingsLayoutController>& t) {
    t.Field("_uiRelay", &SettingsLayoutController::_uiRelay)
        .Method("ShowSettingsPanel1", &SettingsLayoutController::ShowSettingsPanel1)
        .Method("ResetSettingRun", &SettingsLayoutController::ResetSettingRun)
        .Method("ApplySettingsPanel", &SettingsLayoutController::ApplySettingsPanel)
        .Method("ResetSettingsPanel", &SettingsLayoutController::ResetSettingsPanel)
        .Method("CancelSettingsPanel", &SettingsLayoutController::CancelSettingsPanel);
}

// Returns null when the panel or the group is absent; Part and WireSlider both accept that.
UIElement* SettingsLayoutController::Group(const char* internalId) const {
    UIElement* panel = FindElement("settingsPanel");
    return panel ? panel->FindByInternalId(internalId) : nullptr;
}

UISlider* SettingsLayoutController::Slider(const char* group) const {
    return Part<UISlider>(Group(group), "slider");
}

// Both toggles, "toggleYes" and "toggleNo", sit in the "realtime" group.
UIToggle* SettingsLayoutController::Toggle(const char* name) const {
    return Part<UIToggle>(Group("realtime"), name);
}

// Labels have to be wired before the opening sweep, because the sweep sets values through the
// sliders and the labels follow from their listeners. Volume has its own three-digit format; the
// two counts share the plain number format.
void SettingsLayoutController::LayoutRebuilt(const LayoutParseResult&) {
    if (UISlider* volume = WireSlider(Group("volume"), VolumeText)) UpdateSliderHandle(volume->HandleRect());
    AddTextValueToSlider(Group("balloonCount"));
    AddTextValueToSlider(Group("cloudCount"));
}

void SettingsLayoutController::AddTextValueToSlider(UIElement* parentElement) {
    if (UISlider* slider =
            WireSlider(parentElement, [](float value) { return uivalue::FormatNumber(value); }))
        UpdateSliderHandle(slider->HandleRect());
}

// Only the width is set; preserveAspect keeps the handle's picture from being stretched to the new
// shape.
void SettingsLayoutController::UpdateSliderHandle(RectTransform* handle) {
    if (!handle) return;
    handle->SetWidth(HandleWidth);
    if (UIImage* image = handle->GetComponent<UIImage>()) image->preserveAspect = true;
}

void SettingsLayoutController::Show() {
    LayoutController::Show();
    StartTask(ShowSettingsPanel1());
}

// Waits a frame before touching the panel and another before the sweep. Without a game manager or
// settings the panel still opens, but its controls keep the values they have.
Task SettingsLayoutController::ShowSettingsPanel1() {
    co_await NextFrame{};
    if (UIElement* panel = FindElement("settingsPanel")) panel->Show();
    GameManager* gm = GameManager::Instance();
    std::shared_ptr<SettingModel> settings = gm ? gm->Settings() : nullptr;
    if (!settings) co_return;
    // Switches on just the toggle that matches the stored choice and does not touch the other one.
    if (UIToggle* on = Toggle(settings->RealtimeDayNightCycle() ? "toggleYes" : "toggleNo"))
        on->SetIsOn(true);
    co_await NextFrame{};
    const std::pair<const char*, float> targets[] = {{"volume", settings->Volume()},
                                                     {"balloonCount", float(settings->MaxBalloonAmount())},
                                                     {"cloudCount", float(settings->MaxCloudAmount())}};
    for (const auto& [group, target] : targets) {
        // The tween outlives this loop, so its callback captures a Ref and skips the step if the
        // slider has gone by then.
        Ref<UISlider> slider(Slider(group));
        if (!slider) continue;
        Tween::Value(GetSceneObject(), 0, target, SweepSeconds,
                     [slider](float value, float) {
                         // SetValue raises the slider's change event, which makes the number
                         // beside it run along with the sweep.
                         if (UISlider* s = slider.Get()) s->SetValue(value);
                     })
            .Unscaled()
            .EaseOutElastic();
    }
}

// The model is filled first, then saved, then applied, so both later steps see the new values. A
// control that cannot be found leaves its setting as it was.
void SettingsLayoutController::ApplySettingsPanel() {
    GameManager* gm = GameManager::Instance();
    SettingModel* settings = gm ? gm->Settings().get() : nullptr;
    if (settings) {
        if (UISlider* volume = Slider("volume")) settings->SetVolume(volume->Value());
        // The cast drops any fraction: a slider at 7.9 stores 7.
        if (UISlider* balloons = Slider("balloonCount"))
            settings->SetMaxBalloonAmount(std::int32_t(balloons->Value()));
        if (UISlider* clouds = Slider("cloudCount"))
            settings->SetMaxCloudAmount(std::int32_t(clouds->Value()));
        // Reading "toggleYes" is enough, since its off state means no.
        if (UIToggle* yes = Toggle("toggleYes")) settings->SetRealtimeDayNightCycle(yes->IsOn());
        gm->SaveSettings();
        gm->ApplySettings();
    }
    // Runs even when there were no settings to write, so the button still leaves the screen.
    CancelSettingsPanel();
}

void SettingsLayoutController::ResetSettingsPanel() {
    StartTask(ResetSettingRun());
}

// Awaiting LoadSettings before Show matters: Show starts the task that reads the model, and it
// should find the reloaded values. Without a game manager the screen stays as it is.
Task SettingsLayoutController::ResetSettingRun() {
    co_await NextFrame{};
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    gm->ResetSettings();
    co_await gm->LoadSettings();
    Show();
}

// Sends the request only if a relay is set; otherwise the call does nothing.
void SettingsLayoutController::CancelSettingsPanel() {
    if (UIEventRelay* relay = _uiRelay.Get()) relay->RelayAction(UIEventActionEnums::BACK);
}
