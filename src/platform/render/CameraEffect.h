#pragma once
// A pass over the camera's finished image, active while the component is enabled on the main
// camera's object. The pass is the effect material's: a PIXELATE material keeps
// "_PixelResolution" rows of pixels (at or above the screen's height the image is unchanged) and
// scales them up with sharp edges. Game components derive from this to drive a pass.
#include "platform/scene/Component.h"

class Material;

class CameraEffect : public Component {
public:
    // None: no pass.
    virtual const Material* EffectMaterial() const = 0;
};
