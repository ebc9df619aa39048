#include "platform/LocalTime.h"

namespace {

// Days from 1899-12-30 to 1970-01-01.
constexpr double kUnixEpochDays = 25569.0;
constexpr double kSecondsPerDay = 86400.0;

// Days from 1970-01-01 to a proleptic Gregorian date (month 1-12).
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The years a DOS date can hold.
constexpr int kDosFirstYear = 1980;
constexpr int kDosLastYear = 2107;

} // namespace

double LocalDateTimeFromUnix(const timespec& t)
{
    time_t seconds = t.tv_sec;
    tm local{};
    long offset = 0;
    if (localtime_r(&seconds, &local) != nullptr) {
        offset = local.tm_gmtoff;
    }
    // Whole seconds and the fraction are scaled apart so that the same file
    // time always gives the same double.
    double whole = static_cast<double>(seconds) + static_cast<double>(offset);
    return kUnixEpochDays + whole / kSecondsPerDay + static_cast<double>(t.tv_nsec) / (kSecondsPerDay * 1e9);
}

double LocalDateTimeNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return LocalDateTimeFromUnix(now);
}

double LocalDosDateTimeFromUnix(const timespec& t)
{
    time_t seconds = t.tv_sec;
    tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        // Only a moment far beyond any year a DOS date holds fails here.
        return seconds < 0 ? kUnixEpochDays + static_cast<double>(DaysFromCivil(kDosFirstYear, 1, 1))
                           : kUnixEpochDays + static_cast<double>(DaysFromCivil(kDosLastYear, 12, 31)) +
                                 (23 * 3600 + 59 * 60 + 58) / kSecondsPerDay;
    }
    long long year = static_cast<long long>(local.tm_year) + 1900;
    unsigned month = static_cast<unsigned>(local.tm_mon + 1);
    unsigned day = static_cast<unsigned>(local.tm_mday);
    long long daySeconds = local.tm_hour * 3600LL + local.tm_min * 60LL + (local.tm_sec / 2) * 2;
    if (year < kDosFirstYear) {
        year = kDosFirstYear;
        month = day = 1;
        daySeconds = 0;
    } else if (year > kDosLastYear) {
        year = kDosLastYear;
        month = 12;
        day = 31;
        daySeconds = 23 * 3600 + 59 * 60 + 58;
    }
    return kUnixEpochDays + static_cast<double>(DaysFromCivil(year, month, day)) +
           static_cast<double>(daySeconds) / kSecondsPerDay;
}
