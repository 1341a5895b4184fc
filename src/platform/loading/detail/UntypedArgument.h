/*
 * Sorts C++ argument types into a few storage forms at compile time and converts values to and
 * from them. WithUntyped copies a value into its form's common type and lends the address to a
 * callback; FromUntyped reads such an address back as the declared type. Both choose the form
 * through FormOf, so the two sides agree on what the pointer points to.
 */
#pragma once
// How the type table hands typed method and event arguments over untyped (see ArgumentForm).
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/base/Object.h"
#include "platform/scene/detail/ArgumentForm.h"

namespace detail {
template <class A>
constexpr ArgumentForm FormOf() {
    using D = std::decay_t<A>;
    // bool has to be tested before the integers, since is_integral holds for it too.
    if constexpr (std::is_same_v<D, bool>)
        return ArgumentForm::BOOL;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return ArgumentForm::INTEGER;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgumentForm::FLOAT;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgumentForm::STRING;
    else if constexpr (requires(D d) { std::static_pointer_cast<void>(d); })
        return ArgumentForm::RECORD;
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>)
        return ArgumentForm::OBJECT;
    else
        return ArgumentForm::OTHER;
}
// The declared type as the table names it: a record's or an object's own type, not its pointer's.
template <class A>
std::type_index TypeOf() {
    using D = std::decay_t<A>;
    if constexpr (FormOf<A>() == ArgumentForm::RECORD)
        return typeid(typename D::element_type);
    else if constexpr (FormOf<A>() == ArgumentForm::OBJECT)
        return typeid(std::remove_pointer_t<D>);
    else
        return typeid(D);
}
// Calls `f` with a pointer to the argument in its untyped form.
template <class A, class F>
void WithUntyped(const A& value, F&& f) {
    // For the converted forms the pointer refers to a local, so `f` must not keep it after
    // returning.
    constexpr ArgumentForm form = FormOf<A>();
    if constexpr (form == ArgumentForm::INTEGER) {
        const long long v = static_cast<long long>(value);
        f(&v);
    } else if constexpr (form == ArgumentForm::FLOAT) {
        const double v = value;
        f(&v);
    } else if constexpr (form == ArgumentForm::RECORD) {
        // Shares ownership with the caller's pointer, so a copy taken by `f` keeps the record
        // alive.
        const std::shared_ptr<void> v = value;
        f(&v);
    } else if constexpr (form == ArgumentForm::OBJECT) {
        // Converting to the base first fixes the address that the cast back in FromUntyped starts
        // from.
        const Object* v = value;
        f(&v);
    } else {
        f(&value);
    }
}
// `p` must point to what WithUntyped would supply for A's form: an int 7 travels as a long long 7
// and is narrowed here. The record and object casts check nothing at run time, so the types have
// to be matched beforehand.
template <class A>
A FromUntyped(const void* p) {
    using D = std::decay_t<A>;
    constexpr ArgumentForm form = FormOf<A>();
    if constexpr (form == ArgumentForm::INTEGER)
        return static_cast<D>(*static_cast<const long long*>(p));
    else if constexpr (form == ArgumentForm::FLOAT)
        return static_cast<D>(*static_cast<const double*>(p));
    else if constexpr (form == ArgumentForm::RECORD)
        return std::static_pointer_cast<typename D::element_type>(
            *static_cast<const std::shared_ptr<void>*>(p));
    else if constexpr (form == ArgumentForm::OBJECT)
        return const_cast<D>(static_cast<D>(*static_cast<Object* const*>(p)));
    else
        return *static_cast<const D*>(p);
}
} // namespace detail
