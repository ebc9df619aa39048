/*
 * Asks statvfs and getrlimit for room in bytes; a failed call or an unlimited file size gives an
 * empty result.
 */
#include "platform/DiskSpace.h"

#include <sys/resource.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <limits>

std::optional<std::uint64_t> FreeDiskBytes(const std::filesystem::path& folder) {
    struct statvfs st {};
    int r = -1;
    do {
        r = ::statvfs(folder.empty() ? "." : folder.c_str(), &st);
    } while (r != 0 && errno == EINTR);
    if (r != 0) return std::nullopt;
    const std::uint64_t blocks = st.f_bavail;
    // f_bavail counts in units of f_frsize; f_bsize stands in where that is zero.
    const std::uint64_t size = st.f_frsize != 0 ? st.f_frsize : st.f_bsize;
    // A product past 64 bits becomes the largest value instead of wrapping round to a small one.
    if (size != 0 && blocks > std::numeric_limits<std::uint64_t>::max() / size)
        return std::numeric_limits<std::uint64_t>::max();
    return blocks * size;
}

std::optional<std::uint64_t> FileSizeLimitBytes() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}
