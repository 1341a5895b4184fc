#pragma once
// The game's day/night clock, on the object tagged "Managers". It keeps its own local date and time,
// which starts from the device clock before the first frame and then, once per tick (every
// _tickRateSeconds of game time), either gains _timeScaleSec seconds or, with RealTime on, reads the
// device clock again. Hours 6 to 19 are day. Each tick raises TimeCycleTickEvent with the progress
// through the current day (0 at 06:00 to 1 at 20:00) or night (0 at 20:00, 1 nine hours later, up
// to about 1.11 before sunrise); a change between day and night first raises TimeCycleChangeOfDayEvent.
#include <cstdint>

#include "data/SettingsTarget.h"
#include "platform/base/DateTime.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "time/TimeCyceEventArgs.h"
#include "time/TimeOfDays.h"
#include "time/TimeState.h"

template <class T>
class TypeBuilder;

class TimeCycle : public Component, public SettingsTarget {
public:
    Event<TimeCycle*, const TimeCyceEventArgs&> TimeCycleTickEvent;
    Event<TimeCycle*, const TimeCyceEventArgs&> TimeCycleChangeOfDayEvent;

    DateTime CurrentDateTime() const { return _currentDateTime; }
    void SetCurrentDateTime(DateTime value) { _currentDateTime = value; }
    TimeOfDays TimeOfDay() const { return _timeOfDay; }
    void SetTimeOfDay(TimeOfDays value) { _timeOfDay = value; }
    float NormalizedTimeOfDay() const { return _normalizedTimeOfDay; }
    void SetNormalizedTimeOfDay(float value) { _normalizedTimeOfDay = value; }
    bool RealTime() const { return _realTime; }
    // Takes effect at the next tick: switching on jumps to the device time, switching off goes on
    // from the last time read.
    void SetRealTime(bool value) override { _realTime = value; }
    TimeState State() const { return _state; }

    // Starts ticking; a tick task still waiting from before ends without ticking, so the clock
    // never runs twice as fast.
    void StartTimeCycle();
    // The running tick task ends at its next tick, without ticking; the clock keeps its time.
    void StopTimeCycle();
    void IncrementRealTimeTick();
    void IncrementTimeTick();
    Task TimeTickUpdate();

    static void Reflect(TypeBuilder<TimeCycle>& t);
    void OnStart() override;

private:
    void Tick();
    void RaiseChangeOfDay(TimeOfDays timeOfDay);
    TimeCyceEventArgs Args() const;

    TimeState _state = TimeState::DISABLED;
    DateTime _currentDateTime;
    std::int32_t _timeScaleSec = 1;
    bool _realTime = false;
    float _tickRateSeconds = 1;
    float _normalizedTimeOfDay = 0;
    std::int32_t _sunRizeHour = 6;
    std::int32_t _sunSetHour = 20;
    std::int32_t _sunRizeSec = 21600;
    std::int32_t _sunSetSec = 72000;
    float _dayTimeSec = 50400;
    // Nine hours, not the ten between sunset and sunrise: the night's progress passes 1 at 05:00.
    float _nightTimeSec = 32400;
    TimeOfDays _timeOfDay = TimeOfDays::DAY;
    // Which StartTimeCycle a tick task belongs to; older ones end at their next tick.
    std::uint64_t _run = 0;
};
