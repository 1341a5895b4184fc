// libFuzzer target: the text of a scene or template file. A file that loads is added to a headless
// game and played for 30 frames; one that does not must give its one error and leave nothing behind.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameModules.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/app/HeadlessRuntime.h"

namespace {
class QuietSink final : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

const std::string& DataDir() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "balloon-sky-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QuietSink sink;
    Log::AddSink(&sink);
    RegisterAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte chooses between a scene and a template.
    if (size == 0) return 0;
    const bool isTemplate = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    HeadlessRuntime runtime({1.f / 60.f, 540, 960, 1, DataDir()});
    GameModules modules(runtime.GetEngine(), {});
    LoadedTree tree = SceneLoader::LoadText(text, "fuzz.xml", isTemplate);
    if (!tree.Ok()) {
        if (!tree.objects.empty() || !tree.roots.empty() || tree.error.rfind("fuzz.xml:", 0) != 0) std::abort();
        return 0;
    }
    runtime.GetEngine().AddTree(std::move(tree));
    runtime.RunFrames(30);
    return 0;
}
