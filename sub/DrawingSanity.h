#pragma once

#include "jww/JwwData.h"

// Takes out of the written drawing every entity that holds a number that is
// not finite (a degenerate DXF value or a scale that overflowed on the way):
// its draw-order entry, in the drawing or in a block definition, is given a
// negative kind, which the writer passes over. Answers how many were taken.
int DropNonFiniteEntities(TJwwData& doc);
