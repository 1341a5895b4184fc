#pragma once
// Whole save files on disk. Writing goes through a temporary file in the same folder (written, synced,
// renamed over the old file), and the file it replaces, when whole, is kept as the backup. Reading
// recovers: a file that cannot be read or parsed is logged as an error naming it and moved aside, and
// the backup is tried the same way. Every failure is logged; nothing here throws.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

class SaveFile {
public:
    // Takes a file's whole bytes; false with the reason when they do not hold what is expected.
    using Parser = std::function<bool(std::span<const std::uint8_t> bytes, std::string& error)>;

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }
    static std::string DamagedPath(const std::string& path) { return path + ".damaged"; }
    static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }

    // The file or its backup is there.
    static bool Exists(const std::string& path);
    // False, with an error logged and the old file left as it was, when the bytes cannot be stored
    // (read-only folder, full disk, ...). A failure to refresh the backup is a warning only.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes);
    // Hands the file's bytes to `parse`, falling back to the backup (which is then copied into place).
    // False when neither the file nor its backup serves.
    static bool Read(const std::string& path, const Parser& parse);
};
