/*
 * Picks at compile time how a field of type T is read and copied. The matching specialisation does
 * the typed part, such as range checks and narrowing, and leaves the text work to the fieldio
 * functions. Lists and shared records recurse into FieldTraits of what they hold, and a type with
 * no specialisation is taken as a record. Reading has two phases: plain values are stored at once,
 * while a Ref leaves a deferred step that points at the field, so parsed objects must stay at
 * their address until LoadContext::ResolveDeferred has run.
 */
#pragma once
// How each kind of field is read from a DataValue and copied between objects. Specialise
// FieldTraits<T> for a new field kind; plain records registered with TypeRegistry::Record and
// enums registered with TypeRegistry::Enum need nothing more.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/base/LayerMask.h"
#include "platform/base/Math.h"
#include "platform/base/Object.h"
#include "platform/loading/DataValue.h"
#include "platform/loading/LoadContext.h"
#include "platform/scene/CopyContext.h"

class SceneObject;
class Transform;
class Component;
struct TypeInfo;

namespace detail {
template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};
} // namespace detail

namespace fieldio {
// Longest list a data file may hold.
constexpr std::size_t MaxListItems = 10000;
// False, with "VALUE is outside MIN to MAX", when `value` is not within [min, max].
bool CheckRange(const DataValue& v, double value, double min, double max, LoadContext& ctx);
bool FailRange(const DataValue& v, double min, double max, LoadContext& ctx);
// "MIN to MAX", as the range errors write it.
std::string RangeText(double min, double max);
bool ParseBool(const DataValue& v, bool& out, LoadContext& ctx);
// Takes decimal or 0x hexadecimal; `out` may already be overwritten when this returns false.
bool ParseInt(const DataValue& v, long long& out, LoadContext& ctx);
bool ParseDouble(const DataValue& v, double& out, LoadContext& ctx);
// `out` needs room for maxCount floats. Places beyond the numbers read are left alone, so callers
// preset their defaults.
bool ParseFloats(const DataValue& v, float* out, int minCount, int maxCount, LoadContext& ctx);
bool ParseColor(const DataValue& v, Color& out, LoadContext& ctx);
bool ParseLayerMask(const DataValue& v, LayerMask& out, LoadContext& ctx);
bool ParseEnum(const DataValue& v, std::type_index type, long long& out, LoadContext& ctx);
bool ParseRecord(const DataValue& v, std::type_index type, void* record, LoadContext& ctx);
void CopyRecord(std::type_index type, const void* from, void* to, CopyContext& ctx);
// Finds the target of a reference once the file is built: an object, its transform, or a
// component of the object (by "path:TypeName" or the first one `accept` takes).
Object* ResolveReference(std::string_view path, SceneObject* from, LoadContext& ctx, int line,
                         bool wantTransform, bool wantObject,
                         const std::function<Object*(Component*)>& accept);
// Loads an asset of `type` through the resource loaders; null after an error.
std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path);
} // namespace fieldio

