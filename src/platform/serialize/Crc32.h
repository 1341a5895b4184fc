#pragma once
// CRC-32 (IEEE 802.3, reflected, as in zip and PNG) over a byte range.
#include <cstdint>
#include <span>

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
