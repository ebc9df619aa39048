/*
 * Turns the bytes of a JWW archive, held in memory or read from a file in pieces, into numbers,
 * strings, counts and attribute blocks. Values are taken at cur_; when fewer bytes than needed
 * remain before end_, Refill moves the unread rest to the front of the buffer and reads more
 * behind it. bufStart_ and left_ must move along with the buffer, since Tell, Seek and the length
 * checks are worked out from them. Running out of data ends in ShortRead, which throws.
 */
#include "jww/JwwArchiveReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <sys/types.h>

#include "common/Encoding.h"
#include "common/TextCleaners.h"

// With file_ null and left_ at 0, a Need beyond the given bytes goes through Refill straight to
// ShortRead.
TJwwArchiveReader::TJwwArchiveReader(std::string_view bytes)
    : begin_(bytes.data()), cur_(bytes.data()), end_(bytes.data() + bytes.size()), size_(bytes.size()) {}

TJwwArchiveReader::TJwwArchiveReader(std::FILE* f, std::uint64_t size, std::size_t piece)
    : file_(f), left_(size), size_(size) {
    // A small file gets a buffer of its own size: most drawings are, and a
    // whole piece for each would cost more in zeroing than in reading.
    const std::uint64_t first = std::min<std::uint64_t>(piece > 0 ? piece : 1, std::max<std::uint64_t>(size, 1));
    buf_.resize(static_cast<std::size_t>(first));
    // The buffer starts empty, so the first read goes through Refill.
    begin_ = cur_ = end_ = buf_.data();
    // Offsets count from this position, not from the start of the file, so Seek adds it back.
    fileStart_ = ftello(f);
    if (fileStart_ < 0) fileStart_ = 0;
}

void TJwwArchiveReader::ShortRead() {
    // What a stream read would have done: take whatever is left.  The
    // buffer keeps its bytes, so that Seek can still return into it.
    cur_ = end_;
    left_ = 0;
    throw TJwwReadError(kJwwIoError);
}

void TJwwArchiveReader::Seek(std::uint64_t pos) {
    if (pos > size_) pos = size_;
    const auto held = static_cast<std::uint64_t>(end_ - begin_);
    // The offset just past the buffer counts as held: the file already stands there, and the next
    // Refill carries on.
    if (pos >= bufStart_ && pos - bufStart_ <= held) {
        cur_ = begin_ + (pos - bufStart_);
        // Worked out afresh, because a ShortRead may have set it to 0.
        left_ = size_ - (bufStart_ + held);
        return;
    }
    // Only a file reader holds less than all its bytes.
    cur_ = end_ = begin_;
    bufStart_ = pos;
    left_ = size_ - pos;
    // A failed seek leaves nothing to read, so the next read throws instead of taking bytes from
    // the wrong place.
    if (fseeko(file_, static_cast<off_t>(fileStart_ + static_cast<std::int64_t>(pos)), SEEK_SET) != 0) left_ = 0;
}

void TJwwArchiveReader::SkipLong(std::uint64_t n) {
    if (n > Left()) ShortRead();
    if (!file_) {
        cur_ += n;
        return;
    }
    // Past the buffer: the file's position moves instead of its bytes.
    n -= static_cast<std::uint64_t>(end_ - cur_);
    // With 4 bytes still buffered, the buffer ending at offset 100 and 10 to skip, this seeks to
    // 106.
    Seek(bufStart_ + static_cast<std::uint64_t>(end_ - begin_) + n);
}

void TJwwArchiveReader::SkipStr() {
    // The bytes FF FE FF 03 announce three UTF-16 units, so 6 bytes are passed over.
    std::size_t n = ByteIn();
    if (n == 0xFF) {
        n = WordIn();
        if (n == 0xFFFE) {
            n = ByteIn();
            if (n == 0xFF) n = WordIn();
            n *= 2;
        }
    }
    Skip(n);
}

