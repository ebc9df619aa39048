#pragma once

// The 26 geometric-tolerancing symbols that a feature control frame draws for
// the letters a ... z of its symbol font, as lines, arcs and letters.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace LoadUnit {

// One primitive of a symbol. Lengths are in units of the symbol height, twice
// the frame's text height; positions are offsets from the symbol's left edge
// on the row's centre line.
struct TToleSymbolPart {
    enum Kind : std::uint8_t { Line, Arc, Letter };
    int no = 0;  // the symbol, 1 ... 26
    Kind kind = Line;
    // Line: x1, y1, x2, y2. Arc: centre x, y, radius, start and sweep in
    // radians (a sweep of 0 is a whole circle). Letter: lower-left x, y,
    // height, character width.
    std::array<double, 5> v{};
    std::u16string_view text;  // Letter only
};

struct TToleSymbol {
    std::span<const TToleSymbolPart> parts;  // in drawing order
    double advance = 0;                      // the width the primitives take
};

// Symbol no; no parts and no advance for a number outside 1 ... 26.
TToleSymbol ToleSymbol(int no);

}  // namespace LoadUnit
