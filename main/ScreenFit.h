#pragma once

// Every window and dialog of the program opens within the free part of its
// screen: a place and size from the settings file, or a dialog's own size,
// never leaves its title bar or its buttons where the user cannot reach
// them. The windows' contents scroll where the screen is smaller than they
// would like.

#include <QMargins>
#include <QObject>
#include <QRect>

class QScreen;
class QWidget;

// The client rectangle of a window that asks for `wanted` (its client area)
// and whose frame adds `frame`, on a screen whose free area is `available`:
// no larger than the area holds with the frame, and moved by as little as
// it takes for the frame to lie inside.
QRect FitOnScreen(const QRect& wanted, const QMargins& frame, const QRect& available);

// The screen that holds the centre of r, else the one that holds most of
// it, else the primary screen.
QScreen* ScreenFor(const QRect& r);

// The frame the system draws around the window: as it was drawn last, or
// a title bar's height and thin borders for a window never shown.
QMargins WindowFrame(const QWidget& window);

// The most a window can show on the screen that holds it: the free area
// less its frame.
QSize RoomOnScreen(const QWidget& window);

// Moves and shrinks the window as FitOnScreen says, on the screen that
// holds it.
void FitWindowToScreen(QWidget& window);

// Installed on the application, it fits each window and dialog to its
// screen as it is shown (Qt's own dialogs and message boxes among them).
class TScreenFit : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
