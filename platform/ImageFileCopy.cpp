#include "platform/ImageFileCopy.h"

#include "platform/AtomicFileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kChunk = 1 << 16;
// The cancel question is asked once per this many bytes.
constexpr std::uint64_t kCancelEvery = std::uint64_t{4} << 20;

long ReadFd(int fd, unsigned char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        return static_cast<long>(n);
    }
}

// Whether dst, a plain file itself (no link), holds exactly the bytes that
// src has from its start on.
bool HoldsSameBytes(TImageSourceFile& src, const std::filesystem::path& dst) {
    const int fd = ::open(dst.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == src.Size();
    auto a = std::make_unique<unsigned char[]>(kChunk);
    auto b = std::make_unique<unsigned char[]>(kChunk);
    while (same) {
        const long n = src.Read(a.get(), kChunk);
        if (n <= 0) {
            same = n == 0 && ReadFd(fd, b.get(), 1) == 0;
            break;
        }
        std::size_t got = 0;
        while (got < static_cast<std::size_t>(n)) {
            const long m = ReadFd(fd, b.get() + got, static_cast<std::size_t>(n) - got);
            if (m <= 0) break;
            got += static_cast<std::size_t>(m);
        }
        same = got == static_cast<std::size_t>(n) && std::memcmp(a.get(), b.get(), got) == 0;
    }
    ::close(fd);
    return same;
}

}  // namespace

TImageCopyResult CopyImageFile(const std::filesystem::path& src, const std::filesystem::path& dst,
                               TImageCopyBudget& budget, const std::function<bool()>& cancelled) {
    TImageSourceFile in;
    if (dst.empty()) return TImageCopyResult::NotImage;
    if (!in.Open(src)) return in.TooLarge() ? TImageCopyResult::TooLarge : TImageCopyResult::NotImage;
    if (in.Size() > budget.left) return TImageCopyResult::OverBudget;
    budget.left -= in.Size();

    struct stat st {};
    if (::lstat(dst.c_str(), &st) == 0) {
        return HoldsSameBytes(in, dst) ? TImageCopyResult::Same : TImageCopyResult::Taken;
    }
    if (errno != ENOENT) return TImageCopyResult::Failed;
    const std::filesystem::path folder = dst.has_parent_path() ? dst.parent_path() : std::filesystem::path(".");
    // A picture the disk has no room for takes nothing of the budget: the
    // pictures after it are still copied, or refused, on their own.
    if (budget.freeBytes && !DiskHolds(in.Size(), budget.freeBytes(folder))) {
        budget.left += in.Size();
        return TImageCopyResult::NoRoom;
    }

    // The writer refuses to go on once a stop is noted (a signal, the
    // cancel file): a copy it refuses then is cancelled, not refused by the
    // disk.
    const auto failed = [&cancelled] {
        return cancelled && cancelled() ? TImageCopyResult::Cancelled : TImageCopyResult::Failed;
    };
    AtomicFileWriter out(dst);
    if (!out.Open(in.Permissions())) return failed();
    auto buffer = std::make_unique<unsigned char[]>(kChunk);
    std::uint64_t sinceAsked = 0;
    for (;;) {
        const long n = in.Read(buffer.get(), kChunk);
        if (n < 0) return TImageCopyResult::Failed;
        if (n == 0) break;
        if (!out.Write(buffer.get(), static_cast<std::size_t>(n))) return failed();
        sinceAsked += static_cast<std::uint64_t>(n);
        if (sinceAsked >= kCancelEvery) {
            sinceAsked = 0;
            if (cancelled && cancelled()) return TImageCopyResult::Cancelled;
        }
    }
    if (cancelled && cancelled()) return TImageCopyResult::Cancelled;
    if (!out.SetTimes(in.AccessTime(), in.ModifyTime())) return failed();
    // Something that came to lie at dst during the copy stays.
    if (out.CommitNew()) return TImageCopyResult::Copied;
    return out.NameTaken() ? TImageCopyResult::Taken : failed();
}
