// Polyline joining and drawing-frame search of the DXF writer, each at a
// given size and at ten times that size; the ratio of the times should stay
// at most 15 (linear), and the smaller sizes should take under a second
// each in a release build.
//   Joining: one curve group of n line and arc pieces forming one chain,
//   filed from its end back to its start, plus n / 2 groups of two pieces.
//   Frames: 4 m lines forming m rectangles, mixed with 4 m loose candidates
//   that share the rectangles' corners but close nothing.
#include <algorithm>
#include <chrono>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "dxfwrite/SaveModel.h"

namespace {

using namespace SaveUnit;

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Chain pieces run along a zigzag; every third piece is a half-circle arc.
double Join(int n) {
    TDXFmodel m;
    for (int i = n - 1; i >= 0; --i) {
        const double x1 = i, y1 = i % 2, x2 = i + 1, y2 = (i + 1) % 2;
        const bool arc = i % 3 == 0;
        m.Pw_AddEnt(1, i, arc ? 2 : 1, 0, 1, 1, 0, x1, y1, x2, y2, arc ? std::numbers::pi : 0);
    }
    for (int g = 0; g < n / 2; ++g) {
        const double y = 10 + g;
        m.Pw_AddEnt(g + 2, 0, 1, 0, 1, 1, 0, 5, y, 0, y, 0);
        m.Pw_AddEnt(g + 2, 1, 1, 0, 1, 1, 0, 5, y, 9, y, 0);
    }
    const auto t0 = std::chrono::steady_clock::now();
    m.Pw_Sort();
    const double t = Seconds(t0);
    if (m.dpw2n() != 1 + n / 2 || m.dpw2[0].n() != n + 1) std::printf("joining gave a wrong result\n");
    return t;
}

double Frames(int rects) {
    TDXFmodel m;
    for (int r = 0; r < rects; ++r) {
        const double x = 500.0 * (r % 100), y = 400.0 * (r / 100);
        m.Zw_AddH(x, y, x + 420, y);
        m.Zw_AddV(x + 420, y, x + 420, y + 297);
        m.Zw_AddH(x + 420, y + 297, x, y + 297);
        m.Zw_AddV(x, y + 297, x, y);
        // Loose: from the same corners, but stopping short.
        m.Zw_AddH(x, y, x + 200, y);
        m.Zw_AddV(x + 420, y, x + 420, y + 100);
        m.Zw_AddH(x + 420, y + 297, x + 100, y + 297);
        m.Zw_AddV(x, y + 297, x, y + 50);
    }
    const auto t0 = std::chrono::steady_clock::now();
    m.Zw_SearchBox();
    const double t = Seconds(t0);
    if (m.zw_wn() != rects) std::printf("frame search gave a wrong result\n");
    return t;
}

}  // namespace

// The best of three runs: the machine is shared and the first run of a
// size pays for fresh memory.
template <class F>
double Best(F run, int size) {
    double best = run(size);
    for (int k = 0; k < 2; ++k) best = std::min(best, run(size));
    return best;
}

int main() {
    // Memory stays with the process between runs, so that the best run of
    // each size measures the work, not the machine's page faults.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    // The frames first: the large joining run leaves the heap fragmented.
    const double f1 = Best(Frames, 5000);
    const double f10 = Best(Frames, 50000);
    std::printf("Zw_SearchBox: 5,000 rectangles + 20,000 loose %.3f s; ten times that %.3f s; ratio %.1f (target <= 15)\n",
                f1, f10, f10 / f1);
    const double j1 = Best(Join, 200000);
    const double j10 = Best(Join, 2000000);
    std::printf("Pw_Sort: 200,000-piece chain + 100,000 pairs %.3f s; ten times that %.3f s; ratio %.1f (target <= 15)\n",
                j1, j10, j10 / j1);
    return 0;
}
