// A stop signal ends the counting and the writing of a large drawing soon:
// once the archive has failed, its millions of records are not formed for
// nothing, and the stop is not held back by seconds. In a child process,
// since the note of the signal stays for good.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "jww/JwwData.h"
#include "jww/tests/JwwWriterTestSupport.h"
#include "platform/StopSignals.h"
#include "platform/tests/CpuSeconds.h"

namespace {

// Arcs enough that forming them all takes many times what a stop may.
constexpr int kArcs = 400'000;
// Processor time a stopped count or write may still take, and how much less
// than the whole count it must be.
constexpr double kStoppedSeconds = 0.25;
constexpr double kWholeOverStopped = 4;

TEST(JwwWriteStopDeathTest, AStopEndsTheCountAndTheWriteSoon)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("jww_write_stop_" + std::to_string(::getpid()) + ".jww");
    const auto run = [&file] {
        TJwwData d = jwwtest::DefaultDoc();
        for (int i = 0; i < kArcs; ++i) d.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 1 + i, 1, 10, 300, 0);
        double at = ThreadCpuSeconds();
        if (!d.FileOutBytes(600)) std::_Exit(1);
        const double whole = ThreadCpuSeconds() - at;
        InstallStopSignalHandlers();
        std::raise(SIGTERM);
        at = ThreadCpuSeconds();
        if (d.FileOutBytes(600)) std::_Exit(2);
        const double counted = ThreadCpuSeconds() - at;
        at = ThreadCpuSeconds();
        if (d.FileOut(file, 600)) std::_Exit(3);
        const double written = ThreadCpuSeconds() - at;
        if (std::filesystem::exists(file)) std::_Exit(4);
        for (const double stopped : {counted, written}) {
            if (stopped > kStoppedSeconds) std::_Exit(5);
            if (stopped * kWholeOverStopped > whole) std::_Exit(6);
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

}  // namespace
