#include "dxfread/DxfLineBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/Encoding.h"
#include "common/Strings.h"

namespace LoadUnit {

namespace {

// Calls f(end) for the end of every occurrence of term in [0, size), taken
// left to right without overlaps. Occurrences are found by their last byte:
// the leftmost one is the one whose end comes first.
template <typename F>
void ForEachTerm(const char* base, std::size_t size, const std::string& term, F f) {
    const std::size_t n = term.size();
    const char last = term[n - 1];
    std::size_t from = 0;  // no occurrence may start before this
    std::size_t at = n - 1;
    while (at < size) {
        const void* hit = std::memchr(base + at, last, size - at);
        if (hit == nullptr) return;
        const std::size_t e = static_cast<const char*>(hit) - base;  // index of the last byte
        const std::size_t s = e + 1 - n;
        bool match = s >= from;
        for (std::size_t k = 0; match && k + 1 < n; ++k) match = base[s + k] == term[k];
        if (match) {
            f(e + 1);
            from = e + 1;
            at = e + n;
        } else {
            at = e + 1;
        }
    }
}

// How many bytes of [p, p + n) equal c, eight at a time: a byte equal to c
// leaves a zero in w ^ pattern, whose zero bytes are found exactly (no
// borrow runs from one byte into the next) and counted in byte lanes, which
// are summed before any of them can overflow.
std::size_t CountByte(const char* p, std::size_t n, char c) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFULL;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    std::size_t count = 0;
    std::size_t i = 0;
    while (i + 8 <= n) {
        std::uint64_t lanes = 0;
        for (int k = 0; k < 255 && i + 8 <= n; ++k, i += 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, p + i, 8);
            const std::uint64_t x = w ^ pattern;
            // The high bit of each byte of t is set when that byte of x is not zero.
            const std::uint64_t t = ((x & kLow7) + kLow7) | x;
            lanes += (~t & kHigh) >> 7;
        }
        const std::uint64_t pairs = (lanes & kEvenBytes) + ((lanes >> 8) & kEvenBytes);
        count += static_cast<std::size_t>((pairs * 0x0001000100010001ULL) >> 48);
    }
    for (; i < n; ++i) count += p[i] == c;
    return count;
}

}  // namespace

bool TDXFLineBuffer::Assign(TBlock&& bytes, const std::string& term) {
    Clear();
    if (term.empty()) return true;
    if (bytes.size() >= std::numeric_limits<std::uint32_t>::max()) return false;

    // Every terminator holds its last byte once, so counting that byte bounds
    // the number of lines and the index is allocated once.
    const std::size_t bound = CountByte(bytes.data(), bytes.size(), term.back());
    // Lines are numbered with int, as the section bounds are.
    if (bound >= static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    starts_.reserve(bound + 1);
    codes_.reserve(bound / 2 + 1);
    starts_.push_back(0);
    const char* base = bytes.data();
    const std::size_t termLen = term.size();
    std::size_t from = 0;
    bool codeLine = true;
    ForEachTerm(base, bytes.size(), term, [&](std::size_t next) {
        // The code of a pair's first line, read while its bytes are at hand.
        if (codeLine) {
            static_assert(kLastGroupCode <= std::numeric_limits<std::int16_t>::max());
            codes_.push_back(static_cast<std::int16_t>(PlainCodeOf(std::string_view(base + from, next - termLen - from))));
        }
        codeLine = !codeLine;
        from = next;
        starts_.push_back(static_cast<std::uint32_t>(next));
    });
    block_ = std::move(bytes);
    termLen_ = static_cast<std::uint32_t>(termLen);
    return true;
}

void TDXFLineBuffer::Clear() {
    TBlock().swap(block_);
    decltype(starts_)().swap(starts_);
    decltype(codes_)().swap(codes_);
    termLen_ = 0;
    released_ = 0;
    defaultedLines_.clear();
    codePageLines_.clear();
}

void TDXFLineBuffer::Release(int line) {
    if (line <= 0 || starts_.empty()) return;
    line = std::min(line, size());
    // Pages are given back a few megabytes at a time: each call costs a system call.
    static const auto kPage = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    constexpr std::uintptr_t kStep = std::uintptr_t{4} << 20;
    const auto base = reinterpret_cast<std::uintptr_t>(block_.data());
    const std::uintptr_t first = ((base + kPage - 1) & ~(kPage - 1)) + released_;
    const std::uintptr_t last = (base + starts_[line]) & ~(kPage - 1);
    if (last < first + kStep) return;
    // Only advice to the kernel: where it is refused, the memory stays in use.
    if (::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0) released_ += last - first;
}

int TDXFLineBuffer::NextNonAscii(int i) const {
    const int n = size();
    if (i >= n) return n;
    const char* p = block_.data() + starts_[i];
    const char* end = block_.data() + starts_[n];
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    while (end - p >= 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, 8);
        if ((w & kHigh) != 0) break;
        p += 8;
    }
    while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
    if (p == end) return n;
    // Terminators are ASCII: the byte lies in the line that starts last
    // before it, looked for from line i in doubling steps, so that a walk
    // over the lines costs no more than their number.
    const auto at = static_cast<std::uint32_t>(p - block_.data());
    std::size_t lo = static_cast<std::size_t>(i);
    std::size_t step = 1;
    while (lo + step < starts_.size() && starts_[lo + step] <= at) {
        lo += step;
        step *= 2;
    }
    const std::size_t hi = std::min(lo + step, starts_.size());
    return static_cast<int>(std::upper_bound(starts_.begin() + static_cast<std::ptrdiff_t>(lo),
                                             starts_.begin() + static_cast<std::ptrdiff_t>(hi), at) -
                            starts_.begin()) -
           1;
}

std::u16string TDXFLineBuffer::Decode(std::string_view bytes, const TLineDecoding& d, TDecoded* how) {
    // Nearly every line of a drawing is ASCII, which both decoders map to
    // itself; only the others go through the converters.
    bool ascii = true;
    for (unsigned char c : bytes) {
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        std::u16string out;
        out.reserve(bytes.size());
        for (unsigned char c : bytes) {
            if (c >= 0x20) out.push_back(c);
        }
        return out;
    }
    bool* defaulted = how != nullptr ? &how->defaulted : nullptr;
    if (d.utf8) {
        TUtf8Tally tally;
        std::u16string s = Utf8BytesToStrReplacing(bytes, &tally);
        if (!d.notUtf8InCodePage || Utf8ReadingOf(tally) != TUtf8Reading::None) return DelCtrlChar(s);
        if (how != nullptr) how->inCodePage = true;
    }
    return DelCtrlChar(d.codePage != nullptr ? CodePageBytesToStr(bytes, d.codePage) : SjisViewToStr(bytes, defaulted));
}

}  // namespace LoadUnit
