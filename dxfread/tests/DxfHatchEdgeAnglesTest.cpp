// Elliptic-arc edges of HATCH boundaries as the programs that write them
// give their ends: directions from the centre. A hatch read from such a file
// fills what the same boundary fills when its edges are given by the
// ellipse's parameters, and its edges meet where the geometry says.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dxfread/DxfHatchEdgeAngles.h"
#include "dxfread/tests/DxfHatchSupport.h"
#include "dxfread/tests/DxfTestSupport.h"

namespace {

using namespace hatchtest;
using LoadUnit::TDXFEntHatchBoundaryElliArcField;

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = 180 / kPi;

// One elliptic edge by its geometry: centre, unit major axis, semi-axes,
// and the two end points, which lie on it; counter-clockwise from p1 to p2.
struct Arc {
    T2DPoint c;
    T2DPoint u;
    double a;
    double ratio;
    T2DPoint p1;
    T2DPoint p2;

    // The end's coordinates along the major and the minor axis.
    T2DPoint Local(const T2DPoint& p) const {
        const double dx = p.x - c.x, dy = p.y - c.y;
        return {dx * u.x + dy * u.y, -dx * u.y + dy * u.x};
    }
    double Direction(const T2DPoint& p) const {
        const T2DPoint l = Local(p);
        return std::atan2(l.y, l.x) * kDeg;
    }
    double Parameter(const T2DPoint& p) const {
        const T2DPoint l = Local(p);
        return std::atan2(l.y / (a * ratio), l.x / a) * kDeg;
    }
    // The edge as the reading leaves it: ends as parameters.
    TDXFEntHatchBoundaryElliArcField ByParameter() const {
        auto deg = [](double d) { return d < 0 ? d + 360 : d; };
        return {c, T2DPoint{a * u.x, a * u.y}, ratio, deg(Parameter(p1)), deg(Parameter(p2)), true};
    }
};

std::string Num(double v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// A DXF file of one HATCH whose single path holds these edges (lines and
// arcs in turn as `kinds` says), filled solid or with one family of 45°
// lines 0.5 apart.
struct Edges {
    std::vector<int> kinds;  // 1 line, 3 elliptic arc
    std::vector<std::pair<T2DPoint, T2DPoint>> lines;
    std::vector<Arc> arcs;
};

std::string HatchDxf(const Edges& e, bool solid) {
    std::string s;
    auto p = [&s](int code, const std::string& v) { s += std::to_string(code) + "\n" + v + "\n"; };
    p(0, "SECTION");
    p(2, "ENTITIES");
    p(0, "HATCH");
    p(8, "0");
    p(10, "0");
    p(20, "0");
    p(30, "0");
    p(2, solid ? "SOLID" : "ANSI31");
    p(70, solid ? "1" : "0");
    p(71, "0");
    p(91, "1");
    p(92, "1");
    p(93, std::to_string(e.kinds.size()));
    std::size_t nl = 0, na = 0;
    for (const int k : e.kinds) {
        p(72, std::to_string(k));
        if (k == 1) {
            const auto& [a, b] = e.lines[nl++];
            p(10, Num(a.x)), p(20, Num(a.y)), p(11, Num(b.x)), p(21, Num(b.y));
        } else {
            const Arc& a = e.arcs[na++];
            p(10, Num(a.c.x)), p(20, Num(a.c.y)), p(11, Num(a.a * a.u.x)), p(21, Num(a.a * a.u.y));
            p(40, Num(a.ratio)), p(50, Num(a.Direction(a.p1))), p(51, Num(a.Direction(a.p2))), p(73, "1");
        }
    }
    p(97, "0");
    p(75, "0");
    p(76, "1");
    if (!solid) {
        p(52, "0");
        p(41, "1");
        p(77, "0");
        p(78, "1");
        p(53, "45");
        p(43, "0");
        p(44, "0");
        p(45, Num(-0.5 / std::sqrt(2.0)));
        p(46, Num(0.5 / std::sqrt(2.0)));
        p(79, "0");
    }
    p(98, "0");
    p(0, "ENDSEC");
    p(0, "EOF");
    return s;
}

// The same boundary as a record whose elliptic edges hold parameters.
TDXFEntHatchField ByParameter(const Edges& e, bool solid) {
    TDXFEntHatchBoundaryField b;
    b.tp = 1;
    b.et = e.kinds;
    for (const auto& [a, z] : e.lines) b.el.push_back({a, z});
    for (const Arc& a : e.arcs) b.ee.push_back(a.ByParameter());
    TDXFEntHatchField h = solid ? Solid({b}) : Hatch({b});
    if (!solid) h.p = {Family(45, 0, 0, -0.5 / std::sqrt(2.0), 0.5 / std::sqrt(2.0))};
    return h;
}

// The sector of the ellipse x²/100 + y²/25 = 1 from 0° to 45°: its arc
// ends on y = x at (2√5, 2√5), where the closing line starts.
Edges Sector() {
    const double q = 2 * std::sqrt(5.0);
    Edges e;
    e.kinds = {1, 3, 1};
    e.lines = {{{0, 0}, {10, 0}}, {{q, q}, {0, 0}}};
    e.arcs = {{{0, 0}, {1, 0}, 10, 0.5, {10, 0}, {q, q}}};
    return e;
}

// Twelve petals, ratio 0.6, each an arc of its own ellipse between two
// neighbouring points of the circle of radius 10; the ellipse's centre lies
// 8 out along the petal's middle and its major axis across it.
Edges Flower() {
    constexpr double rho = 10, d = 8, ratio = 0.6;
    const double s15 = std::sin(kPi / 12), c15 = std::cos(kPi / 12);
    const double a = std::hypot(rho * s15, (rho * c15 - d) / ratio);
    Edges e;
    for (int k = 0; k < 12; ++k) {
        const double f = (30 * k + 15) / kDeg;
        const double g1 = 30 * k / kDeg, g2 = 30 * (k + 1) / kDeg;
        e.kinds.push_back(3);
        e.arcs.push_back({{d * std::cos(f), d * std::sin(f)},
                          {-std::sin(f), std::cos(f)},
                          a,
                          ratio,
                          {rho * std::cos(g1), rho * std::sin(g1)},
                          {rho * std::cos(g2), rho * std::sin(g2)}});
    }
    return e;
}

struct Result {
    std::vector<T2DPoint> outline;
    std::vector<LoadUnit::TDXFMTextLineField> lines;
    std::vector<LoadUnit::TDXFSolidField> strips;
    bool open = true;
};

Result Fill(TDXFmodel& m, const TDXFEntHatchField& h) {
    m.HatchClock = [] { return 0.0; };
    m.HatchExplodePre(h, 0.25);
    Result r;
    if (!m.wBrd.empty()) r.outline = m.wBrd[0].vp;
    m.HatchExplode(h, 0.25, 100000);
    m.HatchExplodePost();
    r.lines = m.wTxLine;
    r.strips = m.wTxSld;
    r.open = m.wBrdOpen;
    return r;
}

Result FillRead(const std::string& dxf) {
    dxftest::TempDir dir;
    TDXFmodel m;
    EXPECT_TRUE(m.LoadDXF(dir.Write("h.dxf", dxf), dir.path() / "h.jww"));
    if (m.EntityInfo.eHatch.size() != 1) {
        ADD_FAILURE() << "no hatch read";
        return {};
    }
    return Fill(m, m.EntityInfo.eHatch[0]);
}

template <class P, class Q>
bool Near(const P& a, const Q& b, double tol = 1e-9) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

TEST(DxfHatchEdgeAngles, EdgesGivenByDirectionFillAsTheSameEdgesGivenByParameter) {
    const double q = 2 * std::sqrt(5.0);
    for (const bool flower : {false, true}) {
        const Edges edges = flower ? Flower() : Sector();
        for (const bool solid : {false, true}) {
            SCOPED_TRACE(std::string(flower ? "flower" : "sector") + (solid ? ", solid" : ", pattern"));
            const Result read = FillRead(HatchDxf(edges, solid));
            TDXFmodel m;
            const Result want = Fill(m, ByParameter(edges, solid));

            // The edges meet: the outline closes and passes through every
            // end point of the geometry.
            ASSERT_FALSE(read.outline.empty());
            EXPECT_FALSE(read.open);
            EXPECT_TRUE(Near(read.outline.front(), read.outline.back()));
            for (const Arc& a : edges.arcs) {
                bool found = false;
                for (const T2DPoint& p : read.outline) found = found || Near(p, a.p2);
                EXPECT_TRUE(found) << a.p2.x << "," << a.p2.y;
            }
            if (!flower) EXPECT_TRUE(Near(read.outline[25], T2DPoint{q, q}, 1e-12));

            ASSERT_EQ(read.lines.size(), want.lines.size());
            ASSERT_EQ(read.strips.size(), want.strips.size());
            EXPECT_GT(read.lines.size() + read.strips.size(), 10u);
            for (std::size_t i = 0; i < read.lines.size(); ++i) {
                EXPECT_TRUE(Near(read.lines[i].p1, want.lines[i].p1) && Near(read.lines[i].p2, want.lines[i].p2))
                    << i;
            }
            for (std::size_t i = 0; i < read.strips.size(); ++i) {
                EXPECT_TRUE(Near(read.strips[i].pa[0], want.strips[i].pa[0]) &&
                            Near(read.strips[i].pa[1], want.strips[i].pa[1]))
                    << i;
            }
        }
    }
}

// The sector's fill reaches its boundary and no further: every end of a
// pattern line lies on the x axis, on y = x up to the arc, or on the arc's
// chords (within their sagitta of the ellipse).
TEST(DxfHatchEdgeAngles, SectorFillEndsOnItsOwnBoundary) {
    const double q = 2 * std::sqrt(5.0);
    const Result r = FillRead(HatchDxf(Sector(), false));
    ASSERT_GT(r.lines.size(), 10u);
    auto onBoundary = [&](const T3DPoint& p) {
        if (std::fabs(p.y) < 1e-9 && p.x > -1e-9 && p.x < 10 + 1e-9) return true;
        if (std::fabs(p.x - p.y) < 1e-9 && p.x > -1e-9 && p.x < q + 1e-9) return true;
        const double e = p.x * p.x / 100 + p.y * p.y / 25;
        return e < 1 + 1e-9 && e > 1 - 5e-3 && p.y > -1e-9 && p.y < p.x + 1e-9;
    };
    for (const auto& l : r.lines) {
        EXPECT_TRUE(onBoundary(l.p1)) << l.p1.x << "," << l.p1.y;
        EXPECT_TRUE(onBoundary(l.p2)) << l.p2.x << "," << l.p2.y;
    }
}

// The directions of a ratio-0.5 ellipse at 45° steps: the ends of the axes
// stay, the diagonals turn to where tan t = 2 tan a; a circle, and a ratio
// that gives no ellipse, keep every angle.
TEST(DxfHatchEdgeAngles, DirectionsBecomeParameters) {
    const double t = std::atan(2.0) * kDeg;
    const struct {
        double angle, ratio, want;
    } cases[] = {{0, 0.5, 0},         {90, 0.5, 90},        {180, 0.5, 180},      {270, 0.5, 270},
                 {45, 0.5, t},        {135, 0.5, 180 - t},  {225, 0.5, 180 + t},  {315, 0.5, 360 - t},
                 {30, 1, 30},         {30, 0, 30},          {30, std::nan(""), 30},        {45, 2, std::atan(0.5) * kDeg}};
    for (const auto& c : cases) {
        EXPECT_NEAR(LoadUnit::EllipseParameterDeg(c.angle, c.ratio), c.want, 1e-12) << c.angle << " " << c.ratio;
    }
    EXPECT_EQ(LoadUnit::EllipseParameterDeg(90, 0.37), 90);
}

// A path that does not close gives nothing, and says why; a closed one,
// and a polyline path, which the explode closes itself, do not.
TEST(DxfHatchEdgeAngles, APathThatDoesNotCloseIsMarkedOpen) {
    TDXFEntHatchBoundaryField open;
    open.tp = 1;
    open.et = {1, 1, 1};
    open.el = {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}};
    TDXFEntHatchBoundaryField closed = open;
    closed.et.push_back(1);
    closed.el.push_back({{0, 10}, {0, 0}});
    TDXFmodel m;
    const Result a = Fill(m, Solid({open}));
    EXPECT_TRUE(a.open);
    EXPECT_TRUE(a.lines.empty() && a.strips.empty());
    const Result b = Fill(m, Solid({closed}));
    EXPECT_FALSE(b.open);
    EXPECT_FALSE(b.strips.empty());
    EXPECT_FALSE(Fill(m, Solid({Poly({{0, 0}, {10, 0}, {10, 10}})})).open);
    EXPECT_TRUE(Fill(m, Solid({closed, open})).open);
}

}  // namespace
