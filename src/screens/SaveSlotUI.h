#pragma once
// One card of the save-slot screen, bound to its slot's manifest (shared with the game manager's list,
// not owned): the slot's number, pops, level, play time and last-saved date, and the card's states:
// main, loading (progress), loaded (the slot in play: golden border, load buttons off) and the reset
// confirmation on the card itself.
#include <cstdint>
#include <memory>

#include "data/PlayerDataManifest.h"
#include "platform/base/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIText.h"

class SaveSlotUI {
public:
    static constexpr const char* BorderSprite = "Sprites/saveSlotBorder";
    static constexpr const char* SelectedBorderSprite = "Sprites/saveSlotBorderSelected";

    std::int32_t SaveSlotIndex() const { return _saveSlotIndex; }
    void SetSaveSlotIndex(std::int32_t value) { _saveSlotIndex = value; }
    const std::shared_ptr<PlayerDataManifest>& PlayerSaveData() const { return _playerSaveData; }
    void SetPlayerSaveData(std::shared_ptr<PlayerDataManifest> value) { _playerSaveData = std::move(value); }
    UIElement* SaveSlotElement() const { return _saveSlotElement.Get(); }
    void SetSaveSlotElement(UIElement* value) { _saveSlotElement.Reset(value); }
    UIElement* ConfirmationPanel() const { return _confirmationPanel.Get(); }
    void SetConfirmationPanel(UIElement* value) { _confirmationPanel.Reset(value); }
    UIElement* DisplayPanel() const { return _displayPanel.Get(); }
    void SetDisplayPanel(UIElement* value) { _displayPanel.Reset(value); }
    UIElement* ProgressBar() const { return _progressBar.Get(); }
    void SetProgressBar(UIElement* value) { _progressBar.Reset(value); }
    UIElement* LoadedText() const { return _loadedText.Get(); }
    void SetLoadedText(UIElement* value) { _loadedText.Reset(value); }
    UIButton* ResetDataConfirmButton() const { return _resetDataConfirmButton.Get(); }
    void SetResetDataConfirmButton(UIButton* value) { _resetDataConfirmButton.Reset(value); }
    UIButton* LoadButton() const { return _loadButton.Get(); }
    void SetLoadButton(UIButton* value) { _loadButton.Reset(value); }
    UIButton* RoundLoadButton() const { return _roundLoadButton.Get(); }
    void SetRoundLoadButton(UIButton* value) { _roundLoadButton.Reset(value); }
    UIText* SlotIndex() const { return _slotIndex.Get(); }
    void SetSlotIndex(UIText* value) { _slotIndex.Reset(value); }
    UIText* BalloonCount() const { return _balloonCount.Get(); }
    void SetBalloonCount(UIText* value) { _balloonCount.Reset(value); }
    UIText* PlayerLevelSlot() const { return _playerLevelSlot.Get(); }
    void SetPlayerLevelSlot(UIText* value) { _playerLevelSlot.Reset(value); }
    UIText* PlayTimeSlot() const { return _playTimeSlot.Get(); }
    void SetPlayTimeSlot(UIText* value) { _playTimeSlot.Reset(value); }
    UIText* ModifiedDateSlot() const { return _modifiedDateSlot.Get(); }
    void SetModifiedDateSlot(UIText* value) { _modifiedDateSlot.Reset(value); }

    // Fills the texts from the manifest, then shows the card as loaded or main.
    void UpdateSlotData();
    void ShowMainSlotUI();
    void ShowProgressSlotUI();
    void ShowLoadedSlotUI();
    void ShowConfirmationSlotUI();
    // Resets the slot through the game manager and shows the new values.
    void ConfirmDataReset();
    void CancelDataReset();

private:
    bool IsCurrent() const;
    void SetBorder(const char* sprite);
    void SetLoadable(bool loadable);

    std::int32_t _saveSlotIndex = 0;
    std::shared_ptr<PlayerDataManifest> _playerSaveData;
    Ref<UIElement> _saveSlotElement;
    Ref<UIElement> _confirmationPanel;
    Ref<UIElement> _displayPanel;
    Ref<UIElement> _progressBar;
    Ref<UIElement> _loadedText;
    Ref<UIButton> _resetDataConfirmButton;
    Ref<UIButton> _loadButton;
    Ref<UIButton> _roundLoadButton;
    Ref<UIText> _slotIndex;
    Ref<UIText> _balloonCount;
    Ref<UIText> _playerLevelSlot;
    Ref<UIText> _playTimeSlot;
    Ref<UIText> _modifiedDateSlot;
};
