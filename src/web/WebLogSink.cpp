#include "web/WebLogSink.h"

#include <emscripten.h>
#include <string>

namespace {
// The splash counts its seconds down in the log, a number a frame: worth a line in a log file, but
// it would bury the page's console.
bool IsBareNumber(std::string_view line) {
    return !line.empty() && line.find_first_not_of("0123456789.-e") == std::string_view::npos;
}
} // namespace

void WebLogSink::Write(LogLevel level, std::string_view line) {
    ++_counts[int(level)];
    if (level == LogLevel::Info && IsBareNumber(line)) return;
    const int flags = level == LogLevel::Error     ? EM_LOG_CONSOLE | EM_LOG_ERROR
                      : level == LogLevel::Warning ? EM_LOG_CONSOLE | EM_LOG_WARN
                                                   : EM_LOG_CONSOLE;
    // The line is data, never a format: emscripten_log formats its message.
    emscripten_log(flags, "%s", std::string(line).c_str());
}
