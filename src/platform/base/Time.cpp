/*
 * Puts every clock value back to its starting state, with time scale 1.
 */
#include "platform/base/Time.h"

void Time::Reset() {
    _time = _realTime = _fixedTime = 0;
    _deltaTime = _unscaledDeltaTime = 0;
    _timeScale = 1;
    _frameCount = 0;
}
