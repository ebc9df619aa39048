/*
 * Builds one dimension record from a long flat argument list and appends it to the drawing's table
 * of dimensions. The public overloads differ in what the caller must supply: some derive the
 * text's corners from one base point, one also derives the extension lines from the reference
 * points, and they pass the completed list on until it reaches Sunpo. Sunpo first fills the
 * dimension line, the text and the defaults of absent parts, then lays the SXF parts over those
 * defaults. The arguments mix int32_t and double, which convert silently, so a forwarding call
 * must keep their order exactly.
 */
#include <cmath>

#include "common/Numeric.h"
#include "jww/AddRules.h"
#include "jww/EntityAdder.h"

// Dimensions: a dimension line with its value text and, for SXF dimensions,
// up to two extension lines, two end markers and two reference points.

using namespace JwAdd;

namespace {

// Smallest point scale that is kept; NormaliseTenPart replaces anything below it by 1.
constexpr double kTinyScale = 1e-10;
constexpr uint16_t kSunpoFlag = 0x2000;      // the dimension and its lines
constexpr uint16_t kSunpoMojiFlag = 0x4010;  // the dimension's text
constexpr uint16_t kSxfTenFlag = 0x0040;     // the SXF points

// Keeps 1 to 9 and turns everything else into 1, not into the nearest end: 0 gives 1 and 12 also
// gives 1.
int32_t ClampPenStyle19(int32_t tp) { return tp < 1 || tp > 9 ? 1 : tp; }

// Bits 1, 4, 8 and 16 of a dimension's line flags.
constexpr int32_t kSunpoLineBits = 1 | 4 | 8 | 16;

// Works along the direction from the first point to the second. From (0,0) to (100,0) with d1 = 5
// and d2 = 3 the line runs from (5,0) to (103,0). Negative values move the start behind the first
// point or stop the line short of the second.
void ExtensionLine(double fromX, double fromY, double toX, double toY, double d1, double d2,
                   double& x1, double& y1, double& x2, double& y2) {
    const double len = GetDistance(fromX, fromY, toX, toY);
    const double dir = GetAngle(toX - fromX, toY - fromY);
    x1 = fromX + d1 * std::cos(dir);
    y1 = fromY + d1 * std::sin(dir);
    // The end is measured from the first point, not from the shifted start, so d1 has no effect on
    // how far the line reaches past the second point.
    x2 = fromX + (len + d2) * std::cos(dir);
    y2 = fromY + (len + d2) * std::sin(dir);
}

// The corrections made to an SXF point part before anything is stored:
// a temporary point has no code, codes outside the range count as none, and
// an unusable scale becomes 1.
void NormaliseTenPart(TJwSxfTenPart& p, int32_t lowestCode, int32_t highestCode) {
    // Has to come first: it makes the code 0, which lies inside both ranges used by Sunpo and so
    // passes the next test unchanged.
    if (p.fl & 8) p.tp = 0;
    if (p.tp < lowestCode || p.tp > highestCode) p.tp = 0;
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // up as 1, together with zero and negative scales.
    if (!(p.pb >= kTinyScale)) p.pb = 1.0;
}

// The coordinates are copied even for an absent part, while the attributes are replaced only for a
// present one. The caller therefore sets default attributes in the line beforehand and zeroes the
// coordinates of absent parts.
void SetLinePart(TEntJwwLine& line, const TJwSxfLinePart& p, int32_t cn, int32_t lg, int32_t ly) {
    if (p.ex != 0) {
        line.att = PenLtypeAttr(cn, lg, ly, p.co, p.tp, p.wd);
        // Bits outside the mask are dropped before the translation: a p.fl of 31 reaches LineFlags
        // as 29, without bit 2.
        line.att.sFlg = kSunpoFlag | LineFlags(p.fl & kSunpoLineBits);
    }
    line.start_x = p.x1;
    line.start_y = p.y1;
    line.end_x = p.x2;
    line.end_y = p.y2;
}

// An absent part returns at once, so the point keeps the attributes and the style 0 that Sunpo
// gave it. For a present part, the caller decides whether the point is temporary and which angle
// it gets.
void SetTenPart(TEntJwwTen& ten, const TJwSxfTenPart& p, int32_t cn, int32_t lg, int32_t ly,
                uint32_t kariten, double angle) {
    if (p.ex == 0) return;
    ten.att = PenAttr(cn, lg, ly, p.co, p.wd);
    // In a point part tp is the point's code and no line type. It only selects between style 100
    // for a point with a code and style 1 for one without; the code itself goes to nCode.
    ten.att.nPenStyle = p.tp != 0 ? 100 : 1;
    ten.att.sFlg = kSxfTenFlag | SxfTenFlags(p.fl);
    ten.start_x = p.x;
    ten.start_y = p.y;
    ten.bKariten = kariten;
    // Codes may be negative, and the cast wraps them modulo 2^32: -7 is stored as 4294967289.
    ten.nCode = static_cast<uint32_t>(p.tp);
    ten.radKaitenKaku = angle;
    ten.dBairitsu = p.pb;
}

}  // namespace

