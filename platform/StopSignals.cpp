// The note of a stop: one flag of the process, set by the signal handler,
// and the stop file being watched, looked for now and then as it is read.

#include "platform/StopSignals.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <time.h>

namespace {

volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void NoteStopSignal(int) { stopSignalled = 1; }

// The watched file: its path, the clock time before which it is not looked
// for again, and whether a look found it. Part of the same process-wide
// note as the flag above; a watch sets it up and clears it.
struct TStopFile {
    std::atomic<bool> on{false};
    std::string path;
    std::atomic<std::int64_t> nextLook{0};
    std::atomic<bool> found{false};
};
TStopFile stopFile;

std::int64_t ClockNanoseconds()
{
    // The coarse clock reads without a system call, and its few
    // milliseconds of resolution are far below the interval.
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

bool StopFileFound()
{
    if (!stopFile.on.load(std::memory_order_relaxed)) return false;
    if (stopFile.found.load(std::memory_order_relaxed)) return true;
    const std::int64_t now = ClockNanoseconds();
    if (now < stopFile.nextLook.load(std::memory_order_relaxed)) return false;
    stopFile.nextLook.store(now + std::chrono::nanoseconds(kStopFileLookInterval).count(), std::memory_order_relaxed);
    struct stat st {};
    const bool there = ::stat(stopFile.path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
    if (there) stopFile.found.store(true, std::memory_order_relaxed);
    return there;
}

} // namespace

void InstallStopSignalHandlers()
{
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes go on where they were; the note is looked at between
    // them.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool StopSignalled() { return stopSignalled != 0 || StopFileFound(); }

TStopFileWatch::TStopFileWatch(const std::filesystem::path& path)
{
    stopFile.on.store(false, std::memory_order_relaxed);
    stopFile.path = path.string();
    stopFile.found.store(false, std::memory_order_relaxed);
    stopFile.nextLook.store(0, std::memory_order_relaxed);
    stopFile.on.store(!stopFile.path.empty(), std::memory_order_release);
}

TStopFileWatch::~TStopFileWatch()
{
    stopFile.on.store(false, std::memory_order_relaxed);
    stopFile.found.store(false, std::memory_order_relaxed);
    stopFile.path.clear();
}
