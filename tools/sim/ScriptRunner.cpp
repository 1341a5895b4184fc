/*
 * Plays a script file against the running scene, timed by real time. Parse checks the file up
 * front, stops at the first bad line and otherwise leaves two lists in time order, screenshots and
 * everything else, each with its own cursor. BeforeFrame releases the keys of the last frame,
 * performs the actions now due and then sends at most one pointer step; AfterFrame takes the
 * pictures due. Elements are looked up only when their action is performed, so those problems go
 * through Fail, whose count decides the result of AfterRun.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "FiniteNumber.h"
#include "JsonWriter.h"
#include "TapRate.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UITargets.h"

namespace {
// The verbs with the number of their arguments.
struct Verb {
    const char* name;
    std::size_t args;
};
// Parse refuses a line whose argument count differs from the one here. A verb added to this table
// also needs its branch in Perform, which otherwise takes its first argument for an element and
// queues nothing.
constexpr Verb Verbs[] = {{"press", 1}, {"hold", 2}, {"down", 1},       {"up", 1},  {"drag", 2},
                          {"tap", 2},   {"key", 1},  {"screenshot", 1}, {"taps", 1}};

struct KeyName {
    const char* name;
    KeyCode key;
};
constexpr KeyName Keys[] = {
    {"Tab", KeyCode::TAB},       {"Return", KeyCode::RETURN}, {"Enter", KeyCode::RETURN},
    {"Space", KeyCode::SPACE},   {"Escape", KeyCode::ESCAPE}, {"Backspace", KeyCode::BACKSPACE},
    {"Delete", KeyCode::DELETE}, {"Left", KeyCode::LEFT},     {"Right", KeyCode::RIGHT},
    {"Up", KeyCode::UP},         {"Down", KeyCode::DOWN},     {"Home", KeyCode::HOME},
    {"End", KeyCode::END}};

// Names must match exactly, including case. Null means unknown, which Parse turns into an error so
// that Perform can use the result unchecked.
const KeyName* FindKey(const std::string& name) {
    for (const KeyName& k : Keys)
        if (name == k.name) return &k;
    return nullptr;
}
} // namespace

bool ScriptRunner::ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
    if (args[i] != "--script") return false;
    if (i + 1 >= args.size()) {
        error = "--script needs a file";
        return true;
    }
    _file = args[++i];
    // The returned flag is not needed here, as a failure already reaches the caller through error.
    Parse(error);
    return true;
}

bool ScriptRunner::Parse(std::string& error) {
    std::ifstream in(_file);
    if (!in) {
        error = "cannot read the script " + _file;
        return false;
    }
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::istringstream words(text);
        std::string at;
        // Reading a word skips leading blanks, so lines of spaces and indented comments are passed
        // over too, and at[0] is only read when there is a word.
        if (!(words >> at) || at[0] == '#') continue;
        auto bad = [&](const std::string& what) {
            error = _file + ":" + std::to_string(line) + ": " + what;
            return false;
        };
        Action action;
        action.line = line;
        if (!ParseFiniteNumber(at, action.at) || action.at < 0)
            return bad("'" + at + "' is not a time in seconds");
        if (!(words >> action.verb)) return bad("an action is missing after the time");
        // Words are split at blanks, so a file name or element path containing a space would count
        // as two arguments.
        for (std::string word; words >> word;)
            action.args.push_back(word);
        const Verb* verb = std::find_if(std::begin(Verbs), std::end(Verbs),
                                        [&](const Verb& v) { return action.verb == v.name; });
        if (verb == std::end(Verbs)) return bad("unknown action '" + action.verb + "'");
        // Must stay ahead of the checks below, which read args[0] and args[1] without testing the
        // size.
        if (action.args.size() != verb->args)
            return bad(action.verb + " takes " + std::to_string(verb->args) + " argument(s)");
        double x = 0, y = 0;
        if (action.verb == "hold" && (!ParseFiniteNumber(action.args[1], action.number) || action.number < 0))
            return bad("hold needs a number of seconds");
        if (action.verb == "drag" && !ParseFiniteNumber(action.args[1], action.number))
            return bad("drag needs a number to move the slider to");
        if (action.verb == "taps" && !ParseTapRate(action))
            return bad("taps needs taps per second (0 to 1000)");
        if (action.verb == "key" && !FindKey(action.args[0]))
            return bad("unknown key '" + action.args[0] + "'");
        if (action.verb == "tap") {
            if (!ParseFiniteNumber(action.args[0], x) || !ParseFiniteNumber(action.args[1], y))
                return bad("tap needs two pixel coordinates");
            action.point = {float(x), float(y)};
        }
        (action.verb == "screenshot" ? _shots : _actions).push_back(std::move(action));
    }
    // The sort is stable, so actions with equal times keep their order in the file: a press at 2
    // written above a key at 2 is performed first.
    const auto byTime = [](const Action& a, const Action& b) { return a.at < b.at; };
    std::stable_sort(_actions.begin(), _actions.end(), byTime);
    std::stable_sort(_shots.begin(), _shots.end(), byTime);
    return true;
}

bool ScriptRunner::ParseTapRate(Action& action) {
    return ParseFiniteNumber(action.args[0], action.number) && action.number >= 0 && action.number <= 1000;
}

void ScriptRunner::BeforeFrame(HeadlessRuntime& runtime) {
    // A key goes down in one frame and up at the start of the next, so the frame between sees it
    // held. The releases come before new actions, so pressing the same key in two successive
    // frames gives down, up, down.
    for (KeyCode key : _keyUps)
        runtime.Queue().KeyUp(key);
    _keyUps.clear();
    const double now = Time::RealtimeAsDouble();
    // Several actions may start in one frame. The cursor moves on even if an action fails, so
    // nothing is tried twice.
    while (_next < _actions.size() && _actions[_next].at <= now + 1e-9)
        Perform(_actions[_next++], runtime);
    StepPointer(runtime);
}

void ScriptRunner::AfterFrame(HeadlessRuntime&) {
    const double now = Time::RealtimeAsDouble();
    // The list is sorted, so if the next picture is not due, none is, and the drawing below is
    // spared.
    if (_nextShot >= _shots.size() || _shots[_nextShot].at > now + 1e-9) return;
    // The runner draws only the frames that a picture is taken of: this one is drawn here, as it ended.
    RenderSystem* render = RenderSystem::Current();
    if (render) render->OnRender();
    // One drawing serves each picture due now. Without a render system the pictures are still
    // passed over, each with a failure.
    for (; _nextShot < _shots.size() && _shots[_nextShot].at <= now + 1e-9; ++_nextShot) {
        const Action& shot = _shots[_nextShot];
        const std::string& file = shot.args[0];
        if (!render || !render->SavePng(file))
            Fail(shot, "screenshot " + file + " could not be saved");
        else
            Log::Info("Saved screenshot " + file + " at " + std::to_string(now) + " s");
    }
}

void ScriptRunner::Perform(const Action& action, HeadlessRuntime& runtime) {
    const std::string& verb = action.verb;
    const double now = Time::RealtimeAsDouble();
    if (verb == "taps") {
        SimTapRate() = float(action.number);
        return;
    }
    if (verb == "key") {
        const KeyCode key = FindKey(action.args[0])->key;
        runtime.Queue().KeyDown(key, false);
        _keyUps.push_back(key);
        return;
    }
    if (verb == "tap") {
        // Script pixels count from the top and input from the bottom: on a screen 720 high, tap
        // 100 20 touches (100, 700).
        const Vec2 screen{action.point.x, float(Screen::Height()) - action.point.y};
        _steps.push_back({StepKind::DOWN, screen});
        _steps.push_back({StepKind::UP, screen});
        return;
    }
    std::string problem;
    Vec2 screen;
    // The point is fixed now, not when its step leaves the queue, so an element that moves in
    // between is touched where it was.
    if (!UITargets::Centre(action.args[0], screen, problem)) {
        Fail(action, problem);
        return;
    }
    if (verb == "press") {
        _steps.push_back({StepKind::DOWN, screen});
        _steps.push_back({StepKind::UP, screen});
    } else if (verb == "hold") {
        _steps.push_back({StepKind::DOWN, screen});
        // The release waits until a time counted from now: performed at 2.1 s, a hold of 1.5 s is
        // released no earlier than 3.6 s.
        _steps.push_back({StepKind::UP, screen, now + action.number});
    } else if (verb == "down") {
        _steps.push_back({StepKind::DOWN, screen});
    } else if (verb == "up") {
        // StepPointer releases the finger without using the point, but the lookup above must still
        // succeed for the release to be queued.
        _steps.push_back({StepKind::UP, screen});
    } else if (verb == "drag") {
        Vec2 handle, target;
        // Both points are known before the first step is queued, so a failed lookup cannot leave
        // the finger down.
        if (!UITargets::SliderPoints(action.args[0], float(action.number), handle, target, problem)) {
            Fail(action, problem);
            return;
        }
        _steps.push_back({StepKind::DOWN, handle});
        _steps.push_back({StepKind::MOVE, target});
        _steps.push_back({StepKind::UP, target});
    }
}

void ScriptRunner::StepPointer(HeadlessRuntime& runtime) {
    // Only the front step is looked at, so a waiting release holds back the steps behind it and
    // their order is kept. With one step per frame, a press takes two frames and a drag three,
    // which lets the UI see each state.
    if (_steps.empty() || _steps.front().notBefore > Time::RealtimeAsDouble() + 1e-9) return;
    const PointerStep step = _steps.front();
    _steps.pop_front();
    // A finger of its own, so the runner's random taps with the mouse never cut a hold short.
    InputQueue& queue = runtime.Queue();
    if (step.kind == StepKind::UP)
        queue.ReleaseTouch(Finger);
    else
        queue.HoldTouch(Finger, step.screen);
}

void ScriptRunner::Fail(const Action& action, const std::string& what) {
    ++_failed;
    Log::Error("[script] " + _file + ":" + std::to_string(action.line) + ": " + action.verb + ": " + what);
}

bool ScriptRunner::AfterRun() {
    // Whatever lies beyond the two cursors was never started. These join the failures logged
    // during the run, and a single one makes the result false.
    for (std::size_t i = _next; i < _actions.size(); ++i)
        Fail(_actions[i], "not run: the run ended before its time");
    for (std::size_t i = _nextShot; i < _shots.size(); ++i)
        Fail(_shots[i], "not run: the run ended before its time");
    return _failed == 0;
}

void ScriptRunner::WriteSummary(JsonWriter& json) {
    if (_file.empty()) return;
    json.Key("script").BeginObject();
    // "done" counts actions started, including those that failed. With 5 actions, 3 started of
    // which 1 failed, the summary after AfterRun reads done 3 and failed 3, because the 2 left
    // over are failures too.
    json.Key("actions")
        .Value(int(_actions.size() + _shots.size()))
        .Key("done")
        .Value(int(_next + _nextShot))
        .Key("failed")
        .Value(_failed);
    json.EndObject();
}
