#include "platform/serialize/SaveEnvelope.h"

#include <algorithm>

#include "platform/serialize/Crc32.h"

namespace {
constexpr std::uint8_t Magic[4] = {'B', 'S', 'K', 'Y'};

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(bytes[at + i]) << (8 * i);
    return v;
}
} // namespace

std::vector<std::uint8_t> SaveEnvelope::Wrap(std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> out;
    out.reserve(HeaderSize + payload.size());
    out.insert(out.end(), std::begin(Magic), std::end(Magic));
    PutU32(out, FormatVersion);
    PutU32(out, std::uint32_t(payload.size()));
    PutU32(out, Crc32(payload));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

bool SaveEnvelope::Unwrap(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t>& payload,
                          std::string& error) {
    if (bytes.size() < HeaderSize) {
        error = "too short for a save file (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (!std::equal(std::begin(Magic), std::end(Magic), bytes.begin())) {
        error = "not a save file";
        return false;
    }
    if (const std::uint32_t version = GetU32(bytes, 4); version != FormatVersion) {
        error = "unknown format version " + std::to_string(version);
        return false;
    }
    const std::uint32_t length = GetU32(bytes, 8);
    if (length > MaxPayloadSize) {
        error = "a payload of " + std::to_string(length) + " bytes, larger than any save file's";
        return false;
    }
    if (length != bytes.size() - HeaderSize) {
        error = "holds " + std::to_string(bytes.size() - HeaderSize) + " payload bytes where " +
                std::to_string(length) + " were written";
        return false;
    }
    payload = bytes.subspan(HeaderSize);
    if (Crc32(payload) != GetU32(bytes, 12)) {
        error = "checksum mismatch";
        return false;
    }
    return true;
}
