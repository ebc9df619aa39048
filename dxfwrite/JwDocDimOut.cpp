// The DIMENSION entity that stands for one recognised dimension group (or
// one SXF dimension entity): its definition points, text, angles and the
// "*D" block that draws it, placed in model space, paper space or a layout
// by the group of the entity that carries its attributes.
#include <cmath>
#include <numbers>
#include <string>

#include "common/GraAttribute.h"
#include "common/NumberText.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "dxfwrite/JwDocExport.h"
#include "dxfwrite/SaveAttrMap.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

constexpr double kToDeg = 180.0 / std::numbers::pi;
constexpr double kToRad = std::numbers::pi / 180.0;
// DIMENSION flags: the block serves this dimension only (32), the text
// stands where it was put (128).
constexpr int kDimFlags = 160;
constexpr int kDimRotated = 0;
constexpr int kDimDiameter = 3;
constexpr int kDimRadius = 4;
constexpr int kDimAngular3 = 5;
constexpr uint16_t kAuxPen = 9;
constexpr uint8_t kAuxStyle = 9;

// Where a dimension goes and how its points are mapped there.
struct TDimPlace {
    int sp = 0;
    double sc = 1;
    double ox = 0;
    double oy = 0;
    int vport = -1;  // viewport whose extents it widens, -1 none
};

// A line end nearer the reference point than its start is put first.
void NearEndFirst(const TEntJwwLine& l, const TEntJwwTen& ref, double& x1, double& y1, double& x2, double& y2) {
    x1 = l.start_x, y1 = l.start_y, x2 = l.end_x, y2 = l.end_y;
    if (GetDistance(ref.start_x, ref.start_y, l.end_x, l.end_y) <
        GetDistance(ref.start_x, ref.start_y, l.start_x, l.start_y)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
}

// The text attachment of a Jw_cad base point, its rows turned over.
int Attachment(int style) {
    switch (style) {
        case 1: return 7;
        case 2: return 8;
        case 3: return 9;
        case 7: return 1;
        case 8: return 2;
        case 9: return 3;
        default: return style;
    }
}

}  // namespace

