#include "platform/LocalTime.h"

#include "ScopedEnv.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

class ScopedTimeZone {
public:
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
        EXPECT_DOUBLE_EQ(LocalDateTimeFromUnix({0, 0}), 25569.375);
    }
    tzset();
}

TEST(LocalTime, NowIsAfterTheYear2020)
{
    // 2020-01-01 is day 43831.
    EXPECT_GT(LocalDateTimeNow(), 43831.0);
}
