// The JWK symbol's lifecycle: its empty state, its defaults and the end of a
// building pass.

#include "jwother/JwkData.h"

#include <algorithm>
#include <cmath>

namespace {

// Millimetres as a text-kind size in 0.1 mm, ties to even, kept in 16 bits.
std::uint16_t TenthMm(double mm)
{
    const double v = std::nearbyint(mm * 10.0);
    if (!(v >= 0)) return 0;
    return static_cast<std::uint16_t>(std::min(v, 65535.0));
}

// The fixed kinds of a new symbol, 0.1 mm: pen, width, height, spacing.
constexpr TEntJwcMojiType kJwkKinds[12] = {
    {0, 0, 0, 0},    {1, 20, 20, 0},  {1, 25, 25, 5},  {2, 30, 30, 5},    {2, 40, 40, 5},    {3, 50, 50, 10},
    {3, 60, 60, 10}, {4, 70, 70, 10}, {4, 80, 80, 10}, {5, 90, 90, 10}, {5, 100, 100, 10}, {0, 0, 0, 0},
};

}  // namespace

void TJwkData::DataInit()
{
    EntLine.clear();
    EntArc.clear();
    EntTen.clear();
    EntMoji.clear();
    Enthd = TEntJwkHeader{};
    Enthd.jwID.clear();
    EntMjtp.assign(12, TEntJwcMojiType{});
    for (int k = 1; k <= 10; ++k) {
        const TJwcDefMojiType& d = JwcDefMojiType[static_cast<std::size_t>(k - 1)];
        TEntJwcMojiType& m = EntMjtp[static_cast<std::size_t>(k)];
        m.penNo = static_cast<std::uint16_t>(d.pen & 0xFFFF);
        m.width = TenthMm(d.width);
        m.height = TenthMm(d.height);
        m.dist = TenthMm(d.spacing);
    }
}

void TJwkData::DataFree()
{
    DataInit();
    EntMjtp.clear();
}

void TJwkData::DataDefaultSet()
{
    Enthd.jwID = kJwkDefaultId;
    Enthd.comment1.clear();
    Enthd.comment2.clear();
    Enthd.org_x = 0;
    Enthd.org_y = 0;
    Enthd.dispScale = 1.0f;
    Enthd.strSpace = 0;
    Enthd.scale = 1.0f;
    EntMjtp.assign(std::begin(kJwkKinds), std::end(kJwkKinds));
}

void TJwkData::OldAfterPost()
{
    if (lineN() + arcN() + tenN() + mojiN() <= 0) return;
    GetMinMaxZahyo();
    const double d = std::max(std::fabs(ZahyoMaxX - ZahyoMinX), std::fabs(ZahyoMaxY - ZahyoMinY));
    if (std::fabs(d) > 1e-10) Enthd.dispScale = ToSingle(100.0 / d);
}
