#pragma once

// Paper-space drawings built in memory, and the checks that the tests of
// paper space share: what lies in a viewport's groups lies inside its window.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/RunState.h"
#include "dxfread/DxfColorTable.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"

namespace papertest {

using namespace LoadUnit;

inline TDXFEntAttributeField At(const std::u16string& layer = u"0")
{
    TDXFEntAttributeField a;
    a.laynam = layer;
    return a;
}

template <class T>
void Put(TDXFEntityInfoField& e, std::vector<T> TDXFEntityInfoField::*list, int et, const T& r)
{
    (e.*list).push_back(r);
    e.eNo.push_back({et, static_cast<int>((e.*list).size()) - 1});
}

inline void Line(TDXFEntityInfoField& e, double x1, double y1, double x2, double y2, const std::u16string& l = u"0")
{
    TDXFEntLineField r;
    r.at = At(l);
    r.p1 = {x1, y1, 0};
    r.p2 = {x2, y2, 0};
    Put(e, &TDXFEntityInfoField::eLine, ekLine, r);
}
inline void Point(TDXFEntityInfoField& e, double x, double y, const std::u16string& l = u"0")
{
    TDXFEntPointField r;
    r.at = At(l);
    r.pt = {x, y, 0};
    Put(e, &TDXFEntityInfoField::ePoint, ekPoint, r);
}
inline void Circle(TDXFEntityInfoField& e, double x, double y, double ra, const std::u16string& l = u"0")
{
    TDXFEntCircleField r;
    r.at = At(l);
    r.pt = {x, y, 0};
    r.ra = ra;
    Put(e, &TDXFEntityInfoField::eCirc, ekCircle, r);
}
inline void Arc(TDXFEntityInfoField& e, double x, double y, double ra, double sa, double ea,
                const std::u16string& l = u"0")
{
    TDXFEntArcField r;
    r.at = At(l);
    r.pt = {x, y, 0};
    r.ra = ra;
    r.sa = sa;
    r.ea = ea;
    Put(e, &TDXFEntityInfoField::eArc, ekArc, r);
}
// Parameters in radians; (ax, ay) the end of the major axis from the centre.
inline void Ellipse(TDXFEntityInfoField& e, double x, double y, double ax, double ay, double he, double sa, double ea,
                    const std::u16string& l = u"0")
{
    TDXFEntEllipseField r;
    r.at = At(l);
    r.pt = {x, y, 0};
    r.pa = {ax, ay, 0};
    r.he = he;
    r.sa = sa;
    r.ea = ea;
    Put(e, &TDXFEntityInfoField::eElli, ekEllipse, r);
}
inline void XLine(TDXFEntityInfoField& e, bool ray, double x, double y, double dx, double dy,
                  const std::u16string& l = u"0")
{
    TDXFEntXLineField r;
    r.at = At(l);
    r.pt = {x, y, 0};
    r.pd = {dx, dy, 0};
    if (ray) {
        Put(e, &TDXFEntityInfoField::eRay, ekRay, r);
    } else {
        Put(e, &TDXFEntityInfoField::eXLine, ekXLine, r);
    }
}
inline TDXFEntViewPortField& ViewPort(TDXFEntityInfoField& e, double cx, double cy, double w, double h, double vx,
                                      double vy, double vh, const std::u16string& l = u"VP")
{
    TDXFEntViewPortField r;
    r.at = At(l);
    r.pc = {cx, cy, 0};
    r.pw = w;
    r.ph = h;
    r.vc = {vx, vy};
    r.vh = vh;
    Put(e, &TDXFEntityInfoField::eView, ekViewPort, r);
    return e.eView.back();
}
inline void Insert(TDXFEntityInfoField& e, const std::u16string& name, double x, double y, double sx = 1,
                   double sy = 1, double angle = 0, const std::u16string& l = u"0")
{
    TDXFEntInsertField r;
    r.at = At(l);
    r.nam = name;
    r.pt = {x, y, 0};
    r.sc = {sx, sy, 1};
    r.ia = angle;
    Put(e, &TDXFEntityInfoField::eInst, ekInsert, r);
}

// TEXT with left baseline alignment unless f2/f3 say otherwise.
inline TDXFEntTextField& Text(TDXFEntityInfoField& e, double x, double y, double h, const std::u16string& s,
                              double deg = 0, const std::u16string& l = u"0")
{
    TDXFEntTextField r;
    r.at = At(l);
    r.p1 = {x, y, 0};
    r.p2 = {x, y, 0};
    r.mh = h;
    r.ma = deg;
    r.ms = s;
    Put(e, &TDXFEntityInfoField::eDText, ekText, r);
    return e.eDText.back();
}
// ATTDEF (def true) or ATTRIB with attribute flags f0.
inline TDXFEntAttTextField& AttText(TDXFEntityInfoField& e, bool def, double x, double y, double h,
                                    const std::u16string& s, int f0, const std::u16string& l = u"0")
{
    TDXFEntAttTextField r;
    r.at = At(l);
    r.p1 = {x, y, 0};
    r.p2 = {x, y, 0};
    r.mh = h;
    r.ms = s;
    r.f0 = f0;
    if (def) {
        Put(e, &TDXFEntityInfoField::eAtdef, ekAttDef, r);
        return e.eAtdef.back();
    }
    Put(e, &TDXFEntityInfoField::eAText, ekAttrib, r);
    return e.eAText.back();
}
// MTEXT along the x axis, attached at its top left.
inline TDXFEntMultiTextField& MText(TDXFEntityInfoField& e, double x, double y, double h, double width,
                                    const std::u16string& s, const std::u16string& l = u"0")
{
    TDXFEntMultiTextField r;
    r.at = At(l);
    r.pt = {x, y, 0};
    r.pd = {1, 0, 0};
    r.mh = h;
    r.mw = width;
    r.ms = s;
    Put(e, &TDXFEntityInfoField::eMText, ekMText, r);
    return e.eMText.back();
}
// The IMAGEDEF of handle hd, copied as df.
inline void ImageDef(int hd, const std::u16string& df, const std::u16string& src = u"C:\\img\\pic.png")
{
    TDXFImageDefField d;
    d.hnd = hd;
    d.sfnam = src;
    d.dfnam = df;
    DXFmodel->ImgDefInfo.ImgDef.push_back(d);
}
// IMAGE of w x h pixels whose U vector is (ux, uy); V is (−uy, ux).
inline TDXFEntImageField& Image(TDXFEntityInfoField& e, int hd, double x, double y, double ux, double uy, double w,
                                double h, const std::u16string& l = u"0")
{
    TDXFEntImageField r;
    r.at = At(l);
    r.pt = {x, y, 0};
    r.ud = {ux, uy, 0};
    r.vd = {-uy, ux, 0};
    r.sz = {w, h};
    r.hd = hd;
    Put(e, &TDXFEntityInfoField::eImage, ekImage, r);
    return e.eImage.back();
}

// A vertex of a light-weight polyline: position, bulge, start and end width.
struct LwVertex {
    double x = 0, y = 0, bulge = 0, ws = 0, we = 0;
};
inline TDXFEntLwPolyLineField& LwPoly(TDXFEntityInfoField& e, const std::vector<LwVertex>& vs, bool closed = false,
                                      double width = 0, const std::u16string& l = u"0")
{
    TDXFEntLwPolyLineField r;
    r.at = At(l);
    r.pf = closed ? 1 : 0;
    r.wd = width;
    for (const LwVertex& v : vs) {
        TDXFEntLVertexField lv;
        lv.pv = {v.x, v.y};
        lv.ta = v.bulge;
        lv.ws = v.ws;
        lv.we = v.we;
        r.vp.push_back(lv);
    }
    r.vc = static_cast<int>(vs.size());
    Put(e, &TDXFEntityInfoField::eLPoly, ekLwPolyLine, r);
    return e.eLPoly.back();
}
// A POLYLINE of flags pf whose vertices (x, y, vertex flags) follow.
struct PVertex {
    double x = 0, y = 0;
    int vf = 0;
    int i1 = 0, i2 = 0, i3 = 0, i4 = 0;
};
inline TDXFEntPLineField& PLine(TDXFEntityInfoField& e, int pf, const std::vector<PVertex>& vs,
                                const std::u16string& l = u"0")
{
    TDXFEntPLineField r;
    r.at = At(l);
    r.pf = pf;
    for (const PVertex& v : vs) {
        TDXFEntVertexField pv;
        pv.pv = {v.x, v.y, 0};
        pv.vf = v.vf;
        pv.i1 = v.i1, pv.i2 = v.i2, pv.i3 = v.i3, pv.i4 = v.i4;
        r.vp.push_back(pv);
    }
    Put(e, &TDXFEntityInfoField::ePLine, ekPLine, r);
    return e.ePLine.back();
}
// TRACE, SOLID (et ekTrace, ekSolid) or 3DFACE (ek3DFace) with corners c.
inline void Fill(TDXFEntityInfoField& e, int et, const std::array<T2DPoint, 4>& c, const std::u16string& l = u"0")
{
    if (et == ek3DFace) {
        TDXFEnt3DFaceField r;
        r.at = At(l);
        r.p1 = {c[0].x, c[0].y, 0};
        r.p2 = {c[1].x, c[1].y, 0};
        r.p3 = {c[2].x, c[2].y, 0};
        r.p4 = {c[3].x, c[3].y, 0};
        Put(e, &TDXFEntityInfoField::e3Face, et, r);
        return;
    }
    TDXFEntTraceField r;
    r.at = At(l);
    r.p1 = {c[0].x, c[0].y, 0};
    r.p2 = {c[1].x, c[1].y, 0};
    r.p3 = {c[2].x, c[2].y, 0};
    r.p4 = {c[3].x, c[3].y, 0};
    Put(e, et == ekTrace ? &TDXFEntityInfoField::eTrace : &TDXFEntityInfoField::eSolid, et, r);
}
// A HATCH of one polygon: a solid fill, or lines at angle 45 degrees every
// spacing units.
inline TDXFEntHatchField& Hatch(TDXFEntityInfoField& e, const std::vector<T2DPoint>& outline, bool solid,
                                double spacing = 1, const std::u16string& l = u"0")
{
    TDXFEntHatchField r;
    r.at = At(l);
    r.hf = solid ? 1 : 0;
    TDXFEntHatchBoundaryField b;
    b.tp = 2;
    for (const T2DPoint& p : outline) b.pv.push_back({p, 0});
    r.bd.push_back(b);
    r.bon = 1;
    if (!solid) {
        TDXFEntHatchPatternField f;
        f.an = 45;
        const double a = 135 * std::numbers::pi / 180;
        f.dp = {spacing * std::cos(a), spacing * std::sin(a)};
        r.p.push_back(f);
    }
    Put(e, &TDXFEntityInfoField::eHatch, ekHatch, r);
    return e.eHatch.back();
}
// The multiline style "TWO": elements at offsets 0.5 (colour 1, line type
// "DASHED") and -0.5 (colour 3), filled in colour 5 when fill is set.
inline void TwoLineStyle(bool fill)
{
    TDXFMLineStyleField s;
    s.nam = u"TWO";
    s.col = 5;
    s.fl = fill ? 1 : 0;
    TDXFMLineStyleEntityField a;
    a.ofs = 0.5;
    a.col = 1;
    a.ltpnam = u"DASHED";
    TDXFMLineStyleEntityField b;
    b.ofs = -0.5;
    b.col = 3;
    s.e = {a, b};
    DXFmodel->MLinesInfo.MLineStl.push_back(s);
}
// A multiline of style "TWO" along straight vertices, joined square.
inline TDXFEntMultiLineField& MLine(TDXFEntityInfoField& e, const std::vector<T2DPoint>& vs,
                                    const std::u16string& l = u"0")
{
    TDXFEntMultiLineField r;
    r.at = At(l);
    r.st = u"TWO";
    r.sc = 1;
    r.mf = 4 | 8;  // no caps
    r.en = 2;
    for (std::size_t i = 0; i < vs.size(); ++i) {
        TDXFEntMVertexField v;
        v.pv = {vs[i].x, vs[i].y, 0};
        const T2DPoint& a = vs[i + 1 < vs.size() ? i : i - 1];
        const T2DPoint& b = vs[i + 1 < vs.size() ? i + 1 : i];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        v.pd = {(b.x - a.x) / len, (b.y - a.y) / len, 0};
        v.pc = {-v.pd.y, v.pd.x, 0};
        v.e.resize(2);
        // Offset along the miter, then where the element's line starts.
        v.e[0].e = {0.5, 0};
        v.e[1].e = {-0.5, 0};
        r.vp.push_back(v);
    }
    r.vc = static_cast<int>(vs.size());
    Put(e, &TDXFEntityInfoField::eMLine, ekMLine, r);
    return e.eMLine.back();
}

// A form with an empty drawing and a DXF model holding the paper block
// (block 0), ready for paper-space passes.
class PaperFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitDXFColorTable();
        form.JWW1 = std::make_unique<TJwwData>();
        form.JWW1->DataDefaultSet();
        CreateDXFmodel();
        TDXFTableLayerField zero;
        zero.nam = u"0";
        zero.col = 7;
        DXFmodel->TableInfo.Layer.push_back(zero);
        Block(u"$KR_Paper_Area_Works");
    }
    void TearDown() override
    {
        FreeDXFmodel();
        ResetRunState();
    }

