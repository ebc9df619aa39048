#include "sub/Form1.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/Numeric.h"
#include "common/Strings.h"
#include "common/TextCleaners.h"
#include "common/TextWidth.h"
#include "dxfread/DxfModel.h"
#include "sub/AttributeText.h"
#include "sub/MTextFrame.h"

using namespace LoadUnit;

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;
const std::u16string kDefaultFont = u"ＭＳ ゴシック";

// A text's character width held within the setting's limit against its
// height (0: no limit).
double LimitWidth(double w, double h, int txtwid)
{
    double f = 0;
    switch (txtwid) {
    case 1: f = 1.0; break;
    case 2: f = 1.2; break;
    case 3: f = 1.5; break;
    case 4: f = 2.0; break;
    default: return w;
    }
    return w > f * h ? f * h : w;
}

// Sizes a text can be drawn with: finite and above zero. A height or width
// factor of 0 (0 / 0 on the way) or a value that overflowed gives none.
bool DrawableSize(double w, double h) { return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0; }

bool AllFinite(std::initializer_list<double> v)
{
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// The MTEXT attachment (1 top left ... 9 bottom right) as a base-point kind
// from 0 lower left to 8 upper right.
int AttachKind(int f1)
{
    if (f1 < 1 || f1 > 9) f1 = 1;
    const int row = (f1 - 1) / 3;  // 0 top, 1 middle, 2 bottom
    const int col = (f1 - 1) % 3;
    return (2 - row) * 3 + col;
}

}  // namespace

// ---- TEXT ----

bool TForm1::Proc1a_AddDTextSub(const TDXFEntTextField& e, TDTextLayout& r)
{
    r.kind = (e.sa >= 14.999999999999 || e.sa <= -14.999999999999) ? 10000 : 0;
    r.font = kDefaultFont;
    r.vertical = false;
    r.flags = 0;
    const int si = DXFmodel->GetTextStyleIndex(e.st);
    if (si >= 0 && si < static_cast<int>(DXFmodel->TableInfo.Style.size())) {
        const TDXFTableStyleField& st = DXFmodel->TableInfo.Style[static_cast<std::size_t>(si)];
        if (st.flag & 4) {
            r.vertical = true;
            r.flags = 4;
            r.kind = 0;
        }
        const int fi = CheckFontName(st.fo1);
        if (fi >= 0 && FontList && fi < static_cast<int>(FontList->size())) {
            r.font = (*FontList)[static_cast<std::size_t>(fi)];
            if (!r.font.empty() && r.font[0] == u'@') r.font.erase(0, 1);
        }
    }

    DXFmodel->SetDTextStr(e.ms);
    r.str = DXFmodel->DTextStr.dst;
    if (DelBlank(r.str).empty()) return false;
    const double n = static_cast<double>(r.str.size());
    const double dx = e.p2.x - e.p1.x;
    const double dy = e.p2.y - e.p1.y;
    double w = 0;
    double h = 0;
    double len = 0;
    const T3DPoint* base = &e.p1;
    if (!r.vertical) {
        if (e.f3 == 0 && (e.f2 == 3 || e.f2 == 5)) {
            len = GetDistance(e.p1.x, e.p1.y, e.p2.x, e.p2.y);
            if (len < 1e-6) {
                w = e.mh * e.xs;
                if (w < 1e-6) w = 3.0;
                len = n * w;
            } else {
                w = len / n;
            }
            h = e.f2 == 3 ? w / e.xs : e.mh;
            r.angle = GetAngle(dx, dy) * kRadToDeg;
        } else {
            h = e.mh;
            w = e.mh * e.xs;
            len = n * w;
            r.angle = NormalizeDeg(e.ma);
        }
        // Each character of a DXF text advances by the same width, a
        // full-width one by twice a half-width one's: the width is set so
        // that the drawn length is the DXF's.
        w = w * len / GetMojiLen(r.str, w, 0);
        if (e.f3 != 0) {
            r.kijun = (e.f2 == 1 ? 2 : e.f2 == 2 ? 3 : 1) + (e.f3 == 2 ? 3 : 0) + (e.f3 == 3 ? 6 : 0);
            base = e.f2 == 1 && e.f3 == 1 ? &e.p1 : &e.p2;
        } else {
            r.kijun = e.f2 == 1 ? 2 : e.f2 == 2 ? 3 : e.f2 == 4 ? 5 : 1;
            base = e.f2 == 1 || e.f2 == 2 || e.f2 == 4 ? &e.p2 : &e.p1;
        }
        r.boxLen = GetMojiLen(r.str, w, 0);
        r.boxThick = h;
    } else {
        r.str = HanToZen(r.str);
        if (e.f2 == 3) {
            len = GetDistance(e.p1.x, e.p1.y, e.p2.x, e.p2.y);
            if (len < 1e-6) {
                h = e.mh;
                if (h < 1e-6) h = 3.0;
                len = n * h;
            } else {
                h = len / n;
            }
            w = h * e.xs;
            r.angle = GetAngle(dx, dy) * kRadToDeg;
        } else {
            h = e.mh;
            w = e.mh * e.xs;
            len = n * h;
            r.angle = NormalizeDeg(e.ma - 90);
        }
        h = h * len / GetMojiLenFix(r.str, h, 0);
        r.kijun = e.f2 == 1 || e.f2 == 4 ? 5 : e.f2 == 2 ? 6 : 4;
        base = e.f2 == 0 || e.f2 == 3 ? &e.p1 : &e.p2;
        r.boxLen = GetMojiLenFix(r.str, h, 0);
        r.boxThick = w;
    }
    r.x = base->x;
    r.y = base->y;
    r.wFree = w;
    r.w = LimitWidth(w, h, txtwid);
    r.h = h;
    return DrawableSize(r.w, r.h) && AllFinite({r.x, r.y, r.angle, r.boxLen, r.boxThick});
}

