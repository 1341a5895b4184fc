#pragma once
// Where the game finds its assets, from the folder of its own executable, so a copy runs wherever it
// is installed or moved: an installed copy keeps them in ../share/balloon-sky beside bin/, the build
// tree beside the executable. Each place holds assets/ and generated-assets/.
#include <filesystem>
#include <string>
#include <vector>

class AssetFolders {
public:
    // The places tried, in order.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executableFolder);
    // The resource roots (assets/, then generated-assets/) of the first place whose assets/ holds the
    // scene list; empty, with `error` naming every folder looked in, when there is none.
    static std::vector<std::string> Find(const std::filesystem::path& executableFolder, std::string& error);
    // The folder of the running executable (SDL's base path); empty when SDL cannot tell.
    static std::filesystem::path ExecutableFolder();
};
