// Times the extents of a symbol against those of a drawing built by the same
// calls: the symbol measures on the drawing's walker, so the two must cost
// the same, the nodes times the sizes of their definitions.
//
//   bench_jws_extents [inserts=20000]
//
// Each document holds 100 definitions of 20 lines and 10 arcs, the given
// number of inserts of them, nested one level in every tenth definition,
// and as many lines and arcs at the top level.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>

#include "common/RunState.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefinitions = 100;
constexpr int kRuns = 5;

template <class Doc>
void Build(Doc& d, int inserts) {
    d.DataDefaultSet();
    d.AddEntPre();
    for (int k = 0; k < kDefinitions; ++k) {
        d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"定義" + std::u16string(1, static_cast<char16_t>(u'A' + k % 26)));
        for (int i = 0; i < 20; ++i) d.AddBlkLine(k, 0, 0, 0, 1, 1, 0, 0, i, 0, i + 1, k);
        for (int i = 0; i < 10; ++i) d.AddBlkArc(k, 0, 0, 0, 1, 1, 0, 0, i, i, 3, 1, 10, 120, 0);
        if (k % 10 == 9) d.AddBlkBlock(k, 0, 0, 0, 1, 1, 0, 0, k - 1, 5, 5, 1, 1, 30);
    }
    for (int i = 0; i < inserts; ++i) {
        d.AddEntBlock(0, i % 16, 0, 1, 1, 0, 0, i % kDefinitions, i % 1000, i / 1000, 1, 1, i % 360);
        d.AddEntLine(0, 0, 0, 1, 1, 0, 0, i, -i, i + 2, -i + 1);
        d.AddEntArc(0, 0, 0, 1, 1, 0, 0, -i, i, 2, 1, 0, 270, 0);
    }
    d.AddEntPost();
}

template <class Doc>
double Seconds(Doc& d) {
    const auto t0 = Clock::now();
    d.GetMinMaxZahyo();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    int inserts = 20000;
    if (argc > 1) std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), inserts);
    ResetRunState();
    TJwwData w;
    TJwsData s;
    Build(w, inserts);
    Build(s, inserts);
    // Alternated, so that neither gains from running second.
    double tw = 1e300, ts = 1e300;
    for (int r = 0; r < kRuns; ++r) {
        ts = std::min(ts, Seconds(s));
        tw = std::min(tw, Seconds(w));
    }
    std::cout << "nodes " << s.EntBlockTreeN() << ", top-level entities " << s.n1() << "\n"
              << "drawing extents " << tw * 1e3 << " ms, symbol extents " << ts * 1e3
              << " ms, ratio " << ts / tw << "\n";
    return 0;
}
