// The test programs' main: GoogleTest's own, plus what a run of many tests in
// one process (a shard) must still tell: the name of a test that hangs, before
// CTest ends the whole process without a word about which test it was, and
// the tests that skipped with their reasons, which GoogleTest's brief output
// and CTest's summary of a passing process both keep quiet.
#include "tests/TestWatch.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    auto& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new brevanton::testing::HangWatch(brevanton::testing::TestSecondsFromEnvironment()));
    if (auto log = brevanton::testing::SkipLogFromEnvironment())
        listeners.Append(new brevanton::testing::SkipLog(*log));
    return RUN_ALL_TESTS();
}
