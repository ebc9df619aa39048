// Times the paper-space conversion: what 15 viewports onto a large model
// add to the model drawing alone, by the real BrevantonSub.
//
//   bench_paper_viewports [entities=200000] [BrevantonSub] [a] [wdpoly=1]
//
// The model holds LINE, ARC, CIRCLE, ELLIPSE, INSERT, HATCH (solid and
// pattern), wide LWPOLYLINE and MLINE entities, TEXTs, plain and formatted
// MTEXTs, INSERTs carrying ATTRIBs and IMAGEs on a grid, and its block holds
// a hatch, a wide polyline and a multiline too; the polyline width mode is
// the fourth argument. Paper space holds 15 viewports. The program converts each drawing with
// "model space only" on (T0) and off (T1), for windows that each show about
// 1% of the model (a) and windows that each show all of it (b), then again
// with the model doubled, and prints the ratios (of processor times) that the conversion is held
// to: (a) (T1 - T0) / T0 at most 0.3, (b) at most 15, and the paper part
// T1 - T0 growing at most 2.3 times when the model doubles. Each time is the
// best of three runs.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "bench/BenchDxfWriter.h"
#include "bench/BenchSpawn.h"
#include "common/DatFile.h"
#include "common/Files.h"

namespace {

using bench::Random;
using bench::Writer;

namespace fs = std::filesystem;

constexpr int kViewports = 15;
constexpr double kCell = 10;  // grid spacing of the model

// The model's grid: cols x rows cells of kCell.
struct Grid {
    int cols = 0;
    int rows = 0;
    double Width() const { return cols * kCell; }
    double Height() const { return rows * kCell; }
};

Grid GridFor(int entities)
{
    Grid g;
    g.cols = std::max(1, static_cast<int>(std::sqrt(entities * 1.25)));
    g.rows = (entities + g.cols - 1) / g.cols;
    return g;
}

// A hatch of the rectangle (x, y)-(x + a, y + b): solid, or lines at 45
// degrees every a / 8.
void HatchRect(Writer& w, const std::string& layer, double x, double y, double a, double b, bool solid)
{
    w.Pair(0, "HATCH");
    w.Pair(8, layer);
    w.Real(10, 0);
    w.Real(20, 0);
    w.Real(30, 0);
    w.Pair(2, solid ? "SOLID" : "ANSI31");
    w.Int(70, solid ? 1 : 0);
    w.Int(71, 0);
    w.Int(91, 1);
    w.Int(92, 2);
    w.Int(72, 0);
    w.Int(73, 1);
    w.Int(93, 4);
    const double xs[4] = {x, x + a, x + a, x};
    const double ys[4] = {y, y, y + b, y + b};
    for (int k = 0; k < 4; ++k) {
        w.Real(10, xs[k]);
        w.Real(20, ys[k]);
    }
    w.Int(97, 0);
    w.Int(75, 1);
    w.Int(76, 1);
    if (!solid) {
        w.Real(52, 45);
        w.Real(41, 1);
        w.Int(77, 0);
        w.Int(78, 1);
        w.Real(53, 45);
        w.Real(43, 0);
        w.Real(44, 0);
        w.Real(45, -a / 8 * 0.7071067811865476);
        w.Real(46, a / 8 * 0.7071067811865476);
        w.Int(79, 0);
    }
    w.Int(98, 0);
}

// A wide light-weight polyline of five vertices from (x, y), one segment
// bulged.
void WidePolyline(Writer& w, const std::string& layer, double x, double y, double width)
{
    w.Pair(0, "LWPOLYLINE");
    w.Pair(8, layer);
    w.Int(90, 5);
    w.Int(70, 0);
    w.Real(43, width);
    const double xs[5] = {0, 2, 3, 5, 6};
    const double ys[5] = {0, 1, 0, 2, 0};
    for (int k = 0; k < 5; ++k) {
        w.Real(10, x + xs[k]);
        w.Real(20, y + ys[k]);
        if (k == 2) w.Real(42, 0.5);
    }
}

// A two-element multiline of three vertices from (x, y).
void MultiLine(Writer& w, const std::string& layer, double x, double y)
{
    w.Pair(0, "MLINE");
    w.Pair(8, layer);
    w.Pair(2, "STANDARD");
    w.Real(40, 1);
    w.Int(70, 0);
    w.Int(71, 1);
    w.Int(72, 3);
    w.Int(73, 2);
    w.Real(10, x);
    w.Real(20, y);
    w.Real(30, 0);
    const double xs[3] = {0, 5, 5};
    const double ys[3] = {0, 0, 5};
    const double dx[3] = {1, 0, 0};
    const double dy[3] = {0, 1, 1};
    for (int k = 0; k < 3; ++k) {
        w.Real(11, x + xs[k]);
        w.Real(21, y + ys[k]);
        w.Real(31, 0);
        w.Real(12, dx[k]);
        w.Real(22, dy[k]);
        w.Real(32, 0);
        // The miter: halfway between the two directions at the corner.
        const double mx = k == 1 ? -0.7071067811865476 : -dy[k], my = k == 1 ? 0.7071067811865476 : dx[k];
        w.Real(13, mx);
        w.Real(23, my);
        w.Real(33, 0);
        for (const double ofs : {0.5, -0.5}) {
            w.Int(74, 2);
            w.Real(41, ofs * (k == 1 ? 1.4142135623730951 : 1));
            w.Real(41, 0);
            w.Int(75, 0);
        }
    }
}

void Generate(const fs::path& p, int entities, bool wholeModel)
{
    const Grid g = GridFor(entities);
    Writer w(p);
    w.Pair(0, "SECTION");
    w.Pair(2, "HEADER");
    w.Pair(9, "$ACADVER");
    w.Pair(1, "AC1009");
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    w.Pair(0, "BLOCK");
    w.Pair(8, "0");
    w.Pair(2, "CELL");
    w.Int(70, 0);
    w.Real(10, 0);
    w.Real(20, 0);
    w.Real(30, 0);
    for (int k = 0; k < 3; ++k) {
        w.Pair(0, "LINE");
        w.Pair(8, "BYBLOCK");
        w.Real(10, k);
        w.Real(20, 0);
        w.Real(30, 0);
        w.Real(11, 3);
        w.Real(21, k + 1);
        w.Real(31, 0);
    }
    w.Pair(0, "ARC");
    w.Pair(8, "0");
    w.Real(10, 1.5);
    w.Real(20, 1.5);
    w.Real(30, 0);
    w.Real(40, 1);
    w.Real(50, 30);
    w.Real(51, 200);
    HatchRect(w, "0", 0, 0, 2, 0.3, true);
    WidePolyline(w, "0", 0, 0, 0.2);
    MultiLine(w, "0", 0, 0);
    w.Pair(0, "ENDBLK");
    w.Pair(8, "0");
    // A block whose uses carry two attributes.
    w.Pair(0, "BLOCK");
    w.Pair(8, "0");
    w.Pair(2, "TAGGED");
    w.Int(70, 2);
    w.Real(10, 0);
    w.Real(20, 0);
    w.Real(30, 0);
    w.Pair(0, "CIRCLE");
    w.Pair(8, "0");
    w.Real(10, 2);
    w.Real(20, 2);
    w.Real(30, 0);
    w.Real(40, 2);
    for (const char* tag : {"NO", "NAME"}) {
        w.Pair(0, "ATTDEF");
        w.Pair(8, "0");
        w.Real(10, 0);
        w.Real(20, 0);
        w.Real(30, 0);
        w.Real(40, 0.8);
        w.Pair(1, "");
        w.Pair(3, tag);
        w.Pair(2, tag);
        w.Int(70, 0);
    }
    w.Pair(0, "ENDBLK");
    w.Pair(8, "0");
    w.Pair(0, "ENDSEC");

    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    Random r;
    for (int i = 0; i < entities; ++i) {
        const double x = (i % g.cols) * kCell + 2;
        const double y = (i / g.cols) * kCell + 2;
        const std::string layer = "L" + std::to_string(i % 16);
        switch (i % 15) {
        case 0:
            w.Pair(0, "LINE");
            w.Pair(8, layer);
            w.Real(10, x);
            w.Real(20, y);
            w.Real(30, 0);
            w.Real(11, x + r.Next(1, 6));
            w.Real(21, y + r.Next(1, 6));
            w.Real(31, 0);
            break;
        case 1:
            w.Pair(0, "ARC");
            w.Pair(8, layer);
            w.Real(10, x + 3);
            w.Real(20, y + 3);
            w.Real(30, 0);
            w.Real(40, r.Next(1, 3));
            w.Real(50, r.Next(0, 360));
            w.Real(51, r.Next(0, 360));
            break;
        case 2:
            w.Pair(0, "CIRCLE");
            w.Pair(8, layer);
            w.Real(10, x + 3);
            w.Real(20, y + 3);
            w.Real(30, 0);
            w.Real(40, r.Next(1, 3));
            break;
        case 3:
            // A viewport turns each ellipse into 72 chords, which dwarfs the
            // rest; BREVANTON_BENCH_NO_ELLIPSE puts circles in their place to
            // time the other kinds apart from that rule.
            if (std::getenv("BREVANTON_BENCH_NO_ELLIPSE")) {
                w.Pair(0, "CIRCLE");
                w.Pair(8, layer);
                w.Real(10, x + 3);
                w.Real(20, y + 3);
                w.Real(30, 0);
                w.Real(40, r.Next(1, 3));
                break;
            }
            w.Pair(0, "ELLIPSE");
            w.Pair(8, layer);
            w.Real(10, x + 3);
            w.Real(20, y + 3);
            w.Real(30, 0);
            w.Real(11, 3);
            w.Real(21, 1);
            w.Real(31, 0);
            w.Real(40, 0.5);
            w.Real(41, 0);
            w.Real(42, 6.283185307179586);
            break;
        case 4:
        case 14:
            w.Pair(0, "INSERT");
            w.Pair(8, layer);
            w.Pair(2, "CELL");
            w.Real(10, x);
            w.Real(20, y);
            w.Real(30, 0);
            w.Real(41, 1.5);
            w.Real(42, 1.5);
            w.Real(50, r.Next(0, 360));
            break;
        case 5:
            w.Pair(0, "TEXT");
            w.Pair(8, layer);
            w.Real(10, x);
            w.Real(20, y);
            w.Real(30, 0);
            w.Real(40, 1);
            w.Pair(1, "%%uNo.%%u " + std::to_string(i) + " note");
            w.Real(50, r.Next(0, 360));
            break;
        case 6:
        case 7:
            w.Pair(0, "MTEXT");
            w.Pair(8, layer);
            w.Real(10, x);
            w.Real(20, y + 6);
            w.Real(30, 0);
            w.Real(40, 0.8);
            w.Real(41, 6);
            w.Int(71, 1 + i % 9);
            w.Pair(1, i % 15 == 6 ? "plain text of two\\Plines" : "{\\C1;red} and {\\fArial|b1|i0;bold}\\P{\\H1.5x;big}");
            break;
        case 8:
            w.Pair(0, "INSERT");
            w.Pair(8, layer);
            w.Pair(2, "TAGGED");
            w.Int(66, 1);
            w.Real(10, x);
            w.Real(20, y);
            w.Real(30, 0);
            for (int a = 0; a < 2; ++a) {
                w.Pair(0, "ATTRIB");
                w.Pair(8, layer);
                w.Real(10, x);
                w.Real(20, y + a);
                w.Real(30, 0);
                w.Real(40, 0.8);
                w.Pair(1, a == 0 ? std::to_string(i) : "part");
                w.Pair(2, a == 0 ? "NO" : "NAME");
                w.Int(70, 0);
            }
            w.Pair(0, "SEQEND");
            w.Pair(8, layer);
            break;
        case 10:
        case 11:
            HatchRect(w, layer, x, y, 6, 6, i % 15 == 10);
            break;
        case 12:
            WidePolyline(w, layer, x, y, 0.3);
            break;
        case 13:
            MultiLine(w, layer, x, y);
            break;
        default:
            w.Pair(0, "IMAGE");
            w.Pair(8, layer);
            w.Real(10, x);
            w.Real(20, y);
            w.Real(30, 0);
            w.Real(11, 0.01);
            w.Real(21, 0);
            w.Real(31, 0);
            w.Real(12, 0);
            w.Real(22, 0.01);
            w.Real(32, 0);
            w.Real(13, 640);
            w.Real(23, 480);
            w.Pair(340, "1F");
            break;
        }
    }
    // The sheet: 15 windows of 100 x 80 in a 5 x 3 grid. Each shows a
    // tenth of the model's width and height (a hundredth of it), or all.
    for (int v = 0; v < kViewports; ++v) {
        const double cx = (v % 5) * 120.0;
        const double cy = (v / 5) * 100.0;
        double vx = 0, vy = 0, vh = 0;
        if (wholeModel) {
            vx = g.Width() / 2;
            vy = g.Height() / 2;
            vh = std::max(g.Height(), g.Width() * 0.8) * 1.05;
        } else {
            vx = g.Width() * (0.05 + 0.0625 * v);
            vy = g.Height() * (0.05 + 0.06 * ((v * 7) % 15));
            vh = g.Height() / 10;
        }
        w.Pair(0, "VIEWPORT");
        w.Pair(8, "VP");
        w.Int(67, 1);
        w.Real(10, cx);
        w.Real(20, cy);
        w.Real(30, 0);
        w.Real(40, 100);
        w.Real(41, 80);
        w.Real(12, vx);
        w.Real(22, vy);
        w.Real(45, vh);
    }
    w.Pair(0, "LINE");
    w.Pair(8, "FRAME");
    w.Int(67, 1);
    w.Real(10, -60);
    w.Real(20, -50);
    w.Real(30, 0);
    w.Real(11, 540);
    w.Real(21, 250);
    w.Real(31, 0);
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "OBJECTS");
    w.Pair(0, "IMAGEDEF");
    w.Pair(5, "1F");
    w.Pair(1, "pic.png");
    w.Real(10, 640);
    w.Real(20, 480);
    w.Pair(0, "ENDSEC");
    w.Pair(0, "EOF");
    w.Flush();
    if (!w.Good()) {
        std::cerr << "cannot write " << p << "\n";
        std::exit(1);
    }
}

