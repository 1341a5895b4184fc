/*
 * Builds and checks the fixed 16-byte header in front of a payload. Wrap fills in the fields at
 * offsets 0, 4, 8 and 12, and Unwrap tests them in that order, leaving the checksum, which has to
 * walk the whole payload, for last.
 */
#include "platform/serialize/SaveEnvelope.h"

#include <algorithm>

#include "platform/serialize/Crc32.h"

namespace {
constexpr std::uint8_t Magic[4] = {'B', 'S', 'K', 'Y'};

// Lowest byte first whatever the machine's own order: 0x0102 is stored as 02 01 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// Each byte is widened before the shift, so that shifting by 24 stays within unsigned arithmetic.
std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(bytes[at + i]) << (8 * i);
    return v;
}
} // namespace

std::vector<std::uint8_t> SaveEnvelope::Wrap(std::span<const std::uint8_t> payload) {
    // Sized once and filled in place: appending to a reserved vector trips a false
    // -Wstringop-overflow in GCC 12's inlined vector::insert.
    std::vector<std::uint8_t> out(HeaderSize + payload.size());
    std::copy(std::begin(Magic), std::end(Magic), out.begin());
    PutU32(out, 4, FormatVersion);
    PutU32(out, 8, std::uint32_t(payload.size()));
    PutU32(out, 12, Crc32(payload));
    std::copy(payload.begin(), payload.end(), out.begin() + std::ptrdiff_t(HeaderSize));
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
    // Cannot wrap around, as the header size was checked above. A 100-byte file must state 84;
    // both missing and extra bytes are refused.
    if (length != bytes.size() - HeaderSize) {
        error = "holds " + std::to_string(bytes.size() - HeaderSize) + " payload bytes where " +
                std::to_string(length) + " were written";
        return false;
    }
    // A view into the caller's bytes, not a copy. It is set before the checksum is compared, so
    // use it only when the result is true.
    payload = bytes.subspan(HeaderSize);
    if (Crc32(payload) != GetU32(bytes, 12)) {
        error = "checksum mismatch";
        return false;
    }
    return true;
}
