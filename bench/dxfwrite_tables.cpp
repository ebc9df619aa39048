// Registration in the DXF output model: n layers and n block definitions
// that all share one name, and n lines, for n = 10,000 and 100,000. The
// unique-name search must keep this linear: the larger run should take at
// most 15 times as long as the smaller one.
#include <chrono>
#include <cstdio>

#include "dxfwrite/SaveModel.h"

namespace {

// One registration run of size n; its time in seconds.
double Run(int n) {
    using namespace SaveUnit;
    const auto start = std::chrono::steady_clock::now();
    CreateSaveDXFmodel();
    TDXFmodel& m = *SaveDXFmodel;
    m.SetDXFVer(1, 0);
    m.AddLtype(u"Continuous", u"Solid line", 0, {});
    for (int i = 0; i < n; ++i) m.AddLayer(u"LAYER", 7, 1, 0, true, true);
    for (int i = 0; i < n; ++i) m.AddBlockDef(u"BLOCK", -1);
    int stored = 0;
    for (int i = 0; i < n; ++i) stored += m.AddLine(0, i % m.layn(), 1 + i % 255, 1, 0, i, 0, i + 1, 1);
    const bool ok = m.layn() == n && m.deBlockDefN() == n && stored == n;
    FreeSaveDXFmodel();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) std::printf("n = %d: entries missing\n", n);
    return s;
}

// The best of several runs, so that a busy machine disturbs the ratio less.
double Best(int n, int runs) {
    double best = Run(n);
    for (int i = 1; i < runs; ++i) {
        const double s = Run(n);
        if (s < best) best = s;
    }
    std::printf("n = %6d: %8.3f s (best of %d)\n", n, best, runs);
    return best;
}

}  // namespace

int main() {
    Run(10000);  // warm-up: the allocator's first pages
    const double small = Best(10000, 7);
    const double large = Best(100000, 3);
    const double ratio = large / small;
    std::printf("ratio %.2f (target at most 15)\n", ratio);
    return ratio <= 15 ? 0 : 1;
}