// The common end of all overloads. A null sxf means a plain dimension; otherwise the parts are
// read during the call only, so they may live on the caller's stack.
bool TJwEntityAdder::Sunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                           int32_t fl, double px1, double py1, double px2, double py2, int32_t co2,
                           int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px3,
                           double py3, double px4, double py4, double pw, double ph, double pd,
                           double pa, const std::u16string& pf, const std::u16string& ps,
                           const TJwSxfParts* sxf) {
    // Some overloads have clamped the style already; doing it twice changes nothing, and callers
    // that pass the text's corners themselves rely on this one.
    tp2 = ClampPenStyle19(tp2);
    // Must precede the filling of the text below, which reads pw, ph, pd and co2 after this call.
    ApplyMojiKind(kinds_, ms, pw, ph, pd, co2);

    TEntJwwSunpo r;
    r.att = PenLtypeAttr(cn, lg, ly, co, tp, wd);
    r.att.sFlg = kSunpoFlag;

    r.Sen.att = r.att;
    // The line shares the dimension's pen and layer, but its flags are built anew from the four
    // permitted bits of fl.
    r.Sen.att.sFlg = kSunpoFlag | LineFlags(fl & kSunpoLineBits);
    r.Sen.start_x = px1;
    r.Sen.start_y = py1;
    r.Sen.end_x = px2;
    r.Sen.end_y = py2;

    TEntJwwMoji& m = r.Moji;
    m.att = PenLtypeAttr(cn, lg, ly, co2, tp2, wd2);
    // The two lowest bits of fl2 are not stored in the text's flags: 7 becomes 4 before the
    // translation. TextCorners, where an overload calls it, still receives the full value.
    m.att.sFlg = kSunpoMojiFlag | MojiFlags(fl2 & ~3);
    m.start_x = px3;
    m.start_y = py3;
    m.end_x = px4;
    m.end_y = py4;
    m.nMojiShu = static_cast<uint32_t>(ms);
    m.dSizeX = pw;
    m.dSizeY = ph;
    m.dKankaku = pd;
    m.degKakudo = pa;
    m.strFontName = pf;
    m.str = ps;

    // Absent parts carry the dimension's attributes and nothing else; absent
    // points have no style either.
    r.Ho1.att = r.att;
    r.Ho2.att = r.att;
    // Set before the SXF parts are looked at, because SetTenPart leaves an absent point exactly as
    // it finds it.
    for (TEntJwwTen* t : {&r.Te1, &r.Te2, &r.Kt1, &r.Kt2}) {
        t->att = r.att;
        t->att.nPenStyle = 0;
    }

    if (sxf) {
        // A copy, since the corrections below change the parts and the caller's are const.
        TJwSxfParts p = *sxf;
        // SetLinePart copies coordinates without looking at ex, so those of an absent line are
        // cleared here to keep stray values out of the record.
        if (p.ho1.ex == 0) p.ho1.x1 = p.ho1.y1 = p.ho1.x2 = p.ho1.y2 = 0;
        if (p.ho2.ex == 0) p.ho2.x1 = p.ho2.y1 = p.ho2.x2 = p.ho2.y2 = 0;
        // End markers take the codes -7 to 11, reference points -7 to 0.
        NormaliseTenPart(p.te1, -7, 11);
        NormaliseTenPart(p.te2, -7, 11);
        NormaliseTenPart(p.kt1, -7, 0);
        NormaliseTenPart(p.kt2, -7, 0);
        // One present part is enough for SXF mode. A caller that passes parts with every ex at 0
        // gets mode 0.
        const bool any = p.ho1.ex || p.ho2.ex || p.te1.ex || p.te2.ex || p.kt1.ex || p.kt2.ex;
        r.bSxfMode = any ? 1 : 0;

        SetLinePart(r.Ho1, p.ho1, cn, lg, ly);
        SetLinePart(r.Ho2, p.ho2, cn, lg, ly);
        // An end marker points away from the other end of the dimension line
        // when its ex is 1, towards it for any other value.
        const double out1 = GetAngle(px1 - px2, py1 - py2);
        // The opposite direction of out1. For a dimension line from (0,0) to (100,0), out1 points
        // along (-100,0) and out2 along (100,0).
        const double out2 = GetAngle(px2 - px1, py2 - py1);
        // For the first end outwards is out1 and for the second it is out2, hence the swapped
        // choices in the two calls. Bit 8 of the part's flags makes the marker a temporary point.
        SetTenPart(r.Te1, p.te1, cn, lg, ly, (p.te1.fl & 8) ? 1 : 0, p.te1.ex == 1 ? out1 : out2);
        SetTenPart(r.Te2, p.te2, cn, lg, ly, (p.te2.fl & 8) ? 1 : 0, p.te2.ex == 1 ? out2 : out1);
        // Reference points are stored as temporary with angle 0, whatever their flags say; bit 8
        // only decides whether their code was cleared above.
        SetTenPart(r.Kt1, p.kt1, cn, lg, ly, 1, 0.0);
        SetTenPart(r.Kt2, p.kt2, cn, lg, ly, 1, 0.0);
    }
    return Append(t_.Sunpo, kJwwSunpo, std::move(r));
}

