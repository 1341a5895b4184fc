#pragma once
// Numbers the application runs of this process: every engine set up with the game's modules is one
// run. Process-wide state that belongs to one run (the singletons' quitting flag) starts fresh with
// the next, which matters where one process runs many engines (tests, tools).
#include <cstdint>

class ApplicationRun {
public:
    static std::uint64_t Current() { return _current; }
    static void Begin() { ++_current; }

private:
    static inline std::uint64_t _current = 0;
};
