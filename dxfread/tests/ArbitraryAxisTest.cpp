// The arbitrary-axis rule on a table of directions worked by hand, on
// hostile directions, and against Debian's python3-ezdxf (its OCS class) on
// many directions and points.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "dxfread/ArbitraryAxis.h"
#include "dxfread/ConicArc.h"
#include "dxfread/tests/DxfTestSupport.h"

namespace {

using namespace LoadUnit;

// Each component is held to the same absolute tolerance, so tol has to suit the size of the
// coordinates compared. These are EXPECT checks: a mismatch is reported with its label and the
// remaining cases still run.
void ExpectNear(const T3DPoint& a, const T3DPoint& b, double tol, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(ArbitraryAxis, TableWorkedByHand)
{
    const double r2 = std::sqrt(0.5);
    // The rule tests the normalised direction: (1/64, 0, 1) lies within
    // 1/64 once normalised, (0.0157, 0, 1) does not.
    const double n1 = std::hypot(1.0 / 64, 1.0);
    // 1/64 is 0.015625. Divided by n1 it comes to about 0.0156231, just under the limit, while
    // 0.0157 divided by n2 is about 0.0156981, still over it. The two rows of the table built on
    // n1 and n2 therefore sit on either side of the switch from Wy to Wz.
    const double n2 = std::hypot(0.0157, 1.0);
    struct Case {
        T3DPoint d;
        T3DPoint ax, ay;
        TOcsKind kind;
    };
    // Ax = Wz × Az (or Wy × Az within 1/64 of the z axis), Ay = Az × Ax.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, TOcsKind::Plan},
        {{0, 0, 7}, {1, 0, 0}, {0, 1, 0}, TOcsKind::Plan},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, TOcsKind::Mirror},
        {{0, 0, -5}, {-1, 0, 0}, {0, 1, 0}, TOcsKind::Mirror},
        {{0, 0, -1e300}, {-1, 0, 0}, {0, 1, 0}, TOcsKind::Mirror},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, TOcsKind::EdgeOn},
        {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, TOcsKind::EdgeOn},
        {{0, -2, 0}, {1, 0, 0}, {0, 0, 1}, TOcsKind::EdgeOn},
        // 45 degrees about x: Az = (0, -r, r); Wz × Az = (r, 0, 0).
        {{0, -1, 1}, {1, 0, 0}, {0, r2, r2}, TOcsKind::Tilted},
        // Within 1/64 in x and y: Wy × Az.
        {{0.01, 0, 1}, {0.99995000374968752, 0, -0.0099995000374968752}, {0, 1, 0}, TOcsKind::Tilted},
        {{1.0 / 64, 0, 1}, {1 / n1, 0, -1.0 / 64 / n1}, {0, 1, 0}, TOcsKind::Tilted},
        {{0.0157, 0, 1}, {0, 1, 0}, {-1 / n2, 0, 0.0157 / n2}, TOcsKind::Tilted},
        // 1e300 components do not overflow the length.
        {{1e300, 1e300, 0}, {-r2, r2, 0}, {0, 0, 1}, TOcsKind::EdgeOn},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.d.x) + "," + std::to_string(c.d.y) + "," + std::to_string(c.d.z);
        const TOcsAxes a = ArbitraryAxes(c.d);
        EXPECT_EQ(a.kind, c.kind) << what;
        // The expected axes are unit vectors, so an absolute 1e-14 leaves room for only a few
        // dozen roundings, even for the directions of length 1e300.
        ExpectNear(a.ax, c.ax, 1e-14, what);
        ExpectNear(a.ay, c.ay, 1e-14, what);
    }
}

