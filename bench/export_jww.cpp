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

#include "bench/BenchJwwEntities.h"
#include "common/RunState.h"
#include "dxfwrite/JwwExport.h"
#include "jww/JwwData.h"

namespace {

namespace fs = std::filesystem;

using bench::Attr;
using bench::Moji;
using bench::Put;

constexpr int kDefinitions = 200;

// A linear dimension group: the line, its length text and the two
// extension lines.
void PutDimension(TJwwData& d, uint32_t grp, double x, double y, int n) {
    const auto put = [&](double x1, double y1, double x2, double y2) {
        TEntJwwLine l;
        l.att = Attr(1, 1, n);
        l.att.lGroup = grp;
        l.start_x = x1, l.start_y = y1, l.end_x = x2, l.end_y = y2;
        Put(d.EntNo, d.EntLine, kJwwLine, std::move(l));
    };
    put(x, y, x + 6, y);
    TEntJwwMoji m = Moji(n);
    m.att.lGroup = grp;
    m.att.sFlg = 0x4010;
    m.start_x = x + 1, m.start_y = y + 1, m.end_x = x + 5, m.end_y = y + 1;
    m.str = u"6";
    Put(d.EntNo, d.EntMoji, kJwwMoji, std::move(m));
    put(x, y - 3, x, y + 1);
    put(x + 6, y - 3, x + 6, y + 1);
}

// With dims, every text of a grouped run of eight is followed by a linear
// dimension group of four more entities.
void Build(TJwwData& d, long entities, bool dims) {
    d.DataDefaultSet();
    for (auto& g : d.EntLgrp) g.anGLay = 2;
    for (auto& l : d.EntLay) l.aanLay = 2;
    d.EntLgrp[3].adScale = 0.5;
    // Leaf definitions of a few lines, an arc and a text; every tenth a
    // parent holding inserts of the leaves.
    for (int k = 0; k < kDefinitions; ++k) {
        TEntJwwBlockDef b;
        b.nNumber = static_cast<uint32_t>(k);
        b.strName = u"部品" + std::u16string(1, static_cast<char16_t>(u'A' + k % 26)) + u"_" +
                    std::u16string(1, static_cast<char16_t>(u'0' + k % 10)) + u"_" +
                    std::u16string(1, static_cast<char16_t>(u'a' + (k / 26) % 26));
        if (k % 10 == 9) {
            for (int j = 1; j <= 5; ++j) {
                TEntJwwBlock in;
                in.att = Attr(1, 1, k);
                in.DPKijunTen_x = j * 20;
                in.dBairitsuX = in.dBairitsuY = 1;
                in.nNumber = static_cast<uint32_t>(k - j);
                Put(b.mNo, b.mBlock, kJwwBlock, std::move(in));
            }
        } else {
            for (int j = 0; j < 4; ++j) {
                TEntJwwLine l;
                l.att = Attr(1, 1, k + j);
                l.start_x = j, l.end_x = j + 10, l.end_y = j;
                Put(b.mNo, b.mLine, kJwwLine, std::move(l));
            }
            TEntJwwEnko a;
            a.att = Attr(1, 2, k);
            a.dHankei = 4, a.radEnkoKaku = 2, a.dHenpeiRitsu = 1;
            Put(b.mNo, b.mEnko, kJwwEnko, std::move(a));
            Put(b.mNo, b.mMoji, kJwwMoji, Moji(k));
        }
        d.EntBlockDef.push_back(std::move(b));
    }
    for (long i = 0; i < entities; ++i) {
        const int n = static_cast<int>(i);
        const double x = static_cast<double>(i % 1000) - 500, y = static_cast<double>(i / 1000) - 250;
        switch (i % 8) {
            case 0:
            case 1: {
                // Chains of four joined pieces in every other run of eight.
                TEntJwwLine l;
                l.att = Attr(1, 1, n);
                if ((i / 8) % 2 == 0) l.att.lGroup = static_cast<uint32_t>(1 + i / 32);
                l.start_x = x, l.start_y = y, l.end_x = x + 1, l.end_y = y + 2;
                Put(d.EntNo, d.EntLine, kJwwLine, std::move(l));
                break;
            }
            case 2: {
                TEntJwwEnko a;
                a.att = Attr(2, 3, n);
                if ((i / 8) % 2 == 0) a.att.lGroup = static_cast<uint32_t>(1 + i / 32);
                a.start_x = x, a.start_y = y, a.dHankei = 5, a.radEnkoKaku = 1.5, a.dHenpeiRitsu = i % 3 ? 1 : 0.5;
                Put(d.EntNo, d.EntEnko, kJwwEnko, std::move(a));
                break;
            }
            case 3: {
                TEntJwwMoji m = Moji(n);
                m.start_x = x, m.start_y = y, m.end_x = x + 30, m.end_y = y;
                if (i % 5 == 0) m.att.sFlg = 0x20;
                Put(d.EntNo, d.EntMoji, kJwwMoji, std::move(m));
                if (dims && (i / 8) % 2 == 0) PutDimension(d, static_cast<uint32_t>(0x40000000 + i), x, y, n);
                break;
            }
            case 4: {
                TEntJwwTen t;
                t.att = Attr(i % 3 == 0 ? 100 : 1, 1, n);
                t.start_x = x, t.start_y = y, t.nCode = 3, t.dBairitsu = 1;
                t.bKariten = i % 7 == 0;
                Put(d.EntNo, d.EntTen, kJwwTen, std::move(t));
                break;
            }
            case 5: {
                TEntJwwSolid s;
                s.att = Attr(1, i % 3 ? 4 : 10, n);
                s.start_x = x, s.start_y = y, s.end_x = x + 1, s.end_y = y, s.DPoint2_x = x + 1, s.DPoint2_y = y + 1;
                s.DPoint3_x = x, s.DPoint3_y = y + 1;
                s.Color = 0x336699;
                Put(d.EntNo, d.EntSolid, kJwwSolid, std::move(s));
                break;
            }
            case 6: {
                TEntJwwSolid s;
                s.att = Attr((i / 8) % 10 == 0 ? 101 : 111, 5, n);
                s.start_x = x, s.start_y = y, s.end_x = 2, s.end_y = 1, s.DPoint3_x = 2, s.DPoint3_y = 3;
                Put(d.EntNo, d.EntSolid, kJwwSolid, std::move(s));
                break;
            }
            default: {
                TEntJwwBlock b;
                b.att = Attr(1, 1, n);
                b.DPKijunTen_x = x, b.DPKijunTen_y = y, b.dBairitsuX = b.dBairitsuY = 1;
                b.radKaitenKaku = (i % 4) * 0.5;
                b.nNumber = static_cast<uint32_t>((i / 8) % kDefinitions);
                Put(d.EntNo, d.EntBlock, kJwwBlock, std::move(b));
                break;
            }
        }
    }
    d.MakeBlockTree();
}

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
    best = {1e300, 1e300, 1e300, 1e300, 1e300};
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
            const double t = CpuSeconds() - c0;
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
              << "); peak memory so far " << PeakMb() << " MB\n";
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
