// "^" control codes of exported texts: the test, the plain characters, the
// drawn length and the layout into pieces and lines. Positions are checked
// as multiples of the pitch along the text and of the height across it, at
// an angle of 30°, so that a swapped axis or sign shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/Encoding.h"
#include "common/Numeric.h"
#include "dxfwrite/SaveModel.h"

using namespace SaveUnit;

namespace {

// A point given as a along the text (in pitches) and b across it (in
// heights) from the start point.
struct Off {
    double a, b;
};

struct PieceCase {
    Off s, e;
    double size;  // of the pitch and the height
    int col;
    bool tate, syat;
    const char16_t* st;
};

struct LineCase {
    Off s, e;
    int col;
};

constexpr double kX = 10, kY = 20, kPitch = 2, kH = 4, kAngle = 30;
constexpr int kCo = 5;

void At(Off o, double& x, double& y) {
    const double r = kAngle * kDegToRad;
    x = kX + o.a * kPitch * std::cos(r) - o.b * kH * std::sin(r);
    y = kY + o.a * kPitch * std::sin(r) + o.b * kH * std::cos(r);
}

void ExpectLayout(TDXFmodel& m, int fl, const std::u16string& s, const std::vector<PieceCase>& pieces,
                  const std::vector<LineCase>& lines) {
    SCOPED_TRACE(StrToUtf8Bytes(s) + " fl " + std::to_string(fl));
    m.GetMojiExp2exp(kCo, fl, kX, kY, kPitch, kH, kAngle, s);
    ASSERT_EQ(m.mexp.eMojiN(), static_cast<int>(pieces.size()));
    ASSERT_EQ(m.mexp.eLineN(), static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PieceCase& c = pieces[i];
        const TDXF_Moji& p = m.mexp.eMoji[i];
        double x1, y1, x2, y2;
        At(c.s, x1, y1);
        At(c.e, x2, y2);
        EXPECT_EQ(StrToUtf8Bytes(p.st), StrToUtf8Bytes(c.st)) << i;
        EXPECT_NEAR(p.x1, x1, 1e-12) << i;
        EXPECT_NEAR(p.y1, y1, 1e-12) << i;
        EXPECT_NEAR(p.x2, x2, 1e-12) << i;
        EXPECT_NEAR(p.y2, y2, 1e-12) << i;
        EXPECT_DOUBLE_EQ(p.w, c.size * kPitch) << i;
        EXPECT_DOUBLE_EQ(p.h, c.size * kH) << i;
        EXPECT_DOUBLE_EQ(p.a, kAngle) << i;
        EXPECT_EQ(p.col, c.col) << i;
        EXPECT_EQ(p.tate, c.tate) << i;
        EXPECT_EQ(p.syat, c.syat) << i;
        EXPECT_EQ(p.d, 0) << i;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineCase& c = lines[i];
        const TDXF_Line& l = m.mexp.eLine[i];
        double x1, y1, x2, y2;
        At(c.s, x1, y1);
        At(c.e, x2, y2);
        EXPECT_NEAR(l.x1, x1, 1e-12) << i;
        EXPECT_NEAR(l.y1, y1, 1e-12) << i;
        EXPECT_NEAR(l.x2, x2, 1e-12) << i;
        EXPECT_NEAR(l.y2, y2, 1e-12) << i;
        EXPECT_EQ(l.col, c.col) << i;
    }
}

class ControlCodes : public ::testing::Test {
protected:
    void SetUp() override {
        std::array<double, 16> scales{};
        m.SetMojiExpInfo(false, true, u"", u"", u"", 0, 0, 0, 1, scales, {11, 12, 13, 14, 15, 16, 17, 18, 19});
    }
    TDXFmodel m;
};

}  // namespace

TEST(ControlCodeScan, WhichTextsAreCoded) {
    struct Case {
        const char16_t* s;
        bool coded;
    };
    const Case cases[] = {
        {u"^u", false},    {u"a・", false},   {u"ab・", true},  {u"ab･", true},  {u"x^^", true},   {u"abc", false},
        {u"a^z", false},   {u"a^$0", false},  {u"a^$5", true},  {u"ab^5", true}, {u"^oX", true},   {u"^@BM", false},
        {u"a^$", false},   {u"^_ab", true},   {u"a^", false},   {u"ab^0", false}, {u"a^w", true},  {u"^\\\"a", true},
    };
    for (const Case& c : cases) EXPECT_EQ(TDXFmodel::CheckMojiExp2(c.s), c.coded) << StrToUtf8Bytes(c.s);
}

