// Dimension groups of the export: which groups are diameters, radii, angles
// and lengths, what the tests leave in the work records, the filing and the
// dense "*D" numbering, the entries taken and given back, broken input, and
// the time taken by very many or very large groups.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <random>

#include "dxfwrite/SaveChecks.h"

#include "dxfwrite/tests/JwDimFixtures.h"

namespace {

using namespace DimTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Base of the tests that need one shared document. Tests that go through many cases build a fresh
// TJwwData inside the loop instead, so that positions and group rows start at zero for each case.
class DimGroups : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunState();
        doc.DataDefaultSet();
        // The groups' entries are written into their blocks in the pens'
        // colours.
        CreateGraAtt();
    }
    // Several tests create a model with NewModel and leave it, so it is freed here. This also runs
    // after tests that never created one.
    void TearDown() override {
        FreeSaveDXFmodel();
        ResetRunState();
    }
    // Files every entry of the main list under its own group number.
    void FileAll(TExport& ex) {
        // p is the position in the draw order, and that is what GAttAdd receives; e.EntNo is the
        // index within the kind's own list and serves here just to look up lGroup. An entry of a
        // kind not listed goes under group 0. The indices are not checked, so call this before
        // adding broken entries.
        for (int p = 0; p < doc.n1(); ++p) {
            const TEntJwwNo& e = doc.EntNo[static_cast<std::size_t>(p)];
            uint32_t g = 0;
            switch (e.EntType) {
                case kJwwLine: g = doc.EntLine[static_cast<std::size_t>(e.EntNo)].att.lGroup; break;
                case kJwwEnko: g = doc.EntEnko[static_cast<std::size_t>(e.EntNo)].att.lGroup; break;
                case kJwwTen: g = doc.EntTen[static_cast<std::size_t>(e.EntNo)].att.lGroup; break;
                case kJwwMoji: g = doc.EntMoji[static_cast<std::size_t>(e.EntNo)].att.lGroup; break;
                case kJwwSunpo: g = doc.EntSunpo[static_cast<std::size_t>(e.EntNo)].att.lGroup; break;
                case kJwwSolid: g = doc.EntSolid[static_cast<std::size_t>(e.EntNo)].att.lGroup; break;
                default: break;
            }
            ex.GAttAdd(static_cast<int>(g), -1, p);
        }
    }
    TJwwData doc;
    // Declared after doc because it is bound to it, and members are initialised in order of
    // declaration. The -1 selects the main list, where other builders are given a definition's
    // index.
    TBuilder main{doc, -1};
};

// The strokes at each end are stored once from the tip outwards and once towards it, for example
// (0, 0) to (3, 1) and (3, -1) to (0, 0). Either point of a stroke may therefore be the one that
// touches the line's end.
TEST_F(DimGroups, DiameterWithTwoStrokesAtEachEnd) {
    const int l = main.Line(5, 0, 0, 100, 0);
    const int s1 = main.Line(5, 0, 0, 3, 1);
    const int s2 = main.Line(5, 3, -1, 0, 0);
    const int s3 = main.Line(5, 100, 0, 97, 1);
    const int s4 = main.Line(5, 97, -1, 100, 0);
    const int t = main.Text(5, u"φ100", 40, 2, 60, 2);
    TExport ex(doc);
    FileAll(ex);
    ASSERT_EQ(doc.gaN(), 1);
    ASSERT_TRUE(ex.IsGroupDimDia(0));
    const auto& d = doc.dd;
    // The builder calls return the new entry's position in the draw order, and the work record
    // holds the same positions, so they compare directly across kinds.
    EXPECT_EQ(d.idl, l);
    EXPECT_EQ(d.idm, t);
    EXPECT_EQ(d.ar1c, 9);
    EXPECT_EQ(d.ar2c, 9);
    EXPECT_EQ(d.ida1, s1);
    EXPECT_EQ(d.ida2, s2);
    EXPECT_EQ(d.ida3, s3);
    EXPECT_EQ(d.ida4, s4);
    EXPECT_EQ(d.ide1, -1);
    EXPECT_EQ(d.ar, 1);
    EXPECT_EQ(d.ar1d, 1);
    EXPECT_EQ(d.mj.str, u"φ100");
    // The radius test fills the same record doc.dd as the diameter test. Asking for the other
    // kinds must wait until d has been read.
    EXPECT_FALSE(ex.IsGroupDimRad(0));
    EXPECT_FALSE(ex.IsGroupDimAng(0));
}

