/*
 * Finds a scene by index, name or file and has the engine swap it in. FindScene searches the build
 * list, which is read on first use and then kept, and turns the request into a SceneEntry. Build
 * reads that entry's file into a tree, and only a complete tree is handed to the engine, so a
 * failed load leaves the active scene in place. The LoadScene calls queue the swap for the end of
 * the frame; LoadSceneNow does it before returning.
 */
#include "platform/loading/SceneManager.h"

#include <charconv>
#include <optional>
#include <pugixml.hpp>

#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/loading/Resources.h"
#include "platform/loading/SceneLoader.h"
#include "platform/scene/Engine.h"

namespace {
constexpr const char* BuildListPath = "scenes/build.xml";

// No value means not read yet. An empty list is a value too, so a list that failed to load is not
// read again until ReloadBuildList.
std::optional<std::vector<SceneEntry>>& Cached() {
    static std::optional<std::vector<SceneEntry>> list;
    return list;
}

std::vector<SceneEntry> ReadBuildList() {
    std::vector<SceneEntry> list;
    std::string file = Resources::FindFile(BuildListPath);
    pugi::xml_document doc;
    if (file.empty()) {
        Log::Error(std::string("Cannot read the scene list: ") + BuildListPath + " not found");
        return list;
    }
    if (pugi::xml_parse_result r = doc.load_file(file.c_str()); !r) {
        Log::Error(std::string("Cannot read the scene list ") + BuildListPath + ": " + r.description());
        return list;
    }
    // A missing index becomes -1, and a missing name or path becomes an empty string.
    for (pugi::xml_node n : doc.child("build").children("scene"))
        list.push_back({n.attribute("index").as_int(-1), n.attribute("name").as_string(),
                        n.attribute("path").as_string()});
    return list;
}

// The scene's tree, or an empty one and one error naming the scene.
LoadedTree Build(const SceneEntry& e) {
    LoadedTree tree = SceneLoader::LoadFile(e.path, false);
    // A quit stops a load on purpose: that is no error.
    if (!tree.Ok() && !Application::QuitRequested())
        Log::Error("Cannot load scene '" + e.name + "': " + tree.error);
    return tree;
}

// The scene is built now, so that a broken file is reported to the caller, and takes the active
// scene's place at the end of the frame.
bool Request(const SceneEntry& e) {
    LoadedTree tree = Build(e);
    if (!tree.Ok()) return false;
    Engine::Current().ReplaceSceneAtEndOfFrame(std::move(tree), e.buildIndex, e.name);
    return true;
}
} // namespace

const std::vector<SceneEntry>& SceneManager::BuildList() {
    // The returned reference points into the cache, so callers must not keep it across
    // ReloadBuildList.
    if (!Cached()) Cached() = ReadBuildList();
    return *Cached();
}

void SceneManager::ReloadBuildList() {
    Cached().reset();
}

// Writes `out` only when it returns true.
bool SceneManager::FindScene(std::string_view indexOrName, SceneEntry& out) {
    int index = -1;
    auto [ptr, ec] = std::from_chars(indexOrName.data(), indexOrName.data() + indexOrName.size(), index);
    // The whole text must be a number: "3" is an index, but "3rd" stops at the "r" and is looked
    // up as a name.
    bool isIndex =
        !indexOrName.empty() && ec == std::errc() && ptr == indexOrName.data() + indexOrName.size();
    for (const SceneEntry& e : BuildList())
        if (isIndex ? e.buildIndex == index : e.name == indexOrName) {
            out = e;
            return true;
        }
    // A number is not tried as a file name: when no entry has index 7, "7" fails even if
    // scenes/7.xml exists.
    if (isIndex) return false;
    std::string path = "scenes/" + std::string(indexOrName) + ".xml";
    if (Resources::FindFile(path).empty()) return false;
    // A scene found only by its file has no place in the build list, so its index is -1.
    out = {-1, std::string(indexOrName), path};
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    SceneEntry e;
    // Goes through text so that both kinds of lookup share FindScene.
    if (!FindScene(std::to_string(buildIndex), e)) {
        Log::Error("No scene has build index " + std::to_string(buildIndex) + ".");
        return false;
    }
    return Request(e);
}

// A name made up of digits is taken as a build index here as well, because FindScene decides.
bool SceneManager::LoadScene(std::string_view name) {
    SceneEntry e;
    if (!FindScene(name, e)) {
        Log::Error("No scene named '" + std::string(name) + "'.");
        return false;
    }
    return Request(e);
}

bool SceneManager::LoadSceneNow(std::string_view indexOrName) {
    SceneEntry e;
    if (!FindScene(indexOrName, e)) {
        Log::Error("No scene '" + std::string(indexOrName) + "' in the scene list or under scenes/.");
        return false;
    }
    LoadedTree tree = Build(e);
    if (!tree.Ok()) return false;
    // The tree is complete at this point, so the running scene is given up only for one that
    // loaded.
    Engine::Current().ReplaceScene(std::move(tree), e.buildIndex, e.name);
    return true;
}

int SceneManager::ActiveSceneBuildIndex() {
    return Engine::Current().ActiveSceneBuildIndex();
}
