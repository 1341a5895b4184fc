#pragma once
// The value of a blackboard variable or a task parameter. One member per kind; only the member of the
// value's kind is meaningful. Copying a value of a kind without text or list allocates nothing.
// ValueTraits<T> maps a task's C++ parameter type onto a kind and onto its member.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/behaviour/VariableType.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

struct DataValue;
class LoadContext;

using SceneObjectList = std::vector<Ref<SceneObject>>;

struct VariableValue {
    bool boolean = false;
    long long integer = 0;
    float number = 0;
    std::string text;
    Vec3 vector;
    Color color;
    Ref<Object> object;
    SceneObjectList objects;
    std::shared_ptr<void> record;

    void Assign(const VariableValue& from, VariableKind kind);
    bool Equals(const VariableValue& other, VariableKind kind) const;
    // For numbers: negative, zero or positive as this is below, equal to or above `other`.
    int Compare(const VariableValue& other, VariableKind kind) const;
    // A constant from a file; objects, components and records can only be null there.
    bool Parse(const DataValue& v, const VariableType& type, LoadContext& ctx);
    std::string ToString(const VariableType& type) const;
};

template <class T, class = void>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
    static VariableType Type() { return {VariableKind::BOOL}; }
    static bool Read(const VariableValue& v) { return v.boolean; }
    static void Write(VariableValue& v, bool x) { v.boolean = x; }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static VariableType Type() { return {VariableKind::INT}; }
    static T Read(const VariableValue& v) { return static_cast<T>(v.integer); }
    static void Write(VariableValue& v, T x) { v.integer = x; }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static VariableType Type() { return {VariableKind::FLOAT}; }
    static T Read(const VariableValue& v) { return static_cast<T>(v.number); }
    static void Write(VariableValue& v, T x) { v.number = static_cast<float>(x); }
};

template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static VariableType Type() { return {VariableKind::ENUM, typeid(E)}; }
    static E Read(const VariableValue& v) { return static_cast<E>(v.integer); }
    static void Write(VariableValue& v, E x) { v.integer = static_cast<long long>(x); }
};

template <>
struct ValueTraits<std::string> {
    static VariableType Type() { return {VariableKind::STRING}; }
    static const std::string& Read(const VariableValue& v) { return v.text; }
    static void Write(VariableValue& v, const std::string& x) { v.text = x; }
};

template <>
struct ValueTraits<Vec2> {
    static VariableType Type() { return {VariableKind::VECTOR2}; }
    static Vec2 Read(const VariableValue& v) { return {v.vector.x, v.vector.y}; }
    static void Write(VariableValue& v, Vec2 x) { v.vector = {x.x, x.y, 0}; }
};

template <>
struct ValueTraits<Vec3> {
    static VariableType Type() { return {VariableKind::VECTOR3}; }
    static Vec3 Read(const VariableValue& v) { return v.vector; }
    static void Write(VariableValue& v, Vec3 x) { v.vector = x; }
};

template <>
struct ValueTraits<Color> {
    static VariableType Type() { return {VariableKind::COLOR}; }
    static Color Read(const VariableValue& v) { return v.color; }
    static void Write(VariableValue& v, Color x) { v.color = x; }
};

template <>
struct ValueTraits<SceneObjectList> {
    static VariableType Type() { return {VariableKind::OBJECT_LIST}; }
    static const SceneObjectList& Read(const VariableValue& v) { return v.objects; }
    static void Write(VariableValue& v, const SceneObjectList& x) { v.objects = x; }
};

// Scene objects, transforms and components, held by Ref: they read as null once destroyed.
template <class T>
struct ValueTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static VariableType Type() {
        if constexpr (std::is_same_v<T, SceneObject>)
            return {VariableKind::OBJECT};
        else if constexpr (std::is_same_v<T, Transform>)
            return {VariableKind::TRANSFORM};
        else
            return {VariableKind::COMPONENT, typeid(T)};
    }
    static T* Read(const VariableValue& v) { return static_cast<T*>(v.object.Get()); }
    static void Write(VariableValue& v, T* x) { v.object.Reset(x); }
};

// Records shared by pointer (a balloon event's record).
template <class R>
struct ValueTraits<std::shared_ptr<R>> {
    static VariableType Type() { return {VariableKind::RECORD, typeid(R)}; }
    static std::shared_ptr<R> Read(const VariableValue& v) { return std::static_pointer_cast<R>(v.record); }
    static void Write(VariableValue& v, const std::shared_ptr<R>& x) { v.record = x; }
};
