/*
 * Makes the ALSA library fail to open a device that does not exist and checks that its complaints
 * reach the log while nothing reaches the error stream. The library is loaded at run time, so the
 * test is skipped where there is none.
 */
#include "platform/audio/detail/AlsaMessages.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/Log.h"

namespace {
// Runs `action` with the terminal's error stream going to a file; what was written there.
template <class Action>
std::string Stderr(Action action) {
    const std::string path = testing::TempDir() + "/bs-alsa-stderr";
    // Text buffered earlier has to leave before descriptor 2 is swapped. The descriptor itself is
    // redirected, not just the stream, so that a library's direct writes are caught too.
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, 2);
    close(file);
    action();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(AlsaMessagesTest, AlsasOwnLinesGoToTheLogNotToTheTerminal) {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) GTEST_SKIP() << "no ALSA library here";
    using Open = int (*)(void**, const char*, int, int);
    auto open = reinterpret_cast<Open>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(open, nullptr);
    CaptureLogSink log;
    // The routing must be in place before the failing open, which is what makes ALSA write its
    // lines.
    detail::RouteAlsaMessagesToLog();
    void* pcm = nullptr;
    const std::string terminal = Stderr([&] { EXPECT_LT(open(&pcm, "no-such-device", 0, 0), 0); });
    EXPECT_EQ(terminal, "");
    EXPECT_TRUE(log.Contains("ALSA lib ")) << "the lines are kept in the log";
    EXPECT_TRUE(log.Contains("no-such-device"));
    dlclose(alsa);
}
