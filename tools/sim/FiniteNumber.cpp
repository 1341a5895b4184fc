/*
 * Parses with strtod, whose end pointer shows whether the whole text was read; a refused text
 * leaves out unchanged.
 */
#include "FiniteNumber.h"

#include <cmath>
#include <cstdlib>

bool ParseFiniteNumber(const std::string& text, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || !end || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}