// Plain dimension whose text position is given by both of its points; nothing is derived.
bool TJwEntityAdder::AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                 int32_t wd, int32_t fl, double px1, double py1, double px2,
                                 double py2, int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2,
                                 int32_t ms, double px3, double py3, double px4, double py4,
                                 double pw, double ph, double pd, double pa,
                                 const std::u16string& pf, const std::u16string& ps) {
    return Sunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px3, py3,
                 px4, py4, pw, ph, pd, pa, pf, ps, nullptr);
}

// Plain dimension whose text is given by a single base point; the two points that the record needs
// are computed here.
bool TJwEntityAdder::AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                 int32_t wd, int32_t fl, double px1, double py1, double px2,
                                 double py2, int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2,
                                 int32_t ms, double px, double py, double pw, double ph, double pd,
                                 double pa, const std::u16string& pf, const std::u16string& ps) {
    // Clamped before the corners are computed, so that they are worked out with the same style
    // that Sunpo stores.
    tp2 = ClampPenStyle19(tp2);
    double x1, y1, x2, y2;
    TextCorners(tp2, fl2, ms, px, py, pw, ph, pd, co2, pa, ps, x1, y1, x2, y2);
    return Sunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, x1, y1, x2,
                 y2, pw, ph, pd, pa, pf, ps, nullptr);
}

// SXF dimension with everything given: the flat arguments are grouped into parts for Sunpo.
bool TJwEntityAdder::AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                 int32_t wd, int32_t fl, double px1, double py1, double px2,
                                 double py2, int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2,
                                 int32_t ms, double px3, double py3, double px4, double py4,
                                 double pw, double ph, double pd, double pa,
                                 const std::u16string& pf, const std::u16string& ps, int32_t ex3,
                                 int32_t co3, int32_t tp3, int32_t wd3, int32_t fl3, double px5,
                                 double py5, double px6, double py6, int32_t ex4, int32_t co4,
                                 int32_t tp4, int32_t wd4, int32_t fl4, double px7, double py7,
                                 double px8, double py8, int32_t ex5, int32_t co5, int32_t tp5,
                                 int32_t wd5, int32_t fl5, double pb5, int32_t ex6, int32_t co6,
                                 int32_t tp6, int32_t wd6, int32_t fl6, double pb6, int32_t ex7,
                                 int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7, double px9,
                                 double py9, double pb7, int32_t ex8, int32_t co8, int32_t tp8,
                                 int32_t wd8, int32_t fl8, double px10, double py10, double pb8) {
    // Filled by position, so the order must match the members of TJwSxfParts. The end markers have
    // no coordinates of their own in the argument list: they sit on the two ends of the dimension
    // line.
    const TJwSxfParts parts{{ex3, co3, tp3, wd3, fl3, px5, py5, px6, py6},
                            {ex4, co4, tp4, wd4, fl4, px7, py7, px8, py8},
                            {ex5, co5, tp5, wd5, fl5, px1, py1, pb5},
                            {ex6, co6, tp6, wd6, fl6, px2, py2, pb6},
                            {ex7, co7, tp7, wd7, fl7, px9, py9, pb7},
                            {ex8, co8, tp8, wd8, fl8, px10, py10, pb8}};
    return Sunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px3, py3,
                 px4, py4, pw, ph, pd, pa, pf, ps, &parts);
}

