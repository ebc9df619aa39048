// Drawn text entities on the recording canvas: the guards, the end marks,
// the text variables at a fixed clock and file date (Tokyo time, Japanese
// weekday names), and the pieces of texts with "^" control codes. Every
// case goes through GraDrawMoji and is read back from the canvas.
#include "DrawFixture.h"
#include "MojiCells.h"

#include "draw/GraDrawMoji.h"
#include "draw/GraMojiSteps.h"
#include "platform/tests/ScopedEnv.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <time.h>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint32_t kPen3 = 0xFF00AA00;

// A local date-time as days since 1899-12-30.
double Dt(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    const double days = sys_days{year{y} / month{mo} / day{d}}.time_since_epoch().count() + 25569.0;
    return days + (h * 3600 + mi * 60 + s) / 86400.0;
}

TLocaleDateNames Japanese() {
    TLocaleDateNames n;
    n.shortDays = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    return n;
}

std::string U8(const std::u16string& s) {
    std::string o;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (c < 0x80) {
            o += static_cast<char>(c);
        } else if (c < 0x800) {
            o += static_cast<char>(0xC0 | (c >> 6));
            o += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            o += static_cast<char>(0xE0 | (c >> 12));
            o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            o += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            o += static_cast<char>(0xF0 | (c >> 18));
            o += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            o += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return o;
}

// The drawing C:\A\B\plan x.jww, filed on 2005-01-02 03:04:05 (a Sunday),
// drawn on 2019-05-01 13:04:05 (a Wednesday, the first day of 令和), in a
// 1000 x 200 view at one pixel per unit; texts 10 high, 10 wide, spacing 2,
// from (10, 50) to the right.
class MojiTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        tzset();
        ASSERT_TRUE(GraSetView(0, 0, 1, 1000, 200));
        now = Dt(2019, 5, 1, 13, 4, 5);
        ctx.MojiNow = [this] { return now; };
        ctx.MojiDateNames = Japanese();
        JwFileName = u"C:\\A\\B\\plan x.jww";
        JwFileDate = Dt(2005, 1, 2, 3, 4, 5);
        JwMemo1 = u"M1";
        JwMemo2 = u"M2";
        JwMemo = u"M1　M2";
        JwDrawTime = u"1 : 31";
        CurScale = 100;
        PrtScale = 2;
        UserMojiList = {{u"%%k", u"VAL"}, {u"%%e", u""}, {u"%%k", u"SECOND"}};
        GraAtt->SetAttrCol(3, kPen3);
    }

    int Draw(const std::u16string& text, double w = 10, double sp = 2, int style = 0,
             const std::u16string& font = u"ＭＳ 明朝", double h = 10) {
        canvas.Clear();
        return GraDrawMoji(&ctx, style, font, kX, kY, kX + 500, kY, h, w, sp, text);
    }
    // What the text drew, read as a string by half cells of 5 (w 10, no spacing).
    std::u16string Shown(const std::u16string& text) {
        Draw(text, 10, 0);
        return DrawnString(canvas, kX, 5);
    }
    std::vector<TDrawnChar> Chars() const { return DrawnChars(canvas); }

    // The value a code gives, blanks at its end included.
    std::u16string ValueOf(const std::u16string& text) {
        std::u16string v;
        return GraMojiVariable(ctx, text, v) == TGraMojiCode::Value ? v : text;
    }

    static constexpr double kX = 10;
    static constexpr double kY = 50;
    ScopedEnv tz{"TZ", "Asia/Tokyo"};
    double now = 0;
};

void ExpectCell(const TDrawnChar& c, double x, double y, double h, double w, const char* what) {
    EXPECT_NEAR(c.X, x, 1e-3) << what;
    EXPECT_NEAR(c.Y, y, 1e-3) << what;
    EXPECT_NEAR(c.H, h, 1e-3) << what;
    EXPECT_NEAR(c.W, w, 1e-3) << what;
}

