/*
 * Checks the tables and symbol blocks that are put into a model before any drawing data. The
 * functions under test work on the global model, so a test creates one through Fresh, calls them
 * and reads the lists directly, without writing a file. Order matters: entries are referred to by
 * position, so line types must exist before the layers that use them, and the point type must be
 * set before its block is built. Tests that make a model free it at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dxfwrite/SaveDefaultTables.h"
#include "dxfwrite/SaveModel.h"

using namespace SaveUnit;

namespace {

// A fresh global model with the default line types and layers, as the
// export has it before the symbol blocks.
TDXFmodel& Fresh(int tentyp = 0, double tenrad = 0.5) {
    // The point type is stored first because AddTenBlock, called later by the tests, reads it to
    // choose the shape. Line types precede layers, since the HOJO layer refers to number 9.
    CreateSaveDXFmodel();
    SaveDXFmodel->SetTenTransType(tentyp, tenrad);
    AddDefaultLtype();
    AddSXFLtype();
    AddDefaultLayer();
    return *SaveDXFmodel;
}

}  // namespace

// Entities and layers refer to a line type by its number, so inserting or reordering entries would
// change what existing numbers mean. This test pins the order.
TEST(SaveDefaultTables, ThirtyTwoLineTypesNumberedInOrder) {
    TDXFmodel& m = Fresh();
    ASSERT_EQ(m.ltpn(), 32);
    struct Row {
        int no;
        std::u16string nam;
        int n;
    };
    // Numbers 11 to 13 have no row here; the total of 32 checked above still covers them.
    const Row rows[] = {
        {1, u"Continuous", 0},
        {2, u"DOT", 2},
        {3, u"DASHED", 2},
        {4, u"DASHED2", 2},
        {5, u"CENTER", 4},
        {6, u"CENTER2", 4},
        {7, u"PHANTOM", 6},
        {8, u"PHANTOM2", 6},
        {9, u"DOT2", 2},
        {10, u"RAND1", 4},
        {14, u"RAND5", 4},
        {15, u"CENTERX2", 4},
        {16, u"PHANTOMX2", 6},
        {17, u"DASHEDX2", 2},
        {18, u"DASHEDX4", 2},
        {19, u"SXF_破線", 2},
        {20, u"SXF_跳び破線", 2},
        {21, u"SXF_一点長鎖線", 4},
        {22, u"SXF_二点長鎖線", 6},
        {23, u"SXF_三点長鎖線", 8},
        {24, u"SXF_点線", 2},
        {25, u"SXF_一点鎖線", 4},
        {26, u"SXF_二点鎖線", 6},
        {27, u"SXF_一点短鎖線", 4},
        {28, u"SXF_一点二短鎖線", 6},
        {29, u"SXF_二点短鎖線", 6},
        {30, u"SXF_二点二短鎖線", 8},
        {31, u"SXF_三点短鎖線", 8},
        {32, u"SXF_三点二短鎖線", 10},
    };
    for (const Row& r : rows) {
        // Line type numbers start at 1 and the list at 0.
        const TDXF_Ltype& t = m.ltps[static_cast<std::size_t>(r.no - 1)];
        EXPECT_EQ(t.nam, r.nam) << r.no;
        EXPECT_EQ(t.n(), r.n) << r.no;
    }
    // Descriptions as they stand, runs of spaces included.
    EXPECT_EQ(m.ltps[0].exp, u"Solid line");
    EXPECT_EQ(m.ltps[6].exp, u"Phantom ______  __  __  ______  __  __  ______");
    EXPECT_EQ(m.ltps[9].exp, u"ランダム線1");
    EXPECT_EQ(m.ltps[15].exp, u"Phantom (2x) ____________    ____    ____   _");
    EXPECT_EQ(m.ltps[16].exp, u"Dashed (2x) ____  ____  ____  ____  ____  ___");
    EXPECT_EQ(m.ltps[19].exp, u"03 dashed_spaced --  --  --  --");
    EXPECT_EQ(m.ltps[31].exp, u"15 double-dashed triplicate-dotted -- -- . . . -- --");
    // Positive lengths are dashes, negative ones gaps and 0 a dot, so this is a long dash, gap,
    // short dash, gap. The count in the table above is the number of these lengths.
    EXPECT_EQ(m.ltps[4].pt, (std::vector<double>{31.75, -6.35, 6.35, -6.35}));
    EXPECT_EQ(m.ltps[8].pt, (std::vector<double>{0, -3.175}));
    // pl is the length of one full repeat, with gaps counted as positive: 0 + 3.175.
    EXPECT_DOUBLE_EQ(m.ltps[8].pl, 3.175);
    EXPECT_EQ(m.ltps[0].pl, 0);
    // Two dashes of 6 and three dots of 0.25, each followed by a gap of 1.5, make 20.25. These are
    // ten lengths, as in row 32.
    EXPECT_DOUBLE_EQ(m.ltps[31].pl, 6 + 1.5 + 6 + 1.5 + 3 * (0.25 + 1.5));

    AddDefaultLtype();  // a second call makes unique names
    EXPECT_EQ(m.ltps[32].nam, u"Continuous_1");
    FreeSaveDXFmodel();
}

TEST(SaveDefaultTables, LayersAndStyles) {
    TDXFmodel& m = Fresh();
    AddDefaultStyle();
    ASSERT_EQ(m.layn(), 4);
    struct Row {
        std::u16string nam;
        int col, ltp;
        bool dsp, prn;
    };
    // The columns are name, colour, line type number, shown and plotted. DEFPOINTS and HOJO are
    // shown but not plotted; VP is neither.
    const Row rows[] = {{u"0", 7, 1, true, true},
                        {u"DEFPOINTS", 7, 1, true, false},
                        {u"HOJO", 6, 9, true, false},
                        {u"VP", 7, 1, false, false}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.lays[i].nam, rows[i].nam);
        EXPECT_EQ(m.lays[i].col, rows[i].col);
        EXPECT_EQ(m.lays[i].ltp, rows[i].ltp);
        EXPECT_EQ(m.lays[i].wid, 0);
        EXPECT_EQ(m.lays[i].dsp, rows[i].dsp);
        EXPECT_EQ(m.lays[i].prn, rows[i].prn);
    }
    // Resolves the number 9 back to a name, so a shift in the line type table is noticed here as
    // well.
    EXPECT_EQ(m.ltps[static_cast<std::size_t>(m.lays[2].ltp - 1)].nam, u"DOT2");
    ASSERT_EQ(m.mstn(), 2);
    EXPECT_EQ(m.msts[0].nam, u"Standard");
    EXPECT_EQ(m.msts[0].fo1, u"txt");
    EXPECT_EQ(m.msts[1].nam, u"Annotative");
    EXPECT_EQ(m.msts[1].fo1, u"txt.shx");
    for (const TDXF_Style& s : m.msts) {
        EXPECT_EQ(s.fo2, u"extfont2.shx");
        EXPECT_EQ(s.mh, 1e-10);  // a fixed height of 0 is kept off zero
        EXPECT_EQ(s.mw, 1);
        EXPECT_EQ(s.ang, 0);
        EXPECT_EQ(s.mhl, 2.5);
        EXPECT_FALSE(s.fla);
    }
    FreeSaveDXFmodel();
}

// Point types 2 to 6 each have a block of their own shape; for other types no block is made and
// tenidx stays -1. The columns after the type count circles, lines and four-cornered solids.
TEST(SaveDefaultTables, PointBlockPerType) {
    struct Case {
        int typ, circles, lines, solids4;
    };
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {7, 0, 0, 0}, {2, 2, 0, 0},
                          {3, 1, 2, 0}, {4, 0, 4, 0}, {5, 0, 0, 1}, {6, 0, 0, 4}};
    for (const Case& c : cases) {
        TDXFmodel& m = Fresh(c.typ, 0.5);
        AddTenBlock();
        if (c.typ < 2 || c.typ > 6) {
            EXPECT_EQ(m.tenidx, -1);
            EXPECT_EQ(m.deBlockDefN(), 0);
            continue;
        }
        // tenidx is the position of the block in deBlockDef, so the first block of a fresh model
        // has 0.
        ASSERT_EQ(m.tenidx, 0) << c.typ;
        const TDXF_BlockDef& b = m.deBlockDef[0];
        EXPECT_EQ(b.nam, u"_TRANS_TEN");
        EXPECT_EQ(b.IDno, -1);
        EXPECT_EQ(b.dmCircN(), c.circles) << c.typ;
        EXPECT_EQ(b.dmLineN(), c.lines) << c.typ;
        EXPECT_EQ(b.dmSld4N(), c.solids4) << c.typ;
        // dmNo lists the members of all kinds in one sequence, so its length must equal the sum of
        // the separate lists.
        EXPECT_EQ(b.dmNoN(), c.circles + c.lines + c.solids4);
    }
    TDXFmodel& m = Fresh(2, 0.5);
    AddTenBlock();
    EXPECT_EQ(m.deBlockDef[0].dmCirc[0].r, 0.5);
    // Type 2 is two circles, the second with half the radius that was set.
    EXPECT_EQ(m.deBlockDef[0].dmCirc[1].r, 0.25);
    // Colour, line type and width of -1 leave the look to the insert, so one block serves points
    // of any colour.
    EXPECT_EQ(m.deBlockDef[0].dmCirc[0].col, -1);
    EXPECT_EQ(m.deBlockDef[0].dmCirc[0].typ, -1);
    EXPECT_EQ(m.deBlockDef[0].dmCirc[0].wid, -1);

    TDXFmodel& o = Fresh(6, 2);
    AddTenBlock();
    // The second of four solids. Its corners 2 to 4 lie on a circle of radius 2 at 90, 135 and 180
    // degrees, the middle one at 2*cos(135) = -1.414. The corners on the axes are compared
    // exactly, so they must not carry the rounding error of a computed cosine.
    const TDXF_Solid4& q = o.deBlockDef[0].dmSld4[1];
    EXPECT_EQ(q.x2, 0);
    EXPECT_EQ(q.y2, 2);
    EXPECT_NEAR(q.x3, -std::numbers::sqrt2, 1e-12);
    EXPECT_NEAR(q.y3, std::numbers::sqrt2, 1e-12);
    EXPECT_EQ(q.x4, -2);
    FreeSaveDXFmodel();
}

// Pins the names, order and contents of the marker blocks. Points find their block by name, with
// an underscore before the number for negative codes. There is none for -3, which leaves six
// negative and eleven positive ones.
TEST(SaveDefaultTables, SeventeenMarkerBlocks) {
    TDXFmodel& m = Fresh();
    AddTMarkerBlock();
    // name, lines, circles, arcs, solid3, solid4, polylines, filled colour 255
    struct Row {
        std::u16string nam;
        int lines, circles, arcs, s3, s4, plines;
        bool filled;
    };
    const Row rows[] = {
        {u"_TRANS_TMARKER_1", 3, 0, 0, 0, 0, 0, false}, {u"_TRANS_TMARKER_2", 0, 1, 0, 0, 0, 0, false},
        {u"_TRANS_TMARKER_4", 2, 0, 0, 0, 0, 0, false}, {u"_TRANS_TMARKER_5", 4, 0, 0, 0, 0, 0, false},
        {u"_TRANS_TMARKER_6", 3, 0, 0, 0, 0, 0, false}, {u"_TRANS_TMARKER_7", 2, 0, 0, 0, 0, 0, false},
        {u"_TRANS_TMARKER1", 3, 0, 0, 1, 0, 0, true},   {u"_TRANS_TMARKER2", 4, 0, 0, 0, 1, 0, true},
        {u"_TRANS_TMARKER3", 0, 1, 0, 0, 0, 1, true},   {u"_TRANS_TMARKER4", 0, 1, 0, 0, 0, 0, false},
        {u"_TRANS_TMARKER5", 0, 0, 0, 0, 1, 0, false},  {u"_TRANS_TMARKER6", 0, 0, 0, 1, 0, 0, false},
        {u"_TRANS_TMARKER7", 0, 0, 0, 0, 0, 1, false},  {u"_TRANS_TMARKER8", 0, 0, 2, 0, 0, 0, false},
        {u"_TRANS_TMARKER9", 2, 0, 0, 0, 0, 0, false},  {u"_TRANS_TMARKER10", 1, 0, 0, 0, 0, 0, false},
        {u"_TRANS_TMARKER11", 3, 0, 0, 0, 0, 0, false},
    };
    ASSERT_EQ(m.deBlockDefN(), 17);
    for (std::size_t i = 0; i < 17; ++i) {
        const TDXF_BlockDef& b = m.deBlockDef[i];
        const Row& r = rows[i];
        EXPECT_EQ(b.nam, r.nam);
        EXPECT_EQ(b.IDno, -1);
        EXPECT_EQ(b.dmLineN(), r.lines) << i;
        EXPECT_EQ(b.dmCircN(), r.circles) << i;
        EXPECT_EQ(b.dmArcN(), r.arcs) << i;
        EXPECT_EQ(b.dmSld3N(), r.s3) << i;
        EXPECT_EQ(b.dmSld4N(), r.s4) << i;
        EXPECT_EQ(b.dmPLinN(), r.plines) << i;
        EXPECT_EQ(b.dmNoN(), r.lines + r.circles + r.arcs + r.s3 + r.s4 + r.plines) << i;
        // The filled member comes first and carries 255; the rest take the
        // insert's colour although layer "0" has 7.
        for (const TDXF_EntNo& e : b.dmNo) {
            // 0 is neither of the two expected colours, so a kind of member not handled below
            // fails the comparison too.
            int col = 0;
            switch (e.tp) {
                case kEntLine:
                    col = b.dmLine[std::size_t(e.no)].col;
                    EXPECT_EQ(b.dmLine[std::size_t(e.no)].typ, -1);
                    break;
                case kEntCircle:
                    col = b.dmCirc[std::size_t(e.no)].col;
                    break;
                case kEntArc:
                    col = b.dmArc[std::size_t(e.no)].col;
                    break;
                case kEntSolid3:
                    col = b.dmSld3[std::size_t(e.no)].col;
                    break;
                case kEntSolid4:
                    col = b.dmSld4[std::size_t(e.no)].col;
                    break;
                case kEntPLine:
                    col = b.dmPLin[std::size_t(e.no)].col;
                    break;
                default:
                    ADD_FAILURE() << e.tp;
            }
            // Comparing addresses finds the first list entry itself, even if another entry holds
            // equal values.
            const bool first = &e == &b.dmNo.front();
            EXPECT_EQ(col, r.filled && first ? 255 : -1) << i;
        }
    }
    // Shapes: the first arrow's tip, the disc, the S-curve, the triangle.
    const TDXF_PLine& disc = m.deBlockDef[8].dmPLin[0];
    // A disc drawn as a closed polyline of two half circles. Their radius is 0.625 and the line is
    // 1.25 wide, so the stroke reaches from the centre out to 0.625 + 0.625 = 1.25 and leaves no
    // hole.
    EXPECT_TRUE(disc.clf);
    EXPECT_EQ(disc.wd1, 1.25);
    EXPECT_EQ(disc.wd2, 1.25);
    ASSERT_EQ(disc.vn(), 2);
    EXPECT_EQ(disc.v[0].x, -0.625);
    EXPECT_EQ(disc.v[1].a, std::numbers::pi);
    EXPECT_EQ(disc.typ, -1);
    EXPECT_EQ(disc.wid, -1);
    // The second arc of _TRANS_TMARKER8. sa is the start angle and da the sweep, not the end
    // angle: this arc runs from 270 to 360 degrees.
    const TDXF_Arc& s = m.deBlockDef[13].dmArc[1];
    EXPECT_NEAR(s.x, -1.25 * std::numbers::sqrt2, 1e-12);
    EXPECT_EQ(s.sa, 270);
    EXPECT_EQ(s.da, 90);
    // The triangle of _TRANS_TMARKER_6 has its corners 5/3 from the centre. The first line starts
    // at the top, at 90 degrees, and goes to the corner at 210, where x is about -1.443.
    const TDXF_Line& t = m.deBlockDef[4].dmLine[0];
    EXPECT_NEAR(t.y1, 5.0 / 3.0, 1e-12);
    EXPECT_NEAR(t.x2, 5.0 / 3.0 * std::cos(210 * std::numbers::pi / 180), 1e-12);
    // The single stroke of _TRANS_TMARKER10 is a diagonal 5 long through the centre, so each end
    // is 2.5/sqrt(2), about 1.768, from both axes.
    const TDXF_Line& d = m.deBlockDef[15].dmLine[0];
    EXPECT_NEAR(d.x1, 2.5 / std::numbers::sqrt2, 1e-12);
    EXPECT_NEAR(d.y2, -2.5 / std::numbers::sqrt2, 1e-12);
    FreeSaveDXFmodel();
}

// Without a model each of these functions must return quietly, and none may create one on its own.
TEST(SaveDefaultTables, NothingWithoutAModel) {
    FreeSaveDXFmodel();
    AddDefaultLtype();
    AddSXFLtype();
    AddDefaultLayer();
    AddDefaultStyle();
    AddTenBlock();
    AddTMarkerBlock();
    EXPECT_FALSE(SaveDXFmodel);
}
