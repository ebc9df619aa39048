#include "dxfread/DxfMTextLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/NumberText.h"
#include "common/TextCleaners.h"
#include "common/TextWidth.h"
#include "dxfread/DxfModel.h"
#include "dxfread/DxfMTextWrap.h"
#include "dxfread/DxfTextDecode.h"
#include "platform/StopSignals.h"

namespace LoadUnit {

namespace {

constexpr double kEps = 1e-12;

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Code units of the character at p: a surrogate pair is one character, so
// that a line never breaks between its halves.
std::size_t UnitsAt(std::u16string_view s, std::size_t p) {
    return IsHigh(s[p]) && p + 1 < s.size() && IsLow(s[p + 1]) ? 2 : 1;
}

// Advance of one placed character; both the pen position and the strokes
// use this one expression, so that a stroke's end meets the next character
// exactly.
double Advance(const std::u16string& ts, double tw, double td) {
    const double a = tw + td;
    return IsHankaku(ts) ? a / 2 : a;
}

// MojiLen2 read one character at a time.
struct TMojiLen2Scan {
    double w = 0;
    double d = 0;
    double sum = 0;
    bool first = true;
    bool prevHalf = false;

    // Measures the character at p of s; returns its units.
    std::size_t Step(std::u16string_view s, std::size_t p) {
        std::size_t units = UnitsAt(s, p);
        bool half = units == 1 && IsHankaku(s[p]);
        const bool ctrl = units == 1 && s[p] < 0x20;
        if (s[p] == u'^' && p + 2 < s.size() && (s[p + 1] == u'u' || s[p + 1] == u'd')) {
            units = 2 + UnitsAt(s, p + 2);  // a raised or lowered character is one half-width place
            half = true;
        }
        if (!first) sum += prevHalf ? d / 2 : d;
        if (half)
            sum += w / 2;
        else if (!ctrl)
            sum += w;
        prevHalf = half;
        first = false;
        return units;
    }
};

// MojiLen2 of a line without spacing that grows at its end, measured as it
// grows: what is measured stays measured, but for the last three units,
// which a "^" code or a surrogate pair may still join with what comes. A
// line of n characters costs n steps, not n squared.
class TLineLength {
public:
    explicit TLineLength(double w) { done_.w = w; }

    void Clear() {
        done_ = TMojiLen2Scan{done_.w};
        at_ = 0;
    }

