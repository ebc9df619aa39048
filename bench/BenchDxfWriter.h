// What the benchmarks share: a buffered writer of DXF code/value pairs, a
// small deterministic random source (every run works on the same drawing)
// and the process's peak memory.
#pragma once

#include <sys/resource.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace bench {

// Gathers pairs in text_ and hands them to the stream in blocks of about 1 MiB, so that a pair
// costs a string append. A failed open or write shows only in Good(), so call Flush() and then
// Good() before the object goes: the flush in the destructor cannot report anything.
class Writer {
public:
    explicit Writer(const std::filesystem::path& p) : out_(p, std::ios::binary) {}
    ~Writer() { Flush(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Pair(int code, std::string_view value) {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, code);
        const std::string_view c(buf, static_cast<std::size_t>(r.ptr - buf));
        // Group codes right-aligned in three columns, as AutoCAD writes them.
        for (std::size_t k = c.size(); k < 3; ++k) text_.push_back(' ');
        text_.append(c).append("\r\n").append(value).append("\r\n");
        // Tested after the append, so the buffer may pass 1 MiB by one pair, but a pair is never
        // split between two flushes.
        if (text_.size() > (1 << 20)) Flush();
    }
    void Real(int code, double v) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
        Pair(code, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    }
    void Int(int code, long v) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        Pair(code, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    }
    void Hex(int code, unsigned long v) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
        Pair(code, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    }
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        written_ += text_.size();
        text_.clear();
    }
    // Counts the buffered bytes too, so a loop that writes until a size is reached sees each pair
    // at once.
    std::uint64_t Written() const { return written_ + text_.size(); }
    bool Good() const { return out_.good(); }

private:
    std::ofstream out_;
    std::string text_;
    std::uint64_t written_ = 0;
};

struct Random {
    // Any other seed must be non-zero as well: the shifts and XORs turn zero into zero, and every
    // number would then be lo.
    std::uint64_t s = 0x9E3779B97F4A7C15ull;
    double Next(double lo, double hi) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // The top 53 bits over 2^53 give a fraction from 0 to just below 1, so Next(0, 64) cut to
        // an int is 0 to 63.
        return lo + (hi - lo) * static_cast<double>(s >> 11) / 9007199254740992.0;
    }
};

inline long PeakKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // A high-water mark of the whole process, in kilobytes on Linux; it does not fall when memory
    // is freed.
    return u.ru_maxrss;
}

}  // namespace bench
