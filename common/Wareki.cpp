#include "common/Files.h"

#include "common/NumberText.h"

#include <cmath>
#include <cstdint>

namespace {

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

// The proleptic Gregorian date of a day counted from 1970-01-01.
CivilDate CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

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
    const CivilDate c = CivilFromDays(static_cast<std::int64_t>(day) - kUnixEpochDays);
    const int y = static_cast<int>(c.year);
    const int d = y * 10000 + c.month * 100 + c.day;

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
