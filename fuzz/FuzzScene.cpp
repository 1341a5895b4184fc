// libFuzzer target: the text of a scene or template file. A file that loads is added to a headless
// game and played for 30 frames; one that does not must give its one error and leave nothing behind.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzWorld.h"
#include "platform/loading/SceneLoader.h"
#include "platform/scene/Engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses between a scene and a template.
    if (size == 0) return 0;
    const bool isTemplate = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    FuzzWorld world;
    LoadedTree tree = SceneLoader::LoadText(text, "fuzz.xml", isTemplate);
    if (!tree.Ok()) {
        if (!tree.objects.empty() || !tree.roots.empty() || tree.error.rfind("fuzz.xml:", 0) != 0)
            std::abort();
        return 0;
    }
    world.GetEngine().AddTree(std::move(tree));
    world.RunFrames(30);
    return 0;
}
