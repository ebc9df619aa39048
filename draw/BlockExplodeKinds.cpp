// The copy of one block entity placed by an insert's transform, one
// operation per entity kind, each appending to its kind's list and to the
// draw order.

#include <cmath>
#include <cstddef>
#include <new>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "common/BlockTransform.h"
#include "common/NumberText.h"
#include "common/Numeric.h"
#include "common/SunpoStr.h"
#include "common/TextWidth.h"
#include "draw/BlockArcMemo.h"
#include "draw/BlockExplode.h"

namespace {

constexpr uint16_t kVerticalText = 0x20;
// Tested in nPenWidth of a dimension's value text, not in sFlg as the vertical bit is.
constexpr uint16_t kRecomputeValue = 0x2;
// Applied to each of the four linear terms separately; the offset plays no part in it.
constexpr double kIdentityTol = 1e-14;
constexpr double kZeroSweep = 1e-14;
// 2 pi less 1e-14: a ring solid's sweep at least this far round is whole.
constexpr double kWholeSweep = 6.2831853071795765;
constexpr double kMinFlatness = 1e-14;
constexpr double kZeroWidth = 1e-14;
constexpr double kMinImageSize = 0.0001;
constexpr double kImageTurnTol = 1e-12;
constexpr int kHalfAway = 2;
const std::u16string kImagePrefix = u"^@BM";

// Callers pass the offset first, while the transform stores it last. All six are doubles, so a
// mixed-up order would still compile.
TBlockTrans Trans(double bx, double by, double b1, double b2, double b3, double b4) {
    return {b1, b2, b3, b4, bx, by};
}

double Degrees(double rad) { return rad * 180.0 / std::numbers::pi; }

// PlaceMoji uses this for the angle of a placed text, and RebuildImageText subtracts two such
// directions to find the turn.
double DirectionDeg(double x1, double y1, double x2, double y2) {
    return Degrees(GetAngle(x2 - x1, y2 - y1));
}

void TakeLayer(TEntJwwAttr& a, bool lf, int32_t l1, int32_t l2) {
    if (lf) return;
    a.nGLayer = static_cast<uint16_t>(l1);
    a.nLayer = static_cast<uint16_t>(l2);
}

// Appends rec to list and its entry to the draw order, or nothing at all.
template <class T>
bool Append(TJwDocCore& doc, std::vector<T>& list, int32_t kind, T&& rec) {
    // Both lists are checked before either grows. A list below the limit has at most 2147483646
    // entries, so the index of the new record still fits the int32_t of a draw-order entry.
    if (static_cast<std::int64_t>(list.size()) >= kBlockExplodeMaxList ||
        static_cast<std::int64_t>(doc.EntNo.size()) >= kBlockExplodeMaxList)
        return false;
    try {
        list.push_back(std::move(rec));
    } catch (const std::bad_alloc&) {
        return false;
    }
    try {
        doc.EntNo.push_back({kind, ListCount(list) - 1});
    } catch (const std::bad_alloc&) {
        // Takes the record back out, since no draw-order entry would name it and the two lists
        // must stay in step.
        list.pop_back();
        return false;
    }
    return true;
}

void MapLine(TEntJwwLine& l, const TBlockTrans& t) {
    const TBlockSeg s = BlockTrans2Point(l.start_x, l.start_y, l.end_x, l.end_y, t);
    l.start_x = s.x1;
    l.start_y = s.y1;
    l.end_x = s.x2;
    l.end_y = s.y2;
}

// The point's code, angle and scale pass through the transform along with its position, and all of
// them are written back; the attributes stay as they are.
void MapTen(TEntJwwTen& p, const TBlockTrans& t) {
    const TBlockTen r = BlockTransTen(p.att.nPenStyle, static_cast<int32_t>(p.nCode), p.start_x,
                                      p.start_y, p.radKaitenKaku, p.dBairitsu, t);
    p.start_x = r.x;
    p.start_y = r.y;
    p.nCode = static_cast<uint32_t>(r.code);
    p.radKaitenKaku = r.angle;
    p.dBairitsu = r.scale;
}

// Places a text, or a dimension's value text when newValue is given (then
// re-centred on the new value's width).
void PlaceMoji(TEntJwwMoji& m, const TBlockTrans& t, const std::u16string* newValue) {
    // Vertical text hands its two sizes to the transform exchanged, and the results are exchanged
    // back below. Sizes 3 and 5 go in as width 5 and height 3, and the returned width is stored in
    // dSizeY.
    const bool vertical = (m.att.sFlg & kVerticalText) != 0;
    double w = m.dSizeX;
    double h = m.dSizeY;
    if (vertical) std::swap(w, h);
    const int32_t kind = static_cast<int32_t>(m.nMojiShu);
    // Reads the position, sizes and spacing still held in m, so m must not have been transformed
    // before this call.
    const TBlockMoji r =
        newValue ? BlockTransSunpoMoji(kind, m.start_x, m.start_y, m.end_x, m.end_y, w, h,
                                       m.dKankaku, *newValue, t)
                 : BlockTransMoji(kind, m.start_x, m.start_y, m.end_x, m.end_y, w, h,
                                  m.dKankaku, t);
    m.start_x = r.x1;
    m.start_y = r.y1;
    m.end_x = r.x2;
    m.end_y = r.y2;
    m.nMojiShu = static_cast<uint32_t>(r.kind);
    w = r.width;
    h = r.height;
    if (vertical) std::swap(w, h);
    m.dSizeX = w;
    m.dSizeY = h;
    m.dKankaku = r.spacing;
    // Derived from the placed end points instead of adding a turn to the old angle, so angle and
    // end points agree.
    m.degKakudo = DirectionDeg(r.x1, r.y1, r.x2, r.y2);
}

// The comma is required because RebuildImageText cuts the name and the numbers at it without
// checking again.
bool IsImageText(const std::u16string& s) {
    return s.starts_with(kImagePrefix) && s.find(u',') != std::u16string::npos;
}

// The lower bound is applied after rounding, so a size that rounds to 0 is still written as
// 0.0001.
double ImageSize(double v) {
    const double r = RoundKeta(4, kHalfAway, v);
    return r <= kMinImageSize ? kMinImageSize : r;
}

// Rewrites an image text placed by t: its width (and height) for the new
// size, its angle for the new turn, laid out horizontally from the new start
// point.  old is the text before the transform, m after PlaceMoji.
void RebuildImageText(TEntJwwMoji& m, const TEntJwwMoji& old, const TBlockTrans& t) {
    const std::u16string& s = old.str;
    const std::size_t comma = s.find(u',');
    const std::u16string name = s.substr(kImagePrefix.size(), comma - kImagePrefix.size());
    // The loop stores a number before it tests for the end, so f[0] exists even when nothing
    // follows the comma. Numbers after the sixth are passed over.
    std::vector<double> f;
    for (std::size_t from = comma + 1;;) {
        const std::size_t next = s.find(u',', from);
        if (f.size() < 6) f.push_back(StrToRealZ(s.substr(from, next - from)));
        if (next == std::u16string::npos) break;
        from = next + 1;
    }
    double a = f[0];
    // The width is about to be a divisor, so a zero width counts as 100: the numbers 0 and 25 give
    // k = 0.25. A lone width is not divided by and stays as it is.
    if (f.size() >= 2 && std::fabs(a) <= kZeroWidth) a = 100;
    const double k = f.size() >= 2 ? f[1] / a : 1.0;
    const double third = f.size() >= 3 ? f[2] : 0.0;
    const double fourth = f.size() >= 4 ? f[3] : 0.0;
    const double fifth = f.size() >= 5 ? f[4] : 1.0;
    double angle = f.size() >= 6 ? f[5] : 0.0;
    // Mode 0 writes the width alone, mode 1 width and height, and mode 2 all six numbers.
    int mode = f.size() == 1 ? 0 : (f.size() >= 6 ? 2 : 1);

    // The distance between the two mapped points cancels the offset and leaves the stretch along
    // the x axis.
    const T2DPoint o = BlockTransPoint(0, 0, t);
    const T2DPoint e = BlockTransPoint(a, 0, t);
    const double W = ImageSize(GetDistance(o.x, o.y, e.x, e.y));
    // The height follows the new width by the old proportion, not the transform's own y scale: 50
    // by 25 with x doubled becomes 100 by 50.
    const double H = ImageSize(W * k);

    std::u16string out = kImagePrefix + name + u"," + RealToStr(W);
    if (mode >= 1) {
        // The turn is the difference between the baseline directions after and before the
        // transform, which is why PlaceMoji must have run on m.
        const double da = RoundKeta(
            2, kHalfAway,
            DirectionDeg(m.start_x, m.start_y, m.end_x, m.end_y) -
                DirectionDeg(old.start_x, old.start_y, old.end_x, old.end_y));
        // Only the six-number form can hold an angle, so a turn forces it. Numbers the old text
        // lacked are filled in as 0, 0 and 1, and its angle as 0 before the turn is added.
        if (std::fabs(da) > kImageTurnTol) mode = 2;
        out += u"," + RealToStr(H);
        if (mode == 2) {
            angle += da;
            // Brings the sum back by one full turn: 350 plus 20 gives 370 and is written as 10.
            if (angle < 0)
                angle += 360;
            else if (angle >= 360)
                angle -= 360;
            for (double v : {third, fourth, fifth, angle}) out += u"," + RealToStr(v);
        }
    }
    // The new text must be in place before the end point is set, because the length is measured
    // from it. The baseline is then made level, as the turn now lives in the text's own angle.
    m.str = std::move(out);
    m.end_x = m.start_x + GetMojiLenSJ(m.str, m.dSizeX, m.dKankaku);
    m.end_y = m.start_y;
    m.degKakudo = 0;
}

// The scale of layer group g; a group outside the document's or a scale
// that is not finite counts as 1 (as does 0 or less, in the value text).
double GroupScale(const TJwDocCore& doc, uint16_t g) {
    // The group number is unsigned, so the upper bound is the only one to check.
    if (g >= doc.EntLgrp.size()) return 1.0;
    const double s = doc.EntLgrp[g].adScale;
    return std::isfinite(s) ? s : 1.0;
}

// A sweep of about 0 counts as a full turn, just as 2 pi in either direction does; a sweep of pi
// is a part.
bool WholeRing(double sweep) {
    return std::fabs(sweep) <= kZeroSweep || sweep >= kWholeSweep || sweep <= -kWholeSweep;
}

// An arc placed by t, through memo when there is one.
TBlockEnko PlaceArc(int32_t kind, const TBlockEnko& arc, const TBlockTrans& t, TBlockArcMemo* memo) {
    // Both ways give the same arc. The memo may have to allocate, so callers must be ready for
    // std::bad_alloc.
    return memo ? memo->Place(kind, arc, t) : BlockTransEnko(kind, arc, t);
}

// A circular solid keeps its arc in the corner fields: end_x is the radius, end_y the flatness,
// DPoint2 the tilt and start angle, and DPoint3_x the sweep. DPoint3_y is not part of the arc; by
// style it holds a kind value or the inner radius.
TBlockEnko SolidArc(const TEntJwwSolid& s) {
    return {s.start_x, s.start_y, s.end_x, s.end_y, s.DPoint2_x, s.DPoint2_y, s.DPoint3_x};
}

// The inverse of SolidArc, field for field. It leaves DPoint3_y alone, so the kind value copied
// from the source solid survives.
void StoreSolidArc(TEntJwwSolid& s, const TBlockEnko& r) {
    s.start_x = r.cx;
    s.start_y = r.cy;
    s.end_x = r.r;
    s.end_y = r.f;
    s.DPoint2_x = r.tilt;
    s.DPoint2_y = r.start;
    s.DPoint3_x = r.sweep;
}

}  // namespace

