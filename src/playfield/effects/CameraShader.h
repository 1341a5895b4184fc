#pragma once
// The main camera's pass of its finished image through `mat`, drawn while the component is enabled.
// The game manager pixelates the paused game by animating the material's "_PixelResolution".
#include <memory>

#include "platform/render/CameraEffect.h"
#include "platform/render/Material.h"

template <class T>
class TypeBuilder;

class CameraShader : public CameraEffect {
public:
    // A shared asset: a change shows wherever the material is used.
    std::shared_ptr<Material> mat;

    const std::shared_ptr<Material>& Mat() const { return mat; }
    void SetMat(std::shared_ptr<Material> value) { mat = std::move(value); }

    const Material* EffectMaterial() const override { return mat.get(); }

    static void Reflect(TypeBuilder<CameraShader>& t);
};