// The value with blanks at the end dropped and each ideographic space as two
// blanks: what DrawnString can read back.
std::u16string Visible(std::u16string v) {
    std::u16string o;
    for (char16_t c : v) {
        if (c == u'　') o += u"  ";
        else o += c;
    }
    while (!o.empty() && o.back() == u' ') o.pop_back();
    return o;
}

}  // namespace

TEST_F(MojiTest, Guards) {
    // Blanks only: nothing at all.
    EXPECT_EQ(Draw(u"  　 "), 2);
    EXPECT_TRUE(Painted().empty());
    // 1.5 pixels high: the line from start to end.
    canvas.Clear();
    EXPECT_EQ(GraDrawMoji(&ctx, 0, u"x", 10, 50, 60, 70, 1.5, 10, 2, u"AB"), 2);
    ASSERT_EQ(canvas.OfKind(TGraCallKind::Line).size(), 1u);
    EXPECT_TRUE(canvas.OfKind(TGraCallKind::Text).empty());
    // Two pixels long in all: also the line.
    canvas.Clear();
    EXPECT_EQ(GraDrawMoji(&ctx, 0, u"x", 10, 50, 60, 70, 10, 4, 2, u"a"), 2);
    EXPECT_EQ(canvas.OfKind(TGraCallKind::Line).size(), 1u);
    // Characters beyond 3000 pixels: nothing.
    EXPECT_EQ(Draw(u"AB", 10, 2, 0, u"x", 3001), 1);
    EXPECT_EQ(Draw(u"AB", -3001, 2), 1);
    EXPECT_TRUE(Painted().empty());
    // No context.
    EXPECT_EQ(GraDrawMoji(nullptr, 0, u"x", 0, 0, 1, 0, 10, 10, 0, u"A"), 3);
}

TEST_F(MojiTest, NegativeWidthDrawsFromTheEndTurned) {
    canvas.Clear();
    EXPECT_EQ(GraDrawMoji(&ctx, 0, u"x", 10, 50, 60, 50, 10, -10, -2, u"AB"), 0);
    const auto cs = Chars();
    ASSERT_EQ(cs.size(), 2u);
    // From (60, 50) leftwards, upside down: the lower-left corner of each
    // glyph lies on the line, width 5 and spacing 1 each.
    ExpectCell(cs[0], 60, 50, 10, 5, "A");
    ExpectCell(cs[1], 54, 50, 10, 5, "B");
    EXPECT_NEAR(cs[0].DirX, -1, 1e-9);
}

TEST_F(MojiTest, EndMarksKeepTheLength) {
    struct Case {
        const char16_t* text;
        std::vector<double> xs;  // where each drawn character starts
        double cellW;
    };
    const std::vector<Case> cases = {
        // ABC･ was 4 × 5 + 3 × 1 = 23 long: ABC spread with spacing 8.
        {u"ABC･", {10, 19, 28}, 5},
        // AB・・ was 5 + 5 + 10 + 10 + 1 + 1 + 2 = 34: AB with spacing 48.
        {u"AB・・", {10, 39}, 5},
        // ABCDE^2: five bytes, two fewer: width and spacing × 3/5.
        {u"ABCDE^2", {10, 13.6, 17.2, 20.8, 24.4}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Draw(c.text), 0) << U8(c.text);
        const auto cs = Chars();
        ASSERT_EQ(cs.size(), c.xs.size()) << U8(c.text);
        for (std::size_t i = 0; i < cs.size(); ++i) ExpectCell(cs[i], c.xs[i], kY, 10, c.cellW, U8(c.text).c_str());
    }
    // The marks alone leave nothing to draw.
    for (const char16_t* t : {u"･", u"・・", u"^2"}) {
        EXPECT_EQ(Draw(t), 2) << U8(t);
        EXPECT_TRUE(Chars().empty()) << U8(t);
    }
    // A "･" that is not last, and a digit without "^", are characters.
    EXPECT_EQ(Shown(u"A･B2"), u"A･B2");
}

