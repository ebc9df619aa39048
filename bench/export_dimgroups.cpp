// Times the dimension-group steps of the DXF export against the reading of
// the same drawing, in one run:
//
//   bench_export_dimgroups [entities=500000]
//
// The drawing is half dimension groups of four (a line, its text and two
// extension lines, each group a linear dimension) and half ungrouped lines,
// arcs and texts. It is written as JWW 700 and read back (best of three);
// then it is exported as R2000 with dimension groups and polyline joining on,
// and the filing, recognition, "*D" blocks and DIMENSIONs are timed apart
// (best of three). Prints both times, their ratio and the peak memory.

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/BenchJwwEntities.h"
#include "common/RunState.h"
#include "dxfwrite/JwwExport.h"
#include "dxfwrite/SaveModel.h"
#include "jww/JwwData.h"

namespace {

namespace fs = std::filesystem;
using bench::Attr;
using bench::Moji;
using bench::Put;

// The using-declarations make these two steps public, so the OnStep hook in main can call them
// directly and time them apart.
class TBenchExport : public SaveUnit::TJwwDXFExport {
public:
    using TJwwDXFExport::TJwwDXFExport;
    using TJwDocDXFExport::DXFOutDimGroups;
    using TJwDocDXFExport::DXFOutGroup;
};

// Lays down clusters of eight entities, four in a group and four without one, so 500000 entities
// hold 62500 groups. MakeBlockTree runs once, after the last Put.
void Build(TJwwData& d, long entities) {
    d.DataDefaultSet();
    for (auto& g : d.EntLgrp) g.adScale = 1;
    // A remainder below eight is dropped, and fewer than eight entities give an empty drawing.
    // Clusters stand 8 apart, 1000 to a row, with rows 20 apart: i = 8008 gives x = 8, y = 20 and
    // group 1002.
    for (long i = 0; i + 8 <= entities; i += 8) {
        const double x = static_cast<double>(i % 8000), y = static_cast<double>(i / 8000) * 20;
        // Numbered from 1, because 0 marks the ungrouped entities below.
        const auto grp = static_cast<uint32_t>(i / 8 + 1);
        TEntJwwLine l;
        l.att = Attr(1, 1, static_cast<int>(i));
        l.att.lGroup = grp;
        l.start_x = x, l.start_y = y, l.end_x = x + 6, l.end_y = y;
        // Put gets a copy, as l still serves as the pattern for the extension lines and the loose
        // lines.
        Put(d.EntNo, d.EntLine, kJwwLine, TEntJwwLine(l));
        TEntJwwMoji m = Moji(static_cast<int>(i));
        m.att.lGroup = grp;
        m.att.sFlg = 0x4010;
        m.start_x = x + 1, m.start_y = y + 1, m.end_x = x + 5, m.end_y = y + 1;
        // The text matches the length of the line it belongs to, which runs from x to x + 6.
        m.str = u"6";
        Put(d.EntNo, d.EntMoji, kJwwMoji, std::move(m));
        // One vertical line at each end of the dimension line, from 3 below it to 1 above; h
        // inherits the group number from l.
        for (const double ex : {x, x + 6}) {
            TEntJwwLine h = l;
            h.start_x = h.end_x = ex, h.start_y = y - 3, h.end_y = y + 1;
            Put(d.EntNo, d.EntLine, kJwwLine, std::move(h));
        }
        TEntJwwLine u = l;
        // Clearing the group keeps both loose lines out of the dimension just built.
        u.att.lGroup = 0;
        u.start_y = u.end_y = y + 10;
        Put(d.EntNo, d.EntLine, kJwwLine, TEntJwwLine(u));
        u.end_y = y + 12;
        Put(d.EntNo, d.EntLine, kJwwLine, std::move(u));
        TEntJwwEnko a;
        a.att = Attr(1, 2, static_cast<int>(i));
        a.start_x = x, a.start_y = y + 15, a.dHankei = 2, a.radEnkoKaku = 1, a.dHenpeiRitsu = 1;
        Put(d.EntNo, d.EntEnko, kJwwEnko, std::move(a));
        Put(d.EntNo, d.EntMoji, kJwwMoji, Moji(static_cast<int>(i)));
    }
    d.MakeBlockTree();
}

// Processor time of the whole process, summed over its threads; waiting for the disk or for other
// programs does not count.
double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    long entities = 500000;
    // An argument that is not a number leaves the default in place, since from_chars writes the
    // value only on success.
    if (argc > 1) std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), entities);
    // The process id keeps the folders of simultaneous runs apart.
    const fs::path dir = fs::temp_directory_path() / ("bench-export-dim-" + std::to_string(getpid()));
    fs::create_directories(dir / "work");
    SetStartupDrawingValues();
    CreateGraAtt();
    SetStartupViewValues();
    PaperWidth = 420;
    PaperHeight = 297;

    TJwwData d;
    Build(d, entities);
    const fs::path jww = dir / "bench.jww";
    d.SetFileOutOption(32);
    if (!d.FileOut(jww, 700)) {
        std::cerr << "FileOut failed\n";
        return 2;
    }
    constexpr int kRounds = 3;
    double read = 1e30;
    for (int r = 0; r < kRounds; ++r) {
        // A fresh document each round, built before the clock starts and destroyed after it is
        // read, so neither cost enters the figure.
        TJwwData in;
        in.BindImageFolder = dir / "work";
        const double c0 = Cpu();
        // Comparing the entity counts makes sure that an incomplete read is not timed as a fast
        // one.
        if (!in.FileIn(jww) || in.n1() != d.n1()) {
            std::cerr << "FileIn failed\n";
            return 2;
        }
        read = std::min(read, Cpu() - c0);
    }

    DxfDimGroup = true;
    DxfPolyJoin = true;
    double groups = 1e30;
    double whole = 1e30;
    int dims = 0;
    double filed = 1e30;
    for (int r = 0; r < kRounds; ++r) {
        TBenchExport ex(d);
        double g = 0;
        // Runs inside FileOutDXF, once the output model exists. The locals are captured by
        // reference, so g must outlive the export call; it would stay 0 if step 16 never came.
        ex.OnStep = [&](int step) {
            if (step != 16) return;
            SaveUnit::TDXFmodel& m = *SaveUnit::SaveDXFmodel;
            const double c0 = Cpu();
            for (int k = 0; k < 16; ++k) m.deLgp[static_cast<std::size_t>(k)].sc = 1;
            m.SetLgp(DxfBaseGroup, DxfMaxGroup);
            ex.DXFOutDimGroups();
            // Taken on the same clock start as g, so this time is a part of g and not an addition
            // to it.
            filed = std::min(filed, Cpu() - c0);
            ex.DXFOutGroup(-1, -1, PaperWidth / 2, PaperHeight / 2);
            g = Cpu() - c0;
            dims = m.deDimN();
        };
        const double c0 = Cpu();
        if (!ex.FileOutDXF(dir / "bench.dxf", 1)) {
            std::cerr << "FileOutDXF failed\n";
            return 2;
        }
        // Includes the time spent in the hook, because the hook runs within FileOutDXF.
        whole = std::min(whole, Cpu() - c0);
        groups = std::min(groups, g);
    }
    rusage ru{};
    // Linux gives ru_maxrss in KiB, hence the division by 1024 below. The peak covers the entire
    // process, including building the drawing and reading it back.
    getrusage(RUSAGE_SELF, &ru);
    std::cout << "drawing: " << d.n1() << " entities, " << dims << " dimensions\n"
              << "FileIn (JWW 700): " << read << " s processor time, best of " << kRounds << "\n"
              << "dimension-group steps: " << groups << " s (filing, recognition and blocks " << filed
              << " s); ratio to FileIn " << groups / read << "\n"
              << "export without the entities pass: " << whole << " s; ratio to FileIn " << whole / read << "\n"
              << "peak memory: " << static_cast<double>(ru.ru_maxrss) / 1024 << " MB\n";
    fs::remove_all(dir);
    return 0;
}
