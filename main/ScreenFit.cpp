#include "main/ScreenFit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <utility>

QRect FitOnScreen(const QRect& wanted, const QMargins& frame, const QRect& available)
{
    const int w = std::max(1, std::min(wanted.width(), available.width() - frame.left() - frame.right()));
    const int h = std::max(1, std::min(wanted.height(), available.height() - frame.top() - frame.bottom()));
    // The frame's far edge in, then its near edge: a window that still
    // does not fit keeps its title bar on the screen.
    int x = wanted.x();
    int y = wanted.y();
    x -= std::max(0, x + w + frame.right() - (available.x() + available.width()));
    y -= std::max(0, y + h + frame.bottom() - (available.y() + available.height()));
    x = std::max(x, available.x() + frame.left());
    y = std::max(y, available.y() + frame.top());
    return {x, y, w, h};
}

QRect PlaceOverOwner(const QRect& owner, const QSize& size, const QMargins& frame, const QRect& available)
{
    const QSize outer = size.grownBy(frame);
    const QPoint corner(owner.x() + (owner.width() - outer.width()) / 2,
                        owner.y() + (owner.height() - outer.height()) / 2);
    return FitOnScreen(QRect(corner + QPoint(frame.left(), frame.top()), size), frame, available);
}

QScreen* ScreenFor(const QRect& r)
{
    if (QScreen* s = QGuiApplication::screenAt(r.center())) return s;
    QScreen* best = nullptr;
    long long most = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect common = s->geometry().intersected(r);
        const long long area = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
        if (area > most) {
            most = area;
            best = s;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

namespace {

QMargins DrawnFrame(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

}  // namespace

QMargins WindowFrame(const QWidget& window)
{
    if (const QMargins drawn = DrawnFrame(window); !drawn.isNull()) return drawn;
    // Not drawn yet: as the window manager drew its owner's.
    if (const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr)
        if (const QMargins drawn = DrawnFrame(*owner); !drawn.isNull()) return drawn;
    // Or by no window manager: room for a title bar and borders, so that
    // the window manager's frame cannot push the window's foot off the
    // screen.
    const int title = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window),
                               window.fontMetrics().height() + 12);
    return {4, title, 4, 4};
}

QSize RoomOnScreen(const QWidget& window)
{
    const QScreen* screen = ScreenFor(window.frameGeometry());
    if (!screen) return window.size();
    const QRect area = screen->availableGeometry();
    const QMargins frame = WindowFrame(window);
    return {area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom()};
}

void FitWindowToScreen(QWidget& window)
{
    const QScreen* screen = ScreenFor(window.frameGeometry());
    if (!screen) return;
    const QRect fitted = FitOnScreen(window.geometry(), WindowFrame(window), screen->availableGeometry());
    if (fitted != window.geometry()) window.setGeometry(fitted);
}

namespace {

// Where the dialog was put over its owner at its last showing, kept on the
// dialog itself.
constexpr char kPlacedAt[] = "brevantonPlacedAt";

// Over its owner on the owner's screen, or over the middle of the screen
// that holds it.
void PlaceDialog(QWidget& dialog)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QScreen* screen = ScreenFor(owner ? owner->frameGeometry() : dialog.frameGeometry());
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect placed =
        PlaceOverOwner(owner ? owner->frameGeometry() : area, dialog.size(), WindowFrame(dialog), area);
    if (placed != dialog.geometry()) dialog.setGeometry(placed);
    dialog.setProperty(kPlacedAt, dialog.geometry().topLeft());
    // As Qt's own centring leaves it: no place of the program's, so the
    // next showing is centred over the owner again.
    dialog.setAttribute(Qt::WA_Moved, false);
}

}  // namespace

bool MovedFromItsPlace(const QWidget& dialog)
{
    const QVariant placed = dialog.property(kPlacedAt);
    return placed.isValid() && placed.toPoint() != dialog.geometry().topLeft();
}

bool TScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType() && watched != showing_) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        // A place from an earlier showing says nothing about this one.
        if (w->isWindow()) w->setProperty(kPlacedAt, QVariant());
        if (w->isWindow() && type == Qt::Dialog && !w->testAttribute(Qt::WA_Moved)) {
            // A dialog takes its size as it is shown (a message box wraps
            // its text only then): it has its show event first, and is
            // placed by its size after that, before the screen shows it.
            const QPointer<QWidget> dialog(w);
            const QWidget* outer = std::exchange(showing_, w);
            QCoreApplication::sendEvent(w, event);
            showing_ = outer;
            if (!dialog) return true;
            // One that placed itself meanwhile keeps its place.
            if (w->testAttribute(Qt::WA_Moved))
                FitWindowToScreen(*w);
            else
                PlaceDialog(*w);
            return true;
        }
        if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) FitWindowToScreen(*w);
    }
    return QObject::eventFilter(watched, event);
}
