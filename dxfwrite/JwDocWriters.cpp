// The writers that turn one Jw_cad entity into the add calls of the output
// model: lines, arcs, points, texts, image texts, solids (circular ones
// included) and block inserts. Each works out its placement, its DXF
// attributes and its points, and adds the entity only when every value it
// writes is finite, so that a hostile drawing can put nothing unreadable
// into the file.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Geometry.h"
#include "common/ImageText.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "dxfwrite/ExportImage.h"
#include "dxfwrite/JwDocExport.h"
#include "dxfwrite/JwDocPlace.h"
#include "dxfwrite/SaveAttrMap.h"
#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

// Points of a filled or ring circular solid: 72 pieces.
constexpr int kSolidSteps = 72;
// Outline points of a curve for the viewport extents: 32 pieces.
constexpr int kExtentSteps = 32;
// How close the shape number of a circular solid must come to 0, 5 or 100 to count as that value.
// A value such as 5.0000001 is 1e-7 away, fails the test and is handled as the tangent case.
constexpr double kShapeTol = 1e-10;
// Bit of sFlg that makes a text vertical.
constexpr uint16_t kVerticalText = 0x20;

// A point in drawing units with the offset dx, dy already added, but before pl.X and pl.Y place
// it.
struct TPt {
    double x = 0, y = 0;
};

bool Finite(const TPt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool Near(double v, double to) { return std::fabs(v - to) <= kShapeTol; }

}  // namespace

// Looks up the DXF colour of a pen and remembers it in penColours_, where -1 marks a slot that has
// not been worked out. A filled slot is not refreshed here, so a pen colour changed after its
// first use would go unnoticed.
int TJwDocDXFExport::PenDXFColour(int pen) {
    // Pens 0-356 cover every Jw_cad pen; anything else is looked up each time.
    constexpr int kPens = 357;
    // This test must stay ahead of the indexing below, since a negative or large pen number would
    // reach outside the table.
    if (pen < 0 || pen >= kPens) return RGBtoDXFColor(GraAtt->GetAttrColcol(pen));
    if (penColours_.size() != kPens) penColours_.assign(kPens, -1);
    int& c = penColours_[static_cast<std::size_t>(pen)];
    if (c < 0) c = RGBtoDXFColor(GraAtt->GetAttrColcol(pen));
    return c;
}

// Same idea as PenDXFColour, for colours given as RGB values: they are too spread out for a table
// by index, so a map holds them.
int TJwDocDXFExport::OwnDXFColour(uint32_t rgb) {
    const auto it = ownColours_.find(rgb);
    if (it != ownColours_.end()) return it->second;
    const int c = RGBtoDXFColor(ColorToAlphaColor(static_cast<int>(rgb)));
    // A drawing of countless colours keeps the table small.
    constexpr std::size_t kMaxOwnColours = 4096;
    // Once the map is full, a new colour is still converted correctly, only again on each call.
    if (ownColours_.size() < kMaxOwnColours) ownColours_.emplace(rgb, c);
    return c;
}

// Writes one line. As in the other writers here, a negative target adds the entity to the space
// pl.sp, and any other value adds it to the block definition with that index. The offset dx, dy
// shifts the entity before it is placed.
void TJwDocDXFExport::DXFOutLine(const TEntJwwLine& r, int target, double dx, double dy) {
    // A line whose ends coincide has no direction or length and is dropped together with the
    // non-finite ones, before it can touch the extents.
    if (!AllFinite(r.start_x, r.start_y, r.end_x, r.end_y) || SamePoint(r.start_x, r.start_y, r.end_x, r.end_y))
        return;
    TDXFmodel& m = *SaveDXFmodel;
    const TEntJwwAttr& a = r.att;
    const TPt p1{r.start_x + dx, r.start_y + dy}, p2{r.end_x + dx, r.end_y + dy};
    // The clip test gets the line's own coordinates, without dx and dy, because Place receives the
    // offset as separate arguments. Passing p1 and p2 to it would count the offset twice.
    const TJwPlace pl = Place(GroupOf(a), target, dx, dy, Group(DxfMaxGroup).adScale,
                                    [&] { return m.Zw_ClipLine(r.start_x, r.start_y, r.end_x, r.end_y); });
    // Extent takes coordinates before placement, so it gets p1.x and not pl.X(p1.x).
    pl.Extent(p1.x, p1.y);
    pl.Extent(p2.x, p2.y);
    // The auxiliary pen may show in the colour or in the line type. Either one sends the line to
    // the auxiliary layer, whatever layer it was drawn on.
    const int ly = a.nPenColor == kPenAux || a.nPenStyle == kPenAux ? kHojoLayer : LayerIndex(a);
    const int co = PenDXFColour(a.nPenColor), tp = JwwLtypetoDXFLtype(a.nPenStyle), wd = GetDXFLineWeight(a.nPenWidth);
    if (target < 0)
        m.AddLine(pl.sp, ly, co, tp, wd, pl.X(p1.x), pl.Y(p1.y), pl.X(p2.x), pl.Y(p2.y));
    else
        m.AddBlockLine(target, pl.sp, ly, co, tp, wd, pl.X(p1.x), pl.Y(p1.y), pl.X(p2.x), pl.Y(p2.y));
}

