#pragma once
// The engine with no window and no sound device: frames advance by a set delta, the screen has a set
// size, input comes from an InputQueue that tests and tools fill. Render and audio systems can be
// attached by their own libraries (an offscreen target for screenshots, a silent mixer).
#include <cstdint>
#include <string>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

struct HeadlessConfig {
    float frameDelta = 1.f / 60.f;
    int width = 540;
    int height = 960;
    std::uint32_t seed = 1;
    std::string dataDir; // persistent data folder
};

class HeadlessRuntime {
public:
    explicit HeadlessRuntime(const HeadlessConfig& config);
    ~HeadlessRuntime();

    Engine& GetEngine() { return _engine; }
    InputQueue& Queue() { return _queue; }
    const HeadlessConfig& Config() const { return _config; }
    void SetFrameDelta(float seconds) { _config.frameDelta = seconds; }

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `seconds` of frame (unscaled) time have passed.
    void RunSeconds(float seconds);
    // Runs frames until game time has advanced by `seconds`, at most `maxFrames` frames.
    void RunGameSeconds(float seconds, int maxFrames = 1'000'000);

private:
    HeadlessConfig _config;
    Engine _engine;
    InputQueue _queue;
};
