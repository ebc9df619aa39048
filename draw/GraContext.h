#pragma once

#include "common/RunState.h"
#include "draw/GraCanvas.h"
#include "platform/LocaleDateNames.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The drawing engine's context and what every drawing operation shares: the
// view mapping from drawing coordinates (y upwards) to canvas pixels (y
// downwards), the visibility window, the pens, and the screen primitives on
// which the figure operations build.
//
// The visibility window runs from (ViewOrgX, ViewOrgY) to (ViewWidth,
// ViewHeight) (common/RunState.h); a point on its border counts as outside.
// Operations given no context, a context without canvas, or a view that is
// not usable draw nothing.

struct TGraContext {
    TGraCanvas* Canvas = nullptr; // not owned
    // Phase memory of the line-type dashes: the last patterned segment's
    // layer, line type, end point, element in progress and how much of it
    // is drawn.
    std::int32_t LastLayer = -1;
    std::int32_t LastLtype = -1;
    double LastX = 0;
    double LastY = 0;
    std::int32_t PatIndex = 0;
    double PatDone = 0;
    // One-pixel dots: a 1-pixel flat-cap pen whose colour follows every GraSetPen.
    TGraStroke DotBrush{0xFF000000, 1, TGraCap::Flat, TGraJoin::Miter, TGraDash::Solid};
    // The stroke brush the last GraSetPen gave the canvas, so that a figure
    // can change its colour alone, or put the fill back to it.
    TGraStroke Stroke;
    // Curves whose bounds alone decide what they draw (nothing beyond one
    // window edge, or a dot) skip building their points. Off only to check
    // that the figures come out the same either way.
    bool DrawFromBounds = true;
    // The steps of the last path handed to the canvas, kept so that a path
    // costs no allocation.
    std::vector<TGraPathStep> PathSteps;
    // The text font's family and style bits (1 bold, 2 italic, 4 underline,
    // 8 strike-out), handed to the canvas with each character's size.
    std::u16string MojiFamily;
    int MojiStyle = 0;
    // What the drawn date variables read: the current local date-time (the
    // system clock when empty) and the locale's weekday names and
    // separators. A viewer keeps the defaults; tests put fixed ones in.
    std::function<double()> MojiNow;
    TLocaleDateNames MojiDateNames = EnvironmentDateNames();
};

// The engine's one context; empty until a viewing host makes one.
inline std::unique_ptr<TGraContext> GraDrawCtx;

// Hostile-input limits. Drawing coordinates, radii and window edges beyond
// kGraMaxCoord are refused (their products would overflow in the clipping);
// a window or canvas more than kGraMaxCanvasPx pixels across, or a canvas
// height beyond it, makes the view unusable.
inline constexpr double kGraMaxCoord = 1e100;
inline constexpr double kGraMaxCanvasPx = 1e6;
// Filled polygons are cut to the window grown by this many pixels a side, so
// no far corner reaches the canvas and the fill's edges stay off the window.
inline constexpr double kGraFillMarginPx = 4;

// Sets the view: the drawing point at the canvas's lower-left corner, pixels
// per drawing unit, and the canvas size in pixels; the window's right and top
// edges become origin + size / scale. Refuses (false, nothing changed) values
// that are not finite, a scale or size not above 0, a size beyond
// kGraMaxCanvasPx and edges beyond kGraMaxCoord.
bool GraSetView(double orgX, double orgY, double scale, double width, double height);
// The view globals describe a usable window (see the limits above).
bool GraViewUsable();
// A context with a canvas and a usable view.
bool GraReady(const TGraContext* ctx);

// Empties the phase memory.
void GraResetCtx(TGraContext* ctx);

inline void GraWorldToScreen(const TGraContext*, double x, double y, double& sx, double& sy) {
    sx = (x - ViewOrgX) * ViewScale;
    sy = ScreenHeight - (y - ViewOrgY) * ViewScale;
}

// colour ARGB; dash 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, else solid;
// width in pixels.
void GraSetPen(TGraContext* ctx, std::uint32_t colour, int dash, int width);
// Colour by layer state, pen and single-colour mode; width from the pen width
// and the view scale (1 to 400 pixels, halves to even; 1 with the display
// mode off). The line type selects nothing here.
void GraSetPenLayer(TGraContext* ctx, int layer, int pen, int ltype, double width);
// GraSetPenLayer, then a non-zero dcol becomes the stroke and fill colour
// (not the dots').
void GraSetPenJw(TGraContext* ctx, int layer, int pen, int ltype, double width, std::uint32_t dcol);

// Screen primitives. Values that are not finite or lie far beyond any canvas
// are dropped.
void GraDrawLineScr(TGraContext* ctx, double x1, double y1, double x2, double y2);
void GraDrawDotScr(TGraContext* ctx, double x, double y);
void GraDrawRectScr(TGraContext* ctx, double x1, double y1, double x2, double y2);
// PolygonBuf as an open path, or as a filled polygon; neither empties it.
void GraStrokePolygonBuf(TGraContext* ctx);
void GraFillPolygonBuf(TGraContext* ctx);
// 0 a dot drawn at the drawing point, 1 the point lies outside the window
// (3: nothing to draw on).
int GraDrawDot(TGraContext* ctx, double x, double y);

// Empties the engine's buffers; a buffer grown by a huge figure gives its
// memory back.
void GraEmptyPolyLineBuf();
void GraEmptyPolygonBuf();
