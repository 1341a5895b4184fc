/*
 * Reading and writing both begin with ReadAll, which sorts what it finds at a path into an Access
 * value, and the callers decide from that value alone. Read passes the file and, if needed, its
 * backup through ReadOne, which parses the bytes or moves a damaged file out of the way. Write
 * refreshes the backup from the current file before it replaces that file. New content reaches a
 * final name by way of WriteReplacing, so a failure part way leaves the previous content under
 * that name.
 */
#include "platform/serialize/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/serialize/SaveEnvelope.h"

namespace fs = std::filesystem;

namespace {
// The kind decides the file's fate: MISSING is no error, DAMAGED lets the file be moved aside, and
// UNREADABLE means it must stay untouched because its content is unknown.
enum class Access { OK, MISSING, DAMAGED, UNREADABLE };

Access Fail(std::string& error, Access kind, int code) {
    error = std::strerror(code);
    return kind;
}

// What is at `path`, without opening it: a FIFO or device would block or act on the open itself.
Access Probe(const std::string& path, struct stat& info, std::string& error) {
    // ENOTDIR means a parent in the path is not a folder, so no file can be there; that counts as
    // missing too.
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Access::MISSING : Fail(error, Access::UNREADABLE, errno);
    if (S_ISDIR(info.st_mode)) return Fail(error, Access::UNREADABLE, EISDIR);
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return Access::UNREADABLE;
    }
    return Access::OK;
}

Access ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    struct stat info {};
    if (Access probed = Probe(path, info, error); probed != Access::OK) return probed;
    // Non-blocking in case the file was swapped for a FIFO since the probe.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? Access::MISSING : Fail(error, Access::UNREADABLE, errno);
    // Fail runs as the argument, before the close, so errno is already turned into text when close
    // could change it.
    auto done = [fd](Access result) {
        ::close(fd);
        return result;
    };
    // Asks the descriptor rather than the path, so type and size belong to the file really opened.
    if (::fstat(fd, &info) != 0) return done(Fail(error, Access::UNREADABLE, errno));
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return done(Access::UNREADABLE);
    }
    // Checked before the buffer is sized: 1048576 bytes still pass, 1048577 do not.
    if (std::size_t(info.st_size) > SaveFile::MaxFileSize) {
        error = "larger than any save file (" + std::to_string(info.st_size) + " bytes)";
        return done(Access::DAMAGED);
    }
    bytes.resize(std::size_t(info.st_size));
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, so it continues from `got`; one interrupted by
    // a signal is repeated.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done(Fail(error, Access::UNREADABLE, errno));
        if (n == 0) {
            bytes.resize(got); // it shrank meanwhile: the envelope check judges what is there
            break;
        }
        got += std::size_t(n);
    }
    return done(Access::OK);
}

// The new name is an entry in the folder, which syncing the file itself does not cover. A bare
// file name has no parent path, hence ".".
void SyncFolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd); // best effort: the rename is already visible, this makes it durable
    ::close(fd);
}

// A temporary file of this writer's own, synced, then renamed: either the old file stays or the new
// one is complete, and two writers never share a half-written file.
bool WriteReplacing(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    // Placed beside the target so the rename stays within one file system, where it is atomic.
    // mkostemp overwrites the six X in this string, and the later steps use the resulting name.
    std::string temporary = SaveFile::TemporaryPrefix(path) + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The error code comes in by value because close and unlink may change errno. Pass `open` as
    // false once close has been called, so the descriptor is not closed twice.
    auto abandon = [&](int code, bool open) {
        if (open) ::close(fd);
        ::unlink(temporary.c_str());
        error = std::strerror(code);
        return false;
    };
    // mkostemp creates the file for its owner alone; this also lets others read it.
    if (::fchmod(fd, 0644) != 0) return abandon(errno, true);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so EIO is reported; carrying on could loop forever.
        if (n <= 0) return abandon(n < 0 ? errno : EIO, true);
        done += std::size_t(n);
    }
    // Must come before the rename, or a power cut could leave the final name on data that never
    // reached the disk.
    if (::fsync(fd) != 0) return abandon(errno, true);
    if (::close(fd) != 0) return abandon(errno, false);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon(errno, false);
    SyncFolderOf(path);
    Application::PersistentDataChanged();
    return true;
}

// Looks at the envelope only, as Write has no parser to judge the payload with.
bool IsWhole(std::span<const std::uint8_t> bytes) {
    std::span<const std::uint8_t> payload;
    std::string ignored;
    return SaveEnvelope::Unwrap(bytes, payload, ignored);
}

