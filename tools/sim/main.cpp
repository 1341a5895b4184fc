// balloon-sky-sim: runs a scene headless for a span of game time and prints a one-line JSON summary.
//   balloon-sky-sim --scene INDEX-OR-NAME --seconds S [--seed N] [--dt SECONDS] [--data-dir DIR]
//                   [--size WIDTHxHEIGHT] [options of the extensions]
// Exit codes: 0 the run was sound (no error line logged), 3 it ran but errors were logged, 1 it could
// not run (bad options, no such scene, a screenshot not taken).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameModules.h"
#include "JsonWriter.h"
#include "SimExtension.h"
#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/loading/SceneManager.h"
#include "platform/base/TemporaryFolder.h"
#include "platform/base/Time.h"
#include "platform/app/HeadlessRuntime.h"

namespace {
constexpr int ExitSound = 0;
constexpr int ExitCouldNotRun = 1;
constexpr int ExitErrorsLogged = 3;

// Prints every log line to stdout, before the summary, and counts them by level.
class PrintingSink final : public LogSink {
public:
    PrintingSink() { Log::AddSink(this); }
    ~PrintingSink() override { Log::RemoveSink(this); }
    void Write(LogLevel level, std::string_view line) override {
        ++counts[int(level)];
        if (level == LogLevel::Info)
            std::printf("%.*s\n", int(line.size()), line.data());
        else
            std::printf("[%s] %.*s\n", Log::LevelName(level), int(line.size()), line.data());
    }
    int counts[3] = {};
};

struct Options {
    std::string scene;
    double seconds = -1;
    std::uint32_t seed = 1;
    float dt = 1.f / 60.f;
    std::string dataDir;
    int width = 540, height = 960;
};

int Usage(const std::vector<std::unique_ptr<SimExtension>>& extensions, const std::string& problem) {
    std::fprintf(stderr, "balloon-sky-sim: %s\n", problem.c_str());
    std::fprintf(stderr,
                 "usage: balloon-sky-sim --scene INDEX-OR-NAME --seconds S [--seed N] [--dt SECONDS]\n"
                 "                       [--data-dir DIR] [--size WIDTHxHEIGHT]\n");
    for (auto& e : extensions)
        if (!e->Usage().empty()) std::fprintf(stderr, "                       %s\n", e->Usage().c_str());
    return ExitCouldNotRun;
}

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto extensions = MakeSimExtensions();
    Options opt;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v, error;
        double number = 0;
        if (a == "--scene") {
            if (!value(opt.scene)) return Usage(extensions, "--scene needs a value");
        } else if (a == "--seconds") {
            if (!value(v) || !ParseNumber(v, opt.seconds) || opt.seconds < 0)
                return Usage(extensions, "--seconds needs a number of seconds");
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, number) || number < 0)
                return Usage(extensions, "--seed needs a whole number");
            opt.seed = std::uint32_t(number);
        } else if (a == "--dt") {
            if (!value(v) || !ParseNumber(v, number) || number <= 0 || number > 1)
                return Usage(extensions, "--dt needs a frame time in seconds (0 to 1)");
            opt.dt = float(number);
        } else if (a == "--data-dir") {
            if (!value(opt.dataDir)) return Usage(extensions, "--data-dir needs a folder");
        } else if (a == "--size") {
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d", &opt.width, &opt.height) != 2 ||
                opt.width <= 0 || opt.height <= 0 || opt.width > 8192 || opt.height > 8192)
                return Usage(extensions, "--size needs WIDTHxHEIGHT");
        } else {
            bool taken = false;
            for (auto& e : extensions)
                if ((taken = e->ParseOption(args, i, error))) break;
            if (!error.empty()) return Usage(extensions, error);
            if (!taken) return Usage(extensions, "unknown option " + a);
        }
    }
    if (opt.scene.empty() || opt.seconds < 0) return Usage(extensions, "--scene and --seconds are required");
    for (auto& e : extensions) {
        std::string error;
        if (!e->Validate(error)) return Usage(extensions, error);
    }
    std::optional<TemporaryFolder> scratch;
    if (opt.dataDir.empty()) {
        scratch.emplace("balloon-sky-sim");
        if (scratch->Path().empty()) {
            std::fprintf(stderr, "balloon-sky-sim: cannot make a temporary data folder\n");
            return ExitCouldNotRun;
        }
        opt.dataDir = scratch->Path();
    }
    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);

    PrintingSink sink;
    RegisterAllTypes();
    bool render = false;
    for (auto& e : extensions)
        render = render || e->NeedsRendering();
    HeadlessRuntime runtime({opt.dt, opt.width, opt.height, opt.seed, opt.dataDir});
    GameModules modules(runtime.GetEngine(), {render, opt.width, opt.height});
    for (auto& e : extensions)
        e->BeforeSceneLoad(runtime);
    if (!SceneManager::LoadSceneNow(opt.scene)) {
        std::fflush(stdout);
        return ExitCouldNotRun;
    }
    for (auto& e : extensions)
        e->OnSceneLoaded(runtime);
    long long frames = 0;
    while (Time::GameTimeAsDouble() + 1e-9 < opt.seconds) {
        for (auto& e : extensions)
            e->BeforeFrame(runtime);
        runtime.RunFrame();
        ++frames;
        for (auto& e : extensions)
            e->AfterFrame(runtime);
        if (Time::TimeScale() <= 0 && frames > 1'000'000) break; // a frozen clock never reaches the end
        if (Application::QuitRequested()) break;                 // the game asked to quit
    }

    bool succeeded = true;
    for (auto& e : extensions)
        succeeded = e->AfterRun() && succeeded;

    JsonWriter json;
    json.BeginObject();
    json.Key("frames").Value(std::int64_t(frames));
    json.Key("seconds").Value(double(Time::GameTimeAsDouble()));
    json.Key("logs").BeginObject();
    json.Key("info")
        .Value(sink.counts[0])
        .Key("warning")
        .Value(sink.counts[1])
        .Key("error")
        .Value(sink.counts[2]);
    json.EndObject();
    for (auto& e : extensions)
        e->WriteSummary(json);
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
    if (!succeeded) return ExitCouldNotRun;
    return sink.counts[int(LogLevel::Error)] > 0 ? ExitErrorsLogged : ExitSound;
}
