#pragma once
// When its connection to the X server breaks (the server went away, a window killer), Xlib ends the
// process with exit(): static objects would then be destroyed under code that still runs. On the x11
// driver this catches that instead: one error line, `beforeExit` (the quit notification, which
// saves), then the process ends at once with 1. Xlib is reached through the copy SDL loaded, so the
// game does not link it.
namespace detail {
void CatchDisplayLoss(void (*beforeExit)());
}
