#pragma once

// Checking a document's measured extents, for the drawing's and the
// symbol's extents tests alike.

#include <gtest/gtest.h>

#include "common/RunState.h"

namespace jwwtest {

struct Box {
    double x1, y1, x2, y2;
};

// Whatever an earlier measurement left must not show through.
inline void SpoilRunWideExtents() {
    ZahyoMinX = -500;
    ZahyoMinY = -600;
    ZahyoMaxX = 700;
    ZahyoMaxY = 800;
}

// Measures d and expects the run-wide extents to be want, within tol, and
// the document's own copy to equal them.
template <class Doc>
void ExpectExtents(Doc& d, Box want, double tol = 1e-9) {
    d.GetMinMaxZahyo();
    EXPECT_NEAR(ZahyoMinX, want.x1, tol);
    EXPECT_NEAR(ZahyoMinY, want.y1, tol);
    EXPECT_NEAR(ZahyoMaxX, want.x2, tol);
    EXPECT_NEAR(ZahyoMaxY, want.y2, tol);
    EXPECT_EQ(d.myMinWx, ZahyoMinX);
    EXPECT_EQ(d.myMinWy, ZahyoMinY);
    EXPECT_EQ(d.myMaxWx, ZahyoMaxX);
    EXPECT_EQ(d.myMaxWy, ZahyoMaxY);
}

}  // namespace jwwtest