void TJwDocDXFExport::DXFOutArc(const TEntJwwEnko& r, int target, double dx, double dy) {
    if (!AllFinite(r.start_x, r.start_y, r.radKaishiKaku, r.radEnkoKaku, r.radKatamukiKaku) ||
        !CurveSizeOk(r.dHankei, r.dHenpeiRitsu))
        return;
    TDXFmodel& m = *SaveDXFmodel;
    const TEntJwwAttr& at = r.att;
    // The angles are prepared once, in degrees, so that the clip test, the extents and the written
    // arc all describe the same curve: f is the flatness, s the start, d the sweep and k the tilt.
    const TArcAngles a = PrepArcAngles(r.radKaishiKaku, r.radEnkoKaku, r.radKatamukiKaku, r.dHenpeiRitsu);
    const TPt c{r.start_x + dx, r.start_y + dy};
    const TJwPlace pl = Place(GroupOf(at), target, dx, dy, Group(DxfMaxGroup).adScale, [&] {
        return m.Zw_ClipArc(r.start_x, r.start_y, r.dHankei, a.f, a.s, a.d, a.k);
    });
    // Only the radius takes the placement scale. The flatness is a ratio and the angles do not
    // change under an even scale.
    const double pr = r.dHankei * pl.sc;
    if (!CurveFits(pl.X(c.x), pl.Y(c.y), pr, a.f)) return;
    // The outline is walked only when the placement has a viewport, whose extents need the curve
    // itself: its centre or end points alone would miss the bulge. The 32 steps give 33 points,
    // both ends included.
    if (pl.vp >= 0) {
        const double step = StepSweep(a.d) / kExtentSteps;
        for (int i = 0; i <= kExtentSteps; ++i) {
            TPt q;
            CurvePoint(c.x, c.y, r.dHankei, a, a.s + i * step, q.x, q.y);
            pl.Extent(q.x, q.y);
        }
    }
    const int ly = at.nPenColor == kPenAux || at.nPenStyle == kPenAux ? kHojoLayer : LayerIndex(at);
    const int co = PenDXFColour(at.nPenColor), tp = JwwLtypetoDXFLtype(at.nPenStyle),
              wd = GetDXFLineWeight(at.nPenWidth);
    if (target < 0)
        m.AddArc(pl.sp, ly, co, tp, wd, pl.X(c.x), pl.Y(c.y), pr, a.f, a.s, a.d, a.k);
    else
        m.AddBlockArc(target, pl.sp, ly, co, tp, wd, pl.X(c.x), pl.Y(c.y), pr, a.f, a.s, a.d, a.k);
}

