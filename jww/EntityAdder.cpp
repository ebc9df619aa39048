/*
 * Turns add requests into drawing records and hands them to Append, which stores each record in
 * the list of its kind and notes it in the draw order. The add forms replace unusable arguments,
 * fill the pen attributes and flags through the AddRules helpers, and convert angles from degrees
 * to radians except for text, which keeps degrees. Shorter forms work out the missing values and
 * call the fullest form of the same entity. A false result means that this record or an earlier
 * one was refused, or that a block number named no definition.
 */
#include "jww/EntityAdder.h"

#include <cmath>
#include <numbers>

#include "common/Numeric.h"
#include "common/TextWidth.h"
#include "jww/AddRules.h"

using namespace JwAdd;

namespace {

// Circular solids: pen styles and the kind value kept in the last coordinate.
constexpr int32_t kSolidCircle = 101;
constexpr int32_t kSolidRing = 105;
constexpr int32_t kSolidRingKind2 = 106;
constexpr int32_t kSolidSector = 111;
constexpr double kWholeTurnDeg = 360.0;
// Stored as the kind when a sector or circle covers the whole turn and no angles of the caller are
// used.
constexpr double kWholeKind = 100.0;

// Point and block scales smaller than this are replaced by 1.0, so a zero scale is not stored.
constexpr double kTinyScale = 1e-10;

// Out-of-range values become 1 rather than the nearest bound: 12 gives 1, not 9.
int32_t ClampPenStyle19(int32_t tp) { return tp < 1 || tp > 9 ? 1 : tp; }

}  // namespace

bool TJwEntityAdder::AddEntLine(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                int32_t wd, int32_t fl, double px1, double py1, double px2,
                                double py2) {
    TEntJwwLine r;
    r.att = PenLtypeAttr(cn, lg, ly, co, tp, wd);
    // The flags go in after the assignment to att, which replaces the whole attribute set and
    // would wipe them.
    r.att.sFlg = LineFlags(fl);
    r.start_x = px1;
    r.start_y = py1;
    r.end_x = px2;
    r.end_y = py2;
    // The kind constant must match the list, because the draw-order entry holds nothing but that
    // kind and the record's index in its list.
    return Append(t_.Line, kJwwLine, std::move(r));
}

bool TJwEntityAdder::AddEntArc(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                               int32_t wd, int32_t fl, double px, double py, double pr, double ph,
                               double psa, double pda, double pka) {
    TEntJwwEnko r;
    // Bit 8 marks a whole turn, so the given angles are dropped: psa 30 and pda 90 are stored as 0
    // and 2 pi radians.
    if (fl & 8) {
        psa = 0;
        pda = kWholeTurnDeg;
        r.bZenEnFlg = 1;
    }
    r.att = PenLtypeAttr(cn, lg, ly, co, tp, wd);
    r.att.sFlg = ArcTenFlags(fl);
    r.start_x = px;
    r.start_y = py;
    r.dHankei = pr;
    r.radKaishiKaku = DegToRad(psa);
    r.radEnkoKaku = DegToRad(pda);
    r.radKatamukiKaku = DegToRad(pka);
    r.dHenpeiRitsu = ph;
    return Append(t_.Enko, kJwwEnko, std::move(r));
}

bool TJwEntityAdder::AddEntTen(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                               int32_t wd, int32_t fl, double px, double py, double pa, double pb) {
    // Bit 8 forces code 0 whatever tp says. Codes from -7 to 11 pass and others fall to 0, so 12
    // ends as code 0 with pen style 1, while 5 keeps its code and gets style 100.
    int32_t code = (fl & 8) ? 0 : tp;
    if (code < -7 || code > 11) code = 0;
    // NaN is no usable scale either.
    if (!(pb >= kTinyScale)) pb = 1.0;
    TEntJwwTen r;
    r.att = PenAttr(cn, lg, ly, co, wd);
    r.att.nPenStyle = code != 0 ? 100 : 1;
    r.att.sFlg = ArcTenFlags(fl);
    r.start_x = px;
    r.start_y = py;
    r.bKariten = (fl & 8) ? 1 : 0;
    // A negative code wraps modulo 2 to the 32nd: -7 is stored as 4294967289 and has to be cast
    // back to signed when read.
    r.nCode = static_cast<uint32_t>(code);
    r.radKaitenKaku = DegToRad(pa);
    r.dBairitsu = pb;
    return Append(t_.Ten, kJwwTen, std::move(r));
}

