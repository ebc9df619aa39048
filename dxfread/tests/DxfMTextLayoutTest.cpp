#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dxfread/DxfMTextLayout.h"
#include "dxfread/DxfModel.h"
#include "dxfread/DxfTextDecode.h"

using LoadUnit::DecodeMTextStr;
using LoadUnit::MojiLen2;
using LoadUnit::MTextToDText1;
using LoadUnit::TDxfMTextStrField;
using LoadUnit::TDXFMTextLineField;
using LoadUnit::TDXFMTextWorkField;
using LoadUnit::TMTextLayout;

namespace {

constexpr double kTol = 1e-9;
constexpr double kPitch = 5.0 / 3.0;  // line pitch for h = 1, l = 1

struct Plain {
    std::vector<TDXFMTextWorkField> runs;
    double rw = 0;
    double rh = 0;
};

Plain Layout1(const std::u16string& s, double w, double h = 1, double l = 1) {
    TDxfMTextStrField m;
    DecodeMTextStr(s, m);
    Plain r;
    MTextToDText1(m, r.runs, w, h, l, 3, u"MS Gothic", r.rw, r.rh);
    return r;
}

struct Formatted {
    TDxfMTextStrField str;
    std::vector<TDXFMTextWorkField> runs;
    std::vector<TDXFMTextLineField> lines;
    double rw = 0;
    double rh = 0;
};

void Run2(Formatted& f, double w, double h, double l, int ls, int al, int co) {
    TMTextLayout layout(f.str, f.runs, f.lines);
    layout.MTextToDText2(w, h, l, ls, al, co, u"Font", f.rw, f.rh);
}

Formatted Layout2(const std::u16string& s, double w, int al = 0, int ls = 0, double h = 1, double l = 1,
                  int co = 7) {
    Formatted f;
    DecodeMTextStr(s, f.str);
    Run2(f, w, h, l, ls, al, co);
    return f;
}

std::vector<std::u16string> Texts(const std::vector<TDXFMTextWorkField>& runs) {
    std::vector<std::u16string> r;
    for (const auto& t : runs) r.push_back(t.ms);
    return r;
}

std::vector<double> Ys(const std::vector<TDXFMTextWorkField>& runs) {
    std::vector<double> r;
    for (const auto& t : runs) r.push_back(t.pt.y);
    return r;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], kTol) << what << " [" << i << "]";
}

void ExpectLine(const TDXFMTextLineField& s, double x1, double y1, double x2, double y2, int co) {
    EXPECT_NEAR(s.p1.x, x1, kTol);
    EXPECT_NEAR(s.p1.y, y1, kTol);
    EXPECT_NEAR(s.p2.x, x2, kTol);
    EXPECT_NEAR(s.p2.y, y2, kTol);
    EXPECT_EQ(s.p1.z, 0);
    EXPECT_EQ(s.p2.z, 0);
    EXPECT_EQ(s.co, co);
}

}  // namespace

TEST(DxfMTextLayout, MojiLen2MeasuresRaisedAndLoweredCharactersAsHalfWidth) {
    struct Case {
        std::u16string s;
        double w;
        double d;
        double len;
    };
    const Case cases[] = {
        {u"", 1, 1, 0},
        {u"ABCDE", 1, 0, 2.5},
        {u"^u1/^d2", 1, 0, 1.5},
        {u"A^", 1, 0, 1.0},
        {u"^u", 1, 0, 1.0},  // too short to raise anything: two characters
        {u"\u3042A", 4, 1, 4 + 1 + 2},
        {u"A^uBC", 2, 1, 1 + 0.5 + 1 + 0.5 + 1},
        {u"\u65E5^d\u3042", 2, 0, 2 + 1},
        {u"a\tb", 2, 0, 2},  // a control character has no width
    };
    for (const Case& c : cases) EXPECT_NEAR(MojiLen2(c.w, c.d, c.s), c.len, kTol);
}

