#pragma once
// Makes a folder read-only while the guard lives, also for tests run as root: the thread gives up
// CAP_DAC_OVERRIDE (kept in its permitted set, so it comes back) until the guard ends.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder) : _folder(std::move(folder)) {
        ::chmod(_folder.c_str(), 0555);
        if (::syscall(SYS_capget, &_header, _saved) == 0) {
            __user_cap_data_struct reduced[2] = {_saved[0], _saved[1]};
            reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            _dropped = ::syscall(SYS_capset, &_header, reduced) == 0;
        }
    }
    ~ReadOnlyFolder() {
        if (_dropped) ::syscall(SYS_capset, &_header, _saved);
        ::chmod(_folder.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether creating a file in the folder really fails here.
    bool Holds() const {
        const std::string probe = (std::filesystem::path(_folder) / "probe").string();
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    std::string _folder;
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _saved[2]{};
    bool _dropped = false;
};
