/*
 * Runs short lists of group code and value pairs through the entity reader and checks the records
 * it builds, from polylines and splines to viewports and inserts. A pair with code 0 starts an
 * entity and the pairs after it fill its record, so their order matters as much as their values.
 * Feed does the reading and keeps the result in e, where each kind has its own list; a test that
 * needs a clean start makes another Feed. Many inputs announce too few or too many items, which
 * pins down how the counts and the stored lists may differ.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dxfread/tests/DxfEntityReadSupport.h"

using enttest::Feed;
using enttest::Pt;

namespace {

// No entity here gets any data, so the checks see what a record holds before its first group.
// Several fields start at -1 or another value that is not zero, and the reader's later decisions
// rest on them.
TEST(DxfEntityReadComplex, ComplexKindsStartWithTheirInitialValues) {
    Feed f;
    f.Read({{0, u"POLYLINE"}, {0, u"LWPOLYLINE"}, {0, u"SPLINE"}, {0, u"MLINE"}, {0, u"HATCH"},
            {0, u"DIMENSION"}, {0, u"TOLERANCE"}, {0, u"LEADER"}, {0, u"VIEWPORT"}, {0, u"INSERT"},
            {0, u"PLINE"}});
    const auto& e = f.e;
    // PLINE is a second name for POLYLINE: it gets the same kind, 7, and its record joins the same
    // list.
    const int kinds[] = {7, 10, 11, 12, 40, 60, 61, 62, 80, 99, 7};
    ASSERT_EQ(e.eNo.size(), std::size(kinds));
    for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(e.eNo[i].et, kinds[i]) << i;
    // en is the zero-based place of the record within the list of its own kind, not among all
    // entities: the eleventh entity here has 1.
    EXPECT_EQ(e.eNo.back().en, 1);  // the second POLYLINE

    EXPECT_TRUE(e.ePLine[0].vp.empty());
    EXPECT_EQ(e.eLPoly[0].vc, 0);
    EXPECT_EQ(e.eSLine[0].dm, 3);
    // One sum covers the knot, control point and fit point counts.
    EXPECT_EQ(e.eSLine[0].nn + e.eSLine[0].cn + e.eSLine[0].vn, 0);
    EXPECT_EQ(e.eMLine[0].sc, 0.0);
    EXPECT_EQ(e.eMLine[0].en, 0);

    const auto& h = e.eHatch[0];
    EXPECT_EQ(h.pd, 1.0);
    EXPECT_EQ(h.hf8, 2);
    EXPECT_EQ(h.g2, 1.0);
    EXPECT_EQ(h.gc1, 7);
    EXPECT_EQ(h.gf1, 1677215u);  // as the format's reference value has it
    EXPECT_EQ(h.gf2, 1677215u);
    EXPECT_EQ(h.c1, 0);
    // These counters start at -1 so that the first item met brings them to 0, the index of that
    // item.
    EXPECT_EQ(h.c2, -1);
    EXPECT_EQ(h.c3, -1);
    EXPECT_EQ(h.c4, -1);
    EXPECT_EQ(h.c5, -1);
    EXPECT_EQ(h.c6, 0);

    const auto& d = e.eDim[0];
    EXPECT_EQ(d.f1, 8);
    EXPECT_EQ(d.f2, 1);
    EXPECT_EQ(d.yd, 1.0);
    EXPECT_EQ(d.st, u"ISO-25");
    EXPECT_EQ(e.eTole[0].st, u"ISO-25");
    // -1 means that no override list has been met; an entity whose list was read to its closing
    // brace ends with 0 instead.
    EXPECT_EQ(e.eTole[0].xf, -1);

    const auto& l = e.eLead[0];
    EXPECT_EQ(l.st, u"ISO-25");
    EXPECT_EQ(l.f1, 1);
    EXPECT_EQ(l.f3, 3);
    EXPECT_EQ(l.f4, 1);
    EXPECT_EQ(l.mh, 1.0);
    EXPECT_EQ(l.co, 256);
    // No handle has been read yet. A 340 group replaces this with the handle's number.
    EXPECT_EQ(l.ch, -1);
    EXPECT_EQ(Pt(l.pd), Pt(1, 0, 0));
    EXPECT_TRUE(l.rf);
    EXPECT_EQ(l.vc, -1);
    EXPECT_EQ(l.xf, -1);

    const auto& v = e.eView[0];
    EXPECT_EQ(v.hv, -1);
    EXPECT_EQ(v.hu, -1);
    EXPECT_EQ(v.hb, -1);
    // The counters for the extended data's points, reals and integers hold the index of the last
    // value met, so -1 stands for none.
    EXPECT_EQ(v.c1, -1);
    EXPECT_EQ(v.c4, -1);
    EXPECT_EQ(v.c7, -1);

    const auto& in = e.eInst[0];
    EXPECT_FALSE(in.fl);
    EXPECT_EQ(Pt(in.sc), Pt(1, 1, 1));
    EXPECT_EQ(in.xn, 1);
    EXPECT_EQ(in.yn, 1);
    // A negative hs counts as not yet given, so the first value of zero or more can still take its
    // place.
    EXPECT_EQ(in.hs, -1.0);
}

// A VERTEX belongs to the POLYLINE that is open when it arrives. SEQEND closes that POLYLINE, so
// the input puts stray vertices both before the start and after the end.
TEST(DxfEntityReadComplex, PolylineWithVerticesUpToSeqEnd) {
    Feed f;
    f.Read({{0, u"VERTEX"}, {10, u"9"},  // no POLYLINE yet: nothing
            {0, u"POLYLINE"}, {8, u"P"}, {66, u"1"}, {10, u"0"}, {20, u"0"}, {30, u"2.5"},
            {70, u"1"},      {40, u"0.1"}, {41, u"0.2"}, {71, u"3"}, {72, u"4"}, {73, u"5"},
            {74, u"6"},      {75, u"8"},
            {0, u"VERTEX"},  {8, u"other"}, {62, u"3"}, {10, u"1"}, {20, u"2"}, {30, u"3"},
            {40, u"0.5"},    {41, u"0.6"}, {42, u"1"}, {50, u"30"}, {70, u"32"}, {71, u"1"},
            {72, u"2"},      {73, u"3"},   {74, u"-4"},
            {0, u"VERTEX"},  {10, u"5"},
            {0, u"SEQEND"},  {10, u"7"},   // after SEQEND: no vertex, no POLYLINE field
            {0, u"VERTEX"}, {10, u"8"}});  // not after a POLYLINE: ignored
    // The stray vertices create no POLYLINE of their own.
    ASSERT_EQ(f.e.ePLine.size(), 1u);
    const auto& pl = f.e.ePLine[0];
    // The 10 after SEQEND carries 7; x is still 0, so it did not reach the closed record.
    EXPECT_EQ(Pt(pl.pt), Pt(0, 0, 2.5));
    EXPECT_EQ(pl.pf, 1);
    EXPECT_EQ(pl.ws, 0.1);
    EXPECT_EQ(pl.we, 0.2);
    EXPECT_EQ(pl.mn, 3);
    EXPECT_EQ(pl.nn, 4);
    EXPECT_EQ(pl.md, 5);
    EXPECT_EQ(pl.nd, 6);
    EXPECT_EQ(pl.tp, 8);
    // Of four VERTEX entities only the two between POLYLINE and SEQEND are stored. Groups 40, 41
    // and 70 to 74 occur in both the POLYLINE and its first vertex, and each keeps its own values.
    ASSERT_EQ(pl.vp.size(), 2u);
    const auto& v = pl.vp[0];
    EXPECT_EQ(Pt(v.pv), Pt(1, 2, 3));
    EXPECT_EQ(v.ws, 0.5);
    EXPECT_EQ(v.we, 0.6);
    EXPECT_EQ(v.ta, 1.0);
    EXPECT_EQ(v.td, 30.0);
    EXPECT_EQ(v.vf, 32);
    // Groups 71, 72 and 73 give 1 + 2 + 3 = 6. The fourth index is checked alone because its sign
    // must survive.
    EXPECT_EQ(v.i1 + v.i2 + v.i3, 6);
    EXPECT_EQ(v.i4, -4);
    // This vertex has only a 10; y and z are 0 and not left over from the vertex before it.
    EXPECT_EQ(Pt(pl.vp[1].pv), Pt(5, 0, 0));
    // A vertex's own layer and colour are not the POLYLINE's and count nowhere.
    EXPECT_EQ(pl.at.laynam, u"P");
    // 256 is the starting colour, so the 3 given by the vertex has not replaced it.
    EXPECT_EQ(pl.at.col, 256);
    EXPECT_EQ(f.layerUses.count(u"OTHER"), 0u);
}

TEST(DxfEntityReadComplex, LwPolylineAnnouncedAndSeenVertices) {
    // vn is the expected length of the vertex list and vc the expected count in the record.
    struct Case {
        const char* what;
        enttest::PairList pairs;
        std::size_t vn;
        int vc;
    };
    // Each 10 starts a vertex, and the count ends as the number that arrived, whatever group 90
    // said: 4 announced and 3 given make 3, 1 announced and 2 given make 2, and -5 with one given
    // makes 1.
    const Case cases[] = {
        {"fewer than announced",
         {{0, u"LWPOLYLINE"}, {90, u"4"}, {10, u"1"}, {20, u"2"}, {10, u"3"}, {20, u"4"}, {10, u"5"}, {20, u"6"}},
         3, 3},
        {"no count", {{0, u"LWPOLYLINE"}, {10, u"1"}, {10, u"3"}, {42, u"0.5"}}, 2, 2},
        {"more than announced",
         {{0, u"LWPOLYLINE"}, {90, u"1"}, {10, u"1"}, {20, u"2"}, {10, u"3"}, {20, u"4"}}, 2, 2},
        {"negative count", {{0, u"LWPOLYLINE"}, {90, u"-5"}, {10, u"1"}}, 1, 1},
    };
    for (const auto& c : cases) {
        // A new Feed for each case keeps the record under test at index 0.
        Feed f;
        f.Read(c.pairs);
        const auto& r = f.e.eLPoly.at(0);
        EXPECT_EQ(r.vp.size(), c.vn) << c.what;
        EXPECT_EQ(r.vc, c.vc) << c.what;
    }

    Feed f;
    // Groups 70, 43 and 38 belong to the whole polyline. The 20 that follows them comes before any
    // 10, when there is no vertex to take it.
    f.Read({{0, u"LWPOLYLINE"}, {90, u"4"}, {70, u"1"}, {43, u"0.5"}, {38, u"2"}, {20, u"9"},
            {10, u"1"}, {20, u"2"}, {40, u"0.1"}, {41, u"0.2"}, {42, u"-1"}, {10, u"3"}, {20, u"4"},
            {10, u"5"}, {20, u"6"}});
    const auto& r = f.e.eLPoly.at(0);
    EXPECT_EQ(r.pf, 1);
    EXPECT_EQ(r.wd, 0.5);
    EXPECT_EQ(r.pz, 2.0);
    // The vertex announced and never given is not made up at (0, 0).
    ASSERT_EQ(r.vp.size(), 3u);
    EXPECT_EQ(Pt(r.vp[0].pv), Pt(1, 2));  // the 20 before any 10 was dropped
    EXPECT_EQ(r.vp[0].ws, 0.1);
    EXPECT_EQ(r.vp[0].we, 0.2);
    EXPECT_EQ(r.vp[0].ta, -1.0);
    // The last vertex given keeps its own place and values although a fourth was announced.
    EXPECT_EQ(Pt(r.vp[2].pv), Pt(5, 6));
}

// The three lists react differently to surplus data. Knots and control points extend their lists,
// while a weight beyond the announced control points is dropped. Each list is one entry longer
// than its count, and the spare entry at the end holds zero.
TEST(DxfEntityReadComplex, SplineListsKeepASpareEntryAndGrowPastTheirCounts) {
    Feed f;
    // The weights come before the points on purpose: when the fifth weight arrives, the control
    // point count is still the announced 4, so there is no place for it.
    f.Read({{0, u"SPLINE"}, {70, u"8"}, {71, u"2"}, {72, u"3"}, {73, u"4"}, {74, u"1"},
            {42, u"1e-10"}, {43, u"1e-9"}, {44, u"1e-8"}, {12, u"1"}, {22, u"0"}, {32, u"0"},
            {13, u"0"}, {23, u"1"}, {33, u"0"},
            {40, u"0"}, {40, u"0"}, {40, u"1"}, {40, u"2"}, {40, u"2"},  // five knots, three announced
            {41, u"0.5"}, {41, u"0.6"}, {41, u"0.7"}, {41, u"0.8"}, {41, u"0.9"},  // fifth weight dropped
            {10, u"0"}, {20, u"0"}, {30, u"1"}, {10, u"1"}, {20, u"1"}, {10, u"2"}, {20, u"0"},
            {10, u"3"}, {20, u"1"}, {10, u"4"}, {20, u"0"}, {10, u"5"}, {20, u"1"}, {30, u"7"},
            {11, u"9"}, {21, u"8"}, {31, u"7"}});
    const auto& s = f.e.eSLine.at(0);
    EXPECT_EQ(s.pf, 8);
    EXPECT_EQ(s.dm, 2);
    EXPECT_EQ(s.an, 1e-10);
    EXPECT_EQ(s.ac, 1e-9);
    EXPECT_EQ(s.av, 1e-8);
    EXPECT_EQ(Pt(s.ts), Pt(1, 0, 0));
    EXPECT_EQ(Pt(s.te), Pt(0, 1, 0));

    // nn starts as the announced 3 and is raised as more knots arrive, while nc counts the knots
    // met. Both end at 5.
    EXPECT_EQ(s.nn, 5);
    EXPECT_EQ(s.nc, 5);
    // Five knots and the spare entry, hence six values.
    EXPECT_EQ(s.nt, (std::vector<double>{0, 0, 1, 2, 2, 0}));

    // Four control points announced, six given: all six kept, the two extra
    // weights 1; the weights given for the first four stay.
    EXPECT_EQ(s.cn, 6);
    EXPECT_EQ(s.cc, 6);
    ASSERT_EQ(s.cp.size(), 7u);
    EXPECT_EQ(Pt(s.cp[0]), Pt(0, 0, 1));
    // The sixth point still gets its y and z, so the groups after a 10 also find a point that was
    // added beyond the count.
    EXPECT_EQ(Pt(s.cp[5]), Pt(5, 1, 7));
    // The dropped fifth weight is counted here but not stored.
    EXPECT_EQ(s.wc, 5);
    // Four given weights, 1.0 for each of the two added points, then the spare entry.
    EXPECT_EQ(s.wt, (std::vector<double>{0.5, 0.6, 0.7, 0.8, 1.0, 1.0, 0.0}));

    EXPECT_EQ(s.vn, 1);
    EXPECT_EQ(s.vc, 1);
    // One fit point and the spare entry.
    ASSERT_EQ(s.vp.size(), 2u);
    EXPECT_EQ(Pt(s.vp[0]), Pt(9, 8, 7));
}

TEST(DxfEntityReadComplex, SplineCountsAfterTheirDataRestartTheLists) {
    Feed f;
    // Nothing is checked on the LINE entities; they only make the input longer, as the padding of
    // the hatch cases does.
    f.Read({{0, u"SPLINE"}, {73, u"2"}, {10, u"1"}, {73, u"3"}, {10, u"2"}, {20, u"5"},
            {0, u"LINE"}, {0, u"LINE"}, {0, u"LINE"}});
    const auto& s = f.e.eSLine.at(0);
    // The second 73 sizes the lists afresh; the point count carries on.
    EXPECT_EQ(s.cn, 3);
    EXPECT_EQ(s.cc, 2);
    // The point read before the second 73 is gone. The next one is stored at index 1, since cc was
    // already 1, and so index 0 stays at the origin.
    EXPECT_EQ(Pt(s.cp[0]), Pt(0, 0, 0));
    EXPECT_EQ(Pt(s.cp[1]), Pt(2, 5, 0));
    // Weights that are never given are 1 for all three announced points; the final 0 is the spare
    // entry.
    EXPECT_EQ(s.wt, (std::vector<double>{1, 1, 1, 0}));
}

// The data is nested: an 11 starts a vertex, a 74 starts the next element of that vertex and
// announces its parameters (41), and a 75 announces its fill values (42). Surplus is dropped at
// every level.
TEST(DxfEntityReadComplex, MLineVerticesWithElementParameters) {
    Feed f;
    f.Read({{0, u"MLINE"}, {2, u"Standard"}, {40, u"1"}, {70, u"1"}, {71, u"2"}, {72, u"2"}, {73, u"2"},
            {10, u"0"}, {20, u"0"}, {30, u"0"},
            {11, u"0"}, {21, u"0"}, {31, u"0"}, {12, u"1"}, {22, u"0"}, {32, u"0"}, {13, u"0"}, {23, u"1"},
            {33, u"0"},
            {74, u"4"}, {41, u"0.5"}, {41, u"0"}, {41, u"2"}, {41, u"5"}, {75, u"1"}, {42, u"9"}, {42, u"8"},
            {74, u"1"}, {41, u"-0.5"}, {75, u"0"},
            {74, u"1"}, {41, u"7"},  // a third element: beyond the count
            {11, u"10"}, {21, u"0"}, {12, u"1"}, {13, u"0"}, {23, u"1"},
            {74, u"1"}, {41, u"0.5"}, {41, u"3"}, {75, u"0"}, {74, u"1"}, {41, u"-0.5"}, {75, u"0"},
            {11, u"20"}, {74, u"1"}, {41, u"1"}});  // a third vertex: beyond the count
    const auto& m = f.e.eMLine.at(0);
    EXPECT_EQ(m.st, u"Standard");
    EXPECT_EQ(m.sc, 1.0);
    EXPECT_EQ(m.al, 1);
    EXPECT_EQ(m.mf, 2);
    EXPECT_EQ(m.en, 2);
    // vc also counts the third vertex, which is not stored, so it must not be used as the length
    // of vp.
    EXPECT_EQ(m.vc, 3);
    ASSERT_EQ(m.vp.size(), 2u);
    EXPECT_EQ(Pt(m.vp[0].pd), Pt(1, 0, 0));
    EXPECT_EQ(Pt(m.vp[0].pc), Pt(0, 1, 0));
    EXPECT_EQ(Pt(m.vp[1].pv), Pt(10, 0, 0));
    ASSERT_EQ(m.vp[0].e.size(), 2u);
    // The list has just the four announced values and no spare entry, unlike the lists of a
    // SPLINE.
    EXPECT_EQ(m.vp[0].e[0].e, (std::vector<double>{0.5, 0, 2, 5}));
    EXPECT_EQ(m.vp[0].e[0].p, (std::vector<double>{9}));  // second fill value dropped
    // The 7 that follows the surplus third 74 must not end up in the last element that was kept.
    EXPECT_EQ(m.vp[0].e[1].e, (std::vector<double>{-0.5}));
    EXPECT_EQ(m.vp[1].e[0].e, (std::vector<double>{0.5}));  // one announced, two given
    // The same holds for the surplus third vertex: its 41 with value 1 does not reach the second
    // vertex.
    EXPECT_EQ(m.vp[1].e[1].e, (std::vector<double>{-0.5}));
}

// Here group 73 comes before 72, the reverse of the test above. Both vertices must still get three
// elements, although there were no vertices when the element count was read.
TEST(DxfEntityReadComplex, MLineElementCountBeforeTheVertexCount) {
    Feed f;
    f.Read({{0, u"MLINE"}, {73, u"3"}, {72, u"2"}, {11, u"1"}, {74, u"1"}, {41, u"4"},
            {11, u"2"}, {74, u"1"}, {41, u"5"}, {0, u"LINE"}, {0, u"LINE"}, {0, u"LINE"},
            {0, u"LINE"}});
    const auto& m = f.e.eMLine.at(0);
    EXPECT_EQ(m.en, 3);
    ASSERT_EQ(m.vp.size(), 2u);
    ASSERT_EQ(m.vp[1].e.size(), 3u);
    EXPECT_EQ(m.vp[1].e[0].e, (std::vector<double>{5}));
    // An element that was announced but never given stays in the list with no parameters, whereas
    // an LWPOLYLINE drops the vertices it never got.
    EXPECT_TRUE(m.vp[1].e[2].e.empty());
}

// The last digit of a point's group codes picks the point and the tens pick x, y or z: 14 and 24
// fill p4. Coordinates that are not given stay 0, so 15 and 35 alone make p5 (4, 0, 5).
TEST(DxfEntityReadComplex, DimensionFields) {
    Feed f;
    f.Read({{0, u"DIMENSION"}, {2, u"*D1"}, {10, u"1"}, {20, u"2"}, {30, u"3"}, {11, u"4"}, {21, u"5"},
            {12, u"6"}, {70, u"33"}, {71, u"5"}, {72, u"2"}, {41, u"1.5"}, {42, u"12.25"},
            {1, u"<> mm"}, {52, u"15"}, {53, u"30"}, {3, u"Mine"}, {13, u"1"}, {14, u"2"}, {24, u"3"},
            {15, u"4"}, {35, u"5"}, {16, u"6"}, {36, u"7"}, {40, u"2"}, {50, u"45"}, {51, u"90"}});
    const auto& d = f.e.eDim.at(0);
    EXPECT_EQ(d.nam, u"*D1");
    EXPECT_EQ(Pt(d.p0), Pt(1, 2, 3));
    EXPECT_EQ(Pt(d.p1), Pt(4, 5, 0));
    EXPECT_EQ(Pt(d.p2), Pt(6, 0, 0));
    // The type is kept as the whole number read and is not split into its flags.
    EXPECT_EQ(d.dt, 33);
    EXPECT_EQ(d.f1, 5);
    EXPECT_EQ(d.f2, 2);
    EXPECT_EQ(d.yd, 1.5);
    EXPECT_EQ(d.vl, 12.25);
    EXPECT_EQ(d.sv, u"<> mm");
    EXPECT_EQ(d.sa, 15.0);
    EXPECT_EQ(d.va, 30.0);
    // The given name replaces the starting ISO-25.
    EXPECT_EQ(d.st, u"Mine");
    EXPECT_EQ(Pt(d.p3), Pt(1, 0, 0));
    EXPECT_EQ(Pt(d.p4), Pt(2, 3, 0));
    EXPECT_EQ(Pt(d.p5), Pt(4, 0, 5));
    EXPECT_EQ(Pt(d.p6), Pt(6, 0, 7));
    EXPECT_EQ(d.dl, 2.0);
    EXPECT_EQ(d.da, 45.0);
    EXPECT_EQ(d.ua, 90.0);
}

// Overrides are read only between the braces that follow ACAD and DSTYLE. There a 1070 names a
// group and the next value belongs to it; after that, another 1070 names the next group.
TEST(DxfEntityReadComplex, ToleranceWithDimensionStyleOverrides) {
    Feed f;
    f.Read({{0, u"TOLERANCE"}, {3, u"Std"}, {10, u"1"}, {20, u"2"}, {11, u"0"}, {21, u"1"},
            {1, u"{\\Fgdt;j}%%v0.1"},
            {1070, u"5"},  // before "ACAD": not an override
            {1001, u"ACAD"}, {1000, u"DSTYLE"}, {1002, u"{"},
            {1070, u"140"}, {1040, u"0.25"},
            {1070, u"77"}, {1070, u"1"},
            {1040, u"9"},  // without a 1070 before it: replaces the last value
            {1070, u"3"},  // names group 3
            {1000, u"Arial txt"},
            {1002, u"}"},
            {1070, u"99"}});  // after the closing brace: not an override
    const auto& t = f.e.eTole.at(0);
    EXPECT_EQ(t.st, u"Std");
    EXPECT_EQ(Pt(t.pt), Pt(1, 2, 0));
    EXPECT_EQ(Pt(t.pd), Pt(0, 1, 0));
    EXPECT_EQ(t.sv, u"{\\Fgdt;j}%%v0.1");
    // The closing brace puts this at 0, which is why the later 99 adds nothing.
    EXPECT_EQ(t.xf, 0);
    ASSERT_EQ(t.param.size(), 3u);
    EXPECT_EQ(t.param[0].grp, 140);
    // Values are kept as the text that was read, whatever their group code, so reals, integers and
    // strings share one field.
    EXPECT_EQ(t.param[0].dat, u"0.25");
    EXPECT_EQ(t.param[1].grp, 77);
    // The second 1070 gave 77 the value 1. The 1040 that follows has no new group to go with, so
    // its 9 overwrites that 1.
    EXPECT_EQ(t.param[1].dat, u"9");
    EXPECT_EQ(t.param[2].grp, 3);
    EXPECT_EQ(t.param[2].dat, u"Arial txt");
}

// Unlike an LWPOLYLINE, a LEADER takes vertices only after its count in group 76 and no more than
// that count allows.
TEST(DxfEntityReadComplex, LeaderFieldsVerticesAndOverrides) {
    Feed f;
    f.Read({{0, u"LEADER"}, {3, u"Std"}, {71, u"0"}, {72, u"1"}, {73, u"0"}, {74, u"0"}, {75, u"1"},
            {40, u"2.5"}, {41, u"10"}, {10, u"-1"},  // before the count: dropped
            {76, u"3"}, {10, u"1"}, {20, u"2"}, {30, u"3"}, {10, u"4"}, {20, u"5"}, {10, u"6"},
            {10, u"7"}, {20, u"8"},  // a fourth vertex: dropped
            {77, u"5"}, {340, u"1F"}, {211, u"0"}, {221, u"1"}, {231, u"0"}, {212, u"1"}, {222, u"2"},
            {232, u"3"}, {213, u"4"}, {223, u"5"}, {233, u"6"},
            {1001, u"ACAD"}, {1000, u"DSTYLE"}, {1002, u"{"}, {1070, u"41"}, {1040, u"3.5"},
            {1070, u"341"}, {1005, u"2A"}, {1002, u"}"}});
    const auto& l = f.e.eLead.at(0);
    EXPECT_EQ(l.st, u"Std");
    EXPECT_EQ(l.f1, 0);
    EXPECT_EQ(l.f2, 1);
    EXPECT_EQ(l.f3, 0);
    EXPECT_EQ(l.f4, 0);
    EXPECT_EQ(l.f5, 1);
    EXPECT_EQ(l.mh, 2.5);
    EXPECT_EQ(l.mw, 10.0);
    ASSERT_EQ(l.vp.size(), 3u);
    // The first stored vertex is the one after the count; the -1 given earlier has left no trace.
    EXPECT_EQ(Pt(l.vp[0]), Pt(1, 2, 3));
    EXPECT_EQ(Pt(l.vp[1]), Pt(4, 5, 0));
    EXPECT_EQ(Pt(l.vp[2]), Pt(6, 0, 0));
    EXPECT_EQ(l.vc, 3);
    EXPECT_EQ(l.co, 5);
    // Handles are read as hexadecimal: 1F is 31.
    EXPECT_EQ(l.ch, 0x1F);
    EXPECT_EQ(Pt(l.pd), Pt(0, 1, 0));
    EXPECT_EQ(Pt(l.pb), Pt(1, 2, 3));
    EXPECT_EQ(Pt(l.pc), Pt(4, 5, 6));
    EXPECT_TRUE(l.rf);  // its annotation is in no store here
    ASSERT_EQ(l.param.size(), 2u);
    EXPECT_EQ(l.param[0].grp, 41);
    EXPECT_EQ(l.param[0].dat, u"3.5");
    EXPECT_EQ(l.param[1].grp, 341);
    // A handle among the overrides stays text and is not turned into a number like the 340 above.
    EXPECT_EQ(l.param[1].dat, u"2A");
}

// The extended data repeats the codes 1010, 1040 and 1070 for unrelated values, so only a value's
// position among those of its code decides which field it fills.
TEST(DxfEntityReadComplex, ViewportFieldsAndTheViewInExtendedData) {
    Feed f;
    f.Read({{0, u"VIEWPORT"}, {10, u"100"}, {20, u"50"}, {40, u"200"}, {41, u"100"}, {68, u"1"},
            {69, u"2"}, {12, u"5"}, {22, u"6"}, {13, u"1"}, {23, u"2"}, {14, u"3"}, {24, u"4"},
            {15, u"7"}, {25, u"8"}, {16, u"0"}, {26, u"0"}, {36, u"1"}, {17, u"1"}, {27, u"2"},
            {37, u"3"}, {42, u"50"}, {43, u"1"}, {44, u"-1"}, {45, u"300"}, {50, u"5"}, {51, u"10"},
            {72, u"100"}, {341, u"A1"}, {341, u"B2"}, {90, u"32864"}, {340, u"C3"}, {1, u"mono.ctb"},
            {281, u"3"}, {71, u"1"}, {74, u"0"}, {110, u"1"}, {120, u"2"}, {130, u"3"}, {111, u"1"},
            {112, u"0"}, {122, u"1"}, {345, u"D4"}, {346, u"E5"}, {79, u"1"}, {146, u"2.5"},
            {1001, u"ACAD"}, {1000, u"MVIEW"}, {1002, u"{"}, {1070, u"16"},
            {1010, u"1"}, {1020, u"2"}, {1030, u"3"}, {1010, u"0"}, {1020, u"0"}, {1030, u"1"},
            {1010, u"9"},  // a third point: counted only
            {1040, u"0"}, {1040, u"297"}, {1040, u"148.5"}, {1040, u"105"}, {1040, u"50"},
            {1040, u"0"}, {1040, u"0"}, {1040, u"0"}, {1040, u"0"}, {1040, u"0"}, {1040, u"10"},
            {1040, u"10"}, {1040, u"5"}, {1040, u"6"}, {1040, u"99"},
            {1070, u"0"}, {1070, u"1000"}, {1070, u"1"}, {1070, u"3"}, {1070, u"0"}, {1070, u"0"},
            {1070, u"0"}, {1070, u"0"}, {1070, u"1"}, {1070, u"77"},
            {1002, u"{"}, {1003, u"Hidden Layer"}, {1003, u"DIM"}, {1002, u"}"}, {1002, u"}"}});
    const auto& v = f.e.eView.at(0);
    EXPECT_EQ(Pt(v.pc), Pt(100, 50, 0));
    EXPECT_EQ(v.pw, 200.0);
    EXPECT_EQ(v.ph, 100.0);
    EXPECT_EQ(v.ff, 1);
    EXPECT_EQ(v.vi, 2);
    EXPECT_EQ(Pt(v.vc), Pt(5, 6));
    EXPECT_EQ(Pt(v.vk), Pt(1, 2));
    EXPECT_EQ(Pt(v.vs), Pt(3, 4));
    EXPECT_EQ(Pt(v.vg), Pt(7, 8));
    EXPECT_EQ(Pt(v.vd), Pt(0, 0, 1));
    EXPECT_EQ(Pt(v.vo), Pt(1, 2, 3));
    EXPECT_EQ(v.ll, 50.0);
    EXPECT_EQ(v.zp, 1.0);
    EXPECT_EQ(v.zb, -1.0);
    EXPECT_EQ(v.vh, 300.0);
    EXPECT_EQ(v.sa, 5.0);
    EXPECT_EQ(v.va, 10.0);
    EXPECT_EQ(v.cs, 100);
    // Group 341 may repeat; each one is added to the list in the order given.
    EXPECT_EQ(v.hl, (std::vector<LoadUnit::TDxfHandle>{0xA1, 0xB2}));
    EXPECT_EQ(v.fs, 32864);
    EXPECT_EQ(v.hv, 0xC3);
    EXPECT_EQ(v.ps, u"mono.ctb");
    EXPECT_EQ(v.rm, 3);
    EXPECT_EQ(v.fu, 1);
    EXPECT_EQ(v.fi, 0);
    EXPECT_EQ(Pt(v.uo), Pt(1, 2, 3));
    EXPECT_EQ(Pt(v.ux), Pt(1, 0, 0));
    EXPECT_EQ(Pt(v.uy), Pt(0, 1, 0));
    EXPECT_EQ(v.hu, 0xD4);
    EXPECT_EQ(v.hb, 0xE5);
    EXPECT_EQ(v.ft, 1);
    EXPECT_EQ(v.pz, 2.5);
    EXPECT_EQ(v.ea, u"ACAD");

    // The first 1010, 1020 and 1030 fill eo and the next three fill ed. The third 1010 leaves ed
    // unchanged.
    EXPECT_EQ(Pt(v.eo), Pt(1, 2, 3));
    EXPECT_EQ(Pt(v.ed), Pt(0, 0, 1));
    // The first 1040 sets none of the fields checked here; the second, 297, is evh.
    EXPECT_EQ(v.evh, 297.0);
    EXPECT_EQ(v.ecx, 148.5);
    EXPECT_EQ(v.ecy, 105.0);
    EXPECT_EQ(v.ell, 50.0);
    EXPECT_EQ(v.esx, 10.0);
    EXPECT_EQ(v.egx, 5.0);
    EXPECT_EQ(v.egy, 6.0);  // the fifteenth 1040 is ignored
    // The first 1070 gives ev and the second evm, up to the tenth, which gives eh.
    EXPECT_EQ(v.ev, 16);
    EXPECT_EQ(v.evm, 0);
    EXPECT_EQ(v.ecs, 1000);
    EXPECT_EQ(v.ez, 1);
    EXPECT_EQ(v.ei, 3);
    EXPECT_EQ(v.esp, 0);
    EXPECT_EQ(v.eh, 1);  // the eleventh 1070 is ignored
    // The names come from the 1003 groups inside the inner pair of braces, in their order.
    EXPECT_EQ(v.ehl, (std::vector<std::u16string>{u"Hidden Layer", u"DIM"}));
    // Indexes of the last values met, ignored ones included: 3 points give 2, 15 reals give 14 and
    // 11 integers give 10.
    EXPECT_EQ(v.c1, 2);
    EXPECT_EQ(v.c4, 14);
    EXPECT_EQ(v.c7, 10);
}

TEST(DxfEntityReadComplex, InsertFieldsAndTheFirstExtendedDataValues) {
    Feed f;
    f.Read({{0, u"INSERT"}, {66, u"1"}, {2, u"Door"}, {10, u"1"}, {20, u"2"}, {30, u"3"}, {41, u"2"},
            {42, u"-1"}, {43, u"0.5"}, {50, u"90"}, {70, u"3"}, {71, u"2"}, {44, u"10"}, {45, u"5"},
            {1001, u"APP"}, {1000, u""}, {1000, u"first"}, {1070, u"0"}, {1070, u"7"}, {1070, u"8"},
            {1040, u"-2"}, {1040, u"4"}, {1040, u"5"}, {1040, u"6"}, {1000, u"second"},
            {1000, u"third"}});
    const auto& in = f.e.eInst.at(0);
    EXPECT_TRUE(in.fl);
    EXPECT_EQ(in.nam, u"Door");
    EXPECT_EQ(Pt(in.pt), Pt(1, 2, 3));
    EXPECT_EQ(Pt(in.sc), Pt(2, -1, 0.5));
    EXPECT_EQ(in.ia, 90.0);
    EXPECT_EQ(in.xn, 3);
    EXPECT_EQ(in.yn, 2);
    EXPECT_EQ(in.xd, 10.0);
    EXPECT_EQ(in.yd, 5.0);
    // An empty string does not fill ht, so "first" does. The next string goes to hp, and "third"
    // finds both taken.
    EXPECT_EQ(in.ht, u"first");
    EXPECT_EQ(in.hp, u"second");
    // A 0 counts as not given, so the 7 replaces it; the 8 comes too late.
    EXPECT_EQ(in.hv, 7);
    EXPECT_EQ(in.hs, 4.0);  // the negative first value was replaced
    // Once hs is set, later reals go to ha, and the last one stays: 6, not 5.
    EXPECT_EQ(in.ha, 6.0);
    EXPECT_EQ(LoadUnit::InsertCellCount(in), 6);

    // Shows that the value of group 66 decides and not its mere presence.
    Feed g;
    g.Read({{0, u"INSERT"}, {66, u"0"}});
    EXPECT_FALSE(g.e.eInst.at(0).fl);
}

// The product needs 64 bits: 65536 x 65536 is 2 to the power of 32, which a 32-bit result would
// cut to 0. A count of zero or less must give no cells, even when both are negative and their
// plain product would be positive.
TEST(DxfEntityReadComplex, InsertCellCountNeverOverflows) {
    LoadUnit::TDXFEntInsertField in;
    // The smallest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an
    // int.
    const std::tuple<int, int, std::int64_t> cases[] = {
        {1, 1, 1},
        {0, 5, 0},
        {5, -1, 0},
        {-2147483647 - 1, -2147483647 - 1, 0},
        {2147483647, 2147483647, 4611686014132420609LL},
        {65536, 65536, 4294967296LL},
    };
    for (const auto& [xn, yn, cells] : cases) {
        in.xn = xn;
        in.yn = yn;
        EXPECT_EQ(LoadUnit::InsertCellCount(in), cells) << xn << " x " << yn;
    }
}

}  // namespace
