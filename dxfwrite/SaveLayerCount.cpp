// The per-layer colour and line-type counter of the DXF export. A count-up
// only ever touches counters that its Init sized for that document kind, so
// a JWW count after a JWC set-up, or a count before any set-up, is ignored.
#include "dxfwrite/SaveLayerCount.h"

#include "dxfwrite/SaveAttrMap.h"

namespace SaveUnit {

namespace {

// The strict comparison lets the lowest index win a tie, and all-zero counts leave man at -1.
// Counts {0, 3, 3} give max 3 and man 1, which stands for number 2 because Count stores number n
// at n - 1.
void FindMax(const std::vector<int>& counts, int& max, int& man) {
    max = 0;
    man = -1;
    for (int j = 0; j < static_cast<int>(counts.size()); ++j)
        if (counts[static_cast<std::size_t>(j)] > max) {
            max = counts[static_cast<std::size_t>(j)];
            man = j;
        }
}

}  // namespace

void TJwLayerCount::Init(Kind k, int colours, int ltypes) {
    for (TJwLayerCount_Work& w : cn) {
        w.col.assign(static_cast<std::size_t>(colours), 0);
        w.ltp.assign(static_cast<std::size_t>(ltypes), 0);
        w.colmax = 0;
        w.colman = -1;
        w.ltpmax = 0;
        w.ltpman = -1;
    }
    gn.fill(0);
    gnmax = -1;
    gnmaxr = -1;
    // Set last, since the count-up methods test it before they index the vectors sized above.
    kind_ = k;
}

void TJwLayerCount::JWW_Init() { Init(Kind::Jww, 265, 49); }
void TJwLayerCount::JWC_Init() { Init(Kind::Jwc, 7, 17); }

// Callers must pass a layer of 0 to 255. A colour or line type outside its table is skipped, yet
// the entity still counts for its group.
void TJwLayerCount::Count(int layer, int colour, int ltype) {
    TJwLayerCount_Work& w = cn[static_cast<std::size_t>(layer)];
    if (colour >= 1 && colour <= w.coln()) ++w.col[static_cast<std::size_t>(colour - 1)];
    if (ltype >= 1 && ltype <= w.ltpn()) ++w.ltp[static_cast<std::size_t>(ltype - 1)];
    ++gn[static_cast<std::size_t>(layer / 16)];
}

void TJwLayerCount::JWW_CountUp(int lg, int ly, std::uint32_t co, int lt) {
    if (kind_ != Kind::Jww || lg < 0 || lg > 15 || ly < 0 || ly > 15) return;
    // Each distinct colour value is converted once; Init keeps these results.
    auto [it, fresh] = dxfColour_.try_emplace(co, 0);
    if (fresh) it->second = RGBtoDXFColor(co);
    // Group 2, layer 5 gives 37, and 37 / 16 leads back to group 2. A negative line type becomes
    // 0, which Count ignores.
    Count(lg * 16 + ly, it->second, lt >= 0 ? JwwLtypetoDXFLtype(lt) : 0);
}

void TJwLayerCount::JWC_CountUp(int ly, int co, int lt) {
    if (kind_ != Kind::Jwc || ly < 0 || ly > 255) return;
    Count(ly, JwcColtoDXFColor(co), lt >= 0 ? JwcLtypetoDXFLtype(lt) : 0);
}

void TJwLayerCount::CaluMax() {
    for (TJwLayerCount_Work& w : cn) {
        FindMax(w.col, w.colmax, w.colman);
        FindMax(w.ltp, w.ltpmax, w.ltpman);
    }
    // Starting below zero lets an empty group win, so gnmax is set even when nothing was counted.
    int best = -1;
    for (int g = 0; g < 16; ++g) {
        // The group in gnmaxr is passed over; Init's -1 excludes none.
        if (g == gnmaxr) continue;
        if (gn[static_cast<std::size_t>(g)] > best) {
            best = gn[static_cast<std::size_t>(g)];
            gnmax = g;
        }
    }
}

}  // namespace SaveUnit
