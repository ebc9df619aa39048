// Entities a drawing marks as not displayed (group 60 = 1) leave the draw
// order of their store as soon as the store is read. Every later pass walks
// the draw order (model space, block definitions, sheets, viewports, block
// trees, extents), so an entity taken out here is drawn by none of them and
// weighs in no extents. Its record stays in its kind's array: handles and
// attribute owners keep pointing at the same indices.

#include <algorithm>

#include "dxfread/DxfEntitiesRead.h"

namespace LoadUnit {

namespace {

// The meaning group 60 gives to 1; other values draw the entity, as the
// group's absence does.
constexpr int kNotDisplayed = 1;

bool IsInvisibleEntity(const TDXFEntityInfoField& e, const TDXFEntTypeField& t) {
    if (t.en < 0) return false;
    const auto i = static_cast<std::size_t>(t.en);
    bool hidden = false;
    VisitKind(t.et, [&](auto list) {
        const auto& records = e.*list;
        if (i >= records.size()) return;
        hidden = NotDisplayed(records[i].at);
        // An attribute is part of its block reference: it is not shown
        // when the reference is not.
        if constexpr (requires { records[i].id; }) {
            if (!hidden && t.et == ekAttrib && records[i].id >= 0) {
                const auto k = static_cast<std::size_t>(records[i].id);
                hidden = k < e.eInst.size() && NotDisplayed(e.eInst[k].at);
            }
        }
    });
    return hidden;
}

}  // namespace

bool NotDisplayed(const TDXFEntAttributeField& at) { return at.vis == kNotDisplayed; }

void DropInvisibleEntities(TDXFEntityInfoField& e) {
    std::erase_if(e.eNo, [&](const TDXFEntTypeField& t) { return IsInvisibleEntity(e, t); });
}

}  // namespace LoadUnit
