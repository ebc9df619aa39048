// The QPainter canvas.
#include "draw/qt/QtCanvas.h"

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace {

QPointF Q(TPointF p) { return {p.X, p.Y}; }

Qt::PenStyle ToQtDash(TGraDash d) {
    switch (d) {
    case TGraDash::Dash: return Qt::DashLine;
    case TGraDash::Dot: return Qt::DotLine;
    case TGraDash::DashDot: return Qt::DashDotLine;
    case TGraDash::DashDotDot: return Qt::DashDotDotLine;
    case TGraDash::Solid: break;
    }
    return Qt::SolidLine;
}

}  // namespace

QPen ToQPen(const TGraStroke& s) {
    QPen pen(QColor::fromRgba(s.Color));
    pen.setWidthF(s.Thickness);
    pen.setStyle(ToQtDash(s.Dash));
    pen.setCapStyle(s.Cap == TGraCap::Flat ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

TQtCanvas::TQtCanvas(QPaintDevice* device) : painter_(device) {}

void TQtCanvas::SetStroke(const TGraStroke& s) {
    pen_ = ToQPen(s);
    if (mode_ == TMode::Stroke) painter_.setPen(pen_);
}

void TQtCanvas::SetFill(const TGraFill& f) {
    brush_ = QBrush(QColor::fromRgba(f.Color), Qt::SolidPattern);
    if (mode_ == TMode::Fill) painter_.setBrush(brush_);
}

void TQtCanvas::UseStroke() {
    if (mode_ == TMode::Stroke) return;
    painter_.setPen(pen_);
    painter_.setBrush(Qt::NoBrush);
    mode_ = TMode::Stroke;
}

void TQtCanvas::UseFill() {
    if (mode_ == TMode::Fill) return;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(brush_);
    mode_ = TMode::Fill;
}

void TQtCanvas::DrawLine(TPointF a, TPointF b) {
    UseStroke();
    painter_.drawLine(QLineF(Q(a), Q(b)));
}

void TQtCanvas::DrawLine(TPointF a, TPointF b, const TGraStroke& s) {
    UseStroke();
    painter_.setPen(ToQPen(s));
    painter_.drawLine(QLineF(Q(a), Q(b)));
    painter_.setPen(pen_);
}

void TQtCanvas::DrawRect(const TRectF& r) {
    UseStroke();
    painter_.drawRect(QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
}

void TQtCanvas::StrokePath(std::span<const TGraPathStep> path) {
    if (path.empty()) return;
    UseStroke();
    QPainterPath qp;
    for (const TGraPathStep& s : path) {
        if (s.MoveTo) {
            qp.moveTo(Q(s.P));
        } else {
            qp.lineTo(Q(s.P));
        }
    }
    painter_.drawPath(qp);
}

void TQtCanvas::FillPolygon(std::span<const TPointF> pts) {
    if (pts.size() < 3) return;
    UseFill();
    std::vector<QPointF> q;
    q.reserve(pts.size());
    for (TPointF p : pts) q.push_back(Q(p));
    painter_.drawPolygon(q.data(), static_cast<int>(q.size()));
}