int gWdpoly = 1;

void WriteSettings(const fs::path& file, const fs::path& folder, bool modelOnly)
{
    TDatValues v = TDatValues::Defaults(PathText(folder / ""));
    v.cb5 = modelOnly;
    v.wdpoly = gWdpoly;
    if (!WriteDatFile(file, v)) {
        std::cerr << "cannot write " << file << "\n";
        std::exit(1);
    }
}

// The processor time of one conversion in seconds (steadier than the wall
// time on a shared machine), negative when it failed.
double RunOnce(const fs::path& exe, const fs::path& src, const fs::path& dst)
{
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dst.parent_path(), ec)) {
        if (e.path().extension() == ".jww") fs::remove(e.path(), ec);
    }
    const bench::TRun r = bench::Spawn({exe.string(), src.string(), dst.string()});
    return r.ok && fs::exists(dst) ? r.Cpu() : -1;
}

// The best of `runs` conversions with the model alone (T0) and with its
// sheets (T1), taken in turns so that a spell of load on a shared machine
// falls on both alike. Negative when a conversion failed.
struct TPair {
    double t0 = -1, t1 = -1;
};
TPair BestPair(const fs::path& exe0, const fs::path& exe1, const fs::path& src, const fs::path& dst, int runs)
{
    TPair best;
    for (int k = 0; k < runs; ++k) {
        const double a = RunOnce(exe0, src, dst);
        const double b = RunOnce(exe1, src, dst);
        if (a < 0 || b < 0) return {};
        best.t0 = best.t0 < 0 ? a : std::min(best.t0, a);
        best.t1 = best.t1 < 0 ? b : std::min(best.t1, b);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const int entities = argc > 1 ? std::atoi(argv[1]) : 200000;
    const fs::path sub =
        argc > 2 ? fs::path(argv[2]) : fs::canonical("/proc/self/exe").parent_path() / ".." / "bin" / "BrevantonSub";
    if (entities <= 0 || !fs::exists(sub)) {
        std::cerr << "usage: bench_paper_viewports [entities] [BrevantonSub]  (no program at " << sub << ")\n";
        return 2;
    }
    const fs::path dir = fs::temp_directory_path() / ("bench_paper_viewports_" + std::to_string(::getpid()));
    // One program folder with the model alone, one with its sheets.
    const fs::path prog0 = dir / "prog0", prog1 = dir / "prog1";
    const fs::path exe0 = prog0 / "BrevantonSub", exe1 = prog1 / "BrevantonSub";
    std::error_code ec;
    for (const fs::path& exe : {exe0, exe1}) {
        fs::create_directories(exe.parent_path());
        fs::create_hard_link(sub, exe, ec);
        if (ec) fs::copy_file(sub, exe);
    }

    // "a" as third argument: the case of small windows alone.
    const bool onlyA = argc > 3 && std::string(argv[3]) == "a";
    // BREVANTON_BENCH_KEEP keeps the drawings, to profile a run again by hand.
    const bool keep = std::getenv("BREVANTON_BENCH_KEEP") != nullptr;
    if (argc > 4) gWdpoly = std::atoi(argv[4]);
    std::cout << "width mode " << gWdpoly << "\n";
    bool ok = true;
    double paper[2][2] = {};  // [case][size]: T1 - T0
    for (int size = 0; size < 2; ++size) {
        const int n = entities << size;
        for (int whole = 0; whole < (onlyA ? 1 : 2); ++whole) {
            const fs::path src = dir / ("model" + std::to_string(n) + (whole ? "-all" : "-part") + ".dxf");
            const fs::path dst = dir / "out" / "drawing.jww";
            fs::create_directories(dst.parent_path());
            Generate(src, n, whole != 0);
            // The image the drawing names, copied beside each output.
            if (FILE* f = std::fopen((dir / "pic.png").c_str(), "wb")) {
                std::fputs("image", f);
                std::fclose(f);
            }
            WriteSettings(prog0 / "Brevanton.dat", prog0, true);
            WriteSettings(prog1 / "Brevanton.dat", prog1, false);
            // The small windows' difference is a fraction of T0: more turns.
            const TPair t = BestPair(exe0, exe1, src, dst, whole ? 3 : 5);
            const double t0 = t.t0, t1 = t.t1;
            const bool paperMade = fs::exists(dir / "out" / "drawing_Paper.jww");
            if (!keep) fs::remove(src, ec);
            if (t0 < 0 || t1 < 0 || !paperMade) {
                std::cout << n << " entities, " << (whole ? "(b)" : "(a)") << ": NOT CONVERTED\n";
                ok = false;
                continue;
            }
            const double ratio = (t1 - t0) / t0;
            paper[whole][size] = t1 - t0;
            const double limit = whole ? 15 : 0.3;
            std::cout << n << " entities, " << (whole ? "(b) windows showing all of the model" : "(a) windows showing 1% each")
                      << ": T0 " << t0 << " s, T1 " << t1 << " s, (T1 - T0) / T0 = " << ratio << " (at most "
                      << limit << ")" << (ratio <= limit ? "" : "  OVER") << "\n";
        }
    }
    for (int whole = 0; whole < 2; ++whole) {
        if (paper[whole][0] <= 0) continue;
        const double growth = paper[whole][1] / paper[whole][0];
        std::cout << (whole ? "(b)" : "(a)") << " T1 - T0 with twice the model: x" << growth << " (at most 2.3)"
                  << (growth <= 2.3 ? "" : "  OVER") << "\n";
    }
    if (keep) std::cout << "kept " << dir << "\n";
    else fs::remove_all(dir, ec);
    return ok ? 0 : 1;
}
