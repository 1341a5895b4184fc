#pragma once
// The settings screen: master volume (shown as 000 to 100), the most balloons, the most clouds and
// whether the day follows the device clock. Opening it sweeps the sliders from 0 to the stored values
// with an elastic ease over a second of real time. Apply stores and applies the values and goes back;
// cancel goes back storing nothing; reset writes the default settings file, reloads it and opens the
// screen again, leaving the running game as it was until the player applies.
#include "platform/base/Object.h"
#include "platform/scene/Task.h"
#include "platform/ui/LayoutController.h"

class RectTransform;
class UIElement;
class UIEventRelay;
class UISlider;
class UIToggle;
template <class T>
class TypeBuilder;

class SettingsLayoutController : public LayoutController {
public:
    static constexpr float SweepSeconds = 1.0f;
    // 48 px across at 540 x 960, a target a finger can hit.
    static constexpr float HandleWidth = 96;

    void LayoutRebuilt(const LayoutParseResult& parseResult) override;
    void Show() override;
    Task ShowSettingsPanel1();
    // Wires a count slider's value label; `parentElement` is its group.
    void AddTextValueToSlider(UIElement* parentElement);
    void UpdateSliderHandle(RectTransform* handle);
    Task ResetSettingRun();

    void ApplySettingsPanel();
    void ResetSettingsPanel();
    void CancelSettingsPanel();

    static void Reflect(TypeBuilder<SettingsLayoutController>& t);

private:
    UIElement* Group(const char* internalId) const;
    UISlider* Slider(const char* group) const;
    UIToggle* Toggle(const char* name) const;

    Ref<UIEventRelay> _uiRelay;
};
