#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <new>
#include <unordered_map>
#include <vector>

#include "jww/JwDocCore.h"
#include "platform/HugePages.h"

// The flattened tree of block inserts, and the marking and numbering of the
// definitions that inserts reach.

namespace {

// A definition's index by its number; the first definition of a number wins.
class DefIndex {
public:
    explicit DefIndex(const std::vector<TEntJwwBlockDef>& defs) {
        for (std::size_t i = 0; i < defs.size(); ++i)
            index_.emplace(defs[i].nNumber, static_cast<int32_t>(i));
    }
    int32_t Find(uint32_t number) const {
        auto it = index_.find(number);
        return it == index_.end() ? -1 : it->second;
    }

private:
    std::unordered_map<uint32_t, int32_t> index_;
};

// The insert's own matrix from its scales and rotation.
void InsertMatrix(const TEntJwwBlock& b, double& c1, double& c2, double& c3, double& c4) {
    const double c = std::cos(b.radKaitenKaku);
    const double s = std::sin(b.radKaitenKaku);
    c1 = b.dBairitsuX * c;
    c2 = -b.dBairitsuY * s;
    c3 = b.dBairitsuX * s;
    c4 = b.dBairitsuY * c;
}

// The insert behind a draw-order entry of kind 7, or null when the entry
// indexes no insert.
const TEntJwwBlock* InsertOf(const TEntJwwNo& e, const std::vector<TEntJwwBlock>& inserts) {
    if (e.EntType != kJwwBlock || e.EntNo < 0 || e.EntNo >= ListCount(inserts)) return nullptr;
    return &inserts[static_cast<std::size_t>(e.EntNo)];
}

// Every definition an insert of the main list reaches, directly or through
// other definitions, whether or not the node cap or the cycle guard gives it
// a node: the written file must hold each definition its inserts refer to.
void MarkReachedDefinitions(TJwDocCore& doc, const DefIndex& defs) {
    std::vector<int32_t> pending;
    auto mark = [&](uint32_t number) {
        const int32_t i = defs.Find(number);
        if (i < 0 || doc.EntBlockDef[static_cast<std::size_t>(i)].ref_flag) return;
        doc.EntBlockDef[static_cast<std::size_t>(i)].ref_flag = true;
        pending.push_back(i);
    };
    for (const TEntJwwNo& e : doc.EntNo)
        if (const TEntJwwBlock* b = InsertOf(e, doc.EntBlock)) mark(b->nNumber);
    while (!pending.empty()) {
        const TEntJwwBlockDef& d = doc.EntBlockDef[static_cast<std::size_t>(pending.back())];
        pending.pop_back();
        for (const TEntJwwNo& e : d.mNo)
            if (const TEntJwwBlock* b = InsertOf(e, d.mBlock)) mark(b->nNumber);
    }
}

// Each definition's own inserts, in draw order, with the index of the
// definition each refers to, gathered once: a definition with many entities
// placed by many nodes would otherwise have its whole draw order walked, and
// each insert's definition looked up, again for every node.
class ChildInserts {
public:
    struct TChild {
        const TEntJwwBlock* insert;
        int32_t defno;
    };

