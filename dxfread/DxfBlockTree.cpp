// The block reference tree: every use of a block by one source (model space,
// the paper-space work block or a layout's block), nested uses included, as
// one breadth-first list of nodes with their composed placements and the
// attributes that "BYBLOCK" takes at each use; and the marking and numbering
// of the blocks that the source reaches.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <numbers>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/Numeric.h"
#include "common/Strings.h"
#include "dxfread/ArbitraryAxis.h"
#include "dxfread/DxfModel.h"
#include "platform/HugePages.h"

namespace LoadUnit {

// Where the variants of the tree differ.
struct TDXFmodel::TTreeVariant {
    int firstLevelFrom;   // first block that a reference of the source may name
    int nestedFrom;       // first block that a nested reference may name
    bool nestedSkipsOwn;  // a nested reference never names the block holding it
    int expandFrom;       // blocks from here on have their references expanded
    int numberFrom;       // blocks from here on are numbered
    bool emptyKeepsCount; // a source without references leaves BlockNum alone
};

namespace {

using Matrix = std::array<double, 9>;

constexpr Matrix kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m[r * 3 + c] = a[r * 3] * b[c] + a[r * 3 + 1] * b[3 + c] + a[r * 3 + 2] * b[6 + c];
        }
    }
    return m;
}

// One referencing entity of a store, resolved once per build: the nodes it
// makes differ only in their parent and, for an INSERT, their cell.
struct TRef {
    int kind = 0;            // ekInsert, ekDimension or ekLeader
    int cols = 1;            // an INSERT's cells
    int rows = 1;
    double colStep = 0;      // column and row spacing
    double rowStep = 0;
    double angle = 0;        // rotation of the cell offsets, degrees
    T3DPoint p;              // local translation of cell (0, 0), before the base point
    Matrix L = kIdentity;
    std::u16string_view nam;
    int defno = -1;
    std::u16string_view laynam;  // "0" already "BYLAYER"
    bool layByBlock = false;
    std::u16string_view ltpnam;
    bool ltpByBlock = false;
    int col = 256;
    int wid = -1;
    bool fcolf = false;
    std::uint32_t fcol = 0;
    TDxfHandle bhnd = kNoHandle;
    // An INSERT of a tilted plane: the object axes (columns) that carry its
    // cell offsets into the world.
    bool tilted = false;
    Matrix ocs = kIdentity;

    std::int64_t Cells() const { return static_cast<std::int64_t>(cols) * rows; }
};

// The blocks by upper-cased name, each name with its blocks in list order.
class TBlockNames {
public:
    explicit TBlockNames(const std::vector<TDXFBlockField>& blocks) {
        map_.reserve(blocks.size());
        for (std::size_t i = 0; i < blocks.size(); ++i) map_[UpperStr(blocks[i].nam)].push_back(static_cast<int>(i));
    }

    // The first block from `from` on, other than `except`, named nam; -1 when
    // none. A reference without a name names no block, not a nameless one.
    int Find(std::u16string_view nam, int from, int except) const {
        if (nam.empty()) return -1;
        const auto it = map_.find(std::u16string(nam));
        if (it == map_.end()) return -1;
        for (int k : it->second) {
            if (k >= from && k != except) return k;
        }
        return -1;
    }

private:
    std::unordered_map<std::u16string, std::vector<int>> map_;
};

