// The stop signals through a pipe: the only thing a handler may safely do
// here is write to it; the event loop reads it and makes the call.

#include "main/StopSignalNotifier.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's end for the handler: a process has one set of handlers, so one
// notifier at a time owns it.
volatile std::sig_atomic_t handlerPipe = -1;

extern "C" void WriteStopByte(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a byte that has not been read: enough.
    (void)!::write(handlerPipe, &byte, 1);
    errno = saved;
}

}  // namespace

TStopSignalNotifier::TStopSignalNotifier(std::function<void()> stopped) : stopped_(std::move(stopped))
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_ = fds[0];
    write_ = fds[1];
    handlerPipe = write_;
    notifier_ = std::make_unique<QSocketNotifier>(read_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char bytes[64];
        while (::read(read_, bytes, sizeof bytes) > 0) {
        }
        if (stopped_) stopped_();
    });
    struct sigaction action {};
    action.sa_handler = WriteStopByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kStopSignals) {
        // A signal ignored from the start (nohup, a background job's
        // SIGINT) stays ignored.
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
        caught_.push_back(signal);
    }
}

TStopSignalNotifier::~TStopSignalNotifier()
{
    if (read_ < 0) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : caught_) ::sigaction(signal, &action, nullptr);
    handlerPipe = -1;
    notifier_.reset();
    ::close(read_);
    ::close(write_);
}