bool TJwEntityAdder::AddEntMoji(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                int32_t wd, int32_t fl, int32_t ms, double px1, double py1,
                                double px2, double py2, double pw, double ph, double pd, double pa,
                                const std::u16string& pf, const std::u16string& ps) {
    tp = ClampPenStyle19(tp);
    // Must run before PenAttr, because the text kind can replace the colour as well as the sizes
    // and spacing.
    ApplyMojiKind(kinds_, ms, pw, ph, pd, co);
    TEntJwwMoji r;
    r.att = PenAttr(cn, lg, ly, co, wd);
    r.att.nPenStyle = static_cast<uint8_t>(tp);
    r.att.sFlg = MojiFlags(fl);
    r.start_x = px1;
    r.start_y = py1;
    r.end_x = px2;
    r.end_y = py2;
    r.nMojiShu = static_cast<uint32_t>(ms);
    r.dSizeX = pw;
    r.dSizeY = ph;
    r.dKankaku = pd;
    r.degKakudo = pa;
    r.strFontName = pf;
    r.str = ps;
    return Append(t_.Moji, kJwwMoji, std::move(r));
}

// The sizes, spacing and colour are in-out arguments: the box is measured with the values of the
// text kind, and the caller passes those same values on, so the corners and sizes in the record
// agree.
void TJwEntityAdder::TextCorners(int32_t tp, int32_t fl, int32_t ms, double px, double py,
                                 double& pw, double& ph, double& pd, int32_t& co, double pa,
                                 const std::u16string& ps, double& x1, double& y1, double& x2,
                                 double& y2) const {
    ApplyMojiKind(kinds_, ms, pw, ph, pd, co);
    // Vertical text (bit 4) runs its characters at fixed pitch along the box.
    const bool vertical = (fl & 4) != 0;
    // For vertical text the character height ph drives the length and pw becomes the extent
    // across; horizontal text swaps the two roles.
    const double length = vertical ? GetMojiLenFix(ps, ph, pd) : GetMojiLen(ps, pw, pd);
    const double across = vertical ? pw : ph;
    // The helpers number base points from 0, hence tp - 1: a tp of 9 is passed as 8. The fixed 2
    // below is therefore base point 3, whose position becomes the end of the text.
    MojiKijunToOrigin(tp - 1, px, py, length, across, pa, x1, y1);
    MojiKijunChange(tp - 1, 2, px, py, length, across, pa, x2, y2);
}

bool TJwEntityAdder::AddEntMoji(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                int32_t wd, int32_t fl, int32_t ms, double px, double py, double pw,
                                double ph, double pd, double pa, const std::u16string& pf,
                                const std::u16string& ps) {
    // Clamped before TextCorners, which derives an index from tp; a tp of 0 would otherwise reach
    // the helpers as -1.
    tp = ClampPenStyle19(tp);
    double x1, y1, x2, y2;
    TextCorners(tp, fl, ms, px, py, pw, ph, pd, co, pa, ps, x1, y1, x2, y2);
    return AddEntMoji(cn, lg, ly, co, tp, wd, fl, ms, x1, y1, x2, y2, pw, ph, pd, pa, pf, ps);
}

bool TJwEntityAdder::AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                 int32_t wd, int32_t fl, int32_t fc, double px1, double py1,
                                 double px2, double py2, double px3, double py3, double px4,
                                 double py4) {
    if (fc < 0 || fc > 0xFFFFFF) fc = 0;
    TEntJwwSolid r;
    // The upper bound keeps the style within the byte it is cast to; 256 would be cut to 0, so it
    // takes the line type branch instead.
    if (tp > 100 && tp <= 0xFF) {
        // A circular solid: its style is its kind, not a line type.
        r.att = PenAttr(cn, lg, ly, co, wd);
        r.att.nPenStyle = static_cast<uint8_t>(tp);
    } else {
        r.att = PenLtypeAttr(cn, lg, ly, co, tp, wd);
    }
    r.att.sFlg = SolidFlags(fl);
    r.start_x = px1;
    r.start_y = py1;
    r.end_x = px2;
    r.end_y = py2;
    r.DPoint2_x = px3;
    r.DPoint2_y = py3;
    r.DPoint3_x = px4;
    r.DPoint3_y = py4;
    // fc counts only with pen colour 10; for other pens 0 is stored whatever the caller passed.
    r.Color = co == 10 ? static_cast<uint32_t>(fc) : 0;
    return Append(t_.Solid, kJwwSolid, std::move(r));
}

bool TJwEntityAdder::AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                 int32_t wd, int32_t fl, int32_t fc, double px1, double py1,
                                 double px2, double py2) {
    // With two points, the second is repeated for both remaining corners.
    return AddEntSolid(cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2, px2, py2, px2, py2);
}

bool TJwEntityAdder::AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                 int32_t wd, int32_t fl, int32_t fc, double px1, double py1,
                                 double px2, double py2, double px3, double py3) {
    // The fourth corner repeats the first, which closes the triangle.
    return AddEntSolid(cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2, px3, py3, px1, py1);
}

