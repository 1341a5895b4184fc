#pragma once
// Small sound files made on the spot: 16-bit WAVs of a set length, silent or a tone, and Ogg Vorbis
// files whose headers say a length but whose pages carry no real sound (a decoder refuses them).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace soundfiles {
using Bytes = std::vector<std::uint8_t>;

// At most 8 bytes.
inline void PutLittleEndian(Bytes& b, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}
inline void PutText(Bytes& b, const char* text) {
    b.insert(b.end(), text, text + std::strlen(text));
}

// A 16-bit mono WAV of these samples.
inline Bytes Wav(const std::vector<std::int16_t>& samples, int rate) {
    const std::uint32_t data = std::uint32_t(samples.size()) * 2;
    Bytes b;
    PutText(b, "RIFF");
    PutLittleEndian(b, 36 + data, 4);
    PutText(b, "WAVEfmt ");
    PutLittleEndian(b, 16, 4);
    PutLittleEndian(b, 1, 2); // PCM
    PutLittleEndian(b, 1, 2); // mono
    PutLittleEndian(b, std::uint32_t(rate), 4);
    PutLittleEndian(b, std::uint32_t(rate) * 2, 4);
    PutLittleEndian(b, 2, 2);
    PutLittleEndian(b, 16, 2);
    PutText(b, "data");
    PutLittleEndian(b, data, 4);
    for (std::int16_t sample : samples)
        PutLittleEndian(b, std::uint16_t(sample), 2);
    return b;
}

inline Bytes Wav(float seconds, int rate = 8000) {
    return Wav(std::vector<std::int16_t>(std::size_t(seconds * float(rate))), rate);
}

// A sine tone whose peak is `amplitude` of full scale.
inline Bytes Tone(float seconds, float hertz, float amplitude, int rate = 44100) {
    std::vector<std::int16_t> samples(std::size_t(seconds * float(rate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(
            std::lround(32767.0 * amplitude * std::sin(6.283185307179586 * hertz * double(i) / rate)));
    return Wav(samples, rate);
}

inline void PutOggPage(Bytes& b, std::uint8_t flags, std::uint64_t granule, std::uint32_t sequence,
                       const Bytes& body) {
    PutText(b, "OggS");
    b.push_back(0);
    b.push_back(flags);
    PutLittleEndian(b, granule, 8);
    PutLittleEndian(b, 0x5eed, 4);
    PutLittleEndian(b, sequence, 4);
    PutLittleEndian(b, 0, 4); // checksum left out
    b.push_back(1);
    b.push_back(std::uint8_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}

struct OggShape {
    const char* codec = "\x01vorbis";
    bool finished = true; // the last page carries the end-of-stream mark
};

inline Bytes Ogg(float seconds, OggShape shape = {}, int rate = 44100) {
    Bytes id;
    PutText(id, shape.codec);
    PutLittleEndian(id, 0, 4); // version
    id.push_back(1);           // channels
    PutLittleEndian(id, std::uint32_t(rate), 4);
    for (int i = 0; i < 3; ++i)
        PutLittleEndian(id, 0, 4); // bit rates
    id.push_back(0xb8);            // block sizes
    id.push_back(1);               // framing
    id.resize(30);
    Bytes comment;
    PutText(comment, "\x03vorbis");
    PutLittleEndian(comment, 0, 8);
    comment.push_back(1);
    Bytes b;
    PutOggPage(b, 0x02, 0, 0, id);
    PutOggPage(b, 0x00, 0, 1, comment);
    PutOggPage(b, shape.finished ? 0x04 : 0x00, std::uint64_t(seconds * float(rate)), 2, Bytes(16, 0));
    return b;
}

inline std::string Write(const std::string& folder, const std::string& name, const Bytes& bytes) {
    const std::string file = (std::filesystem::path(folder) / name).string();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
}
} // namespace soundfiles