// Writes one point. A temporary point becomes a small circle on the auxiliary layer; any other
// becomes a point entity with a symbol code, an angle and a size.
void TJwDocDXFExport::DXFOutTen(const TEntJwwTen& r, int target, double dx, double dy) {
    if (!AllFinite(r.start_x, r.start_y)) return;
    TDXFmodel& m = *SaveDXFmodel;
    const TEntJwwAttr& at = r.att;
    const TPt p{r.start_x + dx, r.start_y + dy};
    const TJwPlace pl = Place(GroupOf(at), target, dx, dy, Group(DxfMaxGroup).adScale,
                                    [&] { return m.Zw_ClipTen(r.start_x, r.start_y); });
    pl.Extent(p.x, p.y);
    // Only the colour is tested for the auxiliary pen, unlike for lines, because nPenStyle of a
    // point tells whether it is a symbol point.
    const int ly = at.nPenColor == kPenAux ? kHojoLayer : LayerIndex(at);
    const int co = PenDXFColour(at.nPenColor);
    int wd = GetDXFLineWeight(at.nPenWidth);
    const double x = pl.X(p.x), y = pl.Y(p.y);
    if (r.bKariten == 1) {
        // Colour and line type as the layer's.
        double rad = 0;
        // TempPointRadius supplies the radius through rad; when it returns false the point is left
        // out. The arc arguments 1, 0, 0, 0 are flatness, start, sweep and tilt, where a sweep of
        // 0 means the whole circle.
        if (!TempPointRadius(pl, x, y, rad)) return;
        if (target < 0)
            m.AddArc(pl.sp, kHojoLayer, 0, 0, wd, x, y, rad, 1, 0, 0, 0);
        else
            m.AddBlockArc(target, pl.sp, kHojoLayer, 0, 0, wd, x, y, rad, 1, 0, 0, 0);
        return;
    }
    constexpr int kSymbolPoint = 100;
    int code = 0;
    double ang = 0, b = 1;
    // Code, rotation and factor are read only for this style. For any other point they may hold
    // anything, so the defaults stay and the code remains 0.
    if (at.nPenStyle == kSymbolPoint) {
        code = static_cast<int32_t>(r.nCode);
        ang = NormalizeDeg(r.radKaitenKaku * kRadToDeg);
        b = r.dBairitsu;
    }
    // This covers plain points and also symbol points whose code is 0. The size then comes from
    // the pen: a pen width of 4 adds 2 to the point size set for that colour, and the line weight
    // worked out above is replaced.
    if (code == 0) {
        b = GraAtt->GetAttrColten(at.nPenColor) + at.nPenWidth * 0.5;
        wd = 5;
    }
    if (target < 0)
        m.AddTen(pl.sp, ly, co, wd, code, x, y, ang, b * pl.sc);
    else
        m.AddBlockTen(target, pl.sp, ly, co, wd, code, x, y, ang, b * pl.sc);
}

void TJwDocDXFExport::DXFOutMoji(const TEntJwwMoji& r, int target, double dx, double dy) {
    // Texts that stand for an image are the business of DXFOutImage; writing them here too would
    // show their raw command as text.
    if (IsImageText(r.str)) return;
    if (!AllFinite(r.start_x, r.start_y, r.end_x, r.end_y, r.dSizeX, r.dSizeY, r.dKankaku) ||
        SamePoint(r.start_x, r.start_y, r.end_x, r.end_y))
        return;
    TDXFmodel& m = *SaveDXFmodel;
    const TEntJwwAttr& at = r.att;
    TPt p1{r.start_x + dx, r.start_y + dy}, p2{r.end_x + dx, r.end_y + dy};
    // The text direction comes from its two end points, which is why coinciding ends are refused
    // above. The unit vector (ux, uy) stands at 90 degrees to the left of it: for a text running
    // to the right it is (0, 1), straight up.
    const double a = GetAngle(p2.x - p1.x, p2.y - p1.y);
    const double ux = std::cos(a + std::numbers::pi / 2), uy = std::sin(a + std::numbers::pi / 2);
    const double hx = r.dSizeY * ux, hy = r.dSizeY * uy;
    const TJwPlace pl = Place(GroupOf(at), target, dx, dy, Group(DxfMaxGroup).adScale, [&] {
        // The text box is tested corner by corner around its outline: start, end, then the two
        // upper corners from the end back to the start.
        return m.Zw_ClipSquare(r.start_x, r.start_y, r.end_x, r.end_y, r.end_x + hx, r.end_y + hy, r.start_x + hx,
                               r.start_y + hy);
    });
    pl.Extent(p1.x, p1.y);
    pl.Extent(p2.x, p2.y);
    pl.Extent(p2.x + hx, p2.y + hy);
    pl.Extent(p1.x + hx, p1.y + hy);

    const int ly = at.nPenColor == kPenAux ? kHojoLayer : LayerIndex(at);
    const int co = PenDXFColour(at.nPenColor);
    // nMojiShu packs several values: the last two digits are the text kind, and an odd
    // ten-thousands digit sets flag 2. So 10003 gives kind 3, style 8 and flag 2; if the text is
    // also vertical, style 9 and flag 3.
    const int kind = static_cast<int>(r.nMojiShu % 100);
    // Under the plain scheme only text kinds 0 to 10 have styles of their
    // own; a larger kind takes those of kind 0.
    const bool plainScheme = DxfMojiStyle != 1 && DxfMojiStyle != 2;
    int tp = plainScheme && kind > 10 ? 2 : 2 * kind + 2;
    int fl = (r.nMojiShu / 10000) % 2 == 1 ? 2 : 0;
    double w = r.dSizeX, h = r.dSizeY, d = r.dKankaku;
    std::u16string font = r.strFontName;
    // Styles come in pairs, the even one horizontal and the next odd one vertical, hence the
    // increment. Flag value 1 marks vertical and is free at this point, since fl is 0 or 2.
    if (at.sFlg & kVerticalText) {
        ++tp;
        ++fl;
        // The swap must precede the shift below, which uses the new h, the former width. With
        // dSizeX 4 and dSizeY 3 the base line moves by 2. The extents were taken from the
        // unswapped box and are not affected.
        std::swap(w, h);
        // A leading @ selects the vertical form of a font under Windows.
        font = u"@" + font;
        if (DxfMojiStyle < 2) {
            p1.x += h / 2 * ux;
            p1.y += h / 2 * uy;
            p2.x += h / 2 * ux;
            p2.y += h / 2 * uy;
        }
    }
    // Sizes and spacing are lengths, so they take the scale alone, while the points go through
    // pl.X and pl.Y, which also position them.
    w *= pl.sc;
    h *= pl.sc;
    d *= pl.sc;
    const double deg = a * kRadToDeg;
    if (target < 0)
        m.AddMoji(pl.sp, ly, co, tp, at.nPenStyle, fl, pl.X(p1.x), pl.Y(p1.y), pl.X(p2.x), pl.Y(p2.y), w, h, d, deg,
                  font, r.str);
    else
        m.AddBlockMoji(target, pl.sp, ly, co, tp, at.nPenStyle, fl, pl.X(p1.x), pl.Y(p1.y), pl.X(p2.x), pl.Y(p2.y),
                       w, h, d, deg, font, r.str);
}

