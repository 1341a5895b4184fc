#include "web/WebLogSink.h"

#include <emscripten.h>
#include <string>

void WebLogSink::Write(LogLevel level, std::string_view line) {
    ++_counts[int(level)];
    const int flags = level == LogLevel::Error     ? EM_LOG_CONSOLE | EM_LOG_ERROR
                      : level == LogLevel::Warning ? EM_LOG_CONSOLE | EM_LOG_WARN
                                                   : EM_LOG_CONSOLE;
    // The line is data, never a format: emscripten_log formats its message.
    emscripten_log(flags, "%s", std::string(line).c_str());
}
