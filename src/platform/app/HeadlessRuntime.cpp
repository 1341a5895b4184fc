/*
 * Drives the engine without a window, in fixed steps of frameDelta; the constructor first sets the
 * shared random seed, screen size, data path and input.
 */
#include "platform/app/HeadlessRuntime.h"

#include "platform/base/Application.h"
#include "platform/base/Random.h"
#include "platform/base/Time.h"

HeadlessRuntime::HeadlessRuntime(const HeadlessConfig& config) : _config(config) {
    Random::SetSeed(config.seed);
    Screen::SetSize(config.width, config.height);
    Application::SetPersistentDataPath(config.dataDir);
    Input::Clear();
}

HeadlessRuntime::~HeadlessRuntime() {
    Input::Clear();
}

void HeadlessRuntime::RunFrame() {
    Input::Snapshot(_queue);
    _engine.RunFrame(_config.frameDelta);
}

void HeadlessRuntime::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void HeadlessRuntime::RunSeconds(float seconds) {
    // Rounds to the nearest frame, with at least one: 1 second at 0.3 gives 3 frames.
    int frames = int(seconds / _config.frameDelta + 0.5f);
    RunFrames(frames < 1 ? 1 : frames);
}

void HeadlessRuntime::RunGameSeconds(float seconds, int maxFrames) {
    double end = Time::GameTimeAsDouble() + seconds;
    // Game time may advance by less than frameDelta or stand still, so maxFrames bounds the loop.
    for (int i = 0; i < maxFrames && Time::GameTimeAsDouble() + 1e-9 < end; ++i)
        RunFrame();
}
