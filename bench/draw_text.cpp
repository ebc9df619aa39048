// Text and point benchmark: seeded lines of Japanese and Latin text (a third
// of them vertical, in the seven text sizes drawings keep using) and point
// shapes drawn into a 4000 x 3000 QImage. It
// prints
//   (a) the engine painting texts on QPainter against the recorded calls
//       replayed onto a fresh QPainter (painting alone),
//   (b) the same for 100,000 point shapes,
//   (c) one line of 100,000 and one of 1,000,000 characters, most of them
//       outside the window, on a canvas that does nothing (below some
//       100,000 characters the text's copies fit the allocator's pools and
//       the time per character is lower still),
// and checks (a) <= 1.5, (b) <= 2.5 (a point of a few pixels costs little
// to paint, so the fixed 73 points of its circles weigh more), and (c) grows
// at most 15 times for 10 times the characters.

#include "common/RunState.h"
#include "draw/GraTen.h"
#include "draw/GraText.h"
#include "draw/RecordingCanvas.h"
#include "draw/qt/QtCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kW = 4000;
constexpr int kH = 3000;
constexpr double kScale = 2;

struct Line {
    std::u16string font;
    std::u16string text;
    double x, y, angle, h, w, s;
    int bits;
};

std::vector<Line> MakeLines(int n) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(0, 1);
    const std::u16string pool = u"日本語の文字列テスト図面寸法（平面）。、ABCxyz123";
    std::vector<Line> out;
    for (int i = 0; i < n; ++i) {
        Line l;
        l.font = i % 3 == 0 ? u"@ＭＳ 明朝" : u"ＭＳ ゴシック";
        const int len = 4 + static_cast<int>(rng() % 12);
        for (int k = 0; k < len; ++k) l.text.push_back(pool[rng() % pool.size()]);
        l.x = u(rng) * kW / kScale;
        l.y = u(rng) * kH / kScale;
        l.angle = i % 3 == 0 ? -std::numbers::pi / 2 : (u(rng) < 0.7 ? 0 : u(rng) * 6.28);
        // The sizes drawings use over and over: one font size each.
        const double sizes[] = {2.5, 3, 3.5, 4, 5, 7, 10};
        l.h = sizes[rng() % 7];
        l.w = l.h * (rng() % 2 ? 1 : 0.8);
        l.s = u(rng);
        l.bits = static_cast<int>(rng() % 16);
        out.push_back(l);
    }
    return out;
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

QImage Blank() {
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
    img.fill(0xFFFFFFFF);
    return img;
}

// The engine on QPainter, and the same calls recorded and replayed.
template <class Draw>
void EngineAgainstPainting(const char* what, double bound, Draw draw, bool& ok) {
    QImage a = Blank();
    const double engine = Time([&] {
        TQtCanvas qt(&a);
        TGraContext ctx;
        ctx.Canvas = &qt;
        draw(ctx);
    });
    TRecordingCanvas rec;
    {
        TGraContext ctx;
        ctx.Canvas = &rec;
        draw(ctx);
    }
    QImage b = Blank();
    const double paint = Time([&] {
        TQtCanvas qt(&b);
        rec.ReplayOnto(qt);
    });
    const double ratio = engine / paint;
    std::printf("%s: engine on QPainter %.3f s, painting alone %.3f s, ratio %.2f (%zu calls)\n", what, engine, paint,
                ratio, rec.Calls.size());
    ok = ok && ratio <= bound;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ResetRunState();
    GraAtt = std::make_unique<TgraAttribute>();
    GraAtt->SetDisplayMode(true);
    if (!GraSetView(0, 0, kScale, kW, kH)) return 1;
    bool ok = true;

    const std::vector<Line> lines = MakeLines(20000);
    EngineAgainstPainting("(a) 20000 text lines", 1.5, [&](TGraContext& ctx) {
        GraSetPen(&ctx, 0xFF000000, 0, 1);
        for (const Line& l : lines) GraDrawMojiLine(&ctx, l.bits, l.font, l.x, l.y, l.angle, l.h, l.w, l.s, l.text);
    }, ok);

    EngineAgainstPainting("(b) 100000 point shapes", 2.5, [&](TGraContext& ctx) {
        std::mt19937_64 rng(5);
        std::uniform_real_distribution<double> u(0, 1);
        for (int i = 0; i < 100000; ++i) {
            GraDrawTen(&ctx, i % 50 == 0, static_cast<int>(rng() % 20) - 7, u(rng) * kW / kScale, u(rng) * kH / kScale,
                       u(rng) * 6.28, 0.5 + u(rng) * 3, 0, 1 + static_cast<int>(rng() % 9), 0, 0);
        }
    }, ok);

    TNullCanvas null;
    TGraContext ctx;
    ctx.Canvas = &null;
    if (!GraSetView(0, 0, kScale, 400, 300)) return 1;
    const std::u16string shortLine(100000, u'図');
    const std::u16string longLine(1000000, u'図');
    // The best of ten runs each: a single run of a millisecond is mostly noise.
    double tShort = 1e9;
    double tLong = 1e9;
    for (int i = 0; i < 10; ++i) {
        tShort = std::min(tShort, Time([&] { GraDrawMojiLine(&ctx, 0, u"ＭＳ ゴシック", 1, 1, 0, 5, 5, 0, shortLine); }));
        tLong = std::min(tLong, Time([&] { GraDrawMojiLine(&ctx, 0, u"ＭＳ ゴシック", 1, 1, 0, 5, 5, 0, longLine); }));
    }
    std::printf("(c) one line of 100000 characters %.4f s, of 1000000 %.4f s, ratio %.1f\n", tShort, tLong, tLong / tShort);
    ok = ok && tLong <= 15 * tShort;
    std::printf("%s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
