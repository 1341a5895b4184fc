#pragma once
// Whole save files on disk. Writing goes through a temporary file of its own name in the same folder
// (written, synced, renamed over the old file), and the file it replaces, when whole, is kept as the
// backup. Reading recovers: a file whose content is damaged is logged, set aside under a name of its
// own and the backup tried; a file that is there but cannot be read (permissions, not a regular file,
// an I/O error) is reported as such and left alone. Nothing here throws or blocks on a special file.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class SaveFile {
public:
    // Takes a file's whole bytes; false with the reason when they do not hold what is expected.
    using Parser = std::function<bool(std::span<const std::uint8_t> bytes, std::string& error)>;

    struct ReadResult {
        bool loaded = false;    // the parser took the file or its backup
        std::string unreadable; // why a file that is there could not be read; empty when none was
    };

    // Larger files are damaged: a real one is well under a kilobyte.
    static constexpr std::size_t MaxFileSize = std::size_t(1) << 20;
    // Set-aside copies kept per file; older ones are removed.
    static constexpr int MaxDamagedCopies = 5;

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }
    // The prefix of every set-aside copy's name ("NAME.damaged-" and a time stamp).
    static std::string DamagedPrefix(const std::string& path) { return path + ".damaged-"; }
    static std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }

    // The set-aside copies of the file, oldest first.
    static std::vector<std::string> DamagedCopies(const std::string& path);
    // The file or its backup is there (readable or not).
    static bool Exists(const std::string& path);
    // False, with an error logged and the old file left as it was, when the bytes cannot be stored
    // (read-only folder, full disk, a file there that cannot be read, ...). A failure to refresh the
    // backup is a warning only. `error`, when given, receives the reason.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes,
                      std::string* error = nullptr);
    // Hands the file's bytes to `parse`, falling back to the backup (which is then copied into place,
    // unless the file itself is unreadable and so must stay as it is).
    static ReadResult Read(const std::string& path, const Parser& parse);
    // Removes temporary files of the file and of its backup left by writers that were killed; call only while
    // no other process writes into the folder.
    static void RemoveStaleTemporaries(const std::string& path);
};
