#pragma once
// The sound behind an AudioClip: the file as read (kept, so a newly opened device can decode it
// again) and the samples decoded for the open device.
#include <cstdint>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace detail {
struct ClipData {
    explicit ClipData(std::vector<std::uint8_t> fileBytes) : bytes(std::move(fileBytes)) {}
    ~ClipData();
    ClipData(const ClipData&) = delete;
    ClipData& operator=(const ClipData&) = delete;

    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
    int chunkDevice = 0; // the device `chunk` was decoded for
    bool decodeFailed = false;
};
} // namespace detail
