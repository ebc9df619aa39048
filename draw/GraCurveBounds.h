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

// Gathers the bounds of a curve's parts: ellipses or their arcs (each
// point the centre plus M (cos t, sin t) after the transform, M the
// transform's linear part times the tilt's turn and the semi-axes) and
// single points. A closed curve adds a few straight edges between its
// points, each within the box.
class TCurveBoundsOf {
public:
    explicit TCurveBoundsOf(const TXform& xf) : xf_(xf) {}
    // An arc from start over sweep (a whole ellipse: 0 over a full turn).
    void Ellipse(const TEllipseFrame& e, double start, double sweep);
    void Point(double x, double y);
    TCurveBounds Done(bool closed) const;

private:
    void Box(double cx, double cy, double hx, double hy);
    // How far the untransformed values reach, for the rounding slack.
    void Reach(double x, double y, double reach);

    const TXform& xf_;
    bool any_ = false;
    TCurveBounds b_;
    double chords_ = 0;
    double mag_ = 0;
};

// Along an arc the parameter's cosine and sine are turned by the step from
// point to point, and taken afresh from the library at every kAnchorEvery-th
// point, so that the turns' rounding (a few units in the last place of the
// radius) never builds up. It divides the 72 steps of an arc: first and last
// points are always taken afresh.
inline constexpr int kAnchorEvery = 8;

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
        if (count <= 0) return;
        const double cs = std::cos(step);
        const double ss = std::sin(step);
        const std::size_t from = PolyLineBuf.size();
        PolyLineBuf.resize(from + static_cast<std::size_t>(count));
        TDPoint* out = PolyLineBuf.data() + from;
        double t = t0;
        double c = 1, s = 0;
        for (int i = 0; i < count; ++i) {
            if (i % kAnchorEvery == 0) {
                c = std::cos(t);
                s = std::sin(t);
            } else {
                const double nc = c * cs - s * ss;
                s = s * cs + c * ss;
                c = nc;
            }
            double px = 0, py = 0;
            e.PointOf(c, s, px, py);
            Xf.Apply(px, py);
            out[i] = {px, py};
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
    // The last point is one taken afresh when count - 1 is a multiple of
    // kAnchorEvery, as for every arc here.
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
// Every point lies inside the window (with the bounds in use).
bool InsideWindow(const TGraContext* ctx, const TCurveBounds& b);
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
