#pragma once
// Numbers given to the runner on its command line or in a script: the whole text must be one finite
// number, so "nan", "inf", an overflow such as "1e999" and trailing characters are refused.
#include <string>

bool ParseFiniteNumber(const std::string& text, double& out);
