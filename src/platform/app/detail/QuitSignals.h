#pragma once
// SIGINT (Ctrl+C), SIGTERM (kill), SIGHUP (the terminal closed) and SIGQUIT ask the game to quit, as
// the window's close button does, so each of them runs the quit notification that saves. Replaces
// SDL's own handlers, which know only the first two. A signal ignored at start (nohup) stays ignored.
namespace detail {
void CatchQuitSignals();
}
