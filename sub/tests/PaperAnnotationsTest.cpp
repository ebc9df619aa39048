// Tolerances and leaders of paper space: their pieces reach the sheet and
// the viewports through the handlers of their own kinds.

#include <cmath>
#include <limits>
#include <numbers>

#include "common/TextWidth.h"
#include "sub/ToleranceArcs.h"
#include "sub/tests/PaperTestSupport.h"

namespace {

using namespace papertest;

constexpr double kPi = std::numbers::pi;

class PaperAnnotations : public PaperFixture {
protected:
    void Reset()
    {
        TearDown();
        SetUp();
    }
    void KeepCentre() { Line(Sheet(), -1e5, -1e5, 1e5, 1e5); }
    // Dimension style "ISO-25" and text style "Standard": rows 5 high,
    // texts of fixed height th.
    void Styles(double th)
    {
        TDXFTableDimStyleField d;
        d.nam = u"ISO-25";
        d.param = {{140, u"2.5"}, {40, u"1"}};
        DXFmodel->TableInfo.DimStyle.push_back(d);
        TDXFTableStyleField s;
        s.nam = u"Standard";
        s.fo1 = u"txt";
        s.mh = th;
        DXFmodel->TableInfo.Style.push_back(s);
    }
    TDXFEntToleranceField& Tolerance(TDXFEntityInfoField& e, const std::u16string& sv, double x, double y)
    {
        TDXFEntToleranceField t;
        t.at = At();
        t.sv = sv;
        t.pt = {x, y, 0};
        t.pd = {1, 0, 0};
        Put(e, &TDXFEntityInfoField::eTole, ekTolerance, t);
        return e.eTole.back();
    }
    TDXFEntLeaderField& Leader(TDXFEntityInfoField& e, const std::vector<T2DPoint>& v, int f2 = 0)
    {
        TDXFEntLeaderField l;
        l.at = At();
        l.f2 = f2;
        for (const T2DPoint& p : v) l.vp.push_back({p.x, p.y, 0});
        l.vc = static_cast<int>(v.size()) - 1;
        Put(e, &TDXFEntityInfoField::eLead, static_cast<int>(ekLeader), l);
        return e.eLead.back();
    }
    void ExpectEmptyWork()
    {
        EXPECT_TRUE(DXFmodel->wTxLine.empty());
        EXPECT_TRUE(DXFmodel->wTxArc.empty());
        EXPECT_TRUE(DXFmodel->wText.empty());
        EXPECT_TRUE(DXFmodel->DTextStr.dl1.empty() && DXFmodel->DTextStr.ul1.empty());
    }
};

// Work arcs as the paper arc and circle handlers receive them: whole
// turns either way and empty sweeps are circles; 350 + 20 and 10 - 20 both
// run from 350 to 10.
TEST_F(PaperAnnotations, WorkArcsOnTheSheet)
{
    struct Case {
        double sa, da;  // degrees
        bool circle;
        double start, sweep;
    } cases[] = {{0, 360, true, 0, 360}, {30, -360, true, 0, 360}, {30, 0, true, 0, 360},
                 {350, 20, false, 350, 20}, {10, -20, false, 350, 20}};
    KeepCentre();
    for (const Case& c : cases) {
        TDXFToleArcField a;
        a.pt = {1, 2, 0};
        a.ra = 3;
        a.sa = c.sa * kPi / 180;
        a.da = c.da * kPi / 180;
        ASSERT_EQ(ToleranceArcIsCircle(a), c.circle);
        if (c.circle) {
            TDXFEntCircleField r;
            r.at = At();
            r.pt = a.pt;
            r.ra = a.ra;
            form.Proc1b_AddCircleA(r, -1);
        } else {
            form.Proc1b_AddArcA(ToleranceArcRecord(At(), a), -1);
        }
    }
    ASSERT_EQ(Doc().EntEnko.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TEntJwwEnko& e = Doc().EntEnko[i];
        EXPECT_EQ(e.bZenEnFlg, cases[i].circle ? 1u : 0u);
        EXPECT_NEAR(e.radKaishiKaku, cases[i].start * kPi / 180, 1e-12);
        EXPECT_NEAR(e.radEnkoKaku, cases[i].sweep * kPi / 180, 1e-12);
    }
}

// A tolerance with a half circle, a whole circle and a letter: its frame,
// arcs and text reach the sheet; a viewport cuts it piece by piece.
TEST_F(PaperAnnotations, ToleranceOnTheSheetAndThroughAViewport)
{
    Styles(3);
    KeepCentre();
    Tolerance(Sheet(), u"A{;de}", 10, 20);
    Run();
    EXPECT_EQ(Doc().EntEnko.size(), 2u);
    EXPECT_GT(Doc().EntLine.size(), 3u);
    ASSERT_EQ(Doc().EntMoji.size(), 1u);
    EXPECT_EQ(Doc().EntMoji[0].str, u"A");
    ExpectEmptyWork();
    const std::size_t sheetLines = Doc().EntLine.size() - 1;

    // Through a viewport whose window's left edge runs through the frame:
    // lines are cut, pieces wholly outside and the text are left out.
    Reset();
    Styles(3);
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    Tolerance(ModelSpace(), u"A{;de}", 10, 20);
    Tolerance(ModelSpace(), u"A{;de}", -52, 20);
    Run();
    EXPECT_EQ(Doc().EntMoji.size(), 1u);
    EXPECT_GT(Doc().EntLine.size(), 4 + sheetLines);
    EXPECT_LT(Doc().EntLine.size(), 4 + 2 * sheetLines);
    ExpectInsideWindows(form, Doc().EntLine, Doc().EntEnko, Doc().EntTen, 1e3, "tolerance");
    ExpectTextsInsideWindows(form, Doc().EntMoji, "tolerance");
    ExpectEmptyWork();
}

// A tolerance text of height 2.5 and three full-width characters 2.5 wide
// is fitted between its position and the point 7.5 further along its
// angle.
TEST_F(PaperAnnotations, ToleranceTextIsFitted)
{
    Styles(2.5);
    KeepCentre();
    TDXFEntToleranceField& t = Tolerance(Sheet(), u"ＡＢＣ", 10, 20);
    t.pd = {std::cos(kPi / 6), std::sin(kPi / 6), 0};
    Run();
    ASSERT_EQ(Doc().EntMoji.size(), 1u);
    const TEntJwwMoji& m = Doc().EntMoji[0];
    EXPECT_NEAR(std::hypot(m.end_x - m.start_x, m.end_y - m.start_y), 7.5, 1e-9);
    EXPECT_NEAR(m.dSizeX, 2.5, 1e-9);
    EXPECT_NEAR(m.dSizeY, 2.5, 1e-9);
    EXPECT_NEAR(m.degKakudo, 30, 1e-9);

    // Height 0 (the reader falls back to a size of its own, so it comes
    // only as a fit text built the way the handler builds one): the width
    // factor mw / mh is no number and the TEXT rule refuses the text.
    Reset();
    KeepCentre();
    Run();
    TDXFEntTextField r;
    r.at = At();
    r.p1 = {0, 0, 0};
    r.p2 = {7.5, 0, 0};
    r.mh = 0;
    r.xs = std::numeric_limits<double>::infinity();
    r.ms = u"ＡＢＣ";
    r.f2 = 5;
    form.Proc1b_AddDTextA(r, -1);
    r.xs = std::numeric_limits<double>::quiet_NaN();
    form.Proc1b_AddDTextA(r, -1);
    EXPECT_TRUE(Doc().EntMoji.empty());
    ExpectEmptyWork();
}

// Straight leaders give one line per segment, spline leaders the smoothed
// chain; a viewport cuts each line on its own; a leader without its flag
// gives nothing.
TEST_F(PaperAnnotations, Leaders)
{
    KeepCentre();
    Leader(Sheet(), {{0, 0}, {10, 10}, {20, 10}});
    Run();
    ASSERT_EQ(Doc().EntLine.size(), 3u);
    EXPECT_DOUBLE_EQ(Doc().EntLine[1].end_x, 10);
    EXPECT_DOUBLE_EQ(Doc().EntLine[2].end_x, 20);
    ExpectEmptyWork();

    Reset();
    KeepCentre();
    Leader(Sheet(), {{0, 0}, {10, 10}, {20, 10}}, 1);
    Run();
    EXPECT_GT(Doc().EntLine.size(), 4u);
    EXPECT_NEAR(Doc().EntLine[1].start_x, 0, 1e-9);
    EXPECT_NEAR(Doc().EntLine.back().end_x, 20, 1e-9);
    EXPECT_NEAR(Doc().EntLine.back().end_y, 10, 1e-9);
    ExpectEmptyWork();

    // Window (-50, -50)-(50, 50): the leader leaves it at x 50.
    Reset();
    ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 100);
    Leader(ModelSpace(), {{0, 0}, {40, 10}, {60, 10}, {80, 30}});
    Run();
    ASSERT_EQ(Doc().EntLine.size(), 4u + 2);
    EXPECT_NEAR(Doc().EntLine[5].start_x, 40, 1e-9);
    EXPECT_NEAR(Doc().EntLine[5].end_x, 50, 1e-9);

