#pragma once
// ALSA prints its own lines to the terminal when it finds no sound card (nine of them before the
// game's single warning). This routes them to the log as info lines instead: on the thread that
// calls it (the one that opens the sound device); on any other thread (SDL's device watcher) they are
// dropped, since the log is not shared between threads. The library is reached through dlopen, as
// SDL reaches it, so the game does not link it; without it nothing happens.
namespace detail {
void RouteAlsaMessagesToLog();
}
