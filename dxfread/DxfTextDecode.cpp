#include "dxfread/DxfTextDecode.h"

#include <vector>

#include "common/NumberText.h"
#include "common/TextCleaners.h"
#include "dxfread/DxfCodePageEscape.h"
#include "dxfread/DxfModel.h"
#include "platform/StopSignals.h"

namespace LoadUnit {

namespace {

// A "\U+XXXX" escape needs its seven characters whole; a shorter tail is
// ordinary text.
bool IsEscapeAt(const std::u16string& s, std::size_t i) {
    return i + 7 <= s.size() && s[i] == u'\\' && (s[i + 1] == u'U' || s[i + 1] == u'u') && s[i + 2] == u'+';
}

// The character of the escape at i, or 0 when it gives none.
char16_t EscapeChar(const std::u16string& s, std::size_t i) {
    const int v = StrToIntZ(u"$" + s.substr(i + 3, 4));
    if (v <= 0 || v > 0xFFFF) return 0;
    if (v == 0x2205) return u'\u03C6';  // AutoCAD's diameter sign: Jw_cad shows phi
    return static_cast<char16_t>(v);
}

// The character of "%%c", "%%d", "%%p" and "%%%", or 0 for any other letter.
char16_t SpecialChar(char16_t k) {
    switch (k) {
        case u'c':
        case u'C':
            return u'\u03C6';
        case u'd':
        case u'D':
            return u'\u00B0';
        case u'p':
        case u'P':
            return u'\u00B1';
        case u'%':
            return u'%';
        default:
            return 0;
    }
}

int Count(const std::u16string& s) { return static_cast<int>(s.size()); }

// One kind of decoration range of an MTEXT: explicit on and off switches.
struct MTextRange {
    std::vector<int>& from;
    std::vector<int>& to;
    bool on = false;

    void Open(int at) {
        if (on) return;
        from.push_back(at);
        to.push_back(at);
        on = true;
    }
    void Close(int at) {
        if (!on) return;
        to.back() = at;
        on = false;
    }
};

// A format code or stack runs to its ";". Without one it takes the rest of
// the string, so that the scan ends instead of searching past the end.
std::size_t CodeEnd(const std::u16string& s, std::size_t from) {
    const std::size_t semi = s.find(u';', from);
    return semi == std::u16string::npos ? s.size() : semi;
}

}  // namespace

void DecodeDTextStr(const std::u16string& s, TDxfDTextStrField& r) {
    r.src = s;
    r.dst.clear();
    r.ul1.clear();
    r.ul2.clear();
    r.dl1.clear();
    r.dl2.clear();
    bool overOn = false;
    bool underOn = false;

    // TEXT switches toggle. Past the limit the last range starts again, so
    // the ranges kept are the first 499 and the latest one.
    const auto toggle = [&r](bool& on, std::vector<int>& from, std::vector<int>& to) {
        const int at = Count(r.dst);
        if (on) {
            to.back() = at;
        } else if (static_cast<int>(from.size()) < kDTextMaxRanges) {
            from.push_back(at);
            to.push_back(at);
        } else {
            from.back() = at;
            to.back() = at;
        }
        on = !on;
    };

    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        if (IsEscapeAt(s, i)) {
            if (const char16_t c = EscapeChar(s, i)) r.dst += c;
            i += 7;
            continue;
        }
        if (char16_t c = 0; CodePageEscapeAt(s, i, c)) {
            r.dst += c;
            i += kCodePageEscapeLen;
            continue;
        }
        if (s[i] == u'%' && i + 3 <= n && s[i + 1] == u'%') {
            const char16_t k = s[i + 2];
            if (const char16_t c = SpecialChar(k)) {
                r.dst += c;
                i += 3;
                continue;
            }
            if (k == u'o' || k == u'O') {
                toggle(overOn, r.ul1, r.ul2);
                i += 3;
                continue;
            }
            if (k == u'u' || k == u'U') {
                toggle(underOn, r.dl1, r.dl2);
                i += 3;
                continue;
            }
            if (k >= u'0' && k <= u'2' && i + 5 <= n) {
                const int code = StrToIntZ(s.substr(i + 2, 3));
                if (code >= 32 && code <= 254) r.dst += static_cast<char16_t>(code);
                i += 5;
                continue;
            }
        }
        r.dst += s[i];
        ++i;
    }
    if (overOn) r.ul2.back() = Count(r.dst);
    if (underOn) r.dl2.back() = Count(r.dst);
}