TEST(ControlCodeScan, PlainCharactersAndLength) {
    struct Case {
        const char16_t* s;
        int fl;
        const char16_t* plain;
        double len;  // with a width of 2 and a spacing of 0.5
    };
    const Case cases[] = {
        {u"A^u2B", 0, u"AB", 3.5},
        {u"A^u2B", 1, u"AB", 4.5},  // vertical: every character full, the code adds nothing
        {u"あ^u2い", 0, u"あい", 2 + 0.5 + 1 + 0.5 + 2},
        // A final "^5" takes five half characters with their spacing off,
        // but never leaves less than one character.
        {u"ABC^5", 0, u"ABC", 2},
        {u"ABCDEFGH^5", 0, u"ABCDEFGH", 9.75 - (4 * 0.25 + 0.25 + 5)},
        {u"^5", 0, u"^5", 2.25},  // two characters: no end code
        {u"AB･", 0, u"AB", 2.25 + 1 + 0.25},
        // Each "・" adds the gap after the character before it.
        {u"AB・・", 0, u"AB", 2.25 + (2 + 0.5) + (2 + 0.25)},
        {u"あ・", 0, u"あ", 2 + 2 + 0.5},
        {u"あい･", 1, u"あい", 4.5 + 1 + 0.5},
        {u"･", 0, u"･", 1},
        {u"・・", 0, u"・", 2 + 2 + 0.5},
        {u"AB･・", 0, u"AB･", 1 + 0.25 + 1 + 0.25 + 1 + 2 + 0.25},
        // At the very start "^o" has no character to stand over.
        {u"^oX", 0, u"^oX", 3.5},
        {u"A^oB", 0, u"A", 1},
        {u"^*^u^^x", 0, u"^ux", 3.5},
        {u"A^$3B", 0, u"AB", 2.25},
        {u"A^wxyZ", 0, u"AZ", 2.25},
        {u"A^wxあ", 0, u"Aあ", 1 + 0.25 + 2},
        {u"A^", 0, u"A^", 2.25},
        {u"A^$", 0, u"A", 1},
        {u"^^", 0, u"^^", 2.25},
        {u"^_A^#B^-^/C^!^\\^&^%", 0, u"ABC", 3.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrToUtf8Bytes(TDXFmodel::GetMojiExp2Str(c.fl, c.s)), StrToUtf8Bytes(c.plain)) << StrToUtf8Bytes(c.s);
        EXPECT_DOUBLE_EQ(TDXFmodel::GetMojiExp2Len(c.fl, 2, 0.5, c.s), c.len) << StrToUtf8Bytes(c.s) << " fl " << c.fl;
    }
}

TEST_F(ControlCodes, RaisedAndLoweredCharacters) {
    ExpectLayout(m, 0, u"A^u2B", {{{1.25, 0.5}, {1.75, 0.5}, 0.5, kCo, false, false, u"2"},
                                  {{0, 0}, {3, 0}, 1, kCo, false, false, u"A B"}},
                 {});
    ExpectLayout(m, 0, u"A^d2B", {{{1.25, 0}, {1.75, 0}, 0.5, kCo, false, false, u"2"},
                                  {{0, 0}, {3, 0}, 1, kCo, false, false, u"A B"}},
                 {});
    ExpectLayout(m, 2, u"A^c2", {{{1.25, 0.25}, {1.75, 0.25}, 0.5, kCo, false, true, u"2"},
                                 {{0, 0}, {2, 0}, 1, kCo, false, true, u"A "}},
                 {});
    // Vertical: the small character sits beside the cell; the pen stays.
    ExpectLayout(m, 1, u"A^u2B", {{{0, 1}, {0.5, 1}, 0.5, kCo, true, false, u"2"},
                                  {{0, 0}, {2, 0}, 1, kCo, true, false, u"AB"}},
                 {});
    ExpectLayout(m, 1, u"A^c2", {{{0.25, 1}, {0.75, 1}, 0.5, kCo, true, false, u"2"},
                                 {{0, 0}, {1, 0}, 1, kCo, true, false, u"A"}},
                 {});
    ExpectLayout(m, 1, u"A^d2", {{{0.5, 1}, {1, 1}, 0.5, kCo, true, false, u"2"},
                                 {{0, 0}, {1, 0}, 1, kCo, true, false, u"A"}},
                 {});
    // A code whose character is missing gives nothing.
    ExpectLayout(m, 0, u"AB^u", {{{0, 0}, {2, 0}, 1, kCo, false, false, u"AB"}}, {});
}

