#pragma once
// How a renderer colours what it draws, with named float and colour properties that game code
// changes at run time. Materials are shared assets: a change shows on every renderer using it.
//   SPRITE: the picture (`texture` on meshes) tinted by "_Color".
//   GRADIENT: a vertical blend from "_Color0" at the bottom to "_Color1" at the top of the shape.
//   PIXELATE: a camera pass; "_PixelResolution" is the number of pixel rows it keeps.
// Data form (assets/materials/Sky.xml):
//   <Material kind="GRADIENT"><colors><item name="_Color0" value="#3060C0"/></colors></Material>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

class Sprite;
template <class T>
class TypeBuilder;

enum class MaterialKind { SPRITE, GRADIENT, PIXELATE };

struct MaterialFloat {
    std::string name;
    float value = 0;
    static void Reflect(TypeBuilder<MaterialFloat>& t);
};

struct MaterialColor {
    std::string name;
    Color value;
    static void Reflect(TypeBuilder<MaterialColor>& t);
};

class Material {
public:
    MaterialKind kind = MaterialKind::SPRITE;
    std::shared_ptr<Sprite> texture; // the picture of meshes and backgrounds
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;

    static void Reflect(TypeBuilder<Material>& t);

    bool HasFloat(std::string_view name) const;
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value);
    bool HasColor(std::string_view name) const;
    Color GetColor(std::string_view name, Color fallback = {}) const;
    void SetColor(std::string_view name, Color value);
};
