#pragma once

#include "common/FloatShapes.h"

#include <cmath>

// The canvas's 3 x 3 affine matrix, applied to row vectors as the toolkits
// do: a point p becomes p * M, so in A * B the matrix A applies first. The
// fields follow QTransform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct TGraMatrix {
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double dx = 0;
    double dy = 0;

    static TGraMatrix Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static TGraMatrix Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // On a y-down canvas a positive angle turns clockwise on screen.
    static TGraMatrix Rotation(double rad) {
        const double c = std::cos(rad);
        const double s = std::sin(rad);
        return {c, s, -s, c, 0, 0};
    }

    // This matrix first, then b.
    TGraMatrix operator*(const TGraMatrix& b) const {
        return {m11 * b.m11 + m12 * b.m21, m11 * b.m12 + m12 * b.m22,
                m21 * b.m11 + m22 * b.m21, m21 * b.m12 + m22 * b.m22,
                dx * b.m11 + dy * b.m21 + b.dx, dx * b.m12 + dy * b.m22 + b.dy};
    }
    void Map(double x, double y, double& ox, double& oy) const {
        ox = m11 * x + m21 * y + dx;
        oy = m12 * x + m22 * y + dy;
    }
    TPointF Map(TPointF p) const {
        double x = 0;
        double y = 0;
        Map(p.X, p.Y, x, y);
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    bool Finite() const {
        return std::isfinite(m11) && std::isfinite(m12) && std::isfinite(m21) && std::isfinite(m22) &&
               std::isfinite(dx) && std::isfinite(dy);
    }
    bool operator==(const TGraMatrix&) const = default;
};