TEST(DxfMTextLayout, PlainLayoutWrapsAtTheBoxWidth) {
    struct Case {
        std::u16string s;
        double w;
        std::vector<std::u16string> lines;
        std::vector<double> ys;
    };
    const Case cases[] = {
        {u"AB CDE", 3.1, {u"AB CDE"}, {0}},
        {u"AB CDE", 2.9, {u"AB", u"CDE"}, {0, -kPitch}},
        {u"\u65E5\u672C\u8A9E", 2.5, {u"\u65E5\u672C", u"\u8A9E"}, {0, -kPitch}},
        // Format codes are ignored; a non-breaking space is a blank.
        {u"{\\H3;\\C1;a}\\~b", 10, {u"a b"}, {0}},
        // A stack is written inline with raised and lowered characters.
        {u"x\\S1/2;", 10, {u"x^u1/^d2"}, {0}},
        {u"\\S+1^ -2;", 10, {u"^u+^u1/^d-^d2"}, {0}},
        {u"\\S12;", 10, {u"^u1^u2"}, {0}},
        // A stack that does not fit goes to the next line whole.
        {u"ABCD\\S1/2;", 3, {u"ABCD", u"^u1/^d2"}, {0, -kPitch}},
        // A line of blanks is not written but takes its place.
        {u"A\\P   \\PB", 10, {u"A", u"B"}, {0, -2 * kPitch}},
        // A box narrower than one character gets no empty line first.
        {u"\u65E5\u672C", 0.3, {u"\u65E5", u"\u672C"}, {0, -kPitch}},
        // A character outside the BMP measures once and is never split.
        {u"\U0001F600\U0001F600", 1.5, {u"\U0001F600", u"\U0001F600"}, {0, -kPitch}},
    };
    for (const Case& c : cases) {
        const Plain p = Layout1(c.s, c.w);
        EXPECT_EQ(Texts(p.runs), c.lines);
        ExpectNear(Ys(p.runs), c.ys, "y");
        EXPECT_EQ(p.rw, c.w);
    }
}

TEST(DxfMTextLayout, PlainLayoutRunsAndHeight) {
    const Plain one = Layout1(u"ABCDE", 20, 2, 1.5);
    ASSERT_EQ(one.runs.size(), 1u);
    const TDXFMTextWorkField& r = one.runs[0];
    EXPECT_EQ(r.co, 3);
    EXPECT_EQ(r.bo, 0);
    EXPECT_EQ(r.it, 0);
    EXPECT_EQ(r.mh, 2);
    EXPECT_EQ(r.mw, 2);
    EXPECT_EQ(r.md, 0);
    EXPECT_EQ(r.fo, u"MS Gothic");
    EXPECT_NEAR(one.rh, 2, kTol);

    // Two lines: one pitch plus one character height.
    EXPECT_NEAR(Layout1(u"AB CDE", 2.4).rh, kPitch + 1, kTol);
    // Three lines of height 2 at the pitch 2 * 1.5 * 5 / 3.
    EXPECT_NEAR(Layout1(u"AB CD E", 2.4, 2, 1.5).rh, 2 * (2 * 1.5 * kPitch) + 2, kTol);
}