void DecodeMTextStr(const std::u16string& s, TDxfMTextStrField& r) {
    r = TDxfMTextStrField{};
    r.src = s;

    int current = -1;         // the last code in force, in r.fmt
    std::vector<int> groups;  // the code in force where each open "{" began
    int count = 0;            // visible characters so far: where ranges start and end
    MTextRange over{r.ul1, r.ul2};
    MTextRange strike{r.cl1, r.cl2};
    MTextRange under{r.dl1, r.dl2};

    const auto add = [&](char16_t c) {
        r.st.back() += c;
        ++count;
    };
    const auto newSegment = [&] {
        r.fm.push_back(current);
        r.stack.push_back(0);
        r.st.emplace_back();
    };
    // Whether n more segments fit under the cap.
    const auto room = [&r](std::size_t n) { return r.st.size() + n <= kMTextMaxSegments; };
    // Codes apply to what follows them, so text already met keeps its own
    // segment. Past the cap no segment is started: the code changes nothing
    // and the text goes on in the last segment.
    const auto formatSegment = [&] {
        if (r.st.back().empty()) return true;
        if (!room(1)) return false;
        newSegment();
        return true;
    };
    newSegment();

    const std::size_t n = s.size();
    std::size_t i = 0;
    for (std::size_t steps = 1; i < n; ++steps) {
        if (steps % kMTextStopCheckSteps == 0 && StopSignalled()) break;
        const char16_t c = s[i];
        if (c == u'%' && i + 3 <= n && s[i + 1] == u'%' && SpecialChar(s[i + 2]) != 0) {
            add(SpecialChar(s[i + 2]));
            i += 3;
            continue;
        }
        if (c == u'{') {
            groups.push_back(current);
            r.fmf = true;
            ++i;
            continue;
        }
        if (c == u'}') {
            if (formatSegment()) {
                if (!groups.empty()) {
                    current = groups.back();
                    groups.pop_back();
                }
                r.fm.back() = current;
            }
            r.fmf = true;
            ++i;
            continue;
        }
        if (c == u'\\' && i + 1 < n) {
            if (IsEscapeAt(s, i)) {
                if (const char16_t e = EscapeChar(s, i)) add(e);
                i += 7;
                continue;
            }
            if (char16_t e = 0; CodePageEscapeAt(s, i, e)) {
                add(e);
                i += kCodePageEscapeLen;
                continue;
            }
            const char16_t k = s[i + 1];
            switch (k) {
                case u'\\':
                case u'{':
                case u'}':
                    add(k);
                    i += 2;
                    continue;
                case u'~':
                    add(u'\t');
                    i += 2;
                    continue;
                case u'P':
                case u'N':                  // a column break: the columns stand one under the other
                    r.st.back() += u'\n';  // a line break is no visible character
                    i += 2;
                    continue;
                // Decoration switches are format codes too: without fmf the
                // driver would pick the plain layout, which draws no strokes.
                case u'O':
                    over.Open(count);
                    break;
                case u'o':
                    over.Close(count);
                    break;
                case u'K':
                    strike.Open(count);
                    break;
                case u'k':
                    strike.Close(count);
                    break;
                case u'L':
                    under.Open(count);
                    break;
                case u'l':
                    under.Close(count);
                    break;
                case u'C':
                case u'f':
                case u'F':
                case u'T':
                case u'Q':
                case u'H':
                case u'W':
                case u'A': {
                    const std::size_t end = CodeEnd(s, i + 2);
                    const std::size_t next = end < n ? end + 1 : n;
                    if (formatSegment()) {
                        r.fmt.push_back({DelQuote(s.substr(i, next - i)), current});
                        current = static_cast<int>(r.fmt.size()) - 1;
                        r.fm.back() = current;
                    }
                    r.fmf = true;
                    i = next;
                    continue;
                }
                // Paragraph settings (indents, tabs, alignment, spacing) and
                // true colours: current AutoCAD writes them into most MTEXT.
                // No layout reads them, so they are dropped whole.
                case u'p':
                case u'c': {
                    const std::size_t end = CodeEnd(s, i + 2);
                    r.fmf = true;
                    i = end < n ? end + 1 : n;
                    continue;
                }
                case u'S': {
                    // The stack takes a segment of its own, and the text
                    // after it another: past the cap it is passed over.
                    const std::size_t end = CodeEnd(s, i + 2);
                    if (room(r.st.back().empty() ? 1 : 2)) {
                        if (!r.st.back().empty()) newSegment();
                        r.stack.back() = 1;
                        r.st.back() = s.substr(i + 2, end - (i + 2));
                        newSegment();
                    }
                    r.fmf = true;
                    i = end < n ? end + 1 : n;
                    continue;
                }
                default:
                    // Not a code: the backslash is text, and the character
                    // after it is read on its own.
                    add(c);
                    ++i;
                    continue;
            }
            // A decoration switch.
            r.fmf = true;
            i += 2;
            continue;
        }
        add(c);
        ++i;
    }

    if (r.st.back().empty()) {
        r.fm.pop_back();
        r.stack.pop_back();
        r.st.pop_back();
    }
    over.Close(count);
    strike.Close(count);
    under.Close(count);
}

void DiameterSignsToPhi(std::u16string& s, bool ansi) {
    for (char16_t& c : s) {
        if (c == u'\u2205' || c == u'\u2300' || (ansi && c == u'\u00D8')) c = u'\u03C6';
    }
}

void TDXFmodel::SetDTextStr(const std::u16string& s) {
    DecodeDTextStr(s, DTextStr);
    DiameterSignsToPhi(DTextStr.dst, JwwVer == 0);
}

void TDXFmodel::SetMTextStr(const std::u16string& s) {
    DecodeMTextStr(s, MTextStr);
    for (std::u16string& t : MTextStr.st) DiameterSignsToPhi(t, JwwVer == 0);
}

}  // namespace LoadUnit
