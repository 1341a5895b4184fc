#pragma once
// Hold logic for a button: HoldDown starts a countdown of `holdingTime` seconds (scaled game time)
// that Released stops early; when it runs out OnHoldClick is raised, in the frame after the timer
// reached zero, whether or not the button was let go in between. `radialImage`, when set, is shown
// during the hold with the part of the time still missing as its fill.
#include "platform/base/Event.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"

class UIImage;
template <class T>
class TypeBuilder;

class OnHoldButton : public Component {
public:
    Event<> OnHoldClick;
    bool holding = false;
    bool holdTaskRunning = false;
    float holdingTime = 2.0f;
    float holdingTimer = 0;
    Ref<UIImage> radialImage;

    // A press while the hold task runs only restarts the countdown.
    void HoldDown();
    void Released();
    Task HoldingButton();
    void UpdateRadialUI(float normalTime);
    // A hold cut off by the button going away ends without a click, so the next press starts afresh.
    void OnDisable() override;

    static void Reflect(TypeBuilder<OnHoldButton>& t);

private:
    void SetRadialShown(bool shown);
};
