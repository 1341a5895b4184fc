#include "ScreensSummary.h"

#include <cmath>

#include "JsonWriter.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"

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
} // namespace

void ScreensSummary::WriteSummary(JsonWriter& json) {
    // Looked up without Instance, which would create a game manager where there is none.
    const GameManager* gm = Engine::Current().FindFirstObjectOfType<GameManager>(true);
    json.Key("timeScale").Value(std::round(double(Time::TimeScale()) * 1e6) / 1e6);
    WriteSettings(json, gm);
    WriteSlots(json, gm);
}
