#pragma once
// The save-slot screen: four cards, slot 1's from the layout and slots 2 to 4 cloned from it into
// their containers, each bound to its slot through a SaveSlotUI. A card loads its slot at once
// through the game manager and then fills its progress bar over a second of real time; only one such
// load is tracked, and a new one cancels it first. Cards can also reset their slot.
#include <array>
#include <memory>

#include "platform/base/Object.h"
#include "platform/scene/Task.h"
#include "platform/ui/LayoutController.h"
#include "screens/SaveSlotUI.h"

class UIEventRelay;
template <class T>
class TypeBuilder;

class SaveSlotLayoutController : public LayoutController {
public:
    static constexpr int SlotCount = 4;
    static constexpr float LoadingSeconds = 1.0f;

    int loadingTweenId = 0;

    void LayoutRebuilt(const LayoutParseResult& parseResult) override;
    // The card of slot `index`, cloned from slot 1's the first time.
    UIElement* CreateSaveSlots(int index);
    // Shows the screen, builds the cards' records once and refreshes them a frame later.
    void Show() override;
    void InitSaveSlotUIs();
    Task UpdateAllSlotData();
    void LoadSave(int saveSlotIndex);
    void LoadSaveAction(float value, SceneObject* obj);

    void HideLoadGamePanelShowMainMenu();
    void ToggleMenu();

    // The card records, once shown; null entries before.
    SaveSlotUI* Slot(int saveSlotIndex) const;

    static void Reflect(TypeBuilder<SaveSlotLayoutController>& t);

private:
    std::unique_ptr<std::array<SaveSlotUI, SlotCount>> _saveSlotUIs;
    Ref<UIEventRelay> _uiRelay;
    float _progressSaveLoadingScale = 0.8f;
};
