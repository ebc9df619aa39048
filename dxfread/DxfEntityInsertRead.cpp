/*
 * Fills an INSERT's record one pair at a time, trying the common entity attributes first, and
 * works out how many cells its column and row counts make.
 */
#include "common/Strings.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfEntityReadUtil.h"

namespace LoadUnit {

using entread::SetCoord;

void TDXFEntityReader::SetEntInsert(const TDXFPair& p, TDXFEntInsertField& r) {
    if (SetEntAttribute(p, r.at)) return;
    switch (p.code) {
        case 66: r.fl = IsTrueStr(p.clean); break;
        case 2: r.nam = p.raw; break;
        case 41: r.sc.x = p.Real(); break;
        case 42: r.sc.y = p.Real(); break;
        case 43: r.sc.z = p.Real(); break;
        case 50: r.ia = p.Real(); break;
        case 70: r.xn = p.Int(); break;
        case 71: r.yn = p.Int(); break;
        case 44: r.xd = p.Real(); break;
        case 45: r.yd = p.Real(); break;
        // Extended data: only the first values of whatever application wrote
        // them are kept.
        case 1000:
            // Skipping empty strings lets ht and hp take the first two that hold text.
            if (p.raw.empty()) break;
            if (r.ht.empty()) {
                r.ht = p.raw;
            } else if (r.hp.empty()) {
                r.hp = p.raw;
            }
            break;
        case 1070:
            // Zero counts as unset: 0, 5, 7 leaves 5.
            if (r.hv == 0) r.hv = p.Int();
            break;
        case 1040:
            // A negative hs counts as unset; after that each further value replaces ha.
            if (r.hs < 0) {
                r.hs = p.Real();
            } else {
                r.ha = p.Real();
            }
            break;
        default: SetCoord(r.pt, p, 10); break;
    }
}

std::int64_t InsertCellCount(const TDXFEntInsertField& r) {
    if (r.xn < 1 || r.yn < 1) return 0;
    // Widened before multiplying: 100000 by 100000 would overflow a 32-bit int.
    return static_cast<std::int64_t>(r.xn) * r.yn;
}

}  // namespace LoadUnit
