#pragma once
// The frame around every save file's payload: magic "BSKY", format version, payload length and the
// payload's CRC-32, each a 32-bit little-endian number, then the payload. It lets a reader tell a
// whole file from a truncated, damaged or foreign one before it parses anything.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class SaveEnvelope {
public:
    static constexpr std::uint32_t FormatVersion = 1;
    static constexpr std::size_t HeaderSize = 16;
    // A real payload is under a kilobyte; larger ones are refused before their checksum is computed.
    static constexpr std::size_t MaxPayloadSize = std::size_t(1) << 20;

    static std::vector<std::uint8_t> Wrap(std::span<const std::uint8_t> payload);
    // The payload inside `bytes`, or false with the reason in `error`.
    static bool Unwrap(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t>& payload,
                       std::string& error);
};
