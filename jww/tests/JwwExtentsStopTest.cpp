// A stop signal ends the measuring of a drawing's extents soon, however many
// entities its own lists hold: a sheet of millions of arcs is thrown away
// once stopped, and its measuring must not hold the stop back by seconds.
// In a child process, since the note of the signal stays for good.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "jww/JwwData.h"
#include "jww/tests/JwwWriterTestSupport.h"
#include "platform/StopSignals.h"
#include "platform/tests/CpuSeconds.h"

namespace {

// Arcs of growing radius: none lies inside what the earlier ones reached,
// so each is measured at all its points.
constexpr int kArcs = 100'000;
// Processor time a stopped measuring may still take, and how much less than
// the whole it must be.
constexpr double kStoppedSeconds = 0.25;
constexpr double kWholeOverStopped = 10;

TEST(JwwExtentsStopDeathTest, AStopEndsTheMeasuringOfTheMainListsSoon)
{
    const auto run = [] {
        TJwwData d = jwwtest::DefaultDoc();
        for (int i = 0; i < kArcs; ++i) d.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 1 + i, 1, 10, 300, 0);
        double at = ThreadCpuSeconds();
        d.GetMinMaxZahyo();
        const double whole = ThreadCpuSeconds() - at;
        if (d.myMaxWx < kArcs / 2) std::_Exit(1);
        InstallStopSignalHandlers();
        std::raise(SIGTERM);
        at = ThreadCpuSeconds();
        d.GetMinMaxZahyo();
        const double stopped = ThreadCpuSeconds() - at;
        if (stopped > kStoppedSeconds) std::_Exit(2);
        if (stopped * kWholeOverStopped > whole) std::_Exit(3);
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

}  // namespace
