/*
 * Writes log lines to a file, moving through two stages: Write collects lines in memory until
 * Open, which replays them and sends later ones straight to the file.
 */
#include "platform/base/FileLogSink.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

FileLogSink::~FileLogSink() {
    if (_file) std::fclose(_file);
}

bool FileLogSink::Open(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // Cleared before anything can fail, so after a failed Open Write drops its lines.
    _holding = false;
    std::vector<HeldLine> held = std::move(_held);
    _held.clear();
    std::error_code ec;
    // A missing previous log leaves ec clear, so a first run goes on to create the file.
    if (fs::exists(path, ec)) fs::rename(path, path + ".old", ec);
    if (ec) {
        error = "cannot keep the previous log as " + path + ".old: " + ec.message();
        return false;
    }
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // Line by line, so the file is complete up to the last line when the game is killed.
    std::setvbuf(_file, nullptr, _IOLBF, BUFSIZ);
    for (const HeldLine& line : held)
        Log::Print(_file, line.level, line.text);
    return true;
}

void FileLogSink::Write(LogLevel level, std::string_view line) {
    if (_file)
        Log::Print(_file, level, line);
    else if (_holding)
        _held.push_back({level, std::string(line)});
}
