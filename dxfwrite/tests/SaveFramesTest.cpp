/*
 * Checks how the output model finds rectangular frames among candidate lines, sorts them and tells
 * which frame a shape falls into. Candidates go in through Zw_AddH and Zw_AddV, Zw_SearchBox then
 * closes rectangles into zw_w and writes the frame's number into the lines it used; Zw_AddW adds a
 * frame directly. Zw_SortN orders the frames, and the Zw_Clip methods return the index of a frame
 * or -1. Search and sort are compared on random input with the plain loops in SaveUnitRef, and two
 * large inputs bound the search time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "dxfwrite/SaveModel.h"
#include "dxfwrite/tests/SaveJoinReference.h"

using namespace SaveUnit;

namespace {

struct Seg {
    double x1, y1, x2, y2;
};

// Offers lines as H, V, H, V, ... in turn.
void Offer(TDXFmodel& m, const std::vector<Seg>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Seg& s = lines[i];
        if (i % 2 == 0) m.Zw_AddH(s.x1, s.y1, s.x2, s.y2);
        else m.Zw_AddV(s.x1, s.y1, s.x2, s.y2);
    }
}

// Returns bottom, right, top and left in that order. The reversed form swaps the two ends of each
// side but keeps the order, so Offer still sends each side to the right list.
std::vector<Seg> Rect(double x1, double y1, double x2, double y2, bool reversed = false) {
    if (reversed) return {{x2, y1, x1, y1}, {x2, y2, x2, y1}, {x1, y2, x2, y2}, {x1, y1, x1, y2}};
    return {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
}

void ExpectFrame(const TJwZumenWakuWork& w, int no, double x1, double y1, double x2, double y2) {
    EXPECT_EQ(w.no, no);
    EXPECT_DOUBLE_EQ(w.x1, x1);
    EXPECT_DOUBLE_EQ(w.y1, y1);
    EXPECT_DOUBLE_EQ(w.x2, x2);
    EXPECT_DOUBLE_EQ(w.y2, y2);
}

}  // namespace

TEST(SaveFrames, RectangleIsFoundInEitherDirection) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        TDXFmodel m;
        Offer(m, Rect(0, 0, 100, 50, reversed));
        m.Zw_SearchBox();
        ASSERT_EQ(m.zw_wn(), 1);
        ExpectFrame(m.zw_w[0], 0, 0, 0, 100, 50);
        // A line that belongs to a frame carries the frame's position counted from 1, since 0
        // means unused. The frame itself keeps number 0 after a search.
        for (const auto& c : m.zw_h) EXPECT_EQ(c.no, 1);
        for (const auto& c : m.zw_v) EXPECT_EQ(c.no, 1);
    }
}

TEST(SaveFrames, CornersMeetWithinTheTolerance) {
    const struct {
        double miss;
        int frames;
    } rows[] = {{1e-9, 1}, {1e-7, 0}};
    // The limit lies between the two rows: corners 1e-9 apart still meet, corners 1e-7 apart do
    // not. Moving x on one corner and y on another covers both axes.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.miss);
        TDXFmodel m;
        auto lines = Rect(0, 0, 100, 50);
        lines[2].x1 += r.miss;  // the far corner misses in x
        lines[3].y2 -= r.miss;  // and the closing corner in y
        Offer(m, lines);
        m.Zw_SearchBox();
        EXPECT_EQ(m.zw_wn(), r.frames);
    }
}

TEST(SaveFrames, TwoRectanglesAreNumberedInTurn) {
    TDXFmodel m;
    auto lines = Rect(0, 0, 100, 50);
    const auto second = Rect(200, 0, 260, 40, true);
    lines.insert(lines.end(), second.begin(), second.end());
    Offer(m, lines);
    m.Zw_SearchBox();
    ASSERT_EQ(m.zw_wn(), 2);
    ExpectFrame(m.zw_w[1], 0, 200, 0, 260, 40);
    // Each rectangle contributes two lines to each list, so indices 0 and 1 belong to the first
    // frame and 2 and 3 to the second.
    EXPECT_EQ(m.zw_h[0].no, 1);
    EXPECT_EQ(m.zw_v[1].no, 1);
    EXPECT_EQ(m.zw_h[2].no, 2);
    EXPECT_EQ(m.zw_v[3].no, 2);
}

TEST(SaveFrames, AddedFrameIsOrderedAndBadValuesAreDropped) {
    TDXFmodel m;
    // Zw_AddW takes the number, then both x values, then both y values, whereas the frame is
    // stored corner by corner. The swapped pairs 10, 0 and 20, 0 come out as (0, 0) to (10, 20).
    m.Zw_AddW(5, 10, 0, 20, 0);
    ASSERT_EQ(m.zw_wn(), 1);
    ExpectFrame(m.zw_w[0], 5, 0, 0, 10, 20);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    m.Zw_AddW(1, nan, 0, 0, 1);
    m.Zw_AddH(0, 0, inf, 0);
    m.Zw_AddV(0, nan, 0, 1);
    EXPECT_EQ(m.zw_wn(), 1);
    EXPECT_EQ(m.zw_hn(), 0);
    EXPECT_EQ(m.zw_vn(), 0);
    m.Zw_AddH(0, 0, 1, 0);
    // With false, InitZwhv empties the candidate lines and keeps the frames; DataInit below drops
    // the frames too.
    m.InitZwhv(false);
    EXPECT_EQ(m.zw_hn(), 0);
    EXPECT_EQ(m.zw_wn(), 1);
    m.DataInit();
    EXPECT_EQ(m.zw_wn(), 0);
}

TEST(SaveFrames, SortByKeyAndR12KeepsTheFirstFrame) {
    TDXFmodel m;
    m.SetDXFVer(1, 2);
    for (int k : {3, 1, 2}) m.Zw_AddW(k, k, k + 1, 0, 1);
    m.Zw_SortN();
    ASSERT_EQ(m.zw_wn(), 3);
    for (int i = 0; i < 3; ++i) ExpectFrame(m.zw_w[static_cast<std::size_t>(i)], i + 1, i + 1, 0, i + 2, 1);

    // This model keeps its initial version, for which Zw_SortN does not sort but cuts the list to
    // the frame added first, here number 3 and not the lowest number.
    TDXFmodel r12;
    for (int k : {3, 1, 2}) r12.Zw_AddW(k, k, k + 1, 0, 1);
    r12.Zw_SortN();
    ASSERT_EQ(r12.zw_wn(), 1);
    ExpectFrame(r12.zw_w[0], 3, 3, 0, 4, 1);
}

TEST(SaveFrames, SortMovesEqualKeysAsTheSelectionSortDoes) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        TDXFmodel m;
        m.SetDXFVer(2, 2);
        std::vector<TJwZumenWakuWork> ref;
        const int n = static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) {
            // Four possible keys, -1 to 2, for up to 39 frames give many ties. The x value i is
            // different for each frame and shows which of the equal ones ended up where.
            const int key = static_cast<int>(rng() % 4) - 1;
            m.Zw_AddW(key, i, i + 1, 0, 1);
            ref.push_back(TJwZumenWakuWork{key, static_cast<double>(i), 0, static_cast<double>(i + 1), 1});
        }
        m.Zw_SortN();
        // A selection sort is not stable, so a stable library sort would not do: keys 1a, 1b, 0
        // become 0, 1b, 1a, because 1a is swapped with the 0 at the end.
        SaveUnitRef::SortN(ref);
        ASSERT_EQ(m.zw_wn(), n);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(m.zw_w[static_cast<std::size_t>(i)].no, ref[static_cast<std::size_t>(i)].no);
            ASSERT_EQ(m.zw_w[static_cast<std::size_t>(i)].x1, ref[static_cast<std::size_t>(i)].x1);
        }
    }
}

TEST(SaveFrames, ClipTestsNameTheFirstFrame) {
    TDXFmodel m;
    m.Zw_AddW(0, 0, 100, 0, 100);
    m.Zw_AddW(0, 200, 300, 0, 100);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The outline has to touch a frame's inside: a point on an edge or a square enclosing the
    // frame gives -1. A whole circle is the exception and goes by its centre, so radius 500 around
    // (50, 50) still gives 0. For the arcs around (150, 50) with radius 60, the end at 0 degrees
    // is (210, 50) in the second frame; a tilt of 180 moves it to (90, 50) in the first.
    const struct {
        const char* what;
        int got;
        int want;
    } rows[] = {
        {"point inside the second", m.Zw_ClipTen(250, 50), 1},
        {"point on an edge", m.Zw_ClipTen(100, 50), -1},
        {"point on the second's edge", m.Zw_ClipTen(200, 50), -1},
        {"line across both", m.Zw_ClipLine(50, 50, 250, 50), 0},
        {"line between them", m.Zw_ClipLine(120, -10, 180, 110), -1},
        {"line with NaN", m.Zw_ClipLine(50, 50, nan, 50), -1},
        {"triangle reaching the second", m.Zw_ClipTriangle(150, 50, 250, 50, 150, 60), 1},
        {"triangle around nothing", m.Zw_ClipTriangle(110, 10, 190, 10, 150, 90), -1},
        {"square around the first", m.Zw_ClipSquare(-10, -10, 110, -10, 110, 110, -10, 110), -1},
        {"square crossing the first", m.Zw_ClipSquare(90, 10, 110, 10, 110, 20, 90, 20), 0},
        {"whole circle centred in the first, outline outside", m.Zw_ClipArc(50, 50, 500, 1, 0, 0, 0), 0},
        // Chord ends at 45, 135, 225 and 315 degrees: a square around both frames.
        {"full turn, tilted", m.Zw_ClipArc(250, 50, 500, 1, 0, 360, 45), 1},
        {"-360 is no whole curve", m.Zw_ClipArc(250, 50, 500, 1, 0, -360, 45), -1},
        {"arc from 0 to 90 degrees into the second", m.Zw_ClipArc(150, 50, 60, 1, 0, 90, 0), 1},
        {"arc from 90 to 270 degrees into the first", m.Zw_ClipArc(150, 50, 60, 1, 90, 180, 0), 0},
        {"tilt in degrees turns the arc into the first", m.Zw_ClipArc(150, 50, 60, 1, 0, 90, 180), 0},
        {"arc with infinite radius", m.Zw_ClipArc(50, 50, std::numeric_limits<double>::infinity(), 1, 0, 0, 0),
         -1},
    };
    for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
}

namespace {

// Lines between the points of a 3 x 3 grid, some of them missing a corner by
// 1e-9 or 1e-7, some degenerate or slanted; drawn in either direction.
std::vector<TJwZumenWakuWork> RandomCandidates(std::mt19937& rng, int n, int grid = 3) {
    // The meeting tolerance is 1e-8, so 1e-9 and 5e-9 still join while 1e-7 leaves a gap. Two
    // thirds of the entries are 0, which keeps enough corners exact for rectangles to close.
    static const double kMiss[] = {0, 0, 0, 0, 0, 0, 0, 0, 1e-9, -1e-9, 1e-7, 5e-9};
    std::vector<TJwZumenWakuWork> out;
    auto coord = [&] { return 100.0 * static_cast<double>(rng() % static_cast<unsigned>(grid)) + kMiss[rng() % 12]; };
    for (int i = 0; i < n; ++i) out.push_back(TJwZumenWakuWork{0, coord(), coord(), coord(), coord()});
    return out;
}

}  // namespace

TEST(SaveFrames, SearchMatchesThePlainLoops) {
    std::mt19937 rng(2024);
    int found = 0;
    for (int round = 0; round < 4300; ++round) {
        // The last rounds crowd many lines onto a 2 x 2 grid, where the
        // search remembers the answers of its long scans.
        const bool crowded = round >= 4000;
        const int grid = crowded ? 2 : 3;
        const unsigned most = crowded ? 30 : 16;
        auto h = RandomCandidates(rng, static_cast<int>(rng() % most), grid);
        auto v = RandomCandidates(rng, static_cast<int>(rng() % most), grid);
        // Mostly axis-parallel lines, as the export offers them.
        for (auto& c : h)
            if (rng() % 6 != 0) c.y2 = c.y1;
        for (auto& c : v)
            if (rng() % 6 != 0) c.x2 = c.x1;
        TDXFmodel m;
        for (const auto& c : h) m.Zw_AddH(c.x1, c.y1, c.x2, c.y2);
        for (const auto& c : v) m.Zw_AddV(c.x1, c.y1, c.x2, c.y2);
        std::vector<TJwZumenWakuWork> w;
        // The reference writes the frame numbers into h and v themselves, which are compared with
        // the model's lines at the end of the round.
        SaveUnitRef::SearchBox(h, v, w);
        m.Zw_SearchBox();
        found += static_cast<int>(w.size());
        ASSERT_EQ(m.zw_wn(), static_cast<int>(w.size())) << "round " << round;
        for (std::size_t i = 0; i < w.size(); ++i) {
            // Exact comparison is intended: a frame takes its coordinates from particular
            // candidates, and picking another line within the tolerance would show as a difference
            // of 1e-9.
            ASSERT_EQ(m.zw_w[i].x1, w[i].x1);
            ASSERT_EQ(m.zw_w[i].y1, w[i].y1);
            ASSERT_EQ(m.zw_w[i].x2, w[i].x2);
            ASSERT_EQ(m.zw_w[i].y2, w[i].y2);
        }
        for (std::size_t i = 0; i < h.size(); ++i) ASSERT_EQ(m.zw_h[i].no, h[i].no) << "round " << round;
        for (std::size_t i = 0; i < v.size(); ++i) ASSERT_EQ(m.zw_v[i].no, v[i].no) << "round " << round;
    }
    // Without this, the comparison would also pass if both searches found nothing at all.
    EXPECT_GT(found, 500);  // the inputs do close rectangles
}

namespace {

double CpuSeconds() {
    timespec t{};
    // CPU time of this thread is used instead of wall time, so a busy machine does not make the
    // limits fail.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

TEST(SaveFrames, ManyCandidatesSharingCornersEndQuickly) {
    // 100,000 candidates: a quarter each on the four sides of one rectangle,
    // but the last side stops short of the corner, so nothing ever closes.
    TDXFmodel m;
    for (int i = 0; i < 25000; ++i) {
        m.Zw_AddH(0, 0, 100, 0);
        m.Zw_AddV(100, 0, 100, 50);
        m.Zw_AddH(100, 50, 0, 50);
        // This side ends at y = 1 while the first one starts at y = 0. Three corners always meet,
        // so a plain search would go through 25,000 choices at each of them for each bottom line
        // before giving up.
        m.Zw_AddV(0, 50, 0, 1);
    }
    const double t0 = CpuSeconds();
    m.Zw_SearchBox();
    EXPECT_EQ(m.zw_wn(), 0);
    EXPECT_LT(CpuSeconds() - t0, 20.0);

    // The same with the last side closed: every quartet makes one frame.
    TDXFmodel c;
    // Here the cost lies in skipping lines already used: 20,000 candidates make 5,000 frames, and
    // late searches face long runs of used lines at each corner.
    for (int i = 0; i < 5000; ++i) {
        c.Zw_AddH(0, 0, 100, 0);
        c.Zw_AddV(100, 0, 100, 50);
        c.Zw_AddH(100, 50, 0, 50);
        c.Zw_AddV(0, 50, 0, 0);
    }
    const double t1 = CpuSeconds();
    c.Zw_SearchBox();
    EXPECT_EQ(c.zw_wn(), 5000);
    EXPECT_LT(CpuSeconds() - t1, 20.0);
}
