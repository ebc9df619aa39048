// The QPainter canvas.
#include "draw/qt/QtCanvas.h"

#include "draw/qt/QtBitmap.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace {

QPointF Q(TPointF p) { return {p.X, p.Y}; }

QTransform ToQTransform(const TGraMatrix& m) { return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy); }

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

TQtCanvas::TQtCanvas(QPaintDevice* device) : painter_(device) { InstallJapaneseFontSubstitutes(); }

void TQtCanvas::SetStroke(const TGraStroke& s) {
    pen_ = ToQPen(s);
    if (mode_ == TMode::Stroke) painter_.setPen(pen_);
}

void TQtCanvas::SetFill(const TGraFill& f) {
    brush_ = QBrush(QColor::fromRgba(f.Color), Qt::SolidPattern);
    if (mode_ == TMode::Fill) painter_.setBrush(brush_);
}

void TQtCanvas::SetFont(const TGraFont& f) {
    const QString asked = QString::fromUtf16(f.Family.data(), static_cast<qsizetype>(f.Family.size()));
    auto it = families_.find(asked);
    if (it == families_.end()) it = families_.insert(asked, ResolveFontFamily(asked));
    QFont font(*it);
    // setPixelSize takes whole pixels: one em of f.Size pixels in points of
    // the device's resolution keeps the fraction.
    const int dpi = painter_.device() != nullptr ? painter_.device()->logicalDpiY() : 96;
    const double size = std::isfinite(f.Size) && f.Size > 0 ? f.Size : 1;
    font.setPointSizeF(size * 72.0 / (dpi > 0 ? dpi : 96));
    em_ = size;
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    painter_.setFont(font);
}

TGraMatrix TQtCanvas::GetMatrix() const {
    const QTransform& t = painter_.transform();
    return {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
}

void TQtCanvas::SetMatrix(const TGraMatrix& m) { painter_.setTransform(ToQTransform(m)); }

// The given matrix applies first: Qt's combine puts it before the current one.
void TQtCanvas::MultiplyMatrix(const TGraMatrix& m) { painter_.setTransform(ToQTransform(m), true); }

void TQtCanvas::FillText(const TRectF& r, const std::u16string& text) {
    // Qt draws text with the pen; the text takes the fill colour.
    painter_.setPen(QPen(brush_.color()));
    painter_.setBrush(Qt::NoBrush);
    mode_ = TMode::None;
    // The glyphs stand on the rectangle's bottom with their em box: the box
    // runs from the ascent line one em down. Bottom alignment of the whole
    // line would lift them by the amount the font's line height exceeds one
    // em (a tenth of an em with the IPA fonts); for fonts whose line is one
    // em high, as the Windows fonts of the drawings, both agree.
    const QFontMetricsF fm(painter_.font());
    const double below = std::max(0.0, std::min(em_ - fm.ascent(), fm.descent()));
    painter_.drawText(QPointF(r.Left, r.Bottom - below),
                      QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

std::unique_ptr<TGraBitmap> TQtCanvas::LoadBitmap(const std::filesystem::path& file) {
    return LoadQtBitmap(file);
}

void TQtCanvas::DrawBitmap(const TGraBitmap& b, const TRectF& src, const TRectF& dst) {
    const auto* qb = dynamic_cast<const TQtBitmap*>(&b);
    if (qb == nullptr) return;
    const QImage* image = qb->Image();
    if (image == nullptr) return;
    const bool smooth = painter_.testRenderHint(QPainter::SmoothPixmapTransform);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_.drawImage(QRectF(QPointF(dst.Left, dst.Top), QPointF(dst.Right, dst.Bottom)), *image,
                       QRectF(QPointF(src.Left, src.Top), QPointF(src.Right, src.Bottom)));
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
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
