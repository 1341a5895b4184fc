#pragma once
// The in-game HUD: the pop count of the current save slot, the level ("Lvl 3"), the experience
// ("120/337") with a level bar that steps towards each new value, the combo multiplier ("X3") with
// its emptying ring while a combo runs, and the menu button that must be held for `menuHoldTime`
// seconds: then play pauses, the save slots are written, the overlay shows and the menu is asked for
// through the relay. HideMenu resumes play. When a save fails, a short notice says so.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/BalloonEventAction.h"
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/scene/Task.h"
#include "platform/ui/LayoutController.h"

class LevelingController;
class OnHoldButton;
class ProgressBarLerp;
class UIButton;
class UIElement;
class UIEventRelay;
class UIImage;
class UIProgressBar;
class UIText;
template <class T>
class TypeBuilder;

class InGameLayoutController : public LayoutController {
public:
    float menuHoldTime = 1.0f;
    // The level bar's speed: a full bar in about 0.4 s at 30 frames a second or more, so that it
    // reaches its label's value within half a second of any change.
    float levelBarStep = 8.0f;
    float levelBarStepSeconds = 0.02f;
    bool multiComboRunning = false;
    std::int64_t playerUiLevel = 0;

    void LayoutRebuilt(const LayoutParseResult& parseResult) override;
    // Once, after the game core is READY: the menu button, the level bar and the subscriptions.
    void Initialize();
    void SetupMenuButton();
    void SetupProgressBar();

    void BalloonPopped(const std::shared_ptr<BalloonEventAction>& action);
    void OnXpAdded(LevelingController* sender, const EventArgs& args);
    void OnLevelChange(LevelingController* sender, const EventArgs& args);
    void MultiComboStarted(LevelingController* sender, const EventArgs& eventArgs);
    void MultiComboEnded(LevelingController* sender, const EventArgs& eventArgs);
    Task MultiComboRunning();

    // The hold completed: pause, write the slots, show the overlay, ask for the menu.
    void OpenMenu();
    // Escape during play: OpenMenu, unless the menu is open already.
    void OpenMenuFromKeyboard();
    // Bound to the menu button's press and release.
    void OnMenuButtonHold();
    void OnMenuButtonRelease();
    // Resumes play and hides the overlay.
    void HideMenu();

    UIText* PlayerPopCount() const { return _playerPopCount.Get(); }
    void SetPlayerPopCount(UIText* label);
    OnHoldButton* MenuHold() const { return _openMenuOnHoldButton.Get(); }
    ProgressBarLerp* LevelBarLerp() const { return _levelBarLerp.Get(); }

    static constexpr double SaveNoticeSeconds = 4;
    // Shows the save notice for a few seconds whenever a new save failure is reported.
    void OnUpdate() override;

    static void Reflect(TypeBuilder<InGameLayoutController>& t);

private:
    static void SetText(UIText* label, std::string_view text);
    // "Lvl 3", the prefix in the player's language.
    std::string LevelText(std::int64_t level) const;
    void ShowCombo(bool shown);

    Ref<UIElement> _overlayLayout;
    Ref<UIButton> _openMenuButton;
    Ref<OnHoldButton> _openMenuOnHoldButton;
    Ref<UIText> _playerExperience;
    Ref<UIText> _playerLevel;
    Ref<UIText> _playerPopCount;
    Ref<UIElement> _comboText;
    Ref<UIElement> _comboRadialImage;
    Ref<UIElement> _comboBackImage;
    float _progressSaveLoadingScale = 0.8f;
    Ref<UIProgressBar> _levelBar;
    Ref<ProgressBarLerp> _levelBarLerp;
    Ref<UIEventRelay> _uiRelay;

    // Held for the life of the HUD: the game manager outlives the scene.
    // The save failure last shown, and when its notice goes (real time; 0 while none shows).
    std::string _noticeFor;
    double _noticeUntil = 0;
    bool _initialized = false;
    Subscription _balloonEvents, _xpAdded, _levelChange, _comboStarted, _comboEnded, _holdClick;
};
