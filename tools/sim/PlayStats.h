#pragma once
// The sim runner's play: `--tap-balloons RATE` taps a random balloon in view RATE times per second of
// game time (a script's `taps RATE` changes the rate), through the injected mouse (desktop) or touch
// (phone) input; the summary reports pops by kind, leaks, rainbows, balloons and clouds out (now and
// at most), the pools, the experience and the frame time percentiles.
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FrameTimeHistogram.h"
#include "SimExtension.h"
#include "core/BalloonEventAction.h"
#include "platform/base/Event.h"
#include "platform/base/Object.h"

class GameManager;
class PoolObject;

class PlayStats final : public SimExtension {
public:
    bool ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) override;
    std::string Usage() const override { return "[--tap-balloons TAPS-PER-SECOND]"; }
    void BeforeFrame(HeadlessRuntime& runtime) override;
    void AfterFrame(HeadlessRuntime& runtime) override;
    void WriteSummary(JsonWriter& json) override;

private:
    void Tap(HeadlessRuntime& runtime);
    void Listen();
    void CountSpawners();
    void HookRainbows();

    double _tapDue = 0;
    bool _releaseMouse = false;
    std::chrono::steady_clock::time_point _frameStart;
    FrameTimeHistogram _frameMs;

    Ref<GameManager> _listening;
    Subscription _subscription;
    std::map<std::string, long long> _pops{{"DEFAULT", 0}, {"BOOM", 0}, {"RAINBOW", 0}};
    long long _leaks = 0;
    long long _rainbows = 0;
    std::set<const PoolObject*> _hookedRainbows;
    std::size_t _objectCountSeen = 0;
    int _balloonsOut = 0, _balloonsMax = 0, _cloudsOut = 0, _cloudsMax = 0;
};
