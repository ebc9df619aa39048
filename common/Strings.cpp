/*
 * Helpers for UTF-16 text: case mapping, searching, slicing, counting, splitting and a few
 * decodings. Indexes start at 0 and count 16-bit units; only case mapping, CharCount and
 * SurrogateKind treat a surrogate pair as one character, so the slicing functions can cut a pair
 * in half. Positions out of range give an empty result, -1 or a clamped position instead of an
 * exception. UpperStr, LowerStr and, through UpperStr, IsTrueStr share one case locale, opened on
 * first use.
 */
#include "common/Strings.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <array>

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// glibc's C.UTF-8 locale carries Unicode's simple case mapping; it is opened
// once, apart from the process locale, which the GUI sets from the user's
// environment.
class CaseLocale {
public:
    // Tries two spellings of the locale's name; if neither opens, loc_ stays null and Map falls
    // back to its own ranges.
    CaseLocale() {
        loc_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        if (loc_ == locale_t{}) loc_ = newlocale(LC_CTYPE_MASK, "C.utf8", locale_t{});
    }
    ~CaseLocale() {
        if (loc_ != locale_t{}) freelocale(loc_);
    }
    // The destructor frees loc_, so a copy would free it twice.
    CaseLocale(const CaseLocale&) = delete;
    CaseLocale& operator=(const CaseLocale&) = delete;

    char32_t Map(char32_t c, bool upper) const {
        if (loc_ != locale_t{})
            return static_cast<char32_t>(upper ? towupper_l(static_cast<wint_t>(c), loc_)
                                               : towlower_l(static_cast<wint_t>(c), loc_));
        // Without the locale: ASCII and full-width Latin letters.
        if (upper && ((c >= U'a' && c <= U'z') || (c >= 0xFF41 && c <= 0xFF5A))) return c - 0x20;
        // Full-width letters lie 0x20 apart as ASCII ones do: U+FF21 becomes U+FF41.
        if (!upper && ((c >= U'A' && c <= U'Z') || (c >= 0xFF21 && c <= 0xFF3A))) return c + 0x20;
        return c;
    }

private:
    locale_t loc_ = locale_t{};
};

std::u16string MapCase(const std::u16string& s, bool upper) {
    static const CaseLocale caseLocale;
    std::u16string out = s;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char16_t c = out[i];
        // ASCII maps the same in the locale and without it: the table is
        // asked only for the rest.
        if (c < 0x80) {
            // The two cases of an ASCII letter differ only in bit 0x20: 'a' 0x61 becomes 'A' 0x41.
            if (upper ? c >= u'a' && c <= u'z' : c >= u'A' && c <= u'Z') out[i] = c ^ 0x20;
            continue;
        }
        if (IsHigh(c) && i + 1 < out.size() && IsLow(out[i + 1])) {
            // Joins the pair into one code point: D801 DC28 gives 0x10000 + 0x400 + 0x28 =
            // U+10428, whose capital U+10400 is split again below into D801 DC00.
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (out[i + 1] - 0xDC00u);
            const char32_t m = caseLocale.Map(cp, upper);
            if (m >= 0x10000 && m <= 0x10FFFF) {
                out[i] = static_cast<char16_t>(0xD800 + ((m - 0x10000) >> 10));
                out[i + 1] = static_cast<char16_t>(0xDC00 + ((m - 0x10000) & 0x3FF));
            }
            // Steps over the low half, which has been dealt with. A surrogate without its partner
            // enters neither branch and stays unchanged.
            ++i;
        } else if (!IsHigh(c) && !IsLow(c)) {
            const char32_t m = caseLocale.Map(c, upper);
            // Keep the length: a mapping out of the BMP or into surrogates is not taken.
            if (m < 0x10000 && !(m >= 0xD800 && m <= 0xDFFF)) out[i] = static_cast<char16_t>(m);
        }
    }
    return out;
}

// A negative position becomes 0 without shortening any length that goes with it: MidStr(s, -2, 3)
// gives the first three units.
std::size_t ClampIndex(int i) { return i < 0 ? 0 : static_cast<std::size_t>(i); }

}  // namespace

std::u16string CharAt(const std::u16string& s, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= s.size()) return {};
    return std::u16string(1, s[static_cast<std::size_t>(i)]);
}

std::u16string UpperStr(const std::u16string& s) { return MapCase(s, true); }

std::u16string LowerStr(const std::u16string& s) { return MapCase(s, false); }