bool BlockExplodeLine(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                      double b4, const TEntJwwLine& e, bool lf, int32_t l1, int32_t l2) {
    // e may lie in the very list that Append is about to grow, so it is copied first. Fields the
    // transform does not touch carry over with the copy.
    TEntJwwLine c = e;
    TakeLayer(c.att, lf, l1, l2);
    MapLine(c, Trans(bx, by, b1, b2, b3, b4));
    return Append(doc, doc.EntLine, kJwwLine, std::move(c));
}

namespace {

// Shared body of both overloads; a null memo makes every arc be worked out anew. The arc is placed
// before Append, so running out of memory there leaves the lists unchanged.
bool ExplodeEnko(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3, double b4,
                 const TEntJwwEnko& e, bool lf, int32_t l1, int32_t l2, TBlockArcMemo* memo) {
    TEntJwwEnko c = e;
    TakeLayer(c.att, lf, l1, l2);
    TBlockEnko r;
    try {
        // Any nonzero flag becomes kind 1, so arcs whose flags differ only in their nonzero value
        // share one memo entry.
        r = PlaceArc(e.bZenEnFlg != 0 ? 1 : 0,
                     {e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku,
                      e.radKaishiKaku, e.radEnkoKaku},
                     Trans(bx, by, b1, b2, b3, b4), memo);
    } catch (const std::bad_alloc&) {
        return false;
    }
    c.start_x = r.cx;
    c.start_y = r.cy;
    c.dHankei = r.r;
    c.dHenpeiRitsu = r.f;
    c.radKatamukiKaku = r.tilt;
    c.radKaishiKaku = r.start;
    c.radEnkoKaku = r.sweep;
    return Append(doc, doc.EntEnko, kJwwEnko, std::move(c));
}

}  // namespace

