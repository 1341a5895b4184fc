/*
 * Describes C++ types to the loader by wrapping typed members in functions that take untyped
 * pointers. TypeRegistry creates an entry for a type and returns a TypeBuilder, whose calls add
 * fields, rules, methods and events to that entry. Each call stores a lambda that remembers the
 * member pointer and casts the object back to T, so code that knows just a name can still reach
 * the member. Only the first registration of a type fills its entry; later ones get a builder that
 * ignores its calls.
 */
#pragma once
// The type table: every component type and plain record the data files may name, with its fields
// (name to member) and its methods callable by name. Types register once, from an explicit list
// (RegisterXxxTypes functions), never from static initialisers. One table serves scene loading,
// template instantiation, copying live objects, timed calls and UI bindings.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

#include "platform/base/Event.h"
#include "platform/loading/DataValue.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"
#include "platform/scene/TypeInfo.h"
#include "platform/scene/detail/ArgumentForm.h"

// Values are kept as long long, whatever the enum's own underlying type, so one table can hold
// them all.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> members;
    bool Parse(std::string_view text, long long& out) const;
};

// Declared early because the registry's templates return it; its definition needs the headers
// included further down.
template <class T>
class TypeBuilder;

// The values a number field takes from a data file (both ends included), or the items a list holds.
struct Limits {
    double min;
    double max;
};

class TypeRegistry {
public:
    static TypeRegistry& Global();

    // Registers T (a Component) under `name`; Base's fields and methods come first when given.
    // Calls T::Reflect(builder) when T declares it. Registering a type again changes nothing.
    template <class T, class Base = void>
    TypeBuilder<T> Component(std::string name);
    template <class T>
    TypeBuilder<T> Record(std::string name);
    template <class E>
    void Enum(std::string name, std::vector<std::pair<std::string, E>> members);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    // By the enum's registered name; sets `type` when found.
    const EnumInfo* FindEnum(std::string_view name, std::type_index& type) const;

private:
    // `existed` tells the caller whether the entry was already there, and becomes the builder's
    // frozen flag.
    TypeInfo* Add(std::string name, std::type_index type, bool& existed);
    // Held by pointer so that an entry keeps its address while the table grows; builders and
    // typeInfoOf store that address.
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::vector<std::pair<std::type_index, EnumInfo>> _enums;
};

#include "platform/loading/FieldTraits.h"
#include "platform/loading/detail/UntypedArgument.h"

// Calls return the builder so that they can be chained. When it is frozen they change nothing,
// which keeps a repeated registration from adding the same fields twice.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo* info, bool frozen) : _info(info), _frozen(frozen) {}

    template <class Owner, class M>
    TypeBuilder& Field(std::string name, M Owner::*member) {
        if (_frozen) return *this;
        FieldInfo f;
        f.name = std::move(name);
        // M is known here at compile time and selects the FieldTraits; the stored function keeps
        // just the member pointer and needs no type from its caller.
        f.parse = [member](void* p, const DataValue& v, LoadContext& ctx) {
            return FieldTraits<M>::Parse(v, Self(p)->*member, ctx);
        };
        // Self takes a pointer to non-const, so the const is cast away for the source, which is
        // the `from` side of the copy.
        f.copy = [member](const void* from, void* to, CopyContext& ctx) {
            FieldTraits<M>::Copy(Self(const_cast<void*>(from))->*member, Self(to)->*member, ctx);
        };
        _info->fields.push_back(std::move(f));
        return *this;
    }
    template <class Owner, class M>
    TypeBuilder& Field(std::string name, M Owner::*member, Limits limits) {
        Field(std::move(name), member);
        // Needed a second time: a frozen Field call added nothing, so the last entry would belong
        // to another field or not exist.
        if (_frozen) return *this;
        static_assert(std::is_arithmetic_v<M> || detail::IsList<M>::value,
                      "limits apply to numbers and lists");
        FieldInfo& f = _info->fields.back();
        // Wraps the parser that the plain Field call has just stored. The value is written into
        // the object before it is checked, so after a failure the object must be discarded.
        // Copying is not wrapped: limits apply to values read from data.
        f.parse = [member, limits, parse = std::move(f.parse)](void* p, const DataValue& v,
                                                               LoadContext& ctx) {
            if (!parse(p, v, ctx)) return false;
            // For a list the limits count items and say nothing about the values: with {1, 4},
            // four items pass, while none or five fail.
            const M& value = Self(p)->*member;
            // A float field compares with its limits as floats: "0.01" read into a float lies a
            // little below the double 0.01, and a limit written in the file is within its range.
            if constexpr (std::is_floating_point_v<M>)
                return (value >= M(limits.min) && value <= M(limits.max)) ||
                       fieldio::FailRange(v, limits.min, limits.max, ctx);
            else if constexpr (std::is_arithmetic_v<M>)
                return fieldio::CheckRange(v, double(value), limits.min, limits.max, ctx);
            else
                return (double(value.size()) >= limits.min && double(value.size()) <= limits.max) ||
                       ctx.Fail(v.line, "a list of " + std::to_string(value.size()) + " items where " +
                                            fieldio::RangeText(limits.min, limits.max) + " are allowed");
        };
        return *this;
    }
    // A rule across fields: `check` gives what is wrong with a freshly read T, or "".
    TypeBuilder& Check(std::function<std::string(const T&)> check) {
        if (_frozen) return *this;
        // The pointer must come from the same kind of object as for a field, since Self converts
        // it back to T.
        _info->checks.push_back(
            [check = std::move(check)](const void* p) { return check(*Self(const_cast<void*>(p))); });
        return *this;
    }
    template <class Owner>
    TypeBuilder& Method(std::string name, void (Owner::*method)()) {
        if (_frozen) return *this;
        MethodInfo m;
        m.name = std::move(name);
        // The cast is not checked at run time, so the component passed in must really be a T.
        // Methods of a base class work too, as Owner may be a base of T.
        m.call = [method](::Component& c) { (static_cast<T&>(c).*method)(); };
        _info->methods.push_back(std::move(m));
        return *this;
    }
    template <class Owner>
    TypeBuilder& Method(std::string name, Task (Owner::*method)()) {
        if (_frozen) return *this;
        MethodInfo m;
        m.name = std::move(name);
        // Fills `task` where the plain version fills `call`; which member is set tells a caller
        // how to invoke the method.
        m.task = [method](::Component& c) { return (static_cast<T&>(c).*method)(); };
        _info->methods.push_back(std::move(m));
        return *this;
    }
    template <class Owner, class A>
    TypeBuilder& Method(std::string name, void (Owner::*method)(A)) {
        if (_frozen) return *this;
        MethodInfo m;
        m.name = std::move(name);
        // The form and type are recorded beside the function, because the argument arrives as a
        // bare pointer and the caller must know what it has to point to.
        m.argumentForm = detail::FormOf<A>();
        m.argumentType = detail::TypeOf<A>();
        m.callWithArgument = [method](::Component& c, const void* arg) {
            (static_cast<T&>(c).*method)(detail::FromUntyped<A>(arg));
        };
        _info->methods.push_back(std::move(m));
        return *this;
    }
    // An event member, for graphs to listen to by name.
    template <class Owner, class... Args>
    TypeBuilder& Event(std::string name, ::Event<Args...> Owner::*member) {
        if (_frozen) return *this;
        static_assert(sizeof...(Args) <= 2, "events take no argument, one, or (sender, arguments)");
        EventInfo e;
        e.name = std::move(name);
        // Only the last argument is described and passed on: for (sender, arguments) that is the
        // arguments, and the sender is dropped. An event without arguments leaves both entries at
        // their defaults.
        if constexpr (sizeof...(Args) > 0) {
            using Last = std::tuple_element_t<sizeof...(Args) - 1, std::tuple<Args...>>;
            e.argumentForm = detail::FormOf<Last>();
            e.argumentType = detail::TypeOf<Last>();
        }
        e.listen = [member](::Component& c, EventInfo::Listener listener, void* context) {
            // The listener and its context are stored as given, so the context must stay alive for
            // as long as the event may call.
            return (static_cast<T&>(c).*member).Listen([listener, context](Args... args) {
                if constexpr (sizeof...(Args) == 0) {
                    listener(context, nullptr);
                } else {
                    // `last` refers to a parameter of this one call, so a listener must not keep
                    // the pointer it receives.
                    const auto& last = std::get<sizeof...(Args) - 1>(std::forward_as_tuple(args...));
                    detail::WithUntyped(last, [&](const void* p) { listener(context, p); });
                }
            });
        };
        _info->events.push_back(std::move(e));
        return *this;
    }
    const TypeInfo& Info() const { return *_info; }

