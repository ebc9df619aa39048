#pragma once

#include "draw/GraCanvas.h"

#include <QBrush>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QString>

class QPaintDevice;

// The engine's canvas on a QPainter (typically over a QImage): round caps,
// mitred joins, Qt's own dash styles, polygons filled without outline; texts
// in fonts of fractional pixel size, the family stripped of its vertical
// writing "@" and the Japanese families of Windows drawings served by the
// IPA fonts; pictures read through QImageReader under an allocation limit.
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
    void SetFont(const TGraFont& f) override;
    TGraMatrix GetMatrix() const override;
    void SetMatrix(const TGraMatrix& m) override;
    void MultiplyMatrix(const TGraMatrix& m) override;
    void FillText(const TRectF& r, const std::u16string& text) override;
    std::unique_ptr<TGraBitmap> LoadBitmap(const std::filesystem::path& file) override;
    void DrawBitmap(const TGraBitmap& b, const TRectF& src, const TRectF& dst) override;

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
    QHash<QString, QString> families_; // a drawing's family -> the one drawn
    double em_ = 1;                     // the font's size in pixels
};

QPen ToQPen(const TGraStroke& s);

// The largest picture QImageReader may decode, in megabytes: a file that
// declares more pixels than this holds fails to load instead of allocating.
inline constexpr int kQtImageAllocMB = 256;

// Makes the IPA fonts stand in for the Japanese families that Windows
// drawings name ("ＭＳ ゴシック", "ＭＳ 明朝" and their relatives). Safe to
// call more than once; needs a QGuiApplication.
void InstallJapaneseFontSubstitutes();
// The family Qt is asked for: without leading "@"s; an absent family with
// letters beyond Latin-1 becomes IPAMincho when it names a Mincho, else
// IPAGothic.
QString ResolveFontFamily(const QString& family);
