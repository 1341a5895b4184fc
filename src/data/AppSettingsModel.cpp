/*
 * Registers the app settings' fields, with ranges for the numeric ones, and a check across fields
 * that returns a problem text, or an empty string when there is none. The file names are held to
 * strict rules because SaveFiles appends them to the persistent data folder.
 */
#include "data/AppSettingsModel.h"

#include "platform/loading/TypeRegistry.h"

namespace {
// A file name stays inside the persistent data folder: one plain name, no path.
std::string FileNameProblem(const char* field, const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return std::string(field) + " '" + name + "' is not a file name";
    // Looks for ".." anywhere, so "a..b" is refused too, and both slashes are refused on every
    // platform.
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos ||
        name.find('\0') != std::string::npos)
        return std::string(field) + " '" + name + "' must be a plain file name, without a folder or '..'";
    return {};
}
} // namespace

void AppSettingsModel::Reflect(TypeBuilder<AppSettingsModel>& t) {
    t.Field("settingsFileName", &AppSettingsModel::settingsFileName)
        .Field("playerDataFileName", &AppSettingsModel::playerDataFileName)
        .Field("maxComboMultiplier", &AppSettingsModel::maxComboMultiplier, {1, 1000})
        .Field("comboTimer", &AppSettingsModel::comboTimer, {0, 3600})
        .Check([](const AppSettingsModel& m) {
            std::string problem = FileNameProblem("settingsFileName", m.settingsFileName);
            if (problem.empty()) problem = FileNameProblem("playerDataFileName", m.playerDataFileName);
            // Under one shared name, each save of the settings would overwrite the player data,
            // and the other way round.
            if (problem.empty() && m.settingsFileName == m.playerDataFileName)
                problem = "settingsFileName and playerDataFileName are the same file";
            return problem;
        });
}