// The nodes a tree of the references srcRefs will hold, counted once per
// block: every use of a block brings its own node and the nodes of the
// block's own uses; blocks from expandFrom on are expanded. -1 where the
// count would not be exact: a block that uses itself, even through others
// (the tree then cuts the chain), or a chain of more than maxLevel blocks
// (the tree stops expanding there).
template <class RefsOf>
std::int64_t CountTreeNodes(int expandFrom, int maxLevel, const std::vector<TRef>& srcRefs, RefsOf&& refsOf, int n) {
    static constexpr std::int64_t kMany = std::int64_t{1} << 62;
    auto add = [](std::int64_t a, std::int64_t b) { return a >= kMany - b ? kMany : a + b; };
    auto times = [](std::int64_t a, std::int64_t b) { return a != 0 && b > kMany / a ? kMany : a * b; };
    constexpr std::int64_t kNotYet = -1;
    constexpr std::int64_t kOnPath = -2;
    const auto blocks = static_cast<std::size_t>(n);
    std::vector<std::int64_t> below(blocks, kNotYet);  // nodes below one node of the block
    std::vector<int> height(blocks, 0);                // the longest chain of blocks from it, itself included
    auto expanded = [&](int d) { return d >= expandFrom && d < n; };
    // Depth first without recursion: a hostile drawing may nest deeply.
    std::vector<std::pair<int, std::size_t>> path;
    auto enter = [&](int d) {
        if (!expanded(d)) return true;
        if (below[d] == kOnPath) return false;
        if (below[d] >= 0) return static_cast<int>(path.size()) + height[d] <= maxLevel;
        below[d] = kOnPath;
        path.push_back({d, 0});
        return static_cast<int>(path.size()) <= maxLevel;
    };
    for (const TRef& top : srcRefs) {
        if (!enter(top.defno)) return -1;
        while (!path.empty()) {
            const int w = path.back().first;
            const std::vector<TRef>& refs = refsOf(w);
            const std::size_t i = path.back().second++;
            if (i < refs.size()) {
                if (!enter(refs[i].defno)) return -1;
                continue;
            }
            std::int64_t s = 0;
            int h = 0;
            for (const TRef& r : refs) {
                const bool deeper = expanded(r.defno);
                s = add(s, times(r.Cells(), 1 + (deeper ? below[r.defno] : 0)));
                if (deeper) h = std::max(h, height[r.defno]);
            }
            below[w] = s;
            height[w] = h + 1;
            path.pop_back();
        }
    }
    std::int64_t all = 0;
    for (const TRef& r : srcRefs) all = add(all, times(r.Cells(), 1 + (expanded(r.defno) ? below[r.defno] : 0)));
    return all;
}

}  // namespace

void TDXFmodel::MakeBlockTree(std::size_t nodeCap) {
    static constexpr TTreeVariant kModel{1, 0, true, 0, 0, false};
    BuildBlockTree(kModel, -1, nodeCap);
}

void TDXFmodel::MakeBlockTreeP(std::size_t nodeCap) {
    static constexpr TTreeVariant kPaper{1, 1, true, 1, 1, true};
    BuildBlockTree(kPaper, 0, nodeCap);
}

void TDXFmodel::MakeBlockTreeL(int lidx, std::size_t nodeCap) {
    static constexpr TTreeVariant kLayout{0, 0, false, 1, 0, true};
    const int source = GetLayoutBlockIdx(lidx);
    if (source < 0) {
        // The tree is emptied and the marks cleared, and nothing more.
        BlockTree = {};
        BlockTreeCut = false;
        BlockTreeTooDeep = false;
        for (auto& b : BlockInfo.Block) {
            b.ref_flag = false;
            b.ref_no = -1;
        }
        return;
    }
    BuildBlockTree(kLayout, source, nodeCap);
}