    // MojiLen2(w, 0, line + more); line has only grown at its end since the
    // last Clear.
    double With(const std::u16string& line, std::u16string_view more) {
        while (at_ + 3 < line.size()) at_ += done_.Step(line, at_);
        std::u16string tail = line.substr(std::min(at_, line.size()));
        tail += more;
        TMojiLen2Scan m = done_;
        for (std::size_t p = 0; p < tail.size();) p += m.Step(tail, p);
        return m.sum;
    }

private:
    TMojiLen2Scan done_;
    std::size_t at_ = 0;  // units of the line measured for good
};

// Looks at the stop signal once per kMTextStopCheckSteps calls.
class TStopLook {
public:
    bool Due() {
        if (++steps_ < kMTextStopCheckSteps) return stopped_;
        steps_ = 0;
        stopped_ = StopSignalled();
        return stopped_;
    }

private:
    std::size_t steps_ = 0;
    bool stopped_ = false;
};

// A stack's text split into its parts: "^" (tolerance) and "~" are followed
// by one character that is no part of the lower half, "/" and "#" are not.
struct StackParts {
    bool split = false;  // a separator was found
    int kind = 0;        // 0 tolerance stack, 1 horizontal fraction, 2 diagonal fraction
    std::u16string upper;
    std::u16string lower;
};

StackParts SplitStack(const std::u16string& t) {
    struct Sep {
        char16_t c;
        int kind;
        std::size_t skip;
    };
    constexpr Sep seps[] = {{u'^', 0, 2}, {u'~', 0, 2}, {u'/', 1, 1}, {u'#', 2, 1}};
    StackParts r;
    for (const Sep& sep : seps) {
        const std::size_t p = t.find(sep.c);
        if (p == std::u16string::npos) continue;
        r.split = true;
        r.kind = sep.kind;
        r.upper = DelBlank(t.substr(0, p));
        r.lower = p + sep.skip <= t.size() ? DelBlank(t.substr(p + sep.skip)) : std::u16string();
        return r;
    }
    r.upper = DelBlank(t);
    return r;
}

// The decoder makes each kind's ranges one after the other, in order: only
// the last range that starts at or before mn can hold it.
bool InRanges(int mn, const std::vector<int>& from, const std::vector<int>& to) {
    const std::size_t n = std::min(from.size(), to.size());
    const auto after = std::upper_bound(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(n), mn);
    if (after == from.begin()) return false;
    const std::size_t j = static_cast<std::size_t>(after - from.begin()) - 1;
    return mn < to[j];
}

// A value of "\\H" or "\\W" that would make characters vanish or mirror is
// ignored: a zero height is no text at all in Jw_cad.
bool UsableSize(double v) { return std::isfinite(v) && v > kEps; }

bool Holds(const std::u16string& code, std::u16string_view what) {
    return code.find(what) != std::u16string::npos;
}

}  // namespace

// The codes of a segment are read in the order met, each from the state the
// ones before it left. A font code sets bold when "|b0" or "|b1" stands in it
// or in any later code of the segment ("|b1" winning), italic likewise with
// "|i0" and "|i1"; so the state keeps what was found since the last font
// code and the flags as they stood before it.
int TMTextFormatState::Bold() const { return b1 ? 1 : b0 ? 0 : boBefore; }

int TMTextFormatState::Italic() const { return q ? 1 : i1 ? 1 : i0 ? 0 : itBefore; }

TMTextFormatState TMTextFormatState::After(const std::u16string& code, std::vector<std::u16string>& fonts) const {
    TMTextFormatState f = *this;
    if (code.size() < 2 || code[0] != u'\\') return f;
    const char16_t k = code[1];
    // Without a ";" the argument is the rest of the code.
    const std::size_t semi = code.find(u';', 2);
    const std::u16string arg = code.substr(2, semi == std::u16string::npos ? std::u16string::npos : semi - 2);
    if (k == u'f' || k == u'F') {
        f.boBefore = Bold();
        f.itBefore = Italic();
        f.fontMet = true;
        f.b0 = f.b1 = f.i0 = f.i1 = f.q = false;
        // Every run keeps its font name: a name past any real one's length
        // is cut, so that runs cannot multiply a long one.
        fonts.push_back(arg.substr(0, std::min(arg.find(u'|'), kMTextMaxFontName)));
        f.font = fonts.size() - 1;
    }
    if (f.fontMet) {
        f.b0 = f.b0 || Holds(code, u"|b0");
        f.b1 = f.b1 || Holds(code, u"|b1");
        f.i0 = f.i0 || Holds(code, u"|i0");
        f.i1 = f.i1 || Holds(code, u"|i1");
    }
    switch (k) {
        case u'C':
            f.co = StrToIntZ(arg);
            break;
        case u'H': {
            const bool relative = !arg.empty() && arg.back() == u'x';
            const double v = StrToRealZ(relative ? arg.substr(0, arg.size() - 1) : arg);
            const double ht = relative ? f.ht * v : v;
            if (UsableSize(ht)) {
                f.ht = ht;
                f.wd = ht;
            }
            break;
        }
        case u'W': {
            const double wd = StrToRealZ(arg) * f.ht;
            if (UsableSize(wd)) f.wd = wd;
            break;
        }
        case u'T':
            f.sp = (StrToRealZ(arg) - 1) * f.wd;
            if (f.sp < 0) {
                // Tighter than normal: narrower characters instead of a
                // negative gap, but never thinner than a hundredth.
                f.wd = std::max(f.wd + f.sp, 0.01 * f.ht);
                f.sp = 0;
            }
            break;
        case u'Q':
            if (StrToRealZ(arg) >= 14.999999999999) f.q = true;
            break;
        case u'A': {
            const int a = StrToIntZ(arg);
            f.sa = a >= 0 && a <= 2 ? a : 0;
            break;
        }
        default:
            break;
    }
    return f;
}

namespace {

// The state in force at every code of str, in one pass (each code follows
// the one before it, which was read earlier): states[j + 1] for code j,
// states[0] before any. fonts[0] is the caller's font.
void ReadFormats(const TDxfMTextStrField& str, double h, int co, const std::u16string& fo,
                 std::vector<TMTextFormatState>& states, std::vector<std::u16string>& fonts) {
    fonts.assign(1, fo);
    states.clear();
    states.reserve(str.fmt.size() + 1);
    TMTextFormatState f;
    f.co = co;
    f.ht = h;
    f.wd = h;
    states.push_back(f);
    for (const TDxfMTextFormat& c : str.fmt) {
        const std::size_t before = c.before >= 0 && static_cast<std::size_t>(c.before) + 1 < states.size()
                                       ? static_cast<std::size_t>(c.before) + 1
                                       : 0;
        states.push_back(states[before].After(c.code, fonts));
    }
}

}  // namespace


double MojiLen2(double w, double d, const std::u16string& s) {
    TMojiLen2Scan m{w, d};
    for (std::size_t p = 0; p < s.size();) p += m.Step(s, p);
    return m.sum;
}

void MTextToDText1(const TDxfMTextStrField& str, std::vector<TDXFMTextWorkField>& wText, double w, double h,
                   double l, int co, const std::u16string& fo, double& rw, double& rh) {
    wText.clear();
    const double pitch = h * l * 5 / 3;
    std::u16string line;
    TLineLength length(h);
    double y = 0;

    const auto emit = [&] {
        TDXFMTextWorkField r;
        r.co = co;
        r.pt = {0, y, 0};
        r.mh = h;
        r.mw = h;
        r.ms = line;
        r.fo = fo;
        wText.push_back(std::move(r));
        y -= pitch;
        line.clear();
        length.Clear();
    };
    // Whether the line must end before more goes on it. A line too narrow
    // for even one character keeps that character: breaking before it would
    // only add an empty line.
    const auto full = [&](std::u16string_view more) {
        return !line.empty() && length.With(line, more) > w + kEps;
    };
    // The word at character nj of segment ni as the line would hold it.
    const auto word = [&str](std::size_t ni, std::size_t nj) {
        std::u16string r;
        ForEachWordChar(str, ni, nj, [&](std::size_t seg, std::size_t p) {
            const char16_t c = str.st[seg][p];
            r += c == u'\t' ? u' ' : c;
        });
        return r;
    };

    TMTextWrap wrap;
    TStopLook stop;
    const std::size_t n = std::min({str.fm.size(), str.st.size(), str.stack.size()});
    for (std::size_t ni = 0; ni < n && !stop.Due(); ++ni) {
        const std::u16string& t = str.st[ni];
        if (str.stack[ni]) {
            const StackParts parts = SplitStack(t);
            std::u16string stk;
            for (std::size_t p = 0; p < parts.upper.size(); p += UnitsAt(parts.upper, p))
                stk += u"^u" + parts.upper.substr(p, UnitsAt(parts.upper, p));
            if (!parts.upper.empty() && !parts.lower.empty()) stk += u'/';
            for (std::size_t p = 0; p < parts.lower.size(); p += UnitsAt(parts.lower, p))
                stk += u"^d" + parts.lower.substr(p, UnitsAt(parts.lower, p));
            if (stk.empty()) continue;
            if (full(stk)) emit();
            line += stk;
            wrap.Stack();
            continue;
        }
        for (std::size_t p = 0; p < t.size() && !stop.Due(); p += UnitsAt(t, p)) {
            const char16_t c = t[p];
            if (c == u'\n') {
                // A line of blanks is not written but still takes its place.
                if (!DelBlank(line).empty())
                    emit();
                else
                    y -= pitch;
                line.clear();
                length.Clear();
                wrap.LineBreak();
                continue;
            }
            const std::u16string_view piece = c == u'\t' ? u" " : std::u16string_view(t).substr(p, UnitsAt(t, p));
            switch (wrap.Ask(c)) {
                case TWrapAsk::kBlank:
                    if (full(u" " + word(ni, p + 1))) {
                        emit();
                        continue;  // the blank goes with the break
                    }
                    break;
                case TWrapAsk::kWord:
                    if (full(word(ni, p))) emit();
                    break;
                case TWrapAsk::kFullWidth:
                    if (full(piece)) emit();
                    break;
                case TWrapAsk::kNone:
                    break;
            }
            line += piece;
        }
    }
    if (!DelBlank(line).empty()) emit();
    rh = std::fabs(pitch + y - h);
    rw = w;
}

void TMTextLayout::ReadFormats(double h, int co, const std::u16string& fo) {
    LoadUnit::ReadFormats(str_, h, co, fo, states_, fonts_);
    statesH_ = h;
}

const TMTextFormatState& TMTextLayout::FormatOf(std::size_t ni) const {
    const int at = ni < str_.fm.size() ? str_.fm[ni] : -1;
    const std::size_t k = static_cast<std::size_t>(at + 1);
    return states_[at >= 0 && k < states_.size() ? k : 0];
}

double TMTextLayout::CheckMTextWordrap(int ni, int nj, double h) const {
    if (states_.empty() || statesH_ != h) {
        // Asked on its own: colour and font play no part in a width.
        TMTextLayout fresh(str_, wText_, wTxLine_);
        fresh.ReadFormats(h, 0, std::u16string());
        return fresh.CheckMTextWordrap(ni, nj, h);
    }
    if (ni < 0 || nj < 0) return 0;
    return WordEnd(static_cast<std::size_t>(ni), static_cast<std::size_t>(nj), 0);
}

double TMTextLayout::WordEnd(std::size_t ni, std::size_t nj, double from) const {
    double sum = from;
    ForEachWordChar(str_, ni, nj, [&](std::size_t seg, std::size_t) {
        const TMTextFormatState& f = FormatOf(seg);
        sum += (f.wd + f.sp) / 2;
    });
    return sum;
}

void TMTextLayout::MTextToDText2(double w, double h, double l, int ls, int al, int co, const std::u16string& fo,
                                 double& rw, double& rh) {
    wText_.clear();
    wTxLine_.clear();
    openRun_ = -1;
    lastStrokes_.clear();
    linesDone_ = 0;
    ReadFormats(h, co, fo);
    double x = 0;
    double lineW = 0;
    double y = 0;
    int mn = 0;  // position in the decoration ranges
    int wTextStart = 0;
    int wTxLnStart = 0;
    double lastH = h;  // height of the last placed character: stacks align to it

    const auto lineHasRuns = [&] { return static_cast<int>(wText_.size()) > wTextStart; };
    const auto finishLine = [&] {
        y -= MTextToDText2sub2(wTextStart, wTxLnStart, w, h, l, ls, al);
        x = 0;
        lineW = 0;
    };

    const std::size_t n = std::min({str_.fm.size(), str_.st.size(), str_.stack.size()});
    TMTextWrap wrap;
    TStopLook stop;  // a stop signal ends the layout where it stands
    for (std::size_t ni = 0; ni < n && !stop.Due(); ++ni) {
        const TMTextFormatState& f = FormatOf(ni);
        const std::u16string& font = fonts_[f.font < fonts_.size() ? f.font : 0];
        const int bo = f.Bold();
        const int it = f.Italic();
        const std::u16string& t = str_.st[ni];
        if (str_.stack[ni]) {
            const StackParts parts = SplitStack(t);
            if (!parts.split || (parts.upper.empty() && parts.lower.empty())) continue;
            const double l1 = GetMojiLen(parts.upper, f.wd, f.sp);
            const double l2 = GetMojiLen(parts.lower, f.wd, f.sp);
            const double sw = parts.kind == 2 ? l1 + l2 : std::max(l1, l2);
            MTextToDText2sub3(mn, f.co, bo, it, f.sa, parts.kind, x, y, lastH, f.ht, f.wd, f.sp, font,
                              parts.upper, parts.lower);
            x += sw + f.ht / 5;
            lineW += sw + f.ht / 5;
            wrap.Stack();
            continue;
        }
        for (std::size_t p = 0; p < t.size() && !stop.Due(); p += UnitsAt(t, p)) {
            const char16_t c = t[p];
            if (c == u'\n') {
                finishLine();
                wrap.LineBreak();
                continue;
            }
            const TWrapAsk ask = wrap.Ask(c);
            if (ask == TWrapAsk::kBlank) {
                const double adv = Advance(u" ", f.wd, f.sp);
                const double word = CheckMTextWordrap(static_cast<int>(ni), static_cast<int>(p + 1), h);
                if (lineHasRuns() && adv + lineW + word > w) {
                    finishLine();  // the blank goes with the break
                } else {
                    MTextToDText2sub1(wTxLnStart, mn, f.co, bo, it, x, y, f.ht, f.wd, f.sp, font, u" ");
                    x += adv;
                    lineW += adv;
                    lastH = f.ht;
                }
                ++mn;
                continue;
            }
            const std::size_t units = UnitsAt(t, p);
            const std::u16string ts = c == u'\t' ? std::u16string(u" ") : t.substr(p, units);
            const double adv = Advance(ts, f.wd, f.sp);
            if (lineHasRuns() &&
                ((ask == TWrapAsk::kFullWidth && lineW + adv > w) ||
                 (ask == TWrapAsk::kWord && WordEnd(ni, p, lineW) > w))) {
                finishLine();
            }
            MTextToDText2sub1(wTxLnStart, mn, f.co, bo, it, x, y, f.ht, f.wd, f.sp, font, ts);
            x += adv;
            lineW += adv;
            lastH = f.ht;
            mn += static_cast<int>(units);
        }
    }
    if (lineHasRuns()) finishLine();
    rh = std::fabs(y);
    rw = w;
}

void TMTextLayout::MTextToDText2sub1(int wTxLnStart, int mn, int tc, int tb, int ti, double tx, double ty,
                                     double th, double tw, double td, const std::u16string& tf,
                                     const std::u16string& ts) {
    bool fresh = wText_.empty() || std::fabs(tx) <= kEps || openRun_ != static_cast<int>(wText_.size()) - 1;
    if (!fresh) {
        const TDXFMTextWorkField& r = wText_.back();
        fresh = r.co != tc || r.bo != tb || r.it != ti || r.fo != tf || std::fabs(r.pt.y - ty) > kEps ||
                std::fabs(r.mh - th) > kEps || std::fabs(r.mw - tw) > kEps || std::fabs(r.md - td) > kEps;
    }
    if (fresh) {
        TDXFMTextWorkField r;
        r.co = tc;
        r.bo = tb;
        r.it = ti;
        r.pt = {tx, ty, 0};
        r.mh = th;
        r.mw = tw;
        r.md = td;
        r.ms = ts;
        r.fo = tf;
        wText_.push_back(std::move(r));
        openRun_ = static_cast<int>(wText_.size()) - 1;
    } else {
        wText_.back().ms += ts;
    }

    const double adv = Advance(ts, tw, td);
    const std::size_t from = static_cast<std::size_t>(std::clamp(wTxLnStart, 0, static_cast<int>(wTxLine_.size())));
    std::size_t touched[3] = {};
    std::size_t nTouched = 0;
    const auto stroke = [&](double at) {
        // A stroke goes on when one of the character's colour ends where it
        // starts, at the same height.
        for (const std::size_t k : lastStrokes_) {
            if (k < from || k >= wTxLine_.size()) continue;
            TDXFMTextLineField& s = wTxLine_[k];
            if (s.co == tc && std::fabs(s.p2.x - tx) <= kEps && std::fabs(s.p1.y - at) <= kEps &&
                std::fabs(s.p2.y - at) <= kEps) {
                s.p2.x += adv;
                touched[nTouched++] = k;
                return;
            }
        }
        TDXFMTextLineField s;
        s.co = tc;
        s.p1 = {tx, at, 0};
        s.p2 = {tx + adv, at, 0};
        wTxLine_.push_back(std::move(s));
        touched[nTouched++] = wTxLine_.size() - 1;
    };
    if (InRanges(mn, str_.ul1, str_.ul2)) stroke(ty + th);
    if (InRanges(mn, str_.cl1, str_.cl2)) stroke(ty + th / 2);
    if (InRanges(mn, str_.dl1, str_.dl2)) stroke(ty);
    // Searched in the order they were made, as among all of the line's.
    lastStrokes_.assign(touched, touched + nTouched);
    std::sort(lastStrokes_.begin(), lastStrokes_.end());
}

double TMTextLayout::MTextToDText2sub2(int& wTextStart, int& wTxLnStart, double w, double h, double l, int ls,
                                       int al) {
    const int nText = static_cast<int>(wText_.size());
    const int nLine = static_cast<int>(wTxLine_.size());
    const int t0 = std::clamp(wTextStart, 0, nText);
    const int l0 = std::clamp(wTxLnStart, 0, nLine);

    double a = 0;
    for (int k = t0; k < nText; ++k) a = std::max(a, wText_[k].mh);
    if (a <= kEps) a = h;
    // The first line sits its tallest character below the top; the others
    // follow at the line pitch. Counting finished lines (rather than runs)
    // keeps a leading empty paragraph from making the next line "first".
    const double adv = linesDone_ == 0 ? a : (ls == 1 ? l * a * 5 / 3 : h * l * 5 / 3);

    for (int k = t0; k < nText; ++k) wText_[k].pt.y -= adv;
    for (int k = l0; k < nLine; ++k) {
        wTxLine_[k].p1.y -= adv;
        wTxLine_[k].p2.y -= adv;
    }

    if (nText > t0 && al > 0) {
        const TDXFMTextWorkField& last = wText_.back();
        const double end = last.pt.x + GetMojiLen(last.ms, last.mw, last.md);
        double shift = w - end;
        if (al == 1) shift /= 2;
        if (shift > 0) {
            for (int k = t0; k < nText; ++k) wText_[k].pt.x += shift;
            for (int k = l0; k < nLine; ++k) {
                wTxLine_[k].p1.x += shift;
                wTxLine_[k].p2.x += shift;
            }
        }
    }

    wTextStart = nText;
    wTxLnStart = nLine;
    openRun_ = -1;
    lastStrokes_.clear();
    ++linesDone_;
    return adv;
}

void TMTextLayout::MTextToDText2sub3(int mn, int tc, int tb, int ti, int ts, int ta, double tx, double ty,
                                     double tp, double th, double tw, double td, const std::u16string& tf,
                                     const std::u16string& ts1, const std::u16string& ts2) {
    const double x = tx + th / 10;
    double y = ty;
    if (ta == 2) {
        if (ts == 1) y = ty + tp / 2 - th;
        if (ts == 2) y = ty + tp - 2 * th;
    } else {
        if (ts == 1) y = ty + tp / 2 - th / 20 - th;
        if (ts == 2) y = ty + tp - 2 * th - th / 10;
    }
    const double l1 = GetMojiLen(ts1, tw, td);
    const double l2 = GetMojiLen(ts2, tw, td);

    T2DPoint upper;
    T2DPoint lower;
    switch (ta) {
        case 1: {
            const double wMax = std::max(l1, l2);
            upper = {x + wMax / 2 - l1 / 2, y + th + th / 10};
            lower = {x + wMax / 2 - l2 / 2, y};
            break;
        }
        case 2:
            upper = {x, y + th};
            lower = {x + l1, y};
            break;
        default:
            upper = {x, y + th + th / 10};
            lower = {x, y};
            break;
    }

    const auto line = [&](double x1, double y1, double x2, double y2) {
        TDXFMTextLineField s;
        s.co = tc;
        s.p1 = {x1, y1, 0};
        s.p2 = {x2, y2, 0};
        wTxLine_.push_back(std::move(s));
    };
    struct Part {
        const std::u16string& text;
        T2DPoint at;
        double len;
    };
    const Part parts[] = {{ts1, upper, l1}, {ts2, lower, l2}};
    for (const Part& p : parts) {
        if (p.text.empty()) continue;
        TDXFMTextWorkField r;
        r.co = tc;
        r.bo = tb;
        r.it = ti;
        r.pt = {p.at.x, p.at.y, 0};
        r.mh = th;
        r.mw = tw;
        r.md = td;
        r.ms = p.text;
        r.fo = tf;
        wText_.push_back(std::move(r));
    }
    if (ta == 1) {
        const double wMax = std::max(l1, l2);
        line(x, y + th + th / 20, x + wMax, y + th + th / 20);
    } else if (ta == 2) {
        const double run = (th / 2) / std::numbers::sqrt3;  // tan 60 degrees
        line(x + l1 - run, y + th - th / 2, x + l1 + run, y + th + th / 2);
    }
    const bool over = InRanges(mn, str_.ul1, str_.ul2);
    const bool strike = InRanges(mn, str_.cl1, str_.cl2);
    const bool under = InRanges(mn, str_.dl1, str_.dl2);
    for (const Part& p : parts) {
        if (p.text.empty()) continue;
        if (over) line(p.at.x, p.at.y + th, p.at.x + p.len, p.at.y + th);
        if (strike) line(p.at.x, p.at.y + th / 2, p.at.x + p.len, p.at.y + th / 2);
        if (under) line(p.at.x, p.at.y, p.at.x + p.len, p.at.y);
    }
    openRun_ = -1;
    lastStrokes_.clear();
}

double TDXFmodel::MojiLen2(double w, double d, const std::u16string& s) { return LoadUnit::MojiLen2(w, d, s); }

void TDXFmodel::MTextToDText1(double w, double h, double l, int co, const std::u16string& fo, double& rw,
                              double& rh) {
    LoadUnit::MTextToDText1(MTextStr, wText, w, h, l, co, fo, rw, rh);
}

double TDXFmodel::CheckMTextWordrap(int ni, int nj, double h) {
    return TMTextLayout(MTextStr, wText, wTxLine).CheckMTextWordrap(ni, nj, h);
}

void TDXFmodel::MTextToDText2(double w, double h, double l, int ls, int al, int co, const std::u16string& fo,
                              double& rw, double& rh) {
    TMTextLayout(MTextStr, wText, wTxLine).MTextToDText2(w, h, l, ls, al, co, fo, rw, rh);
}

}  // namespace LoadUnit
