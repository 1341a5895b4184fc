/*
 * Reads the state of the live scene at the moment the summary is written and adds it to the JSON.
 * WriteSummary finds the game manager once and passes it to the settings and slots writers, while
 * the layouts and HUD writers look up their own objects. Each writer puts its key first and then a
 * value even when its source is missing, so a reader of the summary finds the same top-level keys
 * on every screen.
 */
#include "ScreensSummary.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "JsonWriter.h"
#include "ScreenBoxes.h"
#include "core/GameManager.h"
#include "platform/base/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIText.h"
#include "screens/InGameLayoutController.h"
#include "screens/LevelUpCelebration.h"
#include "screens/SaveSlotLayoutController.h"
#include "screens/SlotDateText.h"

namespace {
void WriteSettings(JsonWriter& json, const GameManager* gm) {
    // A missing manager and a manager without settings are treated alike: both give null.
    const SettingModel* settings = gm ? gm->Settings().get() : nullptr;
    json.Key("settings");
    if (!settings) {
        json.Null();
        return;
    }
    json.BeginObject();
    // Rounded to the float's own precision, so 0.8 reads 0.8.
    json.Key("volume").Value(std::round(double(settings->Volume()) * 1e6) / 1e6);
    json.Key("maxBalloons").Value(int(settings->MaxBalloonAmount()));
    json.Key("maxClouds").Value(int(settings->MaxCloudAmount()));
    json.Key("realtime").Value(settings->RealtimeDayNightCycle());
    json.EndObject();
}

// The play time and the date as the slot's card shows them, in the screens' language.
void WriteSlotTexts(JsonWriter& json, const PlayerDataManifest& slot) {
    const auto* screen = Engine::Current().FindFirstObjectOfType<SaveSlotLayoutController>(true);
    json.Key("played").Value(slot.FormattedTotalPlayedTime());
    json.Key("date").Value(SlotDateText(slot.LastModifiedTimestamp(), screen));
}

void WriteSlots(JsonWriter& json, const GameManager* gm) {
    json.Key("slots").BeginArray();
    // Without a manager or its manifests the array stays empty; unlike the settings, the slots are
    // not null.
    if (gm && gm->PlayerDataManifests())
        for (const auto& slot : gm->PlayerDataManifests()->PlayerDataManifests()) {
            json.BeginObject();
            json.Key("index").Value(int(slot->SaveNumber()));
            json.Key("level").Value(std::int64_t(slot->Level()));
            json.Key("balloons").Value(std::int64_t(slot->BalloonCount()));
            json.Key("current").Value(gm->CheckPlayerDataIsLoaded(slot));
            WriteSlotTexts(json, *slot);
            json.EndObject();
        }
    json.EndArray();
}
void WriteLayouts(JsonWriter& json) {
    std::vector<LayoutController*> layouts;
    Engine::Current().FindObjectsOfType(layouts);
    json.Key("layoutsShown").BeginArray();
    // A layout counts as shown only when it has a root, that root is active in the hierarchy and
    // the element itself is shown. The name written is the file name without folders or extension,
    // so "a/b/Menu.xml" would read "Menu".
    for (LayoutController* layout : layouts)
        if (UIElement* root = layout->Root();
            root && root->GetSceneObject().ActiveInHierarchy() && root->IsShown())
            json.Value(std::filesystem::path(layout->layout).stem().string());
    json.EndArray();
}

// What the level bar shows now (0 to 100, two decimals) and how many level-ups were celebrated.
void WriteLevelBarAndCelebrations(JsonWriter& json, const InGameLayoutController& hud) {
    const UIProgressBar* bar = hud.FindComponent<UIProgressBar>("playerLevelBar");
    // The key is written before the check, so both branches must write exactly one value. A
    // percentage of 33.3333 becomes 3333 after scaling and rounding, and is written as 33.33.
    json.Key("barPercent");
    if (bar)
        json.Value(std::round(double(bar->Percentage()) * 100) / 100);
    else
        json.Null();
    const auto* celebration = Engine::Current().FindFirstObjectOfType<LevelUpCelebration>(true);
    // No celebration in the scene counts as zero level-ups, so this value is a number in any case.
    json.Key("levelUps").Value(celebration ? celebration->LevelUps() : 0);
}

void WriteHud(JsonWriter& json) {
    auto* hud = Engine::Current().FindFirstObjectOfType<InGameLayoutController>();
    json.Key("hud");
    // Without a HUD the whole entry is null, rather than an object full of nulls.
    if (!hud) {
        json.Null();
        return;
    }
    // Writes the label of one HUD element, or null when the element or its text component is
    // missing. With whenShown a hidden element gives null as well; the other texts are reported
    // even while hidden, so a stale combo is not mistaken for a running one.
    auto text = [&](const char* id, bool whenShown) {
        UIElement* e = hud->FindElement(id);
        UIText* label = e ? e->GetComponent<UIText>() : nullptr;
        if (!label || (whenShown && !(e->GetSceneObject().ActiveInHierarchy() && e->IsShown())))
            json.Null();
        else
            json.Value(label->GetText());
    };
    json.BeginObject();
    json.Key("popCount");
    text("playerPopCount", false);
    json.Key("level");
    text("playerLevel", false);
    json.Key("experience");
    text("playerExperience", false);
    json.Key("combo");
    text("comboText", true);
    json.Key("cardRect");
    const UIElement* card = hud->FindElement("statsCard");
    // The box is null both when there is no card and when the card is not under a canvas.
    WriteBox(json, card ? ElementBox(*card) : std::nullopt);
    WriteLevelBarAndCelebrations(json, *hud);
    json.EndObject();
}
} // namespace

void ScreensSummary::WriteSummary(JsonWriter& json) {
    // Looked up without Instance, which would create a game manager where there is none.
    const GameManager* gm = Engine::Current().FindFirstObjectOfType<GameManager>(true);
    // Widening a float to double exposes its error: 0.1 becomes about 0.1000000015, and rounding
    // to six decimals brings back 0.1.
    json.Key("timeScale").Value(std::round(double(Time::TimeScale()) * 1e6) / 1e6);
    WriteLayouts(json);
    WriteHud(json);
    WriteSettings(json, gm);
    WriteSlots(json, gm);
}
