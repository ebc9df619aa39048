// A stop signal ends the counting and the writing of a large drawing soon:
// once the archive has failed, its millions of records are not formed for
// nothing, and the stop is not held back by seconds; nor by the trimming of
// a finished drawing's lists. In a child process, since the note of the
// signal stays for good.

#include <gtest/gtest.h>

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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
// A trim stopped an eighth of the way spends, after the stop, less than
// half of what the whole trim takes; one that ran on would spend seven
// eighths. Not less: giving back the new block costs a share of the whole
// wherever the stop came (under the sanitizers a fifth to nearly a third,
// its shadow poisoned page by page), and one piece is 1/150 of it. That
// the stop is seen before the next piece is the pieces' own test.
constexpr double kWholeOverTrimStopped = 2;
// A trim stopped between its pieces still finishes the piece it moves and
// backs, which under the sanitizers on a busy machine took over a quarter of
// a second: the user's bound of a second holds it.
constexpr double kTrimStoppedSeconds = 1.0;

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

// The processor time of a thread, read by another.
double CpuSecondsOf(pthread_t thread)
{
    clockid_t clock{};
    if (pthread_getcpuclockid(thread, &clock) != 0) return 0;
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A list of hundreds of megabytes with room to spare, as a sheet seen
// through many viewports leaves it: trimming it moves it into a block of
// its size. A stop that comes while it moves (sent once an eighth of the
// whole trim's processor time has passed) ends the trim within one piece,
// and the document says it was not finished.
TEST(JwwWriteStopDeathTest, AStopWhileTheListsAreTrimmedIsSeenBetweenTheirPieces)
{
    constexpr std::size_t kTrimmedArcs = 3'000'000;
    const auto run = [] {
        const auto make = [] {
            TJwwData d = jwwtest::DefaultDoc();
            d.EntEnko.reserve(2 * kTrimmedArcs);
            d.EntEnko.resize(kTrimmedArcs);
            return d;
        };
        double whole = 0;
        {
            TJwwData d = make();
            const double at = ThreadCpuSeconds();
            if (!d.AddEntPost() || d.EntEnko.capacity() != kTrimmedArcs) std::_Exit(1);
            whole = ThreadCpuSeconds() - at;
        }
        InstallStopSignalHandlers();
        TJwwData d = make();
        std::atomic<double> begun{-1};
        std::atomic<double> stoppedAt{-1};
        std::atomic<bool> done{false};
        const pthread_t self = pthread_self();
        std::thread stopper([&] {
            while (begun.load() < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            while (!done.load() && CpuSecondsOf(self) < begun.load() + whole / 8)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (done.load()) return;
            // Read once the signal is sent: on a busy machine this thread
            // may wait between the two, while the trim goes on unstopped.
            ::kill(::getpid(), SIGTERM);
            stoppedAt.store(CpuSecondsOf(self));
        });
        begun.store(ThreadCpuSeconds());
        const bool finished = d.AddEntPost();
        const double end = ThreadCpuSeconds();
        done.store(true);
        stopper.join();
        if (finished) std::_Exit(2);
        const double after = end - stoppedAt.load();
        if (after > kTrimStoppedSeconds) std::_Exit(3);
        if (after * kWholeOverTrimStopped > whole) std::_Exit(4);
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

}  // namespace
