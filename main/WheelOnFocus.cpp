#include "main/WheelOnFocus.h"

#include <QComboBox>
#include <QEvent>

namespace {

// Ignored, the wheel goes on to the widgets around the list, the page's
// scroll area among them.
class TWheelOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus()) return false;
        event->ignore();
        return true;
    }
};

}  // namespace

void TakeWheelOnlyWhenFocused(QComboBox& box)
{
    // A list that took the focus from the wheel itself would take the
    // wheel at once.
    box.setFocusPolicy(Qt::StrongFocus);
    box.installEventFilter(new TWheelOnFocus(&box));
}
