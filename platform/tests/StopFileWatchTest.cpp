// The window's cancel file stops a run wherever a stop signal would: while
// it is watched, it counts as a stop note from the first look that finds it,
// a look comes at most once per interval of the clock however often the
// note is read, and when the watch ends only signals count again.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/StopSignals.h"
#include "platform/tests/CpuSeconds.h"
#include "platform/tests/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Reads the note until it says stop or the safety bound of the clock has
// passed (only so that a fault cannot hang the test).
bool StopSeenSoon()
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        if (StopSignalled()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(StopFileWatch, TheFileCountsAsAStopOnlyWhileWatched)
{
    TempFolder tmp("stopfile");
    const fs::path file = tmp.path() / "escfile.dat";
    ASSERT_FALSE(StopSignalled());
    {
        const TStopFileWatch watch(file);
        EXPECT_FALSE(StopSignalled());
        // A folder of that name asks nothing, as for the program's own
        // checks of the file.
        fs::create_directory(file);
        std::this_thread::sleep_for(kStopFileLookInterval * 2);
        EXPECT_FALSE(StopSignalled());
        fs::remove(file);
        std::ofstream(file).put('x');
        EXPECT_TRUE(StopSeenSoon());
        // Once found it stays a stop, as a signal does, even when the
        // window removes the file meanwhile.
        fs::remove(file);
        EXPECT_TRUE(StopSignalled());
    }
    std::ofstream(file).put('x');
    EXPECT_FALSE(StopSignalled());
    {
        // A new watch looks afresh: the file already there is a stop at once.
        const TStopFileWatch watch(file);
        EXPECT_TRUE(StopSignalled());
    }
    EXPECT_FALSE(StopSignalled());
}

// The innermost loops read the note for every entity: a look at the disk
// each time would cost more than the work they do. Looked for once per
// interval, a million reads take next to no processor time.
TEST(StopFileWatch, ReadingTheNoteOftenLooksForTheFileSeldom)
{
    TempFolder tmp("stopfileseldom");
    const TStopFileWatch watch(tmp.path() / "escfile.dat");
    constexpr int kReads = 1'000'000;
    // A stat() per read takes well over a second for this many (several
    // seconds under the sanitizers).
    const double bound = kSanitizedBuild ? 0.6 : 0.2;
    const double at = ThreadCpuSeconds();
    int stops = 0;
    for (int i = 0; i < kReads; ++i) stops += StopSignalled() ? 1 : 0;
    EXPECT_EQ(stops, 0);
    EXPECT_LT(ThreadCpuSeconds() - at, bound);
}

}  // namespace
