/*
 * Measures, searches, cuts and joins byte strings; ByteStrLen finds where the content ends for the
 * other operations, so nothing behind the first zero byte reaches a result.
 */
#include "common/ByteText.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::string Content(const std::string& b) { return b.substr(0, static_cast<std::size_t>(ByteStrLen(b))); }

}  // namespace

int ByteStrLen(const std::string& b) {
    const std::size_t z = b.find('\0');
    return static_cast<int>(z == std::string::npos ? b.size() : z);
}

int ByteStrPos(const std::string& sub, const std::string& b) {
    const std::string s = Content(sub);
    const std::string t = Content(b);
    if (s.empty() || t.empty() || s.size() > t.size()) return -1;
    const std::size_t p = t.find(s);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

std::string ByteStrTail(const std::string& b, int pos) {
    const int len = ByteStrLen(b);
    if (pos < 0) pos = 0;
    if (pos >= len) return {};
    return b.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(len - pos));
}

std::string ByteStrMid(const std::string& b, int pos, int n) {
    const int len = ByteStrLen(b);
    if (pos < 0) pos = 0;
    if (pos >= len) return {};
    // Widened to 64 bits first, because the absolute value of the smallest int does not fit an
    // int. A negative pos has become 0 without shortening the count: pos -2 with n 3 on "abcde"
    // gives "abc".
    const std::int64_t count = std::llabs(static_cast<std::int64_t>(n));
    const std::int64_t avail = len - pos;
    return b.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(count < avail ? count : avail));
}

std::string ByteStrCat(const std::string& a, const std::string& b) { return Content(a) + Content(b); }