void TJwDocDXFExport::DXFOutDim(int kind, int k, int target, double dx, double dy) {
    if (kind < 0 || kind > 4 || k < 0 || k >= doc_.gaN()) return;
    TDXFmodel& m = *SaveDXFmodel;
    const TGroupAttrField& rec = doc_.ga[static_cast<std::size_t>(k)];
    TJwDimList l;
    if (!l.Open(doc_, rec.bn)) return;

    // 1. The entity that carries the dimension's attributes.
    TEntJwwAttr lay;   // layer group and layer
    TEntJwwAttr pens;  // colour, line type, width
    bool plain = false;
    if (kind == 0) {
        const TEntJwwSunpo* s = rec.id.empty() ? nullptr : l.Sunpo(rec.id.front());
        if (!s) return;
        TGroupAttrDimLin& d = doc_.dl;
        d.x1 = d.x3 = s->Sen.start_x;
        d.y1 = d.y3 = s->Sen.start_y;
        d.x2 = d.x4 = s->Sen.end_x;
        d.y2 = d.y4 = s->Sen.end_y;
        NearEndFirst(s->Ho1, s->Kt1, d.h1x1, d.h1y1, d.h1x2, d.h1y2);
        NearEndFirst(s->Ho2, s->Kt2, d.h2x1, d.h2y1, d.h2x2, d.h2y2);
        d.mj = s->Moji;
        lay = s->att;
        pens = s->Sen.att;
    } else {
        const int32_t pos = kind == 3 ? doc_.dc.idc : kind == 4 ? doc_.dl.idl : doc_.dd.idl;
        if (const TEntJwwSunpo* s = l.Sunpo(pos)) {
            lay = s->att;
            pens = s->Sen.att;
        } else if (const TEntJwwLine* ln = l.Line(pos)) {
            lay = pens = ln->att;
        } else if (const TEntJwwEnko* a = l.Arc(pos)) {
            lay = pens = a->att;
        } else {
            plain = true;
            pens.nPenColor = 1;
            pens.nPenStyle = 1;
            pens.nPenWidth = 0;
        }
    }
    // A layer group or layer out of range (a broken file) counts as 0.
    const int g = plain || lay.nGLayer > 15 ? 0 : lay.nGLayer;
    const int layer = plain || lay.nLayer > 15 ? 0 : lay.nLayer;

    // 2. The points, set aside unshifted for the frame test, then shifted.
    TGroupAttrDimDia& dd = doc_.dd;
    TGroupAttrDimCrv& dc = doc_.dc;
    TGroupAttrDimLin& dl = doc_.dl;
    double ux1 = 0, uy1 = 0, ux2 = 0, uy2 = 0;
    const auto aside = [&](const auto& r) { ux1 = r.x1, uy1 = r.y1, ux2 = r.x2, uy2 = r.y2; };
    if (kind == 1 || kind == 2) {
        aside(dd);
        for (double* x : {&dd.x1, &dd.x2, &dd.x3, &dd.x4}) *x += dx;
        for (double* y : {&dd.y1, &dd.y2, &dd.y3, &dd.y4}) *y += dy;
    } else if (kind == 3) {
        aside(dc);
        for (double* x : {&dc.x, &dc.x1, &dc.x2, &dc.h1x1, &dc.h1x2, &dc.h2x1, &dc.h2x2}) *x += dx;
        for (double* y : {&dc.y, &dc.y1, &dc.y2, &dc.h1y1, &dc.h1y2, &dc.h2y1, &dc.h2y2}) *y += dy;
    } else {
        aside(dl);
        for (double* x : {&dl.x1, &dl.x2, &dl.x3, &dl.x4, &dl.h1x1, &dl.h1x2, &dl.h2x1, &dl.h2x2}) *x += dx;
        for (double* y : {&dl.y1, &dl.y2, &dl.y3, &dl.y4, &dl.h1y1, &dl.h1y2, &dl.h2y1, &dl.h2y2}) *y += dy;
    }
    const TEntJwwMoji& mj = kind == 3 ? dc.mj : kind == 1 || kind == 2 ? dd.mj : dl.mj;

    // 3. Text attachment and text.
    const int ba = Attachment(mj.att.nPenStyle);
    const std::u16string& ps = mj.str;

    // 4. Placement.
    TDimPlace pl;
    const TDXF_LGroup& lg = m.deLgp[static_cast<std::size_t>(g)];
    pl.sc = lg.sc;
    pl.ox = lg.dx;
    pl.oy = lg.dy;
    const int mode = DxfSpaceModeUsed();
    if (mode == 1) {
        if (target == -1) pl.vport = lg.n;
        pl.sp = g == DxfBaseGroup ? 1 : 0;
    } else if (mode == 2) {
        pl.sc = Group(DxfMaxGroup).adScale;
        pl.ox = pl.oy = 0;
        if (g == DxfBaseGroup) {
            const int f = m.Zw_ClipLine(ux1, uy1, ux2, uy2);
            pl.sp = f + 1;
            if (f >= 0 && target == -1) {
                const TJwZumenWakuWork& w = m.zw_w[static_cast<std::size_t>(f)];
                pl.sc = 1;
                pl.ox = -(w.x1 + dx);
                pl.oy = -(w.y1 + dy);
            }
        }
    }
    // A block definition is written in one space only: its entities keep 0.
    if (target != -1) pl.sp = 0;
    if (pl.vport >= 0) {
        const auto widen = [&](double x, double y) { m.SetVPortMinMax(pl.vport, x, y); };
        if (kind == 1 || kind == 2) {
            widen(dd.x1, dd.y1), widen(dd.x2, dd.y2), widen(dd.x3, dd.y3), widen(dd.x4, dd.y4);
        } else if (kind == 3) {
            widen(dc.x, dc.y), widen(dc.x1, dc.y1), widen(dc.x2, dc.y2);
            widen(dc.h1x1, dc.h1y1), widen(dc.h1x2, dc.h1y2), widen(dc.h2x1, dc.h2y1), widen(dc.h2x2, dc.h2y2);
        } else {
            widen(dl.x1, dl.y1), widen(dl.x2, dl.y2), widen(dl.x3, dl.y3), widen(dl.x4, dl.y4);
            widen(dl.h1x1, dl.h1y1), widen(dl.h1x2, dl.h1y2), widen(dl.h2x1, dl.h2y1), widen(dl.h2x2, dl.h2y2);
        }
    }

    // 5. Attributes.
    int ly = plain ? 0 : g * 16 + layer + 4;
    if (pens.nPenStyle == kAuxStyle || pens.nPenColor == kAuxPen) ly = 2;
    const uint32_t argb = GraAtt->GetAttrColcol(pens.nPenColor);
    auto [hit, fresh] = dimIdx_.colour.try_emplace(argb, 0);
    if (fresh) hit->second = RGBtoDXFColor(argb);
    const int co = hit->second;
    const int tp = JwwLtypetoDXFLtype(pens.nPenStyle);
    const int wd = GetDXFLineWeight(pens.nPenWidth);

    // 6, 7. Kind and block; a dimension without its block is never written.
    static constexpr int kTypes[] = {kDimRotated, kDimDiameter, kDimRadius, kDimAngular3, kDimRotated};
    const int st = kTypes[kind] + kDimFlags;
    const int n = m.GetBlockIdx(u"*D" + IntToStrZ(rec.dn));
    if (n < 0) return;

    // 8. Points and values.
    const auto px = [&](double x) { return x * pl.sc + (target == -1 ? pl.ox : 0); };
    const auto py = [&](double y) { return y * pl.sc + (target == -1 ? pl.oy : 0); };
    double p0x = 0, p0y = 0, p1x = 0, p1y = 0, p3x = 0, p3y = 0, p4x = 0, p4y = 0, p5x = 0, p5y = 0;
    bool f3 = false, f4 = false, f5 = false;
    double hlen = 0, ang = 0, sang = 0;
    if (kind == 0 || kind == 4) {
        p0x = dl.x2, p0y = dl.y2;
        p1x = (dl.x1 + dl.x2) / 2, p1y = (dl.y1 + dl.y2) / 2;
        p3x = dl.h1x1, p3y = dl.h1y1;
        p4x = dl.h2x1, p4y = dl.h2y1;
        f3 = f4 = true;
        hlen = -1;
        ang = RoundE12(GetAngle(dl.x1 - dl.x2, dl.y1 - dl.y2) * kToDeg);
        if (SameReal(ang, 180) || SameReal(ang, 360)) ang = 0;
        sang = RoundE12(GetAngle(mj.end_x - mj.start_x, mj.end_y - mj.start_y) * kToDeg);
    } else if (kind == 1 || kind == 2) {
        p0x = dd.x1, p0y = dd.y1;
        p1x = (dd.x1 + dd.x2) / 2, p1y = (dd.y1 + dd.y2) / 2;
        p5x = dd.x2, p5y = dd.y2;
        f5 = true;
    } else {
        double d = dc.ea - dc.sa;
        if (d < 0) d += 360;
        const double mid = (dc.sa + d / 2) * kToRad;
        p0x = p1x = dc.x + dc.r * std::cos(mid);
        p0y = p1y = dc.y + dc.r * std::sin(mid);
        p3x = dc.h1x1, p3y = dc.h1y1;
        p4x = dc.h2x1, p4y = dc.h2y1;
        p5x = dc.x, p5y = dc.y;
        f3 = f4 = f5 = true;
        hlen = -1;
    }

    // 9.
    if (target == -1) {
        m.AddDim(pl.sp, ly, co, tp, wd, n, st, ba, f3, f4, f5, false, px(p0x), py(p0y), px(p1x), py(p1y), px(p3x),
                 py(p3y), px(p4x), py(p4y), px(p5x), py(p5y), 0, 0, hlen, ang, -1, sang, u"", ps);
    } else {
        m.AddBlockDim(target, pl.sp, ly, co, tp, wd, n, st, ba, f3, f4, f5, false, px(p0x), py(p0y), px(p1x),
                      py(p1y), px(p3x), py(p3y), px(p4x), py(p4y), px(p5x), py(p5y), 0, 0, hlen, ang, -1, sang, u"",
                      ps);
    }
}

}  // namespace SaveUnit
