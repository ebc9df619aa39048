#pragma once

#include <filesystem>

// An exclusive lock on a file (flock), held by one owner at a time among all
// processes, and given back by the system when the holding process dies. The
// file is made when missing, readable by every user, and stays; only the
// lock comes and goes. It is opened for reading only, so any user who can
// read it can lock it.
class TFileLock {
public:
    static constexpr unsigned kFileMode = 0644;

    TFileLock() = default;
    ~TFileLock() { Unlock(); }
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    enum class TResult { Locked, Busy, NoFile };
    // Takes the lock without waiting: Busy when another owner holds it,
    // NoFile when the file cannot be opened or made, or the name is a
    // symbolic link or anything but a plain file.
    TResult TryLock(const std::filesystem::path& file);
    void Unlock();
    bool Held() const { return fd_ >= 0; }
    // Whether the file locked is the one the name holds now (the same
    // device and inode). A file removed and made anew under the name between
    // its opening and its locking leaves a lock on a file nobody else sees.
    bool HoldsFileNamed(const std::filesystem::path& file) const;

private:
    int fd_ = -1;
};
