#pragma once
// The main camera's effects that the game manager drives: the pixelation pass the pause fades in
// and out, and the shake. Both are set by the level manager when the game scene starts; either may
// be missing, and then asking for it only warns.
#include "platform/base/Object.h"

class CameraShader;
class PerlinShake;

class ScreenEffects {
public:
    CameraShader* CameraPixelShader() const { return _cameraPixelShader.Get(); }
    void SetCameraPixelShader(CameraShader* value);
    PerlinShake* CameraShake() const { return _cameraShake.Get(); }
    void SetCameraShake(PerlinShake* value);

    void UpdateMaterialPixelValue(float val, float ratio);
    // A new camera shake, cutting short one in progress.
    void PlayCameraShake();

private:
    Ref<CameraShader> _cameraPixelShader;
    Ref<PerlinShake> _cameraShake;
};
