/*
 * Exercises the process-wide run state: pen and line type checks, text substitution, start-up
 * values, default drawing attributes and release. The values live in globals, so the fixture
 * resets them around each test, and a test then sets the ones it depends on. The start-up test
 * runs the steps in sequence: program values, GraInit, drawing values, CreateGraAtt, file values,
 * view values. GraAtt can be used only after CreateGraAtt, and ReleaseRunState takes it away
 * again.
 */
#include "common/RunState.h"

#include "platform/LocalTime.h"

#include <gtest/gtest.h>

namespace {

// Resetting on both sides keeps a test independent of what ran before it and leaves no changed
// globals for later tests in the same process.
class RunState : public ::testing::Test {
protected:
    void SetUp() override { ResetRunState(); }
    void TearDown() override { ResetRunState(); }
};

// CheckPenNo corrects its argument in place. This wrapper gives it a 16-bit variable and returns
// the result, so that a check fits into one expression.
std::uint16_t Pen(int pen)
{
    std::uint16_t p = static_cast<std::uint16_t>(pen);
    CheckPenNo(p);
    return p;
}

} // namespace

TEST_F(RunState, CheckPenNoKeepsValidPensAndReplacesTheRest)
{
    GraInit();
    struct Case {
        int pen;
        int expected;
    };
    // The numbers sit at the edges of the accepted ranges: 10 stays but 11 is replaced, 100 is
    // replaced but 101 stays, 356 stays but 357 is replaced. After GraInit the replacement is 1.
    for (const Case& c : {Case{1, 1}, Case{9, 9}, Case{10, 10}, Case{101, 101}, Case{356, 356}, Case{0, 1},
                          Case{11, 1}, Case{100, 1}, Case{357, 1}, Case{65535, 1}}) {
        EXPECT_EQ(Pen(c.pen), c.expected) << c.pen;
    }
    // The replacement is DefPenNo, taken as its low 16 bits.
    DefPenNo = 0x10005;
    // 0x10005 is 65541, and 65541 - 65536 leaves 5. A valid pen such as 102 is not touched by the
    // changed default.
    EXPECT_EQ(Pen(357), 5);
    EXPECT_EQ(Pen(102), 102);
}

TEST_F(RunState, CheckPenLtypeChecksTheLineTypeAndThePen)
{
    GraInit();
    struct Case {
        int ltype;
        int expected;
    };
    // Accepted line types have gaps between them: 10, 20 and 30 are refused although their
    // neighbours 9, 11, 19 and 31 pass, and 62 is the last one accepted. Refused values become
    // DefPenLtype, here 1.
    for (const Case& c : {Case{1, 1}, Case{9, 9}, Case{11, 11}, Case{19, 19}, Case{31, 31}, Case{62, 62},
                          Case{0, 1}, Case{10, 1}, Case{20, 1}, Case{30, 1}, Case{63, 1}, Case{255, 1}}) {
        std::uint16_t pen = 2;
        std::uint8_t lt = static_cast<std::uint8_t>(c.ltype);
        CheckPenLtype(pen, lt);
        EXPECT_EQ(lt, c.expected) << c.ltype;
        // A bad line type must not disturb a valid pen.
        EXPECT_EQ(pen, 2);
    }
    DefPenNo = 4;
    // Only the low 8 bits fit a line type, so 0x103 comes out as 3 when 70 is replaced below. The
    // first call replaces just the pen, the second both values.
    DefPenLtype = 0x103;
    std::uint16_t pen = 0;
    std::uint8_t lt = 5;
    CheckPenLtype(pen, lt);
    EXPECT_EQ(pen, 4);
    EXPECT_EQ(lt, 5);
    pen = 500;
    lt = 70;
    CheckPenLtype(pen, lt);
    EXPECT_EQ(pen, 4);
    EXPECT_EQ(lt, 3);
}

// Only the fixture's reset has run here. Zeros must still turn into 1, so the checks cannot rely
// on GraInit having set the defaults.
TEST_F(RunState, PenChecksNeverProduceAnInvalidNumberBeforeGraInit)
{
    std::uint16_t pen = 0;
    std::uint8_t lt = 0;
    CheckPenLtype(pen, lt);
    EXPECT_EQ(pen, 1);
    EXPECT_EQ(lt, 1);
}

