/*
 * Keeps the in-game display in step with the game: event handlers write the pop count, level and
 * experience, while a per-frame task draws the combo ring and multiplier. LayoutRebuilt collects
 * the elements the other methods write to, so it has to run before Initialize, which fills in the
 * first values and subscribes to the events. Opening the menu pauses and saves the game, and
 * hiding it lifts the pause. OnUpdate shows a timed notice when the save error changes, and does
 * nothing until Initialize has run.
 */
#include "screens/InGameLayoutController.h"

#include "core/GameManager.h"
#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIValues.h"
#include "progression/LevelingController.h"
#include "screens/OnHoldButton.h"
#include "screens/ProgressBarLerp.h"
#include "screens/UIEventRelay.h"

namespace {
std::string Experience(const LevelingController& leveling) {
    return uivalue::FormatNumber(leveling.CurrentXP()) + "/" + uivalue::FormatNumber(leveling.XpToLevel());
}

// Relies on a non-zero XpToLevel, which the controller works out in Initiate. With its default
// settings level 1 needs 1000, so 250 experience gives 25.
float LevelPercentage(const LevelingController& leveling) {
    return leveling.CurrentXP() / leveling.XpToLevel() * 100;
}

template <class T>
T* ComponentOf(UIElement* element) {
    return element ? element->GetComponent<T>() : nullptr;
}
} // namespace

void InGameLayoutController::Reflect(TypeBuilder<InGameLayoutController>& t) {
    t.Field("menuHoldTime", &InGameLayoutController::menuHoldTime)
        .Field("levelBarStep", &InGameLayoutController::levelBarStep)
        .Field("levelBarStepSeconds", &InGameLayoutController::levelBarStepSeconds)
        .Field("_progressSaveLoadingScale", &InGameLayoutController::_progressSaveLoadingScale)
        .Field("_uiRelay", &InGameLayoutController::_uiRelay)
        .Method("Initialize", &InGameLayoutController::Initialize)
        .Method("OpenMenu", &InGameLayoutController::OpenMenu)
        .Method("OpenMenuFromKeyboard", &InGameLayoutController::OpenMenuFromKeyboard)
        .Method("OnMenuButtonHold", &InGameLayoutController::OnMenuButtonHold)
        .Method("OnMenuButtonRelease", &InGameLayoutController::OnMenuButtonRelease)
        .Method("HideMenu", &InGameLayoutController::HideMenu);
}

// Code that uses these references tests them for null first, so a layout may leave out any of the
// elements.
void InGameLayoutController::LayoutRebuilt(const LayoutParseResult&) {
    _playerPopCount.Reset(FindComponent<UIText>("playerPopCount"));
    _comboText.Reset(FindElement("comboText"));
    _comboRadialImage.Reset(FindElement("comboImage"));
    _comboBackImage.Reset(FindElement("comboBackImage"));
    _overlayLayout.Reset(FindElement("overlay"));
    _openMenuButton.Reset(FindComponent<UIButton>("openMenuButton"));
    _levelBar.Reset(FindComponent<UIProgressBar>("playerLevelBar"));
    _playerLevel.Reset(FindComponent<UIText>("playerLevel"));
    _playerExperience.Reset(FindComponent<UIText>("playerExperience"));
    if (UIButton* button = _openMenuButton.Get()) {
        auto* hold = button->GetSceneObject().AddComponent<OnHoldButton>();
        // The hold time is copied, as are the bar settings below, so a later change to the fields
        // takes effect only at the next rebuild.
        hold->holdingTime = menuHoldTime;
        _openMenuOnHoldButton.Reset(hold);
    }
    if (UIProgressBar* bar = _levelBar.Get()) {
        auto* lerp = bar->GetSceneObject().AddComponent<ProgressBarLerp>();
        lerp->SetIncrement(levelBarStep);
        lerp->SetWaitTimeSec(levelBarStepSeconds);
        _levelBarLerp.Reset(lerp);
    }
}

