#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "jww/JwwTypes.h"

// The reading side of the JWW object archive, twin of TJwwArchiveWriter:
// little-endian values taken one by one from a file or a piece of memory,
// strings of both forms, counts with their 32-bit escape and attribute
// blocks.  Nothing is copied into a struct; every value is assembled from
// its bytes, so the host's layout and byte order never matter.
//
// The reader always knows how many bytes are left, so that a count or
// length from the file can be checked against what could follow it before
// anything is sized by it.  A read that needs more bytes than are left is a
// short read: the reader consumes everything that is left (as a stream read
// would) and throws TJwwReadError, so that after a short read the walk finds
// itself at the end of the file.

// A failure inside the reader; what() is one of the format's messages.
class TJwwReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kJwwHeaderError = "JWW-Header Error";
inline constexpr const char* kJwwVersionError = "JWW-Version Error";
inline constexpr const char* kJwwIoError = "File I/O Error";

// A file is read in pieces of this size: large enough that a drawing of
// hundreds of megabytes costs few calls to the system, small enough to stay
// in the processor's cache while its records are taken apart.
inline constexpr std::size_t kJwwReadPiece = std::size_t{1} << 18;

class TJwwArchiveReader {
public:
    // Reads the bytes of a piece of memory, which must outlive the reader.
    explicit TJwwArchiveReader(std::string_view bytes);
    // Reads size bytes of an open file from its current position, piece
    // bytes at a time.
    TJwwArchiveReader(std::FILE* f, std::uint64_t size, std::size_t piece = kJwwReadPiece);
    TJwwArchiveReader(const TJwwArchiveReader&) = delete;
    TJwwArchiveReader& operator=(const TJwwArchiveReader&) = delete;

    std::uint64_t Left() const { return left_ + static_cast<std::uint64_t>(end_ - cur_); }
    bool AtEnd() const { return Left() == 0; }

    uint8_t ByteIn() {
        Need(1);
        return static_cast<uint8_t>(*cur_++);
    }
    uint16_t WordIn() {
        Need(2);
        const auto* p = reinterpret_cast<const unsigned char*>(cur_);
        cur_ += 2;
        return static_cast<uint16_t>(p[0] | (p[1] << 8));
    }
    uint32_t DWordIn() {
        Need(4);
        const auto* p = reinterpret_cast<const unsigned char*>(cur_);
        cur_ += 4;
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    int32_t IntIn() { return static_cast<int32_t>(DWordIn()); }
    double DoubleIn() {
        Need(8);
        const auto* p = reinterpret_cast<const unsigned char*>(cur_);
        cur_ += 8;
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
        return std::bit_cast<double>(v);
    }

    // n raw bytes.
    std::string BytesIn(std::size_t n);
    // Passes over n bytes.
    void Skip(std::uint64_t n) {
        if (n <= static_cast<std::uint64_t>(end_ - cur_))
            cur_ += n;
        else
            SkipLong(n);
    }
    // Passes over one STRING of either form without decoding it.
    void SkipStr();

    // The offset of the next byte from where the reader began, and a return
    // to an offset read earlier: a walk may look ahead over a list and come
    // back to read it.  A return to a byte still in the buffer reads nothing
    // again.
    std::uint64_t Tell() const { return size_ - Left(); }
    void Seek(std::uint64_t pos);
    // Hands the next n bytes to sink in pieces; once sink answers false the
    // rest is passed over without it.  False when sink failed.
    bool CopyOut(std::uint64_t n, const std::function<bool(const char*, std::size_t)>& sink);

    // One STRING of either form; the UTF-16 form is remembered (Utf16Seen).
    // A length that runs past the end of the file is a short read.
    std::u16string StrIn();
    // StrIn with the characters below the space removed.
    std::u16string StrInTrim();
    bool Utf16Seen() const { return utf16Seen_; }

    // A COUNT: WORD n, or 0xFFFF and DWORD n.
    uint32_t CountIn();

    // The attribute block at document version ver: 15 bytes from 351 on,
    // else 13 bytes and a width of 0.
    TEntJwwAttr AttrIn(int32_t ver);

private:
    // Makes n bytes available at cur_, or consumes everything and throws.
    void Need(std::size_t n) {
        if (static_cast<std::size_t>(end_ - cur_) < n) Refill(n);
    }
    void Refill(std::size_t n);
    void SkipLong(std::uint64_t n);
    [[noreturn]] void ShortRead();

    std::FILE* file_ = nullptr;
    std::vector<char> buf_;
    const char* begin_ = nullptr;  // the memory read, or the buffer's start
    const char* cur_ = nullptr;
    const char* end_ = nullptr;
    std::uint64_t left_ = 0;       // bytes of the file not yet in the buffer
    std::uint64_t size_ = 0;       // bytes the reader was given
    std::uint64_t bufStart_ = 0;   // offset of the buffer's first byte
    std::int64_t fileStart_ = 0;   // the file's position when the reader began
    bool utf16Seen_ = false;
};

// AttrCopy: the seven attribute fields of source.
inline void AttrCopy(const TEntJwwAttr& source, TEntJwwAttr& target) { target = source; }
