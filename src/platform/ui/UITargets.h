#pragma once
// Where a scripted or tested player points: an element named by its id, by a path of internal ids below
// an id ("settingsPanel/volume/slider") or by "@Operation" (the shown control bound to that operation,
// the frontmost when several are), found among the layouts of every UI canvas. Positions are screen
// pixels with the origin at the lower left, as the input queue takes them.
#include <string>

#include "platform/base/Math.h"

class UIElement;

namespace UITargets {
// The shown element of that name, or null with `problem` saying why.
UIElement* Find(const std::string& name, std::string& problem);
// The centre of the shown element.
bool Centre(const std::string& name, Vec2& screen, std::string& problem);
// A slider's handle, and the point that sets it to `value` (clamped to its range).
bool SliderPoints(const std::string& name, float value, Vec2& handle, Vec2& target, std::string& problem);
} // namespace UITargets
