/*
 * Settles in the constructor whether the game plays or prints and ends; PrintOutput later writes
 * the stored text to the stream that the exit code selects.
 */
#include "platform/app/CommandLine.h"

#include <cstdio>

namespace {
constexpr std::string_view Usage = R"(Usage: balloon-sky [-h | --help | --version]

Balloon Sky: a relaxing game of popping balloons in a sky that follows the day.
Click a balloon to pop it; hold the menu button to pause and open the menu.
F11 or Alt+Enter toggles fullscreen; closing the window quits.
Saves and the log (balloon-sky.log) are kept in $XDG_DATA_HOME/BalloonSky/BalloonSky/
(~/.local/share/BalloonSky/BalloonSky/ by default).

  -h, --help  show this help and exit
  --version   show the version and exit
)";

std::vector<std::string_view> AfterProgramName(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    // The views point into argv; the constructor copies what it keeps into _output.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}
} // namespace

CommandLine::CommandLine(int argc, const char* const* argv) : CommandLine(AfterProgramName(argc, argv)) {}

CommandLine::CommandLine(const std::vector<std::string_view>& arguments) {
    if (arguments.empty()) return;
    _runsGame = false;
    const auto isHelp = [](std::string_view a) { return a == "--help" || a == "-h"; };
    if (arguments.size() == 1 && isHelp(arguments[0])) {
        _output = Usage;
    } else if (arguments.size() == 1 && arguments[0] == "--version") {
        // The compiler joins these pieces, so the version macro must be a string literal.
        _output = "balloon-sky " BALLOON_SKY_VERSION "\n";
    } else {
        // Help and version are accepted only alone, so after one of them the second argument is to
        // blame: both "--help foo" and "foo --help" name foo. A second one exists here, as a lone
        // option was handled above.
        const std::string_view bad =
            isHelp(arguments[0]) || arguments[0] == "--version" ? arguments[1] : arguments[0];
        _output = "balloon-sky: unexpected argument '" + std::string(bad) + "'\n\n" + std::string(Usage);
        // A nonzero code also makes OutputIsError true.
        _exitCode = 2;
    }
}

int CommandLine::PrintOutput() const {
    std::fputs(_output.c_str(), OutputIsError() ? stderr : stdout);
    return _exitCode;
}
