#include "Screenshots.h"

#include <cstdlib>

#include "JsonWriter.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/RenderSystem.h"

bool Screenshots::ParseOption(const std::vector<std::string>& args, std::size_t& i, std::string& error) {
    const std::string& option = args[i];
    if (option != "--screenshot" && option != "--at") return false;
    if (i + 1 >= args.size()) {
        error = option == "--at" ? "--at needs a number of seconds" : "--screenshot needs a file name";
        return true;
    }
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
    char* end = nullptr;
    double seconds = std::strtod(value.c_str(), &end);
    if (!_awaitingTime)
        error = "--at must follow --screenshot FILE";
    else if (value.empty() || *end != '\0' || !(seconds >= 0))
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

void Screenshots::AfterFrame(HeadlessRuntime&) {
    for (Request& request : _requests) {
        if (request.taken || Time::GameTimeAsDouble() + 1e-9 < request.at) continue;
        request.taken = true;
        RenderSystem* render = RenderSystem::Current();
        if (!render) Log::Error("Cannot save screenshot '" + request.file + "': no render system");
        request.saved = render && render->SavePng(request.file);
        if (request.saved)
            Log::Info("Saved screenshot " + request.file + " at " + std::to_string(Time::GameTime()) + " s");
    }
}

bool Screenshots::AfterRun() {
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