void TJwDocDXFExport::DXFOutImage(const TEntJwwMoji& r, int target, double dx, double dy,
                                  const std::filesystem::path& FName) {
    TJwImageText img;
    // MeasureImageText fills img from the text and may find the image in the bound image folder;
    // if it fails, nothing is written.
    if (!AllFinite(r.start_x, r.start_y) || !MeasureImageText(r.str, &doc_.BindImageFolder, img)) return;
    TDXFmodel& m = *SaveDXFmodel;
    const TEntJwwAttr& at = r.att;
    const TPt P{r.start_x + dx, r.start_y + dy};
    // The corners are named by their fractions along the two sides of the image: Q is (1, 0), R is
    // (0, 1) and S is (1, 1).
    const TPt Q{img.CornerX(P.x, 1, 0), img.CornerY(P.y, 1, 0)}, R{img.CornerX(P.x, 0, 1), img.CornerY(P.y, 0, 1)},
        S{img.CornerX(P.x, 1, 1), img.CornerY(P.y, 1, 1)};
    // A finite start point is not enough, since adding a huge image size to it can overflow.
    if (!Finite(Q) || !Finite(R) || !Finite(S)) return;
    const TJwPlace pl = Place(GroupOf(at), target, dx, dy, Group(DxfMaxGroup).adScale, [&] {
        // The corners were built with the offset, so it is taken off again for the clip test. The
        // order P, Q, S, R goes around the image; P, Q, R, S would cross itself.
        return m.Zw_ClipSquare(P.x - dx, P.y - dy, Q.x - dx, Q.y - dy, S.x - dx, S.y - dy, R.x - dx, R.y - dy);
    });
    for (const TPt& q : {P, Q, R, S}) pl.Extent(q.x, q.y);
    AddImageText(img, target, pl.sp, LayerIndex(at), pl.X(P.x), pl.Y(P.y), pl.sc, FName);
}

