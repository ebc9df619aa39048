/*
 * Measures, converts and cuts text by the room it takes, half-width characters counting half as
 * much as full-width ones. The measuring and cutting functions step with UnitsAt, so that a
 * surrogate pair counts as one character, except GetMojiLenSJ, which walks the CP932 bytes. Column
 * counts come from ColumnsAt, drawn lengths from a given width and gap. HanToZen goes unit by unit
 * and uses the kana table, looking one unit ahead for a voicing mark.
 */
#include "common/TextWidth.h"

#include "common/Encoding.h"

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsCtrl(char16_t c) { return c < 0x20; }

// Code units of the character at p: 2 for a surrogate pair, else 1.
std::size_t UnitsAt(const std::u16string& s, std::size_t p) {
    // A surrogate without its partner counts as a character of one unit, so stepping by this
    // result always moves on.
    return IsHigh(s[p]) && p + 1 < s.size() && IsLow(s[p + 1]) ? 2 : 1;
}

// Columns of the character at p (a pair is never half-width).
int ColumnsAt(const std::u16string& s, std::size_t p) { return UnitsAt(s, p) == 1 && IsHankaku(s[p]) ? 1 : 2; }

// Full-width forms of U+FF61..U+FF9F.
constexpr char16_t kKanaZen[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x00B0,
};
// Keeps the index c - 0xFF61 inside the table for every unit from U+FF61 to U+FF9F.
static_assert(sizeof kKanaZen / sizeof kKanaZen[0] == 0xFF9F - 0xFF61 + 1);

// The voiced kana of a half-width kana followed by mark (U+FF9E or U+FF9F), or 0.
char16_t VoicedKana(char16_t kana, char16_t mark) {
    if (mark == 0xFF9E) {
        // The voiced form of this kana does not follow the plain one in Unicode, so the + 1 below
        // would miss it.
        if (kana == 0xFF73) return 0x30F4;  // ｳﾞ
        // In these ranges the voiced kana directly follows the plain one: U+FF76 maps to U+30AB,
        // and one more is U+30AC.
        if ((kana >= 0xFF76 && kana <= 0xFF84) || (kana >= 0xFF8A && kana <= 0xFF8E))
            return static_cast<char16_t>(kKanaZen[kana - 0xFF61] + 1);
    } else if (mark == 0xFF9F) {
        // Only these five kana have a semi-voiced form, two places after the plain one: U+FF8A
        // maps to U+30CF and gives U+30D1.
        if (kana >= 0xFF8A && kana <= 0xFF8E) return static_cast<char16_t>(kKanaZen[kana - 0xFF61] + 2);
    }
    return 0;
}

}  // namespace

bool IsHankaku(char16_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F); }

bool IsHankaku(const std::u16string& c) { return c.size() == 1 && IsHankaku(c[0]); }

bool IsAllHankaku(const std::u16string& s) {
    for (const char16_t c : s)
        if (!IsHankaku(c)) return false;
    return true;
}

std::u16string HanToZen(const std::u16string& s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t p = 0; p < s.size(); ++p) {
        const char16_t c = s[p];
        if (p + 1 < s.size()) {
            // Kana and mark become one unit, so the result can be shorter than s. A mark that fits
            // no kana before it gets its own full-width form from the table.
            const char16_t voiced = VoicedKana(c, s[p + 1]);
            if (voiced != 0) {
                out += voiced;
                ++p;
                continue;
            }
        }
        // The quote, apostrophe and backslash must come before the range test, which would give
        // them other forms. For the rest of ASCII the shift is fixed: "A", 0x41, becomes U+FF21.
        if (c == u' ')
            out += u'\u3000';
        else if (c == u'"')
            out += u'\u201D';
        else if (c == u'\'')
            out += u'\u2019';
        else if (c == u'\\')
            out += u'\uFFE5';
        else if (c >= 0x21 && c <= 0x7E)
            out += static_cast<char16_t>(c + 0xFEE0);
        else if (c >= 0xFF61 && c <= 0xFF9F)
            out += kKanaZen[c - 0xFF61];
        else
            out += c;
    }
    return out;
}

double GetMojiLen(const std::u16string& s, double width, double space) {
    double sum = 0;
    bool first = true;
    bool prevHalf = false;
    for (std::size_t p = 0; p < s.size(); p += UnitsAt(s, p)) {
        const bool single = UnitsAt(s, p) == 1;
        const bool ctrl = single && IsCtrl(s[p]);
        const bool half = single && IsHankaku(s[p]);
        // The gap is added ahead of each character but the first, and its size depends on the
        // character before it. With width 10 and space 2, a half, a full and a half-width
        // character give 5 + 1 + 10 + 2 + 5 = 23. A control character has no width but still takes
        // part in the gaps.
        if (!first) sum += prevHalf ? space / 2 : space;
        if (half)
            sum += width / 2;
        else if (!ctrl)
            sum += width;
        prevHalf = half;
        first = false;
    }
    return sum;
}

double GetMojiLenFix(const std::u16string& s, double width, double space) {
    int n = 0;
    for (std::size_t p = 0; p < s.size(); p += UnitsAt(s, p)) ++n;
    // Half-width characters count in full here: three characters with width 10 and space 2 give
    // 34.
    return n * width + (n - 1) * space;
}

double GetMojiLenSJ(const std::u16string& s, double width, double space) {
    const std::string bytes = StrToSjisBytes(s);
    double sum = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        // The single-byte katakana 0xA1 to 0xDF lie between the two ranges and so count as
        // half-width.
        const bool lead = (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFD);
        i += lead ? 2 : 1;
        // Asked after i has moved past the character, so the last one gets no gap. With width 10
        // and space 2, the bytes 41 82 A0 give 5 + 1 + 10 = 16.
        const bool more = i < bytes.size();
        sum += lead ? width : width / 2;
        if (more) sum += lead ? space : space / 2;
    }
    return sum;
}

int MojiWidthCount(const std::u16string& s) {
    int cols = 0;
    // Control characters are left out here because ColumnsAt would count them as two.
    for (std::size_t p = 0; p < s.size(); p += UnitsAt(s, p))
        if (UnitsAt(s, p) == 2 || !IsCtrl(s[p])) cols += ColumnsAt(s, p);
    return cols;
}

std::u16string MidStrByWidth(const std::u16string& s, int col, int w) {
    std::u16string out;
    // c is the display column where the character at p begins, counted from 1; taken counts the
    // columns already copied.
    long c = 1;
    long taken = 0;
    for (std::size_t p = 0; p < s.size();) {
        const std::size_t units = UnitsAt(s, p);
        const int cols = ColumnsAt(s, p);
        if (c >= col) {
            // Tested before the character is added, so a full-width one may pass w: with w = 3,
            // two full-width characters are both taken.
            if (taken >= w) break;
            out.append(s, p, units);
            taken += cols;
        }
        c += cols;
        p += units;
    }
    return out;
}

std::u16string CopyStrByWidth(const std::u16string& s, int i, int w, int& next) {
    if (i < 0) i = 0;
    const std::size_t start = static_cast<std::size_t>(i);
    if (start >= s.size()) {
        next = i;
        return {};
    }
    long total = 0;
    std::size_t p = start;
    while (p < s.size()) {
        const int cols = ColumnsAt(s, p);
        // Unlike MidStrByWidth, this stops before a character that would pass w. With w = 3, only
        // the first of two full-width characters is taken, and with w = 1 none is: next then
        // equals the start, so a caller that loops on next would not move on.
        if (total + cols > w) break;
        total += cols;
        p += UnitsAt(s, p);
    }
    next = static_cast<int>(p);
    return s.substr(start, p - start);
}
