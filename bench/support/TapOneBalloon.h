#pragma once
// A player's tap on one balloon of those in play, picked by the game's random source, as the sim's
// random taps do: its hit relay fires as though a finger landed on it.
void TapOneBalloon();