public:

    // A block: its index; its entities are Mem(index).
    int Block(const std::u16string& name, const T3DPoint& ip = {})
    {
        TDXFBlockField& b = DXFmodel->BlockInfo.Block.emplace_back();
        b.nam = b.blknam = name;
        b.ip = ip;
        return static_cast<int>(DXFmodel->BlockInfo.Block.size()) - 1;
    }
    TDXFEntityInfoField& Mem(int b) { return DXFmodel->BlockInfo.Block[static_cast<std::size_t>(b)].mem; }
    TDXFEntityInfoField& Sheet() { return Mem(0); }
    TDXFEntityInfoField& ModelSpace() { return DXFmodel->EntityInfo; }

    TJwwData& Doc() { return *form.JWW1; }
    void Run() { form.Proc1b(); }

    TForm1 form;
};

// The viewport whose groups hold group g, or -1.
inline int ViewPortOfGroup(const TForm1& f, int g)
{
    if (g == f.llgrp) return -1;
    for (int v = 0; v < f.wvpn; ++v) {
        const TWorkViewPortField& w = f.wvp[static_cast<std::size_t>(v)];
        if (g >= w.lg1 && g <= w.lg2) return v;
    }
    return -1;
}

// Sample points of an arc record (73 along its sweep).
inline std::vector<T2DPoint> ArcSamples(const TEntJwwEnko& a)
{
    std::vector<T2DPoint> r;
    const double c = std::cos(a.radKatamukiKaku), s = std::sin(a.radKatamukiKaku);
    for (int i = 0; i <= 72; ++i) {
        const double t = a.radKaishiKaku + i * a.radEnkoKaku / 72;
        const double x = a.dHankei * std::cos(t), y = a.dHankei * a.dHenpeiRitsu * std::sin(t);
        r.push_back({a.start_x + x * c - y * s, a.start_y + x * s + y * c});
    }
    return r;
}

