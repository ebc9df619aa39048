/*
 * Splits a date-time into calendar fields and makes the short texts that date codes are built
 * from. DecodeDateFields checks the range, separates day and time in whole milliseconds and leaves
 * the calendar arithmetic to CivilFromDays. The resulting TDateFields feeds EraOf and
 * ShortDayName; the other helpers take plain numbers or texts and keep no state.
 */
#include "common/TextVarDates.h"

#include "common/Files.h"
#include "common/NumberText.h"

#include <cmath>

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr std::int64_t kUnixEpochDays = 25569; // 1970-01-01 as a date-time
constexpr std::int64_t kFirstDay = -693593;    // 0001-01-01
constexpr std::int64_t kLastDay = 2958465;     // 9999-12-31

} // namespace

void CivilFromDays(std::int64_t z, std::int64_t& year, int& month, int& day)
{
    // Counts from 1 March of year 0 instead, so that a leap day is the last day of its year. Day 0
    // becomes 719468, which is era 4, year 369 of the era and day 306, and comes out as 1 January
    // 1970.
    z += 719468;
    // An era is 400 years, or 146097 days. Division cuts toward zero, so a negative z is first
    // lowered to make it round down.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The month counted from March as 0; from there each run of five months has 153 days.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close a year that began the March before, hence the added 1.
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

bool DecodeDateFields(double dt, TDateFields& f)
{
    // Checked before the scaling, so that the millisecond count fits easily.
    if (!std::isfinite(dt) || dt < static_cast<double>(kFirstDay) - 1 || dt > static_cast<double>(kLastDay) + 1) {
        return false;
    }
    // Rounding before the split lets a time within half a millisecond of midnight carry into the
    // next day, so the hour never reaches 24.
    const auto ms = static_cast<std::int64_t>(std::nearbyint(dt * kMsPerDay));
    const std::int64_t whole = ms / static_cast<std::int64_t>(kMsPerDay);
    // The first check leaves a day of margin at both ends; this one is exact and made after
    // rounding.
    if (whole < kFirstDay || whole > kLastDay) {
        return false;
    }
    const std::int64_t time = (ms < 0 ? -ms : ms) % static_cast<std::int64_t>(kMsPerDay);
    // Negative before 1970, so the weekday below makes its remainder positive: day -5 gives -1,
    // then 6, a Saturday.
    const std::int64_t unixDays = whole - kUnixEpochDays;
    std::int64_t year = 0;
    // Filled apart from f, which is written only once everything has succeeded.
    TDateFields r;
    CivilFromDays(unixDays, year, r.month, r.day);
    r.year = static_cast<int>(year);
    r.hour = static_cast<int>(time / 3600000);
    r.minute = static_cast<int>(time / 60000 % 60);
    r.second = static_cast<int>(time / 1000 % 60);
    // 1970-01-01 was a Thursday.
    r.weekday = static_cast<int>(((unixDays + 4) % 7 + 7) % 7);
    r.whole = static_cast<double>(whole);
    f = r;
    return true;
}

std::u16string ZeroTwo(int v) { return v >= 0 && v < 10 ? u"0" + IntToStrZ(v) : IntToStrZ(v); }

std::u16string BlankTwo(int v) { return v >= 0 && v < 10 ? u" " + IntToStrZ(v) : IntToStrZ(v); }

int Hour12(int hour)
{
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

std::u16string FillByPrefix(char16_t prefix, const std::u16string& v)
{
    if (v.size() != 1 || v == u"元") {
        return v;
    }
    switch (prefix) {
    case u'=':
    case u'%':
        return u"0" + v;
    case u'_':
    case u'&':
        return u" " + v;
    case u'$':
        return v + u" ";
    default:
        return v;
    }
}

TEraValues EraOf(const TDateFields& f)
{
    // GetWareki fills five texts; the calendar year and the shorter ladder's era name are not
    // passed on.
    std::u16string year, era1, eraYear1, era, eraYear;
    GetWareki(f.whole, year, era1, eraYear1, era, eraYear);
    return {era, eraYear, eraYear1};
}

std::u16string EraYearText(const std::u16string& year) { return year == u"1" ? u"元" : year; }

std::u16string MonthAbbrev(int month)
{
    static const char16_t* const kNames[12] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                               u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
    return month >= 1 && month <= 12 ? kNames[month - 1] : u"";
}

std::u16string WeekdayAbbrev(const std::u16string& shortDay)
{
    static const char16_t* const kJa[7] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
    static const char16_t* const kEn[7] = {u"SUN", u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT"};
    for (int i = 0; i < 7; ++i) {
        if (shortDay == kJa[i]) {
            return kEn[i];
        }
    }
    return {};
}

std::u16string ShortDayName(const TDateFields& f, const TLocaleDateNames& names)
{
    return names.shortDays[static_cast<std::size_t>(f.weekday % 7)];
}
