/*
 * Looks for the game's assets from the executable's folder, taking the first candidate that holds
 * the marker file.
 */
#include "platform/app/AssetFolders.h"

#include <SDL.h>

namespace fs = std::filesystem;

namespace {
// The scene list: every game has it, so a folder with it is a complete set of assets.
constexpr const char* Marker = "assets/scenes/build.xml";
} // namespace

std::vector<fs::path> AssetFolders::Candidates(const fs::path& executableFolder) {
    return {(executableFolder / BALLOON_SKY_DATA_FROM_BIN).lexically_normal(),
            executableFolder.lexically_normal()};
}

std::vector<std::string> AssetFolders::Find(const fs::path& executableFolder, std::string& error) {
    std::string lookedIn;
    for (const fs::path& place : Candidates(executableFolder)) {
        std::error_code ec;
        // With an error code, a place that cannot be read counts as a miss instead of throwing.
        // Only assets/ is tested; generated-assets/ is returned unchecked.
        if (fs::is_regular_file(place / Marker, ec))
            return {(place / "assets").string(), (place / "generated-assets").string()};
        lookedIn += (lookedIn.empty() ? "" : ", ") + place.string();
    }
    error = std::string("Cannot find the game's assets (") + Marker + ") in " + lookedIn;
    return {};
}

fs::path AssetFolders::ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    fs::path folder(base);
    SDL_free(base);
    // SDL's path ends in a separator, so it has no filename and parent_path just drops the slash:
    // /opt/game/bin/ becomes /opt/game/bin.
    return folder.has_filename() ? folder : folder.parent_path();
}