// Every point of the lines, arcs (sampled) and points in a viewport's groups
// lies inside or on its window, within 1e-9 of the window's larger side
// plus 1e-15 of the figures' size (figure: the largest coordinate a figure
// had before it was cut). Answers how many points were checked.
inline int ExpectInsideWindows(const TForm1& f, const std::vector<TEntJwwLine>& lines,
                               const std::vector<TEntJwwEnko>& arcs, const std::vector<TEntJwwTen>& points,
                               double figure, const std::string& what)
{
    int checked = 0;
    auto check = [&](int g, double x, double y) {
        const int v = ViewPortOfGroup(f, g);
        if (v < 0) return;
        const TWorkViewPortField& w = f.wvp[static_cast<std::size_t>(v)];
        const double tol = 1e-9 * std::max(w.vx2 - w.vx1, w.vy2 - w.vy1) + 1e-15 * figure;
        ++checked;
        EXPECT_TRUE(x >= w.vx1 - tol && x <= w.vx2 + tol && y >= w.vy1 - tol && y <= w.vy2 + tol)
            << what << ": (" << x << ", " << y << ") outside the window of viewport " << v + 1 << " ("
            << w.vx1 << ", " << w.vy1 << ")-(" << w.vx2 << ", " << w.vy2 << ")";
    };
    for (const TEntJwwLine& l : lines) {
        check(l.att.nGLayer, l.start_x, l.start_y);
        check(l.att.nGLayer, l.end_x, l.end_y);
    }
    for (const TEntJwwEnko& a : arcs) {
        for (const T2DPoint& p : ArcSamples(a)) check(a.att.nGLayer, p.x, p.y);
    }
    for (const TEntJwwTen& p : points) check(p.att.nGLayer, p.start_x, p.start_y);
    return checked;
}

