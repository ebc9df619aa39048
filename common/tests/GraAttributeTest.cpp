/*
 * Exercises the attribute object that maps layer, pen and line type numbers to states, colours,
 * widths and dash patterns. Each test builds a fresh object, so the values set at construction are
 * the starting point and no state passes between tests. The numbers have gaps: pens 1 to 9 and 101
 * to 356 share 265 slots, and line types 1 to 9, 11 to 19 and 31 to 62 share 50. Methods ending in
 * an underscore take the slot index itself, while their counterparts translate the number first. A
 * number without a slot reads as a fixed fallback and its setters do nothing.
 */
#include "common/GraAttribute.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Packs opaque colours with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so Argb(0,
// 192, 192) is 0xFF00C0C0. The channels are not masked: a value outside 0 to 255 would spill into
// its neighbours.
std::uint32_t Argb(int r, int g, int b)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}

} // namespace

TEST(GraAttribute, CreateSetsTheFieldDefaults)
{
    TgraAttribute a;
    EXPECT_FALSE(a.DispMode);
    EXPECT_FALSE(a.PrintMode);
    EXPECT_EQ(a.Sikii0, -1);
    EXPECT_EQ(a.Sikii1, -1);
    EXPECT_EQ(a.Sikii2, -1);
    EXPECT_EQ(a.BkColor, 0);
    EXPECT_EQ(a.BackColor, 0xFFFFFFFFu);
    EXPECT_EQ(a.ForeColor, 0xFF000000u);
    EXPECT_EQ(a.GrayColor, 0xFF808080u);
    EXPECT_FALSE(a.DispHojo);
    EXPECT_FALSE(a.DispKijun);
    EXPECT_FALSE(a.All1ColorFlag);
    EXPECT_EQ(a.All1Color, 0xFFFFFFFFu);
    EXPECT_EQ(a.jwvLay.size(), 256u);
    EXPECT_EQ(a.jwvCol.size(), 265u);
    EXPECT_EQ(a.jwvTyp.size(), 50u);
}

TEST(GraAttribute, DataInitKeepsTheAuxiliaryAndReferenceSwitches)
{
    TgraAttribute a;
    a.SetDispHojo(1);
    // The switch is stored as 0 or 1, so 7 reads back as 1 below. It is set before DataInit to
    // show that the reset passes over it, while print mode and the background number go back to
    // their defaults.
    a.SetDispKijun(7);
    a.SetPrintMode(true, 1, 2, 3);
    a.SetBackColor(1);
    a.DataInit();
    EXPECT_EQ(a.GetDispHojo(), 1);
    EXPECT_EQ(a.GetDispKijun(), 1);
    EXPECT_FALSE(a.PrintMode);
    EXPECT_EQ(a.BkColor, 0);
    EXPECT_EQ(a.GetAttrColcol(2), Argb(0, 0, 0));
}

TEST(GraAttribute, DefaultLayerLabels)
{
    // A layer number is group * 16 + layer, and each part is shown as one hexadecimal digit: 175 =
    // 10 * 16 + 15 gives group A, layer F.
    TgraAttribute a;
    struct Case {
        int n;
        const char16_t* group;
        const char16_t* layer;
    };
    for (const Case& c : {Case{0, u"[0] ", u"(0) "}, Case{17, u"[1] ", u"(1) "}, Case{175, u"[A] ", u"(F) "},
                          Case{255, u"[F] ", u"(F) "}}) {
        EXPECT_EQ(a.GetAttrLayerGName(c.n), c.group) << c.n;
        EXPECT_EQ(a.GetAttrLayerName(c.n), c.layer) << c.n;
        EXPECT_EQ(a.GetAttrLayerState(c.n), 1);
        EXPECT_EQ(a.GetAttrLayerScale(c.n), 1.0);
    }
}

