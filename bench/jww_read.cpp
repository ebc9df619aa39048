// Times the JWW writer and reader on one large drawing at versions 600 and
// 700, in one run, and checks that reading is at least as fast as writing.
//
//   bench_jww_read [entities=1000000] [folder]
//
// The drawing holds every entity kind in turn (lines, arcs, points, Japanese
// texts, dimensions, solids) and 100,000 inserts of 1,000 block definitions,
// 1,000,000 entities in all by default. The file is written into a
// temporary folder (or the one named) and removed afterwards.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/BenchJwwEntities.h"
#include "jww/JwwData.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefinitions = 1000;
constexpr int kInserts = 100000;

using bench::Attr;
using bench::Moji;
using bench::Put;

void Build(TJwwData& d, long entities) {
    d.DataDefaultSet();
    for (int k = 0; k < kDefinitions; ++k) {
        TEntJwwBlockDef b;
        b.nNumber = static_cast<uint32_t>(k);
        b.strName = u"部品" + std::u16string(1, static_cast<char16_t>(u'A' + k % 26)) + u"_" +
                    std::u16string(1, static_cast<char16_t>(u'0' + k % 10));
        TEntJwwLine l;
        l.att = Attr(1, 1, k);
        l.end_x = 10;
        Put(b.mNo, b.mLine, kJwwLine, std::move(l));
        TEntJwwLine l2 = b.mLine[0];
        l2.end_y = 10;
        Put(b.mNo, b.mLine, kJwwLine, std::move(l2));
        Put(b.mNo, b.mMoji, kJwwMoji, Moji(k));
        d.EntBlockDef.push_back(std::move(b));
    }
    const long plain = entities - kInserts;
    for (long i = 0; i < plain; ++i) {
        const int n = static_cast<int>(i);
        const double x = static_cast<double>(i % 1000), y = static_cast<double>(i / 1000);
        switch (i % 6) {
            case 0: {
                TEntJwwLine l;
                l.att = Attr(1, 1, n);
                l.start_x = x, l.start_y = y, l.end_x = x + 1, l.end_y = y + 2;
                Put(d.EntNo, d.EntLine, kJwwLine, std::move(l));
                break;
            }
            case 1: {
                TEntJwwEnko a;
                a.att = Attr(2, 3, n);
                a.start_x = x, a.start_y = y, a.dHankei = 5, a.radEnkoKaku = 3, a.dHenpeiRitsu = 1;
                Put(d.EntNo, d.EntEnko, kJwwEnko, std::move(a));
                break;
            }
            case 2: {
                TEntJwwTen t;
                t.att = Attr(i % 12 == 2 ? 100 : 1, 1, n);
                t.start_x = x, t.start_y = y, t.nCode = 3, t.dBairitsu = 1;
                Put(d.EntNo, d.EntTen, kJwwTen, std::move(t));
                break;
            }
            case 3: Put(d.EntNo, d.EntMoji, kJwwMoji, Moji(n)); break;
            case 4: {
                TEntJwwSunpo s;
                s.att = Attr(1, 1, n);
                s.Sen.att = s.att;
                s.Sen.start_x = x, s.Sen.end_x = x + 100;
                s.Moji = Moji(n);
                s.Moji.str = u"１００";
                s.bSxfMode = static_cast<uint16_t>(i % 2);
                Put(d.EntNo, d.EntSunpo, kJwwSunpo, std::move(s));
                break;
            }
            default: {
                TEntJwwSolid s;
                s.att = Attr(1, i % 12 == 5 ? 10 : 4, n);
                s.start_x = x, s.end_x = x + 1, s.DPoint2_x = x + 1, s.DPoint2_y = y + 1, s.DPoint3_y = y + 1;
                s.Color = 0x336699;
                Put(d.EntNo, d.EntSolid, kJwwSolid, std::move(s));
                break;
            }
        }
    }
    for (int i = 0; i < kInserts; ++i) {
        TEntJwwBlock b;
        b.att = Attr(1, 1, i);
        b.DPKijunTen_x = i % 300, b.DPKijunTen_y = i / 300, b.dBairitsuX = b.dBairitsuY = 1;
        b.nNumber = static_cast<uint32_t>(i % kDefinitions);
        Put(d.EntNo, d.EntBlock, kJwwBlock, std::move(b));
    }
    d.MakeBlockTree();
}

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Processor time of the process (one thread), which other work on a shared
// machine does not stretch as it stretches the wall clock.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    long entities = 1000000;
    if (argc > 1) std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), entities);
    if (entities < kInserts) entities = kInserts;
    const bool keep = argc > 2;
    const fs::path dir = keep ? fs::path(argv[2]) : fs::temp_directory_path() / ("bench-jww-read-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::create_directories(dir / "work");

    TJwwData d;
    const auto tb = Clock::now();
    Build(d, entities);
    std::cout << "drawing: " << d.n1() << " entities, " << d.EntBlockDefN() << " definitions, built in "
              << Seconds(tb) << " s\n";

    // Each version is written and read kRounds times in turn.  The first
    // round of a process pays the kernel for fresh memory (the reader's
    // lists are new pages, the writer's file goes to the page cache), so
    // the first and the best round are both shown; the best decide.
    constexpr int kRounds = 3;
    bool ok = true;
    for (const int32_t ver : {600, 700}) {
        const fs::path p = dir / ("bench" + std::to_string(ver) + ".jww");
        d.SetFileOutOption(ver == 700 ? 32 : 0);
        double out[kRounds], in[kRounds], outCpu[kRounds], inCpu[kRounds];
        double mb = 0;
        for (int round = 0; round < kRounds; ++round) {
            auto t0 = Clock::now();
            double c0 = CpuSeconds();
            if (!d.FileOut(p, ver)) {
                std::cerr << "FileOut failed at " << ver << "\n";
                return 2;
            }
            out[round] = Seconds(t0);
            outCpu[round] = CpuSeconds() - c0;
            mb = static_cast<double>(fs::file_size(p)) / 1e6;

            TJwwData r;
            r.BindImageFolder = dir / "work";
            r.BindImageExp = r.BindImageExr = true;
            t0 = Clock::now();
            c0 = CpuSeconds();
            if (!r.FileIn(p) || r.n1() != d.n1()) {
                std::cerr << "FileIn failed at " << ver << "\n";
                return 2;
            }
            in[round] = Seconds(t0);
            inCpu[round] = CpuSeconds() - c0;
        }
        const double bestOut = *std::min_element(out, out + kRounds);
        const double bestIn = *std::min_element(in, in + kRounds);
        std::cout << "version " << ver << ": " << mb << " MB; first round: FileOut " << mb / out[0]
                  << " MB/s, FileIn " << mb / in[0] << " MB/s; best of " << kRounds << ": FileOut " << bestOut
                  << " s, " << mb / bestOut << " MB/s; FileIn " << bestIn << " s, " << mb / bestIn << " MB/s\n"
                  << "    processor time, best of " << kRounds << ": FileOut "
                  << mb / *std::min_element(outCpu, outCpu + kRounds) << " MB/s, FileIn "
                  << mb / *std::min_element(inCpu, inCpu + kRounds) << " MB/s\n";
        if (bestIn > bestOut) ok = false;
    }
    if (!keep) fs::remove_all(dir);
    std::cout << (ok ? "FileIn is at least as fast as FileOut\n" : "FileIn is slower than FileOut\n");
    return ok ? 0 : 1;
}
