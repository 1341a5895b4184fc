#include "platform/serialize/SaveFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Log.h"
#include "platform/serialize/SaveEnvelope.h"

namespace {
constexpr std::size_t MaxFileSize = std::size_t(64) << 20;

std::string Reason(int error) {
    return std::strerror(error);
}

bool Fail(std::string& error, int code) {
    error = Reason(code);
    return false;
}

bool ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(error, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return Fail(error, code);
    }
    if (!S_ISREG(info.st_mode) || std::size_t(info.st_size) > MaxFileSize) {
        ::close(fd);
        if (S_ISDIR(info.st_mode)) return Fail(error, EISDIR);
        error = "not a regular file of a save file's size";
        return false;
    }
    bytes.resize(std::size_t(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : 0;
            ::close(fd);
            if (code) return Fail(error, code);
            error = "the file shrank while it was read";
            return false;
        }
        done += std::size_t(n);
    }
    ::close(fd);
    return true;
}

void SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd); // best effort: the rename is already visible, this makes it durable
    ::close(fd);
}

// Temporary file, sync, rename: either the old file stays or the new one is complete.
bool WriteReplacing(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string temporary = SaveFile::TemporaryPath(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, errno);
    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return Fail(error, code);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon(n < 0 ? errno : EIO);
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, code);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, code);
    }
    SyncFolderOf(path);
    return true;
}

bool IsWhole(std::span<const std::uint8_t> bytes) {
    std::span<const std::uint8_t> payload;
    std::string ignored;
    return SaveEnvelope::Unwrap(bytes, payload, ignored);
}

bool PathExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(path), ec);
}

// Reads and parses one file; a file that is there but does not serve is logged and moved aside.
bool ReadOne(const std::string& path, const SaveFile::Parser& parse, std::vector<std::uint8_t>& bytes) {
    if (!PathExists(path)) return false;
    std::string error;
    if (ReadAll(path, bytes, error) && parse(bytes, error)) return true;
    const std::string aside = SaveFile::DamagedPath(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec)
        Log::Error("Save file '" + path + "' is damaged (" + error +
                   "); it could not be moved aside: " + ec.message());
    else
        Log::Error("Save file '" + path + "' is damaged (" + error + "); kept aside as '" + aside + "'");
    return false;
}
} // namespace

bool SaveFile::Exists(const std::string& path) {
    return PathExists(path) || PathExists(BackupPath(path));
}

bool SaveFile::Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> previous;
    std::string error;
    if (PathExists(path) && ReadAll(path, previous, error) && IsWhole(previous) &&
        !WriteReplacing(BackupPath(path), previous, error))
        Log::Warning("Could not keep a backup of save file '" + path + "': " + error);
    if (!WriteReplacing(path, bytes, error)) {
        Log::Error("Could not write save file '" + path + "': " + error);
        return false;
    }
    return true;
}

bool SaveFile::Read(const std::string& path, const Parser& parse) {
    std::vector<std::uint8_t> bytes;
    if (ReadOne(path, parse, bytes)) return true;
    const std::string backup = BackupPath(path);
    if (!ReadOne(backup, parse, bytes)) return false;
    Log::Warning("Save file '" + path + "' restored from its backup '" + backup + "'");
    std::string error;
    if (!WriteReplacing(path, bytes, error)) Log::Error("Could not write save file '" + path + "': " + error);
    return true;
}
