#include "platform/audio/detail/AlsaMessages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/base/Log.h"

namespace {
std::thread::id loggingThread;

extern "C" void AlsaToLog(const char* file, int line, const char* function, int, const char* format, ...) {
    if (std::this_thread::get_id() != loggingThread) return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Log::Info("ALSA lib " + std::string(file ? file : "?") + ":" + std::to_string(line) + ":(" +
              (function ? function : "?") + ") " + text);
}
} // namespace

void detail::RouteAlsaMessagesToLog() {
    loggingThread = std::this_thread::get_id();
    // Loaded here so that the handler is in place before SDL opens the device; the same copy SDL
    // loads, and kept open for it.
    static void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(AlsaToLog);
}
#else
void detail::RouteAlsaMessagesToLog() {}
#endif