void TJwwArchiveReader::Refill(std::size_t n) {
    const auto have = static_cast<std::size_t>(end_ - cur_);
    if (!file_ || static_cast<std::uint64_t>(have) + left_ < n) ShortRead();
    // Must come before cur_ is reset: the bytes already consumed leave the buffer here.
    bufStart_ += static_cast<std::uint64_t>(cur_ - begin_);
    if (buf_.size() < n) {
        std::vector<char> bigger(std::max(n, buf_.size() * 2));
        std::memcpy(bigger.data(), cur_, have);
        buf_.swap(bigger);
    } else {
        std::memmove(buf_.data(), cur_, have);
    }
    begin_ = buf_.data();
    const std::size_t room = buf_.size() - have;
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(room, left_));
    // Fills all the free room, not just the n bytes asked for, so that the following small reads
    // stay in memory.
    const std::size_t got = std::fread(buf_.data() + have, 1, want, file_);
    left_ -= got;
    cur_ = buf_.data();
    end_ = buf_.data() + have + got;
    if (got != want) left_ = 0;  // the file shrank under us
    if (static_cast<std::size_t>(end_ - cur_) < n) ShortRead();
}


std::string TJwwArchiveReader::BytesIn(std::size_t n) {
    // Checked before reserve, so a damaged length throws instead of claiming memory.
    if (n > Left()) ShortRead();
    std::string s;
    s.reserve(n);
    CopyOut(n, [&s](const char* p, std::size_t k) {
        s.append(p, k);
        return true;
    });
    return s;
}


bool TJwwArchiveReader::CopyOut(std::uint64_t n, const std::function<bool(const char*, std::size_t)>& sink) {
    bool ok = true;
    while (n > 0) {
        if (cur_ == end_) Need(1);
        const auto k = static_cast<std::size_t>(std::min<std::uint64_t>(n, static_cast<std::uint64_t>(end_ - cur_)));
        // After a refusal the loop still consumes the rest, leaving the reader exactly n bytes
        // further on.
        if (ok) ok = sink(cur_, k);
        cur_ += k;
        n -= k;
    }
    return ok;
}

std::u16string TJwwArchiveReader::StrIn() {
    std::size_t n = ByteIn();
    bool utf16 = false;
    if (n == 0xFF) {
        n = WordIn();
        if (n == 0xFFFE) {
            utf16 = true;
            utf16Seen_ = true;
            n = ByteIn();
            if (n == 0xFF) n = WordIn();
        }
    }
    const std::size_t bytes = utf16 ? 2 * n : n;
    if (bytes > Left()) ShortRead();
    // Brings the whole string into one contiguous stretch, growing the buffer if needed, so p can
    // index all of it.
    Need(bytes);
    const char* p = cur_;
    cur_ += bytes;
    std::u16string s;
    if (utf16) {
        s.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const auto c = static_cast<char16_t>(static_cast<unsigned char>(p[2 * i]) |
                                                 (static_cast<unsigned char>(p[2 * i + 1]) << 8));
            // A zero unit ends the text, but cur_ already stands past the full announced length.
            if (c == 0) break;
            s.push_back(c);
        }
        return s;
    }
    // Plain ASCII is the same in the code page; only other bytes need the
    // decoder.  The text is sized once, at its length.
    std::size_t len = 0;
    for (; len < n; ++len) {
        const auto c = static_cast<unsigned char>(p[len]);
        if (c == 0) break;
        if (c >= 0x80) return SjisViewToStr(std::string_view(p, n));
    }
    s.resize(len);
    for (std::size_t i = 0; i < len; ++i) s[i] = static_cast<char16_t>(static_cast<unsigned char>(p[i]));
    return s;
}

std::u16string TJwwArchiveReader::StrInTrim() {
    std::u16string s = StrIn();
    if (std::any_of(s.begin(), s.end(), [](char16_t c) { return c < u' '; })) return DelCtrlChar(s);
    return s;
}

uint32_t TJwwArchiveReader::CountIn() {
    const uint16_t w = WordIn();
    return w == 0xFFFF ? DWordIn() : w;
}

TEntJwwAttr TJwwArchiveReader::AttrIn(int32_t ver) {
    TEntJwwAttr a;
    a.lGroup = DWordIn();
    a.nPenStyle = ByteIn();
    a.nPenColor = WordIn();
    // Older versions have no width in the file; reading one would shift every field after it by
    // two bytes.
    if (ver >= 351) a.nPenWidth = WordIn();
    a.nLayer = WordIn();
    a.nGLayer = WordIn();
    a.sFlg = WordIn();
    return a;
}