// Writes a solid. A style below 101 is a polygon of up to four corners; 101, 105, 106 and 111 are
// circular shapes that reuse the same fields for radius, flatness and angles. Any other style
// writes nothing.
void TJwDocDXFExport::DXFOutSolid(const TEntJwwSolid& r, int target, double dx, double dy) {
    TDXFmodel& m = *SaveDXFmodel;
    const TEntJwwAttr& at = r.att;
    const int style = at.nPenStyle;
    if (!AllFinite(r.start_x, r.start_y, r.end_x, r.end_y, r.DPoint2_x, r.DPoint2_y, r.DPoint3_x, r.DPoint3_y))
        return;
    const int ly = at.nPenColor == kPenAux || at.nPenStyle == kPenAux ? kHojoLayer : LayerIndex(at);
    // The entity's own Color counts only when the pen says so; otherwise the pen's colour is used.
    const int co = at.nPenColor == kPenOwnColour ? OwnDXFColour(r.Color)
                                                 : PenDXFColour(at.nPenColor);
    const int wd = GetDXFLineWeight(at.nPenWidth);
    const double maxScale = Group(DxfMaxGroup).adScale;

    if (style < 101) {
        const TPt P1{r.start_x + dx, r.start_y + dy}, P2{r.end_x + dx, r.end_y + dy};
        const TPt P3{r.DPoint2_x + dx, r.DPoint2_y + dy}, P4{r.DPoint3_x + dx, r.DPoint3_y + dy};
        const TJwPlace pl = Place(GroupOf(at), target, dx, dy, maxScale, [&] {
            return m.Zw_ClipSquare(r.start_x, r.start_y, r.end_x, r.end_y, r.DPoint2_x, r.DPoint2_y, r.DPoint3_x,
                                   r.DPoint3_y);
        });
        const auto same = [](const TPt& a, const TPt& b) { return SamePoint(a.x, a.y, b.x, b.y); };
        const auto X = [&](const TPt& p) { return pl.X(p.x); };
        const auto Y = [&](const TPt& p) { return pl.Y(p.y); };
        // With P3 and P4 both on P1 or P2 no area is left, so the solid becomes a line. For
        // example (0,0), (10,0), (10,0), (0,0) gives the line from (0,0) to (10,0).
        if ((same(P3, P1) || same(P3, P2)) && (same(P4, P1) || same(P4, P2))) {
            for (const TPt& q : {P1, P2}) pl.Extent(q.x, q.y);
            if (target < 0)
                m.AddLine(pl.sp, ly, co, 1, wd, X(P1), Y(P1), X(P2), Y(P2));
            else
                m.AddBlockLine(target, pl.sp, ly, co, 1, wd, X(P1), Y(P1), X(P2), Y(P2));
        } else if (same(P4, P1) || same(P4, P2) || same(P4, P3)) {
            // P4 repeats another corner, so P1, P2 and P3 describe the whole shape.
            for (const TPt& q : {P1, P2, P3}) pl.Extent(q.x, q.y);
            if (target < 0)
                m.AddSolid3(pl.sp, ly, co, X(P1), Y(P1), X(P2), Y(P2), X(P3), Y(P3));
            else
                m.AddBlockSolid3(target, pl.sp, ly, co, X(P1), Y(P1), X(P2), Y(P2), X(P3), Y(P3));
        } else {
            for (const TPt& q : {P1, P2, P3, P4}) pl.Extent(q.x, q.y);
            if (target < 0)
                m.AddSolid4(pl.sp, ly, co, X(P1), Y(P1), X(P2), Y(P2), X(P3), Y(P3), X(P4), Y(P4));
            else
                m.AddBlockSolid4(target, pl.sp, ly, co, X(P1), Y(P1), X(P2), Y(P2), X(P3), Y(P3), X(P4), Y(P4));
        }
        return;
    }

    const bool filled = style == 101, ring = style == 105 || style == 106, outline = style == 111;
    if (!filled && !ring && !outline) return;
    // For circular solids end_x is the radius, end_y the flatness, DPoint2_y the start, DPoint3_x
    // the sweep and DPoint2_x the tilt. DPoint3_y, kept in v, is the inner radius of a ring and
    // otherwise a number that selects the shape.
    const double radius = r.end_x, v = r.DPoint3_y;
    if (!CurveSizeOk(radius, r.end_y)) return;
    TArcAngles a = PrepArcAngles(r.DPoint2_y, r.DPoint3_x, r.DPoint2_x, r.end_y);
    double innerFlat = a.f;
    if (ring) {
        // The inner curve of a ring of even width (106) may come out
        // mirrored; only its radius must be a real size.
        if (!CurveSizeOk(v, 1)) return;
        // Makes the band equally wide on both axes. With radius 10, flatness 0.5 and v 8 the
        // result is 0.375, so the inner half axes are 8 and 3 against 10 and 5: a width of 2 each
        // way. With v 4 it is -0.25, the mirrored case. The size check on v above also keeps the
        // division from meeting zero.
        if (style == 106) innerFlat = (radius * a.f - radius) / v + 1;
        if (!std::isfinite(innerFlat)) return;
    } else if (Near(v, 100)) {
        // Shape number 100 means the whole ellipse, which a sweep of 0 expresses. Rings are kept
        // out of this test because their v is a radius that may happen to be 100.
        a.d = 0;
    }
    const TPt c{r.start_x + dx, r.start_y + dy};
    const TJwPlace pl = Place(GroupOf(at), target, dx, dy, maxScale, [&] {
        return m.Zw_ClipArc(r.start_x, r.start_y, radius, a.f, a.s, a.d, a.k);
    });
    const auto X = [&](const TPt& p) { return pl.X(p.x); };
    const auto Y = [&](const TPt& p) { return pl.Y(p.y); };

    // An outline needs no filling and goes out as a single arc, so it is handled before the points
    // are built.
    if (outline) {
        const double pr = radius * pl.sc;
        if (!CurveFits(X(c), Y(c), pr, a.f)) return;
        if (pl.vp >= 0) {
            const double step = StepSweep(a.d) / kExtentSteps;
            for (int i = 0; i <= kExtentSteps; ++i) {
                TPt q;
                CurvePoint(c.x, c.y, radius, a, a.s + i * step, q.x, q.y);
                pl.Extent(q.x, q.y);
            }
        }
        if (target < 0)
            m.AddArc(pl.sp, ly, co, 1, wd, X(c), Y(c), pr, a.f, a.s, a.d, a.k);
        else
            m.AddBlockArc(target, pl.sp, ly, co, 1, wd, X(c), Y(c), pr, a.f, a.s, a.d, a.k);
        return;
    }

    // Every point first: the solid is written whole or not at all.
    const double step = StepSweep(a.d) / kSolidSteps;
    // 72 pieces need 73 points. The inner array is filled only for a ring.
    std::array<TPt, kSolidSteps + 1> outer{}, inner{};
    for (int i = 0; i <= kSolidSteps; ++i) {
        TPt& o = outer[static_cast<std::size_t>(i)];
        CurvePoint(c.x, c.y, radius, a, a.s + i * step, o.x, o.y);
        if (ring) {
            // The inner curve differs only in radius and flatness. Sharing start, step and tilt
            // keeps inner[i] paired with outer[i].
            TArcAngles ai = a;
            ai.f = innerFlat;
            TPt& q = inner[static_cast<std::size_t>(i)];
            CurvePoint(c.x, c.y, v, ai, a.s + i * step, q.x, q.y);
        }
    }
    // Both forms are tested, since a finite point can still overflow when it is scaled into place.
    const auto placedFinite = [&](const TPt& p) { return Finite(p) && std::isfinite(X(p)) && std::isfinite(Y(p)); };
    for (int i = 0; i <= kSolidSteps; ++i) {
        if (!placedFinite(outer[static_cast<std::size_t>(i)])) return;
        if (ring && !placedFinite(inner[static_cast<std::size_t>(i)])) return;
    }

    if (ring) {
        for (const TPt& q : outer) pl.Extent(q.x, q.y);
        for (std::size_t i = 1; i <= kSolidSteps; ++i) {
            // The corners run along the outer curve and back along the inner one, so that each
            // piece is a plain four-sided patch and not a crossed one.
            const TPt &o0 = outer[i - 1], &o1 = outer[i], &i1 = inner[i], &i0 = inner[i - 1];
            if (target < 0)
                m.AddSolid4(pl.sp, ly, co, X(o0), Y(o0), X(o1), Y(o1), X(i1), Y(i1), X(i0), Y(i0));
            else
                m.AddBlockSolid4(target, pl.sp, ly, co, X(o0), Y(o0), X(o1), Y(o1), X(i1), Y(i1), X(i0), Y(i0));
        }
        return;
    }

    // The apex the triangles share: the centre of a whole ellipse or a
    // sector, the chord's middle of a segment, else where the tangents at
    // both ends cross.
    TPt apex = c;
    bool apexExtent = true;
    // Shape number 5 is the segment; 0 and 100 keep the centre; any other value takes the tangent
    // crossing.
    if (Near(v, 5)) {
        TPt e;
        CurvePoint(c.x, c.y, radius, a, a.s + a.d, e.x, e.y);
        // With ends at (10,0) and (0,10) the apex is (5,5).
        apex = {(outer[0].x + e.x) / 2, (outer[0].y + e.y) / 2};
        // The chord's middle lies between two points of the curve, so it cannot widen the extents.
        apexExtent = false;
    } else if (!Near(v, 100) && !Near(v, 0)) {
        TPt e0, e1;
        // This helper takes radians, while TArcAngles holds degrees. The end points e0 and e1 are
        // required outputs that are not used further.
        EllipseArcTangent(c.x, c.y, radius, a.f, a.s * kDegToRadExact, a.d * kDegToRadExact, a.k * kDegToRadExact,
                          e0.x, e0.y, e1.x, e1.y, apex.x, apex.y);
    }
    // The apex is computed after the check of the curve points and needs its own, before the first
    // triangle is added. Tangents at the ends of a half ellipse, for instance, are parallel and
    // have no crossing.
    if (!placedFinite(apex)) return;
    if (apexExtent) pl.Extent(apex.x, apex.y);
    for (const TPt& q : outer) pl.Extent(q.x, q.y);
    for (std::size_t i = 1; i <= kSolidSteps; ++i) {
        const TPt &p0 = outer[i - 1], &p1 = outer[i];
        if (target < 0)
            m.AddSolid3(pl.sp, ly, co, X(apex), Y(apex), X(p0), Y(p0), X(p1), Y(p1));
        else
            m.AddBlockSolid3(target, pl.sp, ly, co, X(apex), Y(apex), X(p0), Y(p0), X(p1), Y(p1));
    }
}

