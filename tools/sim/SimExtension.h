#pragma once
// A part of the simulation runner that adds options, per-frame work and summary keys (screenshots,
// taps, game statistics). The list of extensions is in SimExtensions.cpp.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class HeadlessRuntime;
class JsonWriter;

class SimExtension {
public:
    virtual ~SimExtension() = default;
    // Takes an option with its value (when it has one) from args[i...], advancing i past it.
    // Returns false when the option is not this extension's; sets `error` for a bad value.
    virtual bool ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
        (void)args, (void)i, (void)error;
        return false;
    }
    virtual std::string Usage() const { return {}; }
    // After all options are parsed; false with `error` set for an incomplete option.
    virtual bool Validate(std::string& error) const {
        (void)error;
        return true;
    }
    // Whether the runtime must draw into an offscreen target.
    virtual bool NeedsRendering() const { return false; }
    // After the game's types are registered, before the scene is loaded (register tool types here).
    virtual void BeforeSceneLoad(HeadlessRuntime&) {}
    virtual void OnSceneLoaded(HeadlessRuntime&) {}
    virtual void BeforeFrame(HeadlessRuntime&) {}
    virtual void AfterFrame(HeadlessRuntime&) {}
    // After the last frame, before the summary; false when the run did not do what was asked (the
    // runner then exits non-zero). Errors logged here are counted in the summary.
    virtual bool AfterRun() { return true; }
    // Adds keys to the open summary object.
    virtual void WriteSummary(JsonWriter&) {}
};

std::vector<std::unique_ptr<SimExtension>> MakeSimExtensions();
