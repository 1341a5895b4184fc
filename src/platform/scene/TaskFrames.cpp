#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "platform/scene/Task.h"

namespace {
// Frames are kept by size class of 64 bytes; larger ones go straight to the heap. A class that runs
// out gets a block of frames at once, as many as it has made so far (32 to 256), so that a burst of
// new tasks (the first big chain of explosions) allocates a few times rather than once per task.
constexpr std::size_t ClassBytes = 64;
constexpr std::size_t ClassCount = 32;
constexpr std::size_t MinBlock = 32;
constexpr std::size_t MaxBlock = 256;

struct SizeClass {
    std::vector<void*> free; // room for every frame of the class: taking one back never allocates
    std::size_t made = 0;
};

std::array<SizeClass, ClassCount>& Classes() {
    static std::array<SizeClass, ClassCount> classes;
    return classes;
}

std::size_t ClassOf(std::size_t size) {
    return (size + ClassBytes - 1) / ClassBytes;
}

// Blocks are never handed back: their frames stay in the free list for the process's life.
void Refill(SizeClass& sizeClass, std::size_t frameBytes) {
    const std::size_t count = std::clamp(sizeClass.made, MinBlock, MaxBlock);
    sizeClass.free.reserve(sizeClass.made + count);
    auto* block = static_cast<unsigned char*>(::operator new(count* frameBytes));
    for (std::size_t i = count; i-- > 0;)
        sizeClass.free.push_back(block + i * frameBytes);
    sizeClass.made += count;
}
} // namespace

void* Task::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (!Task::ReusesFrames || c >= ClassCount) return ::operator new(size);
    SizeClass& sizeClass = Classes()[c];
    if (sizeClass.free.empty()) Refill(sizeClass, c * ClassBytes);
    void* frame = sizeClass.free.back();
    sizeClass.free.pop_back();
    return frame;
}

void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t c = ClassOf(size);
    if (!Task::ReusesFrames || c >= ClassCount) {
        ::operator delete(frame);
        return;
    }
    Classes()[c].free.push_back(frame);
}