TEST(DxfMTextLayout, FormatCodesSetTheRun) {
    // The codes before the text "a", which is checked as the last run.
    struct Case {
        std::u16string fm;
        double mh;
        double mw;
        double md;
        int co;
        int bo;
        int it;
        std::u16string fo;
    };
    const Case cases[] = {
        {u"", 1, 1, 0, 7, 0, 0, u"Font"},
        {u"\\H1.5;\\H2x;", 3, 3, 0, 7, 0, 0, u"Font"},
        {u"\\H1.5;\\H2x;\\W0.8;", 3, 2.4, 0, 7, 0, 0, u"Font"},
        {u"\\T0.5;", 1, 0.5, 0, 7, 0, 0, u"Font"},
        {u"\\T0.001;", 1, 0.01, 0, 7, 0, 0, u"Font"},
        {u"\\W2;\\T1.5;", 1, 2, 1, 7, 0, 0, u"Font"},
        {u"\\C5;", 1, 1, 0, 5, 0, 0, u"Font"},
        {u"\\fArial|b1|i1|c0|p34;", 1, 1, 0, 7, 1, 1, u"Arial"},
        {u"\\fArial|b1|i0;\\fCentury|b0;", 1, 1, 0, 7, 0, 0, u"Century"},
        {u"\\Fromans.shx;", 1, 1, 0, 7, 0, 0, u"romans.shx"},
        {u"\\Q15;", 1, 1, 0, 7, 0, 1, u"Font"},
        {u"\\Q10;", 1, 1, 0, 7, 0, 0, u"Font"},
        // A font code takes bold and italic from itself or any later code;
        // a later font code without them leaves them; "\Q" sets italic
        // where it stands.
        {u"\\fArial|b1;\\fCentury;", 1, 1, 0, 7, 1, 0, u"Century"},
        {u"\\fArial;\\fCentury|b1|i1;\\C2;", 1, 1, 0, 2, 1, 1, u"Century"},
        {u"\\fArial|i0;\\Q15;", 1, 1, 0, 7, 0, 1, u"Arial"},
        {u"\\Q15;\\fArial|i0;", 1, 1, 0, 7, 0, 0, u"Arial"},
        {u"\\Q15;\\fArial;", 1, 1, 0, 7, 0, 1, u"Arial"},
        // A group's codes end with it.
        {u"\\fArial|b1;{\\fCentury|b0|i1;\\H2;\\C3;x}", 1, 1, 0, 7, 1, 0, u"Arial"},
        // A height or width that would make the text vanish is ignored.
        {u"\\H0;\\W-1;", 1, 1, 0, 7, 0, 0, u"Font"},
        {u"\\H2;\\Hx;", 2, 2, 0, 7, 0, 0, u"Font"},
    };
    for (const Case& c : cases) {
        const Formatted f = Layout2(c.fm + u"a", 100);
        const std::string what(c.fm.begin(), c.fm.end());
        ASSERT_FALSE(f.runs.empty()) << what;
        const TDXFMTextWorkField& r = f.runs.back();
        EXPECT_EQ(r.ms, u"a") << what;
        EXPECT_NEAR(r.mh, c.mh, kTol) << what;
        EXPECT_NEAR(r.mw, c.mw, kTol) << what;
        EXPECT_NEAR(r.md, c.md, kTol) << what;
        EXPECT_EQ(r.co, c.co) << what;
        EXPECT_EQ(r.bo, c.bo) << what;
        EXPECT_EQ(r.it, c.it) << what;
        EXPECT_EQ(r.fo, c.fo) << what;
        // The first line sits its tallest character below the top.
        EXPECT_NEAR(r.pt.y, -std::max(c.mh, f.runs.front().mh), kTol) << what;
    }
}

