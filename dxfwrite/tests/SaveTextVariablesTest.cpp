// Text variables of exported texts: the values of the codes, the texts that
// are no codes, the fills, the era boundaries, and the dates that cannot be
// shown. Dates are fixed, the weekday names Japanese, the time zone Tokyo's.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <limits>
#include <string>

#include "common/Encoding.h"
#include "common/RunState.h"
#include "dxfwrite/SaveModel.h"
#include "platform/LocalTime.h"
#include "platform/tests/ScopedEnv.h"

using namespace SaveUnit;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A local date-time as days since 1899-12-30; before that day the time of
// day still counts forward, so it is taken away from the negative day.
double Dt(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    const double days = sys_days{year{y} / month{mo} / day{d}}.time_since_epoch().count() + 25569.0;
    const double time = (h * 3600 + mi * 60 + s) / 86400.0;
    return days < 0 ? days - time : days + time;
}

TLocaleDateNames Japanese() {
    TLocaleDateNames n;
    n.shortDays = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    return n;
}

// The drawing C:\A\B\plan x 2.jww, filed on 2019-05-01 13:04:05 (a
// Wednesday), exported on 2005-01-02 03:04:05 (a Sunday in January).
class TextVariables : public ::testing::Test {
protected:
    void SetUp() override {
        m.dateNames = Japanese();
        std::array<double, 16> scales{};
        scales.fill(1);
        m.SetMojiExpInfo(true, false, u"C:\\A\\B\\plan x 2.jww", u"M1", u"M2", Dt(2019, 5, 1, 13, 4, 5),
                         Dt(2005, 1, 2, 3, 4, 5), 0, 1, scales, {});
        saved = UserMojiList;
        UserMojiList = {{u"%%k", u"VAL"}, {u"%%e", u""}, {u"%%k", u"SECOND"}};
    }
    void TearDown() override { UserMojiList = saved; }

    void ExpectTable(const std::vector<std::pair<const char16_t*, const char16_t*>>& cases, int ly = 4) {
        for (const auto& [code, value] : cases) {
            const std::u16string s = code;
            EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(ly, s)), StrToUtf8Bytes(value)) << StrToUtf8Bytes(s);
            // The test and the replacement agree: a text is a code exactly
            // when the table gives a value of its own.
            if (s != value) {
                EXPECT_TRUE(m.CheckMojiExp1(s)) << StrToUtf8Bytes(s);
            }
        }
    }

    TDXFmodel m;
    std::vector<TStr2List> saved;
};

}  // namespace

TEST(TextVariableDates, DayCountAnchor) { EXPECT_DOUBLE_EQ(Dt(2019, 5, 1), 43586.0); }

TEST_F(TextVariables, UserTextsAndFile) {
    ExpectTable({
        {u"%%", u"＿"},
        {u"%%abc", u"abc"},
        {u"%%k", u"VAL"},  // the first entry of the key wins
        {u"%%e", u"＿"},
        {u"&F", u"C:\\A\\B\\plan x 2.jww"},
        {u"&F1", u"B"},
        {u"%F2", u"A"},
        {u"$F3", u"C:"},
        {u"&F9", u"C:"},
        {u"&F12", u"C:"},
        {u"&F1x", u""},  // an invalid number reads 0
        {u"&f", u"plan x 2"},
        {u"&fs1", u"plan"},
        {u"&fs2", u"x"},
        {u"&fs9", u"2"},
        {u"%f", u"plan x 2.jww"},
        {u"%f4", u"plan"},
        {u"%fa", u"plan x 2.j"},
        {u"%f1x", u""},
    });
}

TEST_F(TextVariables, TextsThatAreNoCodesStayUnchanged) {
    for (const char16_t* s : {u"", u"&", u"a", u"x&F", u"&fs", u"&fx", u"&fs0", u"%f0", u"%fg", u"%F0", u"=x", u"&s",
                              u"%S1", u"=j3", u"%mmx", u"&F ", u"=T1", u"#F", u"GＧ", u"=GG", u"=ＧＧ"}) {
        EXPECT_FALSE(m.CheckMojiExp1(s)) << StrToUtf8Bytes(s);
        EXPECT_EQ(m.GetMojiExp1(4, s), s) << StrToUtf8Bytes(s);
    }
}

