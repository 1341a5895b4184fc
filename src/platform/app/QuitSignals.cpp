#include "platform/app/detail/QuitSignals.h"

#include <csignal>

#include "platform/Application.h"

namespace {
extern "C" void AskToQuit(int) {
    Application::Quit();
}
} // namespace

void detail::CatchQuitSignals() {
#ifndef __EMSCRIPTEN__
    struct sigaction action{};
    action.sa_handler = AskToQuit;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(signal, &action, nullptr);
#endif
}
