#pragma once
// Every log line into a file, printed as the terminal would print it. Lines written before Open are
// held and go into the file first, so it tells the whole run; after a failed Open nothing is held.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

class FileLogSink final : public LogSink {
public:
    FileLogSink() = default;
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    // Starts a new file at `path`, keeping the previous one as `path` + ".old"; false with `error`
    // when the file cannot be written. Call once.
    bool Open(const std::string& path, std::string& error);
    void Write(LogLevel level, std::string_view line) override;

private:
    struct HeldLine {
        LogLevel level;
        std::string text;
    };
    std::FILE* _file = nullptr;
    bool _holding = true;
    std::vector<HeldLine> _held;
};