TEST_F(MojiTest, WidenedDates) {
    // "2019/ 5/ 1": ten half-width characters, the last one at 9 half cells
    // (45) plus what the widening adds.
    struct Case {
        const char16_t* text;
        double lastX;
    };
    for (const Case& c : std::vector<Case>{{u"&j", 55}, {u"&j3", 70}, {u"&j12", 55}, {u"&j0", 55}}) {
        EXPECT_EQ(Draw(c.text, 10, 0), 0) << U8(c.text);
        const auto cs = Chars();
        ASSERT_FALSE(cs.empty());
        EXPECT_EQ(cs.back().Text, u"1") << U8(c.text);
        EXPECT_NEAR(cs.back().X, c.lastX, 1e-9) << U8(c.text);
    }
    // Seven characters after the code: no code, drawn as it is.
    EXPECT_EQ(Shown(u"&j1234567"), u"&j1234567");
    // The era date widened by 2 half cells: 令和元年 5月 1日 is 16 units, the
    // last character starts at 14 half cells plus 10.
    Draw(u"$J2", 10, 0);
    EXPECT_NEAR(Chars().back().X, kX + 14 * 5 + 10, 1e-9);
}

TEST_F(MojiTest, EveryCodeAtTheFixedClockAndDate) {
    struct Case {
        const char16_t* code;
        const char16_t* value;
    };
    std::vector<Case> cases = {
        {u"$F", u"C:\\A\\B\\plan x.jww"}, {u"&F", u"C:\\A\\B\\plan x.jww"}, {u"%F", u"C:\\A\\B\\plan x.jww"},
        {u"$F1", u"B"}, {u"&F2", u"A"}, {u"%F3", u"C:"}, {u"$F9", u"C:"},
        {u"_F", u"2005/ 1/ 2 03:04:05"}, {u"=F", u"2005/01/02 03:04:05"},
        {u"%f", u"plan x.jww"},
        {u"&fs1", u"plan"}, {u"&fs2", u"x"}, {u"&fs9", u"x"}, {u"&fs10", u"plan x"}, {u"&fs99999", u"plan x"},
        {u"$f", u"plan x"}, {u"&f", u"plan x"},
        {u"_f", u"2005/ 1/ 2"}, {u"=f", u"2005/01/02"},
        {u"$j", u"2019/ 5/ 1"}, {u"&j", u"2019/ 5/ 1"}, {u"%j", u"2019/ 5/ 1"},
        {u"$J", u"令和元年 5月 1日"}, {u"&J", u"令和元年 5月 1日"}, {u"%J", u"令和元年 5月 1日"},
        {u"=j", u"2005/ 1/ 2"}, {u"_j", u"2005/ 1/ 2"}, {u"=J", u"平成17年 1月 2日"}, {u"_J", u"平成17年 1月 2日"},
        {u"$y", u"19"}, {u"&y", u"19"}, {u"%y", u"19"}, {u"_y", u" 5"}, {u"=y", u"05"},
        {u"$Y", u"31"}, {u"&Y", u"31"}, {u"%Y", u"31"}, {u"_Y", u"17"}, {u"=Y", u"17"},
        {u"_E", u"17"}, {u"=E", u"17"}, {u"&E", u"元"}, {u"%E", u"元"}, {u"$E", u"元"},
        {u"_G", u"17"}, {u"=G", u"17"}, {u"&G", u"元"}, {u"%G", u"元"}, {u"$G", u"元"},
        {u"_GＧ", u"平成"}, {u"=GＧ", u"平成"}, {u"&GＧ", u"令和"}, {u"%GＧ", u"令和"}, {u"$GＧ", u"令和"},
        {u"_GＧＥ", u"平成17"}, {u"=GＧＥ", u"平成17"}, {u"&GＧＥ", u"令和元"}, {u"%GＧＥ", u"令和元"},
        {u"$GＧＥ", u"令和元"},
        {u"_GＧＥＥ", u"平成17年"}, {u"=GＧＥＥ", u"平成17年"}, {u"&GＧＥＥ", u"令和元年"}, {u"%GＧＥＥ", u"令和元年"},
        {u"$GＧＥＥ", u"令和元年"},
        {u"$m", u"5"}, {u"&m", u" 5"}, {u"%m", u"05"}, {u"_m", u" 1"}, {u"=m", u"01"},
        {u"$d", u"1"}, {u"&d", u" 1"}, {u"%d", u"01"}, {u"_d", u" 2"}, {u"=d", u"02"},
        {u"$w", u"水"}, {u"&w", u"水"}, {u"%w", u"水"}, {u"$W", u"水"}, {u"&W", u"水"}, {u"%W", u"水"},
        {u"=w", u"日"}, {u"_w", u"日"}, {u"=W", u"日"}, {u"_W", u"日"},
        {u"$ma", u"MAY"}, {u"&ma", u"MAY"}, {u"%ma", u"MAY"}, {u"=ma", u"JAN"}, {u"_ma", u"JAN"},
        {u"$wa", u"WED"}, {u"&wa", u"WED"}, {u"%wa", u"WED"}, {u"=wa", u"SUN"}, {u"_wa", u"SUN"},
        {u"$n", u"PM"}, {u"&n", u"PM"}, {u"%n", u"PM"}, {u"=n", u"AM"}, {u"_n", u"AM"},
        {u"$N", u"後"}, {u"&N", u"後"}, {u"%N", u"後"}, {u"=N", u"前"}, {u"_N", u"前"},
        {u"$h", u"1"}, {u"&h", u" 1"}, {u"%h", u"01"}, {u"_h", u" 3"}, {u"=h", u"03"},
        {u"$H", u"13"}, {u"&H", u"13"}, {u"%H", u"13"}, {u"_H", u" 3"}, {u"=H", u"03"},
        {u"$M", u"4"}, {u"&M", u" 4"}, {u"%M", u"04"}, {u"_M", u" 4"}, {u"=M", u"04"},
        {u"$S", u"5"}, {u"&S", u" 5"}, {u"%S", u"05"}, {u"_S", u" 5"}, {u"=S", u"05"},
        {u"$T", u"1 : 31"}, {u"&T", u"1 : 31"}, {u"%T", u"1 : 31"}, {u"=T", u"1 : 31"}, {u"_T", u"1 : 31"},
        {u"%mm", u"M1　M2"}, {u"%m1", u"M1"}, {u"%m2", u"M2"},
        {u"%SS", u"1/100"}, {u"%ss", u"100"}, {u"%SP", u"1/50"}, {u"%sp", u"50"},
        {u"%f1", u"p"}, {u"%f4", u"plan"}, {u"%f9", u"plan x"}, {u"%fa", u"plan x"}, {u"%ff", u"plan x"},
        {u"%%k", u"VAL"},
    };
    // The era year spelt with mixed letters, after each prefix.
    static const char16_t* const kMixed[] = {u"GＧE", u"GGＥ", u"GGE", u"GＧＥE", u"GＧEＥ",
                                             u"GＧEE", u"GGＥＥ", u"GGＥE", u"GGEＥ", u"GGEE"};
    std::vector<std::u16string> mixed;
    for (const char16_t* l : kMixed)
        for (char16_t p : std::u16string(u"_=&%$")) mixed.push_back(std::u16string(1, p) + l);
    for (const std::u16string& m : mixed) cases.push_back({m.c_str(), m[0] == u'_' || m[0] == u'=' ? u"17" : u"元"});

    for (const Case& c : cases) {
        const std::u16string code = c.code;
        EXPECT_EQ(U8(ValueOf(code)), U8(c.value)) << U8(code);
        EXPECT_EQ(U8(Shown(code)), U8(Visible(c.value))) << U8(code);
    }
    // A user text whose value is empty draws nothing.
    EXPECT_EQ(Draw(u"%%e"), 2);
    EXPECT_TRUE(Painted().empty());
}

