#pragma once
// The rate of the runner's random balloon taps (taps per second of game time; 0: none), shared by
// the option that sets it at the start (--tap-balloons) and the script action that changes it
// (taps RATE).
float& SimTapRate();