void InGameLayoutController::Initialize() {
    // Set ahead of the early return below, so OnUpdate and OpenMenuFromKeyboard are enabled even
    // if there is no game manager yet.
    _initialized = true;
    SetupMenuButton();
    SetupProgressBar();
    // Fills in the first count; a null event will do because the handler reads the player's
    // manifest and not the event.
    BalloonPopped(nullptr);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    _balloonEvents = gm->BalloonEvent.Listen(this, &InGameLayoutController::BalloonPopped);
    if (UIImage* ring = FindComponent<UIImage>("openMenuProgressImage")) ring->fillClockwise = false;
    if (LevelingController* leveling = gm->LevelingController()) {
        _comboStarted = leveling->OnComboStarted.Listen(this, &InGameLayoutController::MultiComboStarted);
        _comboEnded = leveling->OnComboEnded.Listen(this, &InGameLayoutController::MultiComboEnded);
    }
}

void InGameLayoutController::SetupMenuButton() {
    OnHoldButton* hold = _openMenuOnHoldButton.Get();
    if (!hold) return;
    hold->radialImage.Reset(FindComponent<UIImage>("openMenuProgressImage"));
    _holdClick = hold->OnHoldClick.Listen([this] { OpenMenu(); });
}

// Writes the current level and experience directly after subscribing, because the events only
// report later changes. Without a leveling controller the layout keeps the values it was written
// with.
void InGameLayoutController::SetupProgressBar() {
    GameManager* gm = GameManager::Instance();
    LevelingController* leveling = gm ? gm->LevelingController() : nullptr;
    if (!leveling) return;
    _xpAdded = leveling->OnXpAdded.Listen(this, &InGameLayoutController::OnXpAdded);
    _levelChange = leveling->OnLevelChange.Listen(this, &InGameLayoutController::OnLevelChange);
    const float p = LevelPercentage(*leveling);
    if (UIElement* bar = FindElement("playerLevelBar")) {
        bar->SetAttribute("percentage", uivalue::FormatNumber(p));
        bar->ApplyAttributes();
    }
    // The bar was just set outright, so the lerp is given the same percentage to keep the two in
    // agreement.
    if (ProgressBarLerp* lerp = _levelBarLerp.Get()) lerp->SetCurrentPercentage(p);
    if (UIElement* level = FindElement("playerLevel")) {
        level->SetAttribute("text", LevelText(leveling->CurrentLevel()));
        level->ApplyAttributes();
    }
    if (UIElement* experience = FindElement("playerExperience")) {
        experience->SetAttribute("text", Experience(*leveling));
        experience->ApplyAttributes();
    }
}

void InGameLayoutController::BalloonPopped(const std::shared_ptr<BalloonEventAction>&) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->CurrentPlayerDataManifest()) return;
    SetText(_playerPopCount.Get(), std::to_string(gm->CurrentPlayerDataManifest()->BalloonCount()));
}

void InGameLayoutController::OnXpAdded(LevelingController* sender, const EventArgs&) {
    if (!sender) return;
    // Experience is announced before any level-up, so this can exceed 100. With default settings,
    // gaining 300 at 900 of 1000 sends 120 here; the level change that follows leaves 200 of 2800
    // and sends about 7.
    if (ProgressBarLerp* lerp = _levelBarLerp.Get()) lerp->SetPercentage(LevelPercentage(*sender));
    SetText(_playerExperience.Get(), Experience(*sender));
}

void InGameLayoutController::OnLevelChange(LevelingController* sender, const EventArgs& args) {
    if (!sender) return;
    SetText(_playerLevel.Get(), LevelText(sender->CurrentLevel()));
    // A level-up changes both the experience left and the amount needed, so the bar and the
    // experience text must be refreshed too. A gain worth several levels comes through here once
    // per level.
    OnXpAdded(sender, args);
}

void InGameLayoutController::MultiComboStarted(LevelingController*, const EventArgs&) {
    // Must be set before the task starts: a first pass that found it false would hide the combo
    // display and end.
    multiComboRunning = true;
    StartTask(MultiComboRunning());
}

void InGameLayoutController::MultiComboEnded(LevelingController*, const EventArgs&) {
    // Hiding is left to the running task, which sees the flag on its next pass, hides the elements
    // and finishes.
    multiComboRunning = false;
}