TEST_F(ControlCodes, CharactersOverThePreviousOne) {
    ExpectLayout(m, 0, u"A^oB", {{{0.25, 0.25}, {0.75, 0.25}, 0.5, kCo, false, false, u"B"},
                                 {{0, 0}, {1, 0}, 1, kCo, false, false, u"A"}},
                 {});
    ExpectLayout(m, 1, u"A^oB", {{{0.25, 0}, {0.75, 0}, 0.5, kCo, true, false, u"B"},
                                 {{0, 0}, {1, 0}, 1, kCo, true, false, u"A"}},
                 {});
    ExpectLayout(m, 0, u"A^bB", {{{0.4, 0}, {1.4, 0}, 1, kCo, false, false, u"B"},
                                 {{0, 0}, {1, 0}, 1, kCo, false, false, u"A"}},
                 {});
    ExpectLayout(m, 0, u"A^BB", {{{0.2, 0}, {1.2, 0}, 1, kCo, false, false, u"B"},
                                 {{0, 0}, {1, 0}, 1, kCo, false, false, u"A"}},
                 {});
    ExpectLayout(m, 0, u"A^nB", {{{0, 0}, {1, 0}, 1, kCo, false, false, u"B"},
                                 {{0, 0}, {1, 0}, 1, kCo, false, false, u"A"}},
                 {});
    ExpectLayout(m, 0, u"A^wxy", {{{0.1, 0.3}, {0.9, 0.3}, 0.4, kCo, false, false, u"xy"},
                                  {{0, 0}, {1, 0}, 1, kCo, false, false, u"A"}},
                 {});
    ExpectLayout(m, 0, u"A^w字", {{{0.3, 0.3}, {0.7, 0.3}, 0.4, kCo, false, false, u"字"},
                                  {{0, 0}, {1, 0}, 1, kCo, false, false, u"A"}},
                 {});
    ExpectLayout(m, 1, u"A^wx字", {{{0.3, 0}, {0.7, 0}, 0.4, kCo, true, false, u"x"},
                                   {{0, 0}, {2, 0}, 1, kCo, true, false, u"A字"}},
                 {});
    // At the first position these are ordinary characters.
    ExpectLayout(m, 0, u"^oX", {{{0, 0}, {3, 0}, 1, kCo, false, false, u"^oX"}}, {});
    ExpectLayout(m, 0, u"^wX", {{{0, 0}, {3, 0}, 1, kCo, false, false, u"^wX"}}, {});
}

TEST_F(ControlCodes, ColoursLinesSlantAndLiterals) {
    // A colour code ends the piece 0.1 of a pitch before the pen and starts
    // the next 0.1 after it.
    ExpectLayout(m, 0, u"A^$3B", {{{0, 0}, {0.9, 0}, 1, kCo, false, false, u"A"},
                                  {{1.1, 0}, {2, 0}, 1, 13, false, false, u"B"}},
                 {});
    ExpectLayout(m, 0, u"A^$xB", {{{0, 0}, {2, 0}, 1, kCo, false, false, u"AB"}}, {});
    ExpectLayout(m, 0, u"^_AB^#C", {{{0, 0}, {1.9, 0}, 1, kCo, false, false, u"AB"},
                                    {{2.1, 0}, {3, 0}, 1, kCo, false, false, u"C"}},
                 {{{0, -0.1}, {2, -0.1}, kCo}});
    ExpectLayout(m, 0, u"^-AB", {{{0, 0}, {2, 0}, 1, kCo, false, false, u"AB"}}, {{{0, 0.5}, {2, 0.5}, kCo}});
    // The underline goes on in the new colour.
    ExpectLayout(m, 0, u"^_A^$9B", {{{0, 0}, {0.9, 0}, 1, kCo, false, false, u"A"},
                                    {{1.1, 0}, {2, 0}, 1, 19, false, false, u"B"}},
                 {{{0, -0.1}, {1, -0.1}, kCo}, {{1, -0.1}, {2, -0.1}, 19}});
    ExpectLayout(m, 0, u"A^/B^#C", {{{0, 0}, {0.9, 0}, 1, kCo, false, false, u"A"},
                                    {{1.1, 0}, {1.9, 0}, 1, kCo, false, true, u"B"},
                                    {{2.1, 0}, {3, 0}, 1, kCo, false, false, u"C"}},
                 {});
    // "^/" does nothing in a vertical or an already slanted text.
    ExpectLayout(m, 1, u"A^/B", {{{0, 0}, {2, 0}, 1, kCo, true, false, u"AB"}}, {});
    ExpectLayout(m, 2, u"A^/B", {{{0, 0}, {2, 0}, 1, kCo, false, true, u"AB"}}, {});
    ExpectLayout(m, 0, u"^*^u^^x", {{{0, 0}, {3, 0}, 1, kCo, false, false, u"^ux"}}, {});
    // End characters are not laid out.
    ExpectLayout(m, 0, u"AB･", {{{0, 0}, {2, 0}, 1, kCo, false, false, u"AB"}}, {});
    ExpectLayout(m, 0, u"ABC^5", {{{0, 0}, {3, 0}, 1, kCo, false, false, u"ABC"}}, {});
    // Each layout replaces the last one.
    ExpectLayout(m, 0, u"^_", {}, {});
}
