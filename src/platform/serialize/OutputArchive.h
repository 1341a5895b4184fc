#pragma once
// Writes values in the serializer's portable binary form (little endian). Models describe themselves
// with `template <class Archive> void Serialize(Archive& ar) { ar(_a, _b); }`, the same member serving
// OutputArchive and InputArchive. Lists are written as a count and their elements; a shared record as
// a presence flag and, when present, the record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/serialize/ArchiveTraits.h"

class OutputArchive {
public:
    OutputArchive();
    ~OutputArchive();
    OutputArchive(const OutputArchive&) = delete;
    OutputArchive& operator=(const OutputArchive&) = delete;

    template <class... Ts>
    void operator()(const Ts&... values) {
        (Write(values), ...);
    }

    // The bytes written so far.
    std::vector<std::uint8_t> Bytes() const;

private:
    template <class T>
    void Write(const T& value) {
        using namespace detail;
        if constexpr (std::is_same_v<T, bool>)
            WriteBool(value);
        else if constexpr (std::is_enum_v<T>)
            Write(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (std::is_integral_v<T>) {
            static_assert(IsStorableInt<T>, "store integers as 32- or 64-bit values");
            WriteInt(static_cast<FixedInt<T>>(value));
        } else if constexpr (std::is_floating_point_v<T>)
            WriteFloat(value);
        else if constexpr (std::is_same_v<T, std::string>)
            WriteString(value);
        else if constexpr (IsVector<T>::value) {
            WriteSize(value.size());
            for (const auto& element : value)
                Write(static_cast<const typename T::value_type&>(element));
        } else if constexpr (IsSharedPtr<T>::value) {
            WriteBool(value != nullptr);
            if (value) Write(*value);
        } else
            const_cast<T&>(value).Serialize(*this);
    }
    void WriteBool(bool value);
    void WriteInt(std::int32_t value);
    void WriteInt(std::uint32_t value);
    void WriteInt(std::int64_t value);
    void WriteInt(std::uint64_t value);
    void WriteFloat(float value);
    void WriteFloat(double value);
    void WriteString(const std::string& value);
    void WriteSize(std::uint64_t size);

    struct Impl;
    std::unique_ptr<Impl> _impl;
};
