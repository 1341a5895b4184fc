#pragma once
// Adds what the player sees of the screens to the summary: "timeScale"; "layoutsShown" (the names of
// the shown layouts); "hud": {"popCount", "level", "experience", "combo"} as the HUD's texts, combo
// null while hidden; "settings": {"volume", "maxBalloons", "maxClouds", "realtime"} of the game
// manager; "slots": [{"index", "level", "balloons", "current"}].
#include "SimExtension.h"

class ScreensSummary final : public SimExtension {
public:
    void WriteSummary(JsonWriter& json) override;
};
