// Whole-drawing benchmark: JWW files of 100,000 and 500,000 mixed entities
// (every kind, dashed line types, Japanese texts, 1,000 inserts of 50-entity
// blocks) are read and drawn. It prints, per size,
//   R    FileIn,
//   W    GLDrawALL on a canvas that does nothing (the engine alone),
//   P    GLDrawALL into a 4000 x 3000 QImage fitted to the extents,
//   Q    the recorded calls of that drawing replayed onto a fresh QPainter,
//   P256 GLDrawALL1 layer by layer with both ranges open, into the QImage,
//   E    BlockExplode,
// and the peak memory the drawing adds beyond the image; then checks
// W <= 5 R, P <= 1.2 (Q + W), P256 <= 2 P, E <= 3 R, W and P per entity at
// the larger size within 25% of the smaller, and at most 32 MB added.
// Times are process CPU seconds, best of three rounds.
//
//   bench_draw_document [entities=100000] [entities2=500000]

#include "bench/BenchJwwEntities.h"
#include "common/RunState.h"
#include "draw/BlockExplode.h"
#include "draw/GLDrawAll.h"
#include "draw/GraContext.h"
#include "draw/JwFileOpen.h"
#include "draw/RecordingCanvas.h"
#include "draw/qt/QtCanvas.h"
#include "jwother/JwcData.h"
#include "jwother/JwkData.h"
#include "jwother/JwsData.h"

#include <QGuiApplication>
#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kW = 4000;
constexpr int kH = 3000;
constexpr double kMaxAddedMb = 32;

double Now() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Best of three rounds.
double Best(const std::function<void()>& f) {
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        const double t0 = Now();
        f();
        best = std::min(best, Now() - t0);
    }
    return best;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
double StatusKb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1));
    }
    return 0;
}

// Puts the peak back to the current resident size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Times {
    double R = 0, W = 0, P = 0, Q = 0, P256 = 0, E = 0, addedMb = 0;
};

Times Measure(long entities, const fs::path& dir) {
    const fs::path p = dir / "bench.jww";
    {
        TJwwData d;
        bench::BuildBlockDrawing(d, entities);
        d.SetFileOutOption(32);
        if (!d.FileOut(p, 700)) throw std::runtime_error("FileOut failed");
    }
    Times t;
    t.R = Best([&] {
        TJwwData r;
        r.BindImageFolder = dir / "work";
        if (!r.FileIn(p)) throw std::runtime_error("FileIn failed");
    });

    // Opened as a viewer opens it: attributes, extents; dashes on.
    TJwwData jww;
    TJwsData jws;
    TJwcData jwc;
    TJwkData jwk;
    jww.BindImageFolder = dir / "work";
    const TJwOpenHost host{jww, jws, jwc, jwk, [](TJwwData& d) { d.DataFree(); }, [] {}};
    ResetRunState();
    GraAtt = std::make_unique<TgraAttribute>();
    if (!proc2(host, p)) throw std::runtime_error("proc2 failed");
    GraAtt->SetDisplayMode(true);
    const double w = std::max(ZahyoMaxX - ZahyoMinX, 1e-6), h = std::max(ZahyoMaxY - ZahyoMinY, 1e-6);
    const double s = 0.95 * std::min(kW / w, kH / h);
    if (!GraSetView((ZahyoMinX + ZahyoMaxX - kW / s) / 2, (ZahyoMinY + ZahyoMaxY - kH / s) / 2, s, kW, kH))
        throw std::runtime_error("no view");

    GraDrawCtx = std::make_unique<TGraContext>();
    TNullCanvas null;
    GraDrawCtx->Canvas = &null;
    t.W = Best([&] { GLDrawALL(jww); });

    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const auto paint = [&](const std::function<void()>& draw) {
        image.fill(Qt::white);
        TQtCanvas qt(&image);
        GraDrawCtx->Canvas = &qt;
        draw();
        GraDrawCtx->Canvas = nullptr;
    };
    const double rss = StatusKb("VmRSS");
    ResetPeak();
    t.P = Best([&] { paint([&] { GLDrawALL(jww); }); });
    t.addedMb = std::max(0.0, StatusKb("VmHWM") - rss) / 1024;
    t.P256 = Best([&] { paint([&] { GLDrawALL1(jww, 1, -1, -1, true, true, true); }); });

    {
        TRecordingCanvas rec;
        GraDrawCtx->Canvas = &rec;
        GLDrawALL(jww);
        GraDrawCtx->Canvas = nullptr;
        t.Q = Best([&] {
            image.fill(Qt::white);
            TQtCanvas qt(&image);
            rec.ReplayOnto(qt);
        });
    }
    GraDrawCtx.reset();

    t.E = 1e30;
    for (int round = 0; round < 3; ++round) {
        TJwwData r = jww;
        const double t0 = Now();
        if (!BlockExplode(r) || r.EntBlockDefN() != 0) throw std::runtime_error("BlockExplode failed");
        t.E = std::min(t.E, Now() - t0);
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    char name[] = "bench_draw_document";
    char* qargv[] = {name, nullptr};
    QGuiApplication app(qargc, qargv);

    long sizes[2] = {100000, 500000};
    for (int i = 0; i < 2 && i + 1 < argc; ++i)
        std::from_chars(argv[i + 1], argv[i + 1] + std::char_traits<char>::length(argv[i + 1]), sizes[i]);
    const fs::path dir = fs::temp_directory_path() / ("bench-draw-document-" + std::to_string(getpid()));
    fs::create_directories(dir / "work");
    bool ok = true;
    Times t[2];
    for (int i = 0; i < 2; ++i) {
        t[i] = Measure(sizes[i], dir);
        const Times& m = t[i];
        std::cout << sizes[i] << " entities: R " << m.R << " s, W " << m.W << " s (" << m.W / m.R << " R), P " << m.P
                  << " s, Q " << m.Q << " s (P / (Q + W) " << m.P / (m.Q + m.W) << "), P256 " << m.P256 << " s ("
                  << m.P256 / m.P << " P), E " << m.E << " s (" << m.E / m.R << " R), drawing adds " << m.addedMb
                  << " MB beyond the image\n";
        ok = ok && m.W <= 5 * m.R && m.P <= 1.2 * (m.Q + m.W) && m.P256 <= 2 * m.P && m.E <= 3 * m.R &&
             m.addedMb <= kMaxAddedMb;
    }
    const double growW = (t[1].W / sizes[1]) / (t[0].W / sizes[0]);
    const double growP = (t[1].P / sizes[1]) / (t[0].P / sizes[0]);
    std::cout << "per entity, larger / smaller drawing: W " << growW << ", P " << growP << "\n";
    ok = ok && growW <= 1.25 && growP <= 1.25;
    fs::remove_all(dir);
    std::cout << (ok ? "within targets\n" : "outside targets\n");
    return ok ? 0 : 1;
}