TEST(GraAttribute, SetAttrLayerCorrectsStateAndScaleAndPrefixesLabels)
{
    TgraAttribute a;
    // Both numbers are out of range on purpose: state 5 and scale -2.0 are each replaced by 1.
    // Layer 16 is group 1, layer 0, which is where the prefixes "[1] " and "(0) " in front of the
    // given names come from.
    a.SetAttrLayer(16, 5, -2.0, u"A", u"B");
    int st = 0;
    double sc = 0;
    std::u16string g, l;
    ASSERT_TRUE(a.GetAttrLayer(16, st, sc, g, l));
    EXPECT_EQ(st, 1);
    EXPECT_EQ(sc, 1.0);
    EXPECT_EQ(g, u"[1] A");
    EXPECT_EQ(l, u"(0) B");

    a.SetAttrLayer(3, 2, 0.5);
    EXPECT_EQ(a.GetAttrLayerState(3), 2);
    EXPECT_EQ(a.GetAttrLayerScale(3), 0.5);
    // Without a scale argument the scale set before must survive, hence 0.5 again after the state
    // changes to 3. State 0 is then corrected to 1 like any other invalid state.
    a.SetAttrLayer(3, 3);
    EXPECT_EQ(a.GetAttrLayerState(3), 3);
    EXPECT_EQ(a.GetAttrLayerScale(3), 0.5);
    a.SetAttrLayer(3, 0);
    EXPECT_EQ(a.GetAttrLayerState(3), 1);

    // Numbers outside the table are ignored by setters and answered with
    // neutral values, leaving the outputs alone.
    a.SetAttrLayer(256, 2, 3.0, u"x", u"y");
    a.SetAttrLayer(-1, 2);
    // A sentinel that is no valid state, so that a failing GetAttrLayer which wrote to its outputs
    // would be noticed.
    st = 99;
    EXPECT_FALSE(a.GetAttrLayer(256, st, sc, g, l));
    EXPECT_EQ(st, 99);
    EXPECT_EQ(a.GetAttrLayerState(-1), 1);
    EXPECT_EQ(a.GetAttrLayerScale(300), 1.0);
    EXPECT_EQ(a.GetAttrLayerGName(256), u"");
    EXPECT_EQ(a.GetAttrLayerName(-5), u"");
    // Layer 255 is the last one in the table. Its default state shows that the write to 256 did
    // not land on the nearest valid entry.
    EXPECT_EQ(a.GetAttrLayerState(255), 1);
}

TEST(GraAttribute, DefaultPenColoursOnWhiteAndBlack)
{
    struct Case {
        int pen;
        std::uint32_t white;
        std::uint32_t black;
    };
    // Pens 2, 101, 108 and those from 117 up follow the foreground and swap black for white with
    // the background. Others, such as 5, 7 and 102, are the same on both, and the rest have a
    // separate shade for each background.
    const Case cases[] = {
        {1, Argb(0, 192, 192), Argb(0, 255, 255)},     {2, Argb(0, 0, 0), Argb(255, 255, 255)},
        {3, Argb(0, 192, 0), Argb(0, 255, 0)},         {4, Argb(192, 192, 0), Argb(255, 255, 0)},
        {5, Argb(192, 0, 192), Argb(192, 0, 192)},     {6, Argb(0, 0, 255), Argb(32, 32, 255)},
        {7, Argb(0, 128, 128), Argb(0, 128, 128)},     {8, Argb(255, 0, 128), Argb(160, 0, 0)},
        {9, Argb(255, 128, 255), Argb(192, 128, 128)}, {101, Argb(0, 0, 0), Argb(255, 255, 255)},
        {102, Argb(255, 0, 0), Argb(255, 0, 0)},       {108, Argb(0, 0, 0), Argb(255, 255, 255)},
        {109, Argb(192, 0, 128), Argb(192, 0, 128)},   {115, Argb(192, 192, 192), Argb(192, 192, 192)},
        {116, Argb(128, 128, 128), Argb(128, 128, 128)},
        // Beyond SXF colour 16 every pen is the foreground colour.
        {117, Argb(0, 0, 0), Argb(255, 255, 255)},     {356, Argb(0, 0, 0), Argb(255, 255, 255)},
    };
    TgraAttribute a;
    for (const Case& c : cases) {
        EXPECT_EQ(a.GetAttrColcol(c.pen), c.white) << c.pen;
    }
    a.SetBackColor(1);
    // Needed after SetBackColor, which changes the background and foreground but leaves the pen
    // table as it was. Without this call the loop below would still read the colours for white.
    a.SetDefaultColor();
    for (const Case& c : cases) {
        EXPECT_EQ(a.GetAttrColcol(c.pen), c.black) << c.pen;
    }
}

