#pragma once
// Turns taps (touches on the phone, mouse button 0 on the desktop) into hits on the balloon under
// them, once the game manager is READY. Input is ignored while the time scale is 0.05 or below.
#include "platform/base/LayerMask.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

class InputController : public Component {
public:
    // The layers whose colliders a tap can hit.
    LayerMask touchLayerMask;

    static void Reflect(TypeBuilder<InputController>& t);

    void OnStart() override;
    void Initialize();
    Task UpdatePlayerInputMouseAction();
    Task UpdatePlayerInputTouchAction();
    void CheckPlayerInputHitBalloon(Vec2 pos);

private:
    Task WaitForGameManager();
    static bool InputAllowed();
    static bool ToWorld(Vec2 screen, Vec2& world);
};
