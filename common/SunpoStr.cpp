/*
 * Turns a dimension line into its value text. The end points go through the block transform, and
 * the mapped length is scaled, brought to its unit and rounded. The text then grows in steps:
 * number, radius or diameter mark, full-width conversion, unit. Each step works on what the
 * earlier ones left, so their order shapes the result.
 */
#include "common/SunpoStr.h"

#include "common/NumberText.h"
#include "common/Numeric.h"
#include "common/TextWidth.h"

namespace {

constexpr int kCut = 0;
constexpr int kUp = 1;
constexpr int kHalf = 2;

// Drops the zeros after the decimal point that carry no value, and the point
// itself when nothing is left after it.
void TrimFraction(std::u16string& s) {
    // Without a point the zeros belong to the whole number: "100" must not become "1".
    if (s.find(u'.') == std::u16string::npos) return;
    while (!s.empty() && s.back() == u'0') s.pop_back();
    if (!s.empty() && s.back() == u'.') s.pop_back();
}

}  // namespace

std::u16string SunpoStr(int32_t flags, int32_t kind, double x1, double y1, double x2, double y2,
                        double scale, const TBlockTrans& t, double d) {
    const TBlockSeg seg = BlockTrans2Point(x1, y1, x2, y2, t, d);
    if (scale <= 0) scale = 1;
    double value = GetDistance(seg.x1, seg.y1, seg.x2, seg.y2) * scale;
    // Divided before rounding, so the decimals are those of the unit shown.
    if (flags & kSunpoMetres) value /= 1000;

    // Flags 0x2080 give 8320 / 4096 = 2 decimals; the division drops the lower twelve bits.
    const int digits = (flags / kSunpoDigitsUnit) % 10;
    // Stays in force when both rounding bits are set, or neither.
    int mode = kHalf;
    const bool cut = flags & kSunpoTruncate;
    const bool up = flags & kSunpoRoundUp;
    if (cut && !up) mode = kCut;
    if (up && !cut) mode = kUp;
    value = RoundKeta(digits, mode, value);

    std::u16string s;
    if (flags & kSunpoGrouped) {
        s = RealToStrN(digits, value);
        if (!(flags & kSunpoFixed)) TrimFraction(s);
    } else if (flags & kSunpoFixed) {
        s = RealToStrF(digits, value);
    } else {
        s = RealToStr(value);
    }

    auto mark = [&](int32_t kindBit, const std::u16string& m) {
        if (!(kind & kindBit)) return;
        if (flags & kSunpoMarkBefore) s = m + s;
        if (flags & kSunpoMarkAfter) s += m;
    };
    mark(kSunpoRadius, u"R");
    mark(kSunpoDiameter, u"φ");

    if (flags & kSunpoFullWidth) s = HanToZen(s);
    // Added after the conversion, so "mm" stays half-width behind a full-width number.
    if (flags & kSunpoUnit) s += (flags & kSunpoMetres) ? u"ｍ" : u"mm";
    return s;
}
