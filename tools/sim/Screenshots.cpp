/*
 * Saves the requested frames as PNG files and leaves the others undrawn. Before each frame the
 * game time it will reach is predicted, and the render system joins the engine only if a request
 * falls due; after the frame the time really reached decides what is saved. Each request is tried
 * once: taken marks the attempt and saved its success, and AfterRun judges the run by both.
 */
#include "Screenshots.h"

#include "FiniteNumber.h"
#include "JsonWriter.h"
#include "platform/app/HeadlessRuntime.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/render/RenderSystem.h"

bool Screenshots::ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
    const std::string& option = args[i];
    // The result tells whether the option belongs here, not whether it was valid: a bad value
    // returns true with error set.
    if (option != "--screenshot" && option != "--at") return false;
    if (i + 1 >= args.size()) {
        error = option == "--at" ? "--at needs a number of seconds" : "--screenshot needs a file name";
        return true;
    }
    // Moves i onto the value, so that the caller's next step lands after it.
    const std::string& value = args[++i];
    if (option == "--screenshot") {
        if (_awaitingTime) {
            error =
                "--screenshot " + _requests.back().file + " needs --at SECONDS before the next --screenshot";
        } else {
            _requests.push_back({value});
            _awaitingTime = true;
        }
        return true;
    }
    double seconds = 0;
    // This test must come first: while a time is awaited there is a last request, so back() below
    // is never called on an empty list.
    if (!_awaitingTime)
        error = "--at must follow --screenshot FILE";
    else if (!ParseFiniteNumber(value, seconds) || seconds < 0)
        error = "--at needs a number of seconds (0 or more)";
    else {
        _requests.back().at = seconds;
        _awaitingTime = false;
    }
    return true;
}

std::string Screenshots::Usage() const {
    return "[--screenshot FILE.png --at SECONDS]...";
}

bool Screenshots::Validate(std::string& error) const {
    if (_awaitingTime) error = "--screenshot " + _requests.back().file + " needs --at SECONDS";
    return !_awaitingTime;
}

bool Screenshots::Due(const Request& request, double gameTime) const {
    // The small tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
    // slightly less than 1, yet must satisfy a request at 1.
    return !request.taken && gameTime + 1e-9 >= request.at;
}

void Screenshots::SetDrawing(HeadlessRuntime& runtime, bool drawing) {
    RenderSystem* render = RenderSystem::Current();
    // Returning when nothing changes keeps AddSystem and RemoveSystem strictly alternating. Since
    // _drawing starts as true, the call after the scene load does remove the system.
    if (!render || drawing == _drawing) return;
    _drawing = drawing;
    if (drawing)
        runtime.GetEngine().AddSystem(render);
    else
        runtime.GetEngine().RemoveSystem(render);
}

void Screenshots::OnSceneLoaded(HeadlessRuntime& runtime) {
    SetDrawing(runtime, false);
}

void Screenshots::BeforeFrame(HeadlessRuntime& runtime) {
    // The game time this frame will reach, unless the time scale changes during it (see AfterFrame).
    const double next = Time::GameTimeAsDouble() + double(runtime.Config().frameDelta) * Time::TimeScale();
    bool due = false;
    for (const Request& request : _requests)
        due = due || Due(request, next);
    SetDrawing(runtime, due);
}

void Screenshots::AfterFrame(HeadlessRuntime& runtime) {
    // Requests that fall due in the same frame are all served from it, each to its own file.
    for (Request& request : _requests) {
        if (!Due(request, Time::GameTimeAsDouble())) continue;
        // Set before saving, so a failed save is not tried again in the next frame and AfterRun
        // does not report it as never taken.
        request.taken = true;
        RenderSystem* render = RenderSystem::Current();
        if (!render) Log::Error("Cannot save screenshot '" + request.file + "': no render system");
        // The time scale changed during the frame and it was not drawn: draw its end state now.
        if (render && !_drawing) render->OnRender();
        request.saved = render && render->SavePng(request.file);
        if (request.saved)
            Log::Info("Saved screenshot " + request.file + " at " + std::to_string(Time::GameTime()) + " s");
    }
    SetDrawing(runtime, false);
}

bool Screenshots::AfterRun() {
    // The loop does not stop at the first failure, so that each request not taken gets its own
    // error.
    bool all = true;
    for (const Request& request : _requests) {
        if (!request.taken)
            Log::Error("Screenshot '" + request.file + "' not taken: the run ended before its time");
        all = all && request.saved;
    }
    return all;
}

void Screenshots::WriteSummary(JsonWriter& json) {
    if (_requests.empty()) return;
    json.Key("screenshots").BeginArray();
    for (const Request& request : _requests) {
        json.BeginObject();
        json.Key("file").Value(request.file).Key("at").Value(request.at).Key("saved").Value(request.saved);
        json.EndObject();
    }
    json.EndArray();
}
