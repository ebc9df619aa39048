// The note of a stop signal: one flag of the process, set by the handler.

#include "platform/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void NoteStopSignal(int) { stopSignalled = 1; }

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

bool StopSignalled() { return stopSignalled != 0; }
