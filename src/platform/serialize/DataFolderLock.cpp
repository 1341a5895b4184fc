#include "platform/serialize/DataFolderLock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A browser's tabs share one data folder and cannot lock it: the page asks for a lock of its own on
// the saves before the game starts (web/web-runtime.js), and a page that did not get it, because
// another tab holds it, is the second instance.
DataFolderLock::DataFolderLock(const std::string&) {
    _state = EM_ASM_INT(return Module.savesHeldElsewhere ? 1 : 0) != 0 ? State::TAKEN : State::HELD;
}

DataFolderLock::~DataFolderLock() = default;
#else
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
#endif
