#pragma once

// A label that answers a click, as the editors' colour swatches and the
// settings window's open link do; the link answers the keyboard too.

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <functional>

class TClickLabel : public QLabel {
public:
    explicit TClickLabel(std::function<void()> onClick) : onClick_(std::move(onClick)) {}
    TClickLabel(const QString& text, std::function<void()> onClick) : QLabel(text), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
        QLabel::mouseReleaseEvent(event);
    }

    void Click() { onClick_(); }

private:
    std::function<void()> onClick_;
};

// A link in a line of text: Tab stops at it, a frame shows that it has the
// focus, and Space or Enter follows it as a click does.
class TLinkLabel : public TClickLabel {
public:
    TLinkLabel(const QString& text, std::function<void()> onClick) : TClickLabel(text, std::move(onClick))
    {
        setFocusPolicy(Qt::StrongFocus);
        // The focus frame is drawn around the text, inside the label.
        setMargin(2);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                Click();
                return;
            }
        }
        TClickLabel::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        TClickLabel::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        const QRect text = fontMetrics().boundingRect(contentsRect(), static_cast<int>(alignment()), this->text());
        frame.rect = text.adjusted(-2, -1, 2, 1) & rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
};

// A swatch shows the colour r + g*256 + b*65536 (low 24 bits) as its fill.
inline void PaintSwatch(QLabel& label, int c)
{
    QPalette p = label.palette();
    p.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    label.setPalette(p);
}
