#pragma once

// A label that answers a click, as the editors' colour swatches and the
// settings window's open link do.

#include <QLabel>
#include <QMouseEvent>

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

private:
    std::function<void()> onClick_;
};

// A swatch shows the colour r + g*256 + b*65536 (low 24 bits) as its fill.
inline void PaintSwatch(QLabel& label, int c)
{
    QPalette p = label.palette();
    p.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    label.setPalette(p);
}