TEST_F(MojiTest, TextsThatAreNoCodesOrKeepTheirText) {
    for (const char16_t* t : {u"$F0", u"$F10", u"%f0", u"%fg", u"%fA", u"&fs", u"&fs0", u"&fs100000", u"&fsx",
                              u"=x", u"%%zz", u"%%", u"$", u"=T1", u"GＧ"}) {
        EXPECT_EQ(U8(Shown(t)), U8(t)) << U8(t);
    }
    // A "%%" text without an entry is not searched for control codes.
    EXPECT_EQ(U8(Shown(u"%%^uB")), "%%^uB");
    for (const auto& c : Chars()) EXPECT_NEAR(c.H, 10, 1e-9);
    // The first entry of a key wins.
    EXPECT_EQ(Shown(u"%%k"), u"VAL");
    // An empty memo draws nothing.
    JwMemo.clear();
    EXPECT_EQ(Draw(u"%mm"), 2);
    EXPECT_TRUE(Painted().empty());
}

TEST_F(MojiTest, FileNamePieces) {
    JwFileName = u"C:\\A\\B\\plan.jww";
    EXPECT_EQ(Shown(u"$F1"), u"B");
    EXPECT_EQ(Shown(u"$F2"), u"A");
    EXPECT_EQ(Shown(u"$F9"), u"C:");
    EXPECT_EQ(U8(Shown(u"$F")), "C:\\A\\B\\plan.jww");
    // An empty name gives empty values.
    JwFileName.clear();
    for (const char16_t* t : {u"$F", u"$F1", u"$F9", u"%f", u"&f", u"&fs1", u"%f4"}) {
        EXPECT_EQ(Draw(t), 2) << U8(t);
        EXPECT_TRUE(Painted().empty()) << U8(t);
    }
}