// Circular solids keep centre, radius, flatness, tilt, start, sweep and a
// kind value in the eight coordinates of a solid.
namespace {

// The values in which the circular forms differ. Angles stay in degrees here and are converted
// once, in AddCircular.
struct CircularSolid {
    int32_t style;
    double startDeg;
    double sweepDeg;
    double kind;
};

bool AddCircular(TJwEntityAdder& a, int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd,
                 int32_t fl, int32_t fc, double px, double py, double pr, double ph, double pka,
                 const CircularSolid& c) {
    // In the record the centre lands in start, pr and ph in end, tilt and start angle in DPoint2,
    // sweep and kind in DPoint3. The styles used here are above 100, so AddEntSolid stores them
    // unchanged.
    return a.AddEntSolid(cn, lg, ly, co, c.style, wd, fl, fc, px, py, pr, ph, DegToRad(pka),
                         DegToRad(c.startDeg), DegToRad(c.sweepDeg), c.kind);
}

}  // namespace

bool TJwEntityAdder::AddEntSolidA(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd,
                                  int32_t fl, int32_t fc, double px, double py, double pr,
                                  double ph, double pka) {
    return AddCircular(*this, cn, lg, ly, co, wd, fl, fc, px, py, pr, ph, pka,
                       {kSolidSector, 0, kWholeTurnDeg, kWholeKind});
}

bool TJwEntityAdder::AddEntSolidA(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd,
                                  int32_t fl, int32_t fc, double px, double py, double pr,
                                  double ph, double pka, double psa, double pda) {
    // The kind stays 0 even for a sweep of 360, unlike the form without angles, which stores 100.
    return AddCircular(*this, cn, lg, ly, co, wd, fl, fc, px, py, pr, ph, pka,
                       {kSolidSector, psa, pda, 0.0});
}

bool TJwEntityAdder::AddEntSolidC(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                  int32_t wd, int32_t fl, int32_t fc, double px, double py,
                                  double pr, double ph, double pka, double psa, double pda) {
    CircularSolid c{kSolidCircle, psa, pda, 0.0};
    // A tp of 1 to 3 keeps the caller's angles. Any other drops them: tp 0 with psa 30 and pda 90
    // stores start 0, sweep 2 pi and kind 100.
    switch (tp) {
    case 1: c.kind = 0.0; break;
    case 2: c.kind = 5.0; break;
    case 3: c.kind = -1.0; break;
    default: c = {kSolidCircle, 0, kWholeTurnDeg, kWholeKind}; break;
    }
    return AddCircular(*this, cn, lg, ly, co, wd, fl, fc, px, py, pr, ph, pka, c);
}

bool TJwEntityAdder::AddEntSolidD(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                  int32_t wd, int32_t fl, int32_t fc, double px, double py,
                                  double pr, double pri, double ph, double pka, double psa,
                                  double pda) {
    // A ring puts pri where the other forms put the kind, so the last coordinate has to be read
    // according to the style. Any tp but 2 gives style 105.
    const int32_t style = tp == 2 ? kSolidRingKind2 : kSolidRing;
    return AddCircular(*this, cn, lg, ly, co, wd, fl, fc, px, py, pr, ph, pka,
                       {style, psa, pda, pri});
}

bool TJwEntityAdder::AddEntBlock(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                 int32_t wd, int32_t fl, int32_t bn, double px, double py,
                                 double pbx, double pby, double pa) {
    // A mirror image keeps its negative scale; only a vanishing one is unusable.
    if (!(std::fabs(pbx) >= kTinyScale)) pbx = 1.0;
    // Each axis is checked by itself: pbx -2 with pby 0 is stored as -2 and 1.
    if (!(std::fabs(pby) >= kTinyScale)) pby = 1.0;
    // Guards the index into defs_ below. It returns before Append, so a bad number rejects just
    // this block and does not set the refused mark that stops later adds.
    if (bn < 0 || bn >= ListCount(defs_)) return false;
    TEntJwwBlock r;
    r.att = PenLtypeAttr(cn, lg, ly, co, tp, wd);
    r.att.sFlg = SolidFlags(fl);
    // OR keeps the style bits that PenLtypeAttr has just set.
    if (fl & 16) r.att.nPenStyle |= 0x40;
    r.DPKijunTen_x = px;
    r.DPKijunTen_y = py;
    r.dBairitsuX = pbx;
    r.dBairitsuY = pby;
    r.radKaitenKaku = DegToRad(pa);
    // The definition's own number, which is what the tree and the writer
    // match; it equals bn for every definition made by AddBlkDef.
    r.nNumber = defs_[static_cast<std::size_t>(bn)].nNumber;
    return Append(t_.Block, kJwwBlock, std::move(r));
}
