/*
 * Runs the splash wait as a task, started at each enabling, that checks once per frame for input
 * or an elapsed wait and then calls PauseWait. That method is also registered by name, and its
 * scene check makes a call from any other scene do nothing.
 */
#include "core/SplashScreenPause.h"

#include "platform/base/FloatChars.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/input/Input.h"
#include "platform/loading/SceneManager.h"
#include "platform/loading/TypeRegistry.h"

namespace {
bool AnyInputThisFrame() {
    return Input::AnyKeyDown() || Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) ||
           Input::GetMouseButtonDown(2) || Input::TouchCount() > 0;
}

// Shortest text that reads back as the same float.
void LogNumber(float value) {
    char buffer[32];
    auto [end, ec] = FloatToChars(buffer, buffer + sizeof buffer, value);
    Log::Info(std::string_view(buffer, std::size_t(end - buffer)));
}
} // namespace

void SplashScreenPause::OnEnable() {
    StartTask(RunPause());
}

Task SplashScreenPause::RunPause() {
    float timeLeft = waitTime;
    // Enabling happens as the scene loads, between frames: the input to read is the next frame's.
    co_await NextFrame{};
    for (;;) {
        // Checked before the time is lowered: with waitTime 5 and frames of 0.5 s, the tenth pass
        // reaches 0 and the eleventh ends the wait. A waitTime of 0 ends it at the first check.
        if (timeLeft <= 0 || AnyInputThisFrame()) {
            PauseWait();
            co_return;
        }
        timeLeft -= Time::DeltaTime();
        LogNumber(timeLeft);
        co_await NextFrame{};
    }
}

void SplashScreenPause::PauseWait() {
    if (SceneManager::ActiveSceneBuildIndex() == 0) SceneManager::LoadScene(1);
}

void SplashScreenPause::Reflect(TypeBuilder<SplashScreenPause>& t) {
    t.Field("waitTime", &SplashScreenPause::waitTime).Method("PauseWait", &SplashScreenPause::PauseWait);
}
