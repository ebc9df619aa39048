// A seeded sweep of hostile figures: values that are not finite, huge,
// negative or zero in every argument and line-type field. Nothing may reach
// the canvas that is not finite or lies outside it by more than a few pixels,
// and no curve may cost more than its fixed number of points.
#include "DrawFixture.h"

#include "draw/GraFigures.h"
#include "draw/GraLtype.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

// Any, Angle and Flat supply the arguments, HostileLtype overwrites the line types, and Check
// inspects what one figure recorded and then empties the canvas. The first four share one
// generator, so adding, dropping or reordering a single draw changes the figures that follow it.
class HostileTest : public DrawTest {
protected:
    // The fixed seed makes a failing index repeatable, but only the engine's sequence is set by
    // the standard: uniform_real_distribution may give other values under another library.
    std::mt19937_64 rng{20261212};

    double Any() {
        static const double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     1e300, -1e300, 1e100, -1e99, 1e12, -1e12, 0, -0.0, 1e-300,
                                     -5, 5e-15, 1e-13, 400.4, 2.5};
        // One value in four comes from the table, one lies in -50 to 450 and two in -400 to 800.
        // The usual view shows x from -20 to 246.7 (400 pixels at 1.5) and y from -30 to 170, so
        // points land both inside and outside it.
        const int k = static_cast<int>(rng() % 4);
        if (k == 0) return odd[rng() % std::size(odd)];
        std::uniform_real_distribution<double> d(k == 1 ? -50 : -400, k == 1 ? 450 : 800);
        return d(rng);
    }
    double Angle() {
        // Apart from the quarter taken from Any, the range reaches just past a full turn (6.283)
        // either way.
        if (rng() % 4 == 0) return Any();
        return std::uniform_real_distribution<double>(-7, 7)(rng);
    }
    double Flat() { return rng() % 4 == 0 ? Any() : std::uniform_real_distribution<double>(0, 2)(rng); }

    void HostileLtype(int lt) {
        // Written straight into the table, not through the setters, so the count, the elements and
        // the pitch may contradict each other.
        TjwvLtype& t = GraAtt->jwvTyp[GraLtypeSlot(lt)];
        // 0 to 33: from no elements at all to one more than the 32 filled below.
        t.seg = static_cast<int>(rng() % 34);
        t.pa.fill(0);
        for (int i = 0; i < 32; ++i) t.pa[i] = rng() % 3 == 0 ? Any() : std::uniform_real_distribution<double>(-10, 10)(rng);
        t.pit = rng() % 3 == 0 ? Any() : std::uniform_real_distribution<double>(0, 100)(rng);
        t.amp = rng() % 3 == 0 ? Any() : (rng() % 2 ? 0.0 : std::uniform_real_distribution<double>(-3, 3)(rng));
    }

    void Check(const char* what, int i) {
        constexpr double margin = kGraFillMarginPx + 2;
        for (const TGraCall& c : canvas.Calls) {
            EXPECT_TRUE(std::isfinite(c.Stroke.Thickness) && c.Stroke.Thickness >= 1 && c.Stroke.Thickness <= 400);
            // A curve is at most 147 points; cut to the frame, a filled one
            // gains at most a few frame corners per piece.
            EXPECT_LE(c.Pts.size(), c.Kind == TGraCallKind::Polygon ? 8 * 148u : 148u) << what << " #" << i;
            for (const TPointF p : c.Pts) {
                const bool ok = std::isfinite(p.X) && std::isfinite(p.Y) && p.X >= -margin &&
                                p.X <= ScreenWidth + margin && p.Y >= -margin && p.Y <= ScreenHeight + margin;
                // A fatal assertion leaves only Check, before the canvas is cleared, so the test's
                // loop has to ask HasFatalFailure itself. The view is printed because it can
                // change every 500 figures.
                ASSERT_TRUE(ok) << what << " #" << i << " (" << p.X << ", " << p.Y << ") view " << ViewOrgX
                                << " " << ViewOrgY << " " << ViewScale << " " << ViewWidth << " " << ViewHeight;
            }
        }
        EXPECT_TRUE(PolygonBuf.empty()) << what;
        canvas.Clear();
    }
};

