// SPLINE explode: the rational B-spline of a SPLINE entity sampled into work
// lines. Clamped cubic splines (and quadratic ones of three control points),
// and cubics whose knots do not fit their count, are evaluated window by
// window, four control points at a time, from the first control point to the
// last; every other spline by de Boor's algorithm at its own degree over its
// own knot range [t_p, t_n]. Only the entries that arrived from the file are
// read, on local copies, so the record stays as it was read.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/Numeric.h"
#include "dxfread/CurveEval.h"
#include "dxfread/DxfModel.h"

namespace LoadUnit {

namespace {

constexpr int kMaxDegree = 25;

double At(const std::vector<double>& v, long long i) {
    return i >= 0 && i < static_cast<long long>(v.size()) ? v[static_cast<std::size_t>(i)] : 0;
}

bool AllFinite(const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

// How many entries of a list arrived: the count read, the count announced
// and the list's own size, whichever is least.
// Weights above 1 are brought to at most 1 by a power of two before they
// are combined: a weight near the largest double would otherwise overflow
// in the weighted sums, and the curve would come out as no number at all.
// The power of two scales every product and sum exactly, so that the curve
// is the one the weights describe; the answer is the size below which a
// scaled weight counts as none, scaled alike.
double ScaleWeights(std::vector<double>& w) {
    constexpr double kNoWeight = 1e-12;
    double largest = 0;
    for (double v : w) largest = std::max(largest, std::fabs(v));
    if (!(largest > 1)) return kNoWeight;
    const int e = std::ilogb(largest) + 1;
    for (double& v : w) v = std::ldexp(v, -e);
    return std::ldexp(kNoWeight, -e);
}

std::size_t Arrived(int met, int announced, std::size_t size) {
    const int n = std::max(0, std::min(met, announced));
    return std::min(static_cast<std::size_t>(n), size);
}

// A knot vector of `count` values for n control points of degree p that the
// evaluation can use: enough values, never falling, spanning [t_p, t_n].
bool UsableKnots(const std::vector<double>& k, int n, int p) {
    const auto need = static_cast<std::size_t>(n + p + 1);
    if (k.size() < need) return false;
    for (std::size_t i = 1; i < need; ++i) {
        if (k[i] < k[i - 1]) return false;
    }
    const double range = k[static_cast<std::size_t>(n)] - k[static_cast<std::size_t>(p)];
    return range > 0 && std::isfinite(range);
}

// Whether the knots repeat p + 1 times at both ends, so that the curve runs
// from the first control point to the last, as the windows draw it.
bool Clamped(const std::vector<double>& k, int n, int p) {
    const auto at = [&](int i) { return k[static_cast<std::size_t>(i)]; };
    return at(p) - at(0) <= 1e-12 && at(n + p) - at(n) <= 1e-12;
}

// Clamped uniform knots for n control points of degree p.
std::vector<double> UniformKnots(int n, int p) {
    std::vector<double> k(static_cast<std::size_t>(n + p + 1));
    for (int i = 0; i < n + p + 1; ++i) k[static_cast<std::size_t>(i)] = std::clamp(i - p, 0, n - p);
    return k;
}

// Steps per span so that `pieces` spans of steps + 1 samples stay within cap.
int StepsWithin(int steps, std::size_t pieces, std::size_t cap) {
    const std::size_t each = pieces == 0 ? cap : cap / pieces;
    const std::size_t most = each > 1 ? each - 1 : 1;
    return static_cast<int>(std::clamp<std::size_t>(most, 1, static_cast<std::size_t>(std::max(steps, 1))));
}

// The basis of order kai over the window q at t, taken on knot interval ks
// (all 0 when ks is -1): two rows of icox + 1 values used alternately, row
// (kai - 1) mod 2 the result.
void BasisOver(int kai, int icox, double t, int ks, const std::vector<double>& q, std::vector<double>& b) {
    const auto w = static_cast<std::size_t>(icox) + 1;
    b.assign(2 * w, 0.0);
    if (ks < 0) return;
    b[static_cast<std::size_t>(ks)] = 1;
    const auto term = [](double num, double den) { return std::fabs(den) <= 1e-12 ? 0 : num / den; };
    for (int i = 1; i < kai; ++i) {
        double* row = &b[(static_cast<std::size_t>(i) % 2) * w];
        const double* prev = &b[(static_cast<std::size_t>(i - 1) % 2) * w];
        std::fill(row, row + w, 0.0);
        for (int k = std::max(0, ks - i); k <= ks; ++k) {
            row[k] = term((t - At(q, k)) * prev[k], At(q, k + i) - At(q, k)) +
                     term((At(q, k + i + 1) - t) * prev[k + 1], At(q, k + i + 1) - At(q, k + 1));
        }
    }
}

}  // namespace

void TDXFmodel::SplineExplodeSubDC(int kai, int icox, double t, int& ks, const std::vector<double>& q,
                                   std::vector<double>& b) {
    ks = -1;
    if (icox < 1 || kai < 1) {
        b.assign(2, 0.0);
        return;
    }
    for (int j = 0; j < icox; ++j) {
        if (At(q, j) <= t + 1e-12 && t < At(q, j + 1)) ks = j;
    }
    if (At(q, icox - 1) <= t + 1e-12 && t <= At(q, icox) + 1e-12) ks = icox - 1;
    BasisOver(kai, icox, t, ks, q, b);
}

void TDXFmodel::SplineExplodeSub(int mode, int kosu, int jisu, int kubun, const std::vector<double>& q,
                                 const std::vector<double>& w, const std::vector<double>& x,
                                 const std::vector<double>& y, double xs, double ys, double& xe, double& ye,
                                 double noWeight) {
    (void)kosu;
    kubun = std::max(kubun, 1);
    const double u0 = At(q, jisu);
    const double u1 = At(q, jisu + 1);
    double px = At(x, 1), py = At(y, 1);
    std::vector<double> b;
    for (int i = 0; i <= kubun; ++i) {
        const double u = i == kubun ? u1 : u0 + (u1 - u0) * i / kubun;
        int ks = -1;
        SplineExplodeSubDC(jisu + 1, 2 * jisu, u, ks, q, b);
        // At the end of the span, where the knot repeats as often as the
        // degree or more (a joint of Bezier pieces, or the end of the
        // range), the interval after it is empty and the basis there is 0.
        // The window then ends on its own piece's end point, taken from the
        // left, so that the next window's first chord starts where this
        // one's last ends.
        const bool fromLeft = i == kubun && u1 - u0 > 1e-12 && (ks < 0 || At(q, ks + 1) - At(q, ks) <= 1e-12);
        if (fromLeft) BasisOver(jisu + 1, 2 * jisu, u, jisu, q, b);
        const double* n = &b[(static_cast<std::size_t>(jisu) % 2) * static_cast<std::size_t>(2 * jisu + 1)];
        double sw = 0, sx = 0, sy = 0;
        for (int j = 0; j <= jisu; ++j) {
            sw += At(w, j) * n[j];
            sx += At(x, j) * At(w, j) * n[j];
            sy += At(y, j) * At(w, j) * n[j];
        }
        bool weighted = std::fabs(sw) > noWeight;
        if (!weighted) {
            if (std::fabs(At(w, 1)) <= noWeight) {
                sx = At(x, 1), sy = At(y, 1), weighted = true;
            } else if (std::fabs(At(w, 2)) <= noWeight) {
                sx = At(x, 2), sy = At(y, 2), weighted = true;
            }
        } else if (fromLeft) {
            // Each weight share first: where the piece ends on a control
            // point that share is exactly 1, and the sample is the point
            // itself, as the last window's end is.
            sx = sy = 0;
            for (int j = 0; j <= jisu; ++j) {
                const double share = At(w, j) * n[j] / sw;
                sx += At(x, j) * share;
                sy += At(y, j) * share;
            }
        } else {
            sx /= sw;
            sy /= sw;
        }
        if (i == 0) {
            // A window whose first sample has no weight starts where the
            // previous one ended rather than at an unweighted sum.
            if (mode == 1) {
                px = At(x, 0), py = At(y, 0);
            } else if (mode == 2 || !weighted) {
                px = xs, py = ys;
            } else {
                px = sx, py = sy;
            }
        } else if (mode == 2 && i == kubun) {
            ToleExplodeSubL(px, py, At(x, jisu), At(y, jisu));
            px = At(x, jisu), py = At(y, jisu);
        } else if (weighted) {
            ToleExplodeSubL(px, py, sx, sy);
            px = sx, py = sy;
        }
    }
    xe = px;
    ye = py;
}

void TDXFmodel::SplineExplode(const TDXFEntSplineField& e) {
    wTxLine.clear();
    const int steps = std::max(crvlin, 1);
    const bool flagClosed = (e.pf & 1) != 0;
    const std::size_t nc = std::min(Arrived(e.cc, e.cn, e.cp.size()), e.wt.size());
    const std::size_t nk = Arrived(e.nc, e.nn, e.nt.size());
    const std::size_t nf = Arrived(e.vc, e.vn, e.vp.size());

    // Fit points only: the interpolating curve through them.
    if (nc < 2) {
        if (nf < 2) return;
        std::vector<T2DPoint> pts;
        for (std::size_t i = 0; i < nf; ++i) pts.push_back(T2DPoint{e.vp[i].x, e.vp[i].y});
        if (flagClosed && !SamePoint(pts.front().x, pts.front().y, pts.back().x, pts.back().y)) {
            pts.push_back(pts.front());
        }
        const auto c = FuncCurve::MakeCurve(2, steps, pts, CurvePointCap);
        for (std::size_t i = 1; i < c.size(); ++i) ToleExplodeSubL(c[i - 1].x, c[i - 1].y, c[i].x, c[i].y);
        return;
    }

    std::vector<double> x(nc), y(nc), w(e.wt.begin(), e.wt.begin() + static_cast<std::ptrdiff_t>(nc));
    for (std::size_t i = 0; i < nc; ++i) {
        x[i] = e.cp[i].x;
        y[i] = e.cp[i].y;
    }
    std::vector<double> k(e.nt.begin(), e.nt.begin() + static_cast<std::ptrdiff_t>(nk));
    if (!AllFinite(x) || !AllFinite(y) || !AllFinite(w) || !AllFinite(k)) {
        ++NonFinitePieces;
        return;
    }
    const double noWeight = ScaleWeights(w);
    int n = static_cast<int>(nc);
    if (n == 2) {
        ToleExplodeSubL(x[0], y[0], x[1], y[1]);
        return;
    }
    const int p = std::min(e.dm >= 1 && e.dm <= kMaxDegree ? e.dm : 3, n - 1);
    // Knots of the file's own degree, as many as its control points need,
    // say where the curve runs, clamped or not.
    const bool ownKnots = p == e.dm && k.size() == static_cast<std::size_t>(n + p + 1) && UsableKnots(k, n, p);
    if (!UsableKnots(k, n, p)) k = UniformKnots(n, p);
    const bool sameEnds = SamePoint(x.front(), y.front(), x.back(), y.back());
    bool closed = flagClosed || sameEnds;

    if ((p != 3 && !(p == 2 && n == 3)) || (ownKnots && !Clamped(k, n, p))) {
        // Any other degree: de Boor over [t_p, t_n], span by span.
        k.resize(static_cast<std::size_t>(n + p + 1));
        std::size_t spans = 0;
        for (int s = p; s < n; ++s) spans += k[static_cast<std::size_t>(s) + 1] > k[static_cast<std::size_t>(s)];
        const int div = StepsWithin(steps, spans, CurvePointCap);
        std::vector<double> dx(static_cast<std::size_t>(p) + 1), dy(dx.size()), dw(dx.size());
        bool any = false;
        double lx = 0, ly = 0;
        for (int s = p; s < n; ++s) {
            const double a = k[static_cast<std::size_t>(s)], z = k[static_cast<std::size_t>(s) + 1];
            if (!(z > a)) continue;
            for (int i = any ? 1 : 0; i <= div; ++i) {
                const double t = i == div ? z : a + (z - a) * i / div;
                for (int j = 0; j <= p; ++j) {
                    const auto c = static_cast<std::size_t>(s - p + j);
                    dw[static_cast<std::size_t>(j)] = w[c];
                    dx[static_cast<std::size_t>(j)] = w[c] * x[c];
                    dy[static_cast<std::size_t>(j)] = w[c] * y[c];
                }
                for (int r = 1; r <= p; ++r) {
                    for (int j = p; j >= r; --j) {
                        const double lo = k[static_cast<std::size_t>(s - p + j)];
                        const double hi = k[static_cast<std::size_t>(s + 1 + j - r)];
                        const double al = hi - lo > 0 ? (t - lo) / (hi - lo) : 0;
                        const auto J = static_cast<std::size_t>(j);
                        dw[J] = (1 - al) * dw[J - 1] + al * dw[J];
                        dx[J] = (1 - al) * dx[J - 1] + al * dx[J];
                        dy[J] = (1 - al) * dy[J - 1] + al * dy[J];
                    }
                }
                const double W = dw[static_cast<std::size_t>(p)];
                if (std::fabs(W) <= noWeight) continue;  // a sample without weight is not joined
                const double px = dx[static_cast<std::size_t>(p)] / W, py = dy[static_cast<std::size_t>(p)] / W;
                if (any) ToleExplodeSubL(lx, ly, px, py);
                lx = px, ly = py;
                any = true;
            }
        }
    } else {
        // Closing, on the copies: by flag, the first control point is
        // repeated after the last; by point, the last weight follows the first.
        if (flagClosed && !sameEnds) {
            x.push_back(x.front());
            y.push_back(y.front());
            w.push_back(w.front());
            k.push_back(k.back());
            ++n;
        } else if (sameEnds && std::fabs(w.back() - w.front()) > noWeight) {
            w.back() = w.front();
        }
        const int s = n == 3 ? 2 : 3;
        const int r = n - 1;
        const std::size_t windows = static_cast<std::size_t>(closed ? r - s + 3 : n - s + 2);
        const int kubun = StepsWithin(steps, windows, CurvePointCap);
        std::vector<double> K(static_cast<std::size_t>(2 * s + 2)), W(static_cast<std::size_t>(s) + 1),
            X(W.size()), Y(W.size());
        double xs = x[0], ys = y[0], xe = xs, ye = ys;
        const auto run = [&](int mode) {
            SplineExplodeSub(mode, s + 1, s, kubun, K, W, X, Y, xs, ys, xe, ye, noWeight);
            xs = xe, ys = ye;
        };
        // Control point, weight and knot i of the copies, for window slot j.
        const auto cpAt = [&](std::size_t j, int i) {
            W[j] = w[static_cast<std::size_t>(i)];
            X[j] = x[static_cast<std::size_t>(i)];
            Y[j] = y[static_cast<std::size_t>(i)];
        };
        const auto middle = [&](int from, int to) {
            for (int j = from; j <= to; ++j) {
                for (int i = 0; i < 2 * s + 2; ++i) K[static_cast<std::size_t>(i)] = At(k, j + i);
                for (int i = 0; i <= s; ++i) cpAt(static_cast<std::size_t>(i), j + i);
                run(0);
            }
        };
        const std::size_t before = wTxLine.size();
        if (!closed) {
            K[0] = At(k, 0);
            for (int i = 0; i <= 2 * s; ++i) K[static_cast<std::size_t>(i) + 1] = At(k, i);
            cpAt(0, 0);
            for (int i = 0; i < s; ++i) cpAt(static_cast<std::size_t>(i) + 1, i);
            run(1);
            middle(0, n - s - 1);
            const int b = n - s;
            for (int i = 0; i <= 2 * s; ++i) K[static_cast<std::size_t>(i)] = At(k, b + i);
            K[static_cast<std::size_t>(2 * s) + 1] = At(k, b + 2 * s);
            for (int i = 0; i < s; ++i) cpAt(static_cast<std::size_t>(i), b + i);
            cpAt(static_cast<std::size_t>(s), b + s - 1);
            run(2);
        } else {
            double d = std::fabs(At(k, r + s) - At(k, r + s - 1));
            for (int i = 0; i <= s; ++i) K[static_cast<std::size_t>(i)] = At(k, i) - d;
            for (int i = 0; i <= s; ++i) K[static_cast<std::size_t>(s + 1 + i)] = At(k, s + i);
            cpAt(0, r - 1);
            for (int i = 0; i < s; ++i) cpAt(static_cast<std::size_t>(i) + 1, i);
            run(0);
            middle(0, r - s);
            d = std::fabs(At(k, s + 1) - At(k, s));
            const int b = r - s + 1;
            for (int i = 0; i < 2 * s; ++i) K[static_cast<std::size_t>(i)] = At(k, b + i);
            K[static_cast<std::size_t>(2 * s)] = At(k, b + 2 * s - 1) + d;
            K[static_cast<std::size_t>(2 * s) + 1] = At(k, b + 2 * s) + d;
            for (int i = 0; i < s; ++i) cpAt(static_cast<std::size_t>(i), b + i);
            cpAt(static_cast<std::size_t>(s), 1);
            run(0);
        }
        if (!closed || wTxLine.size() == before) return;
    }
    // A closed spline ends where it began.
    if (closed && !wTxLine.empty()) {
        const auto& first = wTxLine.front().p1;
        const auto& last = wTxLine.back().p2;
        ToleExplodeSubL(last.x, last.y, first.x, first.y);
    }
}

}  // namespace LoadUnit
