#pragma once
// Takes away the thread's power to override file permissions (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH)
// while it lives, so that permission tests mean the same run as root. Both stay in the permitted set
// and come back at the end.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FileAccessGuard {
public:
    FileAccessGuard() {
        if (::syscall(SYS_capget, &_header, _saved) != 0) return;
        __user_cap_data_struct reduced[2] = {_saved[0], _saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        _dropped = ::syscall(SYS_capset, &_header, reduced) == 0;
    }
    ~FileAccessGuard() {
        if (_dropped) ::syscall(SYS_capset, &_header, _saved);
    }
    FileAccessGuard(const FileAccessGuard&) = delete;
    FileAccessGuard& operator=(const FileAccessGuard&) = delete;

private:
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _saved[2]{};
    bool _dropped = false;
};