TEST(GraAttribute, GreyBackgroundKeepsTheNumberAndPaintsEveryPenInTheForeground)
{
    TgraAttribute a;
    a.SetBackColor(1);
    // Asking for 2 only sets the grey and black colours; the stored number stays at the 1 set
    // before. Starting from 1 rather than the default 0 makes it visible that the number is kept
    // and not reset.
    a.SetBackColor(2);
    EXPECT_EQ(a.GetBackColorNo(), 1);
    EXPECT_EQ(a.GetBackColor(), 0xFF808080u);
    EXPECT_EQ(a.GetForeColor(), 0xFF000000u);
    // The pens keep their colours until SetDefaultColor.
    EXPECT_EQ(a.GetAttrColcol(1), Argb(0, 192, 192));

    TgraAttribute b;
    // The field is written directly because SetBackColor(2) does not store the 2, and
    // SetDefaultColor chooses its colours by this number.
    b.BkColor = 2;
    b.SetDefaultColor();
    for (int pen : {1, 9, 101, 116, 356}) {
        EXPECT_EQ(b.GetAttrColcol(pen), b.ForeColor) << pen;
    }
}

TEST(GraAttribute, DefaultWidthsAndPointRadii)
{
    TgraAttribute a;
    // Indexed by pen - 1. Exact comparison is fine here because the values are stored and read
    // back without arithmetic.
    const double widths[] = {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.01};
    const double radii[] = {0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.2};
    for (int pen = 1; pen <= 9; ++pen) {
        EXPECT_EQ(a.GetAttrColwid(pen), widths[pen - 1]) << pen;
        EXPECT_EQ(a.GetAttrColten(pen), radii[pen - 1]) << pen;
    }
    for (int pen : {101, 200, 356}) {
        EXPECT_EQ(a.GetAttrColwid(pen), 0.18);
        EXPECT_EQ(a.GetAttrColten(pen), 0.2);
    }
}

TEST(GraAttribute, PensWithoutASlot)
{
    TgraAttribute a;
    // These lie on both sides of the two pen ranges: 0 and 10 around the first, 100 and 357 around
    // the second. The colour falls back to the background colour, and width and radius to 0.0 and
    // 0.1.
    for (int pen : {0, 10, 100, 357, -1}) {
        EXPECT_EQ(a.GetAttrColcol(pen), a.BackColor) << pen;
        EXPECT_EQ(a.GetAttrColwid(pen), 0.0) << pen;
        EXPECT_EQ(a.GetAttrColten(pen), 0.1) << pen;
    }
    // A full copy of the table, so that a stray write to any slot shows up and not just one next
    // to the numbers tried. Index 265 is the first one past the end.
    std::vector<TjwvColor> before = a.jwvCol;
    a.SetAttrCol(357, 0xFF123456u, 1.0, 2.0);
    a.SetAttrCol(10, 3.0);
    a.SetAttrCol_(265, 0xFF123456u);
    a.SetAttrCol_(-1, 3.0, 4.0);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(a.jwvCol[i].color, before[i].color);
        EXPECT_EQ(a.jwvCol[i].width, before[i].width);
        EXPECT_EQ(a.jwvCol[i].ten_r, before[i].ten_r);
    }
}

