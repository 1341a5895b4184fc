/*
 * Builds the save-slot cards and drives loading from them. A layout rebuild clones the missing
 * cards, the first `Show` gathers each card's parts into a record and takes over its buttons, and
 * each `Show` refreshes the records a frame later. `LoadSave` takes a card from main through
 * progress to loaded, while a tween moves the bar. The button callbacks point straight into the
 * record array, so it must not be replaced or moved while they exist.
 */
#include "screens/SaveSlotLayoutController.h"

#include <string>

#include "core/GameManager.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"
#include "screens/UIEventRelay.h"

namespace {
std::string CardId(int index) {
    return "saveslot" + std::to_string(index);
}

// A missing card, element or component all end in null, so a layout may leave parts out; the
// record setters and `Rewire` are handed that null as it is.
template <class T>
T* Part(UIElement* card, const char* internalId) {
    UIElement* e = card ? card->FindByInternalId(internalId) : nullptr;
    return e ? e->GetComponent<T>() : nullptr;
}

UIElement* PartElement(UIElement* card, const char* internalId) {
    return card ? card->FindByInternalId(internalId) : nullptr;
}

// Clears a button's click listeners, the layout's bindings too, and gives it one of its own.
template <class F>
void Rewire(UIButton* button, F click) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Subscribe(std::move(click));
}
} // namespace

void SaveSlotLayoutController::Reflect(TypeBuilder<SaveSlotLayoutController>& t) {
    t.Field("_uiRelay", &SaveSlotLayoutController::_uiRelay)
        .Field("_progressSaveLoadingScale", &SaveSlotLayoutController::_progressSaveLoadingScale)
        .Method("UpdateAllSlotData", &SaveSlotLayoutController::UpdateAllSlotData)
        .Method("HideLoadGamePanelShowMainMenu", &SaveSlotLayoutController::HideLoadGamePanelShowMainMenu)
        .Method("ToggleMenu", &SaveSlotLayoutController::ToggleMenu);
}

void SaveSlotLayoutController::LayoutRebuilt(const LayoutParseResult&) {
    for (int index = 2; index <= SlotCount; ++index)
        CreateSaveSlots(index);
}

UIElement* SaveSlotLayoutController::CreateSaveSlots(int index) {
    const std::string id = CardId(index);
    // An existing card is returned as it is, so another rebuild makes no second copy.
    if (UIElement* existing = FindElement(id)) return existing;
    UIElement* first = FindElement(CardId(1));
    UIElement* clone = first ? first->Clone() : nullptr;
    if (!clone) return nullptr;
    clone->GetSceneObject().SetName(id);
    // The clone needs an id of its own, or looking up this slot's card would not find it and the
    // next rebuild would clone again.
    clone->SetAttribute("id", id);
    // Slot 2 goes into "saveslotcontainer2"; without that container the clone stays where cloning
    // put it.
    if (UIElement* container = FindElement("saveslotcontainer" + std::to_string(index)))
        container->AddChild(*clone);
    // Applied after the move, so that the attributes take effect with the card in its final
    // parent.
    clone->ApplyAttributes();
    for (const char* part : {"roundLoadButton", "loadButton", "resetDataConfirmButton"})
        if (UIElement* e = clone->FindByInternalId(part)) e->ApplyAttributes();
    return clone;
}

void SaveSlotLayoutController::Show() {
    LayoutController::Show();
    // The records must exist before the refresh task runs, as it gives up without them.
    InitSaveSlotUIs();
    StartTask(UpdateAllSlotData());
}

