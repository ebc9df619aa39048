#include "common/BlockTransform.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "common/Numeric.h"
#include "common/TextWidth.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMatrixTol = 1e-14;
// Text sizes are kept to 4 decimals and never vanish.
constexpr int kSizeDecimals = 4;
constexpr int kRoundHalf = 2;
constexpr double kMinTextSize = 1e-4;
// A denominator of the flatness below this counts as this.
constexpr double kMinDenominator = 1e-12;
constexpr double kTurnTol = 1e-12;

struct TVec {
    double x;
    double y;
};

TVec Linear(const TBlockTrans& t, double x, double y) {
    return {t.m11 * x + t.m12 * y, t.m21 * x + t.m22 * y};
}

double Length(TVec v) { return std::hypot(v.x, v.y); }

double Determinant(const TBlockTrans& t) { return t.m11 * t.m22 - t.m12 * t.m21; }

// An ellipse with the cosine and sine of its tilt worked out once: the
// search below visits hundreds of its points.
struct TArcFrame {
    const TBlockEnko& a;
    double c;
    double s;
    explicit TArcFrame(const TBlockEnko& arc) : a(arc), c(std::cos(arc.tilt)), s(std::sin(arc.tilt)) {}
};

// The image, relative to the mapped centre, of the ellipse point at parameter
// p: the linear part applied to (r cos p, r f sin p) turned by the tilt.
TVec ArcImage(const TBlockTrans& t, const TArcFrame& e, double p) {
    const double u = e.a.r * std::cos(p);
    const double v = e.a.r * e.a.f * std::sin(p);
    return Linear(t, u * e.c - v * e.s, u * e.s + v * e.c);
}

// The vector in the frame of the new axes (turned by minus the new tilt).
TVec InAxes(TVec w, double tilt) {
    const double c = std::cos(tilt);
    const double s = std::sin(tilt);
    return {w.x * c + w.y * s, -w.x * s + w.y * c};
}

// The parameter of the major axis's end: the outline is sampled over half a
// turn (the other half mirrors it), then around the best sample with steps a
// tenth as long, fifteen times.
double FarthestParameter(const TBlockTrans& t, const TArcFrame& a) {
    double step = kPi / 10;
    double best = 0;
    double bestLen = Length(ArcImage(t, a, 0));
    for (int k = 1; k <= 10; ++k) {
        const double p = k * step;
        const double len = Length(ArcImage(t, a, p));
        if (len > bestLen) {
            best = p;
            bestLen = len;
        }
    }
    for (int pass = 0; pass < 15; ++pass) {
        const double from = best - step;
        step /= 10;
        for (int i = 0; i <= 20; ++i) {
            const double p = from + i * step;
            const double len = Length(ArcImage(t, a, p));
            if (len > bestLen) {
                best = p;
                bestLen = len;
            }
        }
    }
    return best;
}

// The parameter angle on the new ellipse of an image point.
double NewParameter(TVec w, double tilt, double f) {
    const TVec q = InAxes(w, tilt);
    return GetAngle(q.x, f > kMinDenominator ? q.y / f : q.y);
}

// The linear part keeps angles (a turn, a mirror and one scale for both
// axes): the major axis's end then maps to the image's, and the search for it
// is needed only for the other transforms.
bool KeepsAngles(const TBlockTrans& t) {
    const double c1 = t.m11 * t.m11 + t.m21 * t.m21;
    const double c2 = t.m12 * t.m12 + t.m22 * t.m22;
    const double tol = kMatrixTol * (c1 + c2);
    return std::fabs(t.m11 * t.m12 + t.m21 * t.m22) <= tol && std::fabs(c1 - c2) <= tol;
}

double TextSize(double v) { return RoundKeta(kSizeDecimals, kRoundHalf, v); }

}  // namespace

bool BlockTransIsIdentity(const TBlockTrans& t) {
    return std::fabs(t.m11 - 1) <= kMatrixTol && std::fabs(t.m12) <= kMatrixTol &&
           std::fabs(t.m21) <= kMatrixTol && std::fabs(t.m22 - 1) <= kMatrixTol;
}

bool BlockTransIsUniform(const TBlockTrans& t) {
    return std::fabs(std::fabs(t.m11) - std::fabs(t.m22)) <= kMatrixTol &&
           std::fabs(t.m12) <= kMatrixTol && std::fabs(t.m21) <= kMatrixTol;
}

bool BlockTransMirrors(const TBlockTrans& t) { return Determinant(t) < 0; }

T2DPoint BlockTransPoint(double x, double y, const TBlockTrans& t, double d) {
    return {(t.m11 * x + t.m12 * y + t.tx) / d, (t.m21 * x + t.m22 * y + t.ty) / d};
}

TBlockSeg BlockTrans2Point(double x1, double y1, double x2, double y2, const TBlockTrans& t,
                           double d) {
    const T2DPoint a = BlockTransPoint(x1, y1, t, d);
    const T2DPoint b = BlockTransPoint(x2, y2, t, d);
    return {a.x, a.y, b.x, b.y};
}

