#pragma once

// Dimensions written without their drawing block: some DXF writers and some
// R12 exports store only a dimension's kind, its definition points and its
// text. Each such dimension is given the block that AutoCAD regenerates for
// it, once the file is read and before anything uses the blocks, so that it
// is converted as any other dimension.

#include <cstddef>

namespace LoadUnit {

class TDXFmodel;

// The most dimensions of one file given a block: each block holds about ten
// entities of its own, so that a hostile file of a million dimensions would
// otherwise make ten million of them. Those past it are counted as left out.
inline constexpr std::size_t kMaxBuiltDimensionBlocks = 200'000;

// The description (group 4) of the blocks made here, which tells them from
// the file's own.
inline constexpr char16_t kMadeDimensionBlock[] = u"DIMENSION block made from its points";

// Gives a block to every DIMENSION of model space, paper space and the blocks
// whose group 2 is missing or empty, or names a block that does not exist or
// holds nothing, and names it in the DIMENSION's group 2. A dimension of an
// unknown kind, or whose points are missing or not finite, gets none and is
// counted in m.DimensionsNotBuilt. Reads the stop signal.
void AddDimensionBlocks(TDXFmodel& m, std::size_t maxBuilt = kMaxBuiltDimensionBlocks);

}  // namespace LoadUnit
