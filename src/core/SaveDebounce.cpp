/*
 * Merges a burst of changes into one due time: changes at 0, 2, 4, 6 and 8 fall due at 10, not 11.
 */
#include "core/SaveDebounce.h"

#include <algorithm>

void SaveDebounce::Changed(double now) {
    if (!_pending) _firstChange = now;
    _pending = true;
    _lastChange = now;
}

bool SaveDebounce::Due(double now) const {
    return _pending && now > _lastChange &&
           now >= std::min(_lastChange + QuietSeconds, _firstChange + LongestWaitSeconds);
}