// Both layouts break lines by one rule: at a blank, which the break drops,
// and next to a full-width character; a word of other characters is never
// cut and stands whole where it is wider than the box. (h = 1: half-width
// characters measure 0.5, full-width ones 1.)
TEST(DxfMTextLayout, BothLayoutsBreakLinesOnlyBetweenWords) {
    struct Case {
        std::u16string s;
        double w;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        // Labels of a drawing: 0.8 high in a box 1.513 wide.
        {u"SPLINE", 1.513 / 0.8, {u"SPLINE"}},
        {u"DIMENSION", 1.513 / 0.8, {u"DIMENSION"}},
        {u"AB CD EF", 2.6, {u"AB CD", u"EF"}},
        {u"AB CD", 1.6, {u"AB", u"CD"}},
        // A word wider than the box stands on a line of its own.
        {u"A BCDEFGHIJ K", 2, {u"A", u"BCDEFGHIJ", u"K"}},
        {u"ABCDEFGH\\PIJKLMNOP", 2, {u"ABCDEFGH", u"IJKLMNOP"}},
        // A non-breaking space joins its words.
        {u"AB\\~CD EF", 2.2, {u"AB CD", u"EF"}},
        // Japanese text breaks between any two characters.
        {u"\u65E5\u672C\u8A9E\u30C6\u30AD\u30B9\u30C8", 3.5,
         {u"\u65E5\u672C\u8A9E", u"\u30C6\u30AD\u30B9", u"\u30C8"}},
        {u"\u65E5\u672C\u3000\u8A9E", 2.5, {u"\u65E5\u672C", u"\u3000\u8A9E"}},
        // Mixed text breaks at the blank or next to the full-width character.
        {u"W1800 \u306E\u7A93", 3.2, {u"W1800 ", u"\u306E\u7A93"}},
        {u"W1800 \u306E\u7A93", 2, {u"W1800", u"\u306E\u7A93"}},
        {u"\u7A93W1800", 2, {u"\u7A93", u"W1800"}},
        {u"W1800\u7A93", 3, {u"W1800", u"\u7A93"}},
        {u"\u65E5\u672CABCDEFGH", 3, {u"\u65E5\u672C", u"ABCDEFGH"}},
        {u"\u65E5\u672CAB", 3, {u"\u65E5\u672CAB"}},
        // A word runs on through a change of format.
        {u"AB {\\C1;CD}EF", 2.4, {u"AB", u"CDEF"}},
        // The blank before a full-width character breaks only when the
        // blank itself does not fit.
        {u"ABCD \u65E5", 2.2, {u"ABCD", u"\u65E5"}},
        {u"AB \u65E5\u672C", 2.6, {u"AB \u65E5", u"\u672C"}},
        // A box narrower than one character gets no empty line first.
        {u"\u65E5\u672C", 0.5, {u"\u65E5", u"\u672C"}},
        // A leading blank before a word too long for the box stays.
        {u" ABCDEFGH", 2, {u" ABCDEFGH"}},
        // A character outside the BMP measures once and is never split.
        {u"\U0001F600\U0001F600", 1.5, {u"\U0001F600", u"\U0001F600"}},
    };
    for (const Case& c : cases) {
        const std::string what(c.s.begin(), c.s.end());
        const Plain p = Layout1(c.s, c.w);
        EXPECT_EQ(Texts(p.runs), c.lines) << "plain " << what;
        for (std::size_t i = 0; i < p.runs.size(); ++i) {
            EXPECT_NEAR(p.runs[i].pt.y, -kPitch * static_cast<double>(i), kTol) << what;
        }
        // A formatted line may hold several runs; each line starts at the
        // left and sits one pitch below the one before.
        std::vector<std::u16string> lines;
        double y = 1;
        for (const TDXFMTextWorkField& r : Layout2(c.s, c.w).runs) {
            if (r.pt.y != y) {
                EXPECT_NEAR(r.pt.x, 0, kTol) << what;
                EXPECT_NEAR(r.pt.y, -1 - kPitch * static_cast<double>(lines.size()), kTol) << what;
                lines.emplace_back();
            }
            lines.back() += r.ms;
            y = r.pt.y;
        }
        EXPECT_EQ(lines, c.lines) << "formatted " << what;
    }

    // A box as wide as a line measured (as a text without a width of its
    // own is) holds it whole, to the last bit of the sum: "\u03C6" is
    // full-width, the digits after it a word.
    const std::u16string dim = u"\u03C62.3794";
    const double h = 0.1;
    TDxfMTextStrField m;
    DecodeMTextStr(u"{\\C1;" + dim + u"}", m);
    Plain p;
    MTextToDText1(m, p.runs, MojiLen2(h, 0, dim), h, 1, 7, u"Font", p.rw, p.rh);
    EXPECT_EQ(Texts(p.runs), std::vector<std::u16string>{dim});
    Formatted f;
    f.str = m;
    Run2(f, MojiLen2(h, 0, dim), h, 1, 0, 0, 7);
    EXPECT_EQ(Texts(f.runs), std::vector<std::u16string>{dim});
}

// With h = 2 a half-width character takes 1 and a full-width one 2; the
// pitch is 2 * 5/3.
TEST(DxfMTextLayout, WrappingScalesWithTheCharacterHeight) {
    const Plain p = Layout1(u"ABCD E", 4.9, 2);
    EXPECT_EQ(Texts(p.runs), (std::vector<std::u16string>{u"ABCD", u"E"}));
    ExpectNear(Ys(p.runs), {0, -2 * kPitch}, "plain y");
    EXPECT_NEAR(p.rh, 2 * kPitch + 2, kTol);

    const Formatted f = Layout2(u"AB CD \\U+65E5\\U+672C", 5.2, 0, 0, 2);
    EXPECT_EQ(Texts(f.runs), (std::vector<std::u16string>{u"AB CD", u"\u65E5\u672C"}));
    ExpectNear(Ys(f.runs), {-2, -2 - 2 * kPitch}, "formatted y");
    for (const auto& r : f.runs) {
        EXPECT_EQ(r.mh, 2);
        EXPECT_EQ(r.mw, 2);
    }
    EXPECT_NEAR(f.rh, 2 + 2 * kPitch, kTol);
}

