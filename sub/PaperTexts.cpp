// TEXT, ATTDEF, ATTRIB and MTEXT on a paper sheet and through its
// viewports. Texts are decoded and laid out as in model space; a text shows
// in a viewport only when its whole frame lies inside the window, while its
// over- and underlines are cut at the window like any line.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "common/Numeric.h"
#include "common/TextWidth.h"
#include "dxfread/DxfModel.h"
#include "sub/AttributeText.h"
#include "sub/Form1.h"
#include "sub/MTextFrame.h"
#include "sub/PaperMoji.h"
#include "sub/WorkScope.h"

using namespace LoadUnit;

namespace {

constexpr double kToDeg = 180.0 / std::numbers::pi;
constexpr double kToRad = std::numbers::pi / 180.0;
const std::u16string kDefaultFont = u"ＭＳ ゴシック";

// Empties the TEXT work data, ranges and strings, on every way out: a
// megabyte text is not kept beyond its handler.
class TDTextScope {
public:
    explicit TDTextScope(TDXFmodel& m) : m_(m) {}
    ~TDTextScope()
    {
        m_.ClearDTextStr();
        m_.DTextStr = TDxfDTextStrField{};
    }
    TDTextScope(const TDTextScope&) = delete;
    TDTextScope& operator=(const TDTextScope&) = delete;

private:
    TDXFmodel& m_;
};

T2DPoint Turned(double x, double y, double bx, double by, double rad)
{
    T2DPoint r;
    RotatePoint(x, y, bx, by, rad, r.x, r.y);
    return r;
}

double Dist(const T2DPoint& a, const T2DPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Only a visible constant attribute definition shows; an attribute shows
// when it is visible.
bool AttDefShown(const TDXFEntAttTextField& e) { return (e.f0 & 1) == 0 && (e.f0 & 2) != 0; }
bool AttribShown(const TDXFEntAttTextField& e) { return (e.f0 & 1) == 0; }

// The MTEXT attachment (1 top left ... 9 bottom right; anything else is 1,
// the reader's default) as a base-point kind from 0 lower left to 8 upper
// right.
int AttachKind(int f1)
{
    if (f1 < 1 || f1 > 9) f1 = 1;
    if (f1 <= 3) return f1 + 5;
    if (f1 <= 6) return f1 - 1;
    return f1 - 7;
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The drawn lengths of the first n units of s, for the n of each range
// list in turn (from[0], to[0], from[1], to[1], ... per pair of lists), in
// one pass over s: a text of a megabyte with hundreds of ranges is measured
// in linear time. Measures as GetMojiLen (GetMojiLenFix for vertical text)
// of the head would, a head that ends inside a surrogate pair included.
std::vector<double> PrefixLengths(const std::u16string& s, std::initializer_list<const std::vector<int>*> lists,
                                  bool fixed, double width)
{
    auto len = [&](std::size_t from, std::size_t n) {
        const std::u16string part = s.substr(from, n);
        return fixed ? GetMojiLenFix(part, width, 0) : GetMojiLen(part, width, 0);
    };
    std::vector<std::size_t> want;
    std::vector<const std::vector<int>*> ls(lists);
    for (std::size_t l = 0; l + 1 < ls.size(); l += 2) {
        const std::vector<int>& a = *ls[l];
        const std::vector<int>& b = *ls[l + 1];
        for (std::size_t j = 0; j < a.size() && j < b.size(); ++j) {
            want.push_back(static_cast<std::size_t>(std::clamp<long long>(a[j], 0, static_cast<long long>(s.size()))));
            want.push_back(static_cast<std::size_t>(std::clamp<long long>(b[j], 0, static_cast<long long>(s.size()))));
        }
    }
    std::vector<std::size_t> order(want.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return want[x] < want[y]; });
    std::vector<double> r(want.size(), 0);
    std::size_t done = 0;
    double acc = 0;
    for (std::size_t i : order) {
        const std::size_t k = want[i];
        // A head that ends between the halves of a pair draws the first
        // half alone; the sum goes on from the pair's start.
        const bool split = k > 0 && k < s.size() && IsHigh(s[k - 1]) && IsLow(s[k]);
        const std::size_t stop = split ? k - 1 : k;
        if (stop > done) {
            acc += len(done, stop - done);
            done = stop;
        }
        r[i] = split ? acc + len(k - 1, 1) : acc;
    }
    return r;
}

}  // namespace

// ---- TEXT ----

const TPaperDTextLayout& TForm1::Proc1b_DTextLayout(const TDXFEntTextField& e, bool placed,
                                                    TPaperDTextLayout& scratch)
{
    TPaperTextKey key;
    const bool keep =
        PaperTextReuse && e.ms.size() <= kPaperTextCacheMaxUnits && e.st.size() <= kPaperTextCacheMaxUnits;
    if (keep) {
        key.ms = e.ms;
        key.st = e.st;
        for (double v : {e.p1.x, e.p1.y, e.p1.z, e.p2.x, e.p2.y, e.p2.z, e.mh, e.ma, e.xs, e.sa}) key.Add(v);
        for (long long v : {e.f2, e.f3, txtwid, placed ? 1 : 0}) key.Add(v);
        const auto it = paper_.texts.dtext.find(key);
        if (it != paper_.texts.dtext.end()) return it->second;
    }
    TPaperDTextLayout l;
    {
        TDTextScope clear(*DXFmodel);
        l.ok = Proc1a_AddDTextSub(e, l.r);
        if (l.ok) {
            const TDTextLayout& r = l.r;
            l.ranges = DXFmodel->DTextStr;
            // A block's placement measures with the free width, the text's
            // own with the limited one.
            const double cw = placed ? r.wFree : r.w;
            l.at = PrefixLengths(r.str, {&l.ranges.ul1, &l.ranges.ul2, &l.ranges.dl1, &l.ranges.dl2}, r.vertical,
                                 r.vertical ? r.h : cw);
        }
    }
    if (!keep || l.r.str.size() > kPaperTextCacheMaxUnits) {
        scratch = std::move(l);
        return scratch;
    }
    return paper_.texts.dtext.emplace(std::move(key), std::move(l)).first->second;
}

void TForm1::Proc1b_DText(const TDXFEntTextField& e, int bt, int k, const TPaperPlace* pl)
{
    const TPaperAttr a = Proc1b_Attr(e.at, k, bt);
    TPaperDTextLayout scratch;
    const TPaperDTextLayout& layout = Proc1b_DTextLayout(e, pl != nullptr, scratch);
    // Nothing to show, or sizes that are no numbers: nothing at all.
    if (!layout.ok) return;
    const TDTextLayout& r = layout.r;
    const TWorkViewPortField* v = k >= 0 ? &wvp[static_cast<std::size_t>(k)] : nullptr;
    const double an = r.angle * kToRad;

    if (!pl) {
        double x = r.x, y = r.y, s = 1;
        if (PaperMojiPlace(v, r.kijun - 1, x, y, r.boxLen, r.boxThick, r.angle, s) &&
            PaperDrawableSize(r.w * s, r.h * s)) {
            JWW1->AddEntMoji(0, a.lg, a.ly, a.co, r.kijun, 0, r.flags, r.kind, x, y, r.w * s, r.h * s, 0, r.angle,
                             r.font, r.str);
        }
    } else {
        // The text's frame and sizes measured through the block's placement.
        // Samples around the base point, turned with the text.
        auto map = [&](double dx, double dy) {
            const T2DPoint t = Turned(r.x + dx, r.y + dy, r.x, r.y, an);
            return pl->Map(t.x, t.y, e.p1.z);
        };
        const T2DPoint b = map(0, 0);
        const T2DPoint q1 = map(r.boxLen, 0);
        const T2DPoint q2 = map(0, r.boxThick);
        const T2DPoint tw = map(r.wFree, 0);
        const T2DPoint th = map(0, r.h);
        const double deg = GetAngle(q1.x - b.x, q1.y - b.y) * kToDeg;
        const double h = Dist(b, th);
        const double w = PaperLimitWidth(Dist(b, tw), h, txtwid);
        double x = b.x, y = b.y, s = 1;
        // A block flattened on one axis leaves no text to draw.
        if (PaperDrawableSize(w, h) &&
            PaperMojiPlace(v, r.kijun - 1, x, y, Dist(b, q1), Dist(b, q2), deg, s) &&
            PaperDrawableSize(w * s, h * s)) {
            JWW1->AddEntMoji(0, a.lg, a.ly, a.co, r.kijun, 0, r.flags, r.kind, x, y, w * s, h * s, 0, deg, r.font,
                             r.str);
        }
    }

    // Over- and underlines, whether the text showed or not, through the
    // line handlers: they are cut at the window and may be too short.
    double ox = 0, oy = 0;
    MojiKijunToOrigin(r.kijun - 1, r.x, r.y, r.boxLen, r.boxThick, r.angle, ox, oy);
    const double c = std::cos(an), sn = std::sin(an);
    const double px = std::cos(an + std::numbers::pi / 2), py = std::sin(an + std::numbers::pi / 2);
    const TDxfDTextStrField& ranges = layout.ranges;
    const std::vector<double>& at = layout.at;
    std::size_t next = 0;
    auto lines = [&](const std::vector<int>& from, const std::vector<int>& to, bool raised) {
        const double bx = raised ? ox + r.boxThick * px : ox;
        const double by = raised ? oy + r.boxThick * py : oy;
        // The lengths come in the order of the pairs of ranges.
        for (std::size_t j = 0; j < from.size() && j < to.size(); ++j, next += 2) {
            const double a0 = at[next];
            const double a1 = at[next + 1];
            TDXFEntLineField l;
            l.at = e.at;
            l.p1 = {bx + a0 * c, by + a0 * sn, 0};
            l.p2 = {bx + a1 * c, by + a1 * sn, 0};
            if (pl) {
                Proc1b_AddLineB(l, bt, k, *pl);
            } else {
                Proc1b_AddLineA(l, k);
            }
        }
    };
    lines(ranges.ul1, ranges.ul2, !r.vertical);
    lines(ranges.dl1, ranges.dl2, r.vertical);
}

void TForm1::Proc1b_AddDTextA(const TDXFEntTextField& e, int k) { Proc1b_DText(e, -1, k, nullptr); }

void TForm1::Proc1b_AddDTextB(const TDXFEntTextField& e, int bt, int k, const TPaperPlace& pl)
{
    Proc1b_DText(e, bt, k, &pl);
}

void TForm1::Proc1b_AddADTextA(const TDXFEntAttTextField& e, int k)
{
    if (AttDefShown(e)) Proc1b_AddDTextA(TextOf(e), k);
}

void TForm1::Proc1b_AddADTextB(const TDXFEntAttTextField& e, int bt, int k, const TPaperPlace& pl)
{
    if (AttDefShown(e)) Proc1b_AddDTextB(TextOf(e), bt, k, pl);
}

void TForm1::Proc1b_AddARTextA(const TDXFEntAttTextField& e, int k)
{
    if (AttribShown(e)) Proc1b_AddDTextA(TextOf(e), k);
}

void TForm1::Proc1b_AddARTextB(const TDXFEntAttTextField& e, int bt, int k, const TPaperPlace& pl)
{
    if (AttribShown(e)) Proc1b_AddDTextB(TextOf(e), bt, k, pl);
}

// ---- MTEXT ----

namespace {

// Where an MTEXT's laid-out lines go before any block placement: the turn
// (degrees) and the corner the layout is measured from. The handler and
// the prefilter's box take the same numbers, so that what the prefilter
// passes over is what the handler would not draw.
struct TMTextPlace {
    double angle = 0;
    double cx = 0, cy = 0;
    int f1 = 1;
};

TMTextPlace MTextPlaceOf(const TDXFEntMultiTextField& e, const TPaperMTextLayout& l)
{
    TMTextPlace p;
    const TMTextFrame frame = MTextFrame(e);
    p.angle = frame.angle;
    p.f1 = frame.f1;
    MojiKijunChange(AttachKind(p.f1), 6, e.pt.x, e.pt.y, l.rw, l.rh, p.angle, p.cx, p.cy);
    return p;
}

// Line t's start and its measured length; a plain layout's lines are
// aligned within the block's width as the attachment says.
T2DPoint MTextLineStart(const TMTextPlace& p, const TPaperMTextLayout& l, const TDXFMTextWorkField& t, double& len)
{
    double px = t.pt.x;
    if (l.formatted) {
        len = GetMojiLen(t.ms, t.mw, t.md);
    } else {
        len = TDXFmodel::MojiLen2(t.mw, t.md, t.ms);
        const double gap = std::fabs(l.rw - len);
        if (p.f1 == 2 || p.f1 == 5 || p.f1 == 8) px += gap / 2;
        if (p.f1 == 3 || p.f1 == 6 || p.f1 == 9) px += gap;
    }
    T2DPoint r;
    RotatePointDeg(px, t.pt.y, 0, 0, p.angle, r.x, r.y);
    return {r.x + p.cx, r.y + p.cy};
}

// A formatted layout's over-, under- and strike-through line l.
std::pair<T2DPoint, T2DPoint> MTextDecoration(const TMTextPlace& p, const TDXFMTextLineField& l)
{
    T2DPoint p1, p2;
    RotatePointDeg(l.p1.x, l.p1.y, 0, 0, p.angle, p1.x, p1.y);
    RotatePointDeg(l.p2.x, l.p2.y, 0, 0, p.angle, p2.x, p2.y);
    return {{p1.x + p.cx, p1.y + p.cy}, {p2.x + p.cx, p2.y + p.cy}};
}

// The box of all that the handler draws of an MTEXT given directly in
// model space with layout l. Where nothing shows, the pens its lines would
// take are still taken: its own pen always, and with ownPens those of its
// coloured lines; a line whose colour is neither leaves the box unknown.
// nothing is set when the handler draws nothing at all.
TPaperBox MTextDrawnBox(const TDXFEntMultiTextField& e, const TPaperMTextLayout& l, bool ownPens, bool& nothing)
{
    nothing = l.text.empty();
    if (nothing) return {};
    if (l.formatted) {
        auto known = [&](int co) {
            if (co == e.at.col) return true;
            if (!ownPens) return false;
            return std::any_of(l.text.begin(), l.text.end(), [co](const TDXFMTextWorkField& t) { return t.co == co; });
        };
        for (const TDXFMTextWorkField& t : l.text) {
            if (!known(t.co)) return {};
        }
        for (const TDXFMTextLineField& d : l.lines) {
            if (!known(d.co)) return {};
        }
    }
    const TMTextPlace place = MTextPlaceOf(e, l);
    const double inf = std::numeric_limits<double>::infinity();
    TPaperBox b{inf, inf, e.pt.z, -inf, -inf, e.pt.z};
    auto grow = [&b](const T2DPoint& p) {
        b.x1 = std::min(b.x1, p.x);
        b.y1 = std::min(b.y1, p.y);
        b.x2 = std::max(b.x2, p.x);
        b.y2 = std::max(b.y2, p.y);
    };
    for (const TDXFMTextWorkField& t : l.text) {
        double len = 0;
        grow(MTextLineStart(place, l, t, len));
        // A frame of len by the height, turned any way about its anchor,
        // stays within their sum of it.
        b.r = std::max(b.r, std::fabs(len) + std::fabs(t.mh));
    }
    if (l.formatted) {
        for (const TDXFMTextLineField& d : l.lines) {
            const auto [p1, p2] = MTextDecoration(place, d);
            grow(p1);
            grow(p2);
        }
    }
    for (double v : {b.x1, b.y1, b.z1, b.x2, b.y2, b.z2, b.r}) {
        if (!std::isfinite(v)) return {};
    }
    return b;
}

}  // namespace

const TPaperMTextLayout& TForm1::Proc1b_MTextLayout(const TDXFEntMultiTextField& e, int co, int col,
                                                    TPaperMTextLayout& scratch)
{
    TPaperTextKey key;
    const bool keep =
        PaperTextReuse && e.ms.size() <= kPaperTextCacheMaxUnits && e.st.size() <= kPaperTextCacheMaxUnits;
    if (keep) {
        key.ms = e.ms;
        key.st = e.st;
        for (double v : {e.mh, e.mw, e.yd}) key.Add(v);
        for (long long v : {MTextFrame(e).f1, e.f3, co, col, mtxsel}) key.Add(v);
        const auto it = paper_.texts.mtext.find(key);
        if (it != paper_.texts.mtext.end()) return it->second;
    }

    TPaperMTextLayout l;
    {
        TWorkArraysScope clear(*DXFmodel);
        std::u16string font = kDefaultFont;
        const int si = DXFmodel->GetTextStyleIndex(e.st);
        const TDXFTableStyleField* style = si >= 0 && si < static_cast<int>(DXFmodel->TableInfo.Style.size())
                                               ? &DXFmodel->TableInfo.Style[static_cast<std::size_t>(si)]
                                               : nullptr;
        if (style) {
            const int fi = CheckFontName(style->fo1);
            if (fi >= 0 && FontList && fi < static_cast<int>(FontList->size())) {
                font = (*FontList)[static_cast<std::size_t>(fi)];
            }
        }
        double h = e.mh;
        if (h <= 1e-10 && style) h = style->mh;
        if (h <= 1e-10) h = 1.0;

        double width = e.mw;
        if (h / 10 >= width) {
            // No usable reference width: the widest line laid out without one.
            DXFmodel->SetMTextStr(e.ms);
            DXFmodel->MTextToDText1(256 * h, h, e.yd, co, font, l.rw, l.rh);
            if (DXFmodel->wText.empty()) {
                width = static_cast<double>(e.ms.size()) * h;
            } else {
                width = 0;
                for (const TDXFMTextWorkField& t : DXFmodel->wText) {
                    width = std::max(width, TDXFmodel::MojiLen2(t.mw, t.md, t.ms));
                }
            }
            DXFmodel->ClearMTextStr();
        }

        DXFmodel->SetMTextStr(e.ms);
        const int f1 = MTextFrame(e).f1;
        l.formatted = mtxsel != 0 && DXFmodel->MTextStr.fmf;
        if (l.formatted) {
            DXFmodel->MTextToDText2(width, h, e.yd, e.f3, (f1 - 1) % 3, col, font, l.rw, l.rh);
        } else {
            DXFmodel->MTextToDText1(width, h, e.yd, co, font, l.rw, l.rh);
        }
        l.text = std::move(DXFmodel->wText);
        l.lines = std::move(DXFmodel->wTxLine);
    }
    if (!keep) {
        scratch = std::move(l);
        return scratch;
    }
    return paper_.texts.mtext.emplace(std::move(key), std::move(l)).first->second;
}

void TForm1::Proc1b_MText(const TDXFEntMultiTextField& e, int bt, int k, const TPaperPlace* pl)
{
    TDXFEntAttributeField res = e.at;
    if (bt >= 0) Proc1b_DoByblock(res, bt);
    const TPaperAttr a = Proc1b_Attr(e.at, k, bt);

    TPaperMTextLayout scratch;
    const TPaperMTextLayout& layout = Proc1b_MTextLayout(e, a.co, res.col, scratch);
    const bool formatted = layout.formatted;
    if (layout.text.empty()) return;
    const TMTextPlace place = MTextPlaceOf(e, layout);
    const double angle = place.angle;
    const TWorkViewPortField* v = k >= 0 ? &wvp[static_cast<std::size_t>(k)] : nullptr;
    // A line's own colour (formatted layout) replaces the MTEXT's, and with
    // it the MTEXT's true colour.
    auto attrOf = [&](int col) {
        if (!formatted || col == res.col) return a;
        TDXFEntAttributeField at = e.at;
        at.col = col;
        at.fcolf = false;
        return Proc1b_Attr(at, k, bt);
    };
    const double an = angle * kToRad;
    const double z = e.pt.z;
    for (const TDXFMTextWorkField& t : layout.text) {
        double len = 0;
        const T2DPoint start = MTextLineStart(place, layout, t, len);
        double x = start.x, y = start.y;
        const TPaperAttr ta = formatted ? attrOf(t.co) : a;
        const int kind = formatted ? (t.it == 1 ? 10000 : 0) + (t.bo == 1 ? 20000 : 0) : 0;
        const int anchor = formatted ? 1 : 7;
        double w = t.mw, th = t.mh, sp = t.md, deg = angle, fw = len, fh = t.mh;
        if (pl) {
            auto map = [&](double dx, double dy) {
                const T2DPoint t = Turned(x + dx, y + dy, x, y, an);
                return pl->Map(t.x, t.y, z);
            };
            const T2DPoint p = map(0, 0);
            const T2DPoint q1 = map(len, 0);
            const T2DPoint q2 = map(0, formatted ? t.mh : -t.mh);
            const T2DPoint wp = map(t.mw, 0);
            const T2DPoint hp = map(0, t.mh);
            const T2DPoint dp = map(t.md, 0);
            deg = GetAngle(q1.x - p.x, q1.y - p.y) * kToDeg;
            w = Dist(p, wp);
            th = Dist(p, hp);
            sp = Dist(p, dp);
            fw = Dist(p, q1);
            fh = Dist(p, q2);
            x = p.x;
            y = p.y;
        }
        w = PaperLimitWidth(w, th, txtwid);
        double s = 1;
        if (!PaperDrawableSize(w, th) || !PaperMojiPlace(v, anchor - 1, x, y, fw, fh, deg, s)) continue;
        if (!PaperDrawableSize(w * s, th * s) || !std::isfinite(sp * s)) continue;
        JWW1->AddEntMoji(0, ta.lg, ta.ly, ta.co, anchor, 0, 0, kind, x, y, w * s, th * s, sp * s, deg, t.fo, t.ms);
    }
    if (!formatted) return;
    // Over-, under- and strike-through lines: always drawn, never too short.
    for (const TDXFMTextLineField& l : layout.lines) {
        auto [p1, p2] = MTextDecoration(place, l);
        if (pl) {
            p1 = pl->Map(p1.x, p1.y, z);
            p2 = pl->Map(p2.x, p2.y, z);
        }
        if (v) {
            p1 = {(p1.x - v->vpt.x) * v->sc + v->org.x, (p1.y - v->vpt.y) * v->sc + v->org.y};
            p2 = {(p2.x - v->vpt.x) * v->sc + v->org.x, (p2.y - v->vpt.y) * v->sc + v->org.y};
            if (ClipLine(p1.x, p1.y, p2.x, p2.y, v->vx1, v->vy1, v->vx2, v->vy2) >= 2) continue;
        }
        if (!std::isfinite(p1.x) || !std::isfinite(p1.y) || !std::isfinite(p2.x) || !std::isfinite(p2.y)) continue;
        const TPaperAttr la = attrOf(l.co);
        JWW1->AddEntLine(0, la.lg, la.ly, la.co, 1, 0, 0, p1.x, p1.y, p2.x, p2.y);
    }
}

void TForm1::Proc1b_AddMTextA(const TDXFEntMultiTextField& e, int k) { Proc1b_MText(e, -1, k, nullptr); }

void TForm1::Proc1b_AddMTextB(const TDXFEntMultiTextField& e, int bt, int k, const TPaperPlace& pl)
{
    Proc1b_MText(e, bt, k, &pl);
}

bool TForm1::Proc1b_MTextOutside(int i, int k, const TWorkViewPortField& w)
{
    const auto si = static_cast<std::size_t>(i);
    const TDXFEntityInfoField& ents = DXFmodel->EntityInfo;
    const TDXFEntTypeField& t = ents.eNo[si];
    if (t.et != ekMText || t.en < 0 ||
        static_cast<std::size_t>(t.en) >= ents.eMText.size()) {
        return false;
    }
    const TDXFEntMultiTextField& e = ents.eMText[static_cast<std::size_t>(t.en)];
    // The pen its handler takes first, whatever it draws; its colour is
    // part of what the layout is made from.
    const int co = Proc1b_AttrOf(paper_.modelIds[si], k).co;
    TPaperWork::TMTextWork& known = paper_.ModelMText(i);
    if (!known.boxKnown || known.box.co != co) {
        TPaperMTextLayout scratch;
        const TPaperMTextLayout& l = Proc1b_MTextLayout(e, co, e.at.col, scratch);
        TPaperWork::TMTextBox m;
        m.co = co;
        m.box = MTextDrawnBox(e, l, paper_.modelPensLaidOut[si] != 0, m.nothing);
        known.boxKnown = true;
        known.box = m;
    }
    return known.box.nothing || PaperBoxOutside(known.box.box, w);
}
