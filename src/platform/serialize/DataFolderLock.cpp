#include "platform/serialize/DataFolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::DataFolderLock(const std::string& folder) {
    _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_fd < 0) return;
    // flock belongs to the open file, so a second instance in the same process is refused as well.
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) {
        _state = State::HELD;
        return;
    }
    if (errno == EWOULDBLOCK) _state = State::TAKEN;
    ::close(_fd);
    _fd = -1;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);
}
