// The nesting of a hatch's paths: each path's depth is the number of other
// paths that no edge of it crosses and that hold all its points, as the
// plain pairwise tests count them, on a table of touching, crossing, equal
// and nested paths and on random ones; two nested circles of 100,000 points
// and 3,000 nested squares nest within a bound of processor time, and an annulus of two paths of 600
// arc edges is filled whole; a stop signal or the cancel file ends a long
// nesting at once.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <pthread.h>
#include <random>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "common/Polygon.h"
#include "dxfread/tests/DxfHatchSupport.h"
#include "platform/StopSignals.h"
#include "platform/tests/CpuSeconds.h"

using namespace hatchtest;

namespace {

constexpr double kPi = std::numbers::pi;

TDXFEntHatchBoundaryField Circle(double cx, double cy, double r, int n) {
    TDXFEntHatchBoundaryField b;
    b.tp = 2;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * k / n;
        b.pv.push_back({T2DPoint{cx + r * std::cos(a), cy + r * std::sin(a)}, 0});
    }
    return b;
}

// The depths by the pairwise rule itself.
std::vector<int> PlainDepths(const TDXFmodel& m) {
    std::vector<int> d(m.wBrd.size(), 0);
    for (std::size_t i = 0; i < m.wBrd.size(); ++i) {
        const auto& vi = m.wBrd[i].vp;
        if (vi.size() < 2) continue;
        for (std::size_t j = 0; j < m.wBrd.size(); ++j) {
            if (j != i && PolyInPoly(vi, m.wBrd[j].vp) && PolyNoCross(vi, m.wBrd[j].vp)) ++d[i];
        }
    }
    return d;
}

void ExpectPlainDepths(const TDXFEntHatchField& h) {
    StillModel s;
    s.m.HatchExplodePre(h, 1);
    ASSERT_FALSE(s.m.wBrdCut);
    const std::vector<int> want = PlainDepths(s.m);
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(s.m.wBrd[i].ic, want[i]) << "path " << i;
}

