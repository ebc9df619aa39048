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

// The client rectangle of a dialog of client size `size` and frame `frame`
// shown for an owner whose frame is `owner`: centred over the owner, then
// moved (and shrunk) into the free area as FitOnScreen does, only as far as
// it would run off.
QRect PlaceOverOwner(const QRect& owner, const QSize& size, const QMargins& frame, const QRect& available);

// The screen that holds the centre of r, else the one that holds most of
// it, else the primary screen.
QScreen* ScreenFor(const QRect& r);

// The frame the system draws around the window: as it was drawn last, as
// its owner's was for a window never shown, or a title bar's height and
// thin borders where neither was drawn.
QMargins WindowFrame(const QWidget& window);

// The most a window can show on the screen that holds it: the free area
// less its frame.
QSize RoomOnScreen(const QWidget& window);

// Moves and shrinks the window as FitOnScreen says, on the screen that
// holds it.
void FitWindowToScreen(QWidget& window);

// Whether a dialog that was placed over its owner at its last showing
// stands elsewhere now: the user moved it. A move by the user leaves no
// place of the program's, so its next showing would centre it again.
bool MovedFromItsPlace(const QWidget& dialog);

// Installed on the application, it fits each window and dialog to its
// screen as it is shown (Qt's own dialogs and message boxes among them). A
// dialog the program did not place opens over its owning window, on the
// owner's screen (a dialog without an owner: over the middle of the
// screen), each time it is shown.
class TScreenFit : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget* showing_ = nullptr;  // the dialog taking its own show event first
};
