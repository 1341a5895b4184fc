#pragma once
// A camera effect whose material is set in the scene.
#include <memory>

#include "platform/render/CameraEffect.h"

class Material;
template <class T>
class TypeBuilder;

class PostProcessPass : public CameraEffect {
public:
    std::shared_ptr<Material> material;

    static void Reflect(TypeBuilder<PostProcessPass>& t);
    const Material* EffectMaterial() const override { return material.get(); }
};
