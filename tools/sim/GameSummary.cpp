/*
 * Takes a snapshot of the game's state for the summary, writing its keys into an object that the
 * caller has already opened. Each lookup that finds nothing falls back to a fixed value, so the
 * same keys appear in every summary.
 */
#include "GameSummary.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "JsonWriter.h"
#include "core/GameManager.h"
#include "platform/base/Application.h"
#include "platform/loading/SceneManager.h"
#include "platform/scene/Engine.h"

namespace {
std::vector<std::string> DataFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(Application::PersistentDataPath(), ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes summaries comparable between runs.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

void GameSummary::WriteSummary(JsonWriter& json) {
    // Looked up without Instance, which would create a game manager where there is none.
    const GameManager* gm = Engine::Current().FindFirstObjectOfType<GameManager>(true);
    const LevelingController* leveling = gm ? gm->LevelingController() : nullptr;
    json.Key("scene").Value(SceneManager::ActiveSceneBuildIndex());
    json.Key("status").Value(gm ? StatusName(gm->Status()) : "NONE");
    json.Key("currentSlot")
        .Value(gm && gm->CurrentPlayerDataManifest() ? gm->CurrentPlayerDataManifest()->SaveNumber() : 0);
    // The casts give both branches one type and select the integer overload of Value.
    json.Key("level").Value(leveling ? std::int64_t(leveling->CurrentLevel()) : std::int64_t(0));
    json.Key("files").BeginArray();
    for (const std::string& name : DataFiles())
        json.Value(name);
    json.EndArray();
}