TEST(DxfMTextLayout, WordWidthReadsEachSegmentsOwnWidth) {
    struct Case {
        std::u16string s;
        int ni;
        int nj;
        double width;
    };
    const Case cases[] = {
        {u"AB CD", 0, 3, 1.0},
        {u"AB CD\\W2;EF GH", 0, 3, 1.0 + 2.0},
        {u"x\\T2;ab", 0, 0, 0.5 + 2 * 1.0},
        {u"a\\~b c", 0, 0, 1.5},
        {u"ab\\Pcd", 0, 0, 1.0},
        {u"ab\\S1/2;cd", 0, 0, 1.0},
        // A full-width character ends a word.
        {u"ab\u65E5c", 0, 0, 1.0},
        {u"ab", 5, 0, 0},
        {u"ab", 0, 2, 0},
    };
    for (const Case& c : cases) {
        Formatted f;
        DecodeMTextStr(c.s, f.str);
        TMTextLayout layout(f.str, f.runs, f.lines);
        EXPECT_NEAR(layout.CheckMTextWordrap(c.ni, c.nj, 1), c.width, kTol) << std::string(c.s.begin(), c.s.end());
    }
}

TEST(DxfMTextLayout, AlignmentShiftsLinesWithTheirStrokes) {
    struct Case {
        int al;
        double w;
        double x;
    };
    // "ABCDEFGH" measures 4.
    const Case cases[] = {{0, 10, 0}, {1, 10, 3}, {2, 10, 6}, {1, 3, 0}, {2, 3, 0}};
    for (const Case& c : cases) {
        const Formatted f = Layout2(u"\\LABCDEFGH\\l", c.w, c.al);
        ASSERT_EQ(f.runs.size(), 1u);
        EXPECT_NEAR(f.runs[0].pt.x, c.x, kTol) << "al " << c.al;
        ASSERT_EQ(f.lines.size(), 1u);
        ExpectLine(f.lines[0], c.x, -1, c.x + 4, -1, 7);
    }
    // Each line is aligned on its own.
    const Formatted two = Layout2(u"AB\\PABCD", 10, 2);
    ASSERT_EQ(two.runs.size(), 2u);
    EXPECT_NEAR(two.runs[0].pt.x, 9, kTol);
    EXPECT_NEAR(two.runs[1].pt.x, 8, kTol);
}

TEST(DxfMTextLayout, LineSpacing) {
    struct Case {
        std::u16string s;
        int ls;
        double l;
        std::vector<double> ys;
    };
    const Case cases[] = {
        {u"a\\P{\\H2;b}", 1, 1, {-1, -1 - 2 * kPitch}},
        {u"a\\P{\\H2;b}", 0, 1, {-1, -1 - kPitch}},
        {u"a\\Pb\\Pc", 0, 1.5, {-1, -1 - 1.5 * kPitch, -1 - 3 * kPitch}},
        // The first line always sits its tallest character below the top.
        {u"{\\H2;a}\\Pb", 0, 1, {-2, -2 - kPitch}},
        {u"{\\H2;a}\\Pb", 1, 1, {-2, -2 - kPitch}},
        // A leading empty paragraph is a line like any other.
        {u"\\Pa", 0, 1, {-1 - kPitch}},
        {u"\\P\\Pa", 1, 1, {-1 - 2 * kPitch}},
    };
    for (const Case& c : cases) {
        const Formatted f = Layout2(c.s, 100, 0, c.ls, 1, c.l);
        ExpectNear(Ys(f.runs), c.ys, std::string(c.s.begin(), c.s.end()));
        EXPECT_NEAR(f.rh, -c.ys.back(), kTol);
        EXPECT_EQ(f.rw, 100);
    }
}