// Each case puts a single entity beside the same diameter line from (0, 0) to (100, 0). The group
// stays a diameter whether or not that entity counts as an arrowhead; just the code and position
// at the first end change. The last case shows that 1e-11 off the end is already too far.
TEST_F(DimGroups, ArrowheadCodesByEntityAtTheFirstEnd) {
    struct Case {
        const char* what;
        std::function<int(TBuilder&)> put;
        int code;  // at the first end; -1 not an arrowhead
    } cases[] = {
        {"stroke", [](TBuilder& b) { return b.Line(5, 3, 1, 0, 0); }, 9},
        {"whole circle by flag", [](TBuilder& b) { return b.Arc(5, 0, 0, 1, 0, 90, 1, 1); }, 4},
        {"whole circle by sweep", [](TBuilder& b) { return b.Arc(5, 0, 0, 1, 0, 360); }, 4},
        {"circle of sweep 0", [](TBuilder& b) { return b.Arc(5, 0, 0, 1, 30, 0); }, 4},
        {"arc, not whole", [](TBuilder& b) { return b.Arc(5, 0, 0, 1, 0, 90); }, -1},
        {"temporary point", [](TBuilder& b) { return b.Ten(5, 0, 0, 1); }, 4},
        {"point", [](TBuilder& b) { return b.Ten(5, 0, 0); }, 7},
        {"symbol point code 3", [](TBuilder& b) { return b.Ten(5, 0, 0, 0, 100, 3); }, 3},
        {"symbol point code 1", [](TBuilder& b) { return b.Ten(5, 0, 0, 0, 100, 1); }, 7},
        {"line-like solid", [](TBuilder& b) { return b.Solid(5, 0, 0, 3, 1, 3, 1, 0, 0); }, 9},
        {"triangle solid", [](TBuilder& b) { return b.Solid(5, 3, 1, 0, 0, 3, -1, 3, -1); }, 6},
        {"quadrilateral solid, far corner", [](TBuilder& b) { return b.Solid(5, 3, 1, 4, 1, 4, -1, 0, 0); }, 6},
        {"circular solid centred there", [](TBuilder& b) { return b.Solid(5, 0, 0, 1, 1, 0, 0, 0, 0, 101); }, 7},
        {"point off the end", [](TBuilder& b) { return b.Ten(5, 1e-11, 0); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJwwData d;
        d.DataDefaultSet();
        TBuilder b{d, -1};
        b.Line(5, 0, 0, 100, 0);
        b.Text(5, u"φ100", 40, 2, 60, 2);
        const int a = c.put(b);
        TExport ex(d);
        for (int p = 0; p < d.n1(); ++p) ex.GAttAdd(5, -1, p);
        ASSERT_TRUE(ex.IsGroupDimDia(0));
        // A case of -1 means that nothing was accepted, which the record shows as code 0 with
        // position -1.
        EXPECT_EQ(d.dd.ar1c, c.code < 0 ? 0 : c.code);
        EXPECT_EQ(d.dd.ida1, c.code < 0 ? -1 : a);
        EXPECT_EQ(d.dd.ar2c, 0);
    }
}

// The sign in the text is enough by itself: "φ25" is a diameter with flags 0. Bare digits need the
// flags: "25" is a diameter with 0x4210 and a radius with 0x4110, and "30" on an arc is an angle
// with 0x4410. Two kind bits together, as in 0x4110 | 0x0400, give no kind.
TEST_F(DimGroups, TextDecidesTheKind) {
    struct Case {
        std::u16string text;
        uint16_t flags;
        // Chooses the entity the text is paired with: an arc for the angle cases, a straight line
        // for the others.
        bool arc;
        bool dia, rad, ang, lin;
    } cases[] = {
        {u"φ25", 0, false, true, false, false, false},
        {u"25", 0x4210, false, true, false, false, false},
        {u"R25", 0, false, false, true, false, false},
        {u"Ｒ25", 0, false, false, true, false, false},
        {u"25", 0x4110, false, false, true, false, false},
        // Digits flagged as a length, none of 0x0100, 0x0200, 0x0400.
        {u"100", 0x4010, false, false, false, false, true},
        {u"100", 0x4110 | 0x0400, false, false, false, false, false},
        {u"100", 0, false, false, false, false, false},
        {u"30°", 0, true, false, false, true, false},
        {u"30ﾟ", 0, true, false, false, true, false},
        {u"30", 0x4410, true, false, false, true, false},
        {u"30", 0, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The flags belong in the label because the same text comes back with other flags, such as
        // "100" with 0x4010, 0x4510 and 0.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " " + std::to_string(c.flags));
        TJwwData d;
        d.DataDefaultSet();
        TBuilder b{d, -1};
        if (c.arc)
            b.Arc(5, 0, 0, 50, 10, 30);
        else
            b.Line(5, 0, 0, 100, 0);
        b.Text(5, c.text, 40, 2, 60, 2, c.flags);
        TExport ex(d);
        for (int p = 0; p < d.n1(); ++p) ex.GAttAdd(5, -1, p);
        // Every kind is asked of the same row, so a case also fails when a group answers to a
        // second kind besides the expected one.
        EXPECT_EQ(ex.IsGroupDimDia(0), c.dia);
        EXPECT_EQ(ex.IsGroupDimRad(0), c.rad);
        EXPECT_EQ(ex.IsGroupDimAng(0), c.ang);
        EXPECT_EQ(ex.IsGroupDimLin(0), c.lin);
    }
}

// The line and the text would make a diameter together, but their group numbers 5 and 6 put them
// in separate rows. Recognition must not reach across rows.
TEST_F(DimGroups, HalfGroupsAreNoDimensions) {
    main.Line(5, 0, 0, 100, 0);   // a line without text
    main.Text(6, u"φ100", 40, 2, 60, 2);  // a text without line
    TExport ex(doc);
    FileAll(ex);
    ASSERT_EQ(doc.gaN(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_FALSE(ex.IsGroupDimDia(row)) << row;
        EXPECT_FALSE(ex.IsGroupDimRad(row)) << row;
        EXPECT_FALSE(ex.IsGroupDimAng(row)) << row;
        EXPECT_FALSE(ex.IsGroupDimLin(row)) << row;
    }
}

// The line runs from (0, 0) to (50, 0) and the other line carries on from (0, 0) to (-10, 0). The
// ends are exchanged so that the continuing side becomes the second: x1 is 50, x2 is 0, and the
// continuation is found as ide2, not ide1.
TEST_F(DimGroups, RadiusWithItsContinuingLineAtTheFirstEndIsTurnedRound) {
    const int l = main.Line(5, 0, 0, 50, 0);
    const int e = main.Line(5, -10, 0, 0, 0);   // continues beyond (0, 0)
    const int s = main.Line(5, 47, 1, 50, 0);   // a stroke at (50, 0)
    main.Text(5, u"R50", 20, 2, 30, 2);
    TExport ex(doc);
    FileAll(ex);
    ASSERT_FALSE(ex.IsGroupDimDia(0));
    ASSERT_TRUE(ex.IsGroupDimRad(0));
    const auto& d = doc.dd;
    EXPECT_EQ(d.idl, l);
    EXPECT_EQ(d.ide1, -1);
    EXPECT_EQ(d.ide2, e);
    EXPECT_EQ(d.x1, 50);
    EXPECT_EQ(d.x2, 0);
    // The outer points: x4 is the far end of the continuing line, while x3 falls back to the
    // line's own end at 50 because nothing continues there.
    EXPECT_EQ(d.x4, -10);
    EXPECT_EQ(d.x3, 50);
    // The arrowheads are looked for at the exchanged ends.
    EXPECT_EQ(d.ar1c, 9);
    EXPECT_EQ(d.ida1, s);
    EXPECT_EQ(d.ar2c, 0);
}

// Arcs are given by start and sweep, so 30 with sweep 60 ends at 90. The continuing arcs move the
// outer angles: the one from 10 to 30 gives ae1 = 10, and the one from 90 over 20 degrees gives
// ae2 = 110.
TEST_F(DimGroups, AngleArcsContinuingAndTheRestOfTheCircle) {
    const int a = main.Arc(5, 10, 20, 50, 30, 60);     // 30 to 90
    // 90 plus 300 is 390, that is 30 again, so this arc touches both ends of the measured one. It
    // stands before c2 in the list, so a search that took the first arc starting at 90 would
    // wrongly pick it.
    main.Arc(5, 10, 20, 50, 90, 300);                   // 90 on to 30: the rest
    const int c2 = main.Arc(5, 10, 20, 50, 90, 20);     // continues after 90
    const int c1 = main.Arc(5, 10, 20, 50, 10, 20);     // continues before 30
    // Stored from radius 60 inwards to radius 40, while h2 is stored from 45 outwards to 55. The
    // record must give the inner point first for both, which means exchanging the points of h1
    // alone.
    const int h1 = main.Line(5, 10 + 60 * std::cos(30 * kRad), 20 + 60 * std::sin(30 * kRad),
                             10 + 40 * std::cos(30 * kRad), 20 + 40 * std::sin(30 * kRad));
    const int h2 = main.Line(5, 10, 20 + 45, 10, 20 + 55);
    main.Text(5, u"60°", 0, 80, 20, 80);
    TExport ex(doc);
    FileAll(ex);
    ASSERT_TRUE(ex.IsGroupDimAng(0));
    const auto& c = doc.dc;
    EXPECT_EQ(c.idc, a);
    EXPECT_NEAR(c.sa, 30, 1e-9);
    EXPECT_NEAR(c.ea, 90, 1e-9);
    EXPECT_NEAR(c.x1, 10 + 50 * std::cos(30 * kRad), 1e-9);
    EXPECT_NEAR(c.y2, 70, 1e-9);
    EXPECT_EQ(c.ide1, c1);
    EXPECT_EQ(c.ide2, c2);
    EXPECT_NEAR(c.ae1, 10, 1e-9);
    EXPECT_NEAR(c.ae2, 110, 1e-9);
    // The extension lines, the point nearer the centre first.
    EXPECT_EQ(c.idh1, h1);
    EXPECT_NEAR(c.h1x1, 10 + 40 * std::cos(30 * kRad), 1e-9);
    EXPECT_EQ(c.idh2, h2);
    EXPECT_NEAR(c.h2y1, 65, 1e-9);
}

// The flatness is compared with a tolerance: 1 + 1e-13 is a different double from 1 and still
// passes, while 0.5 is refused.
TEST_F(DimGroups, AnArcOfFlatnessOtherThanOneIsNoDimensionArc) {
    main.Arc(5, 0, 0, 50, 30, 60, 0.5);
    main.Text(5, u"60°", 0, 80, 20, 80);
    main.Arc(6, 0, 0, 50, 30, 60, 1 + 1e-13);
    main.Text(6, u"60°", 0, 80, 20, 80);
    TExport ex(doc);
    FileAll(ex);
    EXPECT_FALSE(ex.IsGroupDimAng(0));
    EXPECT_TRUE(ex.IsGroupDimAng(1));
}

// The angle is the one between the extension line and the dimension line, which lies along x. The
// accepted range runs from 45 to 135 with both limits included; 44.99 and 135.01 fall outside. A
// refused line does not spoil the group, which stays a linear dimension.
TEST_F(DimGroups, ExtensionLinesOfALinearDimensionByTheirAngle) {
    struct Case {
        double deg;
        bool ext;
    } cases[] = {{30, false}, {44.99, false}, {45, true}, {60, true}, {90, true}, {135, true}, {135.01, false},
                 {150, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deg);
        TJwwData d;
        d.DataDefaultSet();
        TBuilder b{d, -1};
        b.Line(5, 0, 0, 100, 0);
        b.Text(5, u"100", 40, 2, 60, 2, 0x4010);
        const double ux = std::cos(c.deg * kRad), uy = std::sin(c.deg * kRad);
        // Through the second end, the foot between its ends.
        const int h = b.Line(5, 100 - 5 * ux, -5 * uy, 100 + 10 * ux, 10 * uy);
        TExport ex(d);
        for (int p = 0; p < d.n1(); ++p) ex.GAttAdd(5, -1, p);
        ASSERT_TRUE(ex.IsGroupDimLin(0));
        EXPECT_EQ(d.dl.idh1, -1);
        EXPECT_EQ(d.dl.idh2, c.ext ? h : -1);
        if (c.ext) {
            EXPECT_DOUBLE_EQ(d.dl.h2x1, 100 - 5 * ux);
        } else {
            // Without it the line's own end stands for it.
            EXPECT_EQ(d.dl.h2x1, 100);
            EXPECT_EQ(d.dl.h2y1, 0);
        }
    }
}

// One entity supplies both the line and the text, so idl and idm hold the same position.
TEST_F(DimGroups, ALinearDimensionFromAPlainDimensionEntity) {
    const int u = main.Sunpo(5, 0, 0, 80, 0, u"80");
    // The digits "80" carry no sign, so the length flag has to be set on the dimension's own text.
    // back() is the entity added just above.
    doc.EntSunpo.back().Moji.att.sFlg = 0x4010;
    const int h1 = main.Line(5, 0, -10, 0, 2);
    const int h2 = main.Line(5, 80, 2, 80, -10);
    TExport ex(doc);
    FileAll(ex);
    ASSERT_TRUE(ex.IsGroupDimLin(0));
    EXPECT_EQ(doc.dl.idl, u);
    EXPECT_EQ(doc.dl.idm, u);
    EXPECT_EQ(doc.dl.idh1, h1);
    EXPECT_EQ(doc.dl.idh2, h2);
    EXPECT_EQ(doc.dl.h2x1, 80);
    EXPECT_EQ(doc.dl.h2y1, 2);
}

// Each group would be recognised but for one value, and each case asks for the kind its text
// names. A false answer can therefore come from that value alone.
TEST_F(DimGroups, PointsThatAreNotFiniteMakeNoDimension) {
    struct Case {
        const char* what;
        std::function<void(TBuilder&)> put;
        std::function<bool(TExport&)> test;
    } cases[] = {
        {"diameter line end NaN",
         [](TBuilder& b) {
             b.Line(5, 0, 0, kNaN, 0);
             b.Text(5, u"φ1", 0, 2, 10, 2);
         },
         [](TExport& e) { return e.IsGroupDimDia(0); }},
        {"radius continuing line to infinity",
         [](TBuilder& b) {
             b.Line(5, 0, 0, 10, 0);
             // The measured line itself is finite here. A continuing line that runs to infinity is
             // enough to refuse the whole group.
             b.Line(5, 10, 0, kInf, 0);
             b.Text(5, u"R1", 0, 2, 10, 2);
         },
         [](TExport& e) { return e.IsGroupDimRad(0); }},
        {"text point infinite",
         [](TBuilder& b) {
             b.Line(5, 0, 0, 10, 0);
             b.Text(5, u"10", 0, 2, kInf, 2, 0x4010);
         },
         [](TExport& e) { return e.IsGroupDimLin(0); }},
        {"arc centre NaN",
         [](TBuilder& b) {
             b.Arc(5, kNaN, 0, 5, 0, 30);
             b.Text(5, u"30°", 0, 2, 10, 2);
         },
         [](TExport& e) { return e.IsGroupDimAng(0); }},
        {"arc radius infinite",
         [](TBuilder& b) {
             b.Arc(5, 0, 0, kInf, 0, 30);
             b.Text(5, u"30°", 0, 2, 10, 2);
         },
         [](TExport& e) { return e.IsGroupDimAng(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJwwData d;
        d.DataDefaultSet();
        TBuilder b{d, -1};
        c.put(b);
        TExport ex(d);
        for (int p = 0; p < d.n1(); ++p) ex.GAttAdd(5, -1, p);
        EXPECT_FALSE(c.test(ex));
    }
}

// A bad entry inside a group is passed over and does not disqualify it: row 0 still answers as a
// diameter after two unusable entries have been added to it.
TEST_F(DimGroups, BrokenRecordsAndEntriesAnswerFalse) {
    main.Line(5, 0, 0, 10, 0);
    main.Text(5, u"φ10", 0, 2, 10, 2);
    TExport ex(doc);
    FileAll(ex);
    ex.GAttAdd(5, -1, 99);          // an entry beyond the list
    // Added after FileAll, which would otherwise read EntLine at 1000. The entry is filed by hand
    // instead, under its position at the end of the list.
    doc.EntNo.push_back({kJwwLine, 1000});  // a kind's index beyond its list
    ex.GAttAdd(5, -1, doc.n1() - 1);
    EXPECT_TRUE(ex.IsGroupDimDia(0));
    EXPECT_FALSE(ex.IsGroupDimDia(-1));
    // Row 1 is just past the end at this point. The check has to stay above the push_backs below,
    // which create that row.
    EXPECT_FALSE(ex.IsGroupDimDia(1));
    doc.ga.push_back(TGroupAttrField{9, 7, 0, -1, 1, {0}});  // a definition that does not exist
    doc.ga.push_back(TGroupAttrField{8, -1, 0, -1, 0, {}});  // no entries
    EXPECT_FALSE(ex.IsGroupDimLin(1));
    EXPECT_FALSE(ex.IsGroupDimDia(2));
    EXPECT_EQ(ex.GAttFind(9), 1);  // the index follows a table grown behind it
}

// Reached definitions are filed before the main list, so group 3 gets row 0 although its
// definition's entries sit apart from the main list. The main rows follow in draw order. The dense
// numbers go to recognised groups alone: 11 is a lone line and gets -1, so the next group
// continues with 2.
TEST_F(DimGroups, FilingNumberingBlocksAndTakenEntries) {
    SaveTest::NewModel(1);
    // A definition some insert reaches, holding a diameter group 3.
    const int bd = AddRefDef(doc, u"PART", 1);
    TBuilder blk{doc, bd};
    blk.Line(3, 0, 0, 10, 0);
    blk.Text(3, u"φ10", 2, 1, 8, 1);
    // Not reached: its groups take no part.
    const int nd = AddRefDef(doc, u"LOOSE", 2);
    doc.EntBlockDef[static_cast<std::size_t>(nd)].ref_flag = false;
    TBuilder loose{doc, nd};
    loose.Line(4, 0, 0, 10, 0);
    loose.Text(4, u"φ10", 2, 1, 8, 1);
    // Main list: 10 a dimension, 11 none, an SXF dimension, 12 a dimension,
    // and 3 again (its group lives in the definition).
    main.Line(10, 0, 0, 100, 0);
    main.Text(10, u"R100", 40, 2, 60, 2);
    main.Line(11, 0, 50, 100, 50);
    // Although it carries group 11, the SXF dimension is not joined to that row. It gets a row of
    // its own with number 0 and itself as sole entry.
    const int sxf = main.Sunpo(11, 0, -50, 100, -50, u"100", true);
    main.Line(12, 0, 80, 100, 80);
    main.Text(12, u"100", 40, 82, 60, 82, 0x4010);
    // Group 3 already has its row in the definition, so this line neither opens a second row nor
    // is taken with the first.
    const int again = main.Line(3, 0, 90, 10, 90);
    main.Text(0, u"ungrouped", 0, 95, 20, 95);
    main.Text(13, u"", 5, 5, 5, 5);  // a text of one point is not filed
    main.Text(13, u"^@BMpic.bmp,10", 0, 0, 10, 0);  // nor an image
    // Taking an entry changes its kind in the list, so this snapshot is what the release at the
    // end is measured against.
    const auto before = Kinds(doc);

    TExport ex(doc);
    ex.DXFOutDimGroups();
    struct Want {
        int no, bn, dn;
    } want[] = {{3, bd, 0}, {10, -1, 1}, {11, -1, -1}, {0, -1, 2}, {12, -1, 3}};
    ASSERT_EQ(doc.gaN(), 5);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(doc.ga[static_cast<std::size_t>(k)].no, want[k].no);
        EXPECT_EQ(doc.ga[static_cast<std::size_t>(k)].bn, want[k].bn);
        EXPECT_EQ(doc.ga[static_cast<std::size_t>(k)].dn, want[k].dn);
    }
    EXPECT_EQ(doc.ga[3].id, std::vector<int32_t>{sxf});
    EXPECT_EQ(ex.GAttFind(3), 0);
    EXPECT_EQ(ex.GAttFind(12), 4);
    EXPECT_EQ(ex.GAttFind(99), -1);
    const TDXFmodel& m = *SaveDXFmodel;
    for (int n = 0; n < 4; ++n) EXPECT_GE(m.GetBlockIdx(u"*D" + IntToStrZ(n)), 0) << n;
    EXPECT_LT(m.GetBlockIdx(u"*D4"), 0);
    // The look-up by name does not prove the spelling, since it ignores case. The stored name is
    // read to show that the leading star was kept.
    EXPECT_EQ(m.deBlockDef[static_cast<std::size_t>(m.GetBlockIdx(u"*D0"))].nam, u"*D0");

    // Taken: the recognised groups' entries; the rest keep their kinds.
    const auto kinds = [&](const std::vector<TEntJwwNo>& no) {
        std::vector<int32_t> k;
        for (const auto& e : no) k.push_back(e.EntType);
        return k;
    };
    // A taken entry has its kind negated: the line and text of groups 10 and 12 become -1 and -4,
    // and the SXF dimension -5. The line of group 11, the repeated group 3 and the texts that were
    // not filed stay positive.
    EXPECT_EQ(kinds(doc.EntNo), (std::vector<int32_t>{-1, -4, 1, -5, -1, -4, 1, 4, 4, 4}));
    EXPECT_EQ(kinds(doc.EntBlockDef[0].mNo), (std::vector<int32_t>{-1, -4}));
    // The definition that no insert reaches keeps its kinds, although its line and text would make
    // a diameter.
    EXPECT_EQ(kinds(doc.EntBlockDef[1].mNo), (std::vector<int32_t>{1, 4}));
    EXPECT_GT(doc.EntNo[static_cast<std::size_t>(again)].EntType, 0);

    // Release turns the kinds back and also empties the table and its index, so a group number
    // that was known before is no longer found.
    ex.ReleaseDimGroups();
    EXPECT_EQ(Kinds(doc), before);
    EXPECT_EQ(doc.gaN(), 0);
    EXPECT_EQ(ex.GAttFind(3), -1);
}

// The first group fails and the second succeeds. The failed group gets dn = -1 and keeps its
// entries, so they can still be written as plain entities, but its number is used up: the second
// group gets 1, not 0.
TEST_F(DimGroups, AGroupWhoseBlockCannotBeMadeIsNotTaken) {
    SaveTest::NewModel(1);
    main.Line(10, 0, 0, 100, 0);
    main.Text(10, u"R100", 40, 2, 60, 2);
    main.Line(12, 0, 80, 100, 80);
    main.Text(12, u"R100", 40, 82, 60, 82);
    // "*D0" taken already by a block the look-up cannot tell from the
    // group's: the group's block gets another name and is not found.
    SaveDXFmodel->AddBlockDef(u"*D0", -1);
    const auto before = Kinds(doc);
    TExport ex(doc);
    ex.DXFOutDimGroups();
    EXPECT_EQ(doc.ga[0].dn, -1);
    EXPECT_EQ(doc.ga[1].dn, 1);
    EXPECT_GT(doc.EntNo[0].EntType, 0);
    EXPECT_GT(doc.EntNo[1].EntType, 0);
    EXPECT_LT(doc.EntNo[2].EntType, 0);
    // No DIMENSION refers to a block of another group.
    for (auto& l : doc.EntLgrp) l.adScale = 1;
    SaveDXFmodel->deLgp.fill(TDXF_LGroup{0, 1, 0, 0});
    CreateGraAtt();
    for (int i = 0; i < 256; ++i) SaveDXFmodel->AddLayer(u"L" + IntToStrZ(i), 7, 1, 0, true, true);
    ex.DXFOutGroup(-1, -1, 0, 0);
    // Both groups are radii, yet one DIMENSION comes out. It must point to "*D1"; pointing to
    // "*D0" would show the block that was there before.
    ASSERT_EQ(SaveDXFmodel->deDimN(), 1);
    EXPECT_EQ(SaveDXFmodel->deDim[0].bln, SaveDXFmodel->GetBlockIdx(u"*D1"));
    ex.ReleaseDimGroups();
    EXPECT_EQ(Kinds(doc), before);
}

// CPU seconds of the process.
double Cpu() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Two opposite loads: half a million rows of one entry, then one row of half a million entries.
// Scanning all earlier rows for each new entry would take about 1.25e11 steps in the first load,
// far beyond the limit. The limit of 30 seconds is wide so that just such growth trips it.
TEST_F(DimGroups, ManyGroupsAndOneHugeGroupTakeLinearTime) {
    constexpr int kN = 500000;
    CreateGraAtt();
    {
        // Every entity a group of its own.
        for (int i = 0; i < kN; ++i) main.Line(static_cast<uint32_t>(i + 1), i, 0, i, 10);
        SaveTest::NewModel(1);
        TExport ex(doc);
        // The clock starts after the document has been built, so that building it does not count
        // towards the limit.
        const double t0 = Cpu();
        ex.DXFOutDimGroups();
        ex.DXFOutGroup(-1, -1, 0, 0);
        const double t = Cpu() - t0;
        EXPECT_EQ(doc.gaN(), kN);
        EXPECT_LT(t, 30.0) << "many groups";
        RecordProperty("many_groups_cpu_s", std::to_string(t));
        ex.ReleaseDimGroups();
    }
    {
        // One diameter group of half a million lines.
        TJwwData d;
        d.DataDefaultSet();
        for (auto& l : d.EntLgrp) l.adScale = 1;
        TBuilder b{d, -1};
        b.Line(7, 0, 0, 1000, 0);
        // Every stroke touches the first end at (0, 0), so each is a candidate arrowhead. Their
        // far ends differ by 1e-6 in y, from about 1 to 1.5, which keeps them from being the same
        // line.
        for (int i = 1; i < kN; ++i) b.Line(7, 0, 0, 3, 1 + i * 1e-6);
        b.Text(7, u"φ1000", 400, 2, 600, 2);
        SaveTest::NewModel(1);
        for (int i = 0; i < 256; ++i) SaveDXFmodel->AddLayer(u"L" + IntToStrZ(i), 7, 1, 0, true, true);
        SaveDXFmodel->deLgp.fill(TDXF_LGroup{0, 1, 0, 0});
        TExport ex(d);
        const double t0 = Cpu();
        ex.DXFOutDimGroups();
        ex.DXFOutGroup(-1, -1, 0, 0);
        const double t = Cpu() - t0;
        ASSERT_EQ(d.gaN(), 1);
        EXPECT_EQ(d.ga[0].dn, 0);
        EXPECT_EQ(SaveDXFmodel->deDimN(), 1);
        EXPECT_LT(t, 30.0) << "one huge group";
        RecordProperty("huge_group_cpu_s", std::to_string(t));
    }
}

}  // namespace

namespace {

// The second argument tells the origin: with -1 "*D0" stays as it is, with 3 its star becomes an
// underscore. A bare "*" is changed even with -1. The look-up of "*d0" ignores case and must find
// the first block, not the renamed one.
TEST(DimBlockNames, OnlyTheWritersOwnBlocksKeepAnAnonymousName) {
    SaveTest::NewModel(1);
    TDXFmodel& m = *SaveDXFmodel;
    const int d = m.AddBlockDef(u"*D0", -1);
    const int u = m.AddBlockDef(u"*D0", 3);  // a drawing's own block
    const int e = m.AddBlockDef(u"*", -1);
    EXPECT_EQ(m.deBlockDef[static_cast<std::size_t>(d)].nam, u"*D0");
    EXPECT_EQ(m.deBlockDef[static_cast<std::size_t>(u)].nam, u"_D0");
    EXPECT_EQ(m.deBlockDef[static_cast<std::size_t>(e)].nam, u"_");
    EXPECT_EQ(m.GetBlockIdx(u"*d0"), d);
    FreeSaveDXFmodel();
}

}  // namespace

namespace {

// Broken drawings: draw-order entries of any kind pointing anywhere, values
// that are not finite, definitions reached or not. The group steps read
// nothing outside a list, write no value that is not finite, and give every
// kind back.
TEST(DimGroupsBroken, RandomDocumentsLeaveNoTraceAndNoBadValue) {
    // This test has no fixture, so it sets up the run state itself and resets it again at the end.
    ResetRunState();
    SetStartupDrawingValues();
    CreateGraAtt();
    // The fixed seed repeats the same documents from run to run. Another compiler may still build
    // different ones, because the order in which several val() arguments of one call are evaluated
    // is not fixed.
    std::mt19937 rng(41);
    const double odd[] = {0, 1, 10, -10, 1e300, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    const auto val = [&] {
        // One value in four comes from the odd list, and two of its seven are not finite, so about
        // one in 14 is bad. Enough groups stay usable for dimensions to appear. The cast comes
        // before the subtraction because rng() is unsigned and would wrap below zero.
        return rng() % 4 == 0 ? odd[rng() % std::size(odd)] : static_cast<double>(rng() % 200) - 100;
    };
    const char16_t* texts[] = {u"φ10", u"R5", u"30°", u"100", u"", u"^@BMa,1"};
    int made = 0;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        TJwwData d;
        d.DataDefaultSet();
        // Every seventh round also gives the layer groups odd scales, among them zero, negative
        // and not finite ones. The other rounds keep 1, so that those scales do not spoil every
        // document.
        for (auto& g : d.EntLgrp) g.adScale = round % 7 == 0 ? val() : 1;
        const int defs = static_cast<int>(rng() % 3);
        for (int k = 0; k < defs; ++k) AddRefDef(d, u"B" + IntToStrZ(k), static_cast<uint32_t>(k));
        for (int k = 0; k < defs; ++k) d.EntBlockDef[static_cast<std::size_t>(k)].ref_flag = rng() % 2;
        for (int list = -1; list < defs; ++list) {
            TBuilder b{d, list};
            for (int i = 0; i < 30; ++i) {
                // Four group numbers for 30 entries put seven or eight in each on average, so
                // lines and texts often meet in one group. The same numbers recur in the
                // definitions, which makes groups compete across lists.
                const auto grp = static_cast<uint32_t>(rng() % 4);
                switch (rng() % 7) {
                    case 0: b.Line(grp, val(), val(), val(), val(), 1 + rng() % 9, 1 + rng() % 9,
                                   static_cast<uint16_t>(rng() % 20), static_cast<uint16_t>(rng() % 20)); break;
                    case 1: b.Arc(grp, val(), val(), val(), val(), val(), rng() % 2 ? 1 : val()); break;
                    case 2: b.Ten(grp, val(), val(), rng() % 2, rng() % 2 ? 100 : 1, static_cast<int>(rng() % 5)); break;
                    case 3: b.Text(grp, texts[rng() % std::size(texts)], val(), val(), val(), val(),
                                   static_cast<uint16_t>(rng() % 2 ? 0x4010 : 0x4410), static_cast<uint8_t>(rng() % 12)); break;
                    case 4: b.Solid(grp, val(), val(), val(), val(), val(), val(), val(), val(), rng() % 2 ? 1 : 101); break;
                    case 5: b.Sunpo(grp, val(), val(), val(), val(), u"12", rng() % 2,
                                    static_cast<uint16_t>(rng() % 20), static_cast<uint16_t>(rng() % 20)); break;
                    // Kinds run from -2 to 8 and indices from 0 to 49, so an entry may name an
                    // unknown kind, point past its list or share another entry's record. A kind of
                    // -1 looks just like a taken line, yet the release must leave it as it was.
                    default: b.No().push_back({static_cast<int32_t>(rng() % 11) - 2, static_cast<int32_t>(rng() % 50)}); break;
                }
            }
        }
        const auto before = Kinds(d);
        SaveTest::NewModel(static_cast<int>(rng() % 3), static_cast<int>(rng() % 3));
        // The global mode has to agree with the space mode the model was just created with.
        DxfSpaceMode = SaveDXFmodel->Spa;
        for (int i = 0; i < 256; ++i) SaveDXFmodel->AddLayer(u"L" + IntToStrZ(i), 7, 1, 0, true, true);
        SaveDXFmodel->Zw_AddW(0, -100, 100, -100, 100);
        TExport ex(d);
        GroupPass(ex, d);
        const auto finite = [](const TDXF_Dimension& m) {
            return AllFinite(m.x0, m.y0, m.x1, m.y1, m.x3, m.y3, m.x4, m.y4, m.x5, m.y5, m.ang, m.sang);
        };
        made += SaveDXFmodel->deDimN();
        for (const auto& m : SaveDXFmodel->deDim) {
            EXPECT_TRUE(finite(m));
            EXPECT_GE(m.bln, 0);
        }
        for (const auto& b : SaveDXFmodel->deBlockDef)
            for (const auto& m : b.dmDim) EXPECT_TRUE(finite(m));
        ex.ReleaseDimGroups();
        // The comparison covers entries that were negative from the start, so a release that
        // simply made every kind positive would fail here.
        EXPECT_EQ(Kinds(d), before);
        FreeSaveDXFmodel();
    }
    // Without this the checks above could pass on documents that yield no dimensions at all. The
    // count covers the model's own list and leaves out those inside blocks.
    EXPECT_GT(made, 50);
    ResetRunState();
}

}  // namespace