TEST_F(TextVariables, PathsOfEveryShape) {
    struct Case {
        const char16_t* file;
        const char16_t* code;
        const char16_t* value;
    };
    const Case cases[] = {
        {u"", u"&F", u""},
        {u"", u"&F1", u""},
        {u"", u"&f", u""},
        {u"plan.jww", u"&F1", u""},  // a bare name names no folder
        {u"/home/u/d/plan.jww", u"&F1", u"d"},
        {u"/home/u/d/plan.jww", u"&F3", u"home"},
        {u"C:\\A\\B\\plan", u"&f", u"plan"},
        {u"C:\\A\\B\\a.b.jww", u"&f", u"a.b"},
    };
    for (const Case& c : cases) {
        m.mexp.filename = c.file;
        EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, c.code)), StrToUtf8Bytes(c.value)) << StrToUtf8Bytes(c.file) << " " << StrToUtf8Bytes(c.code);
    }
    // Deeper than any fixed list: 1 is still the folder that holds the file.
    std::u16string deep = u"C:";
    for (int i = 0; i < 40; ++i) deep += u"\\d" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
    m.mexp.filename = deep + u"\\x.jww";
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"&F1")), "dN");
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"&F40")), "dA");
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"&F41")), "C:");
}

TEST_F(TextVariables, FileDate) {
    ExpectTable({
        {u"=F", u"2019/05/01 13:04:05"}, {u"_F", u"2019/ 5/ 1 13:04:05"},
        {u"=f", u"2019/05/01"},          {u"_f", u"2019/ 5/ 1"},
        {u"=y", u"19"},                  {u"_y", u"19"},
        {u"=Y", u"31"},                  {u"_Y", u"31"},  // the 平成 count
        {u"=m", u"05"},                  {u"_m", u" 5"},
        {u"=d", u"01"},                  {u"_d", u" 1"},
        {u"=h", u"01"},                  {u"_h", u" 1"},
        {u"=H", u"13"},                  {u"_H", u"13"},
        {u"=M", u"04"},                  {u"_M", u" 4"},
        {u"=S", u"05"},                  {u"_S", u" 5"},
        {u"=J", u"令和元年 5月 1日"},    {u"_J", u"令和元年 5月 1日"},
        {u"=E", u"元"},                  {u"_G", u"元"},
        {u"=GＧ", u"令和"},              {u"=GＧＥ", u"令和元"},
        {u"_GＧＥＥ", u"令和元年"},      {u"=j", u"2019/ 5/ 1"},
        {u"=ma", u"MAY"},                {u"_w", u"水"},
        {u"=W", u"水"},                  {u"=wa", u"WED"},
        {u"=n", u"PM"},                  {u"_N", u"後"},
    });
}

TEST_F(TextVariables, CurrentDateInJanuaryAndItsFills) {
    ExpectTable({
        {u"$m", u"1 "},        {u"&m", u" 1"},  {u"%m", u"01"},  {u"$y", u"5 "},   {u"&y", u" 5"},
        {u"%y", u"05"},        {u"%Y", u"17"},  {u"%d", u"02"},  {u"&d", u" 2"},   {u"$d", u"2 "},
        {u"%h", u"03"},        {u"&H", u" 3"},  {u"$M", u"4 "},  {u"%S", u"05"},   {u"&ma", u"JAN"},
        {u"%w", u"日"},        {u"$W", u"日"},  {u"$wa", u"SUN"}, {u"&n", u"AM"},  {u"%N", u"前"},
        {u"&j", u"2005/ 1/ 2"}, {u"&J", u"平成17年 1月 2日"}, {u"&E", u"17"}, {u"%GＧＥ", u"平成17"},
        {u"&j3", u"2005/ 1/ 2･･･"},
        {u"&J12", u"平成17年 1月 2日････････････"},
        {u"%j3x", u"2005/ 1/ 2"},  // an invalid number adds no dots
    });
    // One-digit era years are filled by the prefix; "元" never is.
    m.mexp.nowdate = Dt(2020, 2, 3, 0, 30);
    ExpectTable({{u"%E", u"02"}, {u"&G", u" 2"}, {u"$E", u"2 "}, {u"%GＧＥ", u"令和02"}, {u"%h", u"12"},
                 {u"$h", u"12"}, {u"&H", u" 0"}});
    m.mexp.nowdate = Dt(2019, 5, 1, 12, 30);
    ExpectTable({{u"%E", u"元"}, {u"$GＧＥＥ", u"令和元年"}, {u"%Y", u"31"}, {u"%h", u"12"}, {u"&n", u"PM"}});
}

