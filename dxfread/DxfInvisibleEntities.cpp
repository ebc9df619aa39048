// Entities a drawing marks as not displayed (group 60 = 1) leave the draw
// order of their store as soon as the store is read. Every later pass walks
// the draw order (model space, block definitions, sheets, viewports, block
// trees, extents), so an entity taken out here is drawn by none of them and
// weighs in no extents. So do the entities with a value that is no finite
// number where a number belongs, which would otherwise be drawn through 0;
// their entries are kept aside, for the drawings that hold their store to
// say so. Its record stays in its kind's array: handles and attribute
// owners keep pointing at the same indices.

#include <algorithm>

#include "dxfread/DxfEntitiesRead.h"

namespace LoadUnit {

namespace {

// The meaning group 60 gives to 1; other values draw the entity, as the
// group's absence does.
constexpr int kNotDisplayed = 1;

enum class TLeaves { Stays, Itself, WithItsReference };

// Whether the entity of t leaves for what `leaves` says of its attributes:
// by itself, or as an attribute of a block reference that leaves.
template <typename P>
TLeaves Leaves(const TDXFEntityInfoField& e, const TDXFEntTypeField& t, P leaves) {
    if (t.en < 0) return TLeaves::Stays;
    const auto i = static_cast<std::size_t>(t.en);
    TLeaves result = TLeaves::Stays;
    VisitKind(t.et, [&](auto list) {
        const auto& records = e.*list;
        if (i >= records.size()) return;
        if (leaves(records[i].at)) {
            result = TLeaves::Itself;
            return;
        }
        // An attribute is part of its block reference: it is not shown
        // when the reference is not.
        if constexpr (requires { records[i].id; }) {
            if (t.et == ekAttrib && records[i].id >= 0) {
                const auto k = static_cast<std::size_t>(records[i].id);
                if (k < e.eInst.size() && leaves(e.eInst[k].at)) result = TLeaves::WithItsReference;
            }
        }
    });
    return result;
}

}  // namespace

bool NotDisplayed(const TDXFEntAttributeField& at) { return at.vis == kNotDisplayed; }

void DropInvisibleEntities(TDXFEntityInfoField& e) {
    std::erase_if(e.eNo, [&](const TDXFEntTypeField& t) { return Leaves(e, t, NotDisplayed) != TLeaves::Stays; });
}

long long DropNotNumberEntities(TDXFEntityInfoField& e) {
    const std::size_t before = e.eNotNumber.size();
    std::uint8_t fault = 0;
    std::erase_if(e.eNo, [&](const TDXFEntTypeField& t) {
        const TLeaves l = Leaves(e, t, [&](const TDXFEntAttributeField& at) {
            fault = at.notNumber;
            return fault != 0;
        });
        if (l == TLeaves::Itself) e.eNotNumber.push_back({t, fault});
        return l != TLeaves::Stays;
    });
    e.eNotNumber.shrink_to_fit();
    return static_cast<long long>(e.eNotNumber.size() - before);
}

}  // namespace LoadUnit
