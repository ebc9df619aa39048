#include "platform/ImageSourceFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough of the start of a file for every signature below.
constexpr std::size_t kHeadBytes = 32;

std::uint32_t Le32(const unsigned char* b) {
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

}  // namespace

TImageKind ImageKindOfBytes(const unsigned char* b, std::size_t n) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 8 && std::memcmp(b, kPng, 8) == 0) return TImageKind::Png;
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return TImageKind::Jpeg;
    if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) return TImageKind::Gif;
    if (n >= 4 && (std::memcmp(b, "II*\0", 4) == 0 || std::memcmp(b, "MM\0*", 4) == 0)) return TImageKind::Tiff;
    // "BM" alone starts many a text; the size of the header that follows the
    // file header is one of the few that bitmap versions define.
    if (n >= 18 && b[0] == 'B' && b[1] == 'M') {
        switch (Le32(b + 14)) {
        case 12: case 40: case 52: case 56: case 64: case 108: case 124:
            return TImageKind::Bmp;
        default:
            break;
        }
    }
    return TImageKind::None;
}

TImageSourceFile::~TImageSourceFile() { Close(); }

void TImageSourceFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    kind_ = TImageKind::None;
    size_ = 0;
    read_ = 0;
}

bool TImageSourceFile::Open(const std::filesystem::path& path, std::uint64_t maxBytes) {
    Close();
    tooLarge_ = false;
    if (path.empty()) return false;
    // O_NONBLOCK: opening a FIFO or a device must not wait for a writer or
    // for the device; what was opened is judged below.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    fd_ = fd;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        Close();
        return false;
    }
    unsigned char head[kHeadBytes];
    ssize_t n = -1;
    do {
        n = ::pread(fd_, head, sizeof head, 0);
    } while (n < 0 && errno == EINTR);
    const TImageKind kind = n > 0 ? ImageKindOfBytes(head, static_cast<std::size_t>(n)) : TImageKind::None;
    if (kind == TImageKind::None) {
        Close();
        return false;
    }
    // A picture past the bound is told apart: the user may want to know
    // that it was left out for its size.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        Close();
        tooLarge_ = true;
        return false;
    }
    kind_ = kind;
    size_ = static_cast<std::uint64_t>(st.st_size);
    mode_ = st.st_mode & 0777;
    access_ = st.st_atim;
    modify_ = st.st_mtim;
    return true;
}

long TImageSourceFile::Read(void* buffer, std::size_t size) {
    if (fd_ < 0) return -1;
    const std::uint64_t left = size_ - read_;
    if (size > left) size = static_cast<std::size_t>(left);
    if (size == 0) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        read_ += static_cast<std::uint64_t>(n);
        return static_cast<long>(n);
    }
}