TEST(DxfHatchNesting, DepthsAreThePairwiseRulesOnes) {
    struct Case {
        std::string what;
        TDXFEntHatchField h;
    };
    const std::vector<Case> cases = {
        {"three nested squares", Hatch({Square(0, 0, 10, 10), Square(2, 2, 8, 8), Square(4, 4, 6, 6)})},
        {"a corner on the outer edge", Hatch({Square(0, 0, 10, 10), Poly({{0, 5}, {5, 2}, {5, 8}})})},
        {"an edge along the outer edge", Hatch({Square(0, 0, 10, 10), Square(0, 2, 4, 6)})},
        {"equal squares", Hatch({Square(0, 0, 10, 10), Square(0, 0, 10, 10)})},
        {"crossing squares", Hatch({Square(0, 0, 6, 10), Square(4, 0, 10, 10), Square(1, 1, 2, 2)})},
        {"a square through a hole", Hatch({Square(0, 0, 10, 10), Square(2, 2, 8, 8), Square(1, 4, 9, 6)})},
        {"a bow-tie about a square", Hatch({Poly({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), Square(4, 4.5, 6, 5.5)})},
        {"bulges", Hatch({Poly({{0, 0}, {10, 0, 1}, {10, 10}, {0, 10, -0.5}}), Square(1, 1, 9, 9)})},
        {"arcs in arcs", Hatch({Scallops(0, 0, 100, 60), Scallops(0, 0, 99, 60), Circle(0, 0, 50, 300)})},
        {"a text box", Hatch({Square(0, 0, 10, 10), Square(2, 2, 8, 8, 2 | 8)})},
        {"too short to enclose", Hatch({Square(0, 0, 10, 10), Poly({{2, 2}, {3, 3}})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectPlainDepths(c.h);
    }
    // Random rectangles and triangles on a coarse grid, so that corners meet
    // edges and edges run along each other.
    std::mt19937_64 rng(78);
    std::uniform_int_distribution<int> at(0, 8);
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE("random hatch " + std::to_string(trial));
        TDXFEntHatchField h = Hatch({});
        for (int k = 0; k < 12; ++k) {
            const double x1 = at(rng), y1 = at(rng), x2 = at(rng), y2 = at(rng);
            if (k % 3 == 2) {
                h.bd.push_back(Poly({{x1, y1}, {x2, y1}, {x1, y2}}));
            } else if (x1 != x2 && y1 != y2) {
                h.bd.push_back(Square(x1, y1, x2, y2));
            }
        }
        ExpectPlainDepths(h);
    }
}

// Two nested polyline circles of 100,000 points: each pair of points was
// weighed against each other, for a quarter of an hour.
TEST(DxfHatchNesting, TwoNestedCirclesOfManyPointsNestWithinTheirBound) {
    constexpr int kPoints = 100'000;
    const double bound = kSanitizedBuild ? 4.0 : 1.0;
    StillModel s;
    const TDXFEntHatchField h = Solid({Circle(0, 0, 100, kPoints), Circle(0, 0, 50, kPoints)});
    const double t0 = ThreadCpuSeconds();
    s.m.HatchExplodePre(h, 1);
    const double spent = ThreadCpuSeconds() - t0;
    ASSERT_FALSE(s.m.wBrdCut);
    ASSERT_EQ(s.m.wBrd.size(), 2u);
    EXPECT_EQ(s.m.wBrd[0].ic, 0);
    EXPECT_EQ(s.m.wBrd[1].ic, 1);
    EXPECT_LT(spent, bound) << "seconds of processor time";
}

// 3,000 nested squares, as a hostile file holds them ten times over:
// nearly every one of the 4.5 million pairs nests, and each pair's edges
// were all put through the crossing test, which turns their points by
// angles, for a minute and a half of processor time over the ten. An edge
// whose box keeps clear of the segment is passed over as a box of edges
// is, and the depths stay those of the plain tests.
TEST(DxfHatchNesting, ThreeThousandNestedSquaresNestWithinTheirBound) {
    constexpr int kSquares = 3000;
    const double bound = kSanitizedBuild ? 20.0 : 2.0;
    TDXFEntHatchField h = Solid({});
    for (int k = 0; k < kSquares; ++k) h.bd.push_back(Square(0.1 * k, 0.1 * k, 1000 - 0.1 * k, 1000 - 0.1 * k));
    StillModel s;
    const double t0 = ThreadCpuSeconds();
    s.m.HatchExplodePre(h, 1);
    const double spent = ThreadCpuSeconds() - t0;
    ASSERT_FALSE(s.m.wBrdCut);
    ASSERT_EQ(s.m.wBrd.size(), static_cast<std::size_t>(kSquares));
    int wrong = 0;
    for (int k = 0; k < kSquares; ++k) wrong += s.m.wBrd[static_cast<std::size_t>(k)].ic != k;
    EXPECT_EQ(wrong, 0);
    EXPECT_LT(spent, bound) << "seconds of processor time";
}

// An annulus of two edge paths of 600 arc edges each: its nesting spent
// the work of the fill and the hatch gave nothing, said as drawn in part.
TEST(DxfHatchNesting, AnAnnulusOfManyArcEdgesIsFilledWhole) {
    constexpr double kPitch = 0.5;
    StillModel s;
    TDXFmodel& m = s.m;
    m.HatchWorkLeft = TDXFmodel::kHatchWorkShare;
    Explode(m, Solid({Scallops(0, 0, 100, 600), Scallops(0, 0, 50, 600)}), kPitch, 1'000'000);
    EXPECT_FALSE(m.HatchWorkCut);
    const double want = (ScallopsArea(100, 600) - ScallopsArea(50, 600)) / kPitch;
    EXPECT_NEAR(TotalStripLength(m), want, want * 0.01);
}

// The processor time of the thread that runs the nesting, read by the thread
// that stops it.
double CpuSecondsOf(pthread_t thread) {
    clockid_t clock{};
    if (pthread_getcpuclockid(thread, &clock) != 0) return 0;
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs a nesting of many long nested paths, which takes far longer than
// the bound; stop() is called from another thread once it has run for a
// while. Ends the process: 0 when the nesting ended within half a second of
// processor time after stop() and said it was cut.
template <class Stop>
[[noreturn]] void NestAndStop(Stop stop) {
    TDXFEntHatchField h = Solid({});
    for (int k = 0; k < 200; ++k) h.bd.push_back(Circle(0, 0, 1000 - 2.0 * k, 2'000));
    StillModel s;
    std::atomic<bool> started{false};
    std::atomic<double> stoppedAt{-1};
    const pthread_t self = pthread_self();
    std::thread stopper([&] {
        while (!started.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        stoppedAt.store(CpuSecondsOf(self));
        stop();
    });
    started.store(true);
    s.m.HatchExplodePre(h, 1);
    const double now = ThreadCpuSeconds();
    stopper.join();
    if (!s.m.wBrdCut) std::_Exit(1);
    if (stoppedAt.load() < 0 || now - stoppedAt.load() > 0.5) std::_Exit(2);
    std::_Exit(0);
}

// In a child process each, since the note of a stop stays for good.
TEST(DxfHatchNestingDeathTest, AStopSignalEndsALongNestingAtOnce) {
    const auto run = [] {
        InstallStopSignalHandlers();
        NestAndStop([] { ::kill(::getpid(), SIGTERM); });
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST(DxfHatchNestingDeathTest, TheCancelFileEndsALongNestingAtOnce) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hatchnest-cancel-" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    const auto run = [&file] {
        const TStopFileWatch watch(file);
        NestAndStop([&file] { std::ofstream(file) << "1"; });
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
    std::filesystem::remove(file);
}

}  // namespace