TEST(GraAttribute, PenSettersTouchOnlyTheFieldsTheyName)
{
    TgraAttribute a;
    // Pen 356 uses the last slot: the second range starts at slot 9, so the index is 356 - 92 =
    // 264. The type of the second argument picks the overload, an unsigned value for the colour
    // and a double for the width.
    a.SetAttrCol(356, 0xFF010203u);
    EXPECT_EQ(a.jwvCol[264].color, 0xFF010203u);
    EXPECT_EQ(a.jwvCol[264].width, 0.18);

    a.SetAttrCol(3, 0.7, 0.8);
    EXPECT_EQ(a.GetAttrColcol(3), Argb(0, 192, 0));
    EXPECT_EQ(a.GetAttrColwid(3), 0.7);
    EXPECT_EQ(a.GetAttrColten(3), 0.8);

    // A single double sets the width alone; the radius keeps the default 0.5 of pen 4.
    a.SetAttrCol(4, 0.9);
    EXPECT_EQ(a.GetAttrColwid(4), 0.9);
    EXPECT_EQ(a.GetAttrColten(4), 0.5);

    a.SetAttrCol(101, 0xFF0000FFu, 1.5);
    EXPECT_EQ(a.GetAttrColcol_(9), 0xFF0000FFu);
    EXPECT_EQ(a.GetAttrColwid_(9), 1.5);
    EXPECT_EQ(a.GetAttrColten_(9), 0.2);

    a.SetAttrCol_(0, 0xFF00FF00u, 2.0, 3.0);
    EXPECT_EQ(a.GetAttrColcol(1), 0xFF00FF00u);
    EXPECT_EQ(a.GetAttrColwid(1), 2.0);
    EXPECT_EQ(a.GetAttrColten(1), 3.0);
}

TEST(GraAttribute, PrintThresholds)
{
    struct Case {
        const char* what;
        bool print;
        int sk0, sk1, sk2;
        int pen;
        std::uint32_t colour;
        std::uint32_t expected;
    };
    const std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF;
    // A colour counts as near white when each channel is at least 255 minus the threshold, and -1
    // turns a threshold off. With sk1 = 5 the limit is 250, so (250, 251, 252) becomes black and
    // (249, 251, 252) stays. The sk0 step runs first and makes the colour pure white or black.
    // That is why 250 with sk0 = 10 and sk1 = 0 ends black: it is first raised to 255, which then
    // meets the limit of 255.
    const Case cases[] = {
        {"print off", false, 10, 10, 10, 1, Argb(250, 250, 250), Argb(250, 250, 250)},
        {"all thresholds off", true, -1, -1, -1, 1, Argb(250, 250, 250), Argb(250, 250, 250)},
        {"sk0 near white", true, 10, -1, -1, 1, Argb(250, 250, 250), white},
        {"sk0 one channel dark", true, 10, -1, -1, 1, Argb(200, 250, 250), black},
        {"sk0 a full channel counts as white", true, 0, -1, -1, 1, Argb(255, 255, 255), white},
        {"sk0 zero", true, 0, -1, -1, 1, Argb(254, 255, 255), black},
        {"sk1 standard pen near white", true, -1, 5, -1, 2, Argb(250, 251, 252), black},
        {"sk1 standard pen not near white", true, -1, 5, -1, 2, Argb(249, 251, 252), Argb(249, 251, 252)},
        {"sk1 ignores SXF pens", true, -1, 5, -1, 101, Argb(250, 251, 252), Argb(250, 251, 252)},
        {"sk2 SXF pen near white", true, -1, -1, 5, 101, Argb(250, 251, 252), black},
        {"sk2 ignores standard pens", true, -1, -1, 5, 9, Argb(250, 251, 252), Argb(250, 251, 252)},
        {"sk0 white then sk1 black", true, 10, 0, -1, 1, Argb(250, 250, 250), black},
        {"huge thresholds do not overflow", true, INT_MAX, INT_MAX, INT_MAX, 5, Argb(0, 0, 0), black},
    };
    for (const Case& c : cases) {
        TgraAttribute a;
        // The colour goes in before print mode is switched on, so the substitution cannot depend
        // on the mode in force when the pen was set.
        a.SetAttrCol(c.pen, c.colour);
        a.SetPrintMode(c.print, c.sk0, c.sk1, c.sk2);
        EXPECT_EQ(a.GetAttrColcol(c.pen), c.expected) << c.what;
        int s0 = 0, s1 = 0, s2 = 0;
        EXPECT_EQ(a.GetPrintMode(s0, s1, s2), c.print);
        EXPECT_EQ(s0, c.sk0);
    }
}

