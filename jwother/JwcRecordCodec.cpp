// The byte forms of the old entity records, field by field, little endian.

#include "jwother/JwcRecordCodec.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "jwother/JwcBytes.h"

namespace {

// x rounded to the nearest integer, ties to even, when that fits 32 signed bits.
std::optional<std::int32_t> RoundToI32(double x)
{
    const double r = std::nearbyint(x);
    if (!(r >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          r <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

// An angle in degrees as 16.16 fixed point. An angle too large for the field
// stands for the same direction in [0, 360), which always fits.
std::optional<std::int32_t> AngleToFixed(double deg)
{
    if (!std::isfinite(deg)) return std::nullopt;
    if (auto v = RoundToI32(deg * 65536.0)) return v;
    double a = std::fmod(deg, 360.0);
    if (a < 0) a += 360.0;
    return RoundToI32(a * 65536.0);
}

}  // namespace

void JwcLineOut(const TEntJwcLine& e, std::string& out)
{
    PutF32(out, e.x1);
    PutF32(out, e.y1);
    PutF32(out, e.x2);
    PutF32(out, e.y2);
    PutU8(out, e.typ);
    PutU8(out, e.col);
    PutU8(out, e.lay);
    PutU8(out, e.flg1);
    PutU8(out, e.flg2);
    PutU8(out, e.flg3);
}

TEntJwcLine JwcLineIn(const unsigned char* b)
{
    TEntJwcLine e;
    e.x1 = GetF32(b);
    e.y1 = GetF32(b + 4);
    e.x2 = GetF32(b + 8);
    e.y2 = GetF32(b + 12);
    e.typ = b[16];
    e.col = b[17];
    e.lay = b[18];
    e.flg1 = b[19];
    e.flg2 = b[20];
    e.flg3 = b[21];
    return e;
}

void JwcTenOut(const TEntJwcTen& e, std::string& out)
{
    PutF32(out, e.x);
    PutF32(out, e.y);
    PutU8(out, e.lay);
    PutU8(out, e.col);
    PutU8(out, e.flg1);
    PutU8(out, e.flg2);
}

TEntJwcTen JwcTenIn(const unsigned char* b)
{
    TEntJwcTen e;
    e.x = GetF32(b);
    e.y = GetF32(b + 4);
    e.lay = b[8];
    e.col = b[9];
    e.flg1 = b[10];
    e.flg2 = b[11];
    return e;
}

bool JwcArcOut(const TEntJwcArc2& e, std::string& out)
{
    double r = e.r;
    double h = e.h;
    double st = e.st;
    double et = e.et;
    double tt = e.tt;
    if (!std::isfinite(h) || !std::isfinite(st) || !std::isfinite(et) || !std::isfinite(tt)) return false;

    // The 16-bit field holds no sign: (r cos a, -|h| r sin a) is the point
    // at -a of the flatness |h|, so the curve runs from -et to -st.
    if (h < 0) {
        h = -h;
        const double s = st;
        st = -et;
        et = -s;
    }
    // Nor more than 6.5535: the other axis becomes the r axis, turned by 90
    // degrees, and the parameter angles shift with it.
    if (std::nearbyint(h * 10000.0) > 65535.0) {
        r *= h;
        h = 1.0 / h;
        tt += 90.0;
        st -= 90.0;
        et -= 90.0;
        if (!std::isfinite(ToSingle(r))) return false;
    }
    const auto fst = AngleToFixed(st);
    const auto fet = AngleToFixed(et);
    const auto ftt = AngleToFixed(tt);
    if (!fst || !fet || !ftt) return false;
    const auto fh = static_cast<std::uint16_t>(std::nearbyint(h * 10000.0));

    PutF32(out, e.x);
    PutF32(out, e.y);
    PutF32(out, ToSingle(r));
    PutU16(out, fh);
    PutI32(out, *fst);
    PutI32(out, *fet);
    PutI32(out, *ftt);
    PutU8(out, e.typ);
    PutU8(out, e.col);
    PutU8(out, e.lay);
    PutU8(out, e.flg1);
    PutU8(out, e.flg2);
    PutU8(out, e.flg3);
    return true;
}

TEntJwcArc2 JwcArcIn(const unsigned char* b)
{
    TEntJwcArc2 e;
    e.x = GetF32(b);
    e.y = GetF32(b + 4);
    e.r = GetF32(b + 8);
    e.h = static_cast<float>(GetU16(b + 12) / 10000.0);
    e.st = static_cast<float>(GetI32(b + 14) / 65536.0);
    e.et = static_cast<float>(GetI32(b + 18) / 65536.0);
    e.tt = static_cast<float>(GetI32(b + 22) / 65536.0);
    e.typ = b[26];
    e.col = b[27];
    e.lay = b[28];
    e.flg1 = b[29];
    e.flg2 = b[30];
    e.flg3 = b[31];
    return e;
}

void JwcMojiOut(const TEntJwcMoji2& e, std::uint32_t address, std::string& out)
{
    PutF32(out, e.x1);
    PutF32(out, e.y1);
    PutF32(out, e.x2);
    PutF32(out, e.y2);
    PutU32(out, address);
    PutU8(out, e.no);
    PutU8(out, e.lay);
    PutU8(out, e.flg1);
    PutU8(out, e.flg2);
}

TEntJwcMoji2 JwcMojiIn(const unsigned char* b)
{
    TEntJwcMoji2 e;
    e.x1 = GetF32(b);
    e.y1 = GetF32(b + 4);
    e.x2 = GetF32(b + 8);
    e.y2 = GetF32(b + 12);
    e.p = GetI32(b + 16);
    e.no = b[20];
    e.lay = b[21];
    e.flg1 = b[22];
    e.flg2 = b[23];
    return e;
}
