// balloon-sky-sim: runs a scene headless for a span of game time and prints a one-line JSON summary.
//   balloon-sky-sim --scene INDEX-OR-NAME --seconds S [--seed N] [--dt SECONDS] [--data-dir DIR]
//                   [--size WIDTHxHEIGHT] [options of the extensions]
//   balloon-sky-sim -h | --help
// Exit codes: 0 the run was sound (no error line logged), 3 it ran but errors were logged, 1 it could
// not run or do what was asked (no such scene, a screenshot not saved, a script action not done),
// 2 it refused its options (an unknown option, a value out of range, a faulty script).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FiniteNumber.h"
#include "GameModules.h"
#include "JsonWriter.h"
#include "SimExtension.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/base/TemporaryFolder.h"
#include "platform/base/Time.h"
#include "platform/loading/SceneManager.h"

namespace {
constexpr int ExitSound = 0;
constexpr int ExitCouldNotRun = 1;
constexpr int ExitRefused = 2;
constexpr int ExitErrorsLogged = 3;
// The shortest frame taken: below it even a second of game time is more than a million frames.
constexpr double MinFrameDelta = 1e-6;

// Prints every log line to stdout, before the summary, and counts them by level.
class PrintingSink final : public LogSink {
public:
    // Registered for exactly its own lifetime, so Log never holds a pointer to a dead sink.
    PrintingSink() { Log::AddSink(this); }
    ~PrintingSink() override { Log::RemoveSink(this); }
    void Write(LogLevel level, std::string_view line) override {
        ++counts[int(level)];
        // A string_view need not end in a null character, so the length is passed as the
        // precision.
        if (level == LogLevel::Info)
            std::printf("%.*s\n", int(line.size()), line.data());
        else
            std::printf("[%s] %.*s\n", Log::LevelName(level), int(line.size()), line.data());
    }
    // Indexed by int(level); a further log level would need another slot here and a key in the
    // summary.
    int counts[3] = {};
};

struct Options {
    std::string scene;
    // Negative means not given, which main refuses; 0 is a valid length and runs no frames.
    double seconds = -1;
    std::uint32_t seed = 1;
    float dt = 1.f / 60.f;
    std::string dataDir;
    int width = 540, height = 960;
};

void PrintUsage(std::FILE* to, const std::vector<std::unique_ptr<SimExtension>>& extensions) {
    std::fprintf(to, "usage: balloon-sky-sim --scene INDEX-OR-NAME --seconds S [--seed N] [--dt SECONDS]\n"
                     "                       [--data-dir DIR] [--size WIDTHxHEIGHT]\n");
    for (auto& e : extensions)
        if (!e->Usage().empty()) std::fprintf(to, "                       %s\n", e->Usage().c_str());
    std::fprintf(
        to, "       balloon-sky-sim -h | --help\n"
            "Runs a scene headless for S seconds of game time, prints its log lines, then a one-line\n"
            "JSON summary. --seed is a whole number from 0 to 4294967295 (1 by default), --dt the frame\n"
            "time from 0.000001 to 1 second (1/60 by default), --size at most 8192x8192 (540x960).\n"
            "Exit codes: 0 a sound run, 1 it could not run or do what was asked, 2 refused options,\n"
            "3 it ran but logged errors. README.md, \"Developer tools\", tells the options in full.\n");
}

// Returns the exit code rather than exiting, so callers must return it from main.
int Refuse(const std::vector<std::unique_ptr<SimExtension>>& extensions, const std::string& problem) {
    std::fprintf(stderr, "balloon-sky-sim: %s\n", problem.c_str());
    PrintUsage(stderr, extensions);
    return ExitRefused;
}

bool ParseSeconds(const std::string& text, double& out) {
    return ParseFiniteNumber(text, out) && out >= 0;
}

bool ParseSeed(const std::string& text, std::uint32_t& out) {
    double number = 0;
    // The range is checked before the cast, as converting an out-of-range double is undefined. A
    // double holds every 32-bit whole number exactly, so the floor test refuses only true
    // fractions such as 1.5.
    if (!ParseFiniteNumber(text, number) || number < 0 || number > 4294967295.0 ||
        number != std::floor(number))
        return false;
    out = std::uint32_t(number);
    return true;
}

bool ParseFrameDelta(const std::string& text, float& out) {
    double number = 0;
    if (!ParseFiniteNumber(text, number) || number < MinFrameDelta || number > 1) return false;
    out = float(number);
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0, used = 0;
    // %n stores how many characters were read and isn't counted in the result, hence 2. "540x960"
    // reads 7 of 7 and passes; "540x960px" reads 7 of 9 and is refused. Width and height change
    // only on success.
    if (std::sscanf(text.c_str(), "%dx%d%n", &w, &h, &used) != 2 || std::size_t(used) != text.size() ||
        w <= 0 || h <= 0 || w > 8192 || h > 8192)
        return false;
    width = w;
    height = h;
    return true;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto extensions = MakeSimExtensions();
    Options opt;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and leaves i on it, so the loop's own step moves past. With
        // --seed at index 2 and 7 at index 3, i becomes 3 and the loop goes on at 4. After the
        // last argument it returns false and i stays.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v, error;
        if (a == "--help" || a == "-h") {
            PrintUsage(stdout, extensions);
            return ExitSound;
        } else if (a == "--scene") {
            if (!value(opt.scene)) return Refuse(extensions, "--scene needs a value");
        } else if (a == "--seconds") {
            if (!value(v) || !ParseSeconds(v, opt.seconds))
                return Refuse(extensions, "--seconds needs a number of seconds (0 or more)");
        } else if (a == "--seed") {
            if (!value(v) || !ParseSeed(v, opt.seed))
                return Refuse(extensions, "--seed needs a whole number from 0 to 4294967295");
        } else if (a == "--dt") {
            if (!value(v) || !ParseFrameDelta(v, opt.dt))
                return Refuse(extensions, "--dt needs a frame time in seconds, from 0.000001 to 1");
        } else if (a == "--data-dir") {
            if (!value(opt.dataDir)) return Refuse(extensions, "--data-dir needs a folder");
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, opt.width, opt.height))
                return Refuse(extensions, "--size needs WIDTHxHEIGHT, each from 1 to 8192");
        } else {
            bool taken = false;
            // The first extension to take the option ends the search, and it may have moved i past
            // a value.
            for (auto& e : extensions)
                if ((taken = e->ParseOption(args, i, error))) break;
            // Checked before taken, so a bad value is reported as such and not as an unknown
            // option.
            if (!error.empty()) return Refuse(extensions, error);
            if (!taken) return Refuse(extensions, "unknown option " + a);
        }
    }
    if (opt.scene.empty() || opt.seconds < 0) return Refuse(extensions, "--scene and --seconds are required");
    for (auto& e : extensions) {
        std::string error;
        if (!e->Validate(error)) return Refuse(extensions, error);
    }
    // Declared ahead of the runtime and so destroyed after it: the temporary folder object
    // outlives everything that uses its path.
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
    // With an error code passed, a folder that can't be made does not throw, and one that already
    // exists is fine.
    std::filesystem::create_directories(opt.dataDir, ec);

    // Created before the types are registered and destroyed after the runtime, so lines logged
    // during setup and teardown are printed too.
    PrintingSink sink;
    RegisterAllTypes();
    bool render = false;
    // Must be known before GameModules is built, which takes it as a setting. Once one extension
    // needs rendering the rest aren't asked.
    for (auto& e : extensions)
        render = render || e->NeedsRendering();
    HeadlessRuntime runtime({opt.dt, opt.width, opt.height, opt.seed, opt.dataDir});
    GameModules modules(runtime.GetEngine(), {render, opt.width, opt.height});
    for (auto& e : extensions)
        e->BeforeSceneLoad(runtime);
    // A failed load ends the run without AfterRun or a summary; only the log lines have been
    // printed.
    if (!SceneManager::LoadSceneNow(opt.scene)) {
        std::fflush(stdout);
        return ExitCouldNotRun;
    }
    for (auto& e : extensions)
        e->OnSceneLoaded(runtime);
    long long frames = 0;
    // The small margin keeps a sum of frame times that falls just short of the end from costing an
    // extra frame. The last frame may overshoot: at normal speed, --seconds 1 with --dt 0.4 runs 3
    // frames and ends near 1.2.
    while (Time::GameTimeAsDouble() + 1e-9 < opt.seconds) {
        for (auto& e : extensions)
            e->BeforeFrame(runtime);
        runtime.RunFrame();
        ++frames;
        for (auto& e : extensions)
            e->AfterFrame(runtime);
        // Below that count a zero time scale is let run, since a later frame may start the clock
        // again.
        if (Time::TimeScale() <= 0 && frames > 1'000'000) break; // a frozen clock never reaches the end
        if (Application::QuitRequested()) break;                 // the game asked to quit
    }

    bool succeeded = true;
    // AfterRun stands on the left of && so that it is called for every extension, even after one
    // has failed.
    for (auto& e : extensions)
        succeeded = e->AfterRun() && succeeded;

    // Written after the AfterRun calls so that errors they log are in the counts.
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
    // Runs while the outer object is still open, so the extensions' keys land beside "frames" and
    // "logs".
    for (auto& e : extensions)
        e->WriteSummary(json);
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
    // Comes before the error count: a run that failed its task and also logged errors exits with
    // 1, not 3.
    if (!succeeded) return ExitCouldNotRun;
    return sink.counts[int(LogLevel::Error)] > 0 ? ExitErrorsLogged : ExitSound;
}