// "20261223T201502.123456": sorts by time, and two set-asides in one second still differ.
std::string Stamp() {
    // Not std::chrono::system_clock, whose nanoseconds since 1970 wrap in 2262.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t seconds = now.tv_sec;
    // 123456789 ns gives 123456; the padding to six digits keeps text order equal to time order.
    const int micros = int(now.tv_nsec / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    char full[48];
    std::snprintf(full, sizeof full, "%s.%06d", text, micros);
    return full;
}

// Names in the folder of `path` that start with `prefix`, oldest stamp first.
std::vector<fs::path> WithPrefix(const std::string& prefix) {
    std::vector<fs::path> found;
    const fs::path folder = fs::path(prefix).parent_path();
    const std::string start = fs::path(prefix).filename().string();
    // An error ends the walk without throwing, so a folder that is not there gives an empty list.
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string().starts_with(start)) found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

// Moves a damaged file to a name of its own and keeps only the newest few set-aside copies.
std::string SetAside(const std::string& path, std::error_code& ec) {
    std::string aside = SaveFile::DamagedPrefix(path) + Stamp();
    // rename would replace an existing copy, so a taken name gets a fresh stamp and "-2", then
    // "-3".
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = SaveFile::DamagedPrefix(path) + Stamp() + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return aside;
    Application::PersistentDataChanged();
    std::vector<fs::path> copies = WithPrefix(SaveFile::DamagedPrefix(path));
    std::error_code ignored;
    // Adding on the left avoids an unsigned subtraction below zero when there are few copies. With
    // 7 copies, indexes 0 and 1 go and the newest 5 stay.
    for (std::size_t i = 0; i + SaveFile::MaxDamagedCopies < copies.size(); ++i)
        fs::remove(copies[i], ignored);
    return aside;
}

// Reads and parses one file. Damage is logged and the file set aside; a file that cannot be read is
// logged and left where it is, with the reason in `unreadable`.
bool ReadOne(const std::string& path, const SaveFile::Parser& parse, std::vector<std::uint8_t>& bytes,
             std::string& unreadable) {
    std::string error;
    switch (ReadAll(path, bytes, error)) {
    case Access::MISSING:
        return false;
    case Access::UNREADABLE:
        unreadable = error;
        Log::Error("Save file '" + path + "' cannot be read (" + error +
                   "); it is left as it is and nothing is saved over it while the game runs.");
        return false;
    case Access::OK:
        // A refusal by the parser is treated like DAMAGED, with the parser's reason in the log.
        if (parse(bytes, error)) return true;
        break;
    case Access::DAMAGED:
        break;
    }
    std::error_code ec;
    const std::string aside = SetAside(path, ec);
    if (ec)
        Log::Error("Save file '" + path + "' is damaged (" + error +
                   "); it could not be moved aside: " + ec.message());
    else
        Log::Error("Save file '" + path + "' is damaged (" + error + "); kept aside as '" + aside + "'");
    return false;
}
} // namespace

std::vector<std::string> SaveFile::DamagedCopies(const std::string& path) {
    std::vector<std::string> copies;
    for (const fs::path& copy : WithPrefix(DamagedPrefix(path)))
        copies.push_back(copy.string());
    return copies;
}

// A stat that fails for another reason than ENOENT, such as a denied folder, counts as there, so a
// save that is merely out of reach is not reported as absent.
bool SaveFile::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 || errno != ENOENT ||
           ::stat(BackupPath(path).c_str(), &info) == 0 || errno != ENOENT;
}

bool SaveFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string* errorOut) {
    std::vector<std::uint8_t> previous;
    std::string error;
    bool ok = true;
    switch (ReadAll(path, previous, error)) {
    case Access::UNREADABLE:
        error = "the file there cannot be read (" + error + ") and is left as it is";
        ok = false;
        break;
    case Access::OK:
        // Only a whole file may replace the backup, otherwise a damaged one would destroy the last
        // good copy. A failure here leaves `ok` true, so the save still goes ahead.
        if (IsWhole(previous) && !WriteReplacing(BackupPath(path), previous, error))
            Log::Warning("Could not keep a backup of save file '" + path + "': " + error);
        break;
    case Access::MISSING:
    case Access::DAMAGED:
        break;
    }
    if (ok) ok = WriteReplacing(path, bytes, error);
    if (!ok) {
        Log::Error("Could not write save file '" + path + "': " + error);
        if (errorOut) *errorOut = error;
    }
    return ok;
}

SaveFile::ReadResult SaveFile::Read(const std::string& path, const Parser& parse) {
    ReadResult result;
    std::vector<std::uint8_t> bytes;
    if (ReadOne(path, parse, bytes, result.unreadable)) {
        result.loaded = true;
        return result;
    }
    const std::string backup = BackupPath(path);
    std::string backupUnreadable;
    // `bytes` is refilled from the backup. A damaged backup is set aside under its own
    // "NAME.bak.damaged-" prefix, apart from the main file's copies.
    result.loaded = ReadOne(backup, parse, bytes, backupUnreadable);
    if (result.unreadable.empty()) result.unreadable = backupUnreadable;
    if (!result.loaded) return result;
    // ReadOne gives no reason when it succeeds, so a reason at this point concerns the main file,
    // which must not be overwritten.
    if (!result.unreadable.empty()) {
        Log::Warning("Playing on from the backup '" + backup + "' of save file '" + path + "'.");
        return result;
    }
    Log::Warning("Save file '" + path + "' restored from its backup '" + backup + "'");
    std::string error;
    // A failure is only logged: the data is already loaded and the backup still holds it.
    if (!WriteReplacing(path, bytes, error)) Log::Error("Could not write save file '" + path + "': " + error);
    return result;
}

void SaveFile::RemoveStaleTemporaries(const std::string& path) {
    std::error_code ec;
    // "NAME.bak.tmp-" does not start with "NAME.tmp-", so the backup's leftovers need a search of
    // their own.
    for (const std::string& written : {path, BackupPath(path)})
        for (const fs::path& stale : WithPrefix(TemporaryPrefix(written)))
            fs::remove(stale, ec);
}