void SaveSlotLayoutController::InitSaveSlotUIs() {
    // Built once only: a second array would leave the callbacks below pointing at freed records.
    if (_saveSlotUIs) return;
    GameManager* gm = GameManager::Instance();
    _saveSlotUIs = std::make_unique<std::array<SaveSlotUI, SlotCount>>();
    for (int i = 1; i <= SlotCount; ++i) {
        UIElement* card = FindElement(CardId(i));
        // Slots count from 1 and the array from 0, so slot 4 is entry 3.
        SaveSlotUI& slot = (*_saveSlotUIs)[std::size_t(i - 1)];
        slot.SetSaveSlotIndex(i);
        // Without a game manager the record gets no manifest, and its later refreshes leave the
        // card unchanged.
        slot.SetPlayerSaveData(gm ? gm->GetSaveByIndex(i) : nullptr);
        slot.SetSaveSlotElement(card);
        slot.SetConfirmationPanel(PartElement(card, "confirmreset"));
        slot.SetDisplayPanel(PartElement(card, "displayPanel"));
        slot.SetProgressBar(PartElement(card, "loadingProgressBar"));
        slot.SetLoadedText(PartElement(card, "loadedText"));
        slot.SetResetDataConfirmButton(Part<UIButton>(card, "resetDataConfirmButton"));
        slot.SetLoadButton(Part<UIButton>(card, "loadButton"));
        slot.SetRoundLoadButton(Part<UIButton>(card, "roundLoadButton"));
        slot.SetSlotIndex(Part<UIText>(card, "slotIndex"));
        slot.SetBalloonCount(Part<UIText>(card, "balloonCountSlot"));
        slot.SetPlayerLevelSlot(Part<UIText>(card, "playerLevelSlot"));
        slot.SetPlayTimeSlot(Part<UIText>(card, "playTimeSlot"));
        slot.SetModifiedDateSlot(Part<UIText>(card, "modifiedDateSlot"));
        if (UIText* number = slot.SlotIndex()) number->SetText(std::to_string(i));

        SaveSlotUI* record = &slot; // the array stays put for the controller's life
        Rewire(slot.ResetDataConfirmButton(), [record] { record->ShowConfirmationSlotUI(); });
        Rewire(slot.RoundLoadButton(), [this, i] { LoadSave(i); });
        Rewire(slot.LoadButton(), [this, i] { LoadSave(i); });
        // The Yes and No buttons are searched inside the panel; with no panel both come out null
        // and `Rewire` skips them.
        UIElement* confirm = slot.ConfirmationPanel();
        Rewire(Part<UIButton>(confirm, "confirmResetYes"), [record] { record->ConfirmDataReset(); });
        Rewire(Part<UIButton>(confirm, "confirmResetNo"), [record] { record->CancelDataReset(); });
    }
}

Task SaveSlotLayoutController::UpdateAllSlotData() {
    co_await NextFrame{};
    // The task is also registered by name, so it can be started before the first `Show` has built
    // the records.
    if (!_saveSlotUIs) co_return;
    for (SaveSlotUI& slot : *_saveSlotUIs)
        slot.UpdateSlotData();
}

void SaveSlotLayoutController::LoadSave(int saveSlotIndex) {
    if (!_saveSlotUIs || saveSlotIndex < 1 || saveSlotIndex > SlotCount) return;
    // Left running, the earlier tween would still mark its own card as loaded after another slot
    // was chosen.
    if (loadingTweenId != 0) {
        Tween::Cancel(loadingTweenId);
        loadingTweenId = 0;
    }
    // Every card goes back to main first, which clears the loaded mark of the previous slot and
    // the progress bar of a cancelled load.
    for (SaveSlotUI& slot : *_saveSlotUIs)
        slot.ShowMainSlotUI();
    SaveSlotUI& card = (*_saveSlotUIs)[std::size_t(saveSlotIndex - 1)];
    card.ShowProgressSlotUI();
    // The slot is loaded here, before the bar starts to move; the bar shows passing time, not the
    // progress of the load.
    if (GameManager* gm = GameManager::Instance()) gm->LoadSave(saveSlotIndex);
    UIElement* bar = card.ProgressBar();
    if (!bar) return;
    SceneObject* barObject = &bar->GetSceneObject();
    // The tween's callbacks can run after this screen or the bar has gone, so both are held as
    // references and tested there. `record` is a plain pointer into this controller's array, which
    // is why completion checks `self` before using it.
    Ref<SaveSlotLayoutController> self(this);
    Ref<SceneObject> target(barObject);
    SaveSlotUI* record = &card;
    loadingTweenId = Tween::Value(*barObject, 0, 1, LoadingSeconds,
                                  [self, target](float value, float) {
                                      if (self && target) self->LoadSaveAction(value, target.Get());
                                  })
                         .Unscaled()
                         .OnComplete([self, record] {
                             if (self) record->ShowLoadedSlotUI();
                         });
}

void SaveSlotLayoutController::LoadSaveAction(float value, SceneObject* obj) {
    // The tween runs from 0 to 1 and the bar takes percent, so 0.25 shows as 25.
    if (UIProgressBar* bar = obj ? obj->GetComponent<UIProgressBar>() : nullptr)
        bar->SetPercentage(value * 100);
}

// Hides and shows nothing itself, despite its name: the relay is asked to go back.
void SaveSlotLayoutController::HideLoadGamePanelShowMainMenu() {
    if (UIEventRelay* relay = _uiRelay.Get()) relay->RelayAction(UIEventActionEnums::BACK);
}

void SaveSlotLayoutController::ToggleMenu() {
    if (UIEventRelay* relay = _uiRelay.Get()) relay->RelayAction(UIEventActionEnums::TOGGLE_MENU);
}

// Gives null until the first `Show`, and for numbers outside 1 to 4.
SaveSlotUI* SaveSlotLayoutController::Slot(int saveSlotIndex) const {
    if (!_saveSlotUIs || saveSlotIndex < 1 || saveSlotIndex > SlotCount) return nullptr;
    return &(*_saveSlotUIs)[std::size_t(saveSlotIndex - 1)];
}
