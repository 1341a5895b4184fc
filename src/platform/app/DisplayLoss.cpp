#include "platform/app/detail/DisplayLoss.h"

#include <SDL.h>

#include <string_view>

#include "platform/base/Log.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <unistd.h>

namespace {
void (*BeforeExit)() = nullptr;

// Xlib's handler type, with the display as an opaque pointer.
extern "C" int DisplayLost(void*) {
    static bool leaving = false;
    if (!leaving) {
        leaving = true; // saving may reach the display again and land here once more
        Log::Error("The connection to the display was lost: the game saves and closes.");
        if (BeforeExit) BeforeExit();
    }
    _exit(1);
}
} // namespace

void detail::CatchDisplayLoss(void (*beforeExit)()) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    if (!set) return;
    BeforeExit = beforeExit;
    set(DisplayLost);
}
#else
void detail::CatchDisplayLoss(void (*)()) {}
#endif
