/*
 * Feeds argument lists straight to CommandLine, and once a main-style argv, and checks the
 * decision it reaches: run the game, or print text and leave with an exit code. A single help or
 * version option leaves with 0, and each rejected list leaves with 2 and marks its output as an
 * error.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/app/CommandLine.h"

namespace {
TEST(CommandLineTest, OnlyHelpAndVersionAreAnsweredAndAnythingElseIsAUsageError) {
    const struct {
        std::vector<std::string_view> arguments;
        bool runsGame;
        int exitCode;
        const char* outputStart;
    } cases[] = {
        {{}, true, 0, ""},
        {{"--help"}, false, 0, "Usage: balloon-sky [-h | --help | --version]\n"},
        {{"-h"}, false, 0, "Usage: balloon-sky [-h | --help | --version]\n"},
        {{"--version"}, false, 0, "balloon-sky " BALLOON_SKY_VERSION "\n"},
        {{"-help"}, false, 2, "balloon-sky: unexpected argument '-help'\n\nUsage: balloon-sky"},
        {{"-h", "-h"}, false, 2, "balloon-sky: unexpected argument '-h'\n"},
        {{"--check-assets"}, false, 2, "balloon-sky: unexpected argument '--check-assets'\n"},
        {{"level1.xml"}, false, 2, "balloon-sky: unexpected argument 'level1.xml'\n"},
        {{""}, false, 2, "balloon-sky: unexpected argument ''\n"},
        {{"--help", "--version"}, false, 2, "balloon-sky: unexpected argument '--version'\n"},
        {{"--version", "now"}, false, 2, "balloon-sky: unexpected argument 'now'\n"},
    };
    for (const auto& c : cases) {
        const CommandLine commandLine(c.arguments);
        const std::string name = c.arguments.empty() ? "(none)" : std::string(c.arguments[0]);
        EXPECT_EQ(commandLine.RunsGame(), c.runsGame) << name;
        EXPECT_EQ(commandLine.ExitCode(), c.exitCode) << name;
        EXPECT_EQ(commandLine.OutputIsError(), c.exitCode != 0) << name;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test and the table need not spell out the text that follows.
        EXPECT_EQ(commandLine.Output().rfind(c.outputStart, 0), 0u) << name << ": " << commandLine.Output();
    }
}

TEST(CommandLineTest, TheProgramNameIsNotAnArgument) {
    const char* argv[] = {"/usr/games/balloon-sky", "--version", nullptr};
    // The same argv is read with two counts: 2 takes in --version, while 1 leaves just the program
    // name, which counts as no arguments and so starts the game.
    EXPECT_FALSE(CommandLine(2, argv).RunsGame());
    EXPECT_TRUE(CommandLine(1, argv).RunsGame());
}
} // namespace
