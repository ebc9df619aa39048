/*
 * Checks how Unix times become day numbers with the time of day as the fraction, and the variant
 * that keeps to even seconds and the DOS years. The results depend on the process's time zone, so
 * fixed values are checked under a chosen TZ, and tzset is called again after those blocks.
 */
#include "platform/LocalTime.h"

#include "ScopedEnv.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

class ScopedTimeZone {
public:
    // env_ is initialized before the body runs, so tzset already reads the new TZ.
    explicit ScopedTimeZone(const char* tz) : env_("TZ", tz) { tzset(); }
    ~ScopedTimeZone() = default;

private:
    ScopedEnv env_;
};

} // namespace

TEST(LocalTime, UnixTimesBecomeDaysSince1899InLocalTime)
{
    {
        ScopedTimeZone utc("UTC0");
        EXPECT_DOUBLE_EQ(LocalDateTimeFromUnix({0, 0}), 25569.0);
        EXPECT_DOUBLE_EQ(LocalDateTimeFromUnix({86400 + 43200, 0}), 25570.5);
        EXPECT_DOUBLE_EQ(LocalDateTimeFromUnix({0, 500000000}), 25569.0 + 0.5 / 86400.0);
    }
    {
        ScopedTimeZone tokyo("JST-9");
        // In a POSIX TZ the sign counts westward, so JST-9 is nine hours ahead of UTC: 9 / 24 =
        // 0.375.
        EXPECT_DOUBLE_EQ(LocalDateTimeFromUnix({0, 0}), 25569.375);
    }
    tzset();
}

TEST(LocalTime, NowIsAfterTheYear2020)
{
    // 2020-01-01 is day 43831.
    EXPECT_GT(LocalDateTimeNow(), 43831.0);
}

TEST(LocalTime, DosFileDatesKeepEvenSecondsWithinTheirYears)
{
    constexpr double kSecond = 1.0 / 86400.0;
    struct Case {
        long long unix;
        double days;
    };
    const Case cases[] = {
        {946684800 + 13, 36526 + 12 * kSecond},   // 2000-01-01 00:00:13: odd seconds go down
        {946684800 + 14, 36526 + 14 * kSecond},   // even ones stay
        {315532799, 29221},                        // 1979-12-31 23:59:59: the first DOS moment
        {0, 29221},
        {-4000000000LL, 29221},
        {4354819199LL, 75971 + 86398 * kSecond},  // 2107-12-31 23:59:59
        {4354819200LL, 75971 + 86398 * kSecond},  // 2108: the last DOS moment
        {253402300799LL * 100, 75971 + 86398 * kSecond},
    };
    {
        ScopedTimeZone utc("UTC0");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.unix);
            // The nanoseconds must not round a time up: 13.999999999 seconds still become 12.
            EXPECT_NEAR(LocalDosDateTimeFromUnix({static_cast<time_t>(c.unix), 999999999}), c.days, 1e-9);
        }
    }
    {
        // Local time, not UTC: 2000-01-01 00:00:13 UTC is 09:00:12 in Tokyo.
        ScopedTimeZone tokyo("JST-9");
        EXPECT_NEAR(LocalDosDateTimeFromUnix({946684800 + 13, 0}), 36526 + (9 * 3600 + 12) * kSecond, 1e-9);
    }
    tzset();
}