// The four corners of a text's box as the drawing holds it: from its start
// to its end point, as thick as its height (for vertical writing, its
// width); of an image text, the frame its own numbers give.
inline std::array<T2DPoint, 4> MojiCorners(const TEntJwwMoji& m)
{
    const double a = m.degKakudo * std::numbers::pi / 180;
    const double ux = std::cos(a), uy = std::sin(a);
    T2DPoint s{m.start_x, m.start_y}, e{m.end_x, m.end_y};
    double thick = (m.att.sFlg & 4) != 0 ? m.dSizeX : m.dSizeY;
    if (m.str.rfind(u"^@BM", 0) == 0) {
        // "^@BM" name "," w "," h ",0,0,1," angle
        std::vector<double> nums;
        std::size_t p = m.str.find(u',');
        while (p != std::u16string::npos) {
            const std::size_t q = m.str.find(u',', p + 1);
            const std::u16string part = m.str.substr(p + 1, q == std::u16string::npos ? std::u16string::npos : q - p - 1);
            std::string a8(part.begin(), part.end());
            nums.push_back(std::stod(a8));
            p = q;
        }
        const double w = nums.size() > 0 ? nums[0] : 0;
        thick = nums.size() > 1 ? nums[1] : 0;
        e = {s.x + w * ux, s.y + w * uy};
    }
    const double vx = -uy * thick, vy = ux * thick;
    return {s, e, T2DPoint{e.x + vx, e.y + vy}, T2DPoint{s.x + vx, s.y + vy}};
}

