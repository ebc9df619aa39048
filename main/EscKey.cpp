// The Esc key's state from the application's key events.

#include "main/EscKey.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

bool TEscKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            down_ = true;
            pressed_ = true;
            // The press passes the focus widget and its parents: the window
            // is the same for all.
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                pressWindow_ = widget->window();
                pressTracked_ = true;
            }
        }
        break;
    case QEvent::KeyRelease: {
        // A held key repeats as release and press pairs; only the real
        // release lets it go.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) down_ = false;
        break;
    }
    case QEvent::ApplicationDeactivate:
        down_ = false;
        break;
    case QEvent::Hide:
        if (pressTracked_ && watched == pressWindow_) down_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
