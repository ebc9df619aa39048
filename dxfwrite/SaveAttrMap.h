// Translation of Jw_cad attributes into the output model's DXF values: pen
// colours into AutoCAD colour indices, Jw_cad line types into the numbers of
// the output model's line-type table, pen widths into DXF lineweights.
#pragma once

#include <cstdint>

namespace SaveUnit {

// The nearest entry of SaveDXFColorTable (1 to 255; white, entry 0, is 7).
int RGBtoDXFColor(std::uint32_t c);
// JWC pen colours 1 to 6; anything else is 7.
int JwcColtoDXFColor(int c);
// JWC line types; anything unknown is 1 ("Continuous").
int JwcLtypetoDXFLtype(int t);
// JWW and JWS line types; anything unknown is 1 ("Continuous").
int JwwLtypetoDXFLtype(int t);
// Pen width to one of the standard lineweights; 0 stays 0 (the layer's).
int GetDXFLineWeight(int w);

}  // namespace SaveUnit
