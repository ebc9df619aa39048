/*
 * Small lookups without shared state: each answer depends on the arguments alone. They give the
 * title text, the paper number from a setting or a sheet height, the usable short side of a paper,
 * and the layer naming and hiding rules.
 */
#include "sub/DrawingSetup.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/NumberText.h"

std::u16string SpaceTitle(int ft, int ln, int count)
{
    switch (ft) {
    case 0: return u"[MODEL SPACE] ";
    case 1: return u"[PAPER SPACE] ";
    case 2: return u"[LAYOUT SPACE(" + IntToStrZ(ln + 1) + u"/" + IntToStrZ(count) + u")] ";
    default: return u"[ ]";
    }
}

int ZumenForPsize(int psize) { return psize >= 5 ? psize + 3 : psize; }

int ZumenForPaperHeight(double pay)
{
    struct TSheet {
        double limit;
        int zumen;
    };
    static constexpr std::array<TSheet, 11> kSheets{{{211, 4},
                                                     {298, 3},
                                                     {421, 2},
                                                     {595, 1},
                                                     {842, 0},
                                                     {1190, 8},
                                                     {1683, 9},
                                                     {2379, 10},
                                                     {3365, 11},
                                                     {7074, 12},
                                                     {35367, 13}}};
    // The first limit that reaches the height wins, so the table must stay in ascending order: 420
    // passes 211 and 298 and stops at 421, giving 2. A NaN fails every comparison and ends at 14.
    for (const TSheet& s : kSheets) {
        if (pay <= s.limit) return s.zumen;
    }
    return 14;
}

double PaperShortSide(double pax, double pay)
{
    const bool x = std::isfinite(pax) && pax > 0;
    const bool y = std::isfinite(pay) && pay > 0;
    if (x && y) return std::min(pax, pay);
    return x ? pax : y ? pay : 0;
}

bool LayerHiddenByName(const std::u16string& name)
{
    const std::size_t at = name.find(u'@');
    // Only the first "@" is looked at, so "a@b" is hidden but "@a@b" is not.
    return (at != std::u16string::npos && at > 0) || name.find(u"HOJO") != std::u16string::npos;
}

std::u16string LayerOutEntry(int i, const std::u16string& name)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    // Layer 26 gives group 1 and layer A; the masks keep both digits inside the table.
    return std::u16string(u"[") + kHex[(i / 16) & 15] + u"]-(" + kHex[i & 15] + u") " + name + u"、";
}
