#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>

// A picture file named by an input (a drawing's image name). Such a name may
// point anywhere: at the user's private files, a device, a FIFO. So a file is
// taken only once it is open: opened without blocking, then judged by what
// was opened (fstat, not the name), and accepted only when it is a regular
// file, no larger than a bound, whose first bytes are a picture of a kind the
// project reads. Links count as the file they point to.

// The most bytes one picture file may hold.
inline constexpr std::uint64_t kMaxImageFileBytes = std::uint64_t{256} << 20;

enum class TImageKind { None, Bmp, Png, Jpeg, Gif, Tiff };

// The kind of picture that bytes (the start of a file) begin with; None for
// anything else.
TImageKind ImageKindOfBytes(const unsigned char* bytes, std::size_t n);

class TImageSourceFile {
public:
    TImageSourceFile() = default;
    ~TImageSourceFile();
    TImageSourceFile(const TImageSourceFile&) = delete;
    TImageSourceFile& operator=(const TImageSourceFile&) = delete;

    // Opens path and judges the opened file; false, with nothing kept open,
    // unless it is a regular picture file of at most maxBytes bytes.
    bool Open(const std::filesystem::path& path, std::uint64_t maxBytes = kMaxImageFileBytes);
    // The last Open refused a regular picture file only for its size.
    bool TooLarge() const { return tooLarge_; }

    // Reads the next bytes, from the start of the file on; answers the count,
    // 0 at the end, -1 on an error. Never passes the size the file had when
    // it was opened, so a file that grows meanwhile stays within the bound.
    long Read(void* buffer, std::size_t size);

    int Fd() const { return fd_; }
    TImageKind Kind() const { return kind_; }
    std::uint64_t Size() const { return size_; }
    mode_t Permissions() const { return mode_; }  // the 0777 bits
    const timespec& AccessTime() const { return access_; }
    const timespec& ModifyTime() const { return modify_; }

private:
    void Close();

    int fd_ = -1;
    TImageKind kind_ = TImageKind::None;
    std::uint64_t size_ = 0;
    std::uint64_t read_ = 0;
    bool tooLarge_ = false;
    mode_t mode_ = 0;
    timespec access_{};
    timespec modify_{};
};
