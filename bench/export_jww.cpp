// Times the DXF export of a large drawing against reading it, in one run:
// the drawing is written as JWW 700, then read back (FileIn) and exported
// as R2000 in model space alone and in paper space with grouped lines and
// arcs joined into polylines, first at the given size and again at twice
// that size. Reports the ratios of export to read, the growth with the
// doubled drawing and the peak memory of the process. Then the same, on the
// drawing with linear dimension groups added, for model space with
// dimension groups and joining on.
//
//   bench_export_jww [entities=500000] [folder]
//
// The drawing: lines (every other chain of four in a group: half the lines
// in small groups), arcs, texts, points, solids, circular solids (one in
// ten of them filled) and inserts of two-level nested blocks, spread over
// the 256 layers. Aims: mode 0 no slower than the read, mode 1 with joining
// at most 1.5 times it, model space with dimension groups and joining at
// most 1.5 times it, and each doubling at most doubling the time (20 %
// allowed).

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/BenchExportDrawing.h"
#include "common/RunState.h"
#include "dxfwrite/JwwExport.h"
#include "jww/JwwData.h"

namespace {

namespace fs = std::filesystem;

using bench::Build;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PeakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

std::string Label(int mode, bool dims) {
    if (mode == 0) return "mode 0";
    return dims ? "mode 0 with dimension groups and joining" : "mode 1 with joining";
}

struct Times {
    // mode1: paper space with joining, or with dims model space with
    // dimension groups and joining.
    double read = 0, mode0 = 0, mode1 = 0;
    double pass0 = 0, pass1 = 0;  // the entities pass within each
    double save0 = 0, save1 = 0;  // the writing of the file (SaveDXF)
    double mb0 = 0, mb1 = 0;      // the size of each file
};

// Best of the rounds, in processor time, which other work on a shared
// machine does not stretch as it does the wall clock.
bool Measure(long entities, bool dims, const fs::path& dir, Times& best) {
    TJwwData src;
    Build(src, entities, dims);
    const fs::path jww = dir / "bench.jww";
    src.SetFileOutOption(32);
    if (!src.FileOut(jww, 700)) {
        std::cerr << "FileOut failed\n";
        return false;
    }
    std::cout << src.n1() << " entities" << (dims ? " with dimension groups" : "") << ": JWW " << static_cast<double>(fs::file_size(jww)) / 1e6 << " MB\n";
    constexpr int kRounds = 3;
    best = {1e300, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300, 0, 0};
    for (int round = 0; round < kRounds; ++round) {
        TJwwData r;
        r.BindImageFolder = dir / "work";
        double c0 = CpuSeconds();
        if (!r.FileIn(jww) || r.n1() != src.n1()) {
            std::cerr << "FileIn failed\n";
            return false;
        }
        best.read = std::min(best.read, CpuSeconds() - c0);
        JwFileName = jww;
        for (const int mode : {0, 1}) {
            DxfSpaceMode = dims ? 0 : mode;
            DxfPolyJoin = mode == 1;
            DxfDimGroup = dims && mode == 1;
            const fs::path out = dir / ("bench" + std::to_string(mode) + ".dxf");
            c0 = CpuSeconds();
            // The entities pass alone: from its step to the writing of the file.
            double pass0 = 0, pass1 = 0;
            SaveUnit::TJwwDXFExport ex(r);
            ex.OnStep = [&](int step) {
                if (step == 16) pass0 = CpuSeconds();
                if (step == 17) pass1 = CpuSeconds();
            };
            if (!ex.FileOutDXF(out, 1)) {
                std::cerr << "FileOutDXF failed in mode " << mode << "\n";
                return false;
            }
            const double end = CpuSeconds();
            const double t = end - c0;
            double& save = mode == 0 ? best.save0 : best.save1;
            save = std::min(save, end - pass1);
            (mode == 0 ? best.mb0 : best.mb1) = static_cast<double>(fs::file_size(out)) / 1e6;
            (mode == 0 ? best.mode0 : best.mode1) = std::min(mode == 0 ? best.mode0 : best.mode1, t);
            (mode == 0 ? best.pass0 : best.pass1) =
                std::min(mode == 0 ? best.pass0 : best.pass1, pass1 - pass0);
            if (round == 0)
                std::cout << "    " << Label(mode, dims) << ": DXF "
                          << static_cast<double>(fs::file_size(out)) / 1e6 << " MB\n";
        }
    }
    std::cout << "    best of " << kRounds << " (processor s): FileIn " << best.read << ", mode 0 " << best.mode0
              << " (ratio " << best.mode0 / best.read << "), " << Label(1, dims) << " " << best.mode1 << " (ratio "
              << best.mode1 / best.read << ")\n    of which the entities pass: mode 0 " << best.pass0 << " (ratio "
              << best.pass0 / best.read << "), mode 1 " << best.pass1 << " (ratio " << best.pass1 / best.read
              << ")\n    of which SaveDXF: mode 0 " << best.save0 << " s (" << best.mb0 / best.save0 << " MB/s), mode 1 "
              << best.save1 << " s (" << best.mb1 / best.save1 << " MB/s); peak memory so far " << PeakMb()
              << " MB\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long entities = 500000;
    if (argc > 1) std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), entities);
    entities = std::max(entities, 1000L);
    const bool keep = argc > 2;
    const fs::path dir =
        keep ? fs::path(argv[2]) : fs::temp_directory_path() / ("bench-export-jww-" + std::to_string(getpid()));
    fs::create_directories(dir / "work");

    ResetRunState();
    SetStartupDrawingValues();
    CreateGraAtt();
    PaperWidth = 420;
    PaperHeight = 297;
    ZahyoMinX = -600, ZahyoMinY = -400, ZahyoMaxX = 600, ZahyoMaxY = 1000;

    bool ok = true;
    for (const bool dims : {false, true}) {
        Times one, two;
        if (!Measure(entities, dims, dir, one) || !Measure(2 * entities, dims, dir, two)) return 2;
        const double g0 = two.mode0 / one.mode0, g1 = two.mode1 / one.mode1, gr = two.read / one.read;
        std::cout << "doubling: FileIn x" << gr << ", mode 0 x" << g0 << ", " << Label(1, dims) << " x" << g1
                  << "\n";
        ok = ok && one.mode0 <= one.read && one.mode1 <= 1.5 * one.read && g0 <= 2.4 && g1 <= 2.4;
    }
    if (!keep) fs::remove_all(dir);

    std::cout << (ok ? "all aims met\n" : "an aim was missed\n") << "peak memory " << PeakMb() << " MB\n";
    return ok ? 0 : 1;
}