TEST(ArbitraryAxis, MirrorIsExactAndPlanCountsForBadDirections)
{
    const TOcsAxes m = ArbitraryAxes({0, 0, -1});
    // With Ax = (-1, 0, 0), Ay = (0, 1, 0) and Az = (0, 0, -1) the point only changes the signs of
    // x and z. The comparisons below are exact because 10.1 and -3.3 have no exact binary form, so
    // a stray rounding in the axes would show in the last bit.
    const T3DPoint p = m.ToWorld(10.1, -3.3, 2.5);
    EXPECT_EQ(p.x, -10.1);
    EXPECT_EQ(p.y, -3.3);
    EXPECT_EQ(p.z, -2.5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, NaN and infinite directions have no usable normal and must come out as the plain plan;
    // (0, 0, 1) closes the list as the ordinary plan direction.
    for (const T3DPoint d : {T3DPoint{0, 0, 0}, T3DPoint{nan, 0, 1}, T3DPoint{0, 0, nan}, T3DPoint{inf, 0, 0},
                             T3DPoint{0, 0, -inf}, T3DPoint{0, 0, 1}}) {
        EXPECT_TRUE(IsPlanDirection(d) || ArbitraryAxes(d).kind == TOcsKind::Plan);
        EXPECT_EQ(ArbitraryAxes(d).kind, TOcsKind::Plan);
    }
    EXPECT_FALSE(IsPlanDirection({0, 0, -1}));
    // The plan test allows no tolerance: 1e-300 is lost when the length is taken, yet it still
    // keeps the direction from counting as plan.
    EXPECT_FALSE(IsPlanDirection({1e-300, 0, 1}));
    // Edge-on only below 1e-9 of z.
    EXPECT_EQ(ArbitraryAxes({1, 0, 1e-10}).kind, TOcsKind::EdgeOn);
    EXPECT_EQ(ArbitraryAxes({1, 0, 1e-8}).kind, TOcsKind::Tilted);
}

// Runs the script with the interpreter that has Debian's ezdxf; its output
// is whitespace-separated numbers.
bool RunEzdxf(const std::string& script, std::vector<double>& out)
{
    // Tried first so that a machine without the module gives false, which the caller turns into a
    // skipped test instead of a failure.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") != 0) return false;
    dxftest::TempDir dir;
    const auto file = dir.path() / "ocs.py";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the interpreter opens the file.
    std::ofstream(file) << script;
    FILE* p = ::popen(("/usr/bin/python3 '" + file.string() + "'").c_str(), "r");
    if (!p) return false;
    std::string text;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    // The exit status is known only here, after all output has been read. A script that ended in
    // an error gives false before anything is added to out.
    if (::pclose(p) != 0) return false;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        // After trailing white space i and j both stand at the end of the text; without this test
        // an empty token would add a spurious 0 to out.
        if (j > i) {
            double v = 0;
            std::from_chars(text.data() + i, text.data() + j, v);
            out.push_back(v);
        }
        i = j;
    }
    return true;
}

