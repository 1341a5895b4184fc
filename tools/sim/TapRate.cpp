/*
 * Keeps one static rate, starting at 0, behind a returned reference.
 */
#include "TapRate.h"

float& SimTapRate() {
    static float rate = 0;
    return rate;
}
