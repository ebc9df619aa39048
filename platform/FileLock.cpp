// The lock through flock on an open file of its own, closed on exec so that
// started programs do not carry it along.

#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TFileLock::TResult TFileLock::TryLock(const std::filesystem::path& file)
{
    if (fd_ >= 0) {
        return TResult::Locked;
    }
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        return TResult::NoFile;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return TResult::Busy;
    }
    fd_ = fd;
    return TResult::Locked;
}

void TFileLock::Unlock()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
