/*
 * These tests cover the joining of single lines and arcs into polyline chains. Pw_AddEnt files
 * each piece in dpw1 under its group number, then Pw_Sort joins pieces of one group with equal
 * attributes and touching ends into the chains of dpw2. A chain vertex holds a point and the sweep
 * of the piece that leaves it. Joined pieces stay in dpw1 with their kind etp set to 0. Hand-made
 * cases come first, then large inputs, and last a comparison with a plain reference joiner on
 * random groups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "dxfwrite/SaveModel.h"
#include "dxfwrite/tests/SaveJoinReference.h"

using namespace SaveUnit;

namespace {

constexpr double kPi = std::numbers::pi;

struct Pt {
    double x, y;
};

// Files a straight piece: kind 1, sweep 0, and fixed attributes apart from the colour, so that
// pieces differ only where a test wants them to.
void Line(TDXFmodel& m, int group, Pt a, Pt b, int col = 1) {
    m.Pw_AddEnt(group, 0, 1, 0, col, 1, 0, a.x, a.y, b.x, b.y, 0);
}

void ExpectVertices(const TDXF_PolyWorkSub& c, const std::vector<Pt>& want) {
    // A fatal assertion leaves only this helper, not the calling test; it is needed here so that
    // the loop does not index past the end of c.v.
    ASSERT_EQ(c.n(), static_cast<int>(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(c.v[i].x, want[i].x) << i;
        EXPECT_DOUBLE_EQ(c.v[i].y, want[i].y) << i;
    }
    EXPECT_FALSE(c.clf);
}

const Pt P{0, 0}, Q{10, 0}, R{10, 10}, S{0, 10};

}  // namespace

TEST(SavePolyJoin, LinesFiledOutOfOrderMakeOneChain) {
    TDXFmodel m;
    Line(m, 4, Q, R);
    Line(m, 4, R, S);
    // Q to R comes first and takes R to S at its tail; P to Q ends at the chain's head and has to
    // be put in front.
    Line(m, 4, P, Q);
    m.Pw_Sort();
    ASSERT_EQ(m.dpw2n(), 1);
    ExpectVertices(m.dpw2[0], {P, Q, R, S});
    for (const auto& e : m.dpw1[0].e) EXPECT_EQ(e.etp, 0);
}

TEST(SavePolyJoin, ReversedPiecesTurnTheirSweep) {
    // The arc Q->R (+90 degrees) is met at its end by the chain's tail.
    TDXFmodel m;
    Line(m, 1, P, Q);
    // Filed from R to Q with a quarter turn. The chain arrives at Q and must run the piece
    // backwards, so the vertex at Q gets the sweep with its sign changed.
    m.Pw_AddEnt(1, 0, 2, 0, 1, 1, 0, R.x, R.y, Q.x, Q.y, kPi / 2);
    Line(m, 1, S, R);
    m.Pw_Sort();
    ASSERT_EQ(m.dpw2n(), 1);
    const TDXF_PolyWorkSub& c = m.dpw2[0];
    ExpectVertices(c, {P, Q, R, S});
    EXPECT_DOUBLE_EQ(c.v[0].a, 0);
    EXPECT_DOUBLE_EQ(c.v[1].a, -kPi / 2);
    EXPECT_DOUBLE_EQ(c.v[2].a, 0);

    // Put before the head reversed: the arc from P to Q ahead of Q->R.
    TDXFmodel h;
    Line(h, 1, Q, R);
    // This arc starts where the chain's head is, so it is turned round to go in front: P becomes
    // the first vertex and carries -kPi / 2.
    h.Pw_AddEnt(1, 0, 2, 0, 1, 1, 0, Q.x, Q.y, P.x, P.y, kPi / 2);
    h.Pw_Sort();
    ASSERT_EQ(h.dpw2n(), 1);
    ExpectVertices(h.dpw2[0], {P, Q, R});
    EXPECT_DOUBLE_EQ(h.dpw2[0].v[0].a, -kPi / 2);
}

TEST(SavePolyJoin, AttributesAndGroupsKeepChainsApart) {
    TDXFmodel m;
    Line(m, 1, P, Q, 1);
    Line(m, 1, Q, R, 2);  // another colour
    Line(m, 2, R, S, 2);  // another group, same colour as the piece before
    m.Pw_Sort();
    ASSERT_EQ(m.dpw2n(), 3);
    EXPECT_EQ(m.dpw2[1].col, 2);
    for (const auto& c : m.dpw2) EXPECT_EQ(c.n(), 2);
}

TEST(SavePolyJoin, ClosedLoopStartsAtItsLastCorner) {
    TDXFmodel m;
    Line(m, 1, P, Q);
    Line(m, 1, Q, R);
    // R to P could close the chain at either end. It goes in front of the head, which gives R, P,
    // Q, R: the shared corner is listed twice and clf stays false.
    Line(m, 1, R, P);
    m.Pw_Sort();
    ASSERT_EQ(m.dpw2n(), 1);
    ExpectVertices(m.dpw2[0], {R, P, Q, R});
}

TEST(SavePolyJoin, SinglePieceAndTolerance) {
    const struct {
        double miss;
        int chains;
    } rows[] = {{0, 1}, {1e-9, 1}, {1e-7, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.miss);
        TDXFmodel m;
        Line(m, 1, P, Q);
        // Moves the start off Q in both coordinates. A gap of 1e-9 in each still joins, while 1e-7
        // leaves two chains.
        Line(m, 1, Pt{Q.x + r.miss, Q.y - r.miss}, R);
        m.Pw_Sort();
        EXPECT_EQ(m.dpw2n(), r.chains);
    }
    TDXFmodel one;
    // A negative group number is as good as any other.
    Line(one, -7, P, Q);
    one.Pw_Sort();
    ASSERT_EQ(one.dpw2n(), 1);
    ExpectVertices(one.dpw2[0], {P, Q});
}

TEST(SavePolyJoin, SweepIsBroughtIntoOneTurn) {
    // Whole turns are taken off while the sign is kept: 3 pi less one turn is pi, -3 pi becomes
    // -pi, and an exact full turn becomes 0. Pw_AddEnt does this on filing, so the result is read
    // from dpw1 without sorting.
    const struct {
        double in, out;
    } rows[] = {
        {3 * kPi, kPi}, {-3 * kPi, -kPi}, {2 * kPi, 0}, {-2 * kPi, 0}, {kPi / 3, kPi / 3}, {-kPi / 3, -kPi / 3},
    };
    for (const auto& r : rows) {
        TDXFmodel m;
        m.Pw_AddEnt(1, 0, 2, 0, 1, 1, 0, 0, 0, 1, 1, r.in);
        ASSERT_EQ(m.dpw1n(), 1);
        EXPECT_NEAR(m.dpw1[0].e[0].da, r.out, 1e-14) << r.in;
    }
    // Huge sweeps stay within one turn, with their sign.
    for (double big : {1e300, -1e300, 1e18, -std::numeric_limits<double>::max()}) {
        TDXFmodel m;
        m.Pw_AddEnt(1, 0, 2, 0, 1, 1, 0, 0, 0, 1, 1, big);
        ASSERT_EQ(m.dpw1n(), 1);
        const double da = m.dpw1[0].e[0].da;
        EXPECT_LT(std::fabs(da), 2 * kPi) << big;
        // Zero is accepted with either sign, since a whole number of turns leaves nothing to carry
        // one.
        EXPECT_TRUE(da == 0 || std::signbit(da) == std::signbit(big)) << big;
    }
}

TEST(SavePolyJoin, BadValuesAndGroupNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TDXFmodel m;
    m.Pw_AddEnt(1, 0, 1, 0, 1, 1, 0, nan, 0, 1, 1, 0);
    m.Pw_AddEnt(1, 0, 1, 0, 1, 1, 0, 0, 0, 1, inf, 0);
    m.Pw_AddEnt(1, 0, 2, 0, 1, 1, 0, 0, 0, 1, 1, -inf);
    // A refused piece must not open its group either, so the list stays empty and the lookup gives
    // -1.
    EXPECT_EQ(m.dpw1n(), 0);
    EXPECT_EQ(m.Pw_GetIdx(1), -1);

    // Group numbers are keys, not positions, so the limits of int must work. Groups are listed in
    // the order of their first piece, and the second round has to find them instead of adding new
    // ones.
    const int groups[] = {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()};
    for (int g : groups) Line(m, g, P, Q);
    for (int g : groups) Line(m, g, Q, R);
    ASSERT_EQ(m.dpw1n(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.Pw_GetIdx(groups[i]), i);
        EXPECT_EQ(m.dpw1[static_cast<std::size_t>(i)].en(), 2);
    }
    m.Pw_Sort();
    EXPECT_EQ(m.dpw2n(), 4);
    m.Pw_Init();
    EXPECT_EQ(m.dpw1n(), 0);
    EXPECT_EQ(m.dpw2n(), 0);
    EXPECT_EQ(m.Pw_GetIdx(0), -1);
    // DataInit must clear the number lookup together with the list; a number left behind would
    // point at a group that is gone.
    Line(m, 9, P, Q);
    m.DataInit();
    EXPECT_EQ(m.dpw1n(), 0);
    EXPECT_EQ(m.Pw_GetIdx(9), -1);
}

TEST(SavePolyJoin, ManyAttributeSetsInOneGroupStayApart) {
    // 10,000 attribute sets, each with a three-piece chain, filed interleaved.
    TDXFmodel m;
    constexpr int kSets = 10000;
    // The set runs in the inner loop, so consecutive pieces of one chain are filed 10,000 entries
    // apart. All sets share the same coordinates and differ only in layer and colour; set 300, for
    // example, has layer 44 and colour 1.
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < kSets; ++s)
            m.Pw_AddEnt(1, s, 1, s % 256, s / 256, 1, 0, k, 0, k + 1, 0, 0);
    m.Pw_Sort();
    ASSERT_EQ(m.dpw2n(), kSets);
    for (const auto& c : m.dpw2) ASSERT_EQ(c.n(), 4);
    // Chains come out in the order of their first piece, so chain 77 belongs to set 77.
    EXPECT_EQ(m.dpw2[77].lay, 77);
}

TEST(SavePolyJoin, LongShuffledChainIsJoinedWhole) {
    // 100,000 pieces of one zigzag, filed in random order and directions.
    constexpr int kPieces = 100000;
    std::vector<int> order(kPieces);
    for (int i = 0; i < kPieces; ++i) order[static_cast<std::size_t>(i)] = i;
    // The fixed seed repeats the same input on every run.
    std::mt19937 rng(5);
    std::shuffle(order.begin(), order.end(), rng);
    TDXFmodel m;
    for (int i : order) {
        // Piece i runs from x = i to x = i + 1, with y switching between 0 and 1. Each inner point
        // is shared by exactly two pieces, so there is no branch and only one chain is possible.
        const Pt a{static_cast<double>(i), static_cast<double>(i % 2)};
        const Pt b{static_cast<double>(i + 1), static_cast<double>((i + 1) % 2)};
        if (rng() % 2) Line(m, 3, a, b);
        else Line(m, 3, b, a);
    }
    m.Pw_Sort();
    ASSERT_EQ(m.dpw2n(), 1);
    const TDXF_PolyWorkSub& c = m.dpw2[0];
    ASSERT_EQ(c.n(), kPieces + 1);
    // One end to the other, whichever way the chain runs.
    const bool up = c.v[0].x == 0;
    for (int k = 0; k <= kPieces; ++k)
        ASSERT_EQ(c.v[static_cast<std::size_t>(k)].x, up ? k : kPieces - k) << k;
}

namespace {

// Pieces between the points of a small grid, ends missing by 0, 1e-9 or
// 1e-7, few attribute sets and groups: chains branch, close and cross.
std::vector<TDXF_PolyWorkMain> RandomGroups(std::mt19937& rng) {
    static const double kMiss[] = {0, 0, 0, 1e-9, -1e-9, 1e-7, 9e-9};
    auto coord = [&] { return static_cast<double>(rng() % 3) + kMiss[rng() % 7]; };
    std::vector<TDXF_PolyWorkMain> groups(1 + rng() % 3);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Gives the numbers -3, 4 and 11, so that a number mistaken for a list index shows up.
        groups[g].no = static_cast<int>(g) * 7 - 3;
        // Small groups are scanned plainly, larger ones through the index.
        const int n = static_cast<int>(rng() % 3 == 0 ? rng() % 40 : rng() % 10);
        for (int i = 0; i < n; ++i) {
            TDXF_PolyWorkEntity e;
            e.eno = i;
            // Now and then a kind 0 piece, which counts as joined already.
            e.etp = rng() % 16 == 0 ? 0 : rng() % 2 ? 1 : 2;
            e.lay = static_cast<int>(rng() % 2);
            e.col = rng() % 5 == 0 ? 2 : 1;
            e.ltp = 1;
            e.wid = 0;
            // Separate statements or comma operators fix the order of the random draws, which
            // function arguments would not.
            e.x1 = coord(), e.y1 = coord(), e.x2 = coord(), e.y2 = coord();
            // Runs from -pi to pi in steps of pi / 1000. This is already within one turn, so the
            // model and the reference work with the same sweep.
            e.da = e.etp == 2 ? (static_cast<double>(rng() % 2001) / 1000.0 - 1.0) * kPi : 0;
            groups[g].e.push_back(e);
        }
    }
    return groups;
}

}  // namespace

TEST(SavePolyJoin, JoiningMatchesThePlainLoops) {
    std::mt19937 rng(99);
    int joins = 0;
    for (int round = 0; round < 5000; ++round) {
        std::vector<TDXF_PolyWorkMain> groups = RandomGroups(rng);
        TDXFmodel m;
        for (const auto& g : groups)
            for (const auto& e : g.e)
                m.Pw_AddEnt(g.no, e.eno, e.etp, e.lay, e.col, e.ltp, e.wid, e.x1, e.y1, e.x2, e.y2, e.da);
        m.Pw_Sort();
        // The reference marks joined pieces in groups itself, so it must run after the model has
        // been filled from them.
        const std::vector<TDXF_PolyWorkSub> want = SaveUnitRef::Sort(groups);
        ASSERT_EQ(m.dpw2n(), static_cast<int>(want.size())) << "round " << round;
        for (std::size_t c = 0; c < want.size(); ++c) {
            const TDXF_PolyWorkSub& got = m.dpw2[c];
            ASSERT_EQ(got.n(), want[c].n()) << "round " << round << " chain " << c;
            ASSERT_EQ(got.lay, want[c].lay);
            ASSERT_EQ(got.col, want[c].col);
            // A chain of n vertices has n - 1 pieces and therefore n - 2 joins.
            joins += got.n() - 2;
            for (std::size_t k = 0; k < want[c].v.size(); ++k) {
                // Compared exactly, without tolerance: touching ends may differ by 1e-9, so this
                // also checks which piece supplied the vertex.
                ASSERT_EQ(got.v[k].x, want[c].v[k].x) << "round " << round << " chain " << c << " vertex " << k;
                ASSERT_EQ(got.v[k].y, want[c].v[k].y);
                ASSERT_EQ(got.v[k].a, want[c].v[k].a);
            }
        }
        for (const auto& g : groups) {
            // A group without pieces was never filed, so Pw_GetIdx would give -1, which is no
            // usable index.
            if (g.e.empty()) continue;
            const auto& mine = m.dpw1[static_cast<std::size_t>(m.Pw_GetIdx(g.no))].e;
            for (std::size_t i = 0; i < g.e.size(); ++i) ASSERT_EQ(mine[i].etp, g.e[i].etp);
        }
    }
    EXPECT_GT(joins, 5000);  // the inputs do join
}