// to_chars writes the shortest digits that read back as the same double, so the script works on
// exactly the values tested here; std::to_string would turn 1e-10 into 0.000000. No terminator is
// written, hence the length comes from r.ptr.
std::string Num(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

TEST(ArbitraryAxis, AgreesWithEzdxfOcs)
{
    std::vector<T3DPoint> dirs = {{0, 0, -1}, {0, 0, -5}, {1, 0, 0}, {0, 1, 0}, {0, -1, 1}, {0.01, 0, 1},
                                  {1.0 / 64, 0, 1}, {0.0156, 0.0156, -1}, {0.0157, 0, -1}, {1, 2, 3}, {-3, 1, -0.2},
                                  {0.3, -0.8, 0.1}, {1, 1, 1e-10}};
    const std::vector<T3DPoint> pts = {{10, 0, 0}, {-3.5, 7.25, 2}, {1e3, -2e3, -0.5}};
    std::string script = "import ezdxf\nfrom ezdxf.math import OCS, Vec3\n";
    script += "for d, p in [";
    // Directions run outside and points inside. The comparison loop below must keep this order,
    // since it finds its reference values only by counting k up.
    for (const T3DPoint& d : dirs) {
        for (const T3DPoint& p : pts) {
            script += "((" + Num(d.x) + "," + Num(d.y) + "," + Num(d.z) + "),(" + Num(p.x) + "," + Num(p.y) + "," +
                      Num(p.z) + ")),";
        }
    }
    script += "]:\n    w = OCS(Vec3(d)).to_wcs(Vec3(p))\n    print(repr(w.x), repr(w.y), repr(w.z))\n";
    std::vector<double> ref;
    if (!RunEzdxf(script, ref)) GTEST_SKIP() << "no python3-ezdxf";
    // 13 directions by 3 points by 3 coordinates make 117 numbers. This has to be an ASSERT,
    // because the loop below indexes ref without a check of its own.
    ASSERT_EQ(ref.size(), dirs.size() * pts.size() * 3);
    std::size_t k = 0;
    for (const T3DPoint& d : dirs) {
        const TOcsAxes a = ArbitraryAxes(d);
        for (const T3DPoint& p : pts) {
            const T3DPoint w = a.ToWorld(p);
            ExpectNear(w, {ref[k], ref[k + 1], ref[k + 2]}, 1e-9, Num(d.x) + "," + Num(d.y) + "," + Num(d.z));
            k += 3;
        }
    }
}

// ---- Conjugate semi-axes to a JWW arc ----

// The point of a JWW arc at angle th (degrees).
T2DPoint ArcPoint(const TConicArc& a, double th)
{
    // th is the parameter of the ellipse, not the direction seen from the centre: with r 5, he
    // 0.5, tilt 0 and th 45 the point is (3.54, 1.77) from the centre, which lies at about 26.6
    // degrees. The flattening comes before the turn by tilt.
    const double t = th * std::numbers::pi / 180;
    const double k = a.tilt * std::numbers::pi / 180;
    const double x = a.r * std::cos(t);
    const double y = a.r * a.he * std::sin(t);
    return {a.c.x + x * std::cos(k) - y * std::sin(k), a.c.y + x * std::sin(k) + y * std::cos(k)};
}

// The curve as defined, c + u cos t + v sin t with t in radians, serving as the reference for
// ConicToArc. u and v need be neither perpendicular nor equally long.
T2DPoint CurvePoint(const T2DPoint& c, const T2DPoint& u, const T2DPoint& v, double t)
{
    return {c.x + u.x * std::cos(t) + v.x * std::sin(t), c.y + u.y * std::cos(t) + v.y * std::sin(t)};
}

TEST(ConicArc, TiltedCircleHasTheFlatnessOfItsPlane)
{
    // A circle of radius 5 in the plane tilted 60 degrees about x.
    const TOcsAxes a = ArbitraryAxes({0, -std::sin(std::numbers::pi / 3), std::cos(std::numbers::pi / 3)});
    TConicArc arc;
    // Here Ax = (1, 0, 0) and Ay = (0, 0.5, 0.866), so seen in plan the two radii are (5, 0) and
    // (0, 2.5): flatness 0.5 with the long axis along x.
    ASSERT_TRUE(ConicToArc({1, 2}, a.PlanOf(5, 0), a.PlanOf(0, 5), 0, 2 * std::numbers::pi, true, arc));
    EXPECT_NEAR(arc.r, 5, 1e-12);
    EXPECT_NEAR(arc.he, 0.5, 1e-12);
    // An ellipse turned by 180 degrees is itself, so the tilt matters only modulo 180; adding 360
    // keeps a negative tilt from giving a negative remainder.
    EXPECT_NEAR(std::fmod(arc.tilt + 360, 180), 0, 1e-9);
    EXPECT_TRUE(arc.full);
    EXPECT_EQ(arc.sweep, 360);
}

TEST(ConicArc, ArcsKeepTheirEndsWhateverTheSense)
{
    const double pi = std::numbers::pi;
    struct Case {
        T2DPoint u, v;
        double t0, dt;
    };
    const Case cases[] = {
        {{3, 1}, {-0.5, 2}, 0.3, 1.2},       // counter-clockwise, sheared
        {{3, 1}, {0.5, -2}, 0.3, 1.2},       // clockwise image
        {{1, 0}, {0, 4}, -2, 3},             // minor u: a quarter turn on
        {{2, 2}, {-1, 1}, 5, 2 * pi - 0.1},  // nearly whole
        {{0, -1}, {-1, 0}, pi / 2, pi / 2},  // a mirrored circle
    };
    for (const Case& c : cases) {
        TConicArc arc;
        ASSERT_TRUE(ConicToArc({10, -4}, c.u, c.v, c.t0, c.dt, false, arc));
        EXPECT_GT(arc.sweep, 0);
        // Sweep is measured in the ellipse's parameter, which shear and flattening leave alone:
        // 1.2 radians must come back as 68.75 degrees in the sheared cases too.
        EXPECT_NEAR(arc.sweep, c.dt * 180 / pi, 1e-9);
        EXPECT_LE(arc.he, 1.0);
        // The image's ends are the arc's ends in one order or the other, and
        // every point of the arc lies on the curve.
        const T2DPoint s = CurvePoint({10, -4}, c.u, c.v, c.t0);
        const T2DPoint e = CurvePoint({10, -4}, c.u, c.v, c.t0 + c.dt);
        const T2DPoint as = ArcPoint(arc, arc.start);
        const T2DPoint ae = ArcPoint(arc, arc.start + arc.sweep);
        const bool same = std::hypot(as.x - s.x, as.y - s.y) < 1e-9 && std::hypot(ae.x - e.x, ae.y - e.y) < 1e-9;
        const bool swapped = std::hypot(as.x - e.x, as.y - e.y) < 1e-9 && std::hypot(ae.x - s.x, ae.y - s.y) < 1e-9;
        EXPECT_TRUE(same || swapped);
        const double cross = c.u.x * c.v.y - c.u.y * c.v.x;
        // A negative cross product means the curve runs clockwise, and as sweep is positive the
        // arc must then start at the curve's end. In the last case the curve goes from (9, -4) to
        // (10, -3), from 180 down to 90 degrees about the centre, so the arc starts at (10, -3).
        EXPECT_EQ(swapped && !same, cross < 0);
        // Matching ends would also fit an arc bulging the other way; the midpoint rules that out,
        // and it is the same point whichever end comes first.
        const T2DPoint mid = ArcPoint(arc, arc.start + arc.sweep / 2);
        const T2DPoint cm = CurvePoint({10, -4}, c.u, c.v, c.t0 + c.dt / 2);
        EXPECT_NEAR(mid.x, cm.x, 1e-9);
        EXPECT_NEAR(mid.y, cm.y, 1e-9);
    }
}

TEST(ConicArc, EdgeOnAndBrokenCurvesHaveNoArc)
{
    TConicArc arc;
    EXPECT_FALSE(ConicToArc({0, 0}, {1, 0}, {2, 0}, 0, 1, false, arc));   // a segment
    EXPECT_FALSE(ConicToArc({0, 0}, {0, 0}, {0, 0}, 0, 1, false, arc));   // a point
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(ConicToArc({0, 0}, {nan, 0}, {0, 1}, 0, 1, false, arc));
    // Each component is finite, but its square exceeds the largest double, about 1.8e308; the call
    // must refuse instead of returning an infinite radius.
    EXPECT_FALSE(ConicToArc({0, 0}, {1e308, 1e308}, {1e308, -1e308}, 0, 1, false, arc));
    // An edge-on curve can still be drawn as chords. With v zero, x is 1 + 2 cos t, running from 3
    // to -1 and back to 3.
    const std::vector<T2DPoint> p = ConicChordPoints({1, 1}, {2, 0}, {0, 0}, 0, 2 * std::numbers::pi);
    // Both ends are included, hence one point more than chords. Index 36 below is the half turn,
    // which ties the test to 72 even chords of 5 degrees.
    ASSERT_EQ(p.size(), static_cast<std::size_t>(kConicChords + 1));
    EXPECT_NEAR(p.front().x, 3, 1e-12);
    EXPECT_NEAR(p[36].x, -1, 1e-12);
    EXPECT_NEAR(p.back().x, 3, 1e-12);
}

}  // namespace