bool BlockExplodeEnko(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                      double b4, const TEntJwwEnko& e, bool lf, int32_t l1, int32_t l2) {
    return ExplodeEnko(doc, bx, by, b1, b2, b3, b4, e, lf, l1, l2, nullptr);
}

bool BlockExplodeEnko(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                      double b4, const TEntJwwEnko& e, bool lf, int32_t l1, int32_t l2,
                      TBlockArcMemo& memo) {
    // The memo belongs to the caller and can be passed to many calls, so repeated arcs are found
    // again across inserts.
    return ExplodeEnko(doc, bx, by, b1, b2, b3, b4, e, lf, l1, l2, &memo);
}

bool BlockExplodeTen(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                     double b4, const TEntJwwTen& e, bool lf, int32_t l1, int32_t l2) {
    TEntJwwTen c = e;
    TakeLayer(c.att, lf, l1, l2);
    MapTen(c, Trans(bx, by, b1, b2, b3, b4));
    return Append(doc, doc.EntTen, kJwwTen, std::move(c));
}

bool BlockExplodeMoji(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                      double b4, const TEntJwwMoji& e, bool lf, int32_t l1, int32_t l2) {
    // The copy holds a string, so making it, rebuilding it and appending it can each run out of
    // memory; nothing has been appended when that happens.
    try {
        TEntJwwMoji c = e;
        TakeLayer(c.att, lf, l1, l2);
        const TBlockTrans t = Trans(bx, by, b1, b2, b3, b4);
        PlaceMoji(c, t, nullptr);
        // The rebuild comes after PlaceMoji because it needs the placed baseline and sizes in c,
        // while e still gives the old ones.
        if (IsImageText(e.str)) RebuildImageText(c, e, t);
        return Append(doc, doc.EntMoji, kJwwMoji, std::move(c));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool BlockExplodeSunpo(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                       double b4, const TEntJwwSunpo& e, bool lf, int32_t l1, int32_t l2) {
    try {
        TEntJwwSunpo c = e;
        // A dimension carries nine sets of attributes, its own and one for each part. They are
        // moved before the value text is made, which reads the layer group of c.Sen.
        for (TEntJwwAttr* a : {&c.att, &c.Sen.att, &c.Moji.att, &c.Ho1.att, &c.Ho2.att,
                               &c.Te1.att, &c.Te2.att, &c.Kt1.att, &c.Kt2.att})
            TakeLayer(*a, lf, l1, l2);
        const TBlockTrans t = Trans(bx, by, b1, b2, b3, b4);
        MapLine(c.Sen, t);
        if (c.bSxfMode != 0) {
            MapLine(c.Ho1, t);
            MapLine(c.Ho2, t);
            for (TEntJwwTen* p : {&c.Te1, &c.Te2, &c.Kt1, &c.Kt2}) MapTen(*p, t);
        } else {
            // With bSxfMode 0 the helper lines and points are not mapped but reset to their
            // defaults. Their attributes, including the layer just set, are saved across the
            // reset.
            for (TEntJwwLine* l : {&c.Ho1, &c.Ho2}) {
                const TEntJwwAttr keep = l->att;
                *l = TEntJwwLine{};
                l->att = keep;
            }
            for (TEntJwwTen* p : {&c.Te1, &c.Te2, &c.Kt1, &c.Kt2}) {
                const TEntJwwAttr keep = p->att;
                // For the points bKariten is saved too, as the reset would otherwise clear it
                // along with the position.
                const uint32_t kariten = p->bKariten;
                *p = TEntJwwTen{};
                p->att = keep;
                p->bKariten = kariten;
            }
        }
        // Only the linear terms are compared, so an insert that is merely moved keeps the value
        // text as written. A turn without scaling already fails this test.
        const bool identity = std::fabs(b1 - 1) <= kIdentityTol && std::fabs(b2) <= kIdentityTol &&
                              std::fabs(b3) <= kIdentityTol && std::fabs(b4 - 1) <= kIdentityTol;
        if (!identity && (e.Moji.att.nPenWidth & kRecomputeValue) != 0 &&
            !e.Moji.str.starts_with(kImagePrefix)) {
            // Takes the untransformed line from e together with t; passing the mapped c.Sen would
            // apply the transform twice. The scale is that of the group the copy ends up in, which
            // is l1 when lf is clear.
            c.Moji.str = SunpoStr(e.Moji.att.nPenWidth, e.Moji.att.sFlg, e.Sen.start_x,
                                  e.Sen.start_y, e.Sen.end_x, e.Sen.end_y,
                                  GroupScale(doc, c.Sen.att.nGLayer), t);
            // The string handed over is the one inside c.Moji itself. That works because PlaceMoji
            // reads newValue and does not write m.str.
            PlaceMoji(c.Moji, t, &c.Moji.str);
        } else {
            PlaceMoji(c.Moji, t, nullptr);
        }
        return Append(doc, doc.EntSunpo, kJwwSunpo, std::move(c));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

namespace {

// The try block spans the whole body, so a failure in the memo is reported as false like one in
// Append. Each arc is placed before Append runs, so no half-made solid reaches the lists.
bool ExplodeSolid(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3, double b4,
                  const TEntJwwSolid& e, bool lf, int32_t l1, int32_t l2, TBlockArcMemo* memo) try {
    TEntJwwSolid c = e;
    TakeLayer(c.att, lf, l1, l2);
    const TBlockTrans t = Trans(bx, by, b1, b2, b3, b4);
    const int style = e.att.nPenStyle;
    if (style == 101 || style == 111) {
        // The kind value is compared whole; NaN counts as a part for 111.
        const double kindValue = std::trunc(e.DPoint3_y);
        // The fraction is dropped first: 100.7 matches 100 for style 101, and 0.5 counts as 0 for
        // style 111.
        const bool whole = style == 111 ? kindValue != 0 : kindValue == 100;
        StoreSolidArc(c, PlaceArc(whole ? 1 : 0, SolidArc(e), t, memo));
    } else if (style == 105 || style == 106) {
        const int whole = WholeRing(e.DPoint3_x) ? 1 : 0;
        const double inner = e.DPoint3_y;
        double innerFlat = e.end_y;
        if (style == 106) {
            // Keeps radius times (flatness - 1) equal for both edges, which gives the ring an even
            // width. An outer radius of 10 with flatness 0.8 and an inner radius of 5 give 1 + 10
            // * (-0.2) / 5 = 0.6; the short radii are 8 and 3, again 5 apart.
            innerFlat = 1 + e.end_x * (e.end_y - 1) / inner;
            // An inner radius of 0 makes the quotient infinite or NaN, and a small one makes it
            // negative: with radius 1 in the same ring it is -1. The outer flatness is used in
            // those cases.
            if (!std::isfinite(innerFlat) || innerFlat <= kMinFlatness) innerFlat = e.end_y;
        }
        // The inner edge shares the centre, tilt, start and sweep of the outer one and differs
        // only in radius and flatness.
        TBlockEnko in = SolidArc(e);
        in.r = inner;
        in.f = innerFlat;
        // Only the radius of the placed inner edge is kept, since the solid has no field for a
        // second flatness.
        const double newInner = PlaceArc(whole, in, t, memo).r;
        StoreSolidArc(c, PlaceArc(whole, SolidArc(e), t, memo));
        // StoreSolidArc does not write this field, so without this line the copy would keep the
        // definition's unscaled inner radius.
        c.DPoint3_y = newInner;
    } else {
        // Plain solids, and styles above 100 that hold no circle.
        const TBlockSeg a = BlockTrans2Point(e.start_x, e.start_y, e.end_x, e.end_y, t);
        // The corners are mapped in two pairs, and here DPoint3_y is an ordinary coordinate that
        // must be transformed with the rest.
        const TBlockSeg b = BlockTrans2Point(e.DPoint2_x, e.DPoint2_y, e.DPoint3_x, e.DPoint3_y, t);
        c.start_x = a.x1;
        c.start_y = a.y1;
        c.end_x = a.x2;
        c.end_y = a.y2;
        c.DPoint2_x = b.x1;
        c.DPoint2_y = b.y1;
        c.DPoint3_x = b.x2;
        c.DPoint3_y = b.y2;
    }
    return Append(doc, doc.EntSolid, kJwwSolid, std::move(c));
} catch (const std::bad_alloc&) {
    return false;
}

}  // namespace

bool BlockExplodeSolid(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                       double b4, const TEntJwwSolid& e, bool lf, int32_t l1, int32_t l2) {
    // Without a memo both edges of a ring are computed afresh, with the same result as the
    // overload below.
    return ExplodeSolid(doc, bx, by, b1, b2, b3, b4, e, lf, l1, l2, nullptr);
}

bool BlockExplodeSolid(TJwDocCore& doc, double bx, double by, double b1, double b2, double b3,
                       double b4, const TEntJwwSolid& e, bool lf, int32_t l1, int32_t l2,
                       TBlockArcMemo& memo) {
    return ExplodeSolid(doc, bx, by, b1, b2, b3, b4, e, lf, l1, l2, &memo);
}
