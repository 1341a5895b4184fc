#pragma once
// In the splash scene: counts waitTime seconds of game time down, one log line with the time left per
// frame, and loads the game scene when it has run out or at the first key press, mouse press or touch.
// The first check is made in the first frame after it is enabled, on that frame's input.
#include "platform/scene/Component.h"

template <class T>
class TypeBuilder;

class SplashScreenPause : public Component {
public:
    float waitTime = 5;

    void OnEnable() override;
    Task RunPause();
    // Loads the game scene (build index 1) when the splash scene (index 0) is active; else nothing.
    void PauseWait();

    static void Reflect(TypeBuilder<SplashScreenPause>& t);
};
