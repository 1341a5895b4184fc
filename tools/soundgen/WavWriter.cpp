/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * go. PutU16 and PutU32 put the low byte first whatever the machine's byte order, as the format
 * wants.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}
} // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate,
              std::string& error) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out the file's first 8 bytes: 44 - 8 = 36, plus the samples.
    PutU32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    PutU32(bytes, 16);
    PutU16(bytes, 1); // PCM
    PutU16(bytes, 1); // mono
    PutU32(bytes, std::uint32_t(sampleRate));
    PutU32(bytes, std::uint32_t(sampleRate) * 2);
    PutU16(bytes, 2);
    PutU16(bytes, 16);
    bytes += "data";
    PutU32(bytes, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within -32767 to 32767, so it fits 16 bits; 0.5 becomes
        // 16384.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(bytes, std::uint16_t(std::int16_t(v)));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so a late write failure shows in the test below.
    file.close();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
