// The test programs' watch: a test that hangs is named before the program
// ends, and a skipped test's line carries its reason.
#include "tests/TestWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using brevanton::testing::HangWatch;

const ::testing::TestInfo& ThisTest()
{
    return *::testing::UnitTest::GetInstance()->current_test_info();
}

TEST(HangWatchDeathTest, NamesTheTestThatOutlivesItsTimeAndEndsTheProgram)
{
    EXPECT_DEATH(
        {
            HangWatch watch(std::chrono::seconds(1));
            watch.OnTestStart(ThisTest());
            // A hang takes no processor time: it waits.
            std::this_thread::sleep_for(std::chrono::seconds(30));
        },
        "HANG: HangWatchDeathTest\\.NamesTheTestThatOutlivesItsTimeAndEndsTheProgram ran past its 1 s");
}

TEST(HangWatch, ATestThatEndsInTimeIsNotEnded)
{
    HangWatch watch(std::chrono::seconds(1));
    watch.OnTestStart(ThisTest());
    watch.OnTestEnd(ThisTest());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    SUCCEED();
}

TEST(SkipLine, NamesTheTestAndItsReasonOnOneLine)
{
    EXPECT_EQ(brevanton::testing::SkipLine(ThisTest()), "SkipLine.NamesTheTestAndItsReasonOnOneLine\t(no reason given)\n");
}

// Skips only when scripts/tests/skipped_tests_test.sh asks, to see the skip
// go through the log and the script's check as a real one does.
TEST(SkipLog, SkipsWhenTheScriptTestAsks)
{
    if (std::getenv("BREVANTON_SKIP_ON_REQUEST") != nullptr) GTEST_SKIP() << "asked to\tskip\nby the script";
}

}  // namespace
