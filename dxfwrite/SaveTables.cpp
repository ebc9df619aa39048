// Registration of line types, layers, text styles and block definitions.
// Names are cleaned, then made unique against their own table; nothing is
// ever removed, so a position once returned stays valid until DataInit.
#include <cmath>
#include <new>

#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

bool TDXFmodel::AddLtype(const std::u16string& na, const std::u16string& ex, int pn, std::span<const double> pa) {
    if (pn < 0 || static_cast<std::size_t>(pn) > pa.size()) return false;
    const auto dashes = pa.first(static_cast<std::size_t>(pn));
    double sum = 0;
    for (const double d : dashes) {
        if (!std::isfinite(d)) return false;
        sum += std::fabs(d);
    }
    if (!std::isfinite(sum)) return false;
    const std::size_t before = ltps.size();
    try {
        TDXF_Ltype t;
        t.nam = ltpIndex_.Unique(CleanTableName(na), NameCut());
        t.exp = ex;
        t.pt.assign(dashes.begin(), dashes.end());
        t.pl = sum;
        ltps.push_back(std::move(t));
        ltpIndex_.Add(ltps.back().nam, ltpn() - 1);
    } catch (const std::bad_alloc&) {
        ltps.resize(before);
        return false;
    }
    return true;
}

bool TDXFmodel::AddLayer(const std::u16string& na, int co, int lt, int wd, bool dp, bool pr) {
    if (lt < 1 || lt > ltpn()) return false;
    const std::size_t before = lays.size();
    try {
        TDXF_Layer l;
        l.nam = layIndex_.Unique(CleanTableName(na), NameCut());
        l.col = co;
        l.ltp = lt;
        l.wid = wd;
        l.dsp = dp;
        l.prn = pr;
        lays.push_back(std::move(l));
        layIndex_.Add(lays.back().nam, layn() - 1);
    } catch (const std::bad_alloc&) {
        lays.resize(before);
        return false;
    }
    return true;
}

bool TDXFmodel::AddStyle(const std::u16string& na, const std::u16string& f1, const std::u16string& f2, double h,
                         double w, double a, double hl, bool fl) {
    if (!AllFinite(h, w, a, hl)) return false;
    const std::size_t before = msts.size();
    try {
        TDXF_Style s;
        s.nam = mstIndex_.Unique(CleanTableName(na), -1);
        s.fla = fl;
        s.mh = ClampTextSize(h);
        s.mw = ClampTextSize(w);
        s.ang = a;
        s.mhl = hl;
        s.fo1 = f1;
        s.fo2 = f2;
        msts.push_back(std::move(s));
        mstIndex_.Add(msts.back().nam, mstn() - 1);
    } catch (const std::bad_alloc&) {
        msts.resize(before);
        return false;
    }
    return true;
}

int TDXFmodel::AddBlockDef(const std::u16string& na, int id) {
    const std::size_t before = deBlockDef.size();
    try {
        TDXF_BlockDef b;
        // The writer's own blocks (id -1) may bear an anonymous name ("*D0"
        // for a dimension's graphics); every other name loses its "*".
        const bool anonymous = id == -1 && na.size() > 1 && na[0] == u'*';
        b.nam = blkIndex_.Unique(anonymous ? u"*" + CleanTableName(na.substr(1)) : CleanTableName(na), NameCut());
        b.IDno = id;
        deBlockDef.push_back(std::move(b));
        blkIndex_.Add(deBlockDef.back().nam, deBlockDefN() - 1);
        blkIdIndex_.try_emplace(id, deBlockDefN() - 1);
        blkIdIndexed_ = deBlockDef.size();
    } catch (const std::bad_alloc&) {
        deBlockDef.resize(before);
        return -1;
    }
    return deBlockDefN() - 1;
}

int TDXFmodel::GetBlockIdx(const std::u16string& s) const { return FindBlockDef(s); }

int TDXFmodel::GetBlockIdx(int id) const {
    // The index holds every definition made through AddBlockDef; a list
    // changed behind its back is searched whole.
    if (blkIdIndexed_ == deBlockDef.size()) {
        const auto it = blkIdIndex_.find(id);
        if (it == blkIdIndex_.end()) return -1;
        if (deBlockDef[static_cast<std::size_t>(it->second)].IDno == id) return it->second;
    }
    for (int i = 0; i < deBlockDefN(); ++i)
        if (deBlockDef[static_cast<std::size_t>(i)].IDno == id) return i;
    return -1;
}

}  // namespace SaveUnit
