#include "platform/app/detail/QuitSignals.h"

#include <csignal>

#include "platform/base/Application.h"

namespace {
extern "C" void AskToQuit(int) {
    Application::Quit();
}
} // namespace

void detail::CatchQuitSignals() {
#ifndef __EMSCRIPTEN__
    struct sigaction action {};
    action.sa_handler = AskToQuit;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        // One ignored when the game started stays ignored: nohup, or a shell's background job.
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
#endif
}
