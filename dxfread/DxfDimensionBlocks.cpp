// The blocks of dimensions written without one, built from the dimension's
// own points, kind, text and style as AutoCAD regenerates them: extension
// lines, the dimension line or arc, arrowheads (inserts of the style's arrow
// blocks) or ticks, and the text as an MTEXT centred on its place. The
// entities lie in world coordinates; the block's base is the dimension's
// insertion point (group 12), so that inserting it there leaves them in place.

#include "dxfread/DxfDimensionBlocks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/NumberText.h"
#include "common/Strings.h"
#include "dxfread/DxfDimensionFit.h"
#include "dxfread/DxfDimensionValue.h"
#include "dxfread/DxfEntitiesRead.h"
#include "dxfread/DxfMTextLayout.h"
#include "dxfread/DxfModel.h"
#include "dxfread/DxfTextDecode.h"
#include "platform/StopSignals.h"

namespace LoadUnit {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kToDeg = 180 / kPi;
// Dimensions between two looks at the stop signal.
constexpr std::size_t kStopEvery = 1024;
// The most UTF-16 units of a text measured for the gap it leaves in its
// dimension line; a longer one is measured by its beginning.
constexpr std::size_t kMaxMeasuredText = 4096;
// Two points as near as this, relative to their size, are one: a writer
// copies group 10 into group 11 as the same digits.
constexpr double kSamePlace = 1e-9;

struct V2 {
    double x = 0;
    double y = 0;
};
V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(V2 a, double k) { return {a.x * k, a.y * k}; }
double Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
double Cross(V2 a, V2 b) { return a.x * b.y - a.y * b.x; }
double Len(V2 a) { return std::hypot(a.x, a.y); }
V2 Dir(double rad) { return {std::cos(rad), std::sin(rad)}; }
V2 Perp(V2 a) { return {-a.y, a.x}; }
V2 Of(const T3DPoint& p) { return {p.x, p.y}; }
bool Finite(V2 a) { return std::isfinite(a.x) && std::isfinite(a.y); }
// The direction of a in radians, 0 for the null vector.
double Angle(V2 a) { return a.x == 0 && a.y == 0 ? 0 : std::atan2(a.y, a.x); }
// An angle in [0, 2 pi).
double Norm(double a) {
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

// The dimension variables a block is built with: AutoCAD's defaults, then the
// drawing's header, the dimension style and the dimension's own overrides.
struct TDimVars {
    double scale = 1;     // DIMSCALE
    double asz = 0.18;    // DIMASZ
    double exo = 0.0625;  // DIMEXO
    double exe = 0.18;    // DIMEXE
    double rnd = 0;       // DIMRND
    double dle = 0;       // DIMDLE
    double txt = 0.18;    // DIMTXT
    double tsz = 0;       // DIMTSZ
    double lfac = 1;      // DIMLFAC
    double gap = 0.09;    // DIMGAP
    int tih = 1;          // DIMTIH
    int toh = 1;          // DIMTOH
    int zin = 0;          // DIMZIN
    int azin = 0;         // DIMAZIN
    int dec = 4;          // DIMDEC
    int adec = 0;         // DIMADEC
    int dsep = '.';       // DIMDSEP
    int clrd = 0;         // DIMCLRD
    int clre = 0;         // DIMCLRE
    int clrt = 0;         // DIMCLRT
    int lunit = 2;        // DIMLUNIT
    int frac = 0;         // DIMFRAC
    int aunit = 0;        // DIMAUNIT
    std::u16string post;  // DIMPOST
    TDxfHandle txsty = kNoHandle;  // DIMTXSTY
    // Lines left out and where the text sits on the dimension line.
    int se1 = 0;  // DIMSE1
    int se2 = 0;  // DIMSE2
    int sd1 = 0;  // DIMSD1
    int sd2 = 0;  // DIMSD2
    int tad = 0;  // DIMTAD
    // Where a text goes along the line, and where one too wide for it goes.
    int just = 0;   // DIMJUST
    int tix = 0;    // DIMTIX
    int tofl = 0;   // DIMTOFL
    int atfit = 3;  // DIMATFIT
    int tmove = 0;  // DIMTMOVE

    // A variable by its group code in a style or override.
    void Take(int grp, const std::u16string& v) {
        switch (grp) {
            case 40: scale = StrToRealZ(v); break;
            case 41: asz = StrToRealZ(v); break;
            case 42: exo = StrToRealZ(v); break;
            case 44: exe = StrToRealZ(v); break;
            case 45: rnd = StrToRealZ(v); break;
            case 46: dle = StrToRealZ(v); break;
            case 140: txt = StrToRealZ(v); break;
            case 142: tsz = StrToRealZ(v); break;
            case 144: lfac = StrToRealZ(v); break;
            case 147: gap = StrToRealZ(v); break;
            case 73: tih = StrToIntZ(v); break;
            case 74: toh = StrToIntZ(v); break;
            case 78: zin = StrToIntZ(v); break;
            case 79: azin = StrToIntZ(v); break;
            case 271: dec = StrToIntZ(v); break;
            case 179: adec = StrToIntZ(v); break;
            case 278: dsep = StrToIntZ(v); break;
            case 176: clrd = StrToIntZ(v); break;
            case 177: clre = StrToIntZ(v); break;
            case 178: clrt = StrToIntZ(v); break;
            case 277: lunit = StrToIntZ(v); break;
            case 276: frac = StrToIntZ(v); break;
            case 275: aunit = StrToIntZ(v); break;
            case 3: post = v.substr(0, kDimensionTextKept); break;
            case 340: txsty = DxfHandleValue(UpperStr(DelBlank(v))); break;
            case 75: se1 = StrToIntZ(v); break;
            case 76: se2 = StrToIntZ(v); break;
            case 281: sd1 = StrToIntZ(v); break;
            case 282: sd2 = StrToIntZ(v); break;
            case 77: tad = StrToIntZ(v); break;
            case 280: just = StrToIntZ(v); break;
            case 174: tix = StrToIntZ(v); break;
            case 172: tofl = StrToIntZ(v); break;
            case 289: atfit = StrToIntZ(v); break;
            case 279: tmove = StrToIntZ(v); break;
            default: break;
        }
    }
};

// The header's dimension variables: "$DIMxxx" followed by its value.
TDimVars HeaderDimVars(const TDXFmodel& m) {
    static const std::unordered_map<std::u16string, int> kGroups = {
        {u"$DIMSCALE", 40}, {u"$DIMASZ", 41},  {u"$DIMEXO", 42},   {u"$DIMEXE", 44},  {u"$DIMRND", 45},
        {u"$DIMDLE", 46},   {u"$DIMTXT", 140}, {u"$DIMTSZ", 142},  {u"$DIMLFAC", 144}, {u"$DIMGAP", 147},
        {u"$DIMTIH", 73},   {u"$DIMTOH", 74},  {u"$DIMZIN", 78},   {u"$DIMAZIN", 79}, {u"$DIMDEC", 271},
        {u"$DIMADEC", 179}, {u"$DIMDSEP", 278}, {u"$DIMCLRD", 176}, {u"$DIMCLRE", 177}, {u"$DIMCLRT", 178},
        {u"$DIMPOST", 3},   {u"$DIMLUNIT", 277}, {u"$DIMFRAC", 276}, {u"$DIMAUNIT", 275},
        {u"$DIMSE1", 75},   {u"$DIMSE2", 76},  {u"$DIMSD1", 281},  {u"$DIMSD2", 282}, {u"$DIMTAD", 77},
        {u"$DIMJUST", 280}, {u"$DIMTIX", 174}, {u"$DIMTOFL", 172}, {u"$DIMATFIT", 289}, {u"$DIMTMOVE", 279},
    };
    TDimVars v;
    const auto& h = m.HeaderInfo;
    for (std::size_t i = 0; i + 1 < h.size(); ++i) {
        if (h[i].grp != 9) continue;
        const auto it = kGroups.find(UpperStr(DelBlank(h[i].dat)));
        if (it != kGroups.end() && h[i + 1].grp != 9) v.Take(it->second, h[i + 1].dat);
    }
    return v;
}

// Dimension kinds (group 70 & 7).
enum TDimKind { kRotated = 0, kAligned = 1, kAngular2L = 2, kDiameter = 3, kRadius = 4, kAngular3P = 5, kOrdinate = 6 };

class TDimBuilder {
public:
    TDimBuilder(TDXFmodel& m, TDXFEntityInfoField& out, const TDXFEntDimensionField& d, const TDimVars& v)
        : m_(m), out_(out), d_(d), v_(v), rd_(insertNo_) {
        scale_ = std::isfinite(v.scale) && v.scale > 1e-12 ? v.scale : 1.0;
        asz_ = Usable(v.asz * scale_);
        exo_ = Usable(v.exo * scale_);
        exe_ = Usable(v.exe * scale_);
        gap_ = Usable(std::abs(v.gap) * scale_);
        tsz_ = Usable(v.tsz * scale_);
        dle_ = Usable(v.dle * scale_);
        h_ = v.txt * scale_;
        if (!std::isfinite(h_) || h_ <= 1e-12) h_ = 0.18 * scale_;
    }

    // Fills the block; false when the dimension's kind or points give none.
    bool Build() {
        if ((d_.seen & kDimSeenNotFinite) != 0) return false;
        const int kind = d_.dt & 7;
        switch (kind) {
            case kRotated:
            case kAligned: return Linear(kind == kAligned);
            case kAngular2L: return Angular2L();
            case kAngular3P: return Angular3P();
            case kDiameter: return Diameter();
            case kRadius: return Radius();
            case kOrdinate: return Ordinate();
            default: return false;
        }
    }

private:
    static double Usable(double x) { return std::isfinite(x) && x > 0 ? x : 0; }

    bool Has(std::uint32_t bits) const { return (d_.seen & bits) == bits; }

    TDXFEntAttributeField Attr(int colour) {
        TDXFEntAttributeField a;
        a.laynam = u"0";
        a.ltpnam = u"BYBLOCK";
        a.col = colour > 0 && colour < 256 ? colour : 0;
        a.wid = -2;
        return a;
    }

    void Line(V2 a, V2 b, int colour) {
        if (!Finite(a) || !Finite(b) || Len(b - a) <= 1e-12) return;
        if (!rd_.NewEntLine(out_)) return;
        TDXFEntLineField& l = out_.eLine.back();
        l.at = Attr(colour);
        l.p1 = {a.x, a.y, 0};
        l.p2 = {b.x, b.y, 0};
    }

    // Extension line `which` (1 or 2) from the point p out to q on the
    // dimension line or arc, offset DIMEXO from p and extended DIMEXE past
    // q (and `over` more); none where DIMSE1 or DIMSE2 leaves it out.
    void Extension(V2 p, V2 q, int which, double over = 0) {
        if ((which == 1 ? v_.se1 : v_.se2) != 0) return;
        const double len = Len(q - p);
        if (len <= 1e-12) return;
        const V2 u = (q - p) * (1 / len);
        if (exo_ >= len + exe_ + over) return;
        Line(p + u * exo_, q + u * (exe_ + over), v_.clre);
    }

    // The arrow block of end `which` (1 or 2): the style's, or the default
    // arrow when the drawing has no block of that name.
    std::u16string ArrowName(int which) const {
        std::u16string name;
        double size = 1;
        // DIMSAH chooses the ends' own arrows.
        const bool own = Param(173) != 0;
        const int nameGroup = own ? (which == 1 ? 6 : 7) : 5;
        const int handleGroup = own ? (which == 1 ? 343 : 344) : 342;
        m_.GetDimArrowOf(d_.st, static_cast<int>(d_.param.size()), d_.param, nameGroup, handleGroup, name, size);
        return BlockExists(name) ? name : u"__ARROW";
    }

    // How far the line stops short of end `which`: a closed arrowhead covers
    // the line up to its tip, ticks and open marks do not.
    double Trim(int which) const {
        if (tsz_ > 0) return 0;
        std::u16string n = ArrowName(which);
        n.erase(0, n.find_first_not_of(u'_'));
        return n == u"ARROW" || n == u"CLOSEDFILLED" || n == u"CLOSEDBLANK" || n == u"CLOSED" ? asz_ : 0;
    }

    // The arrowhead (or tick) of end `which` (1 or 2) with its tip at p,
    // pointing along the direction `out` (radians) away from the line.
    void Arrow(V2 p, double out, int which) {
        if (tsz_ > 0) {
            const V2 w = Dir(out + kPi / 4) * tsz_;
            Line(p - w, p + w, v_.clrd);
            return;
        }
        if (asz_ <= 1e-12 || !Finite(p) || !std::isfinite(out)) return;
        if (!rd_.NewEntInsert(out_)) return;
        TDXFEntInsertField& i = out_.eInst.back();
        i.at = Attr(v_.clrd);
        i.nam = ArrowName(which);
        i.pt = {p.x, p.y, 0};
        i.sc = {asz_, asz_, asz_};
        i.ia = out * kToDeg;
    }

    int Param(int grp) const {
        const std::u16string s = m_.GetDimVal(d_.st, grp, static_cast<int>(d_.param.size()), d_.param);
        return s.empty() ? 0 : StrToIntZ(s);
    }

    bool BlockExists(const std::u16string& upper) const { return names_ != nullptr && names_->count(upper) > 0; }

public:
    // The names of the blocks there are, upper-cased.
    const std::unordered_map<std::u16string, std::size_t>* names_ = nullptr;

private:
    TDimValueStyle ValueStyle() const {
        TDimValueStyle s;
        s.lunit = v_.lunit;
        s.frac = v_.frac;
        s.dec = v_.dec;
        s.zin = v_.zin;
        s.rnd = v_.rnd;
        s.lfac = v_.lfac;
        s.dsep = v_.dsep;
        s.post = v_.post;
        s.aunit = v_.aunit;
        s.adec = v_.adec;
        s.azin = v_.azin;
        return s;
    }

    // The value of a measurement: the points' own, group 42 (radians for
    // angles) only where the points measure nothing finite, as many writers
    // leave that copy at 0; NaN when neither gives one.
    double Value(double measured) const {
        if (std::isfinite(measured)) return measured;
        return Has(kDimSeen42) && std::isfinite(d_.vl) && d_.vl > 0 ? d_.vl : std::nan("");
    }

    // The text: group 1 where given ("<>" standing for the measurement, an
    // empty text the measurement, a single blank none), else the measurement
    // (a length, or an angle in radians).
    std::u16string Text(double measured, bool angular, const std::u16string& prefix) const {
        const double x = Value(measured);
        const TDimValueStyle style = ValueStyle();
        const std::u16string value = prefix + (angular ? DimAngleText(x, style) : DimLengthText(x, style));
        if (d_.sv.empty()) return value;
        if (d_.sv == u" ") return {};
        std::u16string s = d_.sv.substr(0, kDimensionTextKept);
        const auto at = s.find(u"<>");
        if (at != std::u16string::npos) s.replace(at, 2, value);
        return s;
    }

    // A text as it is drawn: its middle, its angle (radians) and the size
    // of its box.
    struct TTextBox {
        std::u16string s;
        V2 at;
        double angle = 0;
        double w = 0;
        double h = 0;
    };

    // The text s turned by `rad` (made readable), or by group 53 when the
    // dimension gives one, and measured as the conversion lays it out: the
    // widest line of the plain MTEXT layout (a full-width character as wide
    // as the text is high, a half-width one half that) and the lines'
    // height. Its place is the caller's.
    TTextBox Prepare(const std::u16string& s, double rad) const {
        TTextBox t;
        t.s = s;
        if (CutDimensionText(t.s)) {
            ++m_.DimensionTextsCut;
            m_.DimensionTextsCutKeys.insert(CutTextKey(t.s));
        }
        Turn(t, rad);
        t.h = h_;
        if (s.empty()) return t;
        TDxfMTextStrField str;
        DecodeMTextStr(s.substr(0, kMaxMeasuredText), str);
        for (std::u16string& x : str.st) DiameterSignsToPhi(x, m_.JwwVer == 0);
        std::vector<TDXFMTextWorkField> runs;
        double rw = 0, rh = 0;
        MTextToDText1(str, runs, 256 * h_, h_, 1.0, 0, {}, rw, rh);
        for (const TDXFMTextWorkField& r : runs) t.w = std::max(t.w, MojiLen2(r.mw, r.md, r.ms));
        if (!runs.empty() && std::isfinite(rh) && rh > 0) t.h = rh;
        return t;
    }

    // Whether group 11 says where the text is. AutoCAD takes it only with
    // bit 128 of group 70 (a text the user moved) and else draws the text at
    // its default place; but writers that store no blocks keep there the
    // place where they drew the text, and those that drew none leave it at
    // (0, 0) or at group 10 (a point of the dimension line): those two give
    // no place.
    bool TextPlaced() const {
        if (!Has(kDimSeen11)) return false;
        if ((d_.dt & 128) != 0) return true;
        const V2 p = Of(d_.p1);
        return !SamePoint(p, {}) && !(Has(kDimSeen10) && SamePoint(p, Of(d_.p0)));
    }

    static bool SamePoint(V2 a, V2 b) {
        return Len(a - b) <= kSamePlace * std::max({1.0, std::abs(a.x), std::abs(a.y)});
    }

    // The text turned by `rad` (made readable), or by group 53 when the
    // dimension gives one.
    void Turn(TTextBox& t, double rad) const {
        double a = Norm(rad);
        if (a > kPi / 2 + 1e-9 && a <= 3 * kPi / 2 + 1e-9) a = Norm(a - kPi);
        if (d_.va != 0 && std::isfinite(d_.va)) a = d_.va / kToDeg;
        t.angle = a;
    }

    // The text at group 11 where the file places it, else at `place`.
    void At(TTextBox& t, V2 place) const { t.at = TextPlaced() ? Of(d_.p1) : place; }

    void PutText(const TTextBox& t) {
        if (t.s.empty() || !Finite(t.at)) return;
        if (!rd_.NewEntMText(out_)) return;
        TDXFEntMultiTextField& m = out_.eMText.back();
        m.at = Attr(v_.clrt);
        m.pt = {t.at.x, t.at.y, 0};
        m.pd = {std::cos(t.angle), std::sin(t.angle), 0};
        m.ma = t.angle * kToDeg;
        m.mh = h_;
        m.f1 = 5;  // middle centre
        m.ms = t.s;
        m.st = TextStyle();
    }

    // Half the extent of the text's box along the direction `dir` and
    // across it.
    static std::pair<double, double> HalfExtents(const TTextBox& t, double dir) {
        const double c = std::abs(std::cos(t.angle - dir)), s = std::abs(std::sin(t.angle - dir));
        return {t.w / 2 * c + t.h / 2 * s, t.w / 2 * s + t.h / 2 * c};
    }

    // Whether the text's box lies across a line through `on` along `dir`:
    // then the line is broken around it.
    static bool Crosses(const TTextBox& t, V2 on, double dir) {
        if (t.s.empty() || !Finite(t.at)) return false;
        const double across = std::abs(Dot(t.at - on, Perp(Dir(dir))));
        return across < HalfExtents(t, dir).second * (1 - 1e-9);
    }

    // The parts of [lo, hi] drawn: without the part before `split` where
    // sd1, nor the one after it where sd2; less [cutLo, cutHi], where the
    // text lies across the line, unless that leaves nothing: a dimension is
    // never drawn without its line.
    static std::vector<std::pair<double, double>> Pieces(double lo, double hi, bool sd1, bool sd2, double split,
                                                         double cutLo, double cutHi) {
        if (!sd1 && !sd2 && !(cutLo < cutHi)) return {{lo, hi}};
        auto parts = [&](bool cut) {
            std::vector<std::pair<double, double>> r;
            auto add = [&](double a, double b) {
                if (cut) {
                    if (a < cutLo) r.emplace_back(a, std::min(b, cutLo));
                    if (b > cutHi) r.emplace_back(std::max(a, cutHi), b);
                } else {
                    r.emplace_back(a, b);
                }
            };
            if (sd1 || sd2) {
                const double at = std::clamp(split, std::min(lo, hi), std::max(lo, hi));
                if (!sd1) add(lo, at);
                if (!sd2) add(at, hi);
            } else {
                add(lo, hi);
            }
            std::erase_if(r, [](const auto& x) { return !(x.second - x.first > 1e-12); });
            return r;
        };
        std::vector<std::pair<double, double>> r = parts(cutLo < cutHi);
        return r.empty() ? parts(false) : r;
    }

    std::u16string TextStyle() const {
        if (NamesObject(v_.txsty)) {
            for (const auto& s : m_.TableInfo.Style) {
                if (s.hnd == v_.txsty) return s.nam;
            }
        }
        return u"STANDARD";
    }

    // The text's place beside the middle of a dimension line from a to b:
    // on the line with DIMTAD 0, and also where the text is turned off the
    // line's direction (DIMTIH, DIMTOH); else DIMGAP above it (1, and 3 as
    // JIS writes it), below it (4), or on the side away from the points
    // measured (2: `away` points there; above where it is null).
    V2 Beside(V2 a, V2 b, const TTextBox& t, V2 away = {}) const {
        const double dir = Angle(b - a);
        double r = Norm(dir);
        if (r > kPi / 2 + 1e-9 && r <= 3 * kPi / 2 + 1e-9) r = Norm(r - kPi);
        const V2 up = Perp(Dir(r));
        const bool along = std::abs(std::remainder(t.angle - dir, kPi)) < 1e-9;
        double side = 1;
        if (v_.tad == 0 || !along) side = 0;
        if (v_.tad == 4) side = -1;
        if (v_.tad == 2 && Len(away) > 1e-12) side = Dot(away, up) < 0 ? -1 : 1;
        return (a + b) * 0.5 + up * (side * (gap_ + t.h / 2));
    }

    // The dimension line from a to b, broken around the text where it lies
    // across, without its half towards a where sd1 and towards b where sd2
    // (split at the text, or at the middle without one).
    void DimLine(V2 a, V2 b, const TTextBox& t, bool sd1, bool sd2) {
        const double len = Len(b - a);
        if (!(len > 1e-12) || !std::isfinite(len)) {
            Line(a, b, v_.clrd);
            return;
        }
        const V2 u = (b - a) * (1 / len);
        const bool text = !t.s.empty() && Finite(t.at);
        const double tc = text ? Dot(t.at - a, u) : len / 2;
        double cutLo = 0, cutHi = 0;
        if (Crosses(t, a, Angle(u))) {
            const double half = HalfExtents(t, Angle(u)).first + gap_;
            cutLo = tc - half;
            cutHi = tc + half;
        }
        for (const auto& [p, q] : Pieces(0, len, sd1, sd2, tc, cutLo, cutHi))
            Line(p == 0 ? a : a + u * p, q == len ? b : a + u * q, v_.clrd);
    }

    double TextAngle(double along, bool inside) const {
        const int horizontal = inside ? v_.tih : v_.toh;
        return horizontal != 0 ? 0 : along;
    }

    bool Linear(bool aligned) {
        if (!Has(kDimSeen10 | kDimSeen13 | kDimSeen14)) return false;
        const V2 p0 = Of(d_.p0);
        const V2 p3 = Of(d_.p3);
        const V2 p4 = Of(d_.p4);
        if (!Finite(p0) || !Finite(p3) || !Finite(p4) || !std::isfinite(d_.da)) return false;
        V2 u = Dir(d_.da / kToDeg);
        if (aligned) {
            const double l = Len(p4 - p3);
            u = l > 1e-12 ? (p4 - p3) * (1 / l) : V2{1, 0};
        }
        const V2 d1 = p0 + u * Dot(p3 - p0, u);
        const V2 d2 = p0 + u * Dot(p4 - p0, u);
        const double measured = std::abs(Dot(p4 - p3, u));
        if (!Finite(d1) || !Finite(d2) || !std::isfinite(Value(measured))) return false;
        const V2 along = Len(d2 - d1) > 1e-12 ? (d2 - d1) * (1 / Len(d2 - d1)) : u;
        const V2 away = Len(d1 - p3) > 1e-12 ? d1 - p3 : d2 - p4;
        const double ext = tsz_ > 0 ? dle_ : 0;
        TTextBox t = Prepare(Text(measured, false, {}), TextAngle(Angle(along), true));
        TDimFit fit;
        double over1 = 0, over2 = 0;  // the extension lines run on past a text aligned with them
        if (TextPlaced()) {
            t.at = Of(d_.p1);
        } else if (const int just = v_.just; (just == 3 || just == 4) && !t.s.empty()) {
            const bool first = just == 3;
            V2 e = first ? d1 - p3 : d2 - p4;
            e = Len(e) > 1e-12 ? e * (1 / Len(e)) : Perp(along);
            Turn(t, Angle(e));
            const double reach = exe_ + HalfExtents(t, Angle(e)).first;
            t.at = (first ? d1 : d2) + e * reach + Perp(Dir(t.angle)) * (gap_ + t.h / 2);
            (first ? over1 : over2) = 2 * HalfExtents(t, Angle(e)).first;
        } else {
            fit = Fit(t, Len(d2 - d1), Angle(along));
            if (fit.textOutside) {
                Turn(t, TextAngle(Angle(along), false));
                PlaceOutside(t, d2, along, fit.arrowsOutside, away);
            } else {
                t.at = Beside(d1, d2, t, away);
                if (const double shift = AlongByJust(t, Len(d2 - d1), Angle(along)); shift != 0)
                    t.at = t.at + along * shift;
            }
        }
        Extension(p3, d1, 1, over1);
        Extension(p4, d2, 2, over2);
        const bool sd1 = v_.sd1 != 0, sd2 = v_.sd2 != 0;
        const double inside = fit.arrowsOutside ? 0.0 : 1.0;
        DimLine(d1 - along * (ext - inside * Trim(1)), d2 + along * (ext - inside * Trim(2)), t, sd1, sd2);
        if (fit.arrowsOutside) {
            // Beyond each arrowhead, the line runs on as long again.
            if (!sd1 && tsz_ <= 0) Line(d1 - along * asz_, d1 - along * (2 * asz_), v_.clrd);
            // The text's own line runs on from the second.
            if (!sd2 && tsz_ <= 0 && !(fit.textOutside && v_.tmove == 0))
                Line(d2 + along * asz_, d2 + along * (2 * asz_), v_.clrd);
        }
        if (fit.textOutside) OutsideLine(t, (d1 + d2) * 0.5, d2, along, fit.arrowsOutside, sd2);
        // Arrowheads outside point in.
        const bool in = fit.arrowsOutside && tsz_ <= 0;
        if (!sd1) Arrow(d1, Angle(along) + (in ? 0 : kPi), 1);
        if (!sd2) Arrow(d2, Angle(along) + (in ? kPi : 0), 2);
        PutText(t);
        return true;
    }

    // What goes outside a dimension's extension lines, for a text at its
    // default place along `dir` with `room` between them (along the arc for
    // an angle).
    TDimFit Fit(const TTextBox& t, double room, double dir) const {
        if (t.s.empty()) return {};
        TDimFitNeeds n;
        n.room = room;
        n.text = 2 * (HalfExtents(t, dir).first + gap_);
        n.arrows = tsz_ > 0 ? 0 : 2 * asz_;
        n.textOnLine = SitsOnLine(t, dir);
        n.atfit = v_.atfit;
        n.forceInside = v_.tix != 0;
        return DimensionFit(n);
    }

    // Whether a text at its default place sits across its dimension line:
    // with DIMTAD 0, and where it is turned off the line's direction.
    bool SitsOnLine(const TTextBox& t, double dir) const {
        return v_.tad == 0 || std::abs(std::remainder(t.angle - dir, kPi)) >= 1e-9;
    }

    // The shift along the line of a text by DIMJUST: next to the first (1)
    // or the second (2) extension line, past its arrowhead, else centred.
    double AlongByJust(const TTextBox& t, double room, double dir) const {
        if (v_.just != 1 && v_.just != 2) return 0;
        const double shift = room / 2 - (HalfExtents(t, dir).first + asz_ + gap_);
        return shift <= 0 ? 0 : v_.just == 1 ? -shift : shift;
    }

    // A text too wide for its room, beside the second extension line (its
    // end at d2, the line running along `along`): by DIMTMOVE 0 on the
    // line run out to it, above or on it as DIMTAD says (2: on the side
    // `away` points to, away from the points measured); by 1 and 2 over the
    // line, a text's height higher.
    void PlaceOutside(TTextBox& t, V2 d2, V2 along, bool arrowsOutside, V2 away) const {
        const double dir = Angle(along);
        const auto [half, across] = HalfExtents(t, dir);
        const double lead = (arrowsOutside && tsz_ <= 0 ? 2 : 1) * asz_;
        V2 up = Perp(along);
        if (Dot(up, Perp(Dir(t.angle))) < 0) up = up * -1;
        double side = SitsOnLine(t, dir) ? 0 : v_.tad == 4 ? -1 : 1;
        if (side != 0 && v_.tad == 2 && Len(away) > 1e-12) side = Dot(away, up) < 0 ? -1 : 1;
        if (v_.tmove != 0) side = 1;
        double lift = side * (gap_ + across);
        if (v_.tmove != 0) lift += across * 2;
        t.at = d2 + along * (lead + gap_ + half) + up * lift;
    }

    // The line out to a text placed outside: by DIMTMOVE 0 the dimension
    // line run on from its second end d2 up to a text on it or under the
    // whole of one above or below it; by 1 a leader from the line's middle
    // `middle` to the text's near end; by 2 none.
    void OutsideLine(const TTextBox& t, V2 middle, V2 d2, V2 along, bool arrowsOutside, bool sd2) {
        if (t.s.empty() || !Finite(t.at)) return;
        const double dir = Angle(along);
        const double half = HalfExtents(t, dir).first;
        const double from = arrowsOutside && tsz_ <= 0 ? asz_ : 0;
        const double mid = Dot(t.at - d2, along);
        if (v_.tmove == 0) {
            if (sd2) return;
            const double to = SitsOnLine(t, dir) ? mid - half - gap_ : mid + half + gap_;
            Line(d2 + along * from, d2 + along * to, v_.clrd);
        } else if (v_.tmove == 1) {
            const auto across = HalfExtents(t, dir).second;
            V2 up = t.at - (d2 + along * mid);
            up = Len(up) > 1e-12 ? up * (1 / Len(up)) : Perp(along);
            Line(middle, t.at - along * (half + gap_) - up * across, v_.clrd);
        }
    }

    // The arc of radius r about c from angle s through the counter-clockwise
    // sweep w, with its arrows and text; ext lines are the caller's. The end
    // at s is that of the first extension line, or of the second where
    // `flip`: its arrow block and the half DIMSD1 leaves out.
    void Arc(V2 c, double r, double s, double w, double measured, bool flip) {
        const int atStart = flip ? 2 : 1, atEnd = flip ? 1 : 2;
        const double mid = s + w / 2;
        TTextBox t = Prepare(Text(measured, true, {}), TextAngle(mid - kPi / 2, true));
        // On the arc with DIMTAD 0, inside it with 4, else outside.
        const double side = v_.tad == 0 ? 0 : v_.tad == 4 ? -1 : 1;
        At(t, c + Dir(mid) * (r + side * gap_ + side * t.h / 2));
        // A text at its default place longer than the arc between the
        // extension lines goes outside as on a straight line: beside the
        // second, along the arc's tangent there.
        const TDimFit fit = TextPlaced() ? TDimFit{} : Fit(t, r * w, mid + kPi / 2);
        const bool sdStart = (flip ? v_.sd2 : v_.sd1) != 0, sdEnd = (flip ? v_.sd1 : v_.sd2) != 0;
        const V2 second = c + Dir(flip ? s : s + w) * r;
        const V2 out = Dir(flip ? s - kPi / 2 : s + w + kPi / 2);
        double split = mid, cutLo = 0, cutHi = 0;
        if (fit.textOutside) {
            Turn(t, TextAngle(Angle(out), false));
            PlaceOutside(t, second, out, fit.arrowsOutside, Dir(flip ? s : s + w));
        } else if (!t.s.empty() && Finite(t.at)) {
            // The text's direction from the centre, taken on the side of the
            // sweep it is nearer.
            const double off = Norm(Angle(t.at - c) - s);
            const double ta = off <= w + (2 * kPi - w) / 2 ? s + off : s + off - 2 * kPi;
            split = std::clamp(ta, s, s + w);
            const auto [along, across] = HalfExtents(t, ta + kPi / 2);
            if (std::abs(Len(t.at - c) - r) < across * (1 - 1e-9)) {
                const double half = std::asin(std::min(1.0, (along + gap_) / r));
                cutLo = ta - half;
                cutHi = ta + half;
            }
        }
        const double inside = fit.arrowsOutside ? 0.0 : 1.0;
        const double lo = s + inside * Trim(atStart) / r, hi = s + w - inside * Trim(atEnd) / r;
        for (const auto& [from, to] : Pieces(lo, hi, sdStart, sdEnd, split, cutLo, cutHi)) ArcPiece(c, r, from, to);
        if (fit.arrowsOutside && tsz_ <= 0) {
            // Beyond each arrowhead the arc runs on as long again; past the
            // second, a text's own line does where it runs out to the text.
            const double step = asz_ / r;
            const bool textRunsOn = fit.textOutside && v_.tmove == 0;
            if (!sdStart && !(flip && textRunsOn)) ArcPiece(c, r, s - 2 * step, s - step);
            if (!sdEnd && !(!flip && textRunsOn)) ArcPiece(c, r, s + w + step, s + w + 2 * step);
        }
        if (fit.textOutside) OutsideLine(t, c + Dir(mid) * r, second, out, fit.arrowsOutside, flip ? sdStart : sdEnd);
        // Arrowheads outside point in.
        const double in = fit.arrowsOutside && tsz_ <= 0 ? kPi : 0;
        if (!sdStart) Arrow(c + Dir(s) * r, s - kPi / 2 + in, atStart);
        if (!sdEnd) Arrow(c + Dir(s + w) * r, s + w + kPi / 2 + in, atEnd);
        PutText(t);
    }

    void ArcPiece(V2 c, double r, double from, double to) {
        if (!rd_.NewEntArc(out_)) return;
        TDXFEntArcField& a = out_.eArc.back();
        a.at = Attr(v_.clrd);
        a.pt = {c.x, c.y, 0};
        a.ra = r;
        a.sa = from * kToDeg;
        a.ea = to * kToDeg;
    }

    bool Angular2L() {
        if (!Has(kDimSeen10 | kDimSeen13 | kDimSeen14 | kDimSeen15 | kDimSeen16)) return false;
        const V2 a1 = Of(d_.p3), a2 = Of(d_.p4), b1 = Of(d_.p0), b2 = Of(d_.p5), q = Of(d_.p6);
        if (!Finite(a1) || !Finite(a2) || !Finite(b1) || !Finite(b2) || !Finite(q)) return false;
        const V2 da = a2 - a1, db = b2 - b1;
        const double den = Cross(da, db);
        if (std::abs(den) <= 1e-12 * std::max(1.0, Len(da) * Len(db))) return false;
        const V2 c = a1 + da * (Cross(b1 - a1, db) / den);
        const double r = Len(q - c);
        if (!Finite(c) || !(r > 1e-12) || !std::isfinite(r)) return false;
        // The sector between a ray of each line that holds the arc's point.
        const double aq = Angle(q - c);
        double s = 0, w = 0;
        bool found = false;
        for (const double ra : {Angle(da), Angle(da) + kPi}) {
            for (const double rb : {Angle(db), Angle(db) + kPi}) {
                for (const auto& [from, to] : {std::pair{ra, rb}, std::pair{rb, ra}}) {
                    const double sweep = Norm(to - from);
                    if (!found && sweep < kPi && Norm(aq - from) <= sweep) {
                        s = from;
                        w = sweep;
                        found = true;
                    }
                }
            }
        }
        if (!found) return false;
        // Each line's extension runs from its end nearer the arc out to it.
        const std::array<std::tuple<V2, V2, int>, 2> lines = {{{a1, a2, 1}, {b1, b2, 2}}};
        bool flip = false;
        for (const auto& [p, e, which] : lines) {
            const double ang = Angle(e - p);
            const bool first = std::abs(std::remainder(ang - s, kPi)) < 1e-9;
            if (which == 1) flip = !first;
            const double at = first ? s : s + w;
            const V2 onArc = c + Dir(at) * r;
            const double tp = Dot(p - c, Dir(at)), te = Dot(e - c, Dir(at));
            const V2 nearer = std::abs(tp - r) < std::abs(te - r) ? p : e;
            const double tn = Dot(nearer - c, Dir(at));
            if (tn < r - 1e-9 && std::max(tp, te) < r - 1e-9) Extension(nearer, onArc, which);
            if (tn > r + 1e-9 && std::min(tp, te) > r + 1e-9) Extension(nearer, onArc, which);
        }
        Arc(c, r, s, w, w, flip);
        return true;
    }

    bool Angular3P() {
        if (!Has(kDimSeen10 | kDimSeen13 | kDimSeen14 | kDimSeen15)) return false;
        const V2 c = Of(d_.p5), p1 = Of(d_.p3), p2 = Of(d_.p4), q = Of(d_.p0);
        if (!Finite(c) || !Finite(p1) || !Finite(p2) || !Finite(q)) return false;
        const double r = Len(q - c);
        if (!(r > 1e-12) || !std::isfinite(r) || !(Len(p1 - c) > 1e-12) || !(Len(p2 - c) > 1e-12) ||
            !std::isfinite(Len(p1 - c) + Len(p2 - c))) {
            return false;
        }
        double s = Angle(p1 - c);
        double w = Norm(Angle(p2 - c) - s);
        // The sweep that holds the arc's point.
        const bool flip = Norm(Angle(q - c) - s) > w;
        if (flip) {
            s = Angle(p2 - c);
            w = 2 * kPi - w;
        }
        Extension(p1, c + Dir(Angle(p1 - c)) * r, 1);
        Extension(p2, c + Dir(Angle(p2 - c)) * r, 2);
        Arc(c, r, s, w, w, flip);
        return true;
    }

    bool Diameter() {
        if (!Has(kDimSeen10 | kDimSeen15)) return false;
        const V2 a = Of(d_.p5), b = Of(d_.p0);
        if (!Finite(a) || !Finite(b) || !(Len(b - a) > 1e-12) || !std::isfinite(Len(b - a))) return false;
        const V2 u = (b - a) * (1 / Len(b - a));
        const std::u16string text = Text(Len(b - a), false, u"%%c");
        if (!TextPlaced() && v_.tix == 0) {
            // Outside, beyond the first point; the line across by DIMTOFL.
            if (v_.tofl != 0) {
                Line(a, b - u * Trim(2), v_.clrd);
                Arrow(b, Angle(b - a), 2);
            }
            RadialOutside(a, u * -1, text);
            return true;
        }
        TTextBox t = Prepare(text, TextAngle(Angle(b - a), true));
        At(t, Beside(a, b, t));
        DimLine(a + u * Trim(1), b - u * Trim(2), t, false, false);
        Arrow(a, Angle(a - b), 1);
        Arrow(b, Angle(b - a), 2);
        PutText(t);
        return true;
    }

    bool Radius() {
        if (!Has(kDimSeen10 | kDimSeen15)) return false;
        const V2 c = Of(d_.p0), p = Of(d_.p5);
        const double r = Len(p - c);
        if (!Finite(c) || !Finite(p) || !(r > 1e-12) || !std::isfinite(r)) return false;
        const V2 u = (p - c) * (1 / r);
        const std::u16string s = Text(r, false, u"R");
        if (!TextPlaced() && v_.tix == 0) {
            // Outside, beyond the point; the line from the centre by DIMTOFL.
            if (v_.tofl != 0) Line(c, p, v_.clrd);
            RadialOutside(p, u, s);
            return true;
        }
        // A text outside the circle is reached by the line from the arrow.
        const double t = TextPlaced() ? Dot(Of(d_.p1) - c, u) : 0;
        const V2 end = std::isfinite(t) && t > r ? c + u * t : p - u * Trim(1);
        TTextBox text = Prepare(s, TextAngle(Angle(u), t <= r));
        At(text, Beside(c, p, text));
        DimLine(c, end, text, false, false);
        Arrow(p, Angle(u), 1);
        PutText(text);
        return true;
    }

    // The default place of a radius's or diameter's text, without DIMTIX:
    // outside the circle beyond the point `p` on it (`out` the unit
    // direction away from the centre), as DIMTOH turns it and DIMTAD sets it
    // on or above the line; the arrowhead outside pointing in at p, the line
    // from its tail out to the text, under the whole of one above it.
    void RadialOutside(V2 p, V2 out, const std::u16string& s) {
        const double dir = Angle(out);
        TTextBox t = Prepare(s, TextAngle(dir, false));
        const auto [half, across] = HalfExtents(t, dir);
        const bool on = SitsOnLine(t, dir);
        V2 up = Perp(out);
        if (Dot(up, Perp(Dir(t.angle))) < 0) up = up * -1;
        const double lead = 2 * asz_;
        t.at = p + out * (lead + gap_ + half) + up * (on ? 0 : (v_.tad == 4 ? -1 : 1) * (gap_ + across));
        Line(p + out * Trim(1), p + out * (on ? lead : lead + 2 * (gap_ + half)), v_.clrd);
        Arrow(p, dir + kPi, 1);
        PutText(t);
    }

    bool Ordinate() {
        if (!Has(kDimSeen10 | kDimSeen13 | kDimSeen14)) return false;
        const V2 o = Of(d_.p0), f = Of(d_.p3), e = Of(d_.p4);
        if (!Finite(o) || !Finite(f) || !Finite(e)) return false;
        const bool xType = (d_.dt & 64) != 0;
        // Leaders of x ordinates run along y, those of y ordinates along x.
        const V2 axis = xType ? V2{0, 1} : V2{1, 0};
        const double run = Dot(e - f, axis);
        const double sign = run < 0 ? -1 : 1;
        const V2 start = f + axis * (sign * exo_);
        const V2 offset = e - f - axis * run;
        // The jog, where the leader end is off the feature's line, takes
        // twice the arrow size and ends as much before the leader's end.
        if (Len(offset) > 1e-12 && std::abs(run) > 4 * asz_ + exo_) {
            const V2 k1 = f + axis * (run - sign * 4 * asz_);
            const V2 k2 = k1 + offset + axis * (sign * 2 * asz_);
            Line(start, k1, v_.clre);
            Line(k1, k2, v_.clre);
            Line(k2, e, v_.clre);
        } else {
            Line(start, e, v_.clre);
        }
        const double measured = std::abs(xType ? f.x - o.x : f.y - o.y);
        if (!std::isfinite(Value(measured)) || !std::isfinite(run) || !Finite(offset)) return false;
        const double along = Angle(axis * sign);
        TTextBox t = Prepare(Text(measured, false, {}), TextAngle(along, false));
        At(t, e + axis * (sign * (gap_ + h_ / 2)));
        PutText(t);
        return true;
    }

    TDXFmodel& m_;
    TDXFEntityInfoField& out_;
    const TDXFEntDimensionField& d_;
    const TDimVars& v_;
    int insertNo_ = -1;
    TDXFEntityReader rd_;
    double scale_ = 1, asz_ = 0, exo_ = 0, exe_ = 0, gap_ = 0, tsz_ = 0, dle_ = 0, h_ = 0.18;
};

std::u16string DimSourceName(int src) {
    switch (src) {
        case kDimFromArcDimension: return u"ARC_DIMENSION";
        case kDimFromLargeRadial: return u"LARGE_RADIAL_DIMENSION";
        case kDimFromTable: return u"ACAD_TABLE";
        default: return u"DIMENSION";
    }
}

}  // namespace

void AddDimensionBlocks(TDXFmodel& m, std::size_t maxBuilt) {
    auto& blocks = m.BlockInfo.Block;
    const std::size_t read = blocks.size();
    // Block names upper-cased, the first of equal ones kept.
    std::unordered_map<std::u16string, std::size_t> names;
    for (std::size_t i = 0; i < read; ++i) names.emplace(UpperStr(blocks[i].nam), i);
    // The names the file's blocks, dimensions and inserts use, which no
    // block made here takes: a dimension naming a missing block must not
    // find the one made for another.
    std::unordered_set<std::u16string> used;
    for (const auto& [name, at] : names) used.insert(name);
    for (long long s = -1; s < static_cast<long long>(read); ++s) {
        const TDXFEntityInfoField& e = s < 0 ? m.EntityInfo : blocks[static_cast<std::size_t>(s)].mem;
        for (const TDXFEntDimensionField& d : e.eDim) used.insert(UpperStr(d.nam));
        for (const TDXFEntInsertField& i : e.eInst) used.insert(UpperStr(i.nam));
    }
    const TDimVars header = HeaderDimVars(m);
    std::size_t built = 0;
    std::size_t looked = 0;
    int serial = 0;

    auto needs = [&](const TDXFEntDimensionField& d) {
        if (DelBlank(d.nam).empty()) return true;
        const auto it = names.find(UpperStr(d.nam));
        return it == names.end() || blocks[it->second].mem.eNo.empty();
    };
    // The dimensions of store `s`: -1 model space, else block s. Stores are
    // named by index, as each block made may move the blocks.
    auto store = [&](long long s) -> TDXFEntityInfoField& {
        return s < 0 ? m.EntityInfo : blocks[static_cast<std::size_t>(s)].mem;
    };
    for (long long s = -1; s < static_cast<long long>(read); ++s) {
        const std::size_t count = store(s).eNo.size();
        for (std::size_t j = 0; j < count; ++j) {
            const TDXFEntTypeField t = store(s).eNo[j];
            // Entries moved to the paper-space block are built there.
            if (t.et != ekDimension) continue;
            const auto k = static_cast<std::size_t>(t.en);
            if (k >= store(s).eDim.size() || !needs(store(s).eDim[k])) continue;
            if (++looked % kStopEvery == 0 && StopSignalled()) throw TDXFReadStopped{};
            if (const int src = store(s).eDim[k].src; src != kDimFromDimension) {
                // Its points are not read: without the file's block it stays
                // a kind not converted, counted as when it was not read.
                // Nor may it draw a block made here under the name it gives.
                store(s).eDim[k].unbuilt = kDimKindLeftOut;
                store(s).eDim[k].nam.clear();
                TDXFEntityReader::NewEntElse(DimSourceName(src), store(s <= 0 ? -1 : s));
                continue;
            }
            if (built >= maxBuilt) {
                store(s).eDim[k].unbuilt = kDimPastBound;
                ++m.DimensionsNotBuilt;
                continue;
            }
            TDimVars v = header;
            const TDXFEntDimensionField& d = store(s).eDim[k];
            if (const int si = m.GetDimStyleIndex(d.st); si >= 0) {
                for (const auto& p : m.TableInfo.DimStyle[static_cast<std::size_t>(si)].param) v.Take(p.grp, p.dat);
            }
            for (const auto& p : d.param) v.Take(p.grp, p.dat);
            std::u16string name;
            do {
                name = u"*D" + IntToStrZ(++serial);
            } while (used.count(name) > 0);
            TDXFBlockField b;
            b.nam = b.blknam = name;
            b.laynam = u"0";
            b.flag = 1;
            b.ex = kMadeDimensionBlock;
            b.ip = d.p2;
            TDimBuilder builder(m, b.mem, d, v);
            builder.names_ = &names;
            if (!builder.Build() || b.mem.eNo.empty()) {
                store(s).eDim[k].unbuilt = kDimNoPoints;
                ++m.DimensionsNotBuilt;
                continue;
            }
            ShrinkEntityStore(b.mem);
            blocks.push_back(std::move(b));
            names.emplace(name, blocks.size() - 1);
            store(s).eDim[k].nam = name;
            ++built;
        }
    }
}

}  // namespace LoadUnit
