#pragma once
// What the XML fuzz targets share: a quiet log, the registered types, and a fresh headless game per
// input (engine, systems, a scratch data folder) that runs frames.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameModules.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/Log.h"

class FuzzWorld {
public:
    static void Initialize() {
        static QuietSink sink;
        Log::AddSink(&sink);
        RegisterAllTypes();
    }

    FuzzWorld() : _runtime({1.f / 60.f, 540, 960, 1, DataDir()}), _modules(_runtime.GetEngine(), {}) {}
    Engine& GetEngine() { return _runtime.GetEngine(); }
    void RunFrames(int count) { _runtime.RunFrames(count); }

private:
    class QuietSink final : public LogSink {
    public:
        void Write(LogLevel, std::string_view) override {}
    };
    static const std::string& DataDir() {
        static const std::string dir = [] {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "balloon-sky-fuzz-XXXXXX").string();
            if (!mkdtemp(pattern.data())) std::abort();
            return pattern;
        }();
        return dir;
    }

    HeadlessRuntime _runtime;
    GameModules _modules;
};
