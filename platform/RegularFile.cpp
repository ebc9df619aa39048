// A look at the path first, so that a device is not even opened; then an
// open that cannot wait, judged by what it opened.

#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TFileKind FileKindAt(const std::filesystem::path& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return TFileKind::Missing;
    return S_ISREG(st.st_mode) ? TFileKind::Regular : TFileKind::NotRegular;
}

TRegularFile OpenRegularFile(const std::filesystem::path& path, TFileKind& kind, std::uint64_t& size)
{
    size = 0;
    kind = FileKindAt(path);
    if (kind != TFileKind::Regular) return nullptr;
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) kind = TFileKind::Missing;
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        kind = TFileKind::NotRegular;
        ::close(fd);
        return nullptr;
    }
    // Reads of a regular file wait as they always do; O_NONBLOCK was only
    // for the open.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    TRegularFile file(::fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return file;
}
