/*
 * Copies a text unit by unit and leaves out what a name or keyword should not hold. Four of the
 * cleaners pass Keep a test for their own characters, and Keep itself drops the control
 * characters; DelCrLfMark has its own loop because its marks are two units long.
 */
#include "common/TextCleaners.h"

#include <string_view>

namespace {

bool IsCtrl(char16_t c) { return c < 0x20; }

template <typename Drop>
std::u16string Keep(const std::u16string& s, Drop drop) {
    std::u16string out;
    out.reserve(s.size());
    for (const char16_t c : s)
        if (!IsCtrl(c) && !drop(c)) out += c;
    return out;
}

}  // namespace

std::u16string DelBlank(const std::u16string& s) {
    return Keep(s, [](char16_t c) { return c == u' ' || c == u'\u3000'; });
}

std::u16string DelCrLfMark(const std::u16string& s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t p = 0; p < s.size();) {
        // Both units are skipped together: "A^mB" gives "AB". The bound check lets a lone "^" or
        // backslash at the end stay.
        if (p + 1 < s.size() && ((s[p] == u'^' && s[p + 1] == u'm') || (s[p] == u'\\' && s[p + 1] == u'n'))) {
            p += 2;
            continue;
        }
        if (!IsCtrl(s[p])) out += s[p];
        ++p;
    }
    if (out.empty() && !s.empty()) out = u" ";
    return out;
}

std::u16string DelQuote(const std::u16string& s) {
    return Keep(s, [](char16_t c) { return c == u'\'' || c == u'"'; });
}

std::u16string DelCtrlChar(const std::u16string& s) {
    return Keep(s, [](char16_t) { return false; });
}

std::u16string DelBadFileChar(const std::u16string& s) {
    return Keep(s, [](char16_t c) { return std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos; });
}
