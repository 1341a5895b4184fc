#pragma once
// How an element appears and goes: NONE (at once), FADE, SLIDE_* (in from that edge of the canvas on
// show, out to it on hide), or SCALE (grows from, shrinks to, its pivot). Runs on unscaled time.
enum class UIAnimation { NONE, FADE, SLIDE_LEFT, SLIDE_RIGHT, SLIDE_TOP, SLIDE_BOTTOM, SCALE };

// Whether an element takes pointer input: STOP handles and consumes it; PASS handles it and lets it
// rise to its ancestors; IGNORE is not hit at all (panels, images and labels unless marked blocking).
enum class PointerFilter { IGNORE, PASS, STOP };
