// The JWC drawing's lifecycle and its own operations: the empty state, the
// defaults of a new drawing, the unit factor, the paper size and the
// virtual points.

#include "jwother/JwcData.h"

#include <algorithm>

#include "jww/PaperSheets.h"

namespace {

// The fixed kinds of a new drawing, 0.1 mm: pen, width, height, spacing.
constexpr TEntJwcMojiType kJwcKinds[kJwcMojiKinds] = {
    {0, 0, 0, 0},    {1, 20, 20, 0},  {1, 25, 25, 0},  {2, 30, 30, 5},    {2, 40, 40, 5},    {3, 50, 50, 5},
    {3, 60, 60, 10}, {4, 70, 70, 10}, {4, 80, 80, 10}, {5, 90, 90, 10}, {5, 100, 100, 10}, {0, 0, 0, 0},
};

}  // namespace

// Returns 0 for a size the sheet table lacks; JwcDataUnit takes that as having no width to work
// from.
double JwcUnitPaperWidth(int psize)
{
    const TJwPaperSheet* s = FindJwPaperSheet(psize);
    return s ? s->width : 0;
}

// Sheet width divided by drawing width, so a 1036 wide sheet over a drawWidth of 518 gives 2.0. An
// unknown sheet or a zero drawWidth gives the neutral factor 1.
float JwcDataUnit(int psize, int drawWidth)
{
    const double width = JwcUnitPaperWidth(psize);
    if (width == 0 || drawWidth == 0) return 1.0f;
    return ToSingle(width / drawWidth);
}

// The base class runs this before it opens any source, so a read that fails at once leaves an
// empty document. With EntVten empty, AddEntVten refuses points until the slots are allocated
// again.
void TJwcData::DataInit()
{
    EntLine.clear();
    EntArc.clear();
    EntTen.clear();
    EntMoji.clear();
    EntVten.clear();
    EntMjtp.clear();
    EntLgrp.clear();
    EntLay.clear();
    Enthd = TEntJwcHeader{};
}

// Entity lists and their header counts, vtenCount included, are not touched here; a blank drawing
// needs DataInit first.
void TJwcData::DataDefaultSet()
{
    TEntJwcHeader& h = Enthd;
    h.jwID = kJwcDefaultId;
    h.comment1.clear();
    h.comment2.clear();
    h.scaleF = true;
    h.curFno = 3;
    h.curMfno = 2;
    h.curMlcol = 2;
    h.curMpcol = 1;
    h.wLayScale = 1.0f;
    h.wLayNo = 0;
    h.psize = 0;
    h.lcol = 2;
    h.ltyp = 1;
    h.plotOrgX = h.plotOrgY = 0;
    h.lpitch1 = 5.0f;
    h.lpitch2 = 10.0f;
    h.drawtime = 0;
    h.penWidth = {1, 2, 3, 4, 5, 6};
    h.gridX = h.gridY = 5.0f;
    h.gridOrgX = h.gridOrgY = h.gridScale = 0;
    h.drawWidth = 518;
    h.flgPthin = 0;
    h.mvDist = 0.5f;
    h.mtDist = 0;
    h.arLen = 3.0f;
    h.arAng = 15.0f;
    h.locMR = 0;
    h.flgMconma = 1;
    h.flgMzeros = 0;
    h.typLside = 0;
    h.mvUnit = 0;
    h.mvKeta = 1;
    h.sOfsetXL = h.sOfsetXM = h.sOfsetXR = h.sOfsetYD = h.sOfsetYM = h.sOfsetYT = 0;
    h.s1len = h.sOrgXm = h.sOrgYm = 0;
    h.dlinDistB = 1000.0f;
    h.dlinDist = {100.0f, 200.0f, 300.0f, 400.0f, 500.0f};
    h.svScrnOX = h.svScrnOY = 0;
    h.svScrnScl = 1.0f;
    h.sBufAdr1 = h.sBufAdr2 = 0x40000;
    h.subZm0X = h.subZm0Y = h.subZm1X = h.subZm1Y = h.subZm2X = h.subZm2Y = 0;
    h.subZm3X = h.subZm3Y = h.subZm4X = h.subZm4Y = 0;
    h.subZm0S = h.subZm1S = h.subZm2S = h.subZm3S = h.subZm4S = 1.0f;
    h.hiIdo = 36.0f;
    h.hiHi = -23.45f;
    h.hiTaka = 1.5f;
    h.flgHok = 0;
    h.flg25Dm = -1;
    h.para.clear();
    // Must follow psize and drawWidth, from which it is computed.
    h.dataUnit = JwcDataUnit(h.psize, h.drawWidth);

    EntVten.assign(kJwcVtenSlots, TEntJwcVten{});
    // The index is the text kind: entries 1 to 10 serve the texts, while 0 and 11 stay zero.
    EntMjtp.assign(std::begin(kJwcKinds), std::end(kJwcKinds));
    EntLgrp.assign(kJwcGroups, TEntJwcLayerGroup{});
    for (std::size_t g = 0; g < kJwcGroups; ++g) {
        EntLgrp[g].scale = 1.0f;
        EntLgrp[g].srchF = 1;
        EntLgrp[g].dispF = 1;
        // The group sits in the high four bits, as in LayerByte: group 3 gives 48, its layer 0.
        EntLgrp[g].w_lay = static_cast<std::uint8_t>(g * 16);
    }
    EntLay.assign(kJwcLayers, TEntJwcLayer{1, 1, {}});
}

// The count is raised before it is used as index, so the first point lands in slot 1 and slot 0
// stays unused. Unlike the other lists, the header count is current at once, without AddEntPost.
bool TJwcData::AddEntVten(int lg, int ly, double px, double py)
{
    if (Enthd.vtenCount < 0 || Enthd.vtenCount >= kJwcVtenMax || EntVten.size() < kJwcVtenSlots) return false;
    ++Enthd.vtenCount;
    TEntJwcVten& v = EntVten[static_cast<std::size_t>(Enthd.vtenCount)];
    v.x = ToSingle(px);
    v.y = ToSingle(py);
    v.lay = LayerByte(lg, ly);
    return true;
}

void TJwcData::GetPaperSize(double& px, double& py) const
{
    const TJwPaperSheet& s = JwPaperSheetOrA0(Enthd.psize);
    px = s.width;
    py = s.height;
}

std::span<TEntJwcVten> TJwcData::OldVtens()
{
    // Slot 1 must exist; this also keeps the size() - 1 below from wrapping on an empty list.
    if (EntVten.size() < 2 || Enthd.vtenCount < 1) return {};
    // A header count of 5 over 4 held slots yields at most 3 points, slots 1 to 3.
    const std::size_t n = std::min({static_cast<std::size_t>(Enthd.vtenCount), static_cast<std::size_t>(kJwcVtenMax),
                                    EntVten.size() - 1});
    // A view into EntVten, not a copy: moving and scaling write through it, and reallocating the
    // vector invalidates it.
    return std::span<TEntJwcVten>(EntVten.data() + 1, n);
}
