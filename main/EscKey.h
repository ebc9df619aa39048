#pragma once

// Whether the Esc key is held. The batch asks before each file and on each
// tick; the program answers from the key events of its own windows, tests
// answer as they please.

#include <QObject>

class TKeyState {
public:
    virtual ~TKeyState() = default;
    virtual bool EscDown() const = 0;
};

// Installed on the application, it follows Esc presses and releases sent to
// any of its windows (disabled ones included). A release that never arrives
// because another program took the focus is assumed when the application
// loses it, so the key never stays down by mistake.
class TEscKeyFilter : public QObject, public TKeyState {
public:
    bool EscDown() const override { return down_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool down_ = false;
};
