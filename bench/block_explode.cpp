// Times BlockExplode against reading the same drawing, at two sizes, and
// checks that exploding costs at most three reads and grows linearly.
// Times are process CPU seconds, best of three rounds.
//
//   bench_block_explode [entities=100000] [entities2=500000]
//
// Each drawing holds every entity kind in turn (lines, arcs, points,
// Japanese texts, dimensions, solids) and 1,000 inserts, turned and scaled,
// of 20 definitions of 50 entities each; the entities count includes the
// inserts' copies.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "bench/BenchJwwEntities.h"
#include "draw/BlockExplode.h"
#include "jww/JwwData.h"

namespace {

namespace fs = std::filesystem;
// Process CPU time: the machine this runs on is often shared, and wall
// time then measures the neighbours as much as the code.
struct Clock {
    using time_point = double;
    static double now() {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }
};

constexpr int kDefinitions = 20;
constexpr int kPerDefinition = 50;
constexpr int kInserts = 1000;

using bench::Attr;
using bench::Moji;
using bench::Put;

// Entity i of every kind in turn into the lists (no, line ... solid).
template <class L>
void PutKind(L&& lists, long i) {
    auto& [no, line, enko, ten, moji, sunpo, solid] = lists;
    const int n = static_cast<int>(i);
    const double x = static_cast<double>(i % 1000), y = static_cast<double>(i / 1000);
    switch (i % 6) {
        case 0: {
            TEntJwwLine l;
            l.att = Attr(static_cast<uint8_t>(1 + i % 4), 1, n);
            l.start_x = x, l.start_y = y, l.end_x = x + 1, l.end_y = y + 2;
            Put(no, line, kJwwLine, std::move(l));
            break;
        }
        case 1: {
            TEntJwwEnko a;
            a.att = Attr(2, 3, n);
            a.start_x = x, a.start_y = y, a.dHankei = 5, a.radEnkoKaku = 3, a.dHenpeiRitsu = 0.6;
            Put(no, enko, kJwwEnko, std::move(a));
            break;
        }
        case 2: {
            TEntJwwTen t;
            t.att = Attr(i % 12 == 2 ? 100 : 1, 1, n);
            t.start_x = x, t.start_y = y, t.nCode = 3, t.dBairitsu = 1;
            Put(no, ten, kJwwTen, std::move(t));
            break;
        }
        case 3: Put(no, moji, kJwwMoji, Moji(n)); break;
        case 4: {
            TEntJwwSunpo s;
            s.att = Attr(1, 1, n);
            s.Sen.att = s.att;
            s.Sen.start_x = x, s.Sen.end_x = x + 100;
            s.Moji = Moji(n);
            s.Moji.str = u"１００";
            s.Moji.att.nPenWidth = 2;
            s.bSxfMode = static_cast<uint16_t>(i % 2);
            Put(no, sunpo, kJwwSunpo, std::move(s));
            break;
        }
        default: {
            TEntJwwSolid s;
            s.att = Attr(i % 12 == 5 ? 105 : 1, i % 12 == 5 ? 10 : 4, n);
            s.start_x = x, s.end_x = x + 1, s.DPoint2_x = x + 1, s.DPoint2_y = y + 1, s.DPoint3_y = y + 1;
            if (s.att.nPenStyle == 105) s.end_y = 1, s.DPoint3_x = 6.3;
            s.Color = 0x336699;
            Put(no, solid, kJwwSolid, std::move(s));
            break;
        }
    }
}

void Build(TJwwData& d, long entities) {
    d.DataDefaultSet();
    for (int k = 0; k < kDefinitions; ++k) {
        TEntJwwBlockDef b;
        b.nNumber = static_cast<uint32_t>(k);
        b.strName = u"部品" + std::u16string(1, static_cast<char16_t>(u'A' + k));
        for (int i = 0; i < kPerDefinition; ++i)
            PutKind(std::tie(b.mNo, b.mLine, b.mEnko, b.mTen, b.mMoji, b.mSunpo, b.mSolid), k + i);
        d.EntBlockDef.push_back(std::move(b));
    }
    const long plain = std::max(0L, entities - kInserts * kPerDefinition);
    for (long i = 0; i < plain; ++i)
        PutKind(std::tie(d.EntNo, d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid), i);
    for (int i = 0; i < kInserts; ++i) {
        TEntJwwBlock b;
        b.att = Attr(i % 2 ? 0x41 : 1, 1, i);
        b.DPKijunTen_x = i % 30 * 50, b.DPKijunTen_y = i / 30 * 50;
        b.dBairitsuX = 1 + i % 3, b.dBairitsuY = i % 5 == 0 ? -2 : 1 + i % 3;
        b.radKaitenKaku = 0.1 * (i % 7);
        b.nNumber = static_cast<uint32_t>(i % kDefinitions);
        Put(d.EntNo, d.EntBlock, kJwwBlock, std::move(b));
    }
    d.MakeBlockTree();
}

double Seconds(Clock::time_point t0) { return Clock::now() - t0; }

struct Times {
    double read = 0;
    double explode = 0;
};

// Best of three rounds of each.
Times Measure(long entities, const fs::path& dir) {
    TJwwData d;
    Build(d, entities);
    const fs::path p = dir / "bench.jww";
    d.SetFileOutOption(32);
    if (!d.FileOut(p, 700)) throw std::runtime_error("FileOut failed");
    Times best{1e30, 1e30};
    for (int round = 0; round < 3; ++round) {
        TJwwData r;
        r.BindImageFolder = dir / "work";
        auto t0 = Clock::now();
        if (!r.FileIn(p)) throw std::runtime_error("FileIn failed");
        best.read = std::min(best.read, Seconds(t0));
        t0 = Clock::now();
        if (!BlockExplode(r) || r.EntBlockDefN() != 0) throw std::runtime_error("BlockExplode failed");
        best.explode = std::min(best.explode, Seconds(t0));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    long sizes[2] = {100000, 500000};
    for (int i = 0; i < 2 && i + 1 < argc; ++i)
        std::from_chars(argv[i + 1], argv[i + 1] + std::char_traits<char>::length(argv[i + 1]), sizes[i]);
    const fs::path dir = fs::temp_directory_path() / ("bench-block-explode-" + std::to_string(getpid()));
    fs::create_directories(dir / "work");
    bool ok = true;
    double perEntity[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Times t = Measure(sizes[i], dir);
        perEntity[i] = t.explode / static_cast<double>(sizes[i]);
        std::cout << sizes[i] << " entities: FileIn " << t.read << " s, BlockExplode " << t.explode
                  << " s (" << t.explode / t.read << " x FileIn)\n";
        if (t.explode > 3 * t.read) ok = false;
    }
    const double growth = perEntity[1] / perEntity[0];
    std::cout << "explode time per entity, larger / smaller drawing: " << growth << "\n";
    if (growth > 1.25) ok = false;
    fs::remove_all(dir);
    std::cout << (ok ? "within targets\n" : "outside targets\n");
    return ok ? 0 : 1;
}
