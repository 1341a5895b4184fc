/*
 * Recycles the frames of Task coroutines: operator delete parks a frame in the free list of its
 * size class, and operator new hands out the one parked last.
 */
#include <array>
#include <new>
#include <vector>

#include "platform/Task.h"

namespace {
// Frames are kept by size class of 64 bytes; larger ones go straight to the heap.
constexpr std::size_t ClassBytes = 64;
constexpr std::size_t ClassCount = 32;

std::array<std::vector<void*>, ClassCount>& FreeFrames() {
    static std::array<std::vector<void*>, ClassCount> lists;
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    // Rounds up: 1 to 64 bytes give class 1, 65 give class 2, and 1985 give class 32, the first
    // that bypasses the lists.
    return (size + ClassBytes - 1) / ClassBytes;
}
} // namespace

void* Task::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (!Task::ReusesFrames || c >= ClassCount) return ::operator new(size);
    auto& list = FreeFrames()[c];
    // Takes the whole class size, not just `size`: a later, larger frame of the same class may
    // reuse the block.
    if (list.empty()) return ::operator new(c* ClassBytes);
    void* frame = list.back();
    list.pop_back();
    return frame;
}

void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (!Task::ReusesFrames || c >= ClassCount) {
        ::operator delete(frame);
        return;
    }
    auto& list = FreeFrames()[c];
    try {
        list.push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}
