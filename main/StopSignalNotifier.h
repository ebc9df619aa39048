#pragma once

// The window's end as the system tells it - SIGTERM (kill, a logout), SIGHUP
// (the session or terminal gone), SIGINT (Ctrl+C in the terminal that
// started it) - arrives on the event loop as a call, so that the window can
// end a running batch the way Esc does, and leave no half-written file and
// no converter running alone, before it closes. The handler only writes a
// byte into a pipe that the event loop watches.

#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <vector>

class TStopSignalNotifier {
public:
    // Installs the handlers; stopped runs on the event loop once for each
    // signal that came (several at once count once).
    explicit TStopSignalNotifier(std::function<void()> stopped);
    // The signals take their default action again.
    ~TStopSignalNotifier();
    TStopSignalNotifier(const TStopSignalNotifier&) = delete;
    TStopSignalNotifier& operator=(const TStopSignalNotifier&) = delete;

private:
    std::function<void()> stopped_;
    std::vector<int> caught_;  // the signals whose handler this installed
    int read_ = -1;
    int write_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};
