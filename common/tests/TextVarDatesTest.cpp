/*
 * Checks how a day-count date is split into calendar and clock fields, and how small text helpers
 * pad and name such values. A table drives the accepted dates and a loop the refused ones. The
 * last test joins the two halves by decoding a date and deriving its era from the fields. Fields
 * are compared only after the decode has returned true.
 */
#include "common/TextVarDates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Fields {
    // wd starts at 0 for Sunday: 2005-01-02, a Sunday, expects 0 and 2019-05-01, a Wednesday, 3.
    int y, mo, d, h, mi, s, wd;
};

} // namespace

TEST(TextVarDates, DateTimesSplitAsTheDateTypeDoes)
{
    // For -1.25 the day truncates to -1, which is 1899-12-29, and the quarter day gives 06:00. For
    // a fraction of 0.99 the time is 85536 seconds, or 23:45:36.
    struct Case {
        double dt;
        Fields f;
    };
    // 43586 is 2019-05-01 (a Wednesday), the day count spreadsheets share.
    const Case cases[] = {
        {43586.5, {2019, 5, 1, 12, 0, 0, 3}},
        {43586 + (13 * 3600 + 4 * 60 + 5) / 86400.0, {2019, 5, 1, 13, 4, 5, 3}},
        {0, {1899, 12, 30, 0, 0, 0, 6}},
        // Before the epoch the day counts toward zero and the time of day is
        // the fraction's absolute value.
        {-1.25, {1899, 12, 29, 6, 0, 0, 5}},
        {-0.5, {1899, 12, 30, 12, 0, 0, 6}},
        // Rounded to the millisecond: a hair before midnight is midnight.
        {1 - 1e-10, {1899, 12, 31, 0, 0, 0, 0}},
        {-693593, {1, 1, 1, 0, 0, 0, 1}},
        {2958465 + 0.99, {9999, 12, 31, 23, 45, 36, 5}},
        {38354 + 3 / 24.0, {2005, 1, 2, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TDateFields f;
        ASSERT_TRUE(DecodeDateFields(c.dt, f)) << c.dt;
        EXPECT_EQ(f.year, c.f.y) << c.dt;
        EXPECT_EQ(f.month, c.f.mo) << c.dt;
        EXPECT_EQ(f.day, c.f.d) << c.dt;
        EXPECT_EQ(f.hour, c.f.h) << c.dt;
        EXPECT_EQ(f.minute, c.f.mi) << c.dt;
        EXPECT_EQ(f.second, c.f.s) << c.dt;
        EXPECT_EQ(f.weekday, c.f.wd) << c.dt;
    }
}

TEST(TextVarDates, DatesThatDoNotExistAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // -693594 and 2958466 lie one day outside the first and last accepted dates, 0001-01-01 and
    // 9999-12-31.
    for (double dt : {nan, inf, -inf, -693594.0, 2958466.0, 1e300, -1e300}) {
        TDateFields f;
        // The marker value shows that a refused date leaves the caller's year as it was.
        f.year = 77;
        EXPECT_FALSE(DecodeDateFields(dt, f)) << dt;
        EXPECT_EQ(f.year, 77);
    }
}

TEST(TextVarDates, FillsErasAndNames)
{
    struct Fill {
        char16_t prefix;
        const char16_t* v;
        const char16_t* out;
    };
    // Only a one-character digit is padded to two; two digits, a lone 元 and an empty text come
    // back unchanged.
    const Fill fills[] = {
        {u'=', u"5", u"05"}, {u'%', u"5", u"05"}, {u'_', u"5", u" 5"}, {u'&', u"5", u" 5"},
        {u'$', u"5", u"5 "}, {u'%', u"12", u"12"}, {u'$', u"元", u"元"}, {u'%', u"", u""},
    };
    for (const Fill& f : fills) EXPECT_EQ(FillByPrefix(f.prefix, f.v), f.out);

    EXPECT_EQ(ZeroTwo(7), u"07");
    EXPECT_EQ(BlankTwo(7), u" 7");
    EXPECT_EQ(BlankTwo(31), u"31");
    EXPECT_EQ(Hour12(0), 12);
    EXPECT_EQ(Hour12(12), 12);
    EXPECT_EQ(Hour12(13), 1);
    // 元 replaces the whole text "1", not a digit inside a longer year such as "11".
    EXPECT_EQ(EraYearText(u"1"), u"元");
    EXPECT_EQ(EraYearText(u"11"), u"11");
    EXPECT_EQ(MonthAbbrev(1), u"JAN");
    EXPECT_EQ(MonthAbbrev(12), u"DEC");
    EXPECT_EQ(WeekdayAbbrev(u"土"), u"SAT");
    EXPECT_EQ(WeekdayAbbrev(u"Sat"), u"");

    TDateFields f;
    ASSERT_TRUE(DecodeDateFields(43586 + 1 + 366, f)); // 2020-05-02
    const TEraValues e = EraOf(f);
    EXPECT_EQ(e.name, u"令和");
    EXPECT_EQ(e.year, u"2");
    // 2020 is year 2 when 2019 counts as 1, and year 32 when the count runs on from 1989 as 1.
    EXPECT_EQ(e.shortYear, u"32");
}
