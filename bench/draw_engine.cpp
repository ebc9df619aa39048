// Drawing-engine benchmark: seeded figures of 1 to 2000 pixels, a tenth of
// them partly outside, drawn into a 4000 x 3000 QImage: 300,000 lines,
// 100,000 arcs and ellipses (half of both in dash or zig-zag line types) and
// 50,000 solids and arc-shaped solids. It prints
//   (a) the engine painting on QPainter,
//   (b) the recorded calls replayed onto a fresh QPainter (painting alone),
//   (c) the engine on a canvas that does nothing, per figure, over the first
//       40,000 and over 400,000 figures,
//   (d) a dashed segment 1e12 long against its visible part alone,
// and checks (a) <= 1.5 (b), (c) within 20% and (d) within 10%.

#include "common/RunState.h"
#include "draw/GraFigures.h"
#include "draw/GraLtype.h"
#include "draw/RecordingCanvas.h"
#include "draw/qt/QtCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr int kW = 4000;
constexpr int kH = 3000;
constexpr double kScale = 2;  // the drawing is 2000 x 1500 units

// LineT and ArcT are the kinds drawn through a line type, Line and Arc their plain counterparts.
// Draw reads ltype for LineT, ArcT and Enko alone.
enum class Kind { Line, LineT, Arc, ArcT, Ellipse, Solid, Enko };

struct Figure {
    Kind kind;
    int ltype;
    std::uint32_t colour;
    int width;
    double v[9];
};

// The fixed seed gives the same figures on each run of a build. Adding, removing or reordering a
// random draw changes the figures that follow it.
std::vector<Figure> MakeFigures() {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    const double w = kW / kScale, h = kH / kScale;
    // Sizes from 1 to 2000 pixels, more small ones than large.
    const auto size = [&] { return std::exp(u(rng) * std::log(2000.0)) / kScale; };
    // About one figure in ten has its centre a third of its size beyond an edge. A random x is
    // never negative, so x < 0 tells the left-edge case from the top-edge one. The others are
    // placed so that a square of side s around the centre stays inside the drawing.
    const auto centre = [&](double s, double& x, double& y) {
        if (u(rng) < 0.1) {
            // Partly outside: across the left or the top edge.
            x = u(rng) < 0.5 ? -s / 3 : u(rng) * w;
            y = x < 0 ? u(rng) * h : h + s / 3;
        } else {
            x = s / 2 + u(rng) * std::max(1.0, w - s);
            y = s / 2 + u(rng) * std::max(1.0, h - s);
        }
    };
    std::vector<Figure> out;
    const auto add = [&](Kind k, int n) {
        for (int i = 0; i < n; ++i) {
            // The mask keeps each colour channel at 127 or less, so the opaque figures stand out
            // on the white image. Widths run from 1 to 3.
            Figure f{k, 0, 0xFF000000u | static_cast<std::uint32_t>(rng() & 0x7F7F7F), 1 + static_cast<int>(rng() % 3), {}};
            const double s = size();
            double x = 0, y = 0;
            centre(s, x, y);
            const double a = u(rng) * 2 * std::numbers::pi;
            // These are the slots 2 to 4 that SetLineTypes fills. Keep both in step.
            f.ltype = 2 + static_cast<int>(rng() % 3);  // dashes, dots, zig-zag
            switch (k) {
            case Kind::Line:
            case Kind::LineT:
                f.v[0] = x - s / 2 * std::cos(a), f.v[1] = y - s / 2 * std::sin(a);
                f.v[2] = x + s / 2 * std::cos(a), f.v[3] = y + s / 2 * std::sin(a);
                break;
            case Kind::Arc:
            case Kind::ArcT:
            case Kind::Ellipse:
                f.v[0] = x, f.v[1] = y, f.v[2] = s / 2, f.v[3] = 0.3 + u(rng) * 0.7, f.v[4] = a;
                f.v[5] = u(rng) * 6.28, f.v[6] = u(rng) * 6.28;
                // About half of the ArcT figures become full turns, the rest keep their random
                // angles.
                if (k == Kind::ArcT && rng() % 2) f.v[5] = 0, f.v[6] = 2 * std::numbers::pi;
                break;
            case Kind::Solid:
                for (int c = 0; c < 4; ++c) {
                    // Corners lie a quarter turn (about 1.57) apart and each moves forward by less
                    // than 0.5, so they keep their order around the centre.
                    const double t = a + c * std::numbers::pi / 2 + u(rng) * 0.5;
                    f.v[2 * c] = x + s / 2 * std::cos(t);
                    f.v[2 * c + 1] = y + s / 2 * std::sin(t);
                }
                break;
            case Kind::Enko: {
                // Here ltype holds a shape code instead of a line type. Three entries of five are
                // 101, which takes v[7] from modes; 105 and 106 take s / 4, half of the value in
                // v[2].
                const int kinds[] = {101, 101, 101, 105, 106};
                f.ltype = kinds[rng() % 5];
                const double modes[] = {100, 0, 5, 3};
                f.v[0] = x, f.v[1] = y, f.v[2] = s / 2, f.v[3] = 0.3 + u(rng) * 0.7, f.v[4] = a;
                f.v[5] = u(rng) * 6.28, f.v[6] = 0.2 + u(rng) * 6;
                f.v[7] = f.ltype == 101 ? modes[rng() % 4] : s / 4;
                break;
            }
            }
            out.push_back(f);
        }
    };
    add(Kind::Line, 150000);
    add(Kind::LineT, 150000);
    add(Kind::Arc, 25000);
    add(Kind::Ellipse, 25000);
    add(Kind::ArcT, 50000);
    add(Kind::Solid, 25000);
    add(Kind::Enko, 25000);
    // Mixing the kinds matters for (c): unshuffled, the first 40,000 figures would all be plain
    // lines, and their cost could not be compared with that of 400,000 figures.
    std::shuffle(out.begin(), out.end(), rng);
    return out;
}