Task InGameLayoutController::MultiComboRunning() {
    ShowCombo(true);
    for (;;) {
        if (!multiComboRunning) {
            ShowCombo(false);
            co_return;
        }
        GameManager* gm = GameManager::Instance();
        // The controller is looked up again on each pass, so a frame without one just leaves the
        // display as it was.
        if (LevelingController* leveling = gm ? gm->LevelingController() : nullptr) {
            if (UIImage* ring = ComponentOf<UIImage>(_comboRadialImage.Get()))
                ring->SetFillAmount(leveling->ComboNormalizedTimeLeft());
            // With default settings a combo's first text is "X2", because the multiplier is raised
            // before the combo starts. The ring stands at half when 1.5 of the 3 seconds are left.
            SetText(ComponentOf<UIText>(_comboText.Get()), "X" + std::to_string(leveling->Multiplier()));
        }
        co_await NextFrame{};
    }
}

void InGameLayoutController::ShowCombo(bool shown) {
    for (UIElement* element : {_comboText.Get(), _comboRadialImage.Get(), _comboBackImage.Get()}) {
        if (!element) continue;
        if (shown)
            element->Show();
        else
            element->Hide();
    }
}

// Without a game manager nothing opens at all, so the menu does not appear over a game that is
// still running.
void InGameLayoutController::OpenMenu() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->Pause(true);
    gm->SavePlayerSaves();
    if (UIElement* overlay = _overlayLayout.Get()) overlay->Show();
    if (UIEventRelay* relay = _uiRelay.Get()) relay->RelayAction(UIEventActionEnums::TOGGLE_MENU);
}

void InGameLayoutController::OpenMenuFromKeyboard() {
    GameManager* gm = GameManager::Instance();
    // OpenMenu sends a toggle, not a plain open, so the key is ignored while the game is already
    // paused.
    if (_initialized && gm && !gm->Paused()) OpenMenu();
}

void InGameLayoutController::OnMenuButtonHold() {
    if (OnHoldButton* hold = _openMenuOnHoldButton.Get()) hold->HoldDown();
}

void InGameLayoutController::OnMenuButtonRelease() {
    if (OnHoldButton* hold = _openMenuOnHoldButton.Get()) hold->Released();
}

// Undoes the pause and the overlay of OpenMenu but sends no action to the relay.
void InGameLayoutController::HideMenu() {
    if (GameManager* gm = GameManager::Instance()) gm->Pause(false);
    if (UIElement* overlay = _overlayLayout.Get()) overlay->Hide();
}

void InGameLayoutController::OnUpdate() {
    if (!_initialized) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Real time keeps the notice's countdown independent of the pause that OpenMenu sets just
    // before saving.
    const double now = Time::RealtimeAsDouble();
    // Comparing with the last text seen announces a lasting error once. The same text shows again
    // only after the error has changed or been cleared in between.
    if (gm->LastSaveError() != _noticeFor) {
        _noticeFor = gm->LastSaveError();
        if (!_noticeFor.empty()) {
            if (UIElement* notice = FindElement("saveNotice"); notice && !notice->IsShown()) notice->Show();
            // A different error while the notice is up moves its end: one at 12 seconds keeps it
            // until 12 plus SaveNoticeSeconds.
            _noticeUntil = now + SaveNoticeSeconds;
        }
    }
    // Zero means no notice is pending, so Hide is called once per notice and not on every frame.
    // Clearing the error does not cut a notice short.
    if (_noticeUntil > 0 && now >= _noticeUntil) {
        _noticeUntil = 0;
        if (UIElement* notice = FindElement("saveNotice")) notice->Hide();
    }
}

std::string InGameLayoutController::LevelText(std::int64_t level) const {
    static const std::string Prefix = "Lvl";
    // Only the prefix is translated; level 7 reads "Lvl 7" where the prefix stays as it is.
    return Translate(Prefix) + " " + std::to_string(level);
}

void InGameLayoutController::SetPlayerPopCount(UIText* label) {
    // Replaces the label found by LayoutRebuilt, and lasts until the next rebuild looks it up
    // again.
    _playerPopCount.Reset(label);
}

void InGameLayoutController::SetText(UIText* label, std::string_view text) {
    if (label) label->SetText(text);
}
