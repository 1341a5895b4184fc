/*
 * Looks up and changes a material's named float and colour properties. Both kinds sit in plain
 * vectors searched from the front by FindProperty, so a lookup takes time in proportion to the
 * list. If a name occurs twice, getters and setters both use the first entry.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/loading/TypeRegistry.h"
#include "platform/render/Sprite.h"

namespace {
// A template on the list, so const getters receive a const iterator and setters one they can write
// through.
template <class List>
auto FindProperty(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
}
} // namespace

void MaterialFloat::Reflect(TypeBuilder<MaterialFloat>& t) {
    t.Field("name", &MaterialFloat::name).Field("value", &MaterialFloat::value);
}

void MaterialColor::Reflect(TypeBuilder<MaterialColor>& t) {
    t.Field("name", &MaterialColor::name).Field("value", &MaterialColor::value);
}

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("kind", &Material::kind)
        .Field("texture", &Material::texture)
        .Field("floats", &Material::floats)
        .Field("colors", &Material::colors);
}

bool Material::HasFloat(std::string_view name) const {
    return FindProperty(floats, name) != floats.end();
}

// The fallback stands in only for a missing name; a stored 0 is returned as 0.
float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = FindProperty(floats, name);
    return it == floats.end() ? fallback : it->value;
}

// Adds the property when the name is new, which may move the vector's storage and invalidate
// references into `floats`.
void Material::SetFloat(std::string_view name, float value) {
    auto it = FindProperty(floats, name);
    if (it == floats.end())
        floats.push_back({std::string(name), value});
    else
        it->value = value;
}

bool Material::HasColor(std::string_view name) const {
    return FindProperty(colors, name) != colors.end();
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    auto it = FindProperty(colors, name);
    return it == colors.end() ? fallback : it->value;
}

void Material::SetColor(std::string_view name, Color value) {
    auto it = FindProperty(colors, name);
    if (it == colors.end())
        colors.push_back({std::string(name), value});
    else
        it->value = value;
}
