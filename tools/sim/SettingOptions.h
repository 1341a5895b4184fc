#pragma once
// --setting NAME=VALUE (repeatable; volume, maxBalloons, maxClouds, realtime) writes those settings
// into the data folder's settings file before the scene loads, as the settings screen's Apply would,
// starting from the file already there or else from the default settings.
#include <functional>
#include <string>
#include <vector>

#include "SimExtension.h"

class SettingModel;

class SettingOptions final : public SimExtension {
public:
    bool ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) override;
    std::string Usage() const override;
    void BeforeSceneLoad(HeadlessRuntime& runtime) override;
    // False when the settings could not be written (the error is logged before the scene loads).
    bool AfterRun() override { return !_failed; }

private:
    void Fail(const std::string& message);

    std::vector<std::function<void(SettingModel&)>> _changes;
    bool _failed = false;
};
