#pragma once
// The runner's scripted player: `--script FILE` reads lines `SECONDS ACTION ARGS...` (SECONDS of real
// frame time since the run began, so that menus can be driven while play is paused; blank lines and
// lines starting with # are skipped) and starts each action in the first frame at or after its time:
//   press ID           a press and release at the centre of the shown element ID
//   hold ID SECONDS    a press there, released SECONDS later
//   down ID, up ID     a press there that stays, and its release
//   drag ID VALUE      moves the slider ID to VALUE: a press on its handle, a move, a release
//   tap X Y            a press and release at screen pixel X, Y (origin top left, as in screenshots)
//   key NAME           a key press, by the input queue's key names (Escape, Tab, Return, ...)
//   screenshot FILE    saves a PNG of the first frame whose real time reaches SECONDS, drawn for it
//                      (an action at the same time is started after it, in the next frame)
//   taps RATE          random balloon taps RATE times per second of game time from now on (0 stops)
// An element is named by its id, by a path of internal ids below an id ("settingsPanel/volume/slider")
// or by "@Operation": the shown control bound to that operation of its controller, the frontmost one
// when several are. An action on an element that does not exist or is not shown logs an error naming
// it. Pointer actions go through the injected input, as a player's would (one finger,
// one step per frame).
#include <deque>
#include <string>
#include <vector>

#include "SimExtension.h"
#include "platform/base/Math.h"
#include "platform/input/Input.h"

class ScriptRunner final : public SimExtension {
public:
    bool ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) override;
    std::string Usage() const override { return "[--script FILE]"; }
    bool NeedsRendering() const override { return !_shots.empty(); }
    void BeforeFrame(HeadlessRuntime& runtime) override;
    // Takes the screenshots that are due.
    void AfterFrame(HeadlessRuntime& runtime) override;
    // An error for each action that the run ended before.
    bool AfterRun() override;
    // "script": {"actions", "done", "failed"}.
    void WriteSummary(JsonWriter& json) override;

private:
    struct Action {
        double at = 0;
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        double number = 0; // hold's seconds, drag's value, taps' rate
        Vec2 point;        // tap's pixel
    };
    static constexpr int Finger = 9;
    enum class StepKind { DOWN, MOVE, UP };
    struct PointerStep {
        StepKind kind;
        Vec2 screen;
        double notBefore = 0;
    };

    // Reads the whole file; false with `error` as "FILE:LINE: what is wrong".
    bool Parse(std::string& error);
    static bool ParseTapRate(Action& action);
    void Perform(const Action& action, HeadlessRuntime& runtime);
    void Fail(const Action& action, const std::string& what);
    void StepPointer(HeadlessRuntime& runtime);

    std::string _file;
    std::vector<Action> _actions; // all but the screenshots, started in order
    std::size_t _next = 0;
    std::vector<Action> _shots; // taken at the end of their frame, each when its time comes
    std::size_t _nextShot = 0;
    int _failed = 0;
    std::deque<PointerStep> _steps;
    std::vector<KeyCode> _keyUps; // pressed last frame, released this one
};
