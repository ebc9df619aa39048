/*
 * Joins LEADERs to their annotations once a store has been read: an index from handle to
 * draw-order entry is built, each LEADER looks up its handle there, and the annotation found takes
 * over by-block attributes and has its owner compared. The index holds list positions, so the
 * lists must not be reordered while it is in use.
 */
#include "common/Strings.h"
#include "dxfread/DxfEntityRead.h"

namespace LoadUnit {

TDXFAnnotationIndex::TDXFAnnotationIndex(const TDXFEntityInfoField& e) {
    for (const auto& t : e.eNo) {
        const TDXFEntAttributeField* at = nullptr;
        switch (t.et) {
            case ekMText: at = &e.eMText[t.en].at; break;
            case ekTolerance: at = &e.eTole[t.en].at; break;
            case ekInsert: at = &e.eInst[t.en].at; break;
            default: break;  // other kinds, and entries moved to paper space
        }
        // The first entity with a handle is the one a LEADER names.
        if (at != nullptr) byHandle_.try_emplace(at->hnd, t);
    }
}

const TDXFEntTypeField* TDXFAnnotationIndex::Find(TDxfHandle handle) const {
    const auto it = byHandle_.find(handle);
    return it == byHandle_.end() ? nullptr : &it->second;
}

bool LinkLeaderAnnotation(TDXFEntityInfoField& e, const TDXFAnnotationIndex& index,
                          const TDXFEntLeaderField& leader) {
    if (!NamesObject(leader.ch)) return true;
    const TDXFEntTypeField* t = index.Find(leader.ch);
    if (t == nullptr) return true;
    TDXFEntAttributeField& a = t->et == ekMText     ? e.eMText[t->en].at
                               : t->et == ekTolerance ? e.eTole[t->en].at
                                                      : e.eInst[t->en].at;
    const TDXFEntAttributeField& l = leader.at;
    if (UpperStr(DelBlank(a.ltpnam)) == u"BYBLOCK") a.ltpnam = l.ltpnam;
    // Colour 0 is "by block"; the true colour goes along with it, so that flag and value stay a
    // pair.
    if (a.col == 0) {
        a.col = l.col;
        a.fcolf = l.fcolf;
        a.fcol = l.fcol;
    }
    if (a.wid == -2) a.wid = l.wid;
    // A LEADER whose handle is -1 has nothing to compare and passes.
    return l.hnd == -1 || a.shnd == l.hnd;
}

void LinkLeaderAnnotations(TDXFEntityInfoField& e) {
    if (e.eLead.empty()) return;
    const TDXFAnnotationIndex index(e);
    // If two LEADERs name one annotation, the earlier one fills its by-block attributes first.
    for (auto& leader : e.eLead) {
        if (!LinkLeaderAnnotation(e, index, leader)) leader.rf = false;
    }
}

}  // namespace LoadUnit
