#pragma once

#include "platform/LocaleDateNames.h"

#include <cstdint>
#include <string>

// The date pieces of Jw_cad text variables, shared by the DXF export's text
// codes and the drawn texts: a date-time split into its fields, the fills of
// one-character values, the era and the names of months and weekdays.

// A date-time (days since 1899-12-30, the fraction the time of day) taken
// apart as the date type does: rounded to the millisecond, the day counted
// toward zero and the time of day from the fraction's absolute value, so
// -1.25 is 29 December 1899, 6 o'clock.
struct TDateFields {
    int year = 0;
    int month = 0;   // 1-12
    int day = 0;     // 1-31
    int hour = 0;    // 0-23
    int minute = 0;
    int second = 0;
    int weekday = 0; // 0 Sunday … 6 Saturday
    double whole = 0; // the day alone, as a date-time
};

// False, with f untouched, when dt is not finite or lies outside the years
// 1 to 9999: no text is made from a date that does not exist.
bool DecodeDateFields(double dt, TDateFields& f);

// The proleptic Gregorian date of a day counted from 1970-01-01.
void CivilFromDays(std::int64_t z, std::int64_t& year, int& month, int& day);

// "05" for 5; a number of more digits as it is.
std::u16string ZeroTwo(int v);
// " 5" for 5; a number of more digits as it is.
std::u16string BlankTwo(int v);
// The hour on the 12-hour clock, 1 … 12 (midnight and noon are 12).
int Hour12(int hour);

// A value of exactly one character filled by the code's first character:
// "0" in front after "=" and "%", a blank in front after "_" and "&", a
// blank behind after "$". Other values, and "元", stay as they are.
std::u16string FillByPrefix(char16_t prefix, const std::u16string& v);

// The era of a date: name and year by the ladder that ends with 令和, and the
// year by the shorter ladder that ends with 平成 (a 2020 date: 令和, "2",
// "32"). All empty before 1868-10-23.
struct TEraValues {
    std::u16string name;
    std::u16string year;
    std::u16string shortYear;
};
TEraValues EraOf(const TDateFields& f);
// An era year as the codes show it: "元" for the first year.
std::u16string EraYearText(const std::u16string& year);

// "JAN" … "DEC".
std::u16string MonthAbbrev(int month);
// "SUN" … "SAT" for the Japanese short weekday names "日" … "土"; empty for
// any other name.
std::u16string WeekdayAbbrev(const std::u16string& shortDay);
// The locale's short name of the date's weekday.
std::u16string ShortDayName(const TDateFields& f, const TLocaleDateNames& names);
