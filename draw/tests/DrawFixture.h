#pragma once

#include "common/RunState.h"
#include "draw/GraContext.h"
#include "draw/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <memory>

// A recording canvas bound to a fresh context, run-wide values reset, the
// drawing attributes made, and a 100 x 100 view of the drawing's (0, 0) -
// (100, 100) at one pixel per unit.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRunState();
        GraAtt = std::make_unique<TgraAttribute>();
        ctx.Canvas = &canvas;
        ASSERT_TRUE(GraSetView(0, 0, 1, 100, 100));
    }
    void TearDown() override {
        ResetRunState();
        PolyLineBuf.clear();
        PolygonBuf.clear();
    }

    std::vector<const TGraCall*> Painted() const { return canvas.Painted(); }

    TRecordingCanvas canvas;
    TGraContext ctx;
};

// Float screen points compared with doubles.
inline void ExpectPt(TPointF p, double x, double y, double tol = 1e-3) {
    EXPECT_NEAR(p.X, x, tol);
    EXPECT_NEAR(p.Y, y, tol);
}
