/*
 * Drives the Add methods of the output model and checks what each accepted call leaves in the
 * record lists and what each refused call leaves alone. Prepare gives a model its tables first,
 * because the layer, line type and block indices passed later are checked against them. An
 * accepted entity lands in the list of its kind and gets an entry in the drawing order, deNo for
 * model and paper spaces or dmNo inside a block definition. The tests read both: the record for
 * folded, clamped or reclassified values, the order for kind and count. A refused call returns
 * false and must change neither.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "common/TextWidth.h"
#include "dxfwrite/SaveModel.h"

using namespace SaveUnit;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Three line types; layer 0 is "0" (colour 7, line type 1, lineweight 0),
// layer 1 has colour 3, line type 2, lineweight 50; one block definition.
void Prepare(TDXFmodel& m) {
    // Line types count from 1 in the order added, so these three make 3 the highest index accepted
    // and 4 the first one refused. They come before the layers, which name line types 1 and 2.
    for (const char16_t* n : {u"Continuous", u"DOT", u"DASHED"}) m.AddLtype(n, u"", 0, {});
    m.AddLayer(u"0", 7, 1, 0, true, true);
    m.AddLayer(u"L1", 3, 2, 50, true, true);
    m.AddBlockDef(u"B", 1);
}

// The third member of the middle point is not zero, so a test can tell that it is carried into the
// stored vertex along with the coordinates.
const TDXF_PLinePoint kPts[3] = {{0, 0, 0}, {1, 0, 0.5}, {1, 1, 0}};

}  // namespace

TEST(SaveEntities, AttributesEqualToTheLayersFoldToZero) {
    TDXFmodel m;
    Prepare(m);
    // The first four values are the layer, colour, line type and lineweight passed in; the last
    // three are what the record must hold.
    struct Case {
        int ly, co, tp, wd;
        int col, typ, wid;
    };
    // A value equal to the layer's own is stored as 0, each attribute on its own. On layer 0 (7,
    // 1, 0) the input 7, 3, 0 keeps just the line type: 0, 3, 0. On layer 1 (3, 2, 50) the input
    // 3, 2, 50 folds completely, while 7, 1, 0 matches nothing and stays as given. Values of -1
    // and 0 pass through unchanged.
    const Case cases[] = {
        {0, 7, 3, 0, 0, 3, 0}, {0, -1, -1, -1, -1, -1, -1}, {1, 3, 2, 50, 0, 0, 0},
        {1, 7, 1, 0, 7, 1, 0}, {1, 0, 0, 0, 0, 0, 0},       {0, 200, 2, 25, 200, 2, 25},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m.AddLine(0, c.ly, c.co, c.tp, c.wd, 0, 0, 1, 1));
        // An accepted line is appended, so back() is the record of this case.
        const TDXF_Line& r = m.deLine.back();
        EXPECT_EQ(r.col, c.col);
        EXPECT_EQ(r.typ, c.typ);
        EXPECT_EQ(r.wid, c.wid);
    }
    // Per kind: points fold colour and lineweight, solids and texts colour only.
    ASSERT_TRUE(m.AddTen(0, 1, 3, 50, 0, 0, 0, 0, 1));
    EXPECT_EQ(m.deTen[0].col, 0);
    EXPECT_EQ(m.deTen[0].wid, 0);
    ASSERT_TRUE(m.AddSolid3(0, 1, 3, 0, 0, 1, 0, 0, 1));
    EXPECT_EQ(m.deSld3[0].col, 0);
    // The style passed is 2, the same number as the line type of layer 1. If texts went through
    // the line type folding, typ would come out as 0.
    ASSERT_TRUE(m.AddMojiA(0, 1, 3, 2, 9, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"f", u"t"));
    EXPECT_EQ(m.deMoji[0].col, 0);
    EXPECT_EQ(m.deMoji[0].typ, 2);  // a style index, never folded
    EXPECT_EQ(m.deMoji[0].bas, 9);
    ASSERT_TRUE(m.AddPLine(0, 1, 3, 2, 50, 0, 0, false, 3, kPts));
    EXPECT_EQ(m.dePLin[0].col + m.dePLin[0].typ + m.dePLin[0].wid, 0);
    // The insert has colour 3, line type 2 and lineweight 50, the values of layer 1, so the three
    // stored members add up to 0.
    ASSERT_TRUE(m.AddBlock(0, 1, 3, 2, 50, 0, 0, 0, 0, 1, 1));
    EXPECT_EQ(m.deBlock[0].col + m.deBlock[0].typ + m.deBlock[0].wid, 0);
    // In the AddBlock... methods that fill a definition, the first argument is the index of the
    // definition and the space follows it. Folding works here as it does outside the blocks.
    ASSERT_TRUE(m.AddBlockLine(0, 0, 1, 3, 2, 50, 0, 0, 1, 1));
    EXPECT_EQ(m.deBlockDef[0].dmLine[0].col + m.deBlockDef[0].dmLine[0].typ + m.deBlockDef[0].dmLine[0].wid, 0);
}

TEST(SaveEntities, ArcClassification) {
    // ph is the axis ratio, ps the start angle, pd the sweep and pk the tilt, all angles in
    // degrees. sa and da are the start and sweep expected in model space; the block columns differ
    // where a full turn is treated differently there.
    struct Case {
        double ph, ps, pd, pk;
        int kind;  // in model space
        double sa, da;
        int blockKind;
        double blockDa;
    };
    // With ratio 1 the tilt is added to the start and wrapped: 10 + 355 = 365 gives 5, and 350 +
    // 20 gives 10, while the sweep keeps its sign. With another ratio the start stays at 30 and
    // the tilt is kept apart in ka. A sweep of 360 or -360 becomes a circle, or an ellipse with
    // sweep 0, in model space, but inside a block it stays 360 or -360. Ratio 1 + 1e-15 and sweep
    // 1e-15 count as 1 and 0.
    const Case cases[] = {
        {1, 0, 360, 0, kEntCircle, 0, 0, kEntArc, 360},
        {1, 0, 0, 0, kEntCircle, 0, 0, kEntCircle, 0},
        {1, 0, -360, 0, kEntCircle, 0, 0, kEntArc, -360},
        {1 + 1e-15, 0, 1e-15, 0, kEntCircle, 0, 0, kEntCircle, 0},
        {1, 10, 90, 355, kEntArc, 5, 90, kEntArc, 90},
        {1, 350, -20, 20, kEntArc, 10, -20, kEntArc, -20},
        {0.5, 0, 360, 0, kEntEllipse, 0, 0, kEntEllipse, 360},
        {0.5, 30, -360, 10, kEntEllipse, 30, 0, kEntEllipse, -360},
        {0.5, 30, 45, 10, kEntEllipse, 30, 45, kEntEllipse, 45},
    };
    for (const Case& c : cases) {
        // A fresh model for each case keeps the record under test at index 0 of its list,
        // whichever list that is.
        TDXFmodel m;
        Prepare(m);
        ASSERT_TRUE(m.AddArc(0, 0, 1, 1, 0, 5, 6, 7, c.ph, c.ps, c.pd, c.pk));
        ASSERT_TRUE(m.AddBlockArc(0, 0, 0, 1, 1, 0, 5, 6, 7, c.ph, c.ps, c.pd, c.pk));
        // This has to stop the test on failure: the kind decides which list is read below, and the
        // list of another kind would be empty.
        ASSERT_EQ(m.deNo.back().tp, c.kind) << c.pd;
        EXPECT_EQ(m.deBlockDef[0].dmNo.back().tp, c.blockKind) << c.pd;
        if (c.kind == kEntArc) {
            // The start is the result of adding and wrapping angles, so it is compared with room
            // for rounding. The sweep is passed through and must match exactly.
            EXPECT_DOUBLE_EQ(m.deArc[0].sa, c.sa);
            EXPECT_EQ(m.deArc[0].da, c.da);
        }
        if (c.kind == kEntEllipse) {
            EXPECT_EQ(m.deElli[0].sa, c.sa);
            EXPECT_EQ(m.deElli[0].da, c.da);
            EXPECT_EQ(m.deElli[0].he, c.ph);
            EXPECT_EQ(m.deElli[0].ka, c.pk);
        }
        if (c.blockKind == kEntArc) {
            EXPECT_EQ(m.deBlockDef[0].dmArc[0].da, c.blockDa);
        }
        if (c.blockKind == kEntEllipse) {
            EXPECT_EQ(m.deBlockDef[0].dmElli[0].da, c.blockDa);
        }
    }
}

TEST(SaveEntities, SolidWithRepeatedLastCornerHasThreeCorners) {
    TDXFmodel m;
    Prepare(m);
    // The fourth corner differs from the third by 1e-13 in x, which counts as the same point, so a
    // three-corner solid is stored. The next call ends at (0, 1), a real fourth corner, and stays
    // a four-corner solid.
    ASSERT_TRUE(m.AddSolid4(0, 0, 1, 0, 0, 1, 0, 1, 1, 1 + 1e-13, 1));
    ASSERT_TRUE(m.AddSolid4(0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1));
    ASSERT_TRUE(m.AddBlockSolid4(0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1));
    EXPECT_EQ(m.deNo[0].tp, kEntSolid3);
    EXPECT_EQ(m.deNo[1].tp, kEntSolid4);
    // The two calls went to different lists, so the three-corner list holds just the first one.
    EXPECT_EQ(m.deSld3N(), 1);
    EXPECT_EQ(m.deSld3[0].x3, 1);
    EXPECT_EQ(m.deBlockDef[0].dmNo[0].tp, kEntSolid3);
}

TEST(SaveEntities, TextCutAndSizeClamps) {
    TDXFmodel m;
    Prepare(m);
    const std::u16string h300(300, u'a');
    // The two values after the four coordinates are width and height. A width of 0 is raised to
    // 1e-10, and a height of -3 is stored as its magnitude 3.
    ASSERT_TRUE(m.AddMoji(0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, -3, 0, 0, u"f", h300));
    EXPECT_EQ(m.deMojiN(), 1);  // one plain text
    EXPECT_EQ(m.deMoji[0].st.size(), 255u);
    EXPECT_EQ(m.deMoji[0].w, 1e-10);
    EXPECT_EQ(m.deMoji[0].h, 3);
    const std::u16string z200(200, u'字');
    ASSERT_TRUE(m.AddMojiA(0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1e12, 1e-20, 0, 0, u"f", z200));
    // A wide character counts as two against the limit of 255: 127 of them take 254, and one more
    // would need 256. The 300 narrow letters above fill all 255.
    EXPECT_EQ(m.deMoji[1].st, std::u16string(127, u'字'));
    EXPECT_EQ(m.deMoji[1].w, 1e10);
    EXPECT_EQ(m.deMoji[1].h, 1e-10);
    // Half a surrogate pair is never left behind.
    std::u16string pairs;
    // Each of these characters takes two UTF-16 units, so the text has 400 units. Cutting at 255
    // units would split the 128th pair; the result must stop at 254, which is 127 whole pairs.
    for (int i = 0; i < 200; ++i) pairs += u"\U0001F600";
    ASSERT_TRUE(m.AddBlockMoji(0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"f", pairs));
    EXPECT_EQ(m.deBlockDef[0].dmMoji[0].st.size(), 254u);
    // Dimension texts take the same cut.
    ASSERT_TRUE(m.AddDim(0, 0, 0, 0, 0, -1, 0, 0, false, false, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         0, 0, u"Standard", h300));
    EXPECT_EQ(m.deDim[0].str.size(), 255u);
    EXPECT_EQ(m.deDim[0].sst, u"Standard");
    EXPECT_EQ(m.deDim[0].bln, -1);
}

TEST(SaveEntities, VerticalAndSlantedText) {
    struct Case {
        int fl;
        bool tate, syatModel, syatBlock;
    };
    // Bit 0 of fl asks for vertical text and bit 1 for slanted text. With both set (3), model
    // space keeps the vertical flag and drops the slant, whereas a block definition keeps both.
    const Case cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, false, true, true}, {3, true, false, true}};
    for (const Case& c : cases) {
        TDXFmodel m;
        Prepare(m);
        ASSERT_TRUE(m.AddMojiA(0, 0, 1, 0, 0, c.fl, 0, 0, 1, 0, 1, 1, 0, 0, u"f", u"t"));
        ASSERT_TRUE(m.AddBlockMojiA(0, 0, 0, 1, 0, 0, c.fl, 0, 0, 1, 0, 1, 1, 0, 0, u"f", u"t"));
        EXPECT_EQ(m.deMoji[0].tate, c.tate) << c.fl;
        EXPECT_EQ(m.deMoji[0].syat, c.syatModel) << c.fl;
        EXPECT_EQ(m.deBlockDef[0].dmMoji[0].tate, c.tate) << c.fl;
        EXPECT_EQ(m.deBlockDef[0].dmMoji[0].syat, c.syatBlock) << c.fl;
    }
}

TEST(SaveEntities, PolylineVertexCount) {
    TDXFmodel m;
    Prepare(m);
    // A negative count stands for its magnitude, so -3 takes all three points. Whether the
    // polyline is closed comes from the bool before the count, not from its sign.
    ASSERT_TRUE(m.AddPLine(0, 0, 1, 1, 0, 0.5, 0.25, true, -3, kPts));
    EXPECT_EQ(m.dePLin[0].vn(), 3);
    EXPECT_TRUE(m.dePLin[0].clf);
    EXPECT_EQ(m.dePLin[0].wd1, 0.5);
    EXPECT_EQ(m.dePLin[0].v[1].a, 0.5);
    ASSERT_TRUE(m.AddPLine(0, 0, 1, 1, 0, 0, 0, false, 2, kPts));
    EXPECT_EQ(m.dePLin[1].vn(), 2);
    // A count of 4 or -4 asks for more vertices than kPts has, and 1, -1 and 0 are too few for a
    // segment. INT_MIN has no positive counterpart in int, so taking its magnitude needs care.
    for (int n : {4, -4, 1, -1, 0, INT_MIN}) EXPECT_FALSE(m.AddPLine(0, 0, 1, 1, 0, 0, 0, false, n, kPts)) << n;
    const TDXF_PLinePoint bad[2] = {{0, 0, 0}, {kNaN, 0, 0}};
    // The bad coordinate sits in the second point, so testing the first vertex alone would not be
    // enough to refuse this polyline.
    EXPECT_FALSE(m.AddPLine(0, 0, 1, 1, 0, 0, 0, false, 2, bad));
    EXPECT_EQ(m.dePLinN(), 2);
    EXPECT_EQ(m.deNoN(), 2);
}

TEST(SaveEntities, BadBlockTargets) {
    TDXFmodel m;
    Prepare(m);
    // Prepare makes one definition, so n is 1, the valid index is 0, and the loop tries -1, 1 and
    // 6.
    const int n = m.deBlockDefN();
    for (int bn : {-1, n, n + 5}) {
        EXPECT_FALSE(m.AddBlockLine(bn, 0, 0, 1, 1, 0, 0, 0, 1, 1));
        EXPECT_FALSE(m.AddBlockArc(bn, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0));
        EXPECT_FALSE(m.AddBlockTen(bn, 0, 0, 1, 0, 0, 0, 0, 0, 1));
        EXPECT_FALSE(m.AddBlockSolid3(bn, 0, 0, 1, 0, 0, 1, 0, 0, 1));
        EXPECT_FALSE(m.AddBlockSolid4(bn, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1));
        EXPECT_FALSE(m.AddBlockMoji(bn, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"f", u"t"));
        EXPECT_FALSE(m.AddBlockMojiA(bn, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"f", u"t"));
        EXPECT_FALSE(m.AddBlockImage(bn, 0, 0, 0, 0, 10, 10, 1, 1, 0, u"i.png"));
        EXPECT_FALSE(m.AddBlockPLine(bn, 0, 0, 1, 1, 0, 0, 0, false, 3, kPts));
        EXPECT_FALSE(m.AddBlockDim(bn, 0, 0, 1, 1, 0, 0, 0, 0, false, false, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, u"", u""));
        EXPECT_FALSE(m.AddBlockBlock(bn, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1));
    }
    // Inserted block: -1 is "none" outside the blocks only.
    EXPECT_FALSE(m.AddBlockBlock(0, 0, 0, 1, 1, 0, -1, 0, 0, 0, 1, 1));
    EXPECT_FALSE(m.AddBlockDim(0, 0, 0, 1, 1, 0, -1, 0, 0, false, false, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, u"", u""));
    EXPECT_FALSE(m.AddBlockBlock(0, 0, 0, 1, 1, 0, n, 0, 0, 0, 1, 1));
    // The refused calls with target 0 must leave no entry in the definition either, so this is
    // checked before something is accepted into it.
    EXPECT_EQ(m.deBlockDef[0].dmNoN(), 0);
    EXPECT_TRUE(m.AddBlock(0, 0, 1, 1, 0, -1, 0, 0, 0, 1, 1));
    EXPECT_EQ(m.deBlock[0].bln, -1);
    // The inserted index has to be -1 or below n; n itself and -2 lie just past the two ends of
    // that range.
    EXPECT_FALSE(m.AddBlock(0, 0, 1, 1, 0, n, 0, 0, 0, 1, 1));
    EXPECT_FALSE(m.AddBlock(0, 0, 1, 1, 0, -2, 0, 0, 0, 1, 1));
    EXPECT_FALSE(m.AddDim(0, 0, 1, 1, 0, n, 0, 0, false, false, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          0, 0, u"", u""));
    EXPECT_TRUE(m.AddBlockBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1));
    // Of the two accepted calls, the AddBlock with -1 is the one counted here; the AddBlockBlock
    // went into the order list of definition 0.
    EXPECT_EQ(m.deNoN(), 1);
}

// Layer, line type and space are checked where they are stored: the file
// writer reads the tables through them without a check.
TEST(SaveEntities, OutOfRangeIndicesChangeNothing) {
    TDXFmodel m;
    Prepare(m);
    struct Case {
        int sp, ly, tp;
    };
    // Each row breaks one index and keeps the other two valid. With two layers, layer 2 is the
    // first past the end; with three line types, -2 and 4 lie just outside -1 to 3. A space has no
    // upper limit here, so just negative ones are tried.
    const Case cases[] = {{0, -1, 1}, {0, 2, 1}, {0, 0, -2}, {0, 0, 4}, {-1, 0, 1}, {INT_MIN, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_FALSE(m.AddLine(c.sp, c.ly, 1, c.tp, 0, 0, 0, 1, 1));
        EXPECT_FALSE(m.AddArc(c.sp, c.ly, 1, c.tp, 0, 0, 0, 1, 1, 0, 0, 0));
        EXPECT_FALSE(m.AddPLine(c.sp, c.ly, 1, c.tp, 0, 0, 0, false, 3, kPts));
        EXPECT_FALSE(m.AddBlock(c.sp, c.ly, 1, c.tp, 0, 0, 0, 0, 0, 1, 1));
        EXPECT_FALSE(m.AddDim(c.sp, c.ly, 1, c.tp, 0, -1, 0, 0, false, false, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              0, 0, 0, 0, 0, 0, 0, u"", u""));
        EXPECT_FALSE(m.AddBlockLine(0, c.sp, c.ly, 1, c.tp, 0, 0, 0, 1, 1));
        // In the rows with a bad line type the layer and space are valid, and these kinds take no
        // line type, so the calls would rightly succeed.
        if (c.tp >= -1 && c.tp <= 3) {  // kinds without a line type
            EXPECT_FALSE(m.AddTen(c.sp, c.ly, 1, 0, 0, 0, 0, 0, 1));
            EXPECT_FALSE(m.AddSolid3(c.sp, c.ly, 1, 0, 0, 1, 0, 0, 1));
            EXPECT_FALSE(m.AddSolid4(c.sp, c.ly, 1, 0, 0, 1, 0, 1, 1, 0, 1));
            EXPECT_FALSE(m.AddMoji(c.sp, c.ly, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"f", u"t"));
            EXPECT_FALSE(m.AddImage(c.sp, c.ly, 0, 0, 10, 10, 1, 1, 0, u"i.png"));
        }
    }
    EXPECT_EQ(m.deNoN(), 0);
    EXPECT_EQ(m.deBlockDef[0].dmNoN(), 0);
    // The edges of the ranges are taken.
    EXPECT_TRUE(m.AddLine(0, 1, 1, -1, 0, 0, 0, 1, 1));
    // Space 7 is accepted although the model has no frames: the space is tested against zero
    // alone. Line type 3 is the last one of Prepare.
    EXPECT_TRUE(m.AddLine(7, 1, 1, 3, 0, 0, 0, 1, 1));
    EXPECT_EQ(m.deLine[1].spc, 7);
    // The text style is stored unchecked.
    EXPECT_TRUE(m.AddMojiA(0, 0, 1, 99, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"f", u"t"));
}

TEST(SaveEntities, NonFiniteValuesChangeNothing) {
    TDXFmodel m;
    Prepare(m);
    // The bad value moves from call to call, through coordinates, sweep, axis ratio, sizes and
    // scale, so a check that covers coordinates alone fails here.
    for (const double bad : {kNaN, kInf, -kInf}) {
        EXPECT_FALSE(m.AddLine(0, 0, 1, 1, 0, bad, 0, 1, 1));
        EXPECT_FALSE(m.AddArc(0, 0, 1, 1, 0, 0, 0, 1, 1, 0, bad, 0));
        EXPECT_FALSE(m.AddArc(0, 0, 1, 1, 0, 0, 0, 1, bad, 0, 0, 0));
        EXPECT_FALSE(m.AddTen(0, 0, 1, 0, 0, 0, 0, 0, bad));
        EXPECT_FALSE(m.AddSolid3(0, 0, 1, 0, 0, 1, 0, 0, bad));
        EXPECT_FALSE(m.AddSolid4(0, 0, 1, 0, 0, 1, 0, 1, 1, bad, 1));
        // An infinite width is refused, not clamped to 1e10 like the finite 1e12 in the clamp
        // test, so the finiteness check has to come before the clamping.
        EXPECT_FALSE(m.AddMoji(0, 0, 1, 0, 0, 0, 0, 0, 1, 0, bad, 1, 0, 0, u"f", u"t"));
        EXPECT_FALSE(m.AddMojiA(0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, bad, u"f", u"t"));
        EXPECT_FALSE(m.AddImage(0, 0, 0, 0, 10, 10, bad, 1, 0, u"i.png"));
        EXPECT_FALSE(m.AddPLine(0, 0, 1, 1, 0, bad, 0, false, 3, kPts));
        EXPECT_FALSE(m.AddDim(0, 0, 1, 1, 0, -1, 0, 0, false, false, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, bad,
                              0, 0, 0, 0, u"", u""));
        EXPECT_FALSE(m.AddBlock(0, 0, 1, 1, 0, 0, 0, 0, 0, bad, 1));
        EXPECT_FALSE(m.AddBlockArc(0, 0, 0, 1, 1, 0, 0, bad, 1, 1, 0, 0, 0));
    }
    EXPECT_EQ(m.deNoN(), 0);
    EXPECT_EQ(m.deBlockDef[0].dmNoN(), 0);
}

TEST(SaveEntities, ImagesNeedAPixelSize) {
    TDXFmodel m;
    Prepare(m);
    // NaN is refused along with 0 and negative sizes. A test for size <= 0 would let it through,
    // since comparisons with NaN are false.
    for (const double bad : {0.0, -4.0, kNaN}) {
        EXPECT_FALSE(m.AddImage(0, 0, 0, 0, bad, 10, 1, 1, 0, u"i.png"));
        EXPECT_FALSE(m.AddImage(0, 0, 0, 0, 10, bad, 1, 1, 0, u"i.png"));
    }
    ASSERT_TRUE(m.AddImage(2, 1, 5, 6, 640, 480, 64, 48, 30, u"i.png"));
    ASSERT_TRUE(m.AddBlockImage(0, 0, 0, 0, 0, 1, 1, 1, 1, 0, u"j.png"));
    const TDXF_Image& r = m.deImag[0];
    EXPECT_EQ(r.spc, 2);
    EXPECT_EQ(r.lay, 1);
    EXPECT_EQ(r.ix, 640);
    EXPECT_EQ(r.sy, 48);
    EXPECT_EQ(r.a, 30);
    EXPECT_EQ(r.fna, u"i.png");
    // A new image has handle 0; adding it assigns none.
    EXPECT_EQ(r.hnd, 0);
    EXPECT_EQ(m.deNo[0].tp, kEntImage);
}

TEST(SaveEntities, DrawingOrderFollowsTheCalls) {
    TDXFmodel m;
    Prepare(m);
    m.AddLine(0, 0, 1, 1, 0, 0, 0, 1, 1);
    m.AddArc(0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0);
    m.AddLine(1, 0, 1, 1, 0, 0, 0, 1, 1);
    m.AddLine(0, 9, 1, 1, 0, 0, 0, 1, 1);  // refused: leaves no entry
    m.AddBlock(0, 0, 1, 1, 0, 0, 1, 2, 3, 4, 5);
    ASSERT_EQ(m.deNoN(), 4);
    const TDXF_EntNo want[] = {{kEntLine, 0}, {kEntCircle, 0}, {kEntLine, 1}, {kEntBlock, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.deNo[i].tp, want[i].tp);
        EXPECT_EQ(m.deNo[i].no, want[i].no);
    }
    const TDXF_Block& b = m.deBlock[0];
    EXPECT_EQ(b.x, 1);
    EXPECT_EQ(b.a, 3);
    EXPECT_EQ(b.by, 5);
}