TEST_F(MojiTest, ClockDependentCodes) {
    struct Case {
        double at;
        const char16_t* code;
        const char16_t* value;
    };
    const std::vector<Case> cases = {
        // The fills of January.
        {Dt(2024, 1, 9), u"$m", u"1"}, {Dt(2024, 1, 9), u"&m", u" 1"}, {Dt(2024, 1, 9), u"%m", u"01"},
        {Dt(2024, 1, 9), u"$d", u"9"}, {Dt(2024, 1, 9), u"&Y", u"36"},
        {Dt(2005, 6, 1), u"$y", u"5"}, {Dt(2005, 6, 1), u"&y", u" 5"}, {Dt(2005, 6, 1), u"%y", u"05"},
        // The hour of the 12-hour clock runs 0-11.
        {Dt(2024, 1, 9, 0, 30), u"%h", u"00"}, {Dt(2024, 1, 9, 12, 30), u"%h", u"00"},
        {Dt(2024, 1, 9, 0, 30), u"$H", u"0"}, {Dt(2024, 1, 9, 12, 30), u"$H", u"12"},
        {Dt(2024, 1, 9, 23, 30), u"$h", u"11"}, {Dt(2024, 1, 9, 11, 59, 59), u"$n", u"AM"},
        {Dt(2024, 1, 9, 12), u"$n", u"PM"},
        // The era turns on 2019-05-01; the "Y" codes keep counting 平成.
        {Dt(2019, 4, 30), u"$E", u"31"}, {Dt(2019, 4, 30), u"$Y", u"31"}, {Dt(2019, 4, 30), u"$GＧ", u"平成"},
        {Dt(2019, 5, 1), u"$E", u"元"}, {Dt(2019, 5, 1), u"$Y", u"31"}, {Dt(2019, 5, 1), u"%E", u"元"},
        {Dt(2020, 5, 1), u"$E", u"2 "}, {Dt(2020, 5, 1), u"%E", u"02"}, {Dt(2020, 5, 1), u"&E", u" 2"},
        {Dt(2020, 5, 1), u"$Y", u"32"}, {Dt(1989, 1, 8), u"$Y", u"1 "}, {Dt(1989, 1, 8), u"$E", u"元"},
        {Dt(1868, 10, 22), u"$GＧ", u""}, {Dt(1868, 10, 22), u"$J", u"年10月22日"},
    };
    for (const Case& c : cases) {
        now = c.at;
        EXPECT_EQ(U8(ValueOf(c.code)), U8(c.value)) << U8(c.code);
        EXPECT_EQ(U8(Shown(c.code)), U8(Visible(c.value))) << U8(c.code);
    }
}

