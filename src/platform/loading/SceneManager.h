#pragma once
// The game's scenes by build index (assets/scenes/build.xml), and the one way to load them: the
// scene file is read into a tree here, and the engine puts the tree in the active scene's place
// (objects kept across scenes stay).
#include <string>
#include <string_view>
#include <vector>

struct SceneEntry {
    int buildIndex = -1;
    std::string name;
    std::string path; // resource path of the scene file
};

class SceneManager {
public:
    // Every scene of the build list; empty (and one error) when the list cannot be read.
    static const std::vector<SceneEntry>& BuildList();
    // Scenes are found by build index, by name in the build list, or as scenes/<name>.xml.
    static bool FindScene(std::string_view indexOrName, SceneEntry& out);
    // Reads the scene now and replaces the active one with it at the end of the frame; false with
    // one error when there is no such scene or its file cannot be loaded.
    static bool LoadScene(int buildIndex);
    static bool LoadScene(std::string_view name);
    // Loads at once, between frames (tools and tests); false with one error on failure.
    static bool LoadSceneNow(std::string_view indexOrName);
    static int ActiveSceneBuildIndex();
    static void ReloadBuildList();
};
