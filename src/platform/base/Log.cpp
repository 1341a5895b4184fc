/*
 * Hands each line synchronously to the attached sinks, in the order they were added, through one
 * shared list of plain pointers. One sink prints lines at or above its level; the other stores
 * them so that they can be counted and searched.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace {
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}
} // namespace

void Log::Write(LogLevel level, std::string_view line) {
    // A sink must not add or remove sinks from inside its Write, because changing the vector would
    // invalidate this loop.
    for (LogSink* sink : Sinks())
        sink->Write(level, line);
}

void Log::AddSink(LogSink* sink) {
    Sinks().push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    // Erases every entry equal to the pointer, so a sink added twice goes in one call and an
    // unknown one changes nothing.
    std::erase(Sinks(), sink);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Print(std::FILE* stream, LogLevel level, std::string_view line) {
    // The precision in the format bounds the read, since a string_view need not end in a null
    // character.
    if (level == LogLevel::Info)
        std::fprintf(stream, "%.*s\n", int(line.size()), line.data());
    else
        std::fprintf(stream, "[%s] %.*s\n", LevelName(level), int(line.size()), line.data());
}

void StderrLogSink::Write(LogLevel level, std::string_view line) {
    // Relies on the enumerators being declared in rising order of severity.
    if (level >= _minimum) Log::Print(_stream, level, line);
}

int CaptureLogSink::Count(LogLevel level) const {
    return int(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level; }));
}

int CaptureLogSink::Count(LogLevel level, std::string_view text) const {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const Line& l) { return l.level == level && l.text == text; }));
}

bool CaptureLogSink::Contains(std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}