void TForm1::Proc1a_AddDText(const TDXFEntTextField& e, int blno, int m, const T3DPoint& ip)
{
    TDTextLayout r;
    // A text with nothing to show, or with sizes that are no numbers, adds
    // nothing at all: not its lines, not its layer, not its line type.
    if (!Proc1a_AddDTextSub(e, r)) {
        DXFmodel->ClearDTextStr();
        return;
    }
    const TModelAttr a = Proc1a_Attr(e.at, blno, m);
    Proc1a_Target(blno, m, ip).Moji(0, a, r.kijun, r.flags, r.kind, r.x, r.y, r.w, r.h, 0, r.angle, r.font,
                                    r.str);

    // Over- and underlines run along the text box, from the drawn length of
    // the characters before a range to that of the characters up to its end.
    double ox = 0;
    double oy = 0;
    MojiKijunToOrigin(r.kijun - 1, r.x, r.y, r.boxLen, r.boxThick, r.angle, ox, oy);
    const double c = std::cos(r.angle / kRadToDeg);
    const double s = std::sin(r.angle / kRadToDeg);
    const TDxfDTextStrField& ranges = DXFmodel->DTextStr;
    auto offset = [&](int k) {
        const std::u16string head = MidStr(r.str, 0, k);
        return r.vertical ? GetMojiLenFix(head, r.h, 0) : GetMojiLen(head, r.w, 0);
    };
    auto lines = [&](const std::vector<int>& from, const std::vector<int>& to, bool raised) {
        // Overlines of a horizontal text and underlines of a vertical one lie
        // on the far side of the box.
        const double bx = raised ? ox - r.boxThick * s : ox;
        const double by = raised ? oy + r.boxThick * c : oy;
        for (std::size_t j = 0; j < from.size() && j < to.size(); ++j) {
            const double a0 = offset(from[j]);
            const double a1 = offset(to[j]);
            TDXFEntLineField l;
            l.at = e.at;
            l.p1 = {bx + a0 * c, by + a0 * s, 0};
            l.p2 = {bx + a1 * c, by + a1 * s, 0};
            Proc1a_AddLine(l, blno, m, ip);
        }
    };
    lines(ranges.ul1, ranges.ul2, !r.vertical);
    lines(ranges.dl1, ranges.dl2, r.vertical);
    DXFmodel->ClearDTextStr();
}

void TForm1::Proc1a_AddADText(const TDXFEntAttTextField& e, int blno, int m, const T3DPoint& ip)
{
    // Only a visible constant attribute definition shows in the drawing.
    if ((e.f0 & 1) != 0 || (e.f0 & 2) == 0) return;
    Proc1a_AddDText(TextOf(e), blno, m, ip);
}

void TForm1::Proc1a_AddARText(const TDXFEntAttTextField& e, int blno, int m, const T3DPoint& ip)
{
    if ((e.f0 & 1) != 0) return;
    Proc1a_AddDText(TextOf(e), blno, m, ip);
}

// ---- MTEXT ----

