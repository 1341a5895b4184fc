#pragma once
// Moves a progress bar towards a target percentage in small steps: `Increment` points every
// `WaitTimeSec` seconds of game time, stopping exactly on the target. A target below the shown value
// starts the bar over from 0 (as after a level-up), running or not; a new target above it while
// running is taken up by the running steps.
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"

class UIProgressBar;
template <class T>
class TypeBuilder;

class ProgressBarLerp : public Component {
public:
    float Percentage() const { return _percentage; }
    // Starts the steps; their first one is taken inside this call.
    void SetPercentage(float value);
    float Increment() const { return _increment; }
    void SetIncrement(float value) { _increment = value; }
    float WaitTimeSec() const { return _waitTimeSec; }
    void SetWaitTimeSec(float value) { _waitTimeSec = value; }
    float CurrentPercentage() const { return _currentPercentage; }
    // Sets only the value the steps start from; the bar is not touched.
    void SetCurrentPercentage(float value) { _currentPercentage = value; }
    bool Running() const { return _running; }

    void OnCreate() override;
    // Steps cut off by the bar going away end there, so the next target starts them again.
    void OnDisable() override;
    Task SetTargetValueRun();

    static void Reflect(TypeBuilder<ProgressBarLerp>& t);

private:
    void ShowOnBar(float percentage);

    Ref<UIProgressBar> _progressBar;
    float _currentPercentage = 0;
    float _percentage = 0;
    float _increment = 1.0f;
    float _waitTimeSec = 0.1f;
    bool _running = false;
};
