// The value texts of built dimension blocks in every unit the style can name,
// against the texts AutoCAD writes for them: lengths by hand from AutoCAD's
// definitions of DIMLUNIT, DIMFRAC and DIMZIN, angles as the DXF library
// ezdxf formats them (its format_angular_text, DIMAUNIT 0-3) where it
// follows AutoCAD; values of any size; the cut of a long text. Through the
// reader: every kind measures its points whatever group 42 says, and the
// units are layered as the other dimension variables.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <tuple>
#include <string>
#include <vector>

#include "dxfread/DxfDimensionValue.h"
#include "dxfread/tests/DxfTestSupport.h"

namespace {

using LoadUnit::TDimValueStyle;

// Encodes each UTF-16 unit by itself, which is enough for the texts compared here, as none of them
// holds a surrogate pair.
std::string Utf8(const std::u16string& s) {
    std::string r;
    for (const char16_t c : s) {
        if (c < 0x80) {
            r.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // The degree sign U+00B0 takes this branch: 0xC0 | 2 gives C2, and the low six bits
            // give B0.
            r.push_back(static_cast<char>(0xC0 | (c >> 6)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            r.push_back(static_cast<char>(0xE0 | (c >> 12)));
            r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return r;
}

// The fraction form defaults to 2, not stacked, so that fractions read as plain text such as 2
// 1/2. Fields not set here keep the defaults of TDimValueStyle.
TDimValueStyle Units(int lunit, int dec, int zin, int frac = 2) {
    TDimValueStyle s;
    s.lunit = lunit;
    s.dec = dec;
    s.zin = zin;
    s.frac = frac;
    return s;
}

TEST(DxfDimensionValue, LengthsInEveryUnitAsAutoCadWritesThem) {
    struct Case {
        const char* what;
        double value;
        TDimValueStyle style;
        const char* text;
    };
    // The separator replaces the point in scientific form too: 12.5 with two decimals gives
    // 1,25E+01.
    TDimValueStyle comma = Units(1, 2, 0);
    comma.dsep = ',';
    // The <> in DIMPOST stands for the measured text, and what surrounds it is kept. DIMZIN 1
    // keeps the zero inches, so 48 gives 4'-0" typ.
    TDimValueStyle post = Units(4, 4, 1);
    post.post = u"<> typ.";
    // Rounding has to come before the fraction is made: 1.3 goes to 1.25 and so to 1 1/4, while
    // 1.3 taken straight to sixteenths would give 1 5/16.
    TDimValueStyle rounded = Units(5, 4, 0);
    rounded.rnd = 0.25;
    // For units 4 and 5 the precision is a power of two: 4 means sixteenths, 2 means quarters, so
    // the 0.6 of 50.6 becomes 2/4 and is reduced to 1/2. In DIMZIN the 8 adds to the feet and
    // inches choice: 9 keeps zero inches but drops their trailing zeros. 47.9999 rounds to 48.00
    // inches, which must carry into 4' and not stay as 3'-12.00".
    const std::vector<Case> cases = {
        {"1 scientific", 12.5, Units(1, 4, 0), "1.2500E+01"},
        {"1 scientific, trailing zeros left out", 12.5, Units(1, 4, 8), "1.25E+01"},
        {"1 scientific, small", 0.0125, Units(1, 2, 0), "1.25E-02"},
        {"1 scientific, comma", 12.5, comma, "1,25E+01"},
        {"2 decimal", 12.5, Units(2, 4, 0), "12.5000"},
        {"6 as decimal", 12.5, Units(6, 2, 0), "12.50"},
        {"3 engineering", 50.5, Units(3, 4, 0), "4'-2.5000\""},
        {"3 engineering, trailing zeros left out", 50.5, Units(3, 4, 8), "4'-2.5\""},
        {"3 engineering, zero inches left out (DIMZIN 0)", 48, Units(3, 2, 0), "4'"},
        {"3 engineering, zero inches kept (DIMZIN 1)", 48, Units(3, 2, 9), "4'-0\""},
        {"3 engineering, inches rounding up to a foot", 47.9999, Units(3, 2, 0), "4'"},
        {"4 architectural, zero inches kept (DIMZIN 1)", 48, Units(4, 4, 1), "4'-0\""},
        {"4 architectural, zero inches left out (DIMZIN 0)", 48, Units(4, 4, 0), "4'"},
        {"4 architectural, zero feet left out (DIMZIN 0)", 6, Units(4, 4, 0), "6\""},
        {"4 architectural, zero feet kept (DIMZIN 2)", 6, Units(4, 4, 2), "0'-6\""},
        {"4 architectural, zero feet left out, zero inches kept (DIMZIN 3)", 48, Units(4, 4, 3), "4'-0\""},
        {"4 architectural, not stacked (DIMFRAC 2)", 50.5, Units(4, 4, 0, 2), "4'-2 1/2\""},
        {"4 architectural, stacked (DIMFRAC 0)", 50.5, Units(4, 4, 0, 0), "4'-2\\S1/2;\""},
        {"4 architectural, diagonal (DIMFRAC 1)", 50.5, Units(4, 4, 0, 1), "4'-2\\S1#2;\""},
        {"4 architectural, sixteenths reduced", 50.0625 + 0.125, Units(4, 4, 0), "4'-2 3/16\""},
        {"4 architectural, to the nearest 1/4 (DIMDEC 2)", 50.6, Units(4, 2, 0), "4'-2 1/2\""},
        {"4 architectural, a fraction alone", 0.5, Units(4, 4, 0), "1/2\""},
        {"4 architectural, a fraction after feet", 48.5, Units(4, 4, 0), "4'-0 1/2\""},
        {"4 architectural, DIMPOST", 48, post, "4'-0\" typ."},
        {"5 fractional", 1.5, Units(5, 4, 0), "1 1/2"},
        {"5 fractional, stacked", 1.5, Units(5, 4, 0, 0), "1\\S1/2;"},
        {"5 fractional, a fraction alone", 0.75, Units(5, 4, 0), "3/4"},
        {"5 fractional, whole", 3, Units(5, 4, 0), "3"},
        {"5 fractional, DIMRND first", 1.3, rounded, "1 1/4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8(LoadUnit::DimLengthText(c.value, c.style)), c.text);
    }
}

TEST(DxfDimensionValue, AnglesInEveryUnitAsAutoCadWritesThem) {
    // The value of aunit picks degrees, degrees with minutes and seconds, grads or radians: 45
    // degrees is 50g or 0.79r. With aunit 1, adec says how far the text goes: 0 stops at degrees,
    // 2 at minutes, 4 at seconds, and 6 adds two decimals to the seconds. 59.99999 with minutes
    // rounds to 60 minutes, which must carry to 60°0'.
    struct Case {
        double degrees;
        int aunit;
        int adec;
        int azin;
        const char* text;
    };
    // ezdxf's format_angular_text gives the same for all but the DIMAZIN
    // and seconds' decimals cases, which follow AutoCAD's definitions.
    const std::vector<Case> cases = {
        {108, 0, 0, 0, "108°"},
        {45.5, 0, 2, 0, "45.50°"},
        {30, 0, 3, 2, "30°"},
        {0.5, 0, 2, 1, ".50°"},
        {45.25, 1, 0, 0, "45°"},
        {45.5, 1, 2, 0, "45°30'"},
        {45.5 + 15.0 / 3600, 1, 4, 0, "45°30'15\""},
        {45.5 + 15.25 / 3600, 1, 6, 0, "45°30'15.25\""},
        {59.99999, 1, 2, 0, "60°0'"},
        {45, 2, 0, 0, "50g"},
        {45, 2, 2, 0, "50.00g"},
        {45, 3, 2, 0, "0.79r"},
        {45, 3, 2, 1, ".79r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TDimValueStyle s;
        s.aunit = c.aunit;
        s.adec = c.adec;
        s.azin = c.azin;
        // DIMLFAC and DIMPOST are the lengths'.
        s.lfac = 10;
        // Both values are set so that a wrong use of them shows: 45 degrees would turn into 450
        // and end in mm.
        s.post = u"<> mm";
        // DimAngleText takes radians, the unit in which group 42 holds angles, while the table is
        // in degrees for easy reading.
        EXPECT_EQ(Utf8(LoadUnit::DimAngleText(c.degrees * std::numbers::pi / 180, s)), c.text);
    }
    // An adec of -1 means that the angle takes its decimals from dec, here one, hence 90.0°.
    TDimValueStyle fromDimdec;
    fromDimdec.adec = -1;
    fromDimdec.dec = 1;
    EXPECT_EQ(Utf8(LoadUnit::DimAngleText(std::numbers::pi / 2, fromDimdec)), "90.0°");
}

// Sizes past every fixed form are written in scientific form, never as 0.
TEST(DxfDimensionValue, ValuesOfAnySize) {
    // The length written is value times lfac. Precision and zero handling stay at the defaults of
    // the style, which give the four decimals seen in the texts.
    struct Case {
        const char* what;
        double value;
        double lfac;
        int lunit;
        const char* text;
    };
    // 2e15 times 1e300 is 2e315, beyond the largest double of about 1.8e308, so the exponent has
    // to be found without forming the product as a double. The same holds for 5e300 times 1e300.
    // The first row, one below 1e15, still has to come out in fixed form with all its digits.
    const std::vector<Case> cases = {
        {"just below the bound keeps its digits", 999999999999999.0, 1, 2, "999999999999999.0000"},
        {"1e20", 1e20, 1, 2, "1.0000E+20"},
        {"1e20 in feet and inches", 1e20, 1, 4, "1.0000E+20"},
        {"a huge DIMLFAC", 2, 1e300, 2, "2.0000E+300"},
        {"a product past every double", 2e15, 1e300, 2, "2.0000E+315"},
        {"a product past every double, feet", 5e300, 1e300, 3, "5.0000E+600"},
        {"tiny", 1e-300, 1, 1, "1.0000E-300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDimValueStyle s;
        s.lunit = c.lunit;
        s.lfac = c.lfac;
        EXPECT_EQ(Utf8(LoadUnit::DimLengthText(c.value, s)), c.text);
    }
    TDimValueStyle s;
    // 1e300 radians are about 5.73e301 degrees, and with no decimals by default the mantissa
    // rounds to 6.
    EXPECT_EQ(Utf8(LoadUnit::DimAngleText(1e300, s)), "6E+301°");
}

// A text of exactly the limit is left alone and reported as not cut. One unit more is taken off
// the end, which the last unit shows by being x and not y.
TEST(DxfDimensionValue, ALongTextIsCutToWhatAJwwTextHolds) {
    std::u16string s(LoadUnit::kMaxDimensionTextUnits, u'x');
    EXPECT_FALSE(LoadUnit::CutDimensionText(s));
    s.push_back(u'y');
    EXPECT_TRUE(LoadUnit::CutDimensionText(s));
    EXPECT_EQ(s.size(), LoadUnit::kMaxDimensionTextUnits);
    EXPECT_EQ(s.back(), u'x');
    // A surrogate pair across the end goes whole.
    s = std::u16string(LoadUnit::kMaxDimensionTextUnits - 1, u'x') + u"\xD83D\xDE00z";
    // The high surrogate is the last unit within the limit and the low one the first beyond it.
    // Cutting at the limit would leave half a character, so the result is one unit shorter than
    // the limit.
    EXPECT_TRUE(LoadUnit::CutDimensionText(s));
    EXPECT_EQ(s.size(), LoadUnit::kMaxDimensionTextUnits - 1);
}

using dxftest::Pairs;
using dxftest::Section;
using Pair = std::pair<std::string, std::string>;

// to_chars writes the shortest digits that read back as the same double, with a point in any
// locale. It adds no terminating NUL, so the end comes from the returned pointer.
std::string Num(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A DIMENSION of kind and style with its points (code, x, y) and extra pairs.
std::string Dim(int kind, const std::string& style, const std::vector<std::tuple<int, double, double>>& points,
                const std::vector<Pair>& extra = {}) {
    std::string s = Pairs({{"0", "DIMENSION"}, {"8", "0"}, {"3", style}, {"70", std::to_string(kind)}});
    // The y and z of a point have its code plus 10 and plus 20, so 13 is followed by 23 and 33. z
    // is 0 throughout.
    for (const auto& [code, x, y] : points) {
        s += std::to_string(code) + "\r\n" + Num(x) + "\r\n" + std::to_string(code + 10) + "\r\n" + Num(y) +
             "\r\n" + std::to_string(code + 20) + "\r\n0\r\n";
    }
    // The extra pairs go last because extended data, such as a DSTYLE override, has to follow the
    // entity's ordinary groups.
    for (const auto& [c, v] : extra) s += c + "\r\n" + v + "\r\n";
    return s;
}

// The text of the block made for dimension i.
std::u16string TextOf(const dxftest::Model& m, std::size_t i) {
    // The texts in parentheses match no expected value, so a failed comparison tells which step
    // found nothing: the dimension, its block or the text in it.
    if (i >= m.EntityInfo.eDim.size()) return u"(no dimension)";
    // The dimension and its block are tied only by name. The first MTEXT of the block is taken as
    // the dimension's text.
    for (const auto& b : m.BlockInfo.Block) {
        if (b.nam == m.EntityInfo.eDim[i].nam) return b.mem.eMText.empty() ? u"(no text)" : b.mem.eMText[0].ms;
    }
    return u"(no block)";
}

// Callers pass whole sections without the closing EOF pair, which is added here.
void Load(dxftest::Model& m, const dxftest::TempDir& dir, const std::string& body) {
    ASSERT_TRUE(m.LoadDXF(dir.Write("d.dxf", body + Pairs({{"0", "EOF"}})), dir.path() / "d.jww"));
}

// Writers that store no dimension block leave group 42 at 0.0 or write none;
// AutoCAD writes the measure, in radians for angles. The text is the
// measurement of the points in every case.
TEST(DxfDimensionValue, EveryKindReadsItsPointsWhateverGroup42Says) {
    const double a108 = 108 * std::numbers::pi / 180;
    struct Kind {
        int kind;
        std::vector<std::tuple<int, double, double>> points;
        const char* right42;  // as AutoCAD writes it
        const char* text;
    };
    // Kind 1 measures between its points: 30 across and 40 up give 50. In kind 2 the lines meet at
    // (200, 0), and the point of code 16 at half the angle picks the 108 degrees between them, not
    // the 72 beside them. Kind 5 has its vertex at code 15. Kind 6, without the bit 64 for x,
    // reads the y of its point, 30.
    const std::vector<Kind> kinds = {
        {0, {{10, 0, 20}, {13, 0, 0}, {14, 100, 0}}, "100.0", "100"},
        {1, {{10, 128, 16}, {13, 120, 0}, {14, 150, 40}}, "50.0", "50"},
        {2,
         {{13, 200, 0}, {14, 240, 0}, {10, 200, 0}, {15, 200 + 40 * std::cos(a108), 40 * std::sin(a108)},
          {16, 200 + 20 * std::cos(a108 / 2), 20 * std::sin(a108 / 2)}},
         "1.884955592",
         "108°"},
        {3, {{15, 290, 10}, {10, 310, 10}}, "20.0", "%%c20"},
        {4, {{10, 340, 10}, {15, 348, 10}}, "8.0", "R8"},
        {5,
         {{15, 380, 0}, {13, 420, 0}, {14, 380 + 40 * std::cos(std::numbers::pi / 4), 40 * std::sin(std::numbers::pi / 4)},
          {10, 380 + 30 * std::cos(std::numbers::pi / 8), 30 * std::sin(std::numbers::pi / 8)}},
         "0.785398163",
         "45°"},
        {6, {{10, 0, 0}, {13, 460, 30}, {14, 480, 30}}, "30.0", "30"},
    };
    // DIMZIN 8 drops trailing zeros, so the table can say 100 where the default would give
    // 100.0000.
    const std::string header = Section("HEADER", Pairs({{"9", "$DIMZIN"}, {"70", "8"}}));
    // The empty string leaves the pair out, "right" stands for each kind's own correct value, and
    // 7.25 is wrong for every kind, so a text taken from group 42 would show.
    for (const char* v42 : {"", "0.0", "right", "7.25"}) {
        std::string ents;
        for (const Kind& k : kinds) {
            std::vector<Pair> extra;
            if (std::string(v42) == "right") extra.push_back({"42", k.right42});
            else if (*v42 != 0) extra.push_back({"42", v42});
            // One dimension is written per kind in table order, so that index i below means the
            // same kind in the model.
            ents += Dim(k.kind, "STANDARD", k.points, extra);
        }
        dxftest::TempDir dir;
        dxftest::Model m;
        Load(m, dir, header + Section("ENTITIES", ents));
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            SCOPED_TRACE(std::string("group 42 ") + (*v42 ? v42 : "absent") + ", kind " + std::to_string(kinds[i].kind));
            EXPECT_EQ(Utf8(TextOf(m, i)), kinds[i].text);
        }
        EXPECT_EQ(m.DimensionsNotBuilt, 0);
    }
    // Points that measure past every number: then, and only then, group 42
    // (never a 0 from it).
    dxftest::TempDir dir;
    dxftest::Model m;
    // The distance is 2e308, more than a double can hold, so the points give no usable measure.
    const std::vector<std::tuple<int, double, double>> far = {{10, 0, 5}, {13, 1e308, 0}, {14, -1e308, 0}};
    Load(m, dir,
         header + Section("ENTITIES", Dim(0, "STANDARD", far, {{"42", "5"}}) + Dim(0, "STANDARD", far, {{"42", "0.0"}})));
    EXPECT_EQ(Utf8(TextOf(m, 0)), "5");
    // With a group 42 of 0.0 there is nothing to write: the dimension keeps an empty block name
    // and is counted as not built.
    EXPECT_EQ(m.EntityInfo.eDim[1].nam, u"");
    EXPECT_EQ(m.DimensionsNotBuilt, 1);
}

// DIMLUNIT, DIMFRAC and DIMAUNIT from the header, the dimension's style and
// its DSTYLE override, each over the one before.
TEST(DxfDimensionValue, TheUnitsAreLayeredAsTheOtherVariables) {
    const std::string header =
        Section("HEADER", Pairs({{"9", "$DIMLUNIT"}, {"70", "4"}, {"9", "$DIMFRAC"}, {"70", "2"}, {"9", "$DIMAUNIT"},
                                 {"70", "1"}, {"9", "$DIMADEC"}, {"70", "2"}, {"9", "$DIMDEC"}, {"70", "4"}}));
    // Group 277 is DIMLUNIT and 275 is DIMAUNIT. The style sets only these two, so DIMFRAC,
    // DIMADEC and DIMDEC still come from the header for dimensions of style S.
    const std::string tables = Section(
        "TABLES", Pairs({{"0", "TABLE"}, {"2", "DIMSTYLE"}, {"0", "DIMSTYLE"}, {"2", "S"}, {"70", "0"}, {"277", "5"},
                         {"275", "2"}, {"0", "ENDTAB"}}));
    const std::vector<std::tuple<int, double, double>> linear = {{10, 0, 20}, {13, 0, 0}, {14, 50.5, 0}};
    // The arms run from the vertex (0, 0) along x and y, and the arc point (7, 7) lies between
    // them, so the angle is 90 degrees.
    const std::vector<std::tuple<int, double, double>> angle = {
        {15, 0, 0}, {13, 10, 0}, {14, 0, 10}, {10, 7, 7}};
    // Within the braces the 1070 pairs go in twos: first the group code of the variable, then its
    // value. This sets both 277 and 275 to 3.
    const std::vector<Pair> override = {{"1001", "ACAD"}, {"1000", "DSTYLE"}, {"1002", "{"},   {"1070", "277"},
                                        {"1070", "3"},    {"1070", "275"},    {"1070", "3"},   {"1002", "}"}};
    dxftest::TempDir dir;
    dxftest::Model m;
    Load(m, dir,
         header + tables +
             Section("ENTITIES", Dim(0, "STANDARD", linear) + Dim(0, "S", linear) + Dim(0, "S", linear, override) +
                                     Dim(5, "STANDARD", angle) + Dim(5, "S", angle) + Dim(5, "S", angle, override)));
    // The length goes from the header's 4 to the style's 5 to the override's 3, and the angle from
    // 1 to 2 to 3. The header's DIMADEC of 2 stays in force throughout: minutes, then two decimals
    // for grads and radians.
    const std::vector<std::string> texts = {"4'-2 1/2\"", "50 1/2", "4'-2.5000\"", "90°0'", "100.00g", "1.57r"};
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(Utf8(TextOf(m, i)), texts[i]) << i;
}

// A text of the file longer than a JWW text holds, in group 1 or DIMPOST, is
// cut before it is stored in the block, and counted.
TEST(DxfDimensionValue, ALongTextOfTheFileIsCutInTheBlockAndCounted) {
    const std::string longText(LoadUnit::kMaxDimensionTextUnits + 100, 'x');
    // The measured text comes first in this DIMPOST, so the cut has to be made after it is put in
    // for <>, and must fall on the x's.
    const std::string tables =
        Section("TABLES", Pairs({{"0", "TABLE"}, {"2", "DIMSTYLE"}, {"0", "DIMSTYLE"}, {"2", "LONG"}, {"70", "0"},
                                 {"3", "<>" + longText}, {"0", "ENDTAB"}}));
    const std::vector<std::tuple<int, double, double>> linear = {{10, 0, 20}, {13, 0, 0}, {14, 12.5, 0}};
    dxftest::TempDir dir;
    dxftest::Model m;
    Load(m, dir,
         tables + Section("ENTITIES", Dim(0, "STANDARD", linear, {{"1", longText}}) + Dim(0, "LONG", linear) +
                                          Dim(0, "STANDARD", linear, {{"1", "<> short"}})));
    EXPECT_EQ(TextOf(m, 0).size(), LoadUnit::kMaxDimensionTextUnits);
    EXPECT_EQ(TextOf(m, 1).size(), LoadUnit::kMaxDimensionTextUnits);
    EXPECT_EQ(Utf8(TextOf(m, 1).substr(0, 9)), "12.5000xx");
    EXPECT_EQ(Utf8(TextOf(m, 2)), "12.5000 short");
    // Only the first two dimensions count. The third has its own group 1 text, which fits once the
    // measure is put in.
    EXPECT_EQ(m.DimensionTextsCut, 2);
}

}  // namespace