TEST_F(RunState, UserMojiReplace)
{
    GraInit();
    // The list holds a duplicate key and a key that does not start with "%%", to show that order
    // decides and that the second kind is never applied.
    UserMojiList = {{u"%%A", u"first"}, {u"%%B", u"second"}, {u"%%A", u"shadowed"}, {u"x%%C", u"never"}};
    struct Case {
        int sw;
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {0, u"%%A", u"%%A"},   // switch off
        {2, u"%%A", u"%%A"},   // only 1 turns it on
        {1, u"%%A", u"first"}, // the first matching key wins
        {1, u"%%B", u"second"},
        {1, u"%%a", u"%%a"},   // case matters
        {1, u"%%A ", u"%%A "}, // the whole text must match
        {1, u"x%%C", u"x%%C"}, // "%%" must start the text
        {1, u"%%", u"%%"},
        {1, u"", u""},
    };
    for (const Case& c : cases) {
        UserMojiSw = c.sw;
        std::u16string s = c.text;
        UserMojiReplace(s);
        EXPECT_EQ(s, c.expected) << c.sw;
    }
}

TEST_F(RunState, GraInitSetsTheDrawingUnitsStartValues)
{
    // Values other than the expected ones go in first, so the test proves that GraInit writes them
    // and does not merely find them.
    DefPenNo = 7;
    DefPenLtype = 8;
    UserMojiSw = 1;
    UserMojiList = {{u"%%A", u"a"}};
    GraInit();
    EXPECT_EQ(DefPenNo, 1);
    EXPECT_EQ(DefPenLtype, 1);
    EXPECT_EQ(UserMojiSw, 0);
    EXPECT_TRUE(UserMojiList.empty());
    EXPECT_EQ(UserMojiN(), 0);
}

TEST_F(RunState, StartupValues)
{
    // The file date comes from the clock, so it can only be checked as lying between this reading
    // and one taken at the end.
    double before = LocalDateTimeNow();
    SetStartupProgramValues();
    // Set between the start-up steps: the later ones must leave 420 and 297 alone, as the table
    // below expects.
    WakuWidth = 420; // the settings reader's part
    WakuHeight = 297;
    GraInit();
    SetStartupDrawingValues();
    CreateGraAtt();
    RefFileName = "left over";
    JwMemo = u"left over";
    SetStartupFileValues();
    EXPECT_TRUE(RefFileName.empty());
    // Filled only after GraInit, which would empty the list again.
    UserMojiList = {{u"%%A", u"a"}, {u"%%B", u"b"}};
    SetStartupViewValues();

    EXPECT_EQ(AppTitle, u"[Brevanton]ＤＸＦファイルをＪＷＷファイルに変換 by Quorva Co.");
    EXPECT_FALSE(ExeFolder.empty());
    EXPECT_EQ(ExeFolder.native().back(), '/');

    struct Value {
        const char* name;
        double actual;
        double expected;
    };
    // Converting everything to double lets one table hold settings of different types. The
    // comparison is exact, and the name tells which setting failed.
    auto V = [](auto v) { return static_cast<double>(v); };
    // name, value, start-up value
    const Value values[] = {
        {"CurScale", V(CurScale), 1.0},
        {"PrtScale", V(PrtScale), 1.0},
        {"ViewOrgX", V(ViewOrgX), 0},
        {"ViewOrgY", V(ViewOrgY), 0},
        {"ViewScale", V(ViewScale), 1},
        {"ScreenWidth", V(ScreenWidth), 100},
        {"ScreenHeight", V(ScreenHeight), 100},
        {"ViewWidth", V(ViewWidth), 100},
        {"ViewHeight", V(ViewHeight), 100},
        {"ZahyoMinX", V(ZahyoMinX), 0},
        {"ZahyoMinY", V(ZahyoMinY), 0},
        {"ZahyoMaxX", V(ZahyoMaxX), 400},
        {"ZahyoMaxY", V(ZahyoMaxY), 400},
        {"PaperWidth", V(PaperWidth), 400},
        {"PaperHeight", V(PaperHeight), 400},
        {"WakuWidth", V(WakuWidth), 420},
        {"WakuHeight", V(WakuHeight), 297},
        {"BackColorNo", V(BackColorNo), 0},
        {"ColorSetMode", V(ColorSetMode), 2},
        {"LtypeSetMode", V(LtypeSetMode), 2},
        {"PenWidthMode", V(PenWidthMode), 0},
        {"LtypeDotUnit", V(LtypeDotUnit), 0.035},
        {"JwcColorDef", V(JwcColorDef), 1},
        {"JwsColorDef", V(JwsColorDef), 1},
        {"JwcLtypeDef", V(JwcLtypeDef), 1},
        {"JwsLtypeDef", V(JwsLtypeDef), 1},
        {"DefPenNo", V(DefPenNo), 1},
        {"DefPenLtype", V(DefPenLtype), 1},
        {"UserMojiSw", V(UserMojiSw), 0},
        {"DxfLayerNameType", V(DxfLayerNameType), 0},
        {"DxfSpaceMode", V(DxfSpaceMode), 0},
        {"DxfBaseGroup", V(DxfBaseGroup), 0},
        {"DxfTenType", V(DxfTenType), 0},
        {"DxfTenRadius", V(DxfTenRadius), 0},
        {"DxfMojiStyle", V(DxfMojiStyle), 0},
        {"DxfMojiExp1", V(DxfMojiExp1), 0},
        {"DxfMojiExp2", V(DxfMojiExp2), 0},
        {"DxfPolyJoin", V(DxfPolyJoin), 0},
        {"DxfDimGroup", V(DxfDimGroup), 0},
    };
    for (const Value& v : values) {
        EXPECT_EQ(v.actual, v.expected) << v.name;
    }
    EXPECT_GE(JwFileDate, before);
    EXPECT_LE(JwFileDate, LocalDateTimeNow());
    EXPECT_TRUE(JwFileName.empty());
    EXPECT_TRUE(JwMemo.empty());
    // The view step leaves the substitutions the reference file gave.
    EXPECT_EQ(UserMojiN(), 2);

    // Stops the test here if there is no object, since the lines below dereference it.
    ASSERT_TRUE(GraAtt);
    EXPECT_TRUE(GraAtt->GetDisplayMode());
    EXPECT_EQ(GraAtt->GetBackColorNo(), 0);
    EXPECT_EQ(GraAtt->GetDispHojo(), 1);
    EXPECT_EQ(GraAtt->GetDispKijun(), 1);
    EXPECT_EQ(GraAtt->GetGrayColor(), 0xFF808080u);
    EXPECT_FALSE(GraAtt->GetAll1ColorState());
    EXPECT_EQ(GraAtt->GetAttrColcol(1), 0xFF00C0C0u);
    EXPECT_NEAR(GraAtt->GetAttrTyppit(2), 1.44, 1e-12);
}