TEST_F(MojiTest, ScaleCodes) {
    struct Case {
        double cur, prt;
        const char16_t* code;
        const char16_t* value;
    };
    const std::vector<Case> cases = {
        {100, 1, u"%SS", u"1/100"}, {0.3, 1, u"%SS", u"3.3/1"}, {0.3, 1, u"%ss", u"3.3"},
        {1, 1, u"%SS", u"1/1"}, {0.5, 1, u"%SS", u"2/1"}, {2.5, 1, u"%ss", u"2.5"},
        {100, 4, u"%SP", u"1/25"}, {0.5, 4, u"%SP", u"8/1"}, {3, 4, u"%sp", u"1.3"},
        // A scale that is 0, negative or no number counts as 1.
        {0, 1, u"%SS", u"1/1"}, {-5, 1, u"%ss", u"1"}, {kNaN, 1, u"%SS", u"1/1"},
        {100, 0, u"%SP", u"1/100"}, {100, kNaN, u"%sp", u"100"},
        {std::numeric_limits<double>::infinity(), 1, u"%SS", u"1/1"},
    };
    for (const Case& c : cases) {
        CurScale = c.cur;
        PrtScale = c.prt;
        EXPECT_EQ(U8(ValueOf(c.code)), U8(c.value)) << U8(c.code) << " " << c.cur << " " << c.prt;
        EXPECT_EQ(U8(Shown(c.code)), U8(c.value)) << U8(c.code);
    }
    // A scale so small that its inverse is no number keeps the code's text.
    CurScale = 1e-320;
    EXPECT_EQ(U8(Shown(u"%SS")), "%SS");
    CurScale = 1e300;
    PrtScale = 1e-300;
    EXPECT_EQ(U8(Shown(u"%SP")), "%SP");
    EXPECT_EQ(U8(Shown(u"%SS")), "1/1E300");
}

TEST_F(MojiTest, DatesThatDoNotExistKeepTheirCodes) {
    for (double bad : {kNaN, std::numeric_limits<double>::infinity(), -1e300, Dt(10000, 1, 1), -700000.0}) {
        JwFileDate = bad;
        now = bad;
        for (const char16_t* t : {u"=F", u"_f", u"=J", u"_y", u"$j", u"%J", u"&Y", u"$E", u"$GＧ", u"%wa", u"$h"})
            EXPECT_EQ(U8(Shown(t)), U8(t)) << U8(t) << " " << bad;
        // A widened date whose date is missing is cut to its code.
        EXPECT_EQ(U8(Shown(u"&j3")), "&j");
    }
    // The file values that need no date still show.
    EXPECT_EQ(Shown(u"$f"), u"plan x");
}

TEST_F(MojiTest, WideningAValueOfOneCharacterKeepsTheSpacing) {
    double sp = 2;
    GraMojiWiden(u"1", 3, 10, sp);
    EXPECT_EQ(sp, 2);
    GraMojiWiden(u"", 3, 10, sp);
    EXPECT_EQ(sp, 2);
    GraMojiWiden(u"12", 3, 10, sp);
    EXPECT_NEAR(sp, 2 * (1 + 3 * 12 / 2.0) / 1, 1e-12);
}

TEST_F(MojiTest, LocaleNames) {
    // Under the C locale the "wa" codes show the locale's own names.
    ctx.MojiDateNames = LocaleDateNamesOf("C");
    EXPECT_EQ(U8(ValueOf(u"$wa")), "Wed");
    EXPECT_EQ(U8(ValueOf(u"_w")), "Sun");
    // The locale's separators go where the table marks them.
    ctx.MojiDateNames.dateSep = u"-";
    ctx.MojiDateNames.timeSep = u".";
    EXPECT_EQ(U8(ValueOf(u"=F")), "2005-01-02 03.04.05");
    EXPECT_EQ(U8(ValueOf(u"_F")), "2005- 1/ 2 03.04.05");
    EXPECT_EQ(U8(ValueOf(u"$j")), "2019- 5/ 1");
}

TEST_F(MojiTest, SystemClockInTokyo) {
    // Without a clock of its own the context reads the system's, in local time.
    ctx.MojiNow = nullptr;
    const auto before = std::chrono::system_clock::now();
    const std::u16string y = ValueOf(u"$j");
    ASSERT_EQ(y.size(), 10u);
    const std::time_t t = std::chrono::system_clock::to_time_t(before);
    std::tm tokyo{};
    localtime_r(&t, &tokyo);
    EXPECT_EQ(U8(y.substr(0, 4)), std::to_string(tokyo.tm_year + 1900));
}