    ChildInserts(const TJwDocCore& doc, const DefIndex& defs) : first_(doc.EntBlockDef.size() + 1, 0) {
        for (std::size_t i = 0; i < doc.EntBlockDef.size(); ++i) {
            const TEntJwwBlockDef& d = doc.EntBlockDef[i];
            // Only reached definitions get nodes.
            if (d.ref_flag)
                for (const TEntJwwNo& e : d.mNo)
                    if (const TEntJwwBlock* b = InsertOf(e, d.mBlock)) inserts_.push_back({b, defs.Find(b->nNumber)});
            first_[i + 1] = inserts_.size();
        }
    }
    std::size_t Count(int32_t defno) const {
        return first_[static_cast<std::size_t>(defno) + 1] - first_[static_cast<std::size_t>(defno)];
    }
    const TChild* Begin(int32_t defno) const { return inserts_.data() + first_[static_cast<std::size_t>(defno)]; }

private:
    std::vector<std::size_t> first_;
    std::vector<TChild> inserts_;
};

void AppendTreeNodes(TJwDocCore& doc, const DefIndex& defs, std::size_t nodeCap) {
    // The tree's room grows geometrically; large room is filled faster in
    // huge pages.
    auto reserve = [&](std::size_t n) { ReserveInHugePages(doc.EntBlockTree, n); };

    std::size_t topInserts = 0;
    for (const TEntJwwNo& e : doc.EntNo)
        if (InsertOf(e, doc.EntBlock)) ++topInserts;
    reserve(topInserts);
    for (const TEntJwwNo& e : doc.EntNo) {
        const TEntJwwBlock* b = InsertOf(e, doc.EntBlock);
        if (!b) continue;
        TEntJwwBlockTree n;
        n.att = b->att;
        n.level = 0;
        n.parent = -1;
        n.no = b->nNumber;
        n.x = b->DPKijunTen_x;
        n.y = b->DPKijunTen_y;
        InsertMatrix(*b, n.r1, n.r2, n.r3, n.r4);
        n.defno = defs.Find(n.no);
        doc.EntBlockTree.push_back(std::move(n));
    }

    const ChildInserts childInserts(doc, defs);
    // onChain[d] is the last node expanded whose ancestor chain (itself
    // included) holds definition d: a nested insert of d below it would
    // repeat the chain forever.
    std::vector<std::size_t> onChain(doc.EntBlockDef.size(), SIZE_MAX);
    // Breadth first: the list grows behind the node being expanded.
    for (std::size_t l = 0; l < doc.EntBlockTree.size() && doc.EntBlockTree.size() < nodeCap; ++l) {
        const int32_t defno = doc.EntBlockTree[l].defno;
        if (defno < 0 || doc.EntBlockTree[l].level >= TJwDocCore::kBlockTreeMaxLevel) continue;
        const std::size_t children = childInserts.Count(defno);
        if (children == 0) continue;
        // Every node with children has a definition, and so have its
        // ancestors.
        for (int32_t a = static_cast<int32_t>(l); a >= 0; a = doc.EntBlockTree[static_cast<std::size_t>(a)].parent)
            onChain[static_cast<std::size_t>(doc.EntBlockTree[static_cast<std::size_t>(a)].defno)] = l;
        const TEntJwwBlockDef& d = doc.EntBlockDef[static_cast<std::size_t>(defno)];
        // Room for all children at once, so `p` stays valid while they go
        // in; the list grows geometrically, as one-by-one growth per node
        // would copy the whole list for every node of a long chain.
        const std::size_t need = doc.EntBlockTree.size() + children;
        if (need > doc.EntBlockTree.capacity()) reserve(std::max(need, 2 * doc.EntBlockTree.capacity()));
        const TEntJwwBlockTree& p = doc.EntBlockTree[l];

        const ChildInserts::TChild* child = childInserts.Begin(defno);
        for (std::size_t c = 0; c < children; ++c) {
            if (doc.EntBlockTree.size() >= nodeCap) break;
            const TEntJwwBlock* b = child[c].insert;
            TEntJwwBlockTree n;
            n.no = b->nNumber;
            n.defno = child[c].defno;
            if (n.defno >= 0 && onChain[static_cast<std::size_t>(n.defno)] == l) continue;
            double c1, c2, c3, c4;
            InsertMatrix(*b, c1, c2, c3, c4);
            n.att = d.att;
            n.level = p.level + 1;
            n.parent = static_cast<int32_t>(l);
            n.x = p.x + p.r1 * b->DPKijunTen_x + p.r2 * b->DPKijunTen_y;
            n.y = p.y + p.r3 * b->DPKijunTen_x + p.r4 * b->DPKijunTen_y;
            n.r1 = p.r1 * c1 + p.r2 * c3;
            n.r2 = p.r1 * c2 + p.r2 * c4;
            n.r3 = p.r3 * c1 + p.r4 * c3;
            n.r4 = p.r3 * c2 + p.r4 * c4;
            doc.EntBlockTree.push_back(std::move(n));
        }
    }
}

}  // namespace

const std::u16string& TJwDocCore::BlockTreeName(std::size_t i) const {
    static const std::u16string kNone;
    if (i >= EntBlockTree.size()) return kNone;
    const int32_t defno = EntBlockTree[i].defno;
    if (defno < 0 || defno >= EntBlockDefN()) return kNone;
    return EntBlockDef[static_cast<std::size_t>(defno)].strName;
}

void TJwDocCore::MakeBlockTree(std::size_t nodeCap) {
    // The room stays: a building pass builds the tree more than once, and
    // filling fresh pages again cost more than building the nodes.
    EntBlockTree.clear();
    for (TEntJwwBlockDef& d : EntBlockDef) {
        d.ref_flag = false;
        d.ref_no = -1;
    }
    EntBlockNum = 0;
    if (EntBlock.empty()) return;

    const DefIndex defs(EntBlockDef);
    MarkReachedDefinitions(*this, defs);
    for (TEntJwwBlockDef& d : EntBlockDef)
        if (d.ref_flag) d.ref_no = EntBlockNum++;

    try {
        AppendTreeNodes(*this, defs, nodeCap);
    } catch (const std::bad_alloc&) {
        // Part of a tree would measure part of the drawing, whose file would
        // then be placed and scaled wrong: none of it is kept, and the
        // document lacks what it was given. Marks and numbers are complete.
        std::vector<TEntJwwBlockTree>().swap(EntBlockTree);
        AddRefused = true;
    }
}