    Reset();
    KeepCentre();
    Leader(Sheet(), {{0, 0}, {10, 10}}).rf = false;
    const int b = Block(u"LB");
    Leader(Mem(b), {{0, 0}, {10, 10}}).rf = false;
    Insert(Sheet(), u"LB", 0, 0);
    Run();
    EXPECT_EQ(Doc().EntLine.size(), 1u);
}

// Inside a placed block the pieces follow the placement.
TEST_F(PaperAnnotations, InsideAPlacedBlock)
{
    Styles(3);
    KeepCentre();
    const int b = Block(u"ANN");
    Leader(Mem(b), {{0, 0}, {10, 0}});
    Tolerance(Mem(b), u"A", 0, 0);
    Insert(Sheet(), u"ANN", 5, 5, 2, 2, 90);
    Run();
    // The leader's one line runs up from (5, 5) to (5, 25).
    ASSERT_GE(Doc().EntLine.size(), 2u);
    EXPECT_NEAR(Doc().EntLine[1].start_x, 5, 1e-9);
    EXPECT_NEAR(Doc().EntLine[1].end_y, 25, 1e-9);
    ASSERT_EQ(Doc().EntMoji.size(), 1u);
    EXPECT_NEAR(Doc().EntMoji[0].degKakudo, 90, 1e-9);
    EXPECT_NEAR(Doc().EntMoji[0].dSizeY, 6, 1e-9);
    ExpectEmptyWork();
}

}  // namespace