void TJwDocDXFExport::DXFOutBlock(const TEntJwwBlock& r, int target, double dx, double dy) {
    if (!AllFinite(r.DPKijunTen_x, r.DPKijunTen_y, r.dBairitsuX, r.dBairitsuY, r.radKaitenKaku)) return;
    TDXFmodel& m = *SaveDXFmodel;
    const int n = m.GetBlockIdx(static_cast<int>(r.nNumber));
    // The drawing's block number is translated to an index of the output model; an insert without
    // a matching definition is dropped.
    if (n < 0) return;
    const TEntJwwAttr& at = r.att;
    const TPt p{r.DPKijunTen_x + dx, r.DPKijunTen_y + dy};
    const double maxScale = Group(DxfMaxGroup).adScale;
    // The clip test looks at the insertion point alone, not at what the block contains.
    const TJwPlace pl = Place(GroupOf(at), target, dx, dy, maxScale,
                              [&] { return m.Zw_ClipTen(r.DPKijunTen_x, r.DPKijunTen_y); });
    // Space mode 2 writes every definition at the scale of group DxfMaxGroup;
    // an insert placed at another scale (a sheet's, 1) carries the ratio, so
    // that the block comes out at the size of its placement.
    double sx = r.dBairitsuX, sy = r.dBairitsuY;
    if (DxfSpaceModeUsed() == 2 && pl.sc != maxScale && std::isfinite(maxScale) && maxScale != 0) {
        // If definitions are written at 0.02 and this insert is placed at 1, the factor is 50. The
        // result is checked again because the product may overflow or shrink to 0.
        sx *= pl.sc / maxScale;
        sy *= pl.sc / maxScale;
        if (!AllFinite(sx, sy) || sx == 0 || sy == 0) return;
    }
    const int ly = at.nPenColor == kPenAux || at.nPenStyle == kPenAux ? kHojoLayer : LayerIndex(at);
    const int co = PenDXFColour(at.nPenColor), tp = JwwLtypetoDXFLtype(at.nPenStyle), wd = GetDXFLineWeight(at.nPenWidth);
    const double deg = r.radKaitenKaku * kRadToDeg;
    if (target < 0)
        m.AddBlock(pl.sp, ly, co, tp, wd, n, pl.X(p.x), pl.Y(p.y), deg, sx, sy);
    else
        m.AddBlockBlock(target, pl.sp, ly, co, tp, wd, n, pl.X(p.x), pl.Y(p.y), deg, sx, sy);
}

}  // namespace SaveUnit
