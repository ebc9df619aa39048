// The lock through flock on an open file of its own, closed on exec so that
// started programs do not carry it along.

#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Read access is all flock needs, so a lock file another user made (and the
// umask left unwritable for the rest) serves everyone who can read it. A
// link is not followed, and opening never waits (a FIFO there).
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;

int OpenLockFile(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), kOpenFlags);
    if (fd >= 0 || errno != ENOENT) return fd;
    const int made = ::open(file.c_str(), kOpenFlags | O_CREAT | O_EXCL, TFileLock::kFileMode);
    if (made >= 0) {
        // Whatever the umask of whoever makes it: every user can lock it.
        ::fchmod(made, TFileLock::kFileMode);
        return made;
    }
    // Made by someone else in the meantime.
    return errno == EEXIST ? ::open(file.c_str(), kOpenFlags) : -1;
}

}  // namespace

TFileLock::TResult TFileLock::TryLock(const std::filesystem::path& file)
{
    if (fd_ >= 0) {
        return TResult::Locked;
    }
    const int fd = OpenLockFile(file);
    if (fd < 0) {
        return TResult::NoFile;
    }
    // A folder or a device under the name is no lock file of ours.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return TResult::NoFile;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return TResult::Busy;
    }
    fd_ = fd;
    return TResult::Locked;
}

bool TFileLock::HoldsFileNamed(const std::filesystem::path& file) const
{
    if (fd_ < 0) return false;
    struct stat held {};
    struct stat named {};
    // The name itself, as it was opened: a link is no lock file.
    if (::fstat(fd_, &held) != 0 || ::lstat(file.c_str(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void TFileLock::Unlock()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
