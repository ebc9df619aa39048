// The entities of a JWC drawing or JWK symbol, kind by kind: images, lines,
// joined polylines, arcs, texts, points and (JWC) temporary points. Values
// that are not finite, and curves without a positive size, are left out, so
// that a corrupt document puts nothing unreadable into the file.
#include <cmath>
#include <numbers>
#include <string>

#include "common/Geometry.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "common/TextWidth.h"
#include "dxfwrite/ExportImage.h"
#include "dxfwrite/JwDocExport.h"
#include "dxfwrite/JwOldExport.h"
#include "dxfwrite/SaveAttrMap.h"
#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveModel.h"
#include "jwother/JwcData.h"

namespace SaveUnit {

namespace {

// The line type that marks auxiliary lines; LineLayer sends them to the auxiliary layer instead of
// their own.
constexpr int kAuxLtype = 9;
// Bit of flg1 that makes a text vertical.
constexpr uint8_t kVerticalText = 0x20;
// Line flags: a piece of a curve (flg2 0x40 or 0x80, both on its last
// piece), and a piece never joined (0x20 in flg2 or flg3).
constexpr uint8_t kCurvePiece = 0x40;
constexpr uint8_t kCurveEnd = 0x80;
constexpr uint8_t kNoJoin = 0x20;
constexpr int kExtentSteps = 32;
// Tolerance in degrees handed to NormalizeDegTol for the angles of arcs.
constexpr double kAngleTol = 0.0001;
// The one font these documents know.
constexpr char16_t kFont[] = u"ＭＳ ゴシック";

int LayerOf(int lay) { return lay + kFirstJwLayer; }
int LineLayer(int lay, int typ) { return typ == kAuxLtype ? kHojoLayer : LayerOf(lay); }

}  // namespace

// Writes the entities in a fixed order: images, lines, joined polylines, arcs, texts, points,
// temporary points. The group scales of a drawing are handed to the model before any of them.
void TJwOldDXFExport::DXFOutEntities(const std::filesystem::path& FName) {
    TDXFmodel& m = *SaveDXFmodel;
    if (jwc_) {
        for (int g = 0; g < 16; ++g) m.deLgp[static_cast<std::size_t>(g)].sc = RoundKeta(6, 2, GroupScale(g));
        m.SetLgp(DxfBaseGroup, DxfMaxGroup);
    }
    // The text list is walked twice: image texts here, and the rest near the end, where OutMoji
    // skips the image texts.
    for (const TEntJwcMoji2& t : mojis_)
        if (IsImageText(t.s)) OutImage(t, FName);

    m.Pw_Init();
    // Number of the curve being collected; pieces with the same number belong together.
    int curve = 1;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const TEntJwcLine& l = lines_[i];
        const bool piece = (l.flg2 & (kCurvePiece | kCurveEnd)) != 0;
        if (DxfPolyJoin && piece && !(l.flg2 & kNoJoin) && !(l.flg3 & kNoJoin)) {
            m.Pw_AddEnt(curve, static_cast<int>(i), 1, l.lay, l.col, l.typ, 0, l.x1, l.y1, l.x2, l.y2, 0);
            // Only the last piece carries both flags. Three pieces flagged 0x40, 0x40 and 0xC0 all
            // get number 1, and the next piece starts number 2.
            if ((l.flg2 & (kCurvePiece | kCurveEnd)) == (kCurvePiece | kCurveEnd)) ++curve;
        } else {
            OutLine(l);
        }
    }
    // Joining has to wait until all lines are read, since the loop above only collects the pieces.
    if (DxfPolyJoin) OutPLines();
    for (const TEntJwcArc2& a : arcs_) OutArc(a);
    for (const TEntJwcMoji2& t : mojis_) OutMoji(t);
    for (const TEntJwcTen& t : tens_) OutTen(t);
    for (const TEntJwcVten& t : vtens_) OutVten(t);
    // This comes last because the entities report their extents while they are written.
    if (jwc_ && DxfSpaceModeUsed() == 1) m.SetVPortArea();
}

void TJwOldDXFExport::OutImage(const TEntJwcMoji2& t, const std::filesystem::path& FName) {
    TJwImageText img;
    // Neither document has a work folder: images kept there are left out.
    if (!AllFinite(t.x1, t.y1) || !MeasureImageText(t.s, nullptr, img)) return;
    const TJwPlace pl = Place(t.lay);
    // The fractions 0 and 1 along both sides give the four corners of the image.
    for (const double s : {0.0, 1.0})
        for (const double u : {0.0, 1.0}) pl.Extent(img.CornerX(t.x1, s, u), img.CornerY(t.y1, s, u));
    AddImageText(img, -1, pl.sp, LayerOf(t.lay), pl.X(t.x1), pl.Y(t.y1), SizeScale(pl), FName);
}

