#pragma once
// The log in a browser: information lines go to the console's log, warnings and errors to its
// warnings and errors. It counts the lines of each level for the page's test probe.
#include "platform/base/Log.h"

class WebLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
    int Count(LogLevel level) const { return _counts[int(level)]; }

private:
    int _counts[3] = {};
};
