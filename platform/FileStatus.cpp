/*
 * Reads a path's status with statx, which can also report a birth time, and sets times through a
 * descriptor that the caller opened and keeps.
 */
#include "platform/FileStatus.h"

#include <fcntl.h>
#include <sys/stat.h>

bool QueryFileStatus(const std::filesystem::path& path, PlatformFileStatus& status)
{
    struct statx sx {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
        return false;
    }
    // Reset only once the query has succeeded: a failure leaves the caller's struct untouched, and
    // no birth time from an earlier query survives.
    status = PlatformFileStatus{};
    status.isDirectory = S_ISDIR(sx.stx_mode);
    status.size = static_cast<std::int64_t>(sx.stx_size);
    status.accessTime = timespec{static_cast<time_t>(sx.stx_atime.tv_sec), static_cast<long>(sx.stx_atime.tv_nsec)};
    status.modifyTime = timespec{static_cast<time_t>(sx.stx_mtime.tv_sec), static_cast<long>(sx.stx_mtime.tv_nsec)};
    // statx can succeed without supplying the birth time; the returned mask tells whether it was
    // filled in.
    if ((sx.stx_mask & STATX_BTIME) != 0) {
        status.hasBirthTime = true;
        status.birthTime = timespec{static_cast<time_t>(sx.stx_btime.tv_sec), static_cast<long>(sx.stx_btime.tv_nsec)};
    }
    return true;
}

bool SetOpenFileTimes(int fd, const timespec& access, const timespec& modify)
{
    const timespec times[2] = {access, modify};
    return futimens(fd, times) == 0;
}
