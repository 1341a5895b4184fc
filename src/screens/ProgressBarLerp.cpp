#include "screens/ProgressBarLerp.h"

#include <algorithm>

#include "platform/loading/TypeRegistry.h"
#include "platform/ui/UIProgressBar.h"

void ProgressBarLerp::Reflect(TypeBuilder<ProgressBarLerp>& t) {
    t.Field("_progressBar", &ProgressBarLerp::_progressBar)
        .Field("_increment", &ProgressBarLerp::_increment)
        .Field("_waitTimeSec", &ProgressBarLerp::_waitTimeSec)
        .Method("SetTargetValueRun", &ProgressBarLerp::SetTargetValueRun);
}

void ProgressBarLerp::OnCreate() {
    if (!_progressBar) _progressBar.Reset(GetComponent<UIProgressBar>());
}

void ProgressBarLerp::SetPercentage(float value) {
    _percentage = value;
    // Also while running: after a level-up (or several at once) the bar would otherwise stop at the
    // old level's share and keep showing it until the next gain.
    if (value < _currentPercentage) {
        _currentPercentage = 0;
        ShowOnBar(0);
    }
    if (_running) return;
    StartTask(SetTargetValueRun());
}

Task ProgressBarLerp::SetTargetValueRun() {
    _running = true;
    while (_currentPercentage < _percentage) {
        // The last step is shortened to fit: at 99.5 with a target of 100 and an increment of 1,
        // only 0.5 is added.
        _currentPercentage += std::min(_increment, _percentage - _currentPercentage);
        ShowOnBar(_currentPercentage);
        co_await WaitSeconds(_waitTimeSec);
    }
    _running = false;
}

void ProgressBarLerp::ShowOnBar(float percentage) {
    if (UIProgressBar* bar = _progressBar.Get()) bar->SetPercentage(percentage);
}

void ProgressBarLerp::OnDisable() {
    StopAllTasks();
    // The stopped task cannot clear this itself, and SetPercentage would then keep returning
    // early.
    _running = false;
}
