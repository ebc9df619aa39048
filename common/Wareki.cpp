#include "common/Files.h"

#include "common/NumberText.h"
#include "common/TextVarDates.h"

#include <cmath>
#include <cstdint>

namespace {

// Date-times count days from 1899-12-30, which is 25569 days before 1970.
constexpr double kFirstDay = -693593.0;  // 0001-01-01
constexpr double kLastDay = 2958465.0;   // 9999-12-31
constexpr std::int64_t kUnixEpochDays = 25569;

} // namespace

void GetWareki(double date, std::u16string& year, std::u16string& era1, std::u16string& eraYear1, std::u16string& era,
               std::u16string& eraYear)
{
    year.clear();
    era1.clear();
    eraYear1.clear();
    era.clear();
    eraYear.clear();
    // The day is the whole part, cut toward zero as the date type counts it
    // (-1.25 is 29 December 1899, 6 o'clock), so the range is tested on it.
    const double day = std::isfinite(date) ? std::trunc(date) : kFirstDay - 1;
    if (day < kFirstDay || day > kLastDay) {
        return;
    }
    std::int64_t civilYear = 0;
    int month = 0;
    int dayOfMonth = 0;
    CivilFromDays(static_cast<std::int64_t>(day) - kUnixEpochDays, civilYear, month, dayOfMonth);
    const int y = static_cast<int>(civilYear);
    const int d = y * 10000 + month * 100 + dayOfMonth;

    std::u16string digits = IntToStrZ(y);
    year = std::u16string(digits.size() < 4 ? 4 - digits.size() : 0, u'0') + digits;

    if (d >= 19890108) {
        era1 = u"平成";
        eraYear1 = IntToStrZ(y - 1988);
    } else if (d >= 19261225) {
        era1 = u"昭和";
        eraYear1 = IntToStrZ(y - 1925);
    } else if (d > 19120729) {
        era1 = u"大正";
        eraYear1 = IntToStrZ(y - 1911);
    } else if (d > 18681022) {
        era1 = u"明治";
        eraYear1 = IntToStrZ(y - 1867);
    }
    if (d > 20190500) {
        era = u"令和";
        eraYear = IntToStrZ(y - 2018);
    } else {
        era = era1;
        eraYear = eraYear1;
    }
}
