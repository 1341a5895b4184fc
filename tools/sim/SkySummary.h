#pragma once
// --clock YYYY-MM-DDTHH:MM:SS sets the device clock at the start of the run, from where it runs on
// with the frames' unscaled time. When the scene has a day/night clock, the summary gets "sky": day
// or night, the clock's time, the moon's phase, the stars shown and where the sun and moon are.
#include <optional>

#include "SimExtension.h"
#include "platform/DateTime.h"

class SkySummary final : public SimExtension {
public:
    bool ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) override;
    std::string Usage() const override;
    void BeforeSceneLoad(HeadlessRuntime& runtime) override;
    void WriteSummary(JsonWriter& json) override;

private:
    std::optional<DateTime> _clock;
};