TEST_F(TextVariables, EraBoundaries) {
    struct Case {
        int y;
        unsigned mo, d;
        const char16_t* era;
        const char16_t* shortYear;
    };
    const Case cases[] = {
        {1868, 10, 22, u"", u""},         {1868, 10, 23, u"明治元", u"01"},  {1912, 7, 29, u"明治45", u"45"},
        {1912, 7, 30, u"大正元", u"01"},  {1926, 12, 24, u"大正15", u"15"},  {1926, 12, 25, u"昭和元", u"01"},
        {1989, 1, 7, u"昭和64", u"64"},   {1989, 1, 8, u"平成元", u"01"},    {2019, 4, 30, u"平成31", u"31"},
        {2019, 5, 1, u"令和元", u"31"},
    };
    for (const Case& c : cases) {
        m.mexp.filedate = Dt(c.y, c.mo, c.d, 23, 59, 59);
        EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"=GＧＥ")), StrToUtf8Bytes(c.era)) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"=Y")), StrToUtf8Bytes(c.shortYear)) << c.y << "-" << c.mo << "-" << c.d;
    }
}

TEST_F(TextVariables, MemosScalesAndDrawingTime) {
    ExpectTable({{u"%mm", u"M1　M2"}, {u"%m1", u"M1"}, {u"%m2", u"M2"}});
    m.mexp.memo1.clear();
    ExpectTable({{u"%mm", u"M2"}, {u"%m1", u"%m1"}});
    m.mexp.memo2.clear();
    ExpectTable({{u"%mm", u"%mm"}, {u"%m2", u"%m2"}});

    struct Scale {
        int ly;
        double group1, prt;
        const char16_t *SS, *ss, *SP, *sp;
    };
    const double big = 1e300;
    const Scale scales[] = {
        // Layer index 23 is group 1, layer 3; index 2 a default layer.
        {23, 0.5, 1, u"2/1", u"2", u"2/1", u"2"},
        {23, 100, 1, u"1/100", u"100", u"1/100", u"100"},
        {2, 100, 1, u"1/1", u"1", u"1/1", u"1"},
        {23, 100, 2, u"1/100", u"100", u"1/50", u"50"},
        {23, 0.5, 2, u"2/1", u"2", u"4/1", u"4"},
        {23, 0.3, 1, u"3.333/1", u"3.333", u"3.333/1", u"3.333"},
        {23, 30.0004, 3, u"1/30", u"30", u"1/10", u"10"},
        // Scales that are no number above 0 count as 1.
        {23, 0, 1, u"1/1", u"1", u"1/1", u"1"},
        {23, -5, 1, u"1/1", u"1", u"1/1", u"1"},
        {23, kNaN, kInf, u"1/1", u"1", u"1/1", u"1"},
        {23, 100, 0, u"1/100", u"100", u"1/100", u"100"},
        {23, 100, kNaN, u"1/100", u"100", u"1/100", u"100"},
        // Beyond the 16 groups: a default layer's scale.
        {4 + 16 * 16, 100, 2, u"1/1", u"1", u"1/0.5", u"0.5"},
        // A quotient beyond the doubles leaves the code as it is.
        {23, big, 1e-10, nullptr, nullptr, u"%SP", u"%sp"},
    };
    for (const Scale& c : scales) {
        m.mexp.scale.fill(1);
        m.mexp.scale[1] = c.group1;
        m.mexp.prtscale = c.prt;
        if (c.SS) {
            EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(c.ly, u"%SS")), StrToUtf8Bytes(c.SS)) << c.ly << " " << c.group1 << " " << c.prt;
            EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(c.ly, u"%ss")), StrToUtf8Bytes(c.ss)) << c.ly << " " << c.group1;
        }
        EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(c.ly, u"%SP")), StrToUtf8Bytes(c.SP)) << c.ly << " " << c.group1 << " " << c.prt;
        EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(c.ly, u"%sp")), StrToUtf8Bytes(c.sp)) << c.ly << " " << c.group1 << " " << c.prt;
    }
    // The last group is still read.
    m.mexp.scale[15] = 50;
    m.mexp.prtscale = 1;
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4 + 15 * 16 + 15, u"%SS")), "1/50");

    struct Time {
        int t;
        const char16_t* v;
    };
    const Time times[] = {{29, u"0 : 0"}, {30, u"0 : 1"}, {5430, u"1 : 31"}, {INT_MAX, u"596523 : 14"}};
    for (const Time& c : times) {
        m.mexp.drawtime = c.t;
        for (const char16_t* code : {u"&T", u"%T", u"=T", u"_T", u"$T"})
            EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, code)), StrToUtf8Bytes(c.v)) << c.t;
    }
}

