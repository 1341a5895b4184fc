#pragma once
// What the day/night clock tells its listeners at a tick or a change between day and night: its time,
// its progress through the current day or night, and which of the two it is.
#include "platform/base/DateTime.h"
#include "platform/base/Event.h"
#include "time/TimeOfDays.h"

class TimeCyceEventArgs : public EventArgs {
public:
    DateTime CurrentDateTime() const { return _currentDateTime; }
    void SetCurrentDateTime(DateTime value) { _currentDateTime = value; }
    float NormalizedTimeOfDay() const { return _normalizedTimeOfDay; }
    void SetNormalizedTimeOfDay(float value) { _normalizedTimeOfDay = value; }
    TimeOfDays TimeOfDay() const { return _timeOfDay; }
    void SetTimeOfDay(TimeOfDays value) { _timeOfDay = value; }

private:
    DateTime _currentDateTime;
    float _normalizedTimeOfDay = 0;
    TimeOfDays _timeOfDay = TimeOfDays::DAY;
};
