#pragma once
// Which kinds of value the archives take as a whole (lists, shared records); everything else that is
// not a number, an enum, a bool or a string must have a member `template <class A> void Serialize(A&)`.
#include <memory>
#include <type_traits>
#include <vector>

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Integers travel as fixed-width 32- or 64-bit values.
template <class T>
using FixedInt =
    std::conditional_t<sizeof(T) == 8, std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>,
                       std::conditional_t<std::is_signed_v<T>, std::int32_t, std::uint32_t>>;
template <class T>
constexpr bool IsStorableInt = std::is_integral_v<T> && (sizeof(T) == 4 || sizeof(T) == 8);
} // namespace detail
