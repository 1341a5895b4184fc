/*
 * Overrides saved settings from the command line by rewriting the settings file before the scene
 * loads. ParseOption checks each pair and queues it as a function on the settings model;
 * BeforeSceneLoad then loads the saved or default settings, applies the queue and saves the
 * result. Whatever reads that file afterwards gets the new values, and they stay in it when the
 * run is over. Problems at that stage are logged and remembered in _failed.
 */
#include "SettingOptions.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "FiniteNumber.h"
#include "data/AppSettingsModel.h"
#include "data/SettingModel.h"
#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/loading/Resources.h"

namespace {
bool ParseWhole(const std::string& text, std::int32_t& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "12x" is refused because parsing stops at the x. Empty text needs its own test, as there the
    // end pointer already stands on the terminator. The range is checked while the value is still
    // a long, before it is narrowed to 32 bits.
    if (text.empty() || *end != '\0' || errno == ERANGE || value < 0 || value > SettingModel::MaxAmount)
        return false;
    out = std::int32_t(value);
    return true;
}

bool ParseVolume(const std::string& text, float& out) {
    double value = 0;
    if (!ParseFiniteNumber(text, value) || value < 0 || value > 1) return false;
    out = float(value);
    return true;
}

bool ParseSwitch(const std::string& text, bool& out) {
    // Only these two words count, so "1" or "True" is an error rather than a silent false.
    if (text != "true" && text != "false") return false;
    out = text == "true";
    return true;
}
} // namespace

bool SettingOptions::ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
    if (args[i] != "--setting") return false;
    if (i + 1 >= args.size()) {
        error = "--setting needs NAME=VALUE";
        return true;
    }
    const std::string& pair = args[++i];
    const std::size_t equals = pair.find('=');
    // Splits at the first equals sign. Without one the whole text lands in name, and the first
    // branch below reports it before name is used.
    const std::string name = pair.substr(0, equals),
                      value = equals == std::string::npos ? "" : pair.substr(equals + 1);
    std::int32_t amount = 0;
    float volume = 0;
    bool on = false;
    if (equals == std::string::npos) {
        error = "--setting needs NAME=VALUE, not '" + pair + "'";
    } else if (name == "volume") {
        // The function keeps its own copy of the parsed number, since it runs long after this
        // local is gone.
        if (ParseVolume(value, volume))
            _changes.push_back([volume](SettingModel& s) { s.SetVolume(volume); });
        else
            error = "--setting volume needs a number from 0 to 1, not '" + value + "'";
    } else if (name == "maxBalloons" || name == "maxClouds") {
        if (!ParseWhole(value, amount))
            error = "--setting " + name + " needs a whole number from 0 to " +
                    std::to_string(SettingModel::MaxAmount) + ", not '" + value + "'";
        else if (name == "maxBalloons")
            _changes.push_back([amount](SettingModel& s) { s.SetMaxBalloonAmount(amount); });
        else
            _changes.push_back([amount](SettingModel& s) { s.SetMaxCloudAmount(amount); });
    } else if (name == "realtime") {
        if (ParseSwitch(value, on))
            _changes.push_back([on](SettingModel& s) { s.SetRealtimeDayNightCycle(on); });
        else
            error = "--setting realtime needs true or false, not '" + value + "'";
    } else {
        error = "--setting knows volume, maxBalloons, maxClouds and realtime, not '" + name + "'";
    }
    return true;
}

std::string SettingOptions::Usage() const {
    return "[--setting volume|maxBalloons|maxClouds|realtime=VALUE]...";
}

void SettingOptions::BeforeSceneLoad(HeadlessRuntime&) {
    // Without any --setting the file stays untouched and no AppSettings asset is required.
    if (_changes.empty()) return;
    const auto app = Resources::Load<AppSettingsModel>("AppSettings");
    if (!app) {
        Fail("there is no AppSettings asset naming the settings file");
        return;
    }
    const std::string path =
        (std::filesystem::path(Application::PersistentDataPath()) / app->SettingsFileName()).string();
    std::shared_ptr<SettingModel> settings;
    // A saved file comes first, so settings not named on the command line keep their saved values.
    // The defaults are used only when there is no file: one that exists but yields nothing ends in
    // the error below and is not overwritten.
    if (SettingModel::FileExists(path)) {
        settings = SettingModel::LoadFromFile(path);
    } else if (auto defaults = Resources::LoadBytes(app->SettingsFileName())) {
        settings = SettingModel::Load(*defaults);
    }
    if (!settings) {
        Fail("cannot read the settings in '" + path + "' nor the default settings");
        return;
    }
    // Changes run in command line order, so volume=0.2 followed by volume=0.7 leaves 0.7.
    for (const auto& change : _changes)
        change(*settings);
    std::string error;
    if (!SettingModel::SaveToFile(path, *settings, &error)) Fail("cannot write '" + path + "': " + error);
}

// Only logs and sets the flag, so a caller with steps left must return by itself.
void SettingOptions::Fail(const std::string& message) {
    Log::Error("[sim] --setting: " + message);
    _failed = true;
}