TEST_F(RunState, ReleaseLeavesNoSubstitutionsAndNoAttributes)
{
    GraInit();
    CreateGraAtt();
    UserMojiList = {{u"%%A", u"a"}};
    UserMojiSw = 1;
    ReleaseRunState();
    EXPECT_FALSE(GraAtt);
    EXPECT_EQ(UserMojiN(), 0);
    // Nothing is left to substitute from.
    std::u16string s = u"%%A";
    // With an empty list no key can match, so the text stays whole whatever value the switch has
    // after the release.
    UserMojiReplace(s);
    EXPECT_EQ(s, u"%%A");
}

TEST_F(RunState, DefaultAttributesComeBackUnderTheirFlags)
{
    // Without GraAtt the helpers do nothing.
    JwcColorDef = JwsColorDef = JwcLtypeDef = JwsLtypeDef = 1;
    // The flags are on, so it is the missing GraAtt that must stop these calls.
    JwcDefaultColorSet();
    JwsDefaultLtypeSet();

    SetStartupDrawingValues();
    CreateGraAtt();
    // Overwrites one colour entry and one line type entry with values unlike the defaults, so that
    // a reset, or its absence, can be seen.
    auto spoil = [] {
        GraAtt->SetAttrCol(1, 0xFF123456u, 9.0, 9.0);
        GraAtt->SetAttrTypseg(2, 0);
    };

    spoil();
    // With both flags at 0 the calls must keep the spoiled values.
    JwcColorDef = 0;
    JwcLtypeDef = 0;
    JwcDefaultColorSet();
    JwcDefaultLtypeSet();
    EXPECT_EQ(GraAtt->GetAttrColcol(1), 0xFF123456u);
    EXPECT_EQ(GraAtt->GetAttrTypseg(2), 0);

    // Turning on the colour flag alone brings back the colour, width 0.1 and point size 0.2, while
    // the line type stays at 0: each flag governs its own table.
    JwcColorDef = 1;
    JwcDefaultColorSet();
    EXPECT_EQ(GraAtt->GetAttrColcol(1), 0xFF00C0C0u);
    EXPECT_EQ(GraAtt->GetAttrColwid(1), 0.1);
    EXPECT_EQ(GraAtt->GetAttrColten(1), 0.2);
    EXPECT_EQ(GraAtt->GetAttrTypseg(2), 0);
    JwcLtypeDef = 1;
    JwcDefaultLtypeSet();
    EXPECT_EQ(GraAtt->GetAttrTypseg(2), 3);

    // The colour reset keeps a black background black.
    spoil();
    // On this background entry 1 resets to 0xFF00FFFF, not to the 0xFF00C0C0 seen above, so the
    // background has to be set before the colour reset.
    GraAtt->SetBackColor(1);
    JwsDefaultColorSet();
    JwsDefaultLtypeSet();
    EXPECT_EQ(GraAtt->GetAttrColcol(1), 0xFF00FFFFu);
    EXPECT_EQ(GraAtt->GetAttrTypseg(2), 3);
}
