#pragma once
// A model object to the bytes of a save file (envelope and portable binary payload) and back.
// Reading runs under a guard: bytes that are damaged, truncated or hold something else give false
// and the reason, never an exception or a half-read object in `out`.
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "platform/serialize/InputArchive.h"
#include "platform/serialize/OutputArchive.h"
#include "platform/serialize/SaveEnvelope.h"

class Serializer {
public:
    template <class T>
    static std::vector<std::uint8_t> ToBytes(const T& value) {
        OutputArchive archive;
        archive(value);
        return SaveEnvelope::Wrap(archive.Bytes());
    }

    template <class T>
    static bool FromBytes(std::span<const std::uint8_t> bytes, T& out, std::string& error) {
        std::span<const std::uint8_t> payload;
        if (!SaveEnvelope::Unwrap(bytes, payload, error)) return false;
        try {
            InputArchive archive(payload);
            T value{};
            archive(value);
            if (archive.Remaining() != 0) {
                error = std::to_string(archive.Remaining()) + " bytes left over after the data";
                return false;
            }
            out = std::move(value);
            return true;
        } catch (const std::exception& e) {
            error = std::string("unreadable data: ") + e.what();
            return false;
        }
    }
};