TEST_F(MojiTest, RaisedAndColouredPieces) {
    // A^uBC: A in a run; B half high, raised by half the height, P moves on
    // half a cell; C back on the line.
    EXPECT_EQ(Draw(u"A^uBC"), 0);
    auto cs = Chars();
    ASSERT_EQ(cs.size(), 3u);
    ExpectCell(cs[0], 10, 50, 10, 5, "A");
    ExpectCell(cs[1], 16, 55, 5, 5, "B");
    ExpectCell(cs[2], 22, 50, 10, 5, "C");

    // A^$3B^%C: B in pen colour 3, C in the colour the text began with.
    const std::uint32_t own = ctx.Stroke.Color;
    ASSERT_NE(own, kPen3);
    EXPECT_EQ(Draw(u"A^$3B^%C"), 0);
    cs = Chars();
    ASSERT_EQ(cs.size(), 3u);
    EXPECT_EQ(cs[0].Colour, own);
    EXPECT_EQ(cs[1].Colour, kPen3);
    EXPECT_EQ(cs[2].Colour, own);
    ExpectCell(cs[1], 16, 50, 10, 5, "B");

    // The colour stays on the canvas after the text.
    EXPECT_EQ(Draw(u"A^$3B"), 0);
    EXPECT_EQ(ctx.Stroke.Color, kPen3);
    EXPECT_EQ(canvas.OfKind(TGraCallKind::SetFill).back()->Fill.Color, kPen3);
    // "^$" with no pen number is drawn as it stands.
    EXPECT_EQ(Shown(u"A^$xB"), u"A^$xB");
    EXPECT_EQ(Shown(u"A^$0B"), u"A^$0B");
}

TEST_F(MojiTest, StylesAndLiteralCodes) {
    // ^!B^#C: B bold, C in the text's own style (underline).
    EXPECT_EQ(Draw(u"^!B^#C", 10, 2, 4), 0);
    auto cs = Chars();
    ASSERT_EQ(cs.size(), 2u);
    EXPECT_TRUE(cs[0].Bold);
    EXPECT_TRUE(cs[0].Underline);
    EXPECT_FALSE(cs[1].Bold);
    EXPECT_TRUE(cs[1].Underline);
    // Italic and strike-out add up; "^%" goes back to the text's style.
    EXPECT_EQ(Draw(u"^/^!A^%B"), 0);
    cs = Chars();
    ASSERT_EQ(cs.size(), 2u);
    EXPECT_TRUE(cs[0].Italic && cs[0].Bold);
    EXPECT_FALSE(cs[1].Italic || cs[1].Bold);

    // ^*^u^^x: the codes off until "^^"; ^u drawn as characters, then x.
    EXPECT_EQ(Shown(u"^*^u^^x"), u"^ux");
    for (const auto& c : Chars()) EXPECT_NEAR(c.H, 10, 1e-9);
    // "^w" before a full-width character is drawn as its characters.
    EXPECT_EQ(U8(Shown(u"^wあ")), "^wあ");
    // An image text without a comma: "^@" is no code.
    EXPECT_EQ(Shown(u"^@BMpic.bmp"), u"^@BMpic.bmp");
    // Codes that are not complete.
    for (const char16_t* t : {u"A^", u"A^$", u"A^u", u"A^u^B", u"A^q", u"A^^"}) EXPECT_EQ(U8(Shown(t)), U8(t)) << U8(t);
    // "^\" at the end, or followed by another character, changes nothing
    // but takes that character.
    EXPECT_EQ(Shown(u"A^\\"), u"A");
    EXPECT_EQ(Shown(u"A^\\xB"), u"AB");
}

