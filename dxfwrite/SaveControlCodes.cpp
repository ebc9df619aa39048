// Jw_cad "^" control codes in exported texts (superscripts, characters set
// over the previous one, underlines, slant, colours, literal sections, and
// end characters that widen or narrow the text). A DXF text cannot carry
// them, so such a text is laid out into plain pieces and lines with one
// common pitch per character.
//
// Positions count UTF-16 units, as the pitch that the caller divides out
// does; a code never reads past the end of the text.
#include <cmath>

#include "common/NumberText.h"
#include "common/Numeric.h"
#include "common/TextWidth.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

constexpr char16_t kHalfDot = u'･';  // U+FF65: half a character more
constexpr char16_t kFullDot = u'・';  // U+30FB: one character more

// Zero is left out, so "^0" is no code.
bool IsCodeDigit(char16_t c) { return c >= u'1' && c <= u'9'; }

// The text without its end characters, and what they asked for.
struct TEndChars {
    // At least one character stays here whenever the text had one.
    std::u16string body;
    bool halfDot = false;
    char16_t beforeHalfDot = 0;
    std::u16string beforeFullDots;  // the character before each removed "・"
    int back = 0;                   // n of a removed "^n"
    char16_t beforeBack = 0;
};

// Strips from the end in a fixed order: one half dot, then all full dots, then one "^n". "AB^3・･"
// thus leaves "AB" with halfDot set, one full dot and back 3. A mark in another order stays in the
// body.
TEndChars SplitEnd(const std::u16string& s) {
    TEndChars e;
    e.body = s;
    std::u16string& b = e.body;
    if (b.size() > 1 && b.back() == kHalfDot) {
        b.pop_back();
        e.halfDot = true;
        e.beforeHalfDot = b.back();
    }
    // The characters are recorded from the end backwards, and one of them may itself be a dot:
    // "A・・" records "・" and then "A".
    while (b.size() > 1 && b.back() == kFullDot) {
        b.pop_back();
        e.beforeFullDots.push_back(b.back());
    }
    // The size test leaves a character in front of the code, so beforeBack can be read after the
    // cut.
    if (b.size() > 2 && b[b.size() - 2] == u'^' && IsCodeDigit(b.back())) {
        e.back = b.back() - u'0';
        b.resize(b.size() - 2);
        e.beforeBack = b.back();
    }
    return e;
}

// What the scan found at one position.
enum class Step {
    kOrdinary,   // one character
    kPlain,      // "^!", "^\", "^&", "^%", "^*", "^^": nothing beyond the literal switch
    kSlant,      // "^/"
    kUnder,      // "^_"
    kStrike,     // "^-"
    kEnd,        // "^#"
    kColour,     // "^$" + d
    kRaise,      // "^u", "^d", "^c" + c
    kOver,       // "^o", "^b", "^B", "^n" + c
    kSmall,      // "^w" + c (one or two characters)
};

struct TScanStep {
    Step kind = Step::kOrdinary;
    // This can reach past the end when a code lacks its argument, so walks test the position on
    // each round and look for the argument themselves.
    std::size_t len = 1;  // how far the walk moves on
};