TEST_F(HostileTest, HundredThousandFiguresStayFiniteAndOnTheCanvas) {
    ASSERT_TRUE(GraSetView(-20, -30, 1.5, 400, 300));
    GraAtt->SetDisplayMode(true);
    for (int lt : {2, 3, 4}) HostileLtype(lt);
    for (int i = 0; i < 100000; ++i) {
        if (i % 500 == 0) {
            // Back to a known good view first, so that a refused offer below still leaves a usable
            // one.
            ASSERT_TRUE(GraSetView(-20, -30, 1.5, 400, 300));
            for (int lt : {2, 3, 4}) HostileLtype(lt);
            // Views offered now and then: refused ones keep the last.
            GraSetView(Any(), Any(), rng() % 2 ? Any() : 1.5, rng() % 2 ? Any() : 400, 300);
            ASSERT_TRUE(GraViewUsable());
        }
        const int lt = 2 + static_cast<int>(rng() % 3);
        const double x = Any(), y = Any(), r = Any();
        const int op = static_cast<int>(rng() % 12);
        const char* what = "";
        switch (op) {
        case 0: what = "line"; GraDrawLine(&ctx, x, y, Any(), Any()); break;
        case 1:
        case 2: {
            what = op == 1 ? "polyline" : "solid";
            // Both figures take their points from the shared PolyLineBuf, not from arguments; 0 to
            // 7 points include the empty and the single-point list.
            PolyLineBuf.clear();
            const int n = static_cast<int>(rng() % 8);
            for (int k = 0; k < n; ++k) PolyLineBuf.push_back({Any(), Any()});
            op == 1 ? GraDrawPolyline(&ctx) : GraDrawSolid(&ctx);
            PolyLineBuf.clear();
            break;
        }
        case 3: what = "box"; GraDrawBox(&ctx, x, y, Any(), Any(), Angle()); break;
        case 4: what = "arc"; GraDrawArc(&ctx, x, y, r, Flat(), Angle(), Angle(), Angle()); break;
        case 5:
            what = "arcT";
            GraDrawArcT(&ctx, x, y, r, Flat(), Angle(), Angle(), Angle(), Any(), Any(), Flat(), Flat(), Flat(),
                        Flat(), rng() % 5 ? 1.0 : Any());
            break;
        case 6: what = "disk"; GraDrawDisk(&ctx, x, y, r); break;
        case 7: {
            what = "enko";
            const int kinds[] = {101, 105, 106, 110, 111};
            const double m = rng() % 2 ? Any() : static_cast<double>(rng() % 6);
            GraDrawEnko(&ctx, kinds[rng() % 5], x, y, r, Flat(), Angle(), Angle(), Angle(), m);
            break;
        }
        case 8: what = "pen"; GraSetPenJw(&ctx, static_cast<int>(rng() % 300) - 20, 3, lt, Any(), 0xFF00FF00); break;
        case 9: what = "lineLtype"; GraDrawLineLtype(&ctx, 0, lt, x, y, Any(), Any()); break;
        case 10: what = "enkoLtype"; GraDrawEnkoLtype(&ctx, 0, lt, x, y, r, Flat(), Angle(), Angle(), Angle()); break;
        case 11:
            what = "enkoLtypeT";
            GraDrawEnkoLtypeT(&ctx, 0, lt, x, y, r, Flat(), Angle(), Angle(), Angle(), Any(), Any(), Flat(),
                              Flat(), Flat(), Flat(), rng() % 5 ? 1.0 : Any());
            break;
        }
        Check(what, i);
        if (HasFatalFailure()) return;
        // A figure that borrows PolyLineBuf must leave it empty. Polyline and solid are excepted
        // because the test fills and empties the buffer for them.
        EXPECT_TRUE(PolyLineBuf.empty() || op == 1 || op == 2) << what;
    }
}

}  // namespace
