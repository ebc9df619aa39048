// Spacing marks of drawn texts. Jw_cad users pad a text with dots or close
// it with "^" and a digit to fit it into a cell of a table: the marks are
// not drawn, the characters before them are spread (or squeezed) so that the
// whole keeps the length the marks stood for. A date code followed by a
// number is spread over that many more half cells the same way.
#include "draw/GraMojiSteps.h"

#include "common/Encoding.h"
#include "common/NumberText.h"
#include "common/TextWidth.h"

namespace {

constexpr char16_t kHalfDot = u'\uFF65';  // "･"
constexpr char16_t kFullDot = u'\u30FB';  // "・"
// The longest number a widened date code may carry.
constexpr std::size_t kMaxWidenTail = 6;

bool HalfAt(const std::u16string& s, std::size_t i, std::size_t n) { return n == 1 && IsHankaku(s[i]); }

// Removes the last n characters.
void DropLast(std::u16string& s, int n) {
    for (; n > 0 && !s.empty(); --n) {
        const std::size_t last = s.size() - 1;
        const bool pair = last > 0 && s[last] >= 0xDC00 && s[last] <= 0xDFFF && s[last - 1] >= 0xD800 &&
                          s[last - 1] <= 0xDBFF;
        s.resize(pair ? last - 1 : last);
    }
}

int CharCountOf(const std::u16string& s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); i += GraMojiUnitsAt(s, i)) ++n;
    return n;
}

}  // namespace

int GraMojiUnitsButLast(const std::u16string& s) {
    int units = 0;
    int lastUnits = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = GraMojiUnitsAt(s, i);
        lastUnits = n == 1 && s[i] < u' ' ? 0 : (HalfAt(s, i, n) ? 1 : 2);
        units += lastUnits;
        i += n;
    }
    return units - lastUnits;
}

void GraMojiEndMarks(std::u16string& text, double& w, double& sp) {
    bool half = false;
    int k = 0;
    int b = 0;
    bool caret = false;
    double gaps = 0;  // the gaps after every character but the last
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = GraMojiUnitsAt(text, i);
        const char16_t c = text[i];
        const bool last = i + n >= text.size();
        if (!last) gaps += HalfAt(text, i, n) ? sp / 2 : sp;
        if (n == 1 && c == kHalfDot && last) {
            half = true;
            caret = false;
        } else if (n == 1 && c == kFullDot) {
            ++k;
            caret = false;
        } else if (n == 1 && c == u'^') {
            b = 0;
            caret = true;
        } else if (n == 1 && caret && c >= u'1' && c <= u'9') {
            b = c - u'0';
            caret = false;
        } else {
            half = false;
            k = 0;
            b = 0;
            caret = false;
        }
        i += n;
    }
    if (half) {
        DropLast(text, 1);
        const int u = GraMojiUnitsButLast(text);
        if (u > 0) sp = 2 * (w / 2 + gaps) / u;
        gaps += w / 2;
    }
    if (k > 0) {
        DropLast(text, k);
        const int u = GraMojiUnitsButLast(text);
        if (u > 0) sp = 2 * (k * w + gaps) / u;
    }
    if (b > 0) {
        DropLast(text, 2);
        const int bytes = SjisByteLen(text);
        if (bytes - b >= 2) {
            const double f = static_cast<double>(bytes - b) / bytes;
            w *= f;
            sp *= f;
        }
    }
}

int GraMojiWidenedDate(std::u16string& text) {
    if (text.size() < 3) return 0;
    const char16_t p = text[0];
    const char16_t l = text[1];
    if ((p != u'$' && p != u'&' && p != u'%' && p != u'=' && p != u'_') || (l != u'J' && l != u'j')) return 0;
    const std::u16string rest = text.substr(2);
    // Counted only up to one past the limit: a long text says no at once.
    if (rest.size() > 2 * kMaxWidenTail || CharCountOf(rest) > static_cast<int>(kMaxWidenTail)) return 0;
    const int n = StrToIntZ(rest);
    text.resize(2);
    return n >= 1 && n <= 9 ? n : 0;
}

void GraMojiWiden(const std::u16string& value, int n, double w, double& sp) {
    const int u = GraMojiUnitsButLast(value);
    if (u <= 0) return;
    const double gaps = GetMojiLen(value, 0, sp);
    sp = 2 * (gaps + n * (w + sp) / 2) / u;
}