// Like the overload above, but with a single base point for the text. It computes the corners and
// then calls that overload, which takes two more arguments.
bool TJwEntityAdder::AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                 int32_t wd, int32_t fl, double px1, double py1, double px2,
                                 double py2, int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2,
                                 int32_t ms, double px, double py, double pw, double ph, double pd,
                                 double pa, const std::u16string& pf, const std::u16string& ps,
                                 int32_t ex3, int32_t co3, int32_t tp3, int32_t wd3, int32_t fl3,
                                 double px5, double py5, double px6, double py6, int32_t ex4,
                                 int32_t co4, int32_t tp4, int32_t wd4, int32_t fl4, double px7,
                                 double py7, double px8, double py8, int32_t ex5, int32_t co5,
                                 int32_t tp5, int32_t wd5, int32_t fl5, double pb5, int32_t ex6,
                                 int32_t co6, int32_t tp6, int32_t wd6, int32_t fl6, double pb6,
                                 int32_t ex7, int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7,
                                 double px9, double py9, double pb7, int32_t ex8, int32_t co8,
                                 int32_t tp8, int32_t wd8, int32_t fl8, double px10, double py10,
                                 double pb8) {
    tp2 = ClampPenStyle19(tp2);
    double x1, y1, x2, y2;
    TextCorners(tp2, fl2, ms, px, py, pw, ph, pd, co2, pa, ps, x1, y1, x2, y2);
    return AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, x1,
                       y1, x2, y2, pw, ph, pd, pa, pf, ps, ex3, co3, tp3, wd3, fl3, px5, py5, px6,
                       py6, ex4, co4, tp4, wd4, fl4, px7, py7, px8, py8, ex5, co5, tp5, wd5, fl5,
                       pb5, ex6, co6, tp6, wd6, fl6, pb6, ex7, co7, tp7, wd7, fl7, px9, py9, pb7,
                       ex8, co8, tp8, wd8, fl8, px10, py10, pb8);
}

// Takes no coordinates for the extension lines and derives them from the reference points, then
// goes on through the overload with a single text point.
bool TJwEntityAdder::AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                                 int32_t wd, int32_t fl, double px1, double py1, double px2,
                                 double py2, int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2,
                                 int32_t ms, double px, double py, double pw, double ph, double pd,
                                 double pa, const std::u16string& pf, const std::u16string& ps,
                                 double d1, double d2, int32_t ex3, int32_t co3, int32_t tp3,
                                 int32_t wd3, int32_t fl3, int32_t ex4, int32_t co4, int32_t tp4,
                                 int32_t wd4, int32_t fl4, int32_t ex5, int32_t co5, int32_t tp5,
                                 int32_t wd5, int32_t fl5, double pb5, int32_t ex6, int32_t co6,
                                 int32_t tp6, int32_t wd6, int32_t fl6, double pb6, int32_t ex7,
                                 int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7, double px9,
                                 double py9, double pb7, int32_t ex8, int32_t co8, int32_t tp8,
                                 int32_t wd8, int32_t fl8, double px10, double py10, double pb8) {
    // Each extension line runs from its reference point towards its end of
    // the dimension line, starting d1 from the point and reaching d2 past the
    // dimension line.
    double px5, py5, px6, py6, px7, py7, px8, py8;
    // Computed even if the extension line is absent; Sunpo clears the coordinates when ex3 or ex4
    // is 0.
    ExtensionLine(px9, py9, px1, py1, d1, d2, px5, py5, px6, py6);
    ExtensionLine(px10, py10, px2, py2, d1, d2, px7, py7, px8, py8);
    return AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2, wd2, fl2, ms, px,
                       py, pw, ph, pd, pa, pf, ps, ex3, co3, tp3, wd3, fl3, px5, py5, px6, py6, ex4,
                       co4, tp4, wd4, fl4, px7, py7, px8, py8, ex5, co5, tp5, wd5, fl5, pb5, ex6,
                       co6, tp6, wd6, fl6, pb6, ex7, co7, tp7, wd7, fl7, px9, py9, pb7, ex8, co8,
                       tp8, wd8, fl8, px10, py10, pb8);
}