// Every text and image of a viewport's groups lies inside its window, as
// ExpectInsideWindows holds it for lines. Answers how many were checked.
inline int ExpectTextsInsideWindows(const TForm1& f, const std::vector<TEntJwwMoji>& texts, const std::string& what)
{
    int checked = 0;
    for (const TEntJwwMoji& m : texts) {
        const int v = ViewPortOfGroup(f, m.att.nGLayer);
        if (v < 0) continue;
        const TWorkViewPortField& w = f.wvp[static_cast<std::size_t>(v)];
        double tol = 1e-9 * std::max(w.vx2 - w.vx1, w.vy2 - w.vy1);
        if (m.str.rfind(u"^@BM", 0) == 0) {
            // An image text holds its sizes and angle to four decimals.
            const std::array<T2DPoint, 4> c = MojiCorners(m);
            tol += 1e-4 + 1e-6 * (std::hypot(c[1].x - c[0].x, c[1].y - c[0].y) +
                                  std::hypot(c[3].x - c[0].x, c[3].y - c[0].y));
        }
        ++checked;
        for (const T2DPoint& p : MojiCorners(m)) {
            EXPECT_TRUE(p.x >= w.vx1 - tol && p.x <= w.vx2 + tol && p.y >= w.vy1 - tol && p.y <= w.vy2 + tol)
                << what << ": text \"" << std::string(m.str.begin(), m.str.end()) << "\" corner (" << p.x << ", "
                << p.y << ") outside the window of viewport " << v + 1;
        }
    }
    return checked;
}

// The points of a solid: its corners, or samples of the arc of an arc
// solid (pen style above 100: centre, radius, flatness, tilt, start and
// sweep in its eight numbers).
inline std::vector<T2DPoint> SolidPoints(const TEntJwwSolid& s)
{
    if (s.att.nPenStyle <= 100) {
        return {{s.start_x, s.start_y}, {s.end_x, s.end_y}, {s.DPoint2_x, s.DPoint2_y}, {s.DPoint3_x, s.DPoint3_y}};
    }
    TEntJwwEnko a;
    a.start_x = s.start_x;
    a.start_y = s.start_y;
    a.dHankei = s.end_x;
    a.dHenpeiRitsu = s.end_y;
    a.radKatamukiKaku = s.DPoint2_x;
    a.radKaishiKaku = s.DPoint2_y;
    a.radEnkoKaku = s.DPoint3_x;
    return ArcSamples(a);
}

// The solids' points in a viewport's groups lie inside or on its window, as
// ExpectInsideWindows checks lines; and none holds a number that is not
// finite. Answers how many points were checked.
inline int ExpectSolidsInsideWindows(const TForm1& f, const std::vector<TEntJwwSolid>& solids, double figure,
                                     const std::string& what)
{
    int checked = 0;
    for (const TEntJwwSolid& s : solids) {
        for (double x : {s.start_x, s.start_y, s.end_x, s.end_y, s.DPoint2_x, s.DPoint2_y, s.DPoint3_x, s.DPoint3_y}) {
            EXPECT_TRUE(std::isfinite(x)) << what << ": a solid holds " << x;
        }
        const int v = ViewPortOfGroup(f, s.att.nGLayer);
        if (v < 0) continue;
        const TWorkViewPortField& w = f.wvp[static_cast<std::size_t>(v)];
        const double tol = 1e-9 * std::max(w.vx2 - w.vx1, w.vy2 - w.vy1) + 1e-15 * figure;
        for (const T2DPoint& p : SolidPoints(s)) {
            ++checked;
            EXPECT_TRUE(p.x >= w.vx1 - tol && p.x <= w.vx2 + tol && p.y >= w.vy1 - tol && p.y <= w.vy2 + tol)
                << what << ": solid point (" << p.x << ", " << p.y << ") outside the window of viewport " << v + 1;
        }
    }
    return checked;
}

}  // namespace papertest