// One step of the scan at position i; lit is the literal switch, and
// hasPred whether a code of "^o" kind may apply here.
TScanStep ScanAt(const std::u16string& s, std::size_t i, bool& lit, bool hasPred) {
    // A caret in last place is an ordinary character.
    if (s[i] != u'^' || i + 1 >= s.size()) return {};
    const char16_t x = s[i + 1];
    // Inside a literal section only "^^" has a meaning, and it closes the section; every other
    // caret is plain text.
    if (lit) {
        if (x == u'^') {
            lit = false;
            return {Step::kPlain, 2};
        }
        return {};
    }
    switch (x) {
    case u'!':
    case u'\\':
    case u'&':
    case u'%':
        return {Step::kPlain, 2};
    case u'*':
        lit = true;
        return {Step::kPlain, 2};
    case u'/':
        return {Step::kSlant, 2};
    case u'_':
        return {Step::kUnder, 2};
    case u'-':
        return {Step::kStrike, 2};
    case u'#':
        return {Step::kEnd, 2};
    case u'$':
        return {Step::kColour, 3};
    case u'u':
    case u'd':
    case u'c':
        return {Step::kRaise, 3};
    case u'o':
    case u'b':
    case u'B':
    case u'n':
        // With nothing before it to be set over, the code is not recognised and its characters
        // come out as text.
        if (hasPred) return {Step::kOver, 3};
        return {};
    case u'w':
        if (!hasPred) return {};
        // Two half-width characters are taken together, so "^w12" is one step of four units;
        // otherwise just one character is taken.
        if (i + 3 < s.size() && IsHankaku(s[i + 2]) && IsHankaku(s[i + 3])) return {Step::kSmall, 4};
        return {Step::kSmall, 3};
    default:
        // Only the caret is used up, and the next character is scanned afresh.
        return {};
    }
}

struct TVec {
    double x, y;
};
TVec operator+(TVec a, TVec b) { return {a.x + b.x, a.y + b.y}; }
TVec operator-(TVec a, TVec b) { return {a.x - b.x, a.y - b.y}; }
TVec operator*(double k, TVec a) { return {k * a.x, k * a.y}; }

}  // namespace

// A quick test for whether a text needs laying out at all. It looks at character pairs alone,
// without the literal switch or the need for a previous character, so it can say true where ScanAt
// later finds only ordinary characters.
bool TDXFmodel::CheckMojiExp2(const std::u16string& s) {
    if (s.size() < 3) return false;
    if (s.back() == kFullDot || s.back() == kHalfDot) return true;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != u'^') continue;
        switch (s[i + 1]) {
        case u'!': case u'/': case u'_': case u'-': case u'#': case u'\\': case u'&': case u'%': case u'*':
        case u'^': case u'u': case u'd': case u'c': case u'o': case u'w': case u'b': case u'B': case u'n':
            return true;
        case u'$':
            // A colour code counts only with a digit from 1 to 9: "A^$0" gives false.
            if (i + 2 < s.size() && IsCodeDigit(s[i + 2])) return true;
            break;
        default:
            if (IsCodeDigit(s[i + 1])) return true;
        }
    }
    return false;
}

// Keeps only the ordinary characters, so "A^u2B" gives "AB" and the raised 2 is dropped.
std::u16string TDXFmodel::GetMojiExp2Str(int, const std::u16string& s) {
    const std::u16string b = SplitEnd(s).body;
    std::u16string out;
    bool lit = false;
    for (std::size_t i = 0; i < b.size();) {
        const TScanStep st = ScanAt(b, i, lit, !out.empty());
        if (st.kind == Step::kOrdinary) out.push_back(b[i]);
        i += st.len;
    }
    return out;
}

// Adds up character widths and the gaps between them, with no gap after the last. In horizontal
// text a half-width character counts half for both: with pw 4 and pd 1, "AB" is 2 + 0.5 + 2 = 4.5,
// while vertically it is 4 + 1 + 4 = 9.
double TDXFmodel::GetMojiExp2Len(int fl, double pw, double pd, const std::u16string& s) {
    const bool horizontal = (fl & 1) == 0;
    const auto half = [horizontal](char16_t c) { return horizontal && IsHankaku(c); };
    const auto gap = [&](char16_t c) { return half(c) ? pd / 2 : pd; };
    const TEndChars e = SplitEnd(s);
    double extra = 0;
    // Each removed dot adds its own width and the gap that stood before it.
    if (e.halfDot) extra = pw / 2 + gap(e.beforeHalfDot);
    for (char16_t c : e.beforeFullDots) extra += pw + gap(c);
    double back = 0;
    // With n 3, pw 4, pd 1 and a half-width character before the code, this is 1 + 0.5 + 6 = 7.5.
    if (e.back > 0) back = (e.back - 1) * pd / 2 + gap(e.beforeBack) + e.back * pw / 2;

    double L = 0;
    bool hasP = false;
    char16_t p = 0;
    bool lit = false;
    const std::u16string& b = e.body;
    for (std::size_t i = 0; i < b.size();) {
        const TScanStep st = ScanAt(b, i, lit, hasP && L > 0);
        if (st.kind == Step::kOrdinary) {
            if (hasP) L += gap(p);
            p = b[i];
            hasP = true;
            L += half(p) ? pw / 2 : pw;
        } else if (st.kind == Step::kRaise && horizontal) {
            if (hasP) L += gap(p);
            L += pw / 2;
        }
        i += st.len;
    }
    // Shortening stops at one character width. The extra of the dots is added afterwards and is
    // never cut.
    if (back > 1e-14) L = L - back > pw ? L - back : pw;
    return L + extra;
}

