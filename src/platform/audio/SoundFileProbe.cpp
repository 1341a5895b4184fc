/*
 * Tells WAV from Ogg Vorbis by the first bytes, rejects damaged files with a reason, and measures
 * the length in seconds. A WAV is loaded by SDL once and its samples thrown away; of an Ogg file
 * only page and Vorbis headers are read, so no sound is decoded. The length is written only on
 * success.
 */
#include "platform/audio/detail/SoundFileProbe.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace detail {
namespace {
using Bytes = std::vector<std::uint8_t>;

bool HasText(const Bytes& b, std::size_t at, const char* text) {
    const std::size_t n = std::strlen(text);
    return at + n <= b.size() && std::memcmp(b.data() + at, text, n) == 0;
}

// Starts at the last byte, the highest: 44 AC 00 00 (hex) gives 0xAC44, which is 44100.
std::uint64_t LittleEndian(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// SDL plays a WAV whose data chunk ends before its stated size, cut off: a damaged file.
bool DataEndsEarly(const Bytes& b, std::string& error) {
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE". Each has a four-byte name and a
    // four-byte size, so one of 5 bytes moves on by 8 + 5 + 1 = 14.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint64_t size = LittleEndian(&b[at + 4], 4);
        if (HasText(b, at, "data")) {
            if (at + 8 + size <= b.size()) return false;
            error = "the sound data ends early: " + std::to_string(b.size() - at - 8) + " of " +
                    std::to_string(size) + " bytes";
            return true;
        }
        at += 8 + size + (size & 1); // chunks are padded to an even size
    }
    return false; // no data chunk: SDL says so
}

bool ProbeWav(const Bytes& b, float& seconds, std::string& error) {
    if (DataEndsEarly(b, error)) return false;
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(b.data(), int(b.size())), 1, &format, &samples, &length)) {
        error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return false;
    }
    SDL_FreeWAV(samples);
    // 16-bit stereo at 44100 Hz makes 2 * 2 * 44100 = 176400 bytes a second, so 88200 bytes last
    // 0.5 seconds.
    const double bytesPerSecond =
        double(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels * format.freq;
    seconds = float(length / bytesPerSecond);
    return true;
}

struct OggPage {
    std::uint8_t flags = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::size_t body = 0;
    std::size_t bodySize = 0;
};

constexpr std::uint8_t FirstPage = 0x02;
constexpr std::uint8_t LastPage = 0x04;
// In Ogg, a position with all bits set means that no packet ends on the page, so it tells nothing
// about the length.
constexpr std::uint64_t NoGranule = ~std::uint64_t(0);

// The page whose header starts at `at`; false when there is no whole page there.
bool ReadPage(const Bytes& b, std::size_t at, OggPage& page) {
    // The fixed header is 27 bytes, and its last byte counts the entries of the size table that
    // follows. Entries of 255 and 45 put the body at `at` + 29 with 300 bytes.
    if (!HasText(b, at, "OggS") || at + 27 > b.size() || b[at + 4] != 0) return false;
    const std::size_t segments = b[at + 26];
    if (at + 27 + segments > b.size()) return false;
    page.flags = b[at + 5];
    page.granule = LittleEndian(&b[at + 6], 8);
    page.serial = std::uint32_t(LittleEndian(&b[at + 14], 4));
    page.body = at + 27 + segments;
    page.bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i)
        page.bodySize += b[at + 27 + i];
    return page.body + page.bodySize <= b.size();
}

// The first two pages hold the identification and comment headers; the last page's position is
// the count of samples, and only a stream that was finished carries the end-of-stream mark.
bool ProbeOgg(const Bytes& b, float& seconds, std::string& error) {
    OggPage first, second;
    if (!ReadPage(b, 0, first) || !(first.flags & FirstPage)) {
        error = "not a readable Ogg file";
        return false;
    }
    // The identification header is 30 bytes long; checking that first keeps the reads up to id[29]
    // inside the page.
    if (first.bodySize < 30 || !HasText(b, first.body, "\x01vorbis")) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    const std::uint8_t* id = &b[first.body];
    const std::uint64_t rate = LittleEndian(id + 12, 4);
    if (LittleEndian(id + 7, 4) != 0 || id[11] == 0 || rate == 0 || !(id[29] & 1) ||
        !ReadPage(b, first.body + first.bodySize, second) || second.serial != first.serial ||
        !HasText(b, second.body, "\x03vorbis")) {
        error = "damaged Vorbis headers";
        return false;
    }
    // Searches backwards from the last place where a header still fits; the first page was read,
    // so the file has at least 27 bytes. The last whole page of the stream with a position
    // decides: 66150 samples at 44100 Hz give 1.5 seconds, but without the end mark the search
    // stops and the file is refused.
    for (std::size_t at = b.size() - 27;; --at) {
        OggPage page;
        if (ReadPage(b, at, page) && page.serial == first.serial && page.granule != NoGranule) {
            if (!(page.flags & LastPage)) break;
            seconds = float(double(page.granule) / double(rate));
            return true;
        }
        // Tested before the step down, because `at` is unsigned and would wrap around below 0.
        if (at == 0) break;
    }
    error = "the Ogg stream is cut short";
    return false;
}
} // namespace

bool ProbeSoundFile(const Bytes& bytes, float& seconds, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    if (HasText(bytes, 0, "RIFF") && HasText(bytes, 8, "WAVE")) return ProbeWav(bytes, seconds, error);
    if (HasText(bytes, 0, "OggS")) return ProbeOgg(bytes, seconds, error);
    error = "not a WAV or OGG file";
    return false;
}
} // namespace detail