TEST(DxfMTextLayout, DecorationStrokesFollowTheCharacters) {
    // One stroke along the base of an underlined word, extended character by
    // character; a colour change inside it starts a second stroke.
    const Formatted under = Layout2(u"x\\Labc\\l y", 100);
    ASSERT_EQ(under.lines.size(), 1u);
    ExpectLine(under.lines[0], 0.5, -1, 2.0, -1, 7);

    const Formatted colours = Layout2(u"\\Lab{\\C1;cd}\\l", 100);
    ASSERT_EQ(colours.lines.size(), 2u);
    ExpectLine(colours.lines[0], 0, -1, 1, -1, 7);
    ExpectLine(colours.lines[1], 1, -1, 2, -1, 1);

    // Overline at the top, strike-through at the middle of the character.
    const Formatted over = Layout2(u"{\\H2;\\Oa\\o\\Kb\\k}", 100);
    ASSERT_EQ(over.lines.size(), 2u);
    ExpectLine(over.lines[0], 0, 0, 1, 0, 7);
    ExpectLine(over.lines[1], 1, -1, 2, -1, 7);

    // A stroke breaks with its line and goes on in the next one.
    const Formatted wrapped = Layout2(u"\\LAB CD\\l", 1.5);
    EXPECT_EQ(Texts(wrapped.runs), (std::vector<std::u16string>{u"AB", u"CD"}));
    ASSERT_EQ(wrapped.lines.size(), 2u);
    ExpectLine(wrapped.lines[0], 0, -1, 1, -1, 7);
    ExpectLine(wrapped.lines[1], 0, -1 - kPitch, 1, -1 - kPitch, 7);
}

TEST(DxfMTextLayout, StackedFractions) {
    const double s3 = std::sqrt(3.0);
    // Horizontal fraction after "x": parts centred over each other with a
    // bar; the text after the stack is a run of its own, past the stack.
    {
        const Formatted f = Layout2(u"x\\S1/2;y", 100);
        EXPECT_EQ(Texts(f.runs), (std::vector<std::u16string>{u"x", u"1", u"2", u"y"}));
        ASSERT_EQ(f.runs.size(), 4u);
        EXPECT_NEAR(f.runs[1].pt.x, 0.6, kTol);
        EXPECT_NEAR(f.runs[1].pt.y, 0.1, kTol);
        EXPECT_NEAR(f.runs[2].pt.x, 0.6, kTol);
        EXPECT_NEAR(f.runs[2].pt.y, -1, kTol);
        EXPECT_NEAR(f.runs[3].pt.x, 0.5 + 0.5 + 0.2, kTol);
        EXPECT_NEAR(f.runs[3].pt.y, -1, kTol);
        ASSERT_EQ(f.lines.size(), 1u);
        ExpectLine(f.lines[0], 0.6, 0.05, 1.1, 0.05, 7);
    }
    // Wider upper part: the lower part is centred under it.
    {
        const Formatted f = Layout2(u"\\S10/2;", 100);
        ASSERT_EQ(f.runs.size(), 2u);
        EXPECT_NEAR(f.runs[0].pt.x, 0.1, kTol);
        EXPECT_NEAR(f.runs[1].pt.x, 0.35, kTol);
        ExpectLine(f.lines.at(0), 0.1, 0.05, 1.1, 0.05, 7);
    }
    // Diagonal fraction: lower part after the upper, a 60 degree slash.
    {
        const Formatted f = Layout2(u"\\S1#2;", 100);
        ASSERT_EQ(f.runs.size(), 2u);
        EXPECT_NEAR(f.runs[0].pt.x, 0.1, kTol);
        EXPECT_NEAR(f.runs[0].pt.y, 0, kTol);
        EXPECT_NEAR(f.runs[1].pt.x, 0.6, kTol);
        EXPECT_NEAR(f.runs[1].pt.y, -1, kTol);
        ASSERT_EQ(f.lines.size(), 1u);
        ExpectLine(f.lines[0], 0.6 - 0.5 / s3, -0.5, 0.6 + 0.5 / s3, 0.5, 7);
    }
    // Tolerance stack: both parts at the left, without a bar; the character
    // after "^" is no part of the lower half.
    {
        const Formatted f = Layout2(u"\\S+1^ -2;", 100);
        EXPECT_EQ(Texts(f.runs), (std::vector<std::u16string>{u"+1", u"-2"}));
        ExpectNear(Ys(f.runs), {0.1, -1}, "tolerance y");
        EXPECT_NEAR(f.runs[0].pt.x, 0.1, kTol);
        EXPECT_NEAR(f.runs[1].pt.x, 0.1, kTol);
        EXPECT_TRUE(f.lines.empty());
    }
    // Centred and top alignment against the preceding character's height.
    {
        const Formatted c = Layout2(u"x{\\A1;\\S1/2;}", 100);
        ASSERT_EQ(c.runs.size(), 3u);
        EXPECT_NEAR(c.runs[1].pt.y, -0.55 + 1.1 - 1, kTol);
        EXPECT_NEAR(c.runs[2].pt.y, -0.55 - 1, kTol);
        const Formatted t = Layout2(u"x{\\A2;\\S1#2;}", 100);
        ASSERT_EQ(t.runs.size(), 3u);
        // The stack's top meets the top of the "x" before it.
        EXPECT_NEAR(t.runs[1].pt.y, -1, kTol);
        EXPECT_NEAR(t.runs[2].pt.y, -2, kTol);
    }
    // Without a separator nothing is placed; blanks are dropped.
    EXPECT_TRUE(Layout2(u"\\S12;", 100).runs.empty());
    EXPECT_EQ(Texts(Layout2(u"\\S 1 / 2 ;", 100).runs), (std::vector<std::u16string>{u"1", u"2"}));
    // An underlined stack: a stroke under each part, always new.
    {
        const Formatted f = Layout2(u"\\L\\S1/2;x\\l", 100);
        ASSERT_EQ(f.lines.size(), 4u);
        ExpectLine(f.lines[1], 0.1, 0.1, 0.6, 0.1, 7);
        ExpectLine(f.lines[2], 0.1, -1, 0.6, -1, 7);
        ExpectLine(f.lines[3], 0.7, -1, 1.2, -1, 7);
    }
}

