#pragma once

#include "jww/JwDocCore.h"

// Moving and scaling a whole drawing in place.  Both Jw_cad documents keep
// their entities in the same lists, so the work is done on the shared core,
// whose MoveEntALL and ScaleEntALL call these.
//
// Only the main lists are transformed: the contents of block definitions are
// in the definitions' own coordinates and follow through the inserts that
// place them.  The nodes of the block tree are carried along with their
// inserts, so extents measured afterwards see the block contents where the
// inserts now put them.  Text sizes and spacing are paper millimetres and
// stay as they are.

// Adds (dx, dy) to every stored position.
void MoveDocEntities(TJwDocCore& doc, double dx, double dy);

// Maps every stored position p to (p - c) * sc + c and multiplies the stored
// lengths (radii, point scales, insert scales, the outer and inner radii of
// circular solids) by sc.  sc is applied as given, 0 and negative values
// included.
void ScaleDocEntities(TJwDocCore& doc, double cx, double cy, double sc);