void TForm1::Proc1a_AddMText(const TDXFEntMultiTextField& e, int blno, int m, const T3DPoint& ip)
{
    const TDXFEntAttributeField res = Proc1a_Resolve(e.at, blno, m);
    std::u16string font = kDefaultFont;
    const int si = DXFmodel->GetTextStyleIndex(e.st);
    const TDXFTableStyleField* style =
        si >= 0 && si < static_cast<int>(DXFmodel->TableInfo.Style.size())
            ? &DXFmodel->TableInfo.Style[static_cast<std::size_t>(si)]
            : nullptr;
    if (style) {
        const int fi = CheckFontName(style->fo1);
        if (fi >= 0 && FontList && fi < static_cast<int>(FontList->size())) font = (*FontList)[static_cast<std::size_t>(fi)];
    }

    double h = e.mh;
    if (h <= 1e-10 && style) h = style->mh;
    if (h <= 1e-10) h = 1.0;

    double width = e.mw;
    double rw = 0;
    double rh = 0;
    if (h / 10 >= width) {
        // No usable reference width: the widest line laid out without one.
        DXFmodel->SetMTextStr(e.ms);
        DXFmodel->MTextToDText1(256 * h, h, e.yd, res.col, font, rw, rh);
        if (DXFmodel->wText.empty()) {
            width = static_cast<double>(e.ms.size()) * h;
        } else {
            width = 0;
            for (const TDXFMTextWorkField& t : DXFmodel->wText) width = std::max(width, TDXFmodel::MojiLen2(t.mw, t.md, t.ms));
        }
        DXFmodel->ClearMTextStr();
    }

    DXFmodel->SetMTextStr(e.ms);
    const TMTextFrame frame = MTextFrame(e);
    const double angle = frame.angle;
    const int attach = AttachKind(frame.f1);
    const bool formatted = mtxsel != 0 && DXFmodel->MTextStr.fmf;
    if (formatted) {
        DXFmodel->MTextToDText2(width, h, e.yd, e.f3, (frame.f1 - 1) % 3, res.col, font, rw, rh);
    } else {
        DXFmodel->MTextToDText1(width, h, e.yd, res.col, font, rw, rh);
    }

    // Everything is placed first and the attributes taken only for what can
    // be drawn: an MTEXT that gives nothing drawable leaves no trace.
    struct TRun {
        int col;
        double x, y, w, h, space;
        int kind;
        const TDXFMTextWorkField* src;
    };
    struct TStroke {
        int col;
        double x1, y1, x2, y2;
    };
    std::vector<TRun> runs;
    std::vector<TStroke> strokes;
    if (!DXFmodel->wText.empty()) {
        double cx = 0;
        double cy = 0;
        MojiKijunChange(attach, 6, e.pt.x, e.pt.y, rw, rh, angle, cx, cy);
        for (const TDXFMTextWorkField& t : DXFmodel->wText) {
            double px = t.pt.x;
            if (!formatted) {
                const double gap = std::fabs(rw - TDXFmodel::MojiLen2(t.mw, t.md, t.ms));
                const int column = attach % 3;  // 0 left, 1 centre, 2 right
                if (column == 1) px += gap / 2;
                if (column == 2) px += gap;
            }
            double x = 0;
            double y = 0;
            RotatePointDeg(px, t.pt.y, 0, 0, angle, x, y);
            const int kind = (t.it == 1 ? 10000 : 0) + (t.bo == 1 ? 20000 : 0);
            const double w = LimitWidth(t.mw, t.mh, txtwid);
            if (!DrawableSize(w, t.mh) || !AllFinite({cx + x, cy + y, t.md, angle})) continue;
            runs.push_back({t.co, cx + x, cy + y, w, t.mh, t.md, kind, &t});
        }
        if (formatted) {
            for (const TDXFMTextLineField& l : DXFmodel->wTxLine) {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                RotatePointDeg(l.p1.x, l.p1.y, 0, 0, angle, x1, y1);
                RotatePointDeg(l.p2.x, l.p2.y, 0, 0, angle, x2, y2);
                if (!AllFinite({cx + x1, cy + y1, cx + x2, cy + y2})) continue;
                strokes.push_back({l.co, cx + x1, cy + y1, cx + x2, cy + y2});
            }
        }
    }

    if (!runs.empty() || !strokes.empty()) {
        const TModelAttr a = Proc1a_Attr(e.at, blno, m);
        TModelTarget target = Proc1a_Target(blno, m, ip);
        // A run's own colour (formatted layout only) replaces the MTEXT's;
        // the MTEXT's true colour then no longer applies to it. A run without
        // one keeps the MTEXT's colour as resolved for the whole entity, so
        // that inside a block a true colour taken from the reference stays.
        auto colourOf = [&](int col) {
            TModelAttr c = a;
            if (!formatted || col == res.col) return c;
            TDXFEntAttributeField at = e.at;
            at.fcolf = false;
            at.col = col;
            if (blno >= 0) Proc1a_DoByblock(at, blno, m);
            if (at.laynam.empty()) at.laynam = u"0";
            int tp = 0;
            int wd = 0;
            Proc1_GetAttr(at, c.co, tp, wd);
            return c;
        };
        for (const TRun& run : runs) {
            const TModelAttr c = colourOf(run.col);
            target.Moji(0, c, formatted ? 1 : 7, 0, run.kind, run.x, run.y, run.w, run.h, run.space, angle,
                        run.src->fo, run.src->ms);
        }
        for (const TStroke& l : strokes) {
            const TModelAttr c = colourOf(l.col);
            target.Line(0, c, 1, 0, 0, l.x1, l.y1, l.x2, l.y2);
        }
    }
    DXFmodel->ClearMTextStr();
}
