#include "main/ScreenFit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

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

QMargins WindowFrame(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    const QMargins drawn(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    if (!drawn.isNull()) return drawn;
    // Not drawn yet (or by no window manager): room for a title bar and
    // borders, so that the window manager's frame cannot push the window's
    // foot off the screen.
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

bool TScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) FitWindowToScreen(*w);
    }
    return QObject::eventFilter(watched, event);
}
