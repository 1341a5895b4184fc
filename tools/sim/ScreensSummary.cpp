#include "ScreensSummary.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "JsonWriter.h"
#include "core/GameManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIText.h"
#include "screens/InGameLayoutController.h"
#include "platform/scene/Engine.h"
#include "platform/base/Time.h"

namespace {
void WriteSettings(JsonWriter& json, const GameManager* gm) {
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

void WriteSlots(JsonWriter& json, const GameManager* gm) {
    json.Key("slots").BeginArray();
    if (gm && gm->PlayerDataManifests())
        for (const auto& slot : gm->PlayerDataManifests()->PlayerDataManifests()) {
            json.BeginObject();
            json.Key("index").Value(int(slot->SaveNumber()));
            json.Key("level").Value(std::int64_t(slot->Level()));
            json.Key("balloons").Value(std::int64_t(slot->BalloonCount()));
            json.Key("current").Value(gm->CheckPlayerDataIsLoaded(slot));
            json.EndObject();
        }
    json.EndArray();
}
void WriteLayouts(JsonWriter& json) {
    std::vector<LayoutController*> layouts;
    Engine::Current().FindObjectsOfType(layouts);
    json.Key("layoutsShown").BeginArray();
    for (LayoutController* layout : layouts)
        if (UIElement* root = layout->Root(); root && root->GetSceneObject().ActiveInHierarchy() && root->IsShown())
            json.Value(std::filesystem::path(layout->layout).stem().string());
    json.EndArray();
}

void WriteHud(JsonWriter& json) {
    auto* hud = Engine::Current().FindFirstObjectOfType<InGameLayoutController>();
    json.Key("hud");
    if (!hud) {
        json.Null();
        return;
    }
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
    json.EndObject();
}
} // namespace

void ScreensSummary::WriteSummary(JsonWriter& json) {
    // Looked up without Instance, which would create a game manager where there is none.
    const GameManager* gm = Engine::Current().FindFirstObjectOfType<GameManager>(true);
    json.Key("timeScale").Value(std::round(double(Time::TimeScale()) * 1e6) / 1e6);
    WriteLayouts(json);
    WriteHud(json);
    WriteSettings(json, gm);
    WriteSlots(json, gm);
}
