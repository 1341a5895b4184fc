/*
 * Fills a card's texts from its manifest and switches the card between its states. The main,
 * progress and loaded states each set the same parts in full, so they can follow one another in
 * any order. The confirmation only swaps two panels, and leaving it means showing a full state
 * again. Which state a refresh ends in depends on the game manager's answer about the slot in
 * play, not on anything kept in the card.
 */
#include "screens/SaveSlotUI.h"

#include <string>

#include "core/GameManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIText.h"
#include "screens/SlotDateText.h"

namespace {
void Show(UIElement* element, bool shown) {
    // Only a change animates; a shown element asked to show again stays as it is.
    if (!element || element->IsShown() == shown) return;
    if (shown)
        element->Show();
    else
        element->Hide();
}

void SetText(UIText* label, const std::string& text) {
    if (label) label->SetText(text);
}

UIElement* ElementOf(UIButton* button) {
    return button ? button->Element() : nullptr;
}
} // namespace

void SaveSlotUI::UpdateSlotData() {
    // Without a manifest both the texts and the card's state stay as they are.
    if (!_playerSaveData) return;
    SetText(BalloonCount(), std::to_string(_playerSaveData->BalloonCount()));
    SetText(PlayerLevelSlot(), std::to_string(_playerSaveData->Level()));
    SetText(PlayTimeSlot(), _playerSaveData->FormattedTotalPlayedTime());
    if (UIText* date = ModifiedDateSlot()) {
        const UIElement* element = date->GetComponent<UIElement>();
        date->SetText(
            SlotDateText(_playerSaveData->LastModifiedTimestamp(), element ? element->Layout() : nullptr));
    }
    if (IsCurrent())
        ShowLoadedSlotUI();
    else
        ShowMainSlotUI();
}

void SaveSlotUI::ShowMainSlotUI() {
    Show(ProgressBar(), false);
    Show(ConfirmationPanel(), false);
    Show(DisplayPanel(), true);
    Show(LoadedText(), false);
    Show(ElementOf(LoadButton()), true);
    SetLoadable(true);
    SetBorder(BorderSprite);
}

// The border is not touched here: `LoadSave` has already put the card in its main state, and the
// selected border comes only with the loaded one.
void SaveSlotUI::ShowProgressSlotUI() {
    Show(ProgressBar(), true);
    Show(ConfirmationPanel(), false);
    Show(DisplayPanel(), true);
    Show(LoadedText(), false);
    Show(ElementOf(LoadButton()), false);
    SetLoadable(false);
}

void SaveSlotUI::ShowLoadedSlotUI() {
    Show(ProgressBar(), false);
    Show(ConfirmationPanel(), false);
    Show(DisplayPanel(), true);
    Show(LoadedText(), true);
    Show(ElementOf(LoadButton()), false);
    SetLoadable(false);
    SetBorder(SelectedBorderSprite);
}

void SaveSlotUI::ShowConfirmationSlotUI() {
    Show(ConfirmationPanel(), true);
    Show(DisplayPanel(), false);
}

void SaveSlotUI::ConfirmDataReset() {
    if (GameManager* gm = GameManager::Instance()) gm->ResetSave(_playerSaveData);
    // Closes the confirmation even when there is no manifest, where the refresh below returns
    // early. For the slot in play, that refresh then turns the card back to loaded.
    ShowMainSlotUI();
    UpdateSlotData();
}

void SaveSlotUI::CancelDataReset() {
    if (IsCurrent())
        ShowLoadedSlotUI();
    else
        ShowMainSlotUI();
}

bool SaveSlotUI::IsCurrent() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->CheckPlayerDataIsLoaded(_playerSaveData);
}

void SaveSlotUI::SetBorder(const char* sprite) {
    UIElement* card = SaveSlotElement();
    if (!card) return;
    card->SetAttribute("image", sprite);
    // Setting the attribute only records the sprite's name; applying the attributes brings it onto
    // the card.
    card->ApplyAttributes();
}

void SaveSlotUI::SetLoadable(bool loadable) {
    // The state methods hide only the plain load button, so the round one relies on this switch to
    // refuse presses.
    for (UIButton* button : {LoadButton(), RoundLoadButton()})
        if (button) button->SetInteractable(loadable);
}