// Needs GraAtt to exist. The count given to SetAttrTypseg matches the length of the pattern that
// follows, and SetAttrTypPit comes after both.
void SetLineTypes() {
    const std::vector<double> dash{4, -2};
    const std::vector<double> dot{3, -1.5, 0, -1.5};
    const std::vector<double> zig{2, -2};
    GraAtt->SetAttrTypseg(2, 2), GraAtt->SetAttrTyppat(2, dash), GraAtt->SetAttrTypPit(2);
    GraAtt->SetAttrTypseg(3, 4), GraAtt->SetAttrTyppat(3, dot), GraAtt->SetAttrTypPit(3);
    GraAtt->SetAttrTypseg(4, 2), GraAtt->SetAttrTyppat(4, zig), GraAtt->SetAttrTypPit(4);
    GraAtt->SetAttrTypamp(4, 1.5);
}

void Draw(TGraContext& ctx, const Figure& f) {
    GraSetPen(&ctx, f.colour, 0, f.width);
    const double* v = f.v;
    switch (f.kind) {
    case Kind::Line: GraDrawLine(&ctx, v[0], v[1], v[2], v[3]); break;
    case Kind::LineT:
        GraResetCtx(&ctx);
        GraDrawLineLtype(&ctx, 0, f.ltype, v[0], v[1], v[2], v[3]);
        break;
    case Kind::Arc: GraDrawArc(&ctx, v[0], v[1], v[2], v[3], v[4], v[5], v[6]); break;
    case Kind::Ellipse: GraDrawEllipse(&ctx, v[0], v[1], v[2], v[3], v[4]); break;
    case Kind::ArcT:
        GraResetCtx(&ctx);
        GraDrawEnkoLtype(&ctx, 0, f.ltype, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
        break;
    case Kind::Solid:
        // GraDrawSolid receives no corners as arguments; they travel through the shared
        // PolyLineBuf, which is emptied again afterwards.
        PolyLineBuf.assign({{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}});
        GraDrawSolid(&ctx);
        GraEmptyPolyLineBuf();
        break;
    case Kind::Enko: GraDrawEnko(&ctx, f.ltype, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
    }
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

template <class F>
double Time(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return Seconds(t0);
}

// Called outside the timed parts, so allocating and filling the image counts in neither (a) nor
// (b).
QImage Blank() {
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
    img.fill(0xFFFFFFFF);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    // Must run before QGuiApplication is constructed, which picks the platform plugin. A value
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ResetRunState();
    GraAtt = std::make_unique<TgraAttribute>();
    SetLineTypes();
    if (!GraSetView(0, 0, kScale, kW, kH)) return 1;
    const std::vector<Figure> figs = MakeFigures();
    std::printf("figures: %zu\n", figs.size());

    // (a) engine on QPainter.
    QImage imgA = Blank();
    // The canvas is created and destroyed inside the timed block, here and in (b), so both times
    // include the same painter set-up and tear-down.
    const double a = Time([&] {
        TQtCanvas qt(&imgA);
        TGraContext ctx;
        ctx.Canvas = &qt;
        for (const Figure& f : figs) Draw(ctx, f);
    });

    // (b) the same calls recorded, then replayed onto a fresh painter.
    TRecordingCanvas rec;
    {
        TGraContext ctx;
        ctx.Canvas = &rec;
        for (const Figure& f : figs) Draw(ctx, f);
    }
    QImage imgB = Blank();
    const double b = Time([&] {
        TQtCanvas qt(&imgB);
        rec.ReplayOnto(qt);
    });
    // The count is taken before the recording is cleared for the engine-only runs.
    std::size_t painted = rec.Painted().size();
    rec.Clear();
    rec.Calls.shrink_to_fit();

    // (c) engine alone, per figure over 40,000 and 400,000 figures.
    TNullCanvas null;
    TGraContext nctx;
    nctx.Canvas = &null;
    // Best of three, divided by n, so the two sizes compare directly. n must not exceed the
    // 450,000 figures made.
    const auto perFigure = [&](std::size_t n) {
        double best = 1e300;
        for (int rep = 0; rep < 3; ++rep) {
            best = std::min(best, Time([&] {
                for (std::size_t i = 0; i < n; ++i) Draw(nctx, figs[i]);
            }) / static_cast<double>(n));
        }
        return best;
    };
    const double c40 = perFigure(40000);
    const double c400 = perFigure(400000);

    // (d) a dashed segment 1e12 long against its visible part.
    const int reps = 20000;
    // One call is too short to time well, so each sample covers 20,000 calls, and the best of five
    // counts. The height 700.5 lies inside the 1500-unit view.
    const auto dashed = [&](double x1, double x2) {
        double best = 1e300;
        for (int rep = 0; rep < 5; ++rep) {
            best = std::min(best, Time([&] {
                for (int i = 0; i < reps; ++i) {
                    GraResetCtx(&nctx);
                    GraDrawLineLtype(&nctx, 0, 2, x1, 700.5, x2, 700.5);
                }
            }));
        }
        return best;
    };
    // kW / kScale is 2000 units, the full window width. The huge segment spans that same stretch,
    // so a ratio near 1 means the length outside the window adds almost no time.
    const double visible = dashed(0, kW / kScale);
    const double huge = dashed(-5e11, 5e11);

    std::printf("canvas calls painted: %zu\n", painted);
    std::printf("(a) engine on QPainter:        %.3f s\n", a);
    std::printf("(b) replay onto QPainter:      %.3f s   (a)/(b) = %.2f  target <= 1.5\n", b, a / b);
    std::printf("(c) engine alone per figure:   %.3f us at 40,000, %.3f us at 400,000   ratio %.2f  target within 20%%\n",
                c40 * 1e6, c400 * 1e6, c400 / c40);
    std::printf("(d) dashed 1e12 segment:       %.3f us, its visible part alone %.3f us   ratio %.2f  target within 10%%\n",
                huge / reps * 1e6, visible / reps * 1e6, huge / visible);
    // The first test is one-sided, the other two are not: a c400 / c40 of 0.75 misses the target
    // just as 1.25 does.
    const bool ok = a <= 1.5 * b && std::fabs(c400 / c40 - 1) <= 0.2 && std::fabs(huge / visible - 1) <= 0.1;
    std::printf("%s\n", ok ? "targets met" : "TARGETS MISSED");
    return ok ? 0 : 1;
}
