/*
 * Runs the clock as a task that ticks at once and then after each wait. A tick moves the time on,
 * picks day or night from the hour, announces a change if there is one, and then works out the
 * progress and raises the tick event. Both events carry a copy of the state made by Args, built
 * only when someone listens.
 */
#include "time/TimeCycle.h"

#include "platform/loading/TypeRegistry.h"

void TimeCycle::Reflect(TypeBuilder<TimeCycle>& t) {
    t.Field("_timeScaleSec", &TimeCycle::_timeScaleSec)
        .Field("_realTime", &TimeCycle::_realTime)
        .Field("_tickRateSeconds", &TimeCycle::_tickRateSeconds)
        .Method("StartTimeCycle", &TimeCycle::StartTimeCycle)
        .Method("StopTimeCycle", &TimeCycle::StopTimeCycle)
        .Method("TimeTickUpdate", &TimeCycle::TimeTickUpdate);
}

void TimeCycle::OnStart() {
    _currentDateTime = Clock::Now();
    StartTimeCycle();
}

void TimeCycle::StartTimeCycle() {
    _state = TimeState::RUNNING;
    // Raised before the task starts, because the task copies it: after a stop and restart within
    // one wait, the older task finds RUNNING again but a different number.
    ++_run;
    StartTask(TimeTickUpdate());
}

void TimeCycle::StopTimeCycle() {
    _state = TimeState::DISABLED;
}

void TimeCycle::IncrementRealTimeTick() {
    _currentDateTime = Clock::Now();
}

void TimeCycle::IncrementTimeTick() {
    _currentDateTime = _currentDateTime.AddSeconds(_timeScaleSec);
}

Task TimeCycle::TimeTickUpdate() {
    const std::uint64_t run = _run;
    while (_state == TimeState::RUNNING && run == _run) {
        Tick();
        co_await WaitSeconds(_tickRateSeconds);
    }
}

void TimeCycle::Tick() {
    // Cleared first so that a change event, raised before the new progress is known, carries 0 and
    // not the last value of the half just ended.
    _normalizedTimeOfDay = 0;
    if (_realTime)
        IncrementRealTimeTick();
    else
        IncrementTimeTick();
    const int hour = _currentDateTime.Hour();
    if (hour < _sunRizeHour || hour >= _sunSetHour) {
        // The clock begins as DAY, so one started at night raises a change on its first tick.
        if (_timeOfDay == TimeOfDays::DAY) RaiseChangeOfDay(TimeOfDays::NIGHT);
        // Shifting back by 20 hours lets the night count on across midnight: 23:00 becomes 03:00,
        // 10800 / 32400 = 0.33, and 02:00 becomes 06:00, 21600 / 32400 = 0.67.
        const double sinceSunset = _currentDateTime.AddSeconds(-_sunSetSec).TimeOfDaySeconds();
        _normalizedTimeOfDay = float(sinceSunset) / _nightTimeSec;
    } else {
        if (_timeOfDay == TimeOfDays::NIGHT) RaiseChangeOfDay(TimeOfDays::DAY);
        const double sinceSunrise = _currentDateTime.TimeOfDaySeconds() - _sunRizeSec;
        _normalizedTimeOfDay = float(sinceSunrise) / _dayTimeSec;
    }
    if (TimeCycleTickEvent.HasSubscribers()) TimeCycleTickEvent.Raise(this, Args());
}

void TimeCycle::RaiseChangeOfDay(TimeOfDays timeOfDay) {
    // Set before the event, so that Args reports the new half.
    _timeOfDay = timeOfDay;
    if (TimeCycleChangeOfDayEvent.HasSubscribers()) TimeCycleChangeOfDayEvent.Raise(this, Args());
}

TimeCyceEventArgs TimeCycle::Args() const {
    TimeCyceEventArgs args;
    args.SetCurrentDateTime(_currentDateTime);
    args.SetNormalizedTimeOfDay(_normalizedTimeOfDay);
    args.SetTimeOfDay(_timeOfDay);
    return args;
}
