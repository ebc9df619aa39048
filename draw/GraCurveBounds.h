#pragma once

#include "draw/GraWindow.h"

// Curves drawn from their parameters alone. Most curves of a drawing seen
// whole are far under a pixel, or lie beyond the window; building their 73
// points only to learn that costs most of a drawing's time. From a box that
// holds every point and a bound on the summed length of the outline, such a
// curve draws here what its full point list would draw, and the rest is
// left to the point list.

namespace gra_detail {

// Conservative bounds of a curve's points, in drawing coordinates after the
// block transform: a box holding every point, and the summed length of the
// edges between consecutive points (closing edge included). Not finite when
// the values are too large to bound.
struct TCurveBounds {
    double X0 = 0;
    double Y0 = 0;
    double X1 = 0;
    double Y1 = 0;
    double Length = 0;
    // Every point lies well within the usable range of drawing values.
    bool Usable = false;
};

// A curve about centre (x, y) whose points all lie within `reach` of it,
// before the transform; its arcs are chords of ellipses whose longest
// semi-axes add up to at most `axes`, each from `start` over `sweep`; a
// closed one adds a few straight edges between its points.
TCurveBounds CurveBounds(double x, double y, double reach, double axes, double start, double sweep,
                         bool closed, const TXform& xf);

// Takes every point into PolyLineBuf.
struct TBufSink {
    const TXform& Xf;
    explicit TBufSink(const TXform& xf) : Xf(xf) {}
    void Point(double x, double y) {
        Xf.Apply(x, y);
        PolyLineBuf.push_back({x, y});
    }
    // count points from t0 on, t growing by repeated addition of step.
    void Arc(const TEllipseFrame& e, double t0, double step, int count) {
        double t = t0;
        for (int i = 0; i < count; ++i) {
            double px = 0, py = 0;
            e.Point(t, px, py);
            Point(px, py);
            t += step;
        }
    }
    void RepeatFirst() { PolyLineBuf.push_back(PolyLineBuf.front()); }
};

// Keeps the first and the last point only: of an arc it evaluates no other
// point, yet walks the same sums of steps, so the points it keeps are those
// TBufSink would hold.
struct TTailSink {
    const TXform& Xf;
    int N = 0;
    explicit TTailSink(const TXform& xf) : Xf(xf) {}
    TDPoint First;
    TDPoint Last;
    void Point(double x, double y) {
        Xf.Apply(x, y);
        if (N == 0) First = {x, y};
        Last = {x, y};
        ++N;
    }
    void Arc(const TEllipseFrame& e, double t0, double step, int count) {
        double t = t0;
        for (int i = 0; i < count; ++i) {
            if (i == 0 || i + 1 == count) {
                double px = 0, py = 0;
                e.Point(t, px, py);
                Point(px, py);
            }
            t += step;
        }
    }
    void RepeatFirst() { Point(First.X, First.Y); }
};

// What the bounds decide for a polyline (solid false) or a polygon (solid
// true): nothing when it lies wholly beyond one window edge (result 1), one
// dot when it lies wholly inside the window and comes to 2 pixels or less
// (result 2); -1 when its point list must decide. `build` fills a sink as the
// point list would be filled, and is called only for the dot.
template <class Build>
int DrawnFromBounds(TGraContext* ctx, const TCurveBounds& b, bool solid, const TXform& xf, Build&& build);

bool BeyondOneEdge(const TCurveBounds& b);
bool InsideDot(const TCurveBounds& b);
// The dot at the tail's last point, the polygon closed first.
void DotOfTail(TGraContext* ctx, const TTailSink& tail, bool solid);

template <class Build>
int DrawnFromBounds(TGraContext* ctx, const TCurveBounds& b, bool solid, const TXform& xf, Build&& build) {
    if (!ctx->DrawFromBounds || !b.Usable) return -1;
    if (BeyondOneEdge(b)) return 1;
    if (!InsideDot(b)) return -1;
    TTailSink tail(xf);
    build(tail);
    DotOfTail(ctx, tail, solid);
    return 2;
}

}  // namespace gra_detail
