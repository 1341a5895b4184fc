#pragma once
// The type of a blackboard variable or a task parameter: a kind, and for enums, components and
// records the registered C++ type. Names in files: bool, int, float, string, Vector2, Vector3, Color,
// SceneObject, Transform, SceneObjectList, or the name of a registered enum, component or record.
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

class Component;

enum class VariableKind {
    BOOL,
    INT,
    FLOAT,
    STRING,
    VECTOR2,
    VECTOR3,
    COLOR,
    ENUM,
    OBJECT,
    TRANSFORM,
    COMPONENT,
    OBJECT_LIST,
    RECORD
};

struct VariableType {
    VariableKind kind = VariableKind::BOOL;
    std::type_index type = typeid(void);

    bool operator==(const VariableType& o) const { return kind == o.kind && type == o.type; }
    // Whether a parameter of this type may bind to a variable of `variable`'s type: the same type,
    // or any component for a parameter that takes any component.
    bool Accepts(const VariableType& variable) const;
    bool IsNumber() const { return kind == VariableKind::INT || kind == VariableKind::FLOAT; }
    std::string Name() const;
    static std::optional<VariableType> FromName(std::string_view name);
};
