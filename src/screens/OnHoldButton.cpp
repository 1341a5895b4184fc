/*
 * Runs a hold as a single task that shares `holding` and `holdingTimer` with the press and release
 * handlers. Those only set values; the task reads them once a frame and decides at the end between
 * a click and an early release.
 */
#include "screens/OnHoldButton.h"

#include "platform/base/Time.h"
#include "platform/loading/TypeRegistry.h"
#include "platform/ui/UIImage.h"

void OnHoldButton::Reflect(TypeBuilder<OnHoldButton>& t) {
    t.Field("holdingTime", &OnHoldButton::holdingTime)
        .Field("radialImage", &OnHoldButton::radialImage)
        .Method("HoldDown", &OnHoldButton::HoldDown)
        .Method("Released", &OnHoldButton::Released)
        .Method("HoldingButton", &OnHoldButton::HoldingButton);
}

void OnHoldButton::HoldDown() {
    holding = true;
    holdingTimer = holdingTime;
    if (!holdTaskRunning) StartTask(HoldingButton());
}

void OnHoldButton::Released() {
    holding = false;
}

Task OnHoldButton::HoldingButton() {
    if (holdTaskRunning) co_return;
    holdTaskRunning = true;
    SetRadialShown(true);
    // A `holdingTime` of 0 skips the loop, so the division below is not reached and the click
    // comes at once.
    while (holdingTimer > 0 && holding) {
        holdingTimer -= Time::DeltaTime();
        UpdateRadialUI(holdingTimer / holdingTime);
        if (holdingTimer < 0) holdingTimer = 0;
        co_await NextFrame{};
    }
    if (holdingTimer > 0) {
        // Let go too early.
        holdingTimer = 0;
        UpdateRadialUI(0);
    } else if (OnHoldClick.HasSubscribers()) {
        OnHoldClick.Raise();
    }
    SetRadialShown(false);
    holdTaskRunning = false;
}

void OnHoldButton::UpdateRadialUI(float normalTime) {
    if (UIImage* image = radialImage.Get()) image->SetFillAmount(normalTime);
}

void OnHoldButton::SetRadialShown(bool shown) {
    if (UIImage* image = radialImage.Get()) image->SetEnabled(shown);
}

void OnHoldButton::OnDisable() {
    StopAllTasks();
    // A stopped task does not reach its own last lines; with `holdTaskRunning` left true,
    // `HoldDown` would start no further hold.
    holding = holdTaskRunning = false;
    holdingTimer = 0;
    SetRadialShown(false);
}
