// Synthesises the game's sound effects into the folder given on the command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Recipes.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
        // 2 marks wrong usage, 1 a failure to create the folder or write a file.
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // A folder that already exists is not an error, so the tool can run again over its own output.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const Recipe& recipe : Recipes()) {
        std::string error;
        // The first failure ends the run; files written before it stay in the folder.
        if (!WriteWav((folder / recipe.fileName).string(), recipe.make(), SampleRate, error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