TEST(GraAttribute, DefaultLineTypes)
{
    struct Case {
        int ltype;
        int seg;
        double amp;
        double pit;
        std::vector<double> head;
    };
    const double u = 0.36;
    // Positive entries are strokes and negative ones gaps, and the pitch is the sum of their
    // absolute values: type 2 has 1 + 2 + 1 = 4 units, or 1.44. Types 11 to 15 have all 32 entries
    // and a nonzero amplitude, so only the start of their pattern is listed.
    const Case cases[] = {
        {1, 0, 0, 0, {}},
        {2, 3, 0, 4 * u, {u, -2 * u, u}},
        {5, 5, 0, 16 * u, {5 * u, -2 * u, 2 * u, -2 * u, 5 * u}},
        {9, 3, 0, 4 * u, {0.5 * u, -3 * u, 0.5 * u}},
        {11, 32, 0.3, 32 * 0.6, {0.6, 0.6, -0.6, -0.6, 0.6, 0.6, -0.6, -0.6, 0.6, -0.6}},
        {13, 32, 0.6, 32 * 1.8, {1.8, 1.8, -1.8, -1.8}},
        {15, 32, 0.6, 32 * 3.0, {3.0, 3.0, -3.0, -3.0}},
        {16, 5, 0, 20.8, {8.4, -1.2, 1.6, -1.2, 8.4}},
        {19, 3, 0, 47.0, {22.0, -3.0, 22.0}},
        {31, 0, 0, 0, {}},
        {32, 2, 0, 7.5, {6.0, -1.5}},
        {36, 8, 0, 18.75, {12.0, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},
        {45, 10, 0, 20.25, {6.0, -1.5, 6.0, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5}},
        {46, 0, 0, 0, {}},
        {62, 0, 0, 0, {}},
    };
    TgraAttribute a;
    for (const Case& c : cases) {
        EXPECT_EQ(a.GetAttrTypseg(c.ltype), c.seg) << c.ltype;
        EXPECT_DOUBLE_EQ(a.GetAttrTypamp(c.ltype), c.amp) << c.ltype;
        EXPECT_NEAR(a.GetAttrTyppit(c.ltype), c.pit, 1e-12) << c.ltype;
        // Only the listed head is compared; the pitch check above covers the total length of the
        // remaining entries.
        for (std::size_t j = 0; j < c.head.size(); ++j) {
            EXPECT_DOUBLE_EQ(a.GetAttrTyppa1(c.ltype, static_cast<int>(j)), c.head[j]) << c.ltype << " " << j;
        }
    }
    // The random-line pattern ends "...202020".
    EXPECT_DOUBLE_EQ(a.GetAttrTyppa1(12, 30), 1.2);
    EXPECT_DOUBLE_EQ(a.GetAttrTyppa1(12, 31), -1.2);
    // Entries beyond seg read 0.
    EXPECT_EQ(a.GetAttrTyppa1(2, 3), 0.0);
    EXPECT_EQ(a.GetAttrTyppa1(2, -1), 0.0);
}

TEST(GraAttribute, LineTypesWithoutASlot)
{
    TgraAttribute a;
    std::array<double, kLtypePatternSize> pat{};
    for (int lt : {0, 10, 20, 30, 63, -1}) {
        EXPECT_EQ(a.GetAttrTypseg(lt), 0) << lt;
        EXPECT_EQ(a.GetAttrTypamp(lt), 0.0) << lt;
        EXPECT_EQ(a.GetAttrTyppit(lt), 0.0) << lt;
        EXPECT_EQ(a.GetAttrTyppat(lt, pat), 0) << lt;
        a.SetAttrTypseg(lt, 4);
    }
    EXPECT_EQ(a.GetAttrTypseg_(50), 0);
    EXPECT_EQ(a.GetAttrTyppit_(-1), 0.0);
}

TEST(GraAttribute, SegmentCountIsKeptWithinThePattern)
{
    TgraAttribute a;
    // The count is limited to 0 to 32, the size of the pattern array, because the pitch and scale
    // loops run up to it.
    a.SetAttrTypseg(2, 100);
    EXPECT_EQ(a.GetAttrTypseg(2), 32);
    a.SetAttrTypseg(2, -5);
    EXPECT_EQ(a.GetAttrTypseg(2), 0);

    // A long list fills at most the 32 entries; the pitch covers them.
    std::vector<double> longList(40, 2.0);
    a.SetAttrTypseg(2, 1000);
    a.SetAttrTyppat(2, longList);
    a.SetAttrTypPit(2);
    EXPECT_DOUBLE_EQ(a.GetAttrTyppit(2), 64.0);
    std::vector<double> out(40, -7.0);
    // The result is the segment count, and only that many entries are written: out[32] keeps its
    // -7.
    EXPECT_EQ(a.GetAttrTyppat(2, out), 32);
    EXPECT_EQ(out[31], 2.0);
    EXPECT_EQ(out[32], -7.0);

    // A short list leaves the rest of the pattern cleared, and a short output
    // list is filled only as far as it goes.
    a.SetAttrTypseg(3, 4);
    const double shortList[] = {1.0, -2.0};
    a.SetAttrTyppat(3, shortList);
    EXPECT_EQ(a.GetAttrTyppa1(3, 1), -2.0);
    EXPECT_EQ(a.GetAttrTyppa1(3, 2), 0.0);
    std::array<double, 1> one{};
    // The return value is still the full count of 4 although one entry fits, so a caller must not
    // index its own list by it unchecked.
    EXPECT_EQ(a.GetAttrTyppat(3, one), 4);
    EXPECT_EQ(one[0], 1.0);

    // A segment count written straight into the field is not trusted either.
    a.jwvTyp[1].seg = 99;
    a.SetAttrTypPit_(1);
    a.SetAttrTypScale(2.0);
    EXPECT_EQ(a.GetAttrTyppa1_(1, 40), 0.0);
}

TEST(GraAttribute, PatternEditingAndScaling)
{
    TgraAttribute a;
    // Entries can be changed only below the segment count, which is 3 for type 2. The pitch does
    // not follow such an edit by itself, so SetAttrTypPit has to be called to get 0.36 + 5 + 0.36
    // = 5.72.
    a.SetAttrTyppa1(2, 1, -5.0);
    a.SetAttrTyppa1(2, 3, 9.0); // beyond seg: ignored
    EXPECT_EQ(a.GetAttrTyppa1(2, 1), -5.0);
    EXPECT_EQ(a.GetAttrTyppa1_(1, 3), 0.0);
    a.SetAttrTypPit(2);
    EXPECT_DOUBLE_EQ(a.GetAttrTyppit(2), 0.36 + 5.0 + 0.36);

    a.SetAttrTypamp(11, 0.9);
    // Scaling applies to the whole table, pattern entries and pitches alike: 5.72 becomes 57.2 for
    // type 2 and 7.5 becomes 75 for type 32. The amplitude is left out, so type 11 keeps 0.9.
    a.SetAttrTypScale(10.0);
    EXPECT_DOUBLE_EQ(a.GetAttrTyppit(2), 57.2);
    EXPECT_DOUBLE_EQ(a.GetAttrTyppa1(2, 0), 3.6);
    EXPECT_DOUBLE_EQ(a.GetAttrTyppa1(11, 0), 6.0);
    EXPECT_DOUBLE_EQ(a.GetAttrTypamp(11), 0.9);
    EXPECT_DOUBLE_EQ(a.GetAttrTyppit(32), 75.0);
}

TEST(GraAttribute, SwitchesAndColours)
{
    TgraAttribute a;
    a.SetDisplayMode(true);
    EXPECT_TRUE(a.GetDisplayMode());
    a.SetDispHojo(-3);
    EXPECT_EQ(a.GetDispHojo(), 1);
    a.SetDispHojo(0);
    EXPECT_EQ(a.GetDispHojo(), 0);
    a.SetGrayColor(0xFF111111u);
    EXPECT_EQ(a.GetGrayColor(), 0xFF111111u);
    a.SetAll1Color(true, 0xFF222222u);
    // Without a colour argument only the flag changes, and the colour given earlier is still there
    // afterwards.
    a.SetAll1Color(false);
    EXPECT_FALSE(a.GetAll1ColorState());
    EXPECT_EQ(a.GetAll1Color(), 0xFF222222u);
    a.SetBackColor(1);
    EXPECT_EQ(a.GetBackColorNo(), 1);
    EXPECT_EQ(a.GetBackColor(), 0xFF000000u);
    EXPECT_EQ(a.GetForeColor(), 0xFFFFFFFFu);
}