TEST_F(TextVariables, DatesThatDoNotExistLeaveTheCodes) {
    for (double bad : {kNaN, kInf, -kInf, Dt(9999, 12, 31) + 1, -693594.0}) {
        m.mexp.filedate = bad;
        m.mexp.nowdate = bad;
        for (const char16_t* s : {u"=F", u"_f", u"=Y", u"=J", u"_wa", u"=E", u"%m", u"&y", u"$w", u"&j3", u"%GＧ"}) {
            EXPECT_TRUE(m.CheckMojiExp1(s));
            EXPECT_EQ(m.GetMojiExp1(4, s), s) << bad << " " << StrToUtf8Bytes(s);
        }
        // Codes that need no date still work.
        EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"%f")), "plan x 2.jww");
    }
    m.mexp.filedate = Dt(1, 1, 1);
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"=f")), "0001/01/01");
    m.mexp.filedate = Dt(9999, 12, 31, 23, 59, 59);
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"=F")), "9999/12/31 23:59:59");
}

TEST_F(TextVariables, LocaleNamesAndSeparators) {
    // Under the C locale the weekday names are English and "wa" has nothing
    // to translate.
    m.dateNames = LocaleDateNamesOf("C");
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"=w")), "Wed");
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"=wa")), "=wa");
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"&wa")), "&wa");
    // Only the separators marked as the locale's follow it.
    m.dateNames.dateSep = u"-";
    m.dateNames.timeSep = u".";
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"=F")), "2019-05-01 13.04.05");
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"_F")), "2019/ 5/ 1 13.04.05");
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"=j")), "2019- 5/ 1");
}

TEST_F(TextVariables, FileTimeInTokyo) {
    // 2019-05-01 04:00:05 UTC is 13:00:05 in Tokyo. "JST-9" is Tokyo's rule
    // without needing the zone files.
    ScopedEnv tz("TZ", "JST-9");
    tzset();
    m.mexp.filedate = LocalDateTimeFromUnix({1556668800 + 4 * 3600 + 5, 0});
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"=F")), "2019/05/01 13:00:05");
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"=n")), "PM");
}

TEST_F(TextVariables, LongValuesAndLists) {
    // The value is taken whole; the add cuts it to 255 columns.
    m.mexp.memo1 = std::u16string(10000, u'm') + u"\r\n";
    EXPECT_EQ(m.GetMojiExp1(4, u"%m1").size(), 10002u);
    // Past its cap the filler adds no more dots.
    EXPECT_EQ(m.GetMojiExp1(4, u"&j8999999").size(), 10u + 10000u);
    // 100,000 substitutions: the first match wins.
    UserMojiList.assign(100000, {u"%%other", u"no"});
    UserMojiList[50000] = {u"%%x", u"first"};
    UserMojiList[70000] = {u"%%x", u"second"};
    EXPECT_EQ(StrToUtf8Bytes(m.GetMojiExp1(4, u"%%x")), "first");
}

TEST(TextVariableWords, GetStrNSpace) {
    struct Case {
        const char16_t* f;
        int n;
        const char16_t* word;
    };
    const Case cases[] = {
        {u"plan x 2", 1, u"plan"}, {u"plan x 2", 2, u"x"}, {u"plan x 2", 3, u"2"}, {u"plan x 2", 9, u"2"},
        {u"plan x 2", 0, u"2"},    {u"a  b", 2, u" b"},    {u" a", 1, u" a"},      {u"", 1, u""},
        {u"abc", 1, u"abc"},       {u"a b ", 2, u"b"},     {u"a b ", 3, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(StrToUtf8Bytes(TDXFmodel::GetStrNSpace(c.f, c.n)), StrToUtf8Bytes(c.word)) << StrToUtf8Bytes(c.f) << c.n;
}
