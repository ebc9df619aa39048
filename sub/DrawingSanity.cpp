/*
 * Walks the draw order of the drawing and then that of each block definition, looking up every
 * entry in the list for its kind and testing that entity's coordinates, sizes and angles. A
 * failing entry has its kind negated in place, while the entity itself stays in its list, so the
 * indexes held by other entries remain valid. The counts of all orders are summed for the caller.
 */
#include "sub/DrawingSanity.h"

#include <cmath>
#include <initializer_list>

#include "sub/PointMath.h"

namespace {

using pointmath::Finite;

bool Finite(const TEntJwwLine& e) { return Finite({e.start_x, e.start_y, e.end_x, e.end_y}); }
bool Finite(const TEntJwwEnko& e)
{
    return Finite({e.start_x, e.start_y, e.dHankei, e.radKaishiKaku, e.radEnkoKaku, e.radKatamukiKaku,
                   e.dHenpeiRitsu});
}
bool Finite(const TEntJwwTen& e) { return Finite({e.start_x, e.start_y, e.radKaitenKaku, e.dBairitsu}); }
bool Finite(const TEntJwwMoji& e)
{
    return Finite({e.start_x, e.start_y, e.end_x, e.end_y, e.dSizeX, e.dSizeY, e.dKankaku, e.degKakudo});
}
bool Finite(const TEntJwwSunpo& e)
{
    // A dimension is tested through its parts, so one bad number in any of them drops the whole
    // dimension.
    return Finite(e.Sen) && Finite(e.Moji) && Finite(e.Ho1) && Finite(e.Ho2) && Finite(e.Te1) && Finite(e.Te2) &&
           Finite(e.Kt1) && Finite(e.Kt2);
}
bool Finite(const TEntJwwSolid& e)
{
    return Finite({e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x, e.DPoint2_y, e.DPoint3_x, e.DPoint3_y});
}
bool Finite(const TEntJwwBlock& e)
{
    return Finite({e.DPKijunTen_x, e.DPKijunTen_y, e.dBairitsuX, e.dBairitsuY, e.radKaitenKaku});
}

template <class T>
bool FiniteAt(const std::vector<T>& list, int i)
{
    // An index outside the list counts as finite: the entry stays as it is, and the range tests
    // before it keep the list access in bounds.
    return i < 0 || static_cast<std::size_t>(i) >= list.size() || Finite(list[static_cast<std::size_t>(i)]);
}

// One draw order with the lists it indexes.
int DropIn(std::vector<TEntJwwNo>& order, const std::vector<TEntJwwLine>& line, const std::vector<TEntJwwEnko>& enko,
           const std::vector<TEntJwwTen>& ten, const std::vector<TEntJwwMoji>& moji,
           const std::vector<TEntJwwSunpo>& sunpo, const std::vector<TEntJwwSolid>& solid,
           const std::vector<TEntJwwBlock>& block)
{
    int dropped = 0;
    for (TEntJwwNo& n : order) {
        bool ok = true;
        switch (n.EntType) {
        case kJwwLine: ok = FiniteAt(line, n.EntNo); break;
        case kJwwEnko: ok = FiniteAt(enko, n.EntNo); break;
        case kJwwTen: ok = FiniteAt(ten, n.EntNo); break;
        case kJwwMoji: ok = FiniteAt(moji, n.EntNo); break;
        case kJwwSunpo: ok = FiniteAt(sunpo, n.EntNo); break;
        case kJwwSolid: ok = FiniteAt(solid, n.EntNo); break;
        case kJwwBlock: ok = FiniteAt(block, n.EntNo); break;
        default: break;
        }
        if (!ok) {
            // A negated kind matches no case above, so a second pass would not count the entry
            // again.
            n.EntType = -n.EntType;
            ++dropped;
        }
    }
    return dropped;
}

}  // namespace

int DropNonFiniteEntities(TJwwData& doc)
{
    int dropped = DropIn(doc.EntNo, doc.EntLine, doc.EntEnko, doc.EntTen, doc.EntMoji, doc.EntSunpo, doc.EntSolid,
                         doc.EntBlock);
    // Each definition's order indexes that definition's own lists. A bad entity counts once here,
    // however many inserts use the block.
    for (TEntJwwBlockDef& d : doc.EntBlockDef) {
        dropped += DropIn(d.mNo, d.mLine, d.mEnko, d.mTen, d.mMoji, d.mSunpo, d.mSolid, d.mBlock);
    }
    return dropped;
}