TEST_F(MojiTest, PiecePlacesByMode) {
    // X (half-width) is drawn first, so P stands at 16 and the previous
    // cell is one unit wide: D = 1 × 2 / 2 + 1 × 10 / 4 = 3.5. Then the
    // character of the mode, then Z where P then stands.
    struct Case {
        const char16_t* text;
        double x, y, h, w;  // the mode's character
        double zx;          // Z after it
    };
    const std::vector<Case> cases = {
        {u"X^uあZ", 16, 55, 5, 5, 22},       {u"X^dあZ", 16, 50, 5, 5, 22},
        {u"X^cあZ", 16, 52.5, 5, 5, 22},     {u"X^oあZ", 10, 52.5, 5, 5, 16},
        {u"X^nあZ", 7.5, 50, 10, 10, 16},    {u"X^bあZ", 10, 50, 10, 10, 16},
        {u"X^BあZ", 9.5, 50, 10, 10, 16},
        {u"X^uyZ", 16, 55, 5, 5, 22},        {u"X^dyZ", 16, 50, 5, 5, 22},
        {u"X^cyZ", 16, 52.5, 5, 5, 22},      {u"X^oyZ", 11.25, 52.5, 5, 2.5, 16},
        {u"X^nyZ", 10, 50, 10, 5, 16},       {u"X^byZ", 11.25, 50, 10, 5, 16},
        {u"X^ByZ", 11, 50, 10, 5, 16},       {u"X^wyあ", 11.25, 52.5, 5, 2.5, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Draw(c.text), 0) << U8(c.text);
        const auto cs = Chars();
        ASSERT_EQ(cs.size(), 3u) << U8(c.text);
        ExpectCell(cs[0], 10, 50, 10, 5, "X");
        ExpectCell(cs[1], c.x, c.y, c.h, c.w, U8(c.text).c_str());
        EXPECT_NEAR(cs[2].X, c.zx, 1e-9) << U8(c.text);
    }
    // After a full-width character D = 2 × 2 / 2 + 2 × 10 / 4 = 7: あ^oい
    // sets い at 22 − 7 − 2.5 = 12.5.
    EXPECT_EQ(Draw(u"あ^oい"), 0);
    auto cs = Chars();
    ASSERT_EQ(cs.size(), 2u);
    ExpectCell(cs[1], 12.5, 52.5, 5, 5, "い");
    // "^w" takes two half-width characters into one small cell at spacing 0.
    EXPECT_EQ(Draw(u"X^wab"), 0);
    cs = Chars();
    ASSERT_EQ(cs.size(), 3u);
    ExpectCell(cs[1], 10, 52.5, 5, 2.5, "a");
    ExpectCell(cs[2], 12.5, 52.5, 5, 2.5, "b");
    // ... and one alone when it is the last character.
    EXPECT_EQ(Draw(u"X^wa"), 0);
    cs = Chars();
    ASSERT_EQ(cs.size(), 2u);
    ExpectCell(cs[1], 11.25, 52.5, 5, 2.5, "a");
}

TEST_F(MojiTest, FontChanges) {
    // In a vertical text "^\"" switches to the fixed font without "@", so
    // what follows is drawn horizontally; "^&" goes back to the text's font.
    EXPECT_EQ(Draw(u"あ^\\\"い^&う", 10, 2, 0, u"@ＭＳ 明朝"), 0);
    const auto cs = Chars();
    ASSERT_EQ(cs.size(), 3u);
    EXPECT_EQ(cs[0].Family, u"ＭＳ 明朝");
    EXPECT_NEAR(cs[0].DirY, 1, 1e-9);  // turned upright
    EXPECT_EQ(cs[1].Family, u"ＭＳ ゴシック");
    EXPECT_NEAR(cs[1].DirX, 1, 1e-9);  // along the line
    EXPECT_EQ(cs[2].Family, u"ＭＳ 明朝");
    EXPECT_NEAR(cs[2].DirY, 1, 1e-9);
    // Pieces all outside the window: nothing drawn, result 1.
    canvas.Clear();
    EXPECT_EQ(GraDrawMoji(&ctx, 0, u"x", -900, 50, -400, 50, 10, 10, 2, u"A^uB^!C"), 1);
    EXPECT_TRUE(Chars().empty());
}
