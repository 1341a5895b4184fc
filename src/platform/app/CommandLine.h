#pragma once
// The game's command line: it plays with no arguments; -h or --help and --version print and exit with 0,
// and anything else prints the usage to stderr and exits with 2.
#include <string>
#include <string_view>
#include <vector>

class CommandLine {
public:
    // The arguments after the program's name.
    explicit CommandLine(const std::vector<std::string_view>& arguments);
    CommandLine(int argc, const char* const* argv);

    bool RunsGame() const { return _runsGame; }
    // When the game does not run: what to print, where, and the exit code.
    const std::string& Output() const { return _output; }
    bool OutputIsError() const { return _exitCode != 0; }
    int ExitCode() const { return _exitCode; }
    // Prints Output to stdout or stderr and returns ExitCode.
    int PrintOutput() const;

private:
    bool _runsGame = true;
    std::string _output;
    int _exitCode = 0;
};