TBlockEnko BlockTransEnko(int32_t kind, const TBlockEnko& arc, const TBlockTrans& t, double d) {
    TBlockEnko out;
    const T2DPoint c = BlockTransPoint(arc.cx, arc.cy, t, 1.0);
    out.cx = c.x;
    out.cy = c.y;

    const TArcFrame frame(arc);
    const double major = KeepsAngles(t) ? 0.0 : FarthestParameter(t, frame);
    const TVec axis = ArcImage(t, frame, major);
    const double r = Length(axis);
    out.tilt = GetAngle(axis.x, axis.y);

    // The conjugate point of the major axis's end lies on the new ellipse at
    // a known place, which fixes the new minor axis.
    const TVec conj = InAxes(ArcImage(t, frame, major + kPi / 2), out.tilt);
    double denom = std::sqrt(std::fabs(r * r - conj.x * conj.x));
    if (denom < kMinDenominator) denom = kMinDenominator;
    out.f = std::fabs(conj.y) / denom;

    out.start = arc.start;
    out.sweep = arc.sweep;
    if (kind != 1) {
        const double s = NewParameter(ArcImage(t, frame, arc.start), out.tilt, out.f);
        if (std::fabs(arc.sweep) >= kTwoPi - kTurnTol) {
            // Start and end coincide: the arc still goes all the way round.
            out.start = s;
        } else {
            const double e =
                NewParameter(ArcImage(t, frame, arc.start + arc.sweep), out.tilt, out.f);
            const double m =
                NewParameter(ArcImage(t, frame, arc.start + arc.sweep / 2), out.tilt, out.f);
            auto ccw = [](double from, double to) {
                double w = to - from;
                if (w < 0) w += kTwoPi;
                return w;
            };
            out.start = s;
            out.sweep = ccw(s, e);
            if (!AngleInArc(m, s, out.sweep)) {
                out.start = e;
                out.sweep = ccw(e, s);
            }
        }
    }

    out.cx /= d;
    out.cy /= d;
    out.r = r / d;
    return out;
}

TBlockTen BlockTransTen(int32_t kind, int32_t code, double x, double y, double angle, double scale,
                        const TBlockTrans& t, double d) {
    TBlockTen out;
    const T2DPoint p = BlockTransPoint(x, y, t, d);
    out.x = p.x;
    out.y = p.y;
    if (kind == 100) {
        // The full-turn direction of the mapped x axis already points left
        // when the transform turns x around; nothing more is added for it.
        const TVec ax = Linear(t, 10, 0);
        out.code = code;
        out.scale = scale;
        out.angle = angle + GetAngle(ax.x, ax.y);
    }
    return out;
}

TBlockMoji BlockTransMoji(int32_t kind, double x1, double y1, double x2, double y2, double width,
                          double height, double spacing, const TBlockTrans& t, double d) {
    TBlockMoji out;
    const TBlockSeg seg = BlockTrans2Point(x1, y1, x2, y2, t, d);
    out.x1 = seg.x1;
    out.y1 = seg.y1;
    out.x2 = seg.x2;
    out.y2 = seg.y2;
    if (BlockTransIsIdentity(t)) {
        out.width = width / d;
        out.height = height / d;
        out.spacing = spacing / d;
        out.kind = kind;
    } else {
        // Lengths along the text run and across it, measured on their images.
        // The base line's image is taken from the text's direction, so a text
        // whose ends coincide still has one.
        const double a = GetAngle(x2 - x1, y2 - y1);
        const TVec along = Linear(t, std::cos(a), std::sin(a));
        const double alongLen = Length(along);
        out.width = std::fabs(width) * alongLen / d;
        out.spacing = std::copysign(std::fabs(spacing) * alongLen, spacing) / d;
        const TVec across = Linear(t, std::cos(a + kPi / 2), std::sin(a + kPi / 2));
        const double acrossLen =
            alongLen > 0 ? std::fabs(Determinant(t)) / alongLen : Length(across);
        out.height = std::fabs(height) * acrossLen / d;
        if (BlockTransMirrors(t)) {
            std::swap(out.x1, out.x2);
            std::swap(out.y1, out.y2);
        }
        out.kind = kind / 1000 * 1000;
    }
    out.width = TextSize(out.width);
    out.height = TextSize(out.height);
    out.spacing = TextSize(out.spacing);
    if (out.width < kMinTextSize) out.width = kMinTextSize;
    if (out.height < kMinTextSize) out.height = kMinTextSize;
    return out;
}

TBlockMoji BlockTransSunpoMoji(int32_t kind, double x1, double y1, double x2, double y2,
                               double width, double height, double spacing,
                               const std::u16string& text, const TBlockTrans& t, double d) {
    TBlockMoji out = BlockTransMoji(kind, x1, y1, x2, y2, width, height, spacing, t, d);
    if (BlockTransIsIdentity(t)) return out;
    const double a = GetAngle(out.x2 - out.x1, out.y2 - out.y1);
    const double half = GetMojiLenSJ(text, out.width, out.spacing) / 2;
    const double mx = (out.x1 + out.x2) / 2;
    const double my = (out.y1 + out.y2) / 2;
    out.x1 = mx - half * std::cos(a);
    out.y1 = my - half * std::sin(a);
    out.x2 = mx + half * std::cos(a);
    out.y2 = my + half * std::sin(a);
    return out;
}
