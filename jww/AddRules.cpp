/*
 * Turns the plain integer arguments of the add operations into the narrower fields of entity
 * records. Colours and line types outside their field's range become 0 before the cast, and the
 * pen checks then settle the stored value. The flag functions share one lookup and differ only in
 * the table they pass.
 */
#include "jww/AddRules.h"

#include <numbers>

#include "common/RunState.h"

namespace JwAdd {

namespace {

struct FlagBit {
    int32_t bit;
    uint16_t flag;
};

// Bits with no row in the table are dropped. With kLine, fl = 5 has bits 1 and 4 set and gives
// 0x0020 | 0x0800 = 0x0820.
template <std::size_t N>
uint16_t MapFlags(int32_t fl, const FlagBit (&table)[N]) {
    uint16_t out = 0;
    for (const FlagBit& f : table)
        if (fl & f.bit) out |= f.flag;
    return out;
}

constexpr FlagBit kLine[] = {{1, 0x0020}, {2, 0x2000}, {4, 0x0800}, {8, 0x8000}, {16, 0x1000}};
// Bit 8 of an arc or point means a whole circle or a temporary point and
// sets no flag.
constexpr FlagBit kArcTen[] = {{1, 0x0020}, {2, 0x0040}, {4, 0x0010}, {16, 0x0080}};
constexpr FlagBit kMoji[] = {{2, 0x4010},    {4, 0x0020},   {8, 0x0040},   {16, 0x0080},
                             {32, 0x0100},   {64, 0x0200},  {128, 0x0400}, {256, 0x1000},
                             {512, 0x8000},  {1024, 0x2000}, {2048, 0x0800}};
// Bit 16 of a block insert goes into its pen style, not into sFlg.
constexpr FlagBit kSolid[] = {{1, 0x0020}, {2, 0x2000}, {4, 0x0800}, {8, 0x1000}};
constexpr FlagBit kSxfTen[] = {{1, 0x0020}, {4, 0x0010}, {16, 0x0080}};

}  // namespace

double DegToRad(double deg) { return deg / 180.0 * std::numbers::pi; }

uint16_t CheckedPen(int32_t co) {
    // The range test comes before the cast because a bare cast wraps: 65537 would turn into pen 1.
    uint16_t pen = co >= 0 && co <= 0xFFFF ? static_cast<uint16_t>(co) : 0;
    CheckPenNo(pen);
    return pen;
}

void CheckedPenLtype(int32_t co, int32_t tp, uint16_t& pen, uint8_t& ltype) {
    pen = co >= 0 && co <= 0xFFFF ? static_cast<uint16_t>(co) : 0;
    ltype = tp >= 0 && tp <= 0xFF ? static_cast<uint8_t>(tp) : 0;
    CheckPenLtype(pen, ltype);
}

TEntJwwAttr PenLtypeAttr(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd) {
    TEntJwwAttr a = PenAttr(cn, lg, ly, co, wd);
    // Starts again from the raw co and overwrites the pen PenAttr stored, so that colour and line
    // type are checked as a pair.
    CheckedPenLtype(co, tp, a.nPenColor, a.nPenStyle);
    return a;
}

TEntJwwAttr PenAttr(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd) {
    TEntJwwAttr a;
    a.lGroup = static_cast<uint32_t>(cn);
    a.nPenColor = CheckedPen(co);
    a.nPenWidth = static_cast<uint16_t>(wd);
    a.nLayer = static_cast<uint16_t>(ClampLayer(ly));
    a.nGLayer = static_cast<uint16_t>(ClampLayer(lg));
    return a;
}

uint16_t LineFlags(int32_t fl) { return MapFlags(fl, kLine); }
uint16_t ArcTenFlags(int32_t fl) { return MapFlags(fl, kArcTen); }
uint16_t MojiFlags(int32_t fl) { return MapFlags(fl, kMoji); }
uint16_t SolidFlags(int32_t fl) { return MapFlags(fl, kSolid); }
uint16_t SxfTenFlags(int32_t fl) { return MapFlags(fl, kSxfTen); }

void ApplyMojiKind(const std::vector<TEntJwwMojiType>& kinds, int32_t& ms, double& pw, double& ph,
                   double& pd, int32_t& co) {
    // The remainder keeps the sign of ms: 20003 gives 3 and reads kinds[2], while -3 stays
    // negative and picks no kind.
    const int32_t k = ms % 10000;
    if (k >= 1 && k <= 10) {
        if (static_cast<std::size_t>(k) <= kinds.size()) {
            const TEntJwwMojiType& t = kinds[static_cast<std::size_t>(k - 1)];
            pw = t.adMojiX;
            ph = t.adMojiY;
            pd = t.adMojiD;
            co = t.anMojiCol;
        }
        return;
    }
    // Integer division truncates towards zero, so 20015 becomes 20000 and 15 becomes 0.
    ms = ms / 10000 * 10000;
}

}  // namespace JwAdd
