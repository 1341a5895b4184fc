#pragma once
// --clock YYYY-MM-DDTHH:MM:SS sets the device clock at the start of the run, from where it runs on
// with the frames' unscaled time; without it runs start at noon on 21 June 2026, so that a seeded
// run sees the same sky whenever it is made. When the scene has a day/night clock, the summary gets "sky":
// day or night, the clock's time, the moon's phase, the stars shown, where the sun and moon are in the world
// and the part of each that is on the screen (null when out of view).
#include "SimExtension.h"
#include "platform/base/DateTime.h"

class SkySummary final : public SimExtension {
public:
    bool ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) override;
    std::string Usage() const override;
    void BeforeSceneLoad(HeadlessRuntime& runtime) override;
    void WriteSummary(JsonWriter& json) override;

private:
    DateTime _clock = DateTime::FromCivil(2026, 6, 21, 12, 0, 0);
};
