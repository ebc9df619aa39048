#pragma once

#include "common/FloatShapes.h"
#include "draw/GraMatrix.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

// The small canvas the drawing engine paints on: brushes, lines, rectangle
// outlines, open paths and filled polygons in single-precision pixels (x to
// the right, y downwards), all at full opacity; texts in a font of
// fractional pixel size and pictures loaded from files, both under the
// canvas's matrix. A toolkit back end and the recording back end of the
// tests stand behind it.

enum class TGraDash : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot };
enum class TGraCap : std::uint8_t { Round, Flat };
enum class TGraJoin : std::uint8_t { Miter };

// A solid stroke brush.
struct TGraStroke {
    std::uint32_t Color = 0xFF000000; // ARGB
    float Thickness = 1;
    TGraCap Cap = TGraCap::Round;
    TGraJoin Join = TGraJoin::Miter;
    TGraDash Dash = TGraDash::Solid;
    bool operator==(const TGraStroke&) const = default;
};

// A solid fill brush.
struct TGraFill {
    std::uint32_t Color = 0xFF000000; // ARGB
    bool operator==(const TGraFill&) const = default;
};

// A font: family as the drawing names it, size in pixels (one em), styles.
struct TGraFont {
    std::u16string Family;
    float Size = 1;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TGraFont&) const = default;
};

// A picture loaded by a canvas, freed with it. Sizes are in pixels.
class TGraBitmap {
public:
    virtual ~TGraBitmap() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// One step of an open path.
struct TGraPathStep {
    bool MoveTo = false; // else a line from the previous point
    TPointF P;
};

class TGraCanvas {
public:
    virtual ~TGraCanvas() = default;
    virtual void SetStroke(const TGraStroke& s) = 0;
    virtual void SetFill(const TGraFill& f) = 0;
    // With the canvas's stroke brush.
    virtual void DrawLine(TPointF a, TPointF b) = 0;
    // With a brush of the caller's, leaving the canvas's own as it was.
    virtual void DrawLine(TPointF a, TPointF b, const TGraStroke& s) = 0;
    // Outline with square corners, with the stroke brush.
    virtual void DrawRect(const TRectF& r) = 0;
    virtual void StrokePath(std::span<const TGraPathStep> path) = 0;
    // With the fill brush and no outline.
    virtual void FillPolygon(std::span<const TPointF> pts) = 0;

    // Text and pictures. A canvas that cannot show them leaves them out.
    virtual void SetFont(const TGraFont&) {}
    virtual TGraMatrix GetMatrix() const { return {}; }
    virtual void SetMatrix(const TGraMatrix&) {}
    // m applies first, then the current matrix.
    virtual void MultiplyMatrix(const TGraMatrix&) {}
    // One line, no wrap, in the fill colour: left-aligned on the rectangle's
    // bottom edge (the glyphs stand on it).
    virtual void FillText(const TRectF&, const std::u16string&) {}
    // Nothing when the file cannot be read as a picture (also when it is no
    // regular file).
    virtual std::unique_ptr<TGraBitmap> LoadBitmap(const std::filesystem::path&) { return nullptr; }
    // The source rectangle of the picture (pixels) into the destination.
    virtual void DrawBitmap(const TGraBitmap&, const TRectF& /*src*/, const TRectF& /*dst*/) {}
};