private:
    // Undoes the conversion made by the caller. A component's pointer was made from a Component*,
    // so it has to go back through that type: if the Component part lay 16 bytes into T, a direct
    // cast would be 16 bytes off. A record's pointer is already that of T.
    static T* Self(void* p) {
        if constexpr (std::is_base_of_v<::Component, T>)
            return static_cast<T*>(static_cast<::Component*>(p));
        else
            return static_cast<T*>(p);
    }
    TypeInfo* _info;
    bool _frozen;
};

template <class T, class Base>
TypeBuilder<T> TypeRegistry::Component(std::string name) {
    bool existed = false;
    TypeInfo* info = Add(std::move(name), typeid(T), existed);
    if (!existed) {
        // Set at the first registration only, and points to the entry that stays in the table.
        detail::typeInfoOf<T> = info;
        info->isComponent = true;
        if constexpr (std::is_base_of_v<::Component, T>) info->hooks = HooksOf<T>();
        // An abstract type cannot be constructed, so its createComponent stays empty and the scene
        // loader refuses it by that sign.
        if constexpr (!std::is_abstract_v<T>)
            info->createComponent = [] { return std::unique_ptr<::Component>(std::make_unique<T>()); };
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            // Base has to be registered before T, because its lists are copied here once: if it is
            // not found nothing is copied, and fields added to it later do not reach T.
            if (const TypeInfo* base = Find(typeid(Base))) {
                info->fields = base->fields;
                info->methods = base->methods;
                info->checks = base->checks;
                info->events = base->events;
            }
        }
    }
    TypeBuilder<T> builder(info, existed);
    // Runs after the base's lists are in place, so T's own entries follow them. Types without a
    // matching Reflect skip this and are described through the returned builder.
    if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); })
        if (!existed) T::Reflect(builder);
    return builder;
}

template <class T>
TypeBuilder<T> TypeRegistry::Record(std::string name) {
    bool existed = false;
    TypeInfo* info = Add(std::move(name), typeid(T), existed);
    // Without a default constructor createRecord stays empty: the type can still be described, but
    // Resources cannot load it as a file of its own.
    if (!existed)
        if constexpr (std::is_default_constructible_v<T>)
            info->createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    TypeBuilder<T> builder(info, existed);
    if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); })
        if (!existed) T::Reflect(builder);
    return builder;
}

template <class E>
void TypeRegistry::Enum(std::string name, std::vector<std::pair<std::string, E>> members) {
    // The first registration wins; a later one for the same enum is ignored, even with other
    // members.
    if (FindEnum(typeid(E))) return;
    EnumInfo info{std::move(name), {}};
    for (auto& [n, v] : members)
        info.members.emplace_back(n, static_cast<long long>(v));
    _enums.emplace_back(typeid(E), std::move(info));
}
