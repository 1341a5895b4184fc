/*
 * Passes pixelation values and shake requests on to camera effects that may be absent. A missing
 * shader or material drops the value silently, while a missing shake logs a warning.
 */
#include "core/ScreenEffects.h"

#include "platform/base/Log.h"
#include "playfield/effects/CameraShader.h"
#include "playfield/effects/PerlinShake.h"

void ScreenEffects::SetCameraPixelShader(CameraShader* value) {
    _cameraPixelShader.Reset(value);
}

void ScreenEffects::SetCameraShake(PerlinShake* value) {
    _cameraShake.Reset(value);
}

// The ratio has no part in the result; the value goes to the material as it is.
void ScreenEffects::UpdateMaterialPixelValue(float val, float) {
    CameraShader* shader = _cameraPixelShader.Get();
    if (shader && shader->Mat()) shader->Mat()->SetFloat("_PixelResolution", val);
}

void ScreenEffects::PlayCameraShake() {
    if (PerlinShake* shake = _cameraShake.Get())
        shake->PlayShake();
    else
        Log::Warning("[GameManager] No CameraShake is set: nothing to shake.");
}
