#pragma once
// What a browser test reads of the running game, as one line of JSON: the scene, the game core's
// status, the current slot's pop count, the log's counts, the save failure the HUD tells and whether
// its notice shows, and the screen positions (pixels, origin at the lower left) of the balloons in
// view. The page offers it to tests only (web-runtime.js).
#include <string>

class WebLogSink;

std::string WebTestSnapshot(const WebLogSink& log);
// Where a test presses the element named as the sim's scripts name it: {"at":[x,y]} in screen pixels
// (origin at the lower left), or {"problem":"..."} when it is not shown.
std::string WebTestElement(const std::string& name);
