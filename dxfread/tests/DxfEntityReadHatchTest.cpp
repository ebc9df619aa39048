/*
 * Checks how the reader turns the groups of a HATCH into boundary paths, pattern lines, seed
 * points and gradient values. One group code serves several purposes here: a 10 can set the
 * elevation point, an edge, a polyline vertex or a seed point, depending on the groups before it.
 * The first test follows one complete hatch through its fields. The second feeds short inputs that
 * break the usual order or the announced counts, each with its own check. The counters in the
 * record show how far the reader had got.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dxfread/tests/DxfEntityReadSupport.h"

using enttest::Feed;
using enttest::kFullHatch;
using enttest::PairList;
using enttest::Pt;
using LoadUnit::TDXFEntHatchField;

namespace {

// The input holds one path made of edges and one made of a polyline, so both layouts of the
// boundary data are read in a single pass.
TEST(DxfEntityReadHatch, BoundaryPathsOfEveryEdgeKindPatternAndSeeds) {
    Feed f;
    f.Read(kFullHatch);
    const TDXFEntHatchField& h = f.e.eHatch.at(0);
    EXPECT_EQ(h.at.hnd, 0x2C);
    EXPECT_EQ(h.at.bhnd, -1);  // the skipped 330 reached no field
    EXPECT_EQ(f.skipped, 3);
    EXPECT_EQ(Pt(h.pt), Pt(0, 0, 5));
    EXPECT_EQ(h.ps, u"ANSI31");
    EXPECT_EQ(h.hf, 0);
    EXPECT_EQ(h.hf1, 1);
    ASSERT_EQ(h.bd.size(), 2u);

    const auto& b = h.bd[0];
    EXPECT_EQ(b.tp, 1);
    // et keeps the edge kinds in path order, while the data of each kind goes to its own list:
    // lines to el, arcs to ea, ellipses to ee and splines to es. To walk the path, follow et and
    // take the next entry of the matching list.
    EXPECT_EQ(b.et, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(b.el.size(), 1u);
    EXPECT_EQ(Pt(b.el[0].p1), Pt(0, 0));
    EXPECT_EQ(Pt(b.el[0].p2), Pt(10, 0));
    ASSERT_EQ(b.ea.size(), 1u);
    EXPECT_EQ(Pt(b.ea[0].pt), Pt(10, 5));
    EXPECT_EQ(b.ea[0].ra, 5.0);
    EXPECT_EQ(b.ea[0].sa, 270.0);  // -90 brought into [0, 360)
    EXPECT_EQ(b.ea[0].ea, 0.0);    // 360 is 0
    EXPECT_TRUE(b.ea[0].df);
    ASSERT_EQ(b.ee.size(), 1u);
    EXPECT_EQ(Pt(b.ee[0].pt), Pt(5, 10));
    EXPECT_EQ(Pt(b.ee[0].pa), Pt(5, 0));
    EXPECT_EQ(b.ee[0].he, 0.5);
    EXPECT_EQ(b.ee[0].ea, 180.0);
    EXPECT_FALSE(b.ee[0].df);
    ASSERT_EQ(b.es.size(), 1u);
    const auto& s = b.es[0];
    EXPECT_EQ(s.dm, 3);
    EXPECT_EQ(s.f1, 1);
    EXPECT_EQ(s.f2, 0);
    EXPECT_EQ(s.nn, 8);
    // The list has exactly nn entries. The spare entry of a SPLINE entity's lists does not exist
    // here.
    EXPECT_EQ(s.nt, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(s.cn, 4);
    ASSERT_EQ(s.cp.size(), 4u);
    EXPECT_EQ(Pt(s.cp[1]), Pt(-3, 8));
    EXPECT_EQ(Pt(s.cp[3]), Pt(0, 0));
    EXPECT_EQ(s.wt, (std::vector<double>{1, 0.5, 0.5, 1}));

    const auto& q = h.bd[1];
    EXPECT_EQ(q.tp, 2);
    EXPECT_EQ(q.pf1, 1);
    EXPECT_EQ(q.pf2, 1);
    // A polyline path has no edges: its vertices are in pv and the edge kinds stay empty.
    EXPECT_TRUE(q.et.empty());
    ASSERT_EQ(q.pv.size(), 3u);
    EXPECT_EQ(Pt(q.pv[1].pt), Pt(24, 0));
    EXPECT_EQ(q.pv[1].ta, 1.0);
    EXPECT_EQ(Pt(q.pv[2].pt), Pt(24, 4));
    EXPECT_EQ(h.bon, 0);

    EXPECT_EQ(h.hf2, 1);
    EXPECT_EQ(h.hf3, 1);
    EXPECT_EQ(h.pa, 45.0);
    EXPECT_EQ(h.pd, 2.0);
    EXPECT_EQ(h.hf4, 0);
    ASSERT_EQ(h.p.size(), 2u);
    EXPECT_EQ(h.p[0].an, 45.0);
    // A pattern line without dashes is valid and keeps an empty list; the next line has two, and
    // the negative length keeps its sign.
    EXPECT_TRUE(h.p[0].d.empty());
    EXPECT_EQ(h.p[1].an, 135.0);
    EXPECT_EQ(Pt(h.p[1].op), Pt(1, 2));
    EXPECT_EQ(Pt(h.p[1].dp), Pt(-2.24, 2.24));
    EXPECT_EQ(h.p[1].d, (std::vector<double>{3, -1.5}));
    EXPECT_EQ(h.px, 0.1);

    // Only one seed point is stored, although the counter below has moved on for two.
    ASSERT_EQ(h.sd.size(), 1u);
    EXPECT_EQ(Pt(h.sd[0]), Pt(2, 3));
    EXPECT_EQ(h.c1, 4);  // two seed points met

    EXPECT_EQ(h.hf5, 1);
    EXPECT_EQ(h.hf6, 0);
    EXPECT_EQ(h.hf7, 1);
    EXPECT_EQ(h.hf8, 2);
    EXPECT_EQ(h.ga, 0.5);
    EXPECT_EQ(h.gt, 0.25);
    EXPECT_EQ(h.g0, 0.1);
    EXPECT_EQ(h.g1, 0.0);
    // A colour pair goes with the 463 value before it: gc1 and gf1 belong to g1, gc2 and gf2 to
    // g2.
    EXPECT_EQ(h.gc1, 5);
    EXPECT_EQ(h.gf1, 255u);
    EXPECT_EQ(h.g2, 1.0);
    EXPECT_EQ(h.gc2, 2);
    EXPECT_EQ(h.gf2, 65280u);
    EXPECT_EQ(h.gs, u"LINEAR");
    EXPECT_EQ(h.c6, 2);
}

TEST(DxfEntityReadHatch, StateMachineCases) {
    // check holds the assertions of one case, since each case looks at different fields.
    struct Case {
        const char* what;
        PairList pairs;
        std::function<void(const TDXFEntHatchField&)> check;
    };
    // Padding that gives the counts of a short case the room a whole file
    // would give them.
    const PairList pad(12, {0, u"LINE"});
    const Case cases[] = {
        {"seed count before the boundary data is ignored; its points set the elevation",
         {{0, u"HATCH"}, {98, u"1"}, {10, u"4"}, {20, u"5"}},
         [](const TDXFEntHatchField& h) {
             EXPECT_TRUE(h.sd.empty());
             // c1 stays 0 until the boundary count arrives, and until then a 10 is taken as the
             // elevation point.
             EXPECT_EQ(h.c1, 0);
             EXPECT_EQ(Pt(h.pt), Pt(4, 5, 0));
         }},
        {"a point after the boundary count is boundary data, not the elevation",
         {{0, u"HATCH"}, {91, u"0"}, {10, u"4"}, {30, u"6"}},
         [](const TDXFEntHatchField& h) {
             EXPECT_EQ(Pt(h.pt), Pt(0, 0, 0));
             EXPECT_TRUE(h.bd.empty());
         }},
        {"gradient colours before any 463 and after the second are ignored",
         {{0, u"HATCH"}, {63, u"1"}, {421, u"9"}, {420, u"7"}, {463, u"0.5"}, {463, u"0.75"},
          {463, u"0.9"}, {63, u"4"}, {421, u"8"}},
         [](const TDXFEntHatchField& h) {
             // The first 63 and 421 come before any 463, so the starting colours remain.
             EXPECT_EQ(h.gc1, 7);
             EXPECT_EQ(h.gf1, 1677215u);
             EXPECT_EQ(h.gc2, 7);
             EXPECT_EQ(h.gf2, 1677215u);
             EXPECT_EQ(h.g1, 0.5);
             EXPECT_EQ(h.g2, 0.75);
             // The third 463 is counted, but its 0.9 replaces neither stored value. This also
             // keeps the 63 and 421 after it away from the second colour.
             EXPECT_EQ(h.c6, 3);
             EXPECT_TRUE(h.at.fcolf);  // 420 is the entity's own colour
             EXPECT_EQ(h.at.fcol, 7u);
         }},
        {"edges and paths beyond their counts are dropped",
         {{0, u"HATCH"}, {91, u"1"}, {92, u"0"}, {93, u"1"}, {72, u"1"}, {10, u"1"}, {20, u"2"},
          {11, u"3"}, {21, u"4"}, {72, u"2"}, {10, u"5"}, {40, u"6"}, {92, u"0"}, {93, u"2"},
          {72, u"1"}, {10, u"7"}},
         [](const TDXFEntHatchField& h) {
             ASSERT_EQ(h.bd.size(), 1u);
             // The path announced one edge, so the second 72 adds no kind, and the 10 and 40 after
             // it do not alter the line already stored.
             EXPECT_EQ(h.bd[0].et, (std::vector<int>{1}));
             ASSERT_EQ(h.bd[0].el.size(), 1u);
             EXPECT_EQ(Pt(h.bd[0].el[0].p2), Pt(3, 4));
             EXPECT_TRUE(h.bd[0].ea.empty());
             // The counter went from -1 to 0 to 1 for two 92 groups, although only the first path
             // is stored.
             EXPECT_EQ(h.c2, 1);
         }},
        {"polyline vertices beyond the count are dropped",
         {{0, u"HATCH"}, {91, u"1"}, {92, u"2"}, {93, u"2"}, {10, u"1"}, {20, u"1"}, {10, u"2"},
          {20, u"2"}, {10, u"3"}, {20, u"3"}, {42, u"1"}},
         [](const TDXFEntHatchField& h) {
             ASSERT_EQ(h.bd.at(0).pv.size(), 2u);
             EXPECT_EQ(Pt(h.bd[0].pv[1].pt), Pt(2, 2));
             // The 42 follows the dropped third vertex and must not change the second one.
             EXPECT_EQ(h.bd[0].pv[1].ta, 0.0);
         }},
        {"counts claiming more vertices, pattern lines and dashes keep only those that arrived",
         {{0, u"HATCH"}, {91, u"1"}, {92, u"2"}, {93, u"5"}, {10, u"1"}, {20, u"1"}, {10, u"2"},
          {20, u"2"}, {78, u"3"}, {53, u"45"}, {79, u"4"}, {49, u"1"}, {49, u"-1"}},
         [](const TDXFEntHatchField& h) {
             // Five vertices were announced and two came. The list is not filled up with vertices
             // at the origin.
             ASSERT_EQ(h.bd.at(0).pv.size(), 2u);
             EXPECT_EQ(Pt(h.bd[0].pv[1].pt), Pt(2, 2));
             // Three lines were announced and one came; that line announced four dashes and got
             // two.
             ASSERT_EQ(h.p.size(), 1u);
             EXPECT_EQ(h.p[0].d, (std::vector<double>{1, -1}));
         }},
        {"negative counts are empty lists",
         {{0, u"HATCH"}, {91, u"-3"}, {78, u"-1"}, {92, u"1"}},
         [](const TDXFEntHatchField& h) {
             EXPECT_TRUE(h.bd.empty());
             EXPECT_TRUE(h.p.empty());
             // Even a negative boundary count moves the reader on to the boundary data.
             EXPECT_EQ(h.c1, 1);
         }},
        {"negative edge count of an edge path",
         {{0, u"HATCH"}, {91, u"1"}, {92, u"0"}, {93, u"-2"}, {72, u"1"}, {10, u"5"}},
         [](const TDXFEntHatchField& h) {
             // The path itself is kept, but with a count of -2 its 72 starts no edge.
             EXPECT_TRUE(h.bd.at(0).et.empty());
             EXPECT_TRUE(h.bd.at(0).el.empty());
         }},
        {"spline knots and control points beyond their sizes are counted, not stored",
         {{0, u"HATCH"}, {91, u"1"}, {92, u"0"}, {93, u"1"}, {72, u"4"}, {94, u"2"}, {95, u"1"},
          {96, u"1"}, {40, u"0"}, {40, u"1"}, {10, u"1"}, {20, u"2"}, {42, u"3"}, {10, u"4"},
          {20, u"5"}, {42, u"6"}},
         [](const TDXFEntHatchField& h) {
             const auto& s = h.bd.at(0).es.at(0);
             // nn and cn are the numbers met, not the list lengths: two knots came for one place.
             // A SPLINE entity would have extended its list instead.
             EXPECT_EQ(s.nn, 2);
             EXPECT_EQ(s.nt, (std::vector<double>{0}));
             EXPECT_EQ(s.cn, 2);
             ASSERT_EQ(s.cp.size(), 1u);
             EXPECT_EQ(Pt(s.cp[0]), Pt(1, 2));
             // The weight 6 belongs to the dropped second point and does not overwrite the 3.
             EXPECT_EQ(s.wt, (std::vector<double>{3}));
         }},
        {"a dash before any pattern line, and pattern values without a line, are dropped",
         {{0, u"HATCH"}, {49, u"1"}, {43, u"2"}, {78, u"1"}, {79, u"1"}, {49, u"2"}, {53, u"30"},
          {79, u"1"}, {49, u"3"}},
         [](const TDXFEntHatchField& h) {
             ASSERT_EQ(h.p.size(), 1u);
             EXPECT_EQ(h.p[0].an, 30.0);
             // The 1 and the 2 came before the 53 that starts the line, so only the 3 is its dash.
             // The 79 before that 53 has no effect either.
             EXPECT_EQ(h.p[0].d, (std::vector<double>{3}));
         }},
        {"path groups before any path and edge data before its count change nothing",
         {{0, u"HATCH"}, {93, u"3"}, {72, u"1"}, {91, u"1"}, {73, u"1"}, {10, u"1"}, {92, u"0"},
          {10, u"1"}, {73, u"1"}, {74, u"1"}},
         [](const TDXFEntHatchField& h) {
             ASSERT_EQ(h.bd.size(), 1u);
             EXPECT_TRUE(h.bd[0].et.empty());
             EXPECT_EQ(h.bd[0].pf2, 0);
             // Without a 93 the path expects no edges, so the 10, 73 and 74 after the 92 start
             // none and the edge counter stays at -1.
             EXPECT_EQ(h.c3, -1);
         }},
    };
    for (const auto& c : cases) {
        // Adds the case's name to any failure reported inside its check.
        SCOPED_TRACE(c.what);
        PairList pairs = c.pairs;
        // The padding goes after the case's own pairs, so it ends the HATCH and cannot change the
        // order being tested.
        pairs.insert(pairs.end(), pad.begin(), pad.end());
        Feed f;
        f.Read(pairs);
        // Guards the index below. A failed ASSERT here ends the whole test, while one inside a
        // check only leaves that check and the next case still runs.
        ASSERT_EQ(f.e.eHatch.size(), 1u);
        c.check(f.e.eHatch[0]);
    }
}

}  // namespace
