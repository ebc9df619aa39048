#pragma once

#include "draw/GraCanvas.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

class QPaintDevice;

// The engine's canvas on a QPainter (typically over a QImage): round caps,
// mitred joins, Qt's own dash styles, polygons filled without outline.
class TQtCanvas : public TGraCanvas {
public:
    // Paints on the device for the canvas's life.
    explicit TQtCanvas(QPaintDevice* device);

    void SetStroke(const TGraStroke& s) override;
    void SetFill(const TGraFill& f) override;
    void DrawLine(TPointF a, TPointF b) override;
    void DrawLine(TPointF a, TPointF b, const TGraStroke& s) override;
    void DrawRect(const TRectF& r) override;
    void StrokePath(std::span<const TGraPathStep> path) override;
    void FillPolygon(std::span<const TPointF> pts) override;

    QPainter& Painter() { return painter_; }

private:
    // Which of the painter's pen and brush is in place, so that switching
    // between strokes and fills costs a state change only when needed.
    enum class TMode { None, Stroke, Fill };
    void UseStroke();
    void UseFill();

    QPainter painter_;
    QPen pen_;
    QBrush brush_;
    TMode mode_ = TMode::None;
};

QPen ToQPen(const TGraStroke& s);
