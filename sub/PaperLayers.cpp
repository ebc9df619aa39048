// The layer groups of a paper drawing: the sheet's group llgrp, the other
// fifteen shared among the viewports, and the layers that DXF layer names
// take inside them in order of first use.

#include <cstddef>

#include "common/NumberText.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/PenWidth.h"

using namespace LoadUnit;

namespace {

constexpr int kGroups = 16;
constexpr int kLayersPerGroup = 16;

// The layer named s among layers [first, first + 16) of doc: the first one
// of that name, else the first free one (named s now); -1 when all carry
// other names.
int FindOrTake(TJwwData& doc, int group, const std::u16string& s)
{
    for (int j = 0; j < kLayersPerGroup; ++j) {
        std::u16string& name = doc.EntLay[static_cast<std::size_t>(group * kLayersPerGroup + j)].aStrLayName;
        if (name == s) return j;
        if (name.empty()) {
            name = s;
            return j;
        }
    }
    return -1;
}

}  // namespace

void TForm1::Proc1b_AssignViewLG()
{
    const int m = wvpn;
    if (m <= 0) return;
    // Fifteen groups shared as evenly as they go, the larger shares first.
    const int base = (kGroups - 1) / m;
    const int extra = (kGroups - 1) % m;
    for (int n = 0; n < m; ++n) Proc1b_AssignViewLGsub(n, base + (n < extra ? 1 : 0));
}

void TForm1::Proc1b_AssignViewLGsub(int n, int ln)
{
    TWorkViewPortField& v = wvp[static_cast<std::size_t>(n)];
    const int from = n == 0 ? 0 : wvp[static_cast<std::size_t>(n - 1)].lg2 + 1;
    // A viewport without a scale shows nothing; its groups keep the scale 1.
    const double scale = v.usable ? 1 / v.sc : 1.0;
    const std::u16string name = u"ViewPort" + IntToStrZ(n + 1);
    int given = 0;
    for (int i = from; i < kGroups && given < ln; ++i) {
        if (i == llgrp) continue;
        if (given == 0) v.lg1 = i;
        v.lg2 = i;
        TEntJwwLayerGroup& g = JWW1->EntLgrp[static_cast<std::size_t>(i)];
        g.aStrGLayName = name;
        g.adScale = scale;
        ++given;
    }
    if (given == 0) {
        // Only when the sheet's group lies outside the sixteen: the
        // viewport then shares the last group.
        v.lg1 = v.lg2 = kGroups - 1;
    }
}

void TForm1::Proc1b_GetLayNo(const std::u16string& s, int& lg, int& ly)
{
    // The settings keep llgrp in 0-15; any other value is taken as 0, where
    // the document's add operations would put the entity anyway.
    lg = llgrp >= 0 && llgrp < kGroups ? llgrp : 0;
    const int j = FindOrTake(*JWW1, lg, s);
    ly = j >= 0 ? j : kLayersPerGroup - 1;
}

void TForm1::Proc1b_GetLayNo(int v, const std::u16string& s, int& lg, int& ly)
{
    const TWorkViewPortField& w = wvp[static_cast<std::size_t>(v)];
    for (int g = w.lg1; g <= w.lg2 && g < kGroups; ++g) {
        if (g == llgrp || g < 0) continue;
        const int j = FindOrTake(*JWW1, g, s);
        if (j >= 0) {
            lg = g;
            ly = j;
            return;
        }
    }
    lg = w.lg2;
    ly = kLayersPerGroup - 1;
}

void TForm1::Proc1b_DoByblock(TDXFEntAttributeField& a, int bt) const
{
    if (bt < 0 || bt >= static_cast<int>(DXFmodel->BlockTree.size())) return;
    const TDxfBlockTreeField& n = DXFmodel->BlockTree[static_cast<std::size_t>(bt)];
    if (a.laynam == u"BYBLOCK") a.laynam = n.laynam;
    if (a.ltpnam == u"BYBLOCK") a.ltpnam = n.ltpnam;
    if (a.col == 0) {
        a.col = n.col;
        a.fcolf = n.fcolf;
        a.fcol = n.fcol;
    }
    if (a.wid == -2) a.wid = n.wid;
}

int TForm1::Proc1b_ResolvedId(int rawId, int bt)
{
    const TPaperWork::TKey& k = paper_.keys[static_cast<std::size_t>(rawId)];
    if (bt < 0 || (k.lay != u"BYBLOCK" && k.ltp != u"BYBLOCK" && k.col != 0 && k.wid != -2)) return rawId;
    TDXFEntAttributeField a;
    a.laynam = k.lay;
    a.ltpnam = k.ltp;
    a.col = k.col;
    a.wid = k.wid;
    a.fcolf = k.fcolf;
    a.fcol = k.fcol;
    Proc1b_DoByblock(a, bt);
    return paper_.Id(a);
}

const TPaperAttr& TForm1::Proc1b_AttrOf(int id, int k)
{
    const auto slot = static_cast<std::size_t>(k + 1);
    std::vector<char>& done = paper_.done[slot];
    std::vector<TPaperAttr>& attr = paper_.attr[slot];
    const auto i = static_cast<std::size_t>(id);
    if (done.size() <= i) {
        done.resize(paper_.keys.size(), 0);
        attr.resize(paper_.keys.size());
    }
    TPaperAttr& r = attr[i];
    if (done[i]) return r;
    done[i] = 1;
    const TPaperWork::TKey& key = paper_.keys[i];
    if (k < 0) {
        Proc1b_GetLayNo(key.lay, r.lg, r.ly);
    } else {
        Proc1b_GetLayNo(k, key.lay, r.lg, r.ly);
    }
    TDXFEntAttributeField a;
    a.laynam = key.lay;
    a.ltpnam = key.ltp;
    a.col = key.col;
    a.wid = key.wid;
    a.fcolf = key.fcolf;
    a.fcol = key.fcol;
    Proc1_GetAttr(a, r.co, r.tp, r.wd);
    r.wd = PenWidthOfWeight(r.wd);
    return r;
}

TPaperAttr TForm1::Proc1b_Attr(const TDXFEntAttributeField& at, int k, int bt)
{
    return Proc1b_AttrOf(Proc1b_ResolvedId(paper_.Id(at), bt), k);
}