void TJwOldDXFExport::OutLine(const TEntJwcLine& l) {
    if (!AllFinite(l.x1, l.y1, l.x2, l.y2) || SamePoint(l.x1, l.y1, l.x2, l.y2)) return;
    const TJwPlace pl = Place(l.lay);
    const double x1 = pl.X(l.x1), y1 = pl.Y(l.y1), x2 = pl.X(l.x2), y2 = pl.Y(l.y2);
    // Placement can overflow, so the placed values are tested too, before the extents are touched:
    // a dropped line leaves no trace in them.
    if (!AllFinite(x1, y1, x2, y2)) return;
    pl.Extent(l.x1, l.y1);
    pl.Extent(l.x2, l.y2);
    SaveDXFmodel->AddLine(pl.sp, LineLayer(l.lay, l.typ), JwcColtoDXFColor(l.col), JwcLtypetoDXFLtype(l.typ), 0, x1,
                          y1, x2, y2);
}

void TJwOldDXFExport::OutPLines() {
    TDXFmodel& m = *SaveDXFmodel;
    m.Pw_Sort();
    for (TDXF_PolyWorkSub& p : m.dpw2) {
        // A layer outside 0 to 255 is treated as layer 0.
        const int lay = p.lay >= 0 && p.lay <= 255 ? p.lay : 0;
        const TJwPlace pl = Place(lay);
        bool finite = true;
        // The points are overwritten with their placed values, so Extent must see them first and
        // the loop may run only once per polyline. The value v.a is checked but not scaled.
        for (TDXF_PLinePoint& v : p.v) {
            pl.Extent(v.x, v.y);
            v.x = pl.X(v.x);
            v.y = pl.Y(v.y);
            finite = finite && AllFinite(v.x, v.y, v.a);
        }
        if (!finite || p.v.size() < 2) continue;
        m.AddPLine(pl.sp, LineLayer(lay, p.ltp), JwcColtoDXFColor(p.col), JwcLtypetoDXFLtype(p.ltp), 0, 0, 0, false,
                   p.n(), p.v);
    }
    m.Pw_Init();
}

void TJwOldDXFExport::OutArc(const TEntJwcArc2& a) {
    if (!AllFinite(a.x, a.y, a.st, a.et, a.tt) || !CurveSizeOk(a.r, a.h)) return;
    const double s = NormalizeDegTol(a.st, kAngleTol);
    // The document stores an end angle and the model wants a sweep. From 350 to 20 degrees the
    // difference is -330, which normalizes to 30.
    const double d = NormalizeDegTol(a.et - s, kAngleTol);
    const double k = NormalizeDegTol(a.tt, kAngleTol);
    // A flatness within 1e-6 of 1 is set to exactly 1, so that rounding does not turn a circle
    // into an ellipse.
    const double f = std::fabs(a.h - 1) <= 1e-6 ? 1.0 : static_cast<double>(a.h);
    const TJwPlace pl = Place(a.lay);
    // A symbol's radius is written as it stands, while a drawing's is scaled with its coordinates.
    const double r = jwk_ ? a.r : a.r * pl.sc;
    if (!CurveFits(pl.X(a.x), pl.Y(a.y), r, f)) return;
    if (pl.vp >= 0) {
        // A sweep of nearly 0 means the whole curve, which gives steps of 360 / 32 = 11.25
        // degrees.
        const double step = (std::fabs(d) <= 1e-6 ? 360.0 : d) / kExtentSteps;
        for (int i = 0; i <= kExtentSteps; ++i) {
            double x = 0, y = 0;
            EllipsePoint(a.x, a.y, a.r, f, k * kDegToRadExact, (s + i * step) * kDegToRadExact, x, y);
            pl.Extent(x, y);
        }
    }
    SaveDXFmodel->AddArc(pl.sp, LineLayer(a.lay, a.typ), JwcColtoDXFColor(a.col), JwcLtypetoDXFLtype(a.typ), 0,
                         pl.X(a.x), pl.Y(a.y), r, f, s, d, k);
}

