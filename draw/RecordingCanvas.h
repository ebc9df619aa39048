#pragma once

#include "draw/GraCanvas.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A canvas that paints nothing and keeps every call with its arguments and
// the colours, font and matrix in force, for tests to read and benchmarks to
// replay. Pictures need no decoder: their pixel sizes come from a table the
// test fills; a path missing from it cannot be loaded.

enum class TGraCallKind : std::uint8_t {
    SetStroke, SetFill, Line, BrushLine, Rect, Path, Polygon,
    SetFont, SetMatrix, MultiplyMatrix, Text, Load, Image
};

struct TGraCall {
    TGraCallKind Kind = TGraCallKind::Line;
    // The stroke brush in force, or for SetStroke and BrushLine the brush given.
    TGraStroke Stroke;
    TGraFill Fill;               // the fill brush in force, or the one given
    std::vector<TPointF> Pts;    // line ends, path points or polygon corners
    std::vector<bool> MoveTo;    // for a path: which points begin with a move
    TRectF Rect;                 // a rectangle, a text's or a picture's destination
    TGraFont Font;               // the font in force, or the one given
    TGraMatrix Matrix;           // the matrix in force, or the one given
    std::u16string Text;
    TRectF Src;                  // a picture's source rectangle
    std::filesystem::path File;  // the file of a load or of the picture drawn
    int PicWidth = 0;            // the loaded picture's size (0 when it failed)
    int PicHeight = 0;
};

struct TGraPictureSize {
    int Width = 0;
    int Height = 0;
};

class TRecordingCanvas : public TGraCanvas {
public:
    std::vector<TGraCall> Calls;
    // The pictures that load, by path.
    std::map<std::filesystem::path, TGraPictureSize> Pictures;
    // When set, asked in place of the table.
    std::function<std::optional<TGraPictureSize>(const std::filesystem::path&)> Loader;

    void SetStroke(const TGraStroke& s) override;
    void SetFill(const TGraFill& f) override;
    void DrawLine(TPointF a, TPointF b) override;
    void DrawLine(TPointF a, TPointF b, const TGraStroke& s) override;
    void DrawRect(const TRectF& r) override;
    void StrokePath(std::span<const TGraPathStep> path) override;
    void FillPolygon(std::span<const TPointF> pts) override;
    void SetFont(const TGraFont& f) override;
    TGraMatrix GetMatrix() const override { return matrix_; }
    void SetMatrix(const TGraMatrix& m) override;
    void MultiplyMatrix(const TGraMatrix& m) override;
    void FillText(const TRectF& r, const std::u16string& text) override;
    std::unique_ptr<TGraBitmap> LoadBitmap(const std::filesystem::path& file) override;
    void DrawBitmap(const TGraBitmap& b, const TRectF& src, const TRectF& dst) override;

    // The calls that paint (lines, rectangles, paths, polygons, texts and
    // pictures; not the settings and loads).
    std::vector<const TGraCall*> Painted() const;
    // The calls of one kind.
    std::vector<const TGraCall*> OfKind(TGraCallKind k) const;
    // Makes the same calls again, in order, on another canvas (pictures are
    // loaded there again from their files).
    void ReplayOnto(TGraCanvas& c) const;
    void Clear() { Calls.clear(); }

private:
    TGraCall Base(TGraCallKind k) const;

    TGraStroke stroke_;
    TGraFill fill_;
    TGraFont font_;
    TGraMatrix matrix_;
};

// A canvas that does nothing, to time the engine alone.
class TNullCanvas : public TGraCanvas {
public:
    void SetStroke(const TGraStroke&) override {}
    void SetFill(const TGraFill&) override {}
    void DrawLine(TPointF, TPointF) override {}
    void DrawLine(TPointF, TPointF, const TGraStroke&) override {}
    void DrawRect(const TRectF&) override {}
    void StrokePath(std::span<const TGraPathStep>) override {}
    void FillPolygon(std::span<const TPointF>) override {}
};
