#pragma once

// A program that must not leave half-written files behind when it is told to
// stop (SIGTERM, SIGINT, SIGHUP) catches those signals: the handler only
// notes them, and the writers and the run's own cancel tests look at the
// note, so that every temporary file goes the ordinary way. A file whose
// appearing asks the same (the window's cancel file) can be watched: it is
// looked for where the note is read, so that it stops a run as soon as a
// signal would.

#include <chrono>
#include <filesystem>

// Installs the handler for SIGTERM, SIGINT and SIGHUP.
void InstallStopSignalHandlers();

// Whether one of those signals came, or the watched stop file was found.
bool StopSignalled();

// The note is read in the innermost loops and a look for the file costs a
// stat() call: the file is looked for at most once per this much of the
// clock, which still stops a run well within a second.
inline constexpr std::chrono::milliseconds kStopFileLookInterval{100};

// While it lives, the file (anything but a folder) at path counts as a stop
// signal from the first look that finds it on. One watch at a time; once it
// ends, StopSignalled answers for the signals alone again.
class TStopFileWatch {
public:
    explicit TStopFileWatch(const std::filesystem::path& path);
    ~TStopFileWatch();
    TStopFileWatch(const TStopFileWatch&) = delete;
    TStopFileWatch& operator=(const TStopFileWatch&) = delete;
};