void TJwOldDXFExport::OutMoji(const TEntJwcMoji2& t) {
    if (IsImageText(t.s) || !AllFinite(t.x1, t.y1, t.x2, t.y2) || SamePoint(t.x1, t.y1, t.x2, t.y2)) return;
    const TEntJwcMojiType& kind = Kind(t.no);
    // The style number is limited to 1 to 10; anything else uses 1.
    const int no = t.no >= 1 && t.no <= 10 ? t.no : 1;
    const TJwPlace pl = Place(t.lay);
    // A symbol's coordinates stay as they are, its sizes are scaled; a
    // drawing's sizes are scaled with its coordinates when placed.
    const double pre = jwk_ ? symbolScale_ : 1.0;
    const double post = jwk_ ? 1.0 : pl.sc;
    // Text kinds keep their sizes in tenths, so a width of 30 becomes 3 before scaling.
    double w = kind.width * 0.1 * pre, h = kind.height * 0.1 * pre;
    const double dist = kind.dist * 0.1 * pre;
    const double a = GetAngle(t.x2 - t.x1, t.y2 - t.y1);
    const double ux = std::cos(a), uy = std::sin(a);
    const double vx = std::cos(a + std::numbers::pi / 2), vy = std::sin(a + std::numbers::pi / 2);
    // The text is centred on the middle of its stored base line. Its length is measured from the
    // characters and not taken from the stored ends, which give only direction and position.
    const double mx = (static_cast<double>(t.x1) + t.x2) / 2, my = (static_cast<double>(t.y1) + t.y2) / 2;
    const double c0 = GetMojiLen(t.s, w, dist) / 2;
    for (const double side : {-1.0, 1.0}) {
        pl.Extent(mx + side * c0 * ux, my + side * c0 * uy);
        pl.Extent(mx + side * c0 * ux + h / 2 * vx, my + side * c0 * uy + h / 2 * vy);
    }
    // Style 2 * no is horizontal and the next one vertical: number 3 uses 6 and 7.
    int style = 2 * no;
    int flags = 0;
    double c = c0;
    std::u16string font = kFont;
    double ox = 0, oy = 0;
    if (t.flg1 & kVerticalText) {
        ++style;
        flags = 1;
        std::swap(w, h);
        // The length is measured again because w now holds the former height. The extents above
        // keep the length c0 of the unswapped size.
        c = GetMojiLenFix(t.s, w, dist) / 2;
        // The vertical font, so that a style chosen by its font is the
        // vertical one.
        font = u"@" + font;
        // Shifts the base line sideways by half of the new h, the former width, as for texts in
        // DXFOutMoji.
        if (DxfMojiStyle < 2) {
            ox = h / 2 * vx;
            oy = h / 2 * vy;
        }
    }
    const double x1 = pl.X(mx - c * ux + ox), y1 = pl.Y(my - c * uy + oy);
    const double x2 = pl.X(mx + c * ux + ox), y2 = pl.Y(my + c * uy + oy);
    w *= post;
    h *= post;
    const double d = dist * post;
    if (!AllFinite(x1, y1, x2, y2, w, h, d)) return;
    SaveDXFmodel->AddMoji(pl.sp, LayerOf(t.lay), JwcColtoDXFColor(kind.penNo), style, 2, flags, x1, y1, x2, y2, w, h,
                          d, a * kRadToDeg, font, t.s);
}

void TJwOldDXFExport::OutTen(const TEntJwcTen& t) {
    const TJwPlace pl = Place(t.lay);
    const double x = pl.X(t.x), y = pl.Y(t.y), size = SizeScale(pl);
    if (!AllFinite(x, y, size)) return;
    pl.Extent(t.x, t.y);
    SaveDXFmodel->AddTen(pl.sp, LayerOf(t.lay), JwcColtoDXFColor(t.col), 0, 0, x, y, 0, size);
}

// Writes a temporary point as a whole circle on the auxiliary layer. When TempPointRadius returns
// false, neither the circle nor its extent is recorded.
void TJwOldDXFExport::OutVten(const TEntJwcVten& t) {
    const TJwPlace pl = Place(t.lay);
    const double x = pl.X(t.x), y = pl.Y(t.y);
    double r = 0;
    if (!TempPointRadius(pl, x, y, r)) return;
    pl.Extent(t.x, t.y);
    SaveDXFmodel->AddArc(pl.sp, kHojoLayer, 0, 0, 0, x, y, r, 1, 0, 0, 0);
}

}  // namespace SaveUnit
