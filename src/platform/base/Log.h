#pragma once
// The engine's log: three levels of plain text lines, written to every attached sink.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);
    // Sinks are not owned; remove a sink before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    static const char* LevelName(LogLevel level);
    // One line as sinks print it: "[warning] text" for warnings and errors, information bare.
    static void Print(std::FILE* stream, LogLevel level, std::string_view line);
};

// Prints the lines of `minimum` level and above to stderr (or another stream, for tests).
class StderrLogSink final : public LogSink {
public:
    explicit StderrLogSink(LogLevel minimum = LogLevel::Info, std::FILE* stream = stderr)
        : _minimum(minimum), _stream(stream) {}
    void Write(LogLevel level, std::string_view line) override;

private:
    LogLevel _minimum;
    std::FILE* _stream;
};

// Keeps every line, for tests and the simulation runner.
class CaptureLogSink final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    CaptureLogSink() { Log::AddSink(this); }
    ~CaptureLogSink() override { Log::RemoveSink(this); }
    CaptureLogSink(const CaptureLogSink&) = delete;
    CaptureLogSink& operator=(const CaptureLogSink&) = delete;
    void Write(LogLevel level, std::string_view line) override {
        lines.push_back({level, std::string(line)});
    }
    int Count(LogLevel level) const;
    int Count(LogLevel level, std::string_view text) const; // lines equal to text
    bool Contains(std::string_view fragment) const;
    void Clear() { lines.clear(); }
    std::vector<Line> lines;
};
