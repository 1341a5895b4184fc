#pragma once
// The languages the device's user prefers, most preferred first, as lower-case language codes
// ("de", "pt"): the desktop's locale settings, or navigator.languages in a browser. Empty when the
// device says nothing.
#include <string>
#include <vector>

std::vector<std::string> DeviceLanguages();
