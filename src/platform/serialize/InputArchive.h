#pragma once
// Reads what OutputArchive wrote, into the same `Serialize` members. Throws SerializeError when the
// bytes run out or hold a value the reader cannot take (a bool other than 0 or 1, a count larger than
// the bytes left); Serializer::FromBytes catches it, so callers above the serializer never see it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/serialize/ArchiveTraits.h"

class InputArchive {
public:
    // The bytes must outlive the archive.
    explicit InputArchive(std::span<const std::uint8_t> bytes);
    ~InputArchive();
    InputArchive(const InputArchive&) = delete;
    InputArchive& operator=(const InputArchive&) = delete;

    template <class... Ts>
    void operator()(Ts&... values) {
        (Read(values), ...);
    }

    std::size_t Remaining() const;

    // Longer lists are refused: no model holds that many.
    static constexpr std::size_t MaxListLength = 4096;

private:
    template <class T>
    void Read(T& value) {
        using namespace detail;
        if constexpr (std::is_same_v<T, bool>)
            value = ReadBool();
        else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            Read(raw);
            value = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            static_assert(IsStorableInt<T>, "store integers as 32- or 64-bit values");
            FixedInt<T> raw{};
            ReadInt(raw);
            value = static_cast<T>(raw);
        } else if constexpr (std::is_floating_point_v<T>)
            ReadFloat(value);
        else if constexpr (std::is_same_v<T, std::string>)
            ReadString(value);
        else if constexpr (IsVector<T>::value) {
            const std::size_t count = ReadListSize();
            value.clear();
            value.reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                typename T::value_type element{};
                Read(element);
                value.push_back(std::move(element));
            }
        } else if constexpr (IsSharedPtr<T>::value) {
            if (ReadBool()) {
                value = std::make_shared<typename T::element_type>();
                Read(*value);
            } else
                value.reset();
        } else
            value.Serialize(*this);
    }
    bool ReadBool();
    void ReadInt(std::int32_t& value);
    void ReadInt(std::uint32_t& value);
    void ReadInt(std::int64_t& value);
    void ReadInt(std::uint64_t& value);
    void ReadFloat(float& value);
    void ReadFloat(double& value);
    void ReadString(std::string& value);
    // A count of elements, each at least one byte long: never more than the bytes left.
    std::size_t ReadSize();
    // The same, and at most MaxListLength.
    std::size_t ReadListSize();

    struct Impl;
    std::unique_ptr<Impl> _impl;
};
