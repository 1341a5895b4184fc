/*
 * Checks the two log sinks by writing the same four sample lines and comparing the whole output.
 * The stderr sink is given a temporary stream to print to and filters by level. The file sink
 * holds lines until Open names a file, writes them there first, and moves the previous run's file
 * to a name ending in ".old".
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/FileLogSink.h"
#include "platform/base/Log.h"
#include "platform/base/TemporaryFolder.h"

namespace {
namespace fs = std::filesystem;

// The sink wrote to this same stream, so it must be flushed and set back to the start before it
// can be read.
std::string ReadStream(std::FILE* stream) {
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, stream))
        text.append(buffer, n);
    return text;
}

// Read as binary so line ends are compared exactly as written. A file that cannot be opened gives
// an empty text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteSample(LogSink& sink) {
    sink.Write(LogLevel::Info, "4.983");
    sink.Write(LogLevel::Warning, "No sound device: the game runs silent.");
    // Must come out unchanged: used as a printf format, it would read arguments that are not
    // there, and %n would write to memory.
    sink.Write(LogLevel::Info, "100% %s %n done");
    sink.Write(LogLevel::Error, "Cannot load 'x': file not found");
}

// Info lines carry no mark, while warnings and errors begin with their level in brackets.
constexpr const char* AllSample = "4.983\n"
                                  "[warning] No sound device: the game runs silent.\n"
                                  "100% %s %n done\n"
                                  "[error] Cannot load 'x': file not found\n";

class FileLogSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path means no folder was made; failing here keeps the test body from running
        // without one.
        ASSERT_FALSE(_folder.Path().empty());
        _dir = _folder.Path();
    }
    fs::path LogPath() const { return _dir / "balloon-sky.log"; }
    TemporaryFolder _folder{"bs-log"};
    fs::path _dir;
};

TEST(StderrLogSinkTest, PrintsTheLinesOfItsLevelAndAboveExactlyAsWritten) {
    const struct {
        LogLevel minimum;
        const char* printed;
    } cases[] = {
        {LogLevel::Info, AllSample},
        {LogLevel::Warning, "[warning] No sound device: the game runs silent.\n"
                            "[error] Cannot load 'x': file not found\n"},
        {LogLevel::Error, "[error] Cannot load 'x': file not found\n"},
    };
    for (const auto& c : cases) {
        // An unnamed file open for both writing and reading, which goes away when closed.
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        StderrLogSink sink(c.minimum, stream);
        WriteSample(sink);
        EXPECT_EQ(ReadStream(stream), c.printed) << Log::LevelName(c.minimum);
        std::fclose(stream);
    }
}

TEST_F(FileLogSinkTest, KeepsEveryLineFromTheStartOfTheRunAndThePreviousRunAsOld) {
    {
        FileLogSink first;
        // Written before Open, so the sink has to hold it and put it ahead of the later lines.
        first.Write(LogLevel::Info, "before the data folder was known");
        std::string error;
        ASSERT_TRUE(first.Open(LogPath().string(), error)) << error;
        WriteSample(first);
        // Read while the sink is still open, so lines left in a buffer would be missing.
        EXPECT_EQ(ReadFile(LogPath()), std::string("before the data folder was known\n") + AllSample)
            << "each line reaches the file as it is written";
    }
    FileLogSink second;
    std::string error;
    ASSERT_TRUE(second.Open(LogPath().string(), error)) << error;
    second.Write(LogLevel::Warning, "second run");
    EXPECT_EQ(ReadFile(LogPath()), "[warning] second run\n");
    EXPECT_EQ(ReadFile(LogPath().string() + ".old"),
              std::string("before the data folder was known\n") + AllSample);

    // The second run's line replaces the first run's text in the old log; nothing is appended.
    FileLogSink third;
    ASSERT_TRUE(third.Open(LogPath().string(), error)) << error;
    EXPECT_EQ(ReadFile(LogPath().string() + ".old"), "[warning] second run\n") << "only one old log is kept";
}

TEST_F(FileLogSinkTest, AFileThatCannotBeWrittenIsReportedAndHoldsNothing) {
    FileLogSink sink;
    sink.Write(LogLevel::Info, "held");
    // The parent folder is absent, so opening must fail, with the path in the error.
    const fs::path path = _dir / "missing-folder" / "balloon-sky.log";
    std::string error;
    EXPECT_FALSE(sink.Open(path.string(), error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    sink.Write(LogLevel::Error, "after the failure"); // dropped, not held forever
    EXPECT_FALSE(fs::exists(path));
}
} // namespace