template <class T, class = void>
struct FieldTraits {
    // Plain records, read field by field through the type table.
    static bool Parse(const DataValue& v, T& out, LoadContext& ctx) {
        // An unregistered T compiles all the same and is reported only when a value is read.
        return fieldio::ParseRecord(v, typeid(T), &out, ctx);
    }
    static void Copy(const T& from, T& to, CopyContext& ctx) {
        fieldio::CopyRecord(typeid(T), &from, &to, ctx);
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Parse(const DataValue& v, T& out, LoadContext& ctx) {
        long long n = 0;
        if (!fieldio::ParseInt(v, n, ctx)) return false;
        using L = std::numeric_limits<T>;
        // ParseInt delivers a long long, so an unsigned 64-bit field is capped at that type's
        // maximum, 9223372036854775807, not at its own. Casting L::max() directly would give -1 as
        // the upper limit and refuse every value.
        constexpr bool wide = sizeof(T) >= sizeof(long long) && !std::is_signed_v<T>;
        constexpr long long lo = std::is_signed_v<T> ? static_cast<long long>(L::min()) : 0;
        constexpr long long hi =
            wide ? std::numeric_limits<long long>::max() : static_cast<long long>(L::max());
        // For a uint8_t, lo is 0 and hi is 255, so 300 is refused here rather than wrapping to 44
        // in the cast.
        if (n < lo || n > hi) return fieldio::FailRange(v, double(lo), double(hi), ctx);
        out = static_cast<T>(n);
        return true;
    }
    static void Copy(const T& from, T& to, CopyContext&) { to = from; }
};

template <>
struct FieldTraits<bool> {
    static bool Parse(const DataValue& v, bool& out, LoadContext& ctx) {
        return fieldio::ParseBool(v, out, ctx);
    }
    static void Copy(const bool& from, bool& to, CopyContext&) { to = from; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Parse(const DataValue& v, T& out, LoadContext& ctx) {
        double d = 0;
        if (!fieldio::ParseDouble(v, d, ctx)) return false;
        // Checked as a double before narrowing: 1e39 fits a double but is above the largest float,
        // about 3.4e38, and is refused.
        constexpr double largest = double(std::numeric_limits<T>::max());
        if (!fieldio::CheckRange(v, d, -largest, largest, ctx)) return false;
        out = static_cast<T>(d);
        return true;
    }
    static void Copy(const T& from, T& to, CopyContext&) { to = from; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Parse(const DataValue& v, E& out, LoadContext& ctx) {
        long long n = 0;
        if (!fieldio::ParseEnum(v, typeid(E), n, ctx)) return false;
        using U = std::underlying_type_t<E>;
        // Keeps the cast below from cutting the number down: with an underlying uint8_t, 256 would
        // become 0.
        if (!fieldio::CheckRange(v, double(n), double(std::numeric_limits<U>::min()),
                                 double(std::numeric_limits<U>::max()), ctx))
            return false;
        out = static_cast<E>(n);
        return true;
    }
    static void Copy(const E& from, E& to, CopyContext&) { to = from; }
};

template <>
struct FieldTraits<std::string> {
    static bool Parse(const DataValue& v, std::string& out, LoadContext&) {
        out = v.text;
        return true;
    }
    static void Copy(const std::string& from, std::string& to, CopyContext&) { to = from; }
};

template <>
struct FieldTraits<Vec2> {
    static bool Parse(const DataValue& v, Vec2& out, LoadContext& ctx) {
        return fieldio::ParseFloats(v, &out.x, 2, 2, ctx);
    }
    static void Copy(const Vec2& from, Vec2& to, CopyContext&) { to = from; }
};

template <>
struct FieldTraits<Vec3> {
    static bool Parse(const DataValue& v, Vec3& out, LoadContext& ctx) {
        // Two numbers are enough, so z is reset first; otherwise it would keep the value it had
        // before.
        out = {};
        return fieldio::ParseFloats(v, &out.x, 2, 3, ctx);
    }
    static void Copy(const Vec3& from, Vec3& to, CopyContext&) { to = from; }
};

template <>
struct FieldTraits<Color> {
    static bool Parse(const DataValue& v, Color& out, LoadContext& ctx) {
        return fieldio::ParseColor(v, out, ctx);
    }
    static void Copy(const Color& from, Color& to, CopyContext&) { to = from; }
};

template <>
struct FieldTraits<LayerMask> {
    static bool Parse(const DataValue& v, LayerMask& out, LoadContext& ctx) {
        return fieldio::ParseLayerMask(v, out, ctx);
    }
    static void Copy(const LayerMask& from, LayerMask& to, CopyContext&) { to = from; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static bool Parse(const DataValue& v, std::vector<T>& out, LoadContext& ctx) {
        out.clear();
        // An element with neither items nor text is an empty list. Plain text is refused, since it
        // would otherwise be dropped without a word.
        if (v.items.empty() && !v.text.empty())
            return ctx.Fail(v.line, "a list is written as <item> elements, not as '" + v.text + "'");
        if (v.items.size() > fieldio::MaxListItems)
            return ctx.Fail(v.line, "a list of " + std::to_string(v.items.size()) +
                                        " items is longer than the " + std::to_string(fieldio::MaxListItems) +
                                        " allowed");
        out.resize(v.items.size()); // sized first: deferred references point into the elements
        for (std::size_t i = 0; i < v.items.size(); ++i)
            if (!FieldTraits<T>::Parse(v.items[i], out[i], ctx)) return false;
        return true;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, CopyContext& ctx) {
        // Clearing first makes every element start from its default, so nothing of the old list
        // shows through where an element's Copy leaves a member alone. `from` and `to` must be
        // different vectors, or the source is emptied.
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            FieldTraits<T>::Copy(from[i], to[i], ctx);
    }
};

// Plain records may also be held by shared pointer, so that a list entry can be left out (null).
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_class_v<T> && T::IsRecord>> {
    static bool Parse(const DataValue& v, std::shared_ptr<T>& out, LoadContext& ctx) {
        // Only the bare word null leaves the entry out; an empty element goes on to make a record
        // with default values.
        if (v.hasText && v.text == "null" && v.fields.empty()) {
            out.reset();
            return true;
        }
        out = std::make_shared<T>();
        return FieldTraits<T>::Parse(v, *out, ctx);
    }
    static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, CopyContext& ctx) {
        if (!from) {
            to.reset();
            return;
        }
        // Each pointer gets a record of its own, so two entries that share one in `from` end up
        // with separate copies.
        to = std::make_shared<T>();
        FieldTraits<T>::Copy(*from, *to, ctx);
    }
};

// Shared assets (sprites, clips, materials, config assets): the text is a resource path.
template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<!(std::is_class_v<T> && requires {
    T::IsRecord; })>> {
    static bool Parse(const DataValue& v, std::shared_ptr<T>& out, LoadContext& ctx) {
        // Null is a valid result here, so an optional asset can be left blank; a path that fails
        // to load is an error.
        if (v.text.empty() || v.text == "null") {
            out.reset();
return true;
}
// The cast is unchecked and relies on the loader returning an object of the type it was asked for.
out = std::static_pointer_cast<T>(fieldio::LoadAsset(typeid(T), v.text));
return out ? true : ctx.Fail(v.line, "cannot load asset '" + v.text + "'");
}
static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, CopyContext&) {
    to = from;
}
}
;

// References to objects, transforms and components, resolved after the file is built.
template <class T>
struct FieldTraits<Ref<T>> {
    // A true result means only that the path was noted; a wrong path shows up when ResolveDeferred
    // runs.
    static bool Parse(const DataValue& v, Ref<T>& out, LoadContext& ctx) {
        out.Reset();
        if (v.text.empty() || v.text == "null") return true;
        std::string path = v.text;
        int line = v.line;
        // Taken now, because ctx.currentObject follows the object being read and may have moved on
        // by the time the step runs.
        SceneObject* from = ctx.currentObject;
        // Points into the object being built, so the field must neither move nor be destroyed
        // before the deferred step runs.
        Ref<T>* target = &out;
        ctx.Defer([path, line, from, target](LoadContext& c) {
            constexpr bool isTransform = std::is_same_v<T, Transform>;
            constexpr bool isObject = std::is_same_v<T, SceneObject>;
            Object* found = fieldio::ResolveReference(path, from, c, line, isTransform, isObject,
                                                      [](Component* comp) -> Object* {
                                                          // ResolveReference returns objects and transforms
                                                          // before it calls this. For components the
                                                          // dynamic_cast proves the type, which makes the
                                                          // static_cast below valid.
                                                          if constexpr (isTransform || isObject)
                                                              return nullptr;
                                                          else
                                                              return dynamic_cast<T*>(comp);
                                                      });
            if (!found) return false;
            target->Reset(static_cast<T*>(found));
            return true;
        });
        return true;
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& ctx) {
        // A null reference stays null without asking Map; otherwise Map names the object that the
        // copy refers to.
        T* original = from.Get();
        to.Reset(original ? static_cast<T*>(ctx.Map(original)) : nullptr);
    }
};
