#pragma once
// Claims a data folder for one running game, so that two instances never write the same save files.
// The claim is a lock on the folder itself (no file is made), held while the object lives and dropped
// by the system when the process ends, however it ends. In a browser it is the page's lock on the saves.
#include <string>

class DataFolderLock {
public:
    enum class State {
        HELD,         // this instance may save
        TAKEN,        // another running instance holds the folder
        NOT_LOCKABLE, // the folder cannot be opened (missing, no permission): saving fails on its own
    };

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State GetState() const { return _state; }

private:
    int _fd = -1;
    State _state = State::NOT_LOCKABLE;
};
