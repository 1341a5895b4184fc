#pragma once
// Adds the game core's state to the simulation summary: "scene" (active build index), "status" (the
// game manager's status name, "NONE" without one), "currentSlot" (save number, 0 without one),
// "level" (the leveling controller's level, 0 without one) and "files" (the data folder's file
// names, sorted).
#include "SimExtension.h"

class GameSummary final : public SimExtension {
public:
    void WriteSummary(JsonWriter& json) override;
};
