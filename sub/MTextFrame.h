#pragma once

// The frame an MTEXT is laid out in. Its insertion point and x axis are
// world values; its y axis is its extrusion crossed with the x axis, so an
// extrusion that points down (as AutoCAD's MIRROR leaves it) mirrors the
// block. A JWW text cannot be mirrored: such a block is drawn where the DXF
// puts it and readable, as a mirrored TEXT is - turned half a turn, its
// attachment mirrored left for right.

#include "dxfread/DxfEntityRecords.h"

struct TMTextFrame {
    double angle = 0;  // of the text's x axis, degrees
    int f1 = 1;        // attachment 1 (top left) ... 9 (bottom right)
};

TMTextFrame MTextFrame(const LoadUnit::TDXFEntMultiTextField& e);