// source: -1 for model space, else the block whose store is the source.
void TDXFmodel::BuildBlockTree(const TTreeVariant& v, int source, std::size_t nodeCap) {
    // The room of an earlier tree stays for this one: its pages are in
    // memory already.
    BlockTree.clear();
    BlockTreeCut = false;
    BlockTreeTooDeep = false;
    auto& blocks = BlockInfo.Block;
    for (auto& b : blocks) {
        b.ref_flag = false;
        b.ref_no = -1;
    }
    if (blocks.empty()) return;
    const int n = static_cast<int>(blocks.size());

    // Everything below may run out of memory on a hostile drawing. A part of
    // the tree, or of the marks, would leave blocks out of a drawing unsaid:
    // the tree is emptied, the marks cleared, and the caller told.
    std::vector<std::vector<TRef>> blockRefs;  // per block, once resolved
    std::vector<char> resolved;
    std::vector<TRef> sourceRefs;
    bool anyReference = false;
    auto letGo = [&] {
        std::vector<TDxfBlockTreeField>().swap(BlockTree);
        for (auto& b : blocks) {
            b.ref_flag = false;
            b.ref_no = -1;
        }
    };
    try {
        const TBlockNames names(blocks);
        const std::u16string_view byLayer = BlockTreeNames.Intern(std::u16string(u"BYLAYER"));

        // The references of one store: `own` is the block holding them (-1
        // for model space), `from` and `except` the range their names search.
        auto resolve = [&](const TDXFEntityInfoField& e, int own, int from, int except) {
            std::vector<TRef> refs;
            const T3DPoint base = own >= 0 ? blocks[own].ip : T3DPoint{};
            auto attributes = [&](TRef& r, const TDXFEntAttributeField& at) {
                r.layByBlock = at.laynam == u"BYBLOCK";
                r.laynam = at.laynam == u"0" ? byLayer : BlockTreeNames.Intern(at.laynam);
                r.ltpByBlock = at.ltpnam == u"BYBLOCK";
                r.ltpnam = BlockTreeNames.Intern(at.ltpnam);
                r.col = at.col;
                r.wid = at.wid;
                r.fcolf = at.fcolf;
                r.fcol = at.fcol;
                r.bhnd = at.bhnd;
            };
            auto name = [&](TRef& r, const std::u16string& upper) {
                r.nam = BlockTreeNames.Intern(upper);
                r.defno = names.Find(r.nam, from, except);
            };
            for (const TDXFEntTypeField& t : e.eNo) {
                if (t.en < 0) continue;
                const auto k = static_cast<std::size_t>(t.en);
                TRef r;
                if (t.et == ekInsert && k < e.eInst.size()) {
                    const TDXFEntInsertField& x = e.eInst[k];
                    if (x.xn < 1 || x.yn < 1) continue;
                    r.kind = ekInsert;
                    r.cols = x.xn;
                    r.rows = x.yn;
                    r.colStep = x.xd;
                    r.rowStep = x.yd;
                    r.angle = x.ia;
                    r.p = {x.pt.x - base.x, x.pt.y - base.y, x.pt.z - base.z};
                    const double a = x.ia / 180 * std::numbers::pi;
                    const double c = std::cos(a);
                    const double s = std::sin(a);
                    r.L = {c * x.sc.x, -s * x.sc.y, 0, s * x.sc.x, c * x.sc.y, 0, 0, 0, x.sc.z};
                    if (!IsPlanDirection(x.at.pdir)) {
                        // Left in object coordinates when reading: the axes
                        // go into the matrix exactly.
                        const TOcsAxes o = ArbitraryAxes(x.at.pdir);
                        r.tilted = true;
                        r.ocs = {o.ax.x, o.ay.x, o.az.x, o.ax.y, o.ay.y, o.az.y, o.ax.z, o.ay.z, o.az.z};
                        r.L = Multiply(r.ocs, r.L);
                        const T3DPoint w = o.ToWorld(x.pt);
                        r.p = {w.x - base.x, w.y - base.y, w.z - base.z};
                    }
                    attributes(r, x.at);
                    name(r, UpperStr(x.nam));
                } else if (t.et == ekDimension && k < e.eDim.size()) {
                    const TDXFEntDimensionField& d = e.eDim[k];
                    r.kind = ekDimension;
                    r.p = {d.p2.x - base.x, d.p2.y - base.y, d.p2.z - base.z};
                    attributes(r, d.at);
                    name(r, UpperStr(d.nam));
                } else if (t.et == ekLeader && k < e.eLead.size()) {
                    const TDXFEntLeaderField& l = e.eLead[k];
                    r.kind = ekLeader;
                    std::u16string arrow;
                    double s = 1.0;
                    GetDimArrow(l.st, static_cast<int>(l.param.size()), l.param, arrow, s);
                    if (l.f1 == 0 || s <= 1e-12) arrow.clear();
                    T2DPoint p0, p1;
                    LeaderArrowPoint(l, p0, p1);
                    // The arrow lies in the plane of the block: z stays 0.
                    r.p = {p0.x - base.x, p0.y - base.y, 0};
                    const double a = GetAngle(p0.x - p1.x, p0.y - p1.y);
                    const double c = std::cos(a);
                    const double sn = std::sin(a);
                    r.L = {c * s, -sn * s, 0, sn * s, c * s, 0, 0, 0, s};
                    attributes(r, l.at);
                    name(r, arrow);
                } else {
                    continue;
                }
                refs.push_back(r);
            }
            return refs;
        };

        const TDXFEntityInfoField& src = source < 0 ? EntityInfo : blocks[source].mem;
        sourceRefs = resolve(src, -1, v.firstLevelFrom, -1);
        anyReference = !sourceRefs.empty();
        if (!anyReference) {
            if (!v.emptyKeepsCount) BlockNum = 0;
            return;
        }

        blockRefs.resize(n);
        resolved.assign(n, 0);
        auto refsOf = [&](int w) -> const std::vector<TRef>& {
            if (!resolved[w]) {
                blockRefs[w] = resolve(blocks[w].mem, w, v.nestedFrom, v.nestedSkipsOwn ? w : -1);
                resolved[w] = 1;
            }
            return blockRefs[w];
        };

        // Every block that the references reach, whether or not a limit below
        // gives it a node: each of them is drawn by some use.
        std::vector<int> pending;
        auto mark = [&](int d) {
            if (d < 0 || blocks[d].ref_flag) return;
            blocks[d].ref_flag = true;
            if (d >= v.expandFrom) pending.push_back(d);
        };
        for (const TRef& r : sourceRefs) mark(r.defno);
        while (!pending.empty()) {
            const int w = pending.back();
            pending.pop_back();
            for (const TRef& r : refsOf(w)) mark(r.defno);
        }

        // The nodes, breadth first.
        auto append = [&](const TRef& r, int parent) {
            const TDxfBlockTreeField* pn = parent >= 0 ? &BlockTree[parent] : nullptr;
            const Matrix pr = pn ? Matrix{pn->r1, pn->r2, pn->r3, pn->r4, pn->r5, pn->r6, pn->r7, pn->r8, pn->r9}
                                 : kIdentity;
            const T3DPoint pt = pn ? T3DPoint{pn->x, pn->y, pn->z} : T3DPoint{};
            TDxfBlockTreeField node;
            node.idx = pn ? pn->idx : GetEntLayoutIdx(r.bhnd);
            node.level = pn ? pn->level + 1 : 0;
            node.parent = parent;
            node.defno = r.defno;
            node.nam = r.nam;
            node.laynam = r.layByBlock ? (pn ? pn->laynam : byLayer) : r.laynam;
            node.ltpnam = r.ltpByBlock ? (pn ? pn->ltpnam : byLayer) : r.ltpnam;
            node.col = r.col == 0 ? (pn ? pn->col : 256) : r.col;
            node.wid = r.wid == -2 ? (pn ? pn->wid : 0) : r.wid;
            node.fcolf = r.fcolf;
            node.fcol = r.fcol;
            const Matrix m = Multiply(pr, r.L);
            node.r1 = m[0], node.r2 = m[1], node.r3 = m[2];
            node.r4 = m[3], node.r5 = m[4], node.r6 = m[5];
            node.r7 = m[6], node.r8 = m[7], node.r9 = m[8];
            for (int j = 0; j < r.rows; ++j) {
                for (int i = 0; i < r.cols; ++i) {
                    if (BlockTree.size() >= nodeCap) {
                        BlockTreeCut = true;
                        return;
                    }
                    T3DPoint p = r.p;
                    if (r.kind == ekInsert && (i != 0 || j != 0)) {
                        double ox = 0, oy = 0;
                        RotatePointDeg(i * r.colStep, j * r.rowStep, 0, 0, r.angle, ox, oy);
                        if (r.tilted) {
                            p.x += r.ocs[0] * ox + r.ocs[1] * oy;
                            p.y += r.ocs[3] * ox + r.ocs[4] * oy;
                            p.z += r.ocs[6] * ox + r.ocs[7] * oy;
                        } else {
                            p.x += ox;
                            p.y += oy;
                        }
                    }
                    node.x = pr[0] * p.x + pr[1] * p.y + pr[2] * p.z + pt.x;
                    node.y = pr[3] * p.x + pr[4] * p.y + pr[5] * p.z + pt.y;
                    node.z = pr[6] * p.x + pr[7] * p.y + pr[8] * p.z + pt.z;
                    BlockTree.push_back(node);
                }
            }
        };
        // Room for the nodes about to be made, growing geometrically: one
        // exact step per expanded node would copy the whole tree each time.
        auto reserve = [&](std::int64_t more) {
            const std::size_t room = nodeCap - std::min(nodeCap, BlockTree.size());
            const std::size_t need =
                BlockTree.size() + static_cast<std::size_t>(std::min<std::int64_t>(more, static_cast<std::int64_t>(room)));
            // A large tree is filled faster in huge pages.
            if (need > BlockTree.capacity())
                ReserveInHugePages(BlockTree, std::max(need, std::min(nodeCap, 2 * BlockTree.capacity())));
        };

        std::int64_t firstLevel = 0;
        for (const TRef& r : sourceRefs) firstLevel = std::min<std::int64_t>(firstLevel + r.Cells(), 1LL << 62);
        // The whole tree's room at once where its size is known: growing it
        // node by node held the old and the twice as large new room at once,
        // and copied the nodes over.
        const std::int64_t all = CountTreeNodes(v.expandFrom, kBlockTreeMaxLevel, sourceRefs, refsOf, n);
        reserve(all >= 0 ? all : firstLevel);
        for (const TRef& r : sourceRefs) append(r, -1);

        // onChain[d] is the node whose ancestors (itself included) were last
        // found to draw block d: a nested reference to such a block would
        // repeat the chain without end.
        std::vector<std::size_t> onChain(n, std::numeric_limits<std::size_t>::max());
        for (std::size_t k = 0; k < BlockTree.size() && !BlockTreeCut; ++k) {
            const int w = BlockTree[k].defno;
            if (w < v.expandFrom) continue;
            const bool deepest = BlockTree[k].level >= kBlockTreeMaxLevel;
            if (deepest && BlockTreeTooDeep) continue;
            const std::vector<TRef>& refs = refsOf(w);
            if (refs.empty()) continue;
            for (int a = static_cast<int>(k); a >= 0; a = BlockTree[a].parent) onChain[BlockTree[a].defno] = k;
            if (deepest) {
                // Said only for a use of a block that the chain does not
                // repeat: a cycle ends there anyway.
                BlockTreeTooDeep = std::any_of(refs.begin(), refs.end(),
                                               [&](const TRef& r) { return r.defno >= 0 && onChain[r.defno] != k; });
                continue;
            }
            std::int64_t children = 0;
            for (const TRef& r : refs) {
                if (r.defno < 0 || onChain[r.defno] != k) children = std::min<std::int64_t>(children + r.Cells(), 1LL << 62);
            }
            reserve(children);
            for (const TRef& r : refs) {
                if (BlockTreeCut) break;
                if (r.defno >= 0 && onChain[r.defno] == k) continue;
                append(r, static_cast<int>(k));
            }
        }
    } catch (const std::bad_alloc&) {
        letGo();
        throw;
    } catch (const std::length_error&) {
        letGo();
        throw std::bad_alloc();
    }
    if (!anyReference) return;

    BlockNum = 0;
    for (int i = std::max(v.numberFrom, 0); i < n; ++i) {
        if (blocks[i].ref_flag) blocks[i].ref_no = BlockNum++;
    }
}

}  // namespace LoadUnit
