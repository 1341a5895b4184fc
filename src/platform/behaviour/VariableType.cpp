/*
 * Converts between variable types and their names in files, and decides which variables a
 * parameter may bind to. Both directions try the fixed table first, then the base Component, then
 * the global type registry, so a name from the table takes precedence over a registered type of
 * the same name.
 */
#include "platform/behaviour/VariableType.h"

#include "platform/loading/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace {
struct Named {
    const char* name;
    VariableKind kind;
};
// These kinds need no C++ type: FromName leaves it at void, and equality compares it too.
constexpr Named Plain[] = {
    {"bool", VariableKind::BOOL},           {"int", VariableKind::INT},
    {"float", VariableKind::FLOAT},         {"string", VariableKind::STRING},
    {"Vector2", VariableKind::VECTOR2},     {"Vector3", VariableKind::VECTOR3},
    {"Color", VariableKind::COLOR},         {"SceneObject", VariableKind::OBJECT},
    {"Transform", VariableKind::TRANSFORM}, {"SceneObjectList", VariableKind::OBJECT_LIST}};
} // namespace

bool VariableType::Accepts(const VariableType& variable) const {
    if (*this == variable) return true;
    // One way only: a parameter of type Component takes a variable of a derived component type,
    // but a parameter of the derived type does not take a Component variable.
    return kind == VariableKind::COMPONENT && variable.kind == VariableKind::COMPONENT &&
           type == std::type_index(typeid(Component));
}

std::string VariableType::Name() const {
    for (const Named& n : Plain)
        if (n.kind == kind) return n.name;
    if (type == std::type_index(typeid(Component))) return "Component";
    const TypeRegistry& types = TypeRegistry::Global();
    if (kind == VariableKind::ENUM)
        if (const EnumInfo* e = types.FindEnum(type)) return e->name;
    if (const TypeInfo* t = types.Find(type)) return t->name;
    return "an unregistered type";
}

std::optional<VariableType> VariableType::FromName(std::string_view name) {
    for (const Named& n : Plain)
        if (name == n.name) return VariableType{n.kind};
    if (name == "Component") return VariableType{VariableKind::COMPONENT, typeid(Component)};
    const TypeRegistry& types = TypeRegistry::Global();
    std::type_index enumType = typeid(void);
    if (types.FindEnum(name, enumType)) return VariableType{VariableKind::ENUM, enumType};
    // A registered type that is not a component counts as a record.
    if (const TypeInfo* t = types.Find(name))
        return VariableType{t->isComponent ? VariableKind::COMPONENT : VariableKind::RECORD, t->type};
    return std::nullopt;
}
