// The symbol table of the feature control frame. The slanted arrow of the
// runout symbols and the slashes of the position symbols keep the six-digit
// figures that frames have always been drawn with.

#include "dxfread/DxfToleSymbols.h"

#include <algorithm>
#include <iterator>
#include <numbers>

namespace LoadUnit {

namespace {

using P = TToleSymbolPart;

constexpr double kPi = std::numbers::pi;
constexpr double kSin30 = 0.5;
constexpr double kCos30 = 0.86602540378443864676;

constexpr P L(int no, double x1, double y1, double x2, double y2) { return P{no, P::Line, {x1, y1, x2, y2, 0}, {}}; }
constexpr P Circle(int no, double cx, double cy, double r) { return P{no, P::Arc, {cx, cy, r, 0, 0}, {}}; }
constexpr P HalfCircle(int no, double cx, double cy, double r) { return P{no, P::Arc, {cx, cy, r, 0, kPi}, {}}; }
constexpr P Letter(int no, double x, double y, double h, double w, std::u16string_view s) {
    return P{no, P::Letter, {x, y, h, w, 0}, s};
}
// A full-width letter of half the symbol height centred in the circle of
// symbol 5.
constexpr P CircledLetter(int no, std::u16string_view s) { return Letter(no, 0.3125 - 0.2, -0.25, 0.5, 0.4, s); }

// Sorted by symbol; within a symbol in drawing order.
constexpr P kParts[] = {
    // 1 (a): angularity
    L(1, 0, -0.16, 0.6, -0.16), L(1, 0, -0.16, 0.6, 0.16),
    // 2 (b): perpendicularity
    L(2, 0, -0.3125, 0.8, -0.3125), L(2, 0.4, 0.3125, 0.4, -0.3125),
    // 3 (c): flatness
    L(3, 0, -0.2, 0.2, 0.2), L(3, 0.2, 0.2, 0.8, 0.2), L(3, 0, -0.2, 0.6, -0.2), L(3, 0.6, -0.2, 0.8, 0.2),
    // 4 (d): profile of a surface
    L(4, 0, -0.2, 0.8, -0.2), HalfCircle(4, 0.4, -0.2, 0.4),
    // 5 (e): circularity
    Circle(5, 0.3125, 0, 0.3125),
    // 6 (f): parallelism
    L(6, 0, -0.3125, 0.3125, 0.3125), L(6, 0.23, -0.3125, 0.5425, 0.3125),
    // 7 (g): cylindricity
    L(7, 0, -0.3125, 0.3125, 0.3125), L(7, 0.447214, -0.3125, 0.759714, 0.3125), Circle(7, 0.379857, 0, 0.2),
    // 8 (h): circular runout
    L(8, 0, -0.3125, 0.400888, 0.088388), L(8, 0.3125, 0.176777, 0.489277, 0), L(8, 0.489277, 0, 0.625, 0.3125),
    L(8, 0.3125, 0.176777, 0.625, 0.3125),
    // 9 (i): symmetry
    L(9, 0, 0, 0.6, 0), L(9, 0.2, 0.2, 0.4, 0.2), L(9, 0.2, -0.2, 0.4, -0.2),
    // 10 (j): position
    L(10, 0, 0, 0.6, 0), L(10, 0.3, 0.3, 0.3, -0.3), Circle(10, 0.3, 0, 0.2),
    // 11 (k): profile of a line
    HalfCircle(11, 0.4, -0.2, 0.4),
    // 12 (l): least material condition
    Circle(12, 0.3125, 0, 0.3125), CircledLetter(12, u"Ｌ"),
    // 13 (m): maximum material condition
    Circle(13, 0.3125, 0, 0.3125), CircledLetter(13, u"Ｍ"),
    // 14 (n): diameter
    Circle(14, 0.2, 0, 0.2), L(14, 0.04375, -0.3125, 0.35625, 0.3125),
    // 15 (o): square
    L(15, 0, 0.2, 0, -0.2), L(15, 0.4, 0.2, 0.4, -0.2), L(15, 0, 0.2, 0.4, 0.2), L(15, 0, -0.2, 0.4, -0.2),
    // 16 (p): projected tolerance zone
    Circle(16, 0.3125, 0, 0.3125), CircledLetter(16, u"Ｐ"),
    // 17 (q): centre line
    Letter(17, 0, -0.25, 0.5, 0.4, u"Ｌ"), Letter(17, 0, -0.15, 0.3, 0.24, u"Ｃ"),
    // 18 (r): concentricity
    Circle(18, 0.3125, 0, 0.3125), Circle(18, 0.3125, 0, 0.2),
    // 19 (s): regardless of feature size
    Circle(19, 0.3125, 0, 0.3125), CircledLetter(19, u"Ｓ"),
    // 20 (t): total runout: two arrows on a base line
    L(20, 0, -0.3125, 0.400888, 0.088388), L(20, 0.3125, 0.176777, 0.489277, 0), L(20, 0.489277, 0, 0.625, 0.3125),
    L(20, 0.3125, 0.176777, 0.625, 0.3125), L(20, 0, -0.3125, 0.4, -0.3125),
    L(20, 0.4, -0.3125, 0.4 + 0.400888, 0.088388), L(20, 0.4 + 0.3125, 0.176777, 0.4 + 0.489277, 0),
    L(20, 0.4 + 0.489277, 0, 0.4 + 0.625, 0.3125), L(20, 0.4 + 0.3125, 0.176777, 0.4 + 0.625, 0.3125),
    // 21 (u): straightness
    L(21, 0, 0, 0.8, 0),
    // 22 (v): counterbore
    L(22, 0, 0.2, 0, -0.2), L(22, 0, -0.2, 0.8, -0.2), L(22, 0.8, -0.2, 0.8, 0.2),
    // 23 (w): countersink
    L(23, 0, 0.2, 0.4, -0.2), L(23, 0.4, -0.2, 0.8, 0.2),
    // 24 (x): depth
    L(24, 0, 0.2, 0.4, 0.2), L(24, 0.2, 0.2, 0.2, -0.2), L(24, 0.2, -0.2, 0.2 - 0.28 * kSin30, -0.2 + 0.28 * kCos30),
    L(24, 0.2, -0.2, 0.2 + 0.28 * kSin30, -0.2 + 0.28 * kCos30),
    // 25 (y): conical taper
    L(25, 0, 0, 1.92, 0), L(25, 0.2, 0.4, 0.2, -0.4), L(25, 0.2, 0.4, 1.72, 0), L(25, 0.2, -0.4, 1.72, 0),
    // 26 (z): slope
    L(26, 0, 0.2, 0, -0.2), L(26, 0, 0.2, 1.52, -0.2), L(26, 0, -0.2, 1.52, -0.2),
};

constexpr double kAdvance[] = {0.6,   0.8, 0.8,   0.8,   0.625, 0.5425, 0.759714, 0.625, 0.6,
                               0.6,   0.8, 0.625, 0.625, 0.4,   0.4,    0.625,    0.4,   0.625,
                               0.625, 1.025, 0.8, 0.8,   0.8,   0.4,    1.92,     1.52};

static_assert(std::size(kAdvance) == 26);
static_assert(std::is_sorted(std::begin(kParts), std::end(kParts), [](const P& a, const P& b) { return a.no < b.no; }));

}  // namespace

TToleSymbol ToleSymbol(int no) {
    if (no < 1 || no > 26) return {};
    const auto [first, last] = std::equal_range(std::begin(kParts), std::end(kParts), P{no, P::Line, {}, {}},
                                                [](const P& a, const P& b) { return a.no < b.no; });
    return TToleSymbol{std::span<const P>(first, last), kAdvance[no - 1]};
}

}  // namespace LoadUnit
