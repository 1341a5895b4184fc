#pragma once
// The game's scenes by build index (assets/scenes/build.xml), and loading them. A load replaces the
// active scene at the end of the frame; objects kept across scenes stay.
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
    // Requests the load; false with an error when no scene has that index.
    static bool LoadScene(int buildIndex);
    static bool LoadScene(std::string_view name);
    // Loads at once, between frames (tools and tests); false with one error on failure.
    static bool LoadSceneNow(std::string_view indexOrName);
    static int ActiveSceneBuildIndex();
    static void ReloadBuildList();
};
