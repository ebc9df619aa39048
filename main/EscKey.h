#pragma once

// Whether the Esc key is held. The batch asks before each file and on each
// tick; the program answers from the key events of its own windows, tests
// answer as they please.

#include <QObject>
#include <QPointer>

#include <utility>

class TKeyState {
public:
    virtual ~TKeyState() = default;
    virtual bool EscDown() const = 0;
    // Whether Esc was pressed since the last ask; asking forgets it. A press
    // let go before anyone saw EscDown is how a short press shows.
    virtual bool TakeEscPress() const { return false; }
};

// Installed on the application, it follows Esc presses and releases sent to
// any of its windows (disabled ones included). A release that never arrives
// is assumed when it cannot come any more: when the application loses the
// focus to another program, and when the window that took the press is
// hidden or gone (a tap that closes a dialog; its release goes to whichever
// window the system picks, or to one that a modal dialog blocks, and Qt
// drops it). A key still held repeats its press in the window that has the
// focus then, and counts again.
class TEscKeyFilter : public QObject, public TKeyState {
public:
    bool EscDown() const override { return down_ && !(pressTracked_ && pressWindow_.isNull()); }
    bool TakeEscPress() const override { return std::exchange(pressed_, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool down_ = false;
    QPointer<QObject> pressWindow_; // the top-level window that took the press
    bool pressTracked_ = false;
    mutable bool pressed_ = false;
};
