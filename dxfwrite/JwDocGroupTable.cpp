// The group table of the dimension-group export: filing entries by group
// number, finding a group, and handing the recognised groups of one list to
// the dimension writer. An index by group number and by list keeps each of
// these constant time per entry, so that a drawing of many groups, or of one
// huge group, is filed and written in time linear in its entries.
#include "dxfwrite/JwDocExport.h"

namespace SaveUnit {

void TJwDocDXFExport::IndexGroups() {
    if (dimIdx_.indexed == doc_.ga.size()) return;
    dimIdx_.Clear();
    for (std::size_t i = 0; i < doc_.ga.size(); ++i) {
        const TGroupAttrField& g = doc_.ga[i];
        dimIdx_.byNo.emplace(g.no, static_cast<int32_t>(i));
        dimIdx_.byList[g.bn].push_back(static_cast<int32_t>(i));
    }
    dimIdx_.indexed = doc_.ga.size();
}

int TJwDocDXFExport::GAttFind(int n) {
    IndexGroups();
    const auto it = dimIdx_.byNo.find(n);
    return it == dimIdx_.byNo.end() ? -1 : it->second;
}

void TJwDocDXFExport::GAttAdd(int n, int bn, int entry) {
    const int found = n == 0 ? -1 : GAttFind(n);
    if (found >= 0) {
        // A group number forms a group only in the first list it is filed
        // in; in any other its entities stay ordinary ones.
        TGroupAttrField& g = doc_.ga[static_cast<std::size_t>(found)];
        if (g.bn != bn) return;
        g.id.push_back(entry);
        g.nm = static_cast<int32_t>(g.id.size());
        return;
    }
    IndexGroups();
    TGroupAttrField g;
    g.no = n;
    g.bn = bn;
    g.lg = 0;
    g.dn = -1;
    g.nm = 1;
    g.id.push_back(entry);
    const int32_t idx = doc_.gaN();
    doc_.ga.push_back(std::move(g));
    try {
        dimIdx_.byNo.emplace(n, idx);
        dimIdx_.byList[bn].push_back(idx);
        dimIdx_.indexed = doc_.ga.size();
    } catch (...) {
        dimIdx_.Clear();  // indexed anew on the next use
        throw;
    }
}

void TJwDocDXFExport::DXFOutGroup(int key, int target, double dx, double dy) {
    IndexGroups();
    const auto it = dimIdx_.byList.find(key);
    if (it == dimIdx_.byList.end()) return;
    for (const int32_t k : it->second) {
        // A group without a number has no dimension block to refer to.
        if (doc_.ga[static_cast<std::size_t>(k)].dn == -1) continue;
        int kind = -1;
        if (doc_.ga[static_cast<std::size_t>(k)].no == 0)
            kind = 0;
        else if (IsGroupDimDia(k))
            kind = 1;
        else if (IsGroupDimRad(k))
            kind = 2;
        else if (IsGroupDimAng(k))
            kind = 3;
        else if (IsGroupDimLin(k))
            kind = 4;
        if (kind >= 0) DXFOutDim(kind, k, target, dx, dy);
    }
}

void TJwDocDXFExport::ReleaseDimGroups() {
    for (const auto& [bn, entry] : dimIdx_.taken) {
        TJwDimList l;
        if (!l.Open(doc_, bn)) continue;
        TEntJwwNo* e = l.Entry(entry);
        if (e && e->EntType < 0) e->EntType = -e->EntType;
    }
    dimIdx_.taken.clear();
    dimIdx_.Clear();
    doc_.ga.clear();
}

}  // namespace SaveUnit
