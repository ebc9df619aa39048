#include "platform/LocalTime.h"

namespace {

// Days from 1899-12-30 to 1970-01-01.
constexpr double kUnixEpochDays = 25569.0;
constexpr double kSecondsPerDay = 86400.0;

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