// Walks the text with P as the pen position and leaves the pieces and lines in mexp, replacing
// those of the last call. Ordinary characters gather in R until a change of slant or colour, "^#"
// or the end flushes them as one piece. The colours in mexp.col must be set beforehand.
void TDXFmodel::GetMojiExp2exp(int co, int fl, double px1, double py1, double pw, double ph, double pa,
                               const std::u16string& s) {
    mexp.eLine.clear();
    mexp.eMoji.clear();
    // d points along the text and n a quarter turn to its left, so all offsets below hold at any
    // angle.
    const TVec d{std::cos(pa * kDegToRad), std::sin(pa * kDegToRad)};
    const TVec n{std::cos((pa + 90) * kDegToRad), std::sin((pa + 90) * kDegToRad)};
    const bool horizontal = (fl & 1) == 0;

    TVec P{px1, py1};
    int C = co;
    int F = fl;
    std::u16string R;
    TVec K = P;
    bool under = false, strike = false;
    TVec G = P, I = P;

    // Takes the colour in force at the time of the call, so a segment must be closed before C
    // changes.
    const auto line = [&](TVec a, TVec b) {
        TDXF_Line l;
        l.col = C;
        l.x1 = a.x;
        l.y1 = a.y;
        l.x2 = b.x;
        l.y2 = b.y;
        mexp.eLine.push_back(l);
    };
    const auto piece = [&](TVec a, TVec b, double w, double h, std::u16string text) {
        TDXF_Moji m;
        m.col = C;
        m.tate = (F & 1) != 0;
        m.syat = (F & 2) != 0;
        m.x1 = a.x;
        m.y1 = a.y;
        m.x2 = b.x;
        m.y2 = b.y;
        m.w = w;
        m.h = h;
        m.a = pa;
        m.st = std::move(text);
        mexp.eMoji.push_back(std::move(m));
    };
    // The underline runs a tenth of the height below the base line. G is not moved here; the
    // caller does that when the line goes on.
    const auto underSegment = [&] {
        if (under && !SamePoint(P.x, P.y, G.x, G.y)) line(G - 0.1 * ph * n, P - 0.1 * ph * n);
    };
    const auto strikeSegment = [&] {
        if (strike && !SamePoint(P.x, P.y, I.x, I.y)) line(I + 0.5 * ph * n, P + 0.5 * ph * n);
    };
    // A piece that is not the last ends a tenth of a width early and the next starts a tenth late,
    // though P stays put: with pw 10 and P at 20, the piece ends at 19 and the next begins at 21.
    const auto flush = [&](bool last) {
        if (R.empty() || SamePoint(P.x, P.y, K.x, K.y)) return;
        piece(K, last ? P : P - 0.1 * pw * d, pw, ph, R);
        R.clear();
        K = P + 0.1 * pw * d;
    };

    const std::u16string b = SplitEnd(s).body;
    bool lit = false;
    for (std::size_t i = 0; i < b.size();) {
        const TScanStep st = ScanAt(b, i, lit, i > 0);
        const bool hasArg = i + 2 < b.size();
        switch (st.kind) {
        case Step::kOrdinary:
            R.push_back(b[i]);
            // Every ordinary character advances by the full pw, half-width or not; this is the
            // common pitch.
            P = P + pw * d;
            break;
        case Step::kPlain:
            break;
        case Step::kSlant:
            // Vertical or already slanted text ignores the code. The flush comes first because a
            // piece reads its slant from F when it is made.
            if ((F & 3) == 0) {
                flush(false);
                F |= 2;
            }
            break;
        case Step::kUnder:
            if (!under) {
                G = P;
                under = true;
            }
            break;
        case Step::kStrike:
            if (!strike) {
                I = P;
                strike = true;
            }
            break;
        // Lines and run are closed with the old flags before F goes back to the caller's. The
        // colour C is not reset.
        case Step::kEnd:
            underSegment();
            under = false;
            strikeSegment();
            strike = false;
            flush(false);
            F = fl;
            break;
        case Step::kColour:
            if (hasArg) {
                const int c = StrToIntZ(std::u16string(1, b[i + 2]));
                if (c >= 1 && c <= 9) {
                    // Everything drawn so far must go out before C changes, and both lines then
                    // start again at P in the new colour.
                    underSegment();
                    G = P;
                    strikeSegment();
                    I = P;
                    flush(false);
                    C = mexp.col[static_cast<std::size_t>(c - 1)];
                }
            }
            break;
        case Step::kRaise:
            if (hasArg) {
                const char16_t code = b[i + 1];
                TVec start;
                // The half-size character sits in the middle of a full cell: with pw 10 and P at
                // 20, "^u2" spans 22.5 to 27.5, half a height up.
                if (horizontal) {
                    start = P + 0.25 * pw * d;
                    if (code == u'u') start = start + 0.5 * ph * n;
                    if (code == u'c') start = start + 0.25 * ph * n;
                } else {
                    // In vertical text the character stands beside the previous one, shifted along
                    // it by nothing, a quarter or a half, and P does not move.
                    start = P - pw * d + ph * n;
                    if (code == u'c') start = start + 0.25 * pw * d;
                    if (code == u'd') start = start + 0.5 * pw * d;
                }
                piece(start, start + 0.5 * pw * d, 0.5 * pw, 0.5 * ph, std::u16string(1, b[i + 2]));
                if (horizontal) {
                    // The blank keeps the pending run in step with P across the raised character's
                    // cell.
                    R.push_back(u' ');
                    P = P + pw * d;
                }
            }
            break;
        case Step::kOver:
            if (hasArg) {
                const char16_t code = b[i + 1];
                // How far to step back from P, in widths. For "^o" 0.75 centres the half-size
                // character on the previous cell: with pw 10 and P at 20 it spans 12.5 to 17.5. P
                // stays, so the following text is not pushed on.
                const double k = code == u'b' ? 0.6 : code == u'B' ? 0.8 : code == u'n' ? 1 : 0.75;
                const double size = code == u'o' ? 0.5 : 1;
                TVec start = P - k * pw * d;
                if (code == u'o' && (F & 1) == 0) start = start + 0.25 * ph * n;
                piece(start, start + size * pw * d, size * pw, size * ph, std::u16string(1, b[i + 2]));
            }
            break;
        case Step::kSmall:
            if (hasArg) {
                const std::u16string text = b.substr(i + 2, st.len - 2);
                // Both factors centre the small text on the previous cell: one character 0.4 wide
                // starts 0.7 back, two together 0.8 wide start 0.9 back.
                const double k = text.size() == 1 ? 0.7 : 0.9;
                TVec start = P - k * pw * d;
                if ((F & 1) == 0) start = start + 0.3 * ph * n;
                piece(start, start + (static_cast<double>(text.size()) * 0.4 * pw) * d, 0.4 * pw, 0.4 * ph, text);
            }
            break;
        }
        i += st.len;
    }
    // The open lines and the rest of the text are closed here, for a text without a final "^#".
    // The last piece keeps its full length.
    underSegment();
    strikeSegment();
    flush(true);
}

}  // namespace SaveUnit
