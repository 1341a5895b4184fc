/*
 * Turns a pause or resume into two tweens on the owner's object, one for the pixelation through
 * ScreenEffects and one for the global time scale. The pixelation starts from a fixed value, the
 * time scale from wherever it stands. The callbacks check a Ref to the owner before they use this
 * object.
 */
#include "core/PauseControl.h"

#include "core/ScreenEffects.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "playfield/effects/CameraShader.h"

namespace {
constexpr float PauseSeconds = 0.3f;
constexpr float PlayPixelResolution = 1080;
constexpr float PausedPixelResolution = 64;
} // namespace

void PauseControl::Pause(bool paused) {
    _paused = paused;
    CameraShader* shader = _effects.CameraPixelShader();
    if (!shader)
        Log::Warning("[GameManager] No CameraPixelShader is set: the pause goes on without the pixelation.");
    // The tweens may outlive the owner (they belong to its object); this lives as long as the owner.
    Ref<Component> self(&_owner);
    auto updatePixels = [self, this](float val, float ratio) {
        if (self) _effects.UpdateMaterialPixelValue(val, ratio);
    };
    if (paused) {
        // Puts the full resolution in place before the shader is switched on, so the effect
        // doesn't begin with a value left from earlier.
        _effects.UpdateMaterialPixelValue(PlayPixelResolution, 0);
        if (shader) shader->SetEnabled(true);
        Tween::Value(_owner.GetSceneObject(), PlayPixelResolution, PausedPixelResolution, PauseSeconds,
                     updatePixels);
        // Stays above 0 because the tweens run on scaled time: at 0 the resume tweens would not
        // advance.
        ModifyTime(0.01f);
    } else {
        _effects.UpdateMaterialPixelValue(PausedPixelResolution, 0);
        // The shader stays on while the resolution climbs from 64 to 1080 and is switched off only
        // on completion.
        Tween::Value(_owner.GetSceneObject(), PausedPixelResolution, PlayPixelResolution, PauseSeconds,
                     updatePixels)
            .OnComplete([self, this] {
                // Looks the shader up again instead of keeping the pointer from above, as it may
                // have been replaced or removed during the tween.
                if (self)
                    if (CameraShader* s = _effects.CameraPixelShader()) s->SetEnabled(false);
            });
        ModifyTime(1);
    }
}

void PauseControl::ModifyTime(float endValue) {
    Ref<Component> self(&_owner);
    // Starting at the current scale avoids a jump: a resume begun at 0.4 runs from 0.4 to 1.
    Tween::Value(_owner.GetSceneObject(), Time::TimeScale(), endValue, PauseSeconds,
                 [self, this](float val, float ratio) {
                     if (self) UpdateTimeValue(val, ratio);
                 });
}

void PauseControl::UpdateTimeValue(float val, float) {
    Time::SetTimeScale(val);
}