TEST(DxfMTextLayout, FormattedLayoutReplacesEarlierResultsAndHandlesEmptyText) {
    Formatted f;
    DecodeMTextStr(u"\\Labc\\l", f.str);
    Run2(f, 100, 1, 1, 0, 0, 7);
    DecodeMTextStr(u"", f.str);
    Run2(f, 100, 1, 1, 0, 0, 7);
    EXPECT_TRUE(f.runs.empty());
    EXPECT_TRUE(f.lines.empty());
    EXPECT_EQ(f.rh, 0);

    // Paragraph codes never show as text.
    EXPECT_EQ(Texts(Layout2(u"\\pxqc;{\\fArial|b0|i0;\\c255;AB}", 100).runs), (std::vector<std::u16string>{u"AB"}));
}

TEST(DxfMTextLayout, ModelDecodesAndLaysOutIntoItsOwnFields) {
    LoadUnit::TDXFmodel m;
    m.SetDTextStr(u"%%uAB%%u");
    EXPECT_EQ(m.DTextStr.dst, u"AB");
    EXPECT_EQ(m.DTextStr.dl2, std::vector<int>{2});

    m.SetMTextStr(u"{\\C1;\\LAB\\l} CD");
    double rw = 0;
    double rh = 0;
    m.MTextToDText2(10, 1, 1, 0, 2, 7, u"Font", rw, rh);
    EXPECT_EQ(Texts(m.wText), (std::vector<std::u16string>{u"AB", u" CD"}));
    ASSERT_EQ(m.wTxLine.size(), 1u);
    ExpectLine(m.wTxLine[0], 7.5, -1, 8.5, -1, 1);
    EXPECT_NEAR(m.CheckMTextWordrap(1, 1, 1), 1.0, kTol);
    EXPECT_NEAR(m.MojiLen2(1, 0, u"^u1/^d2"), 1.5, kTol);

    m.MTextToDText1(10, 1, 1, 3, u"Font", rw, rh);
    EXPECT_EQ(Texts(m.wText), (std::vector<std::u16string>{u"AB CD"}));

    m.ClearMTextStr();
    EXPECT_TRUE(m.wText.empty());
    EXPECT_TRUE(m.wTxLine.empty());
    EXPECT_TRUE(m.MTextStr.st.empty());
}
