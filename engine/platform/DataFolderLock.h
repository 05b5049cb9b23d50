#pragma once

#include <string>

namespace eng {

// One game at a time per data folder: two that shared one would overwrite
// each other's saves and fill the cloud's conflicts with copies. Holds an
// advisory lock (flock) on "<folder>/instance.lock" for as long as it
// lives; the system drops it when the process ends, however it ends, so a
// crash never leaves the folder locked. The lock file is never followed as
// a link.
class DataFolderLock {
public:
    enum class State { Held, HeldByAnother, Unavailable };

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock could not be had at all (Unavailable).
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace eng