int IndexOfStr(const std::u16string& sub, const std::u16string& s) {
    // An empty sub counts as not found, where find would report position 0.
    if (sub.empty()) return -1;
    const std::size_t p = s.find(sub);
    return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

int LastIndexOfStr(const std::u16string& sub, const std::u16string& s) {
    // Here rfind would report the end of s for an empty sub.
    if (sub.empty()) return -1;
    const std::size_t p = s.rfind(sub);
    return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

std::u16string MidStrFrom(const std::u16string& s, int i) {
    const std::size_t p = ClampIndex(i);
    return p >= s.size() ? std::u16string{} : s.substr(p);
}

std::u16string MidStr(const std::u16string& s, int i, int n) {
    const std::size_t p = ClampIndex(i);
    // Both tests must precede substr, which throws for a start beyond the end, and the cast, which
    // would turn a negative n into a huge length.
    if (p >= s.size() || n <= 0) return {};
    return s.substr(p, static_cast<std::size_t>(n));
}

std::u16string TailStr(const std::u16string& s, int n) {
    if (n <= 0) return {};
    const std::size_t k = static_cast<std::size_t>(n);
    // Comparing first keeps the subtraction from wrapping below zero; a text shorter than n comes
    // back whole.
    return k >= s.size() ? s : s.substr(s.size() - k);
}

std::u16string DupStr(const std::u16string& s, int n) {
    std::u16string out;
    if (n <= 0) return out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) out += s;
    return out;
}

// A pair counts once and a lone surrogate also once: 'A' followed by D83D DE00 is three units but
// gives 2.
int CharCount(const std::u16string& s) {
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++i, ++count)
        if (IsHigh(s[i]) && i + 1 < s.size() && IsLow(s[i + 1])) ++i;
    return count;
}

// Gives 1 for the high half of a pair, 2 for its low half, 0 for any other unit, a lone surrogate
// included, and -1 outside the text. It walks from the start, so its cost grows with i.
std::int16_t SurrogateKind(const std::u16string& s, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= s.size()) return -1;
    const std::size_t target = static_cast<std::size_t>(i);
    for (std::size_t p = 0; p <= target; ++p) {
        if (IsHigh(s[p]) && p + 1 < s.size() && IsLow(s[p + 1])) {
            if (p == target) return 1;
            if (p + 1 == target) return 2;
            ++p;
        }
    }
    return 0;
}

// Overwrites at most the bytes a already has and never lengthens it. Only the low 8 bits of v
// count: 300 writes 44.
void FillByteArray(int v, int n, std::string& a) {
    const std::size_t count = std::min(ClampIndex(n), a.size());
    std::fill_n(a.begin(), count, static_cast<char>(v & 0xFF));
}

// The argument a is the highest index, so parts always ends up with a + 1 entries, unused ones
// empty; the result is the index of the last part reached.
int SplitBySlash(const std::u16string& s, std::vector<std::u16string>& parts, int a) {
    if (a < 0) a = 0;
    parts.assign(static_cast<std::size_t>(a) + 1, std::u16string{});
    std::size_t cur = 0;
    for (std::size_t p = 0; p < s.size();) {
        const char16_t c = s[p];
        if (c == u'\\' || c == u'/') {
            // Two equal separators in a row count as one, but a mixed pair such as "\/" counts as
            // two, with an empty part between.
            p += (p + 1 < s.size() && s[p + 1] == c) ? 2 : 1;
            // Once the last entry is in use, each further separator restarts it, so it ends with
            // the final component: "a/b/c" with a = 1 gives "a" and "c".
            if (cur + 1 > static_cast<std::size_t>(a))
                parts[cur].clear();
            else
                ++cur;
        } else {
            parts[cur] += c;
            ++p;
        }
    }
    return static_cast<int>(cur);
}

// Fields are numbered from 1 and every single space ends one, so two spaces enclose an empty
// field.
std::u16string GetBlankField(const std::u16string& s, int n) {
    std::u16string field;
    int index = 1;
    for (const char16_t c : s) {
        if (c == u' ') {
            if (index == n) return field;
            field.clear();
            ++index;
        } else {
            field += c;
        }
    }
    // The last field has no space after it and is returned here, as it also is for an n that
    // matches no field.
    return field;
}

std::u16string DecodeAcisStr(const std::u16string& s) {
    std::u16string out = s;
    // Within 32 to 127 the mapping is its own inverse: 'A' 65 becomes '^' 94, and 159 - 94 is 65
    // again.
    for (char16_t& c : out) c = c < 32 ? u' ' : static_cast<char16_t>(159 - c);
    return out;
}

bool IsTrueStr(const std::u16string& s) {
    // Compared with the upper-cased whole text, so "on" matches but " ON" does not; a new entry
    // must be in upper case.
    static const std::array<std::u16string, 10> kTrue = {u"T",      u"TR",     u"TRU",    u"TRUE",   u"1",
                                                         u"\uFF11", u"\u25CB", u"ON",     u"\u771F", u"\u6B63"};
    const std::u16string u = UpperStr(s);
    return std::find(kTrue.begin(), kTrue.end(), u) != kTrue.end();
}
