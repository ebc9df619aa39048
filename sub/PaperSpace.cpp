// Paper space and layouts: a sheet's own entities, its viewports, and the
// model shown through each of them, in the order of the passes (sheet,
// sheet blocks, centring, layer groups, then per viewport the model and its
// blocks).

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/NumberText.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfModel.h"
#include "jww/JwwWriterEntities.h"
#include "platform/HugePages.h"
#include "platform/StopSignals.h"
#include "sub/Form1.h"

using namespace LoadUnit;

namespace {

// Model entities between two looks at the cancel file.
constexpr int kEntityBatch = 100;
// The main program looks at the progress file once a second; rewriting it
// for every entity of a large sheet costs more than converting them.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// The kinds that a handler draws today; they count against the budget.
bool KindBuilt(int et)
{
    switch (et) {
    case ekPLine: case ekLwPolyLine: case ekSpline: case ekMLine: case ekTrace: case ekSolid: case ek3DFace:
    case ekHatch: case ekImage: case ekText: case ekMText: case ekAttDef: case ekAttrib: case ekTolerance:
    case ekLeader:
        return true;
    default:
        return et >= ekLine && et <= ekRay;
    }
}

// The kinds of the handler family: a block holding one of them that has no
// box can never be passed over by a viewport.
bool KindDrawn(int et)
{
    switch (et) {
    case ekLine: case ekPoint: case ekCircle: case ekArc: case ekEllipse: case ekXLine: case ekRay:
    case ekPLine: case ekLwPolyLine: case ekSpline: case ekMLine: case ekTrace: case ekSolid: case ek3DFace:
    case ekHatch: case ekImage: case ekText: case ekMText: case ekAttDef: case ekAttrib: case ekTolerance:
    case ekLeader:
        return true;
    default:
        return false;
    }
}

// The sheet's own paper-space view among the VIEWPORT records of the
// sheet's list, which shows the sheet rather than the model: the first of
// id 1 (group 69), wherever it lies. Where no record carries an id of 1 or
// more (ids absent, 0, or -1 as AutoCAD 2018 writes them), the first record
// when it lies on layer "0". Ids 2, 3 ... without a 1 name views of the
// model only, whatever their layer: some writers put everything on layer
// "0". -1 for none.
int SheetOwnView(const std::vector<TDXFEntViewPortField>& views)
{
    bool ids = false;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views[i].vi == 1) return static_cast<int>(i);
        if (views[i].vi > 1) ids = true;
    }
    return !ids && !views.empty() && views[0].at.laynam == u"0" ? 0 : -1;
}

void Grow(TPaperBox& a, const TPaperBox& b)
{
    // An unknown side stays unknown: min and max pass NaN on only from the
    // first argument, so it is tested first.
    auto lo = [](double& x, double y) { x = std::isnan(x) || std::isnan(y) ? std::nan("") : std::min(x, y); };
    auto hi = [](double& x, double y) { x = std::isnan(x) || std::isnan(y) ? std::nan("") : std::max(x, y); };
    lo(a.x1, b.x1);
    lo(a.y1, b.y1);
    lo(a.z1, b.z1);
    hi(a.x2, b.x2);
    hi(a.y2, b.y2);
    hi(a.z2, b.z2);
    hi(a.r, b.r);
}

TPaperBox EmptyBox()
{
    const double inf = std::numeric_limits<double>::infinity();
    return {inf, inf, inf, -inf, -inf, -inf};
}

TPaperPlace PlaceOf(const TDxfBlockTreeField& n, const T3DPoint& ip, int bt)
{
    TPaperPlace p;
    p.bt = bt;
    p.ipx = ip.x, p.ipy = ip.y, p.ipz = ip.z;
    p.bx = n.x, p.by = n.y, p.bz = n.z;
    p.b1 = n.r1, p.b2 = n.r2, p.b3 = n.r3;
    p.b4 = n.r4, p.b5 = n.r5, p.b6 = n.r6;
    p.b7 = n.r7, p.b8 = n.r8, p.b9 = n.r9;
    return p;
}

}  // namespace

void TForm1::Proc1b()
{
    if (DXFmodel->BlockInfo.Block.empty()) return;
    DXFmodel->MakeBlockTreeP(BlockTreeNodeCap);
    Proc1b_Sheet(0);
}

void TForm1::Proc1c(int lidx)
{
    if (DXFmodel->BlockInfo.Block.empty()) return;
    DXFmodel->MakeBlockTreeL(lidx, BlockTreeNodeCap);
    const int sb = DXFmodel->GetLayoutBlockIdx(lidx);
    if (sb < 0) return;
    Proc1b_Sheet(sb);
}

bool TForm1::PaperEnded() const { return paper_.exhausted || JWW1->AddRefused; }

bool TForm1::PaperWork(long long n)
{
    // A drawing that memory was refused for is not written: nothing more is
    // worth drawing into it.
    if (PaperEnded()) return false;
    // What the handlers drew since the last count is work too: one use of
    // a block may draw thousands of records. And what the drawing holds
    // must still fit the bytes it may write.
    // A long string is work as it is bytes: copied, laid out and written.
    const TJwwData& doc = *JWW1;
    const std::size_t records = doc.EntNo.size();
    if (records > paper_.recordsCounted) {
        n += static_cast<long long>(records - paper_.recordsCounted);
        if (paper_.bytes.Count(doc) > paper_.bytesLeft) paper_.exhausted = true;
        const auto stringWork = static_cast<long long>(paper_.bytes.StringBytes() / kStringBytesPerWork);
        n += stringWork - paper_.stringWorkCounted;
        paper_.stringWorkCounted = stringWork;
    }
    paper_.recordsCounted = records;
    paper_.workLeft -= n;
    if (paper_.workLeft < 0) paper_.exhausted = true;
    return !paper_.exhausted;
}

void TForm1::Proc1b_TooManyUses()
{
    paper_.tooManyUses = true;
    PaperWork(static_cast<long long>(DXFmodel->BlockTree.size()));
}

bool TForm1::Proc1b_ProgressDue(bool force) const
{
    return force || std::chrono::steady_clock::now() - paperShown_ >= kProgressInterval;
}

void TForm1::Proc1b_Progress(const std::u16string& text, bool force)
{
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - paperShown_ < kProgressInterval) return;
    paperShown_ = now;
    ProcFileMaking(ProcTitle + text);
}

void TForm1::Proc1b_Sheet(int sb)
{
    TDXFmodel& m = *DXFmodel;
    paper_ = TPaperWork{};
    paper_.workLeft = DrawingWorkBudget();
    paper_.bytesLeft = DrawingBytesLeft();
    paper_.recordsCounted = JWW1->EntNo.size();
    wvpn = 0;
    const auto& blocks = m.BlockInfo.Block;
    if (sb < 0 || sb >= static_cast<int>(blocks.size())) return;
    // A sheet whose block uses outnumber what its tree may hold would be
    // drawn in part: it is over the bounds. The nodes made up to the cap
    // were work all the same.
    if (m.BlockTreeCut) {
        Proc1b_TooManyUses();
        return;
    }
    // Deeper than the tree: drawn as far as it reaches, and said.
    paper_.tooDeep = m.BlockTreeTooDeep;

    // The sheet's own entities and its viewports.
    {
        const TDXFEntityInfoField& sheet = blocks[static_cast<std::size_t>(sb)].mem;
        paper_.sheetView = SheetOwnView(sheet.eView);
        NoteStoreHeld(sheet);
        const int n = static_cast<int>(sheet.eNo.size());
        for (int i = 0; i < n; ++i) {
            if (EscFileExists()) return;
            Proc1b_Progress(u"BLOCK READING (" + IntToStrZ(i) + u"/" + IntToStrZ(n) + u")", i == 0);
            Proc1b_AddEntity(sheet, sheet.eNo[static_cast<std::size_t>(i)], -1, nullptr, true);
            if (PaperEnded()) return;
        }
    }

    // The blocks the sheet inserts, node by node.
    {
        const int nodes = static_cast<int>(m.BlockTree.size());
        for (int j = 0; j < nodes; ++j) {
            if (EscFileExists()) return;
            Proc1b_Progress(u"BLOCK MAKING (" + IntToStrZ(j + 1) + u"/" + IntToStrZ(nodes) + u")", j == 0);
            const TDxfBlockTreeField& node = m.BlockTree[static_cast<std::size_t>(j)];
            if (node.defno < 0 || node.defno >= static_cast<int>(blocks.size())) continue;
            const TDXFBlockField& b = blocks[static_cast<std::size_t>(node.defno)];
            const TPaperPlace pl = PlaceOf(node, b.ip, j);
            NoteStoreHeld(b.mem);
            // A block may hold as much as model space: a stop is not put
            // off until the next node.
            for (const TDXFEntTypeField& t : b.mem.eNo) {
                if (StopSignalled()) return;
                Proc1b_AddEntity(b.mem, t, -1, &pl, true);
                if (PaperEnded()) return;
            }
        }
    }

    // The sheet's centre to the origin, the windows with it.
    TJwwData& doc = *JWW1;
    doc.GetMinMaxZahyo();
    // A stopped sheet is thrown away: not moved, nor its windows filled.
    if (StopSignalled()) return;
    const double dx = -(ZahyoMaxX + ZahyoMinX) / 2;
    const double dy = -(ZahyoMaxY + ZahyoMinY) / 2;
    doc.MoveEntALL(dx, dy);
    for (int v = 0; v < wvpn; ++v) {
        TWorkViewPortField& w = wvp[static_cast<std::size_t>(v)];
        w.org.x += dx;
        w.vx1 += dx;
        w.vx2 += dx;
        w.org.y += dy;
        w.vy1 += dy;
        w.vy2 += dy;
    }
    Proc1b_AssignViewLG();

    Proc1b_ModelTree();
    if (wvpn == 0) return;
    // Likewise the model that its windows show.
    const bool shown = std::any_of(wvp.begin(), wvp.begin() + wvpn, [](const auto& w) { return w.usable; });
    if (m.BlockTreeCut && shown) {
        Proc1b_TooManyUses();
        return;
    }
    if (m.BlockTreeTooDeep && shown) paper_.tooDeep = true;

    if (PaperPrefilter) {
        Proc1b_ModelBoxes();
        paper_.grid.Build(paper_.modelBoxes, Proc1b_ModelVisits());
        Proc1b_NodeGrid();
    }
    std::vector<int> candidates;
    for (int v = 0; v < wvpn; ++v) {
        const std::u16string vp = u") VP(" + IntToStrZ(v + 1) + u"/" + IntToStrZ(wvpn) + u")";
        if (!Proc1b_ViewModel(v, vp, candidates) || !Proc1b_ViewNodes(v, vp, candidates)) return;
    }
}

void TForm1::Proc1b_ModelBoxes()
{
    const TDXFEntityInfoField& ents = DXFmodel->EntityInfo;
    const std::size_t n = ents.eNo.size();
    // Filled whole at once: backed in one call rather than a page fault per
    // page.
    ReserveToFill(paper_.modelIds, n);
    ReserveToFill(paper_.modelBoxes, n);
    paper_.modelIds.assign(n, -1);
    paper_.modelBoxes.resize(n);
    paper_.modelPensLaidOut.assign(n, 0);
    paper_.modelMTextSlot.assign(n, -1);
    paper_.modelMTexts.clear();
    paper_.pensFiled = false;
    for (std::size_t i = 0; i < n; ++i) {
        const TDXFEntTypeField& t = ents.eNo[i];
        paper_.modelBoxes[i] = Proc1b_EntryBox(ents, t);
        if (t.et == ekMText && t.en >= 0 && static_cast<std::size_t>(t.en) < ents.eMText.size()) {
            const TDXFEntMultiTextField& mt = ents.eMText[static_cast<std::size_t>(t.en)];
            if (PaperMTextPensLaidOut(mt)) {
                paper_.modelBoxes[i] = PaperMTextFrameBox(mt);
                paper_.modelPensLaidOut[i] = 1;
            }
        }
        const TDXFEntAttributeField* at = Proc1b_PieceKindAttr(ents, t);
        if (!at && t.et >= ekLine && t.et <= ekEllipse && t.en >= 0) {
            const auto k = static_cast<std::size_t>(t.en);
            switch (t.et) {
            case ekLine: at = k < ents.eLine.size() ? &ents.eLine[k].at : nullptr; break;
            case ekPoint: at = k < ents.ePoint.size() ? &ents.ePoint[k].at : nullptr; break;
            case ekCircle: at = k < ents.eCirc.size() ? &ents.eCirc[k].at : nullptr; break;
            case ekArc: at = k < ents.eArc.size() ? &ents.eArc[k].at : nullptr; break;
            default: at = k < ents.eElli.size() ? &ents.eElli[k].at : nullptr; break;
            }
        } else if (!at) {
            at = PaperAnnotationAttr(ents, t);
        }
        if (at) paper_.modelIds[i] = paper_.Id(*at);
    }
}

std::vector<char> TForm1::Proc1b_ModelVisits()
{
    // Every viewport visits, whatever its window, the entries that are never
    // passed over and the first entry to take each attribute number. An
    // entry passed over does nothing but take its pens; one whose pens were
    // all taken before adds nothing, so leaving it unvisited keeps the
    // pens' order. An MTEXT whose lines take pens of their own counts as
    // first until those pens are known (the first window works them out).
    // Kinds that no viewport draws (INSERTs come through the block tree)
    // are never visited.
    const TDXFEntityInfoField& ents = DXFmodel->EntityInfo;
    const std::size_t n = ents.eNo.size();
    std::vector<char> visit(n, kPaperGridByBox);
    std::vector<char> met(paper_.keys.size(), 0);
    auto take = [&met](int id) {
        const bool fresh = !met[static_cast<std::size_t>(id)];
        met[static_cast<std::size_t>(id)] = 1;
        return fresh;
    };
    paper_.modelPassable = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int id = paper_.modelIds[i];
        if (id >= 0) ++paper_.modelPassable;
        if (!KindBuilt(ents.eNo[i].et)) {
            visit[i] = kPaperGridNever;
            continue;
        }
        bool fresh = id < 0 || take(id);
        if (paper_.modelPensLaidOut[i]) {
            if (!paper_.pensFiled) {
                fresh = true;
            } else {
                for (int p : paper_.ModelMText(static_cast<int>(i)).pens) fresh = take(p) || fresh;
            }
        }
        if (fresh) visit[i] = kPaperGridAlways;
    }
    return visit;
}

void TForm1::Proc1b_NodeGrid()
{
    // As for the model's entries: every viewport visits the first use to
    // take each attribute number of its block, and uses without a finite
    // box; the others only where their boxes may show.
    const TDXFmodel& m = *DXFmodel;
    const auto& blocks = m.BlockInfo.Block;
    const std::size_t nodes = m.BlockTree.size();
    auto top = [&](const TDxfBlockTreeField& node) {
        return node.idx < 0 && node.defno >= 0 && node.defno < static_cast<int>(blocks.size());
    };
    // Each window's pass over the uses counts at least this much. Beyond
    // the budget no drawing is written, and working out every use's pens
    // beforehand could cost far more than the budget allows: the windows
    // then walk the uses one by one and stop where the budget ends.
    paper_.nodesHandled = 0;
    paper_.nodeGridMade = false;
    for (const TDxfBlockTreeField& node : m.BlockTree) {
        if (top(node)) paper_.nodesHandled += Proc1b_BlockInfo(node.defno).handled;
    }
    if (paper_.nodesHandled > paper_.workLeft) return;
    std::vector<TPaperBox> boxes(nodes);
    std::vector<char> visit(nodes, kPaperGridNever);
    std::vector<char> met;
    for (std::size_t j = 0; j < nodes; ++j) {
        const TDxfBlockTreeField& node = m.BlockTree[j];
        if (!top(node)) continue;
        const TPaperWork::TBlockInfo& info = Proc1b_BlockInfo(node.defno);
        const int jj = static_cast<int>(j);
        TPaperWork::TNodeInfo& ni =
            Proc1b_NodeInfo(jj, info, PlaceOf(node, blocks[static_cast<std::size_t>(node.defno)].ip, jj));
        bool fresh = false;
        for (int id : Proc1b_NodeIds(jj, info, ni)) {
            if (met.size() <= static_cast<std::size_t>(id)) met.resize(static_cast<std::size_t>(id) + 1, 0);
            if (!met[static_cast<std::size_t>(id)]) {
                met[static_cast<std::size_t>(id)] = 1;
                fresh = true;
            }
        }
        boxes[j] = ni.box;
        visit[j] = fresh ? kPaperGridAlways : kPaperGridByBox;
    }
    paper_.nodeGrid.Build(boxes, visit);
    paper_.nodeGridMade = true;
}

const std::vector<int>& TForm1::Proc1b_NodeIds(int j, const TPaperWork::TBlockInfo& info, TPaperWork::TNodeInfo& ni)
{
    if (!ni.resolved) {
        ni.resolved = true;
        ni.ids.reserve(info.distinct.size());
        for (int id : info.distinct) ni.ids.push_back(Proc1b_ResolvedId(id, j));
    }
    return ni.ids;
}

bool TForm1::Proc1b_ViewModel(int v, const std::u16string& vp, std::vector<int>& candidates)
{
    const TDXFEntityInfoField& ents = DXFmodel->EntityInfo;
    const int n = static_cast<int>(ents.eNo.size());
    const TWorkViewPortField& w = wvp[static_cast<std::size_t>(v)];
    // The entries this window may show, with those every window visits;
    // every entry when the grid cannot tell.
    const bool some = PaperPrefilter && w.usable && Proc1b_Candidates(paper_.grid, w, candidates);
    if (some) {
        // What passing over the unvisited entries would have counted.
        long long visited = 0;
        for (int i : candidates) visited += paper_.modelIds[static_cast<std::size_t>(i)] >= 0 ? 1 : 0;
        if (!PaperWork(paper_.modelPassable - visited)) return false;
    }
    // The cancel file is looked at once per hundred entries visited.
    const int visits = some ? static_cast<int>(candidates.size()) : n;
    for (int c = 0; c < visits; ++c) {
        const int i = some ? candidates[static_cast<std::size_t>(c)] : c;
        if (c % kEntityBatch == 0) {
            if (EscFileExists()) return false;
            if (Proc1b_ProgressDue(c == 0)) {
                Proc1b_Progress(u"DATA MAKING (" + IntToStrZ(i) + u"/" + IntToStrZ(n) + vp, c == 0);
            }
        }
        if (!w.usable) break;
        const auto si = static_cast<std::size_t>(i);
        if (PaperPrefilter && paper_.modelIds[si] >= 0 &&
            (PaperBoxOutside(paper_.modelBoxes[si], w) || Proc1b_MTextOutside(i, v, w))) {
            // Nothing of it shows here; its layer and pen are still taken,
            // in the order the full walk would take them.
            if (!PaperWork()) return false;
            Proc1b_AttrOf(paper_.modelIds[si], v);
            if (paper_.modelPensLaidOut[si]) {
                const TDXFEntMultiTextField& mt = ents.eMText[static_cast<std::size_t>(ents.eNo[si].en)];
                for (int id : Proc1b_MTextPens(mt, i, v)) Proc1b_AttrOf(id, v);
            }
            continue;
        }
        Proc1b_AddEntity(ents, ents.eNo[si], v, nullptr, false);
        if (PaperEnded()) return false;
    }
    if (PaperPrefilter && w.usable && !paper_.pensFiled) {
        // This window visited every MTEXT whose lines take pens of their
        // own and so took its first pen; their further pens are now worked
        // out, and later windows pass over those that add none.
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            if (!paper_.modelPensLaidOut[i] || paper_.modelIds[i] < 0) continue;
            const TDXFEntMultiTextField& mt = ents.eMText[static_cast<std::size_t>(ents.eNo[i].en)];
            Proc1b_MTextPens(mt, static_cast<int>(i), v);
        }
        paper_.pensFiled = true;
        paper_.grid.SetVisits(Proc1b_ModelVisits());
    }
    return true;
}

bool TForm1::Proc1b_ViewNodes(int v, const std::u16string& vp, std::vector<int>& candidates)
{
    const TDXFmodel& m = *DXFmodel;
    const auto& blocks = m.BlockInfo.Block;
    const TWorkViewPortField& w = wvp[static_cast<std::size_t>(v)];
    const int nodes = static_cast<int>(m.BlockTree.size());
    const bool some =
        PaperPrefilter && paper_.nodeGridMade && w.usable && Proc1b_Candidates(paper_.nodeGrid, w, candidates);
    if (some) {
        long long visited = 0;
        for (int j : candidates) visited += Proc1b_BlockInfo(m.BlockTree[static_cast<std::size_t>(j)].defno).handled;
        if (!PaperWork(paper_.nodesHandled - visited)) return false;
    }
    const int visits = some ? static_cast<int>(candidates.size()) : nodes;
    int skipped = 0;
    for (int c = 0; c < visits; ++c) {
        const int j = some ? candidates[static_cast<std::size_t>(c)] : c;
        const TDxfBlockTreeField& node = m.BlockTree[static_cast<std::size_t>(j)];
        if (node.idx >= 0) continue;
        const bool drawn = w.usable && node.defno >= 0 && node.defno < static_cast<int>(blocks.size());
        const TDXFBlockField* b = drawn ? &blocks[static_cast<std::size_t>(node.defno)] : nullptr;
        const TPaperPlace pl = b ? PlaceOf(node, b->ip, j) : TPaperPlace{};
        const TPaperWork::TBlockInfo* info = b && PaperPrefilter ? &Proc1b_BlockInfo(node.defno) : nullptr;
        TPaperWork::TNodeInfo* ni = info ? &Proc1b_NodeInfo(j, *info, pl) : nullptr;
        const bool outside = ni && PaperBoxOutside(ni->box, w);
        // Uses that the window cannot show look at the cancel file once per
        // hundred, as model entities do: a look costs more than passing over
        // one of them.
        if (!outside || skipped++ % kEntityBatch == 0) {
            if (EscFileExists()) return false;
            if (Proc1b_ProgressDue(c == 0)) {
                Proc1b_Progress(u"BL-DATA MAKING (" + IntToStrZ(j + 1) + u"/" + IntToStrZ(nodes) + vp, c == 0);
            }
        }
        if (!b) continue;
        if (outside) {
            if (!PaperWork(info->handled)) return false;
            for (int id : Proc1b_NodeIds(j, *info, *ni)) Proc1b_AttrOf(id, v);
            continue;
        }
        for (const TDXFEntTypeField& t : b->mem.eNo) {
            if (StopSignalled()) return false;
            Proc1b_AddEntity(b->mem, t, v, &pl, false);
            if (PaperEnded()) return false;
        }
    }
    return true;
}

void TForm1::Proc1b_ModelTree()
{
    TDXFmodel& m = *DXFmodel;
    TModelTreeCopy& c = modelTree_;
    auto& blocks = m.BlockInfo.Block;
    if (c.made && c.marks.size() == blocks.size()) {
        if (c.keep) {
            m.BlockTree = c.nodes;
        } else {
            // The last sheet takes the tree itself.
            m.BlockTree = std::move(c.nodes);
            c.made = false;
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            blocks[i].ref_flag = c.marks[i].first;
            blocks[i].ref_no = c.marks[i].second;
        }
        m.BlockNum = c.num;
        m.BlockTreeCut = c.cut;
        m.BlockTreeTooDeep = c.tooDeep;
        return;
    }
    m.MakeBlockTree(BlockTreeNodeCap);
    if (c.keep) KeepModelTree(m.BlockTree);
}

void TForm1::KeepModelTree(std::vector<TDxfBlockTreeField> nodes)
{
    const TDXFmodel& m = *DXFmodel;
    TModelTreeCopy& c = modelTree_;
    c.made = true;
    c.nodes = std::move(nodes);
    c.marks.clear();
    c.marks.reserve(m.BlockInfo.Block.size());
    for (const TDXFBlockField& b : m.BlockInfo.Block) c.marks.emplace_back(b.ref_flag, b.ref_no);
    c.num = m.BlockNum;
    c.cut = m.BlockTreeCut;
    c.tooDeep = m.BlockTreeTooDeep;
}

const TPaperWork::TBlockInfo& TForm1::Proc1b_BlockInfo(int b)
{
    if (paper_.blocks.size() <= static_cast<std::size_t>(b)) paper_.blocks.resize(static_cast<std::size_t>(b) + 1);
    TPaperWork::TBlockInfo& info = paper_.blocks[static_cast<std::size_t>(b)];
    if (info.made) return info;
    info.made = true;
    info.box = EmptyBox();
    const TDXFEntityInfoField& e = DXFmodel->BlockInfo.Block[static_cast<std::size_t>(b)].mem;
    std::vector<char> seen;
    for (const TDXFEntTypeField& t : e.eNo) {
        if (!KindDrawn(t.et)) continue;
        Grow(info.box, Proc1b_EntryBox(e, t));
        if (!KindBuilt(t.et) || t.en < 0) continue;
        const auto k = static_cast<std::size_t>(t.en);
        const TDXFEntAttributeField* at = nullptr;
        switch (t.et) {
        case ekPLine: case ekLwPolyLine: case ekSpline: case ekMLine: case ekTrace: case ekSolid: case ek3DFace:
        case ekHatch:
            at = Proc1b_PieceKindAttr(e, t);
            break;
        case ekLine: at = k < e.eLine.size() ? &e.eLine[k].at : nullptr; break;
        case ekPoint: at = k < e.ePoint.size() ? &e.ePoint[k].at : nullptr; break;
        case ekCircle: at = k < e.eCirc.size() ? &e.eCirc[k].at : nullptr; break;
        case ekArc: at = k < e.eArc.size() ? &e.eArc[k].at : nullptr; break;
        case ekEllipse: at = k < e.eElli.size() ? &e.eElli[k].at : nullptr; break;
        case ekXLine: at = k < e.eXLine.size() ? &e.eXLine[k].at : nullptr; break;
        case ekRay: at = k < e.eRay.size() ? &e.eRay[k].at : nullptr; break;
        default: at = PaperAnnotationAttr(e, t); break;
        }
        if (!at) continue;
        ++info.handled;
        const int id = paper_.Id(*at);
        if (seen.size() <= static_cast<std::size_t>(id)) seen.resize(static_cast<std::size_t>(id) + 1, 0);
        if (!seen[static_cast<std::size_t>(id)]) {
            seen[static_cast<std::size_t>(id)] = 1;
            info.distinct.push_back(id);
        }
    }
    return info;
}

TPaperWork::TNodeInfo& TForm1::Proc1b_NodeInfo(int j, const TPaperWork::TBlockInfo& info, const TPaperPlace& pl)
{
    if (paper_.nodes.size() <= static_cast<std::size_t>(j)) paper_.nodes.resize(DXFmodel->BlockTree.size());
    TPaperWork::TNodeInfo& n = paper_.nodes[static_cast<std::size_t>(j)];
    if (!n.made) {
        n.made = true;
        n.box = PaperPlaceBox(info.box, pl);
    }
    return n;
}

bool TForm1::Proc1b_Candidates(const TPaperGrid& g, const TWorkViewPortField& w, std::vector<int>& out) const
{
    // The window taken back into the model, grown well beyond the margin
    // that PaperBoxOutside leaves a box within the grid's reach: every box
    // that is not outside the window meets this rectangle.
    const double reach = g.Reach();
    const double m = 1e-9 * (1 + std::fabs(w.vx1) + std::fabs(w.vx2) + std::fabs(w.vy1) + std::fabs(w.vy2)) +
                     1e-9 * w.sc * (std::fabs(w.vpt.x) + std::fabs(w.vpt.y) + 4 * reach);
    const double ax = (w.vx1 - w.org.x) / w.sc + w.vpt.x, bx = (w.vx2 - w.org.x) / w.sc + w.vpt.x;
    const double ay = (w.vy1 - w.org.y) / w.sc + w.vpt.y, by = (w.vy2 - w.org.y) / w.sc + w.vpt.y;
    const double s = 2 * m / w.sc + 1e-9 * (1 + std::fabs(ax) + std::fabs(bx) + std::fabs(ay) + std::fabs(by));
    return g.Query(std::min(ax, bx) - s, std::min(ay, by) - s, std::max(ax, bx) + s, std::max(ay, by) + s, out);
}

const std::vector<int>& TForm1::Proc1b_MTextPens(const TDXFEntMultiTextField& e, int i, int k)
{
    TPaperWork::TMTextWork& known = paper_.ModelMText(i);
    if (known.pensKnown) return known.pens;
    // Laid out with the pen and colour its handler lays it out with; that
    // pen is the same in every viewport, and so is the layout.
    const int co = Proc1b_AttrOf(paper_.modelIds[static_cast<std::size_t>(i)], k).co;
    TPaperMTextLayout scratch;
    const TPaperMTextLayout& l = Proc1b_MTextLayout(e, co, e.at.col, scratch);
    std::vector<int> ids;
    if (l.formatted) {
        for (const TDXFMTextWorkField& t : l.text) {
            if (t.co == e.at.col) continue;
            TDXFEntAttributeField a = e.at;
            a.col = t.co;
            a.fcolf = false;
            const int id = paper_.Id(a);
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
    }
    known.pensKnown = true;
    known.pens = std::move(ids);
    return known.pens;
}

void TForm1::Proc1b_AddEntity(const TDXFEntityInfoField& list, const TDXFEntTypeField& t, int k,
                              const TPaperPlace* pl, bool sheetPass)
{
    const long long before = NonFiniteSoFar();
    Proc1b_DispatchEntity(list, t, k, pl, sheetPass);
    NoteNonFinite(t, before);
}

void TForm1::Proc1b_DispatchEntity(const TDXFEntityInfoField& list, const TDXFEntTypeField& t, int k,
                                   const TPaperPlace* pl, bool sheetPass)
{
    const auto i = static_cast<std::size_t>(t.en);
    // An index outside its list names nothing (the reader never makes one).
    auto at = [i](const auto& v) { return i < v.size() ? &v[i] : nullptr; };
    const int bt = pl ? pl->bt : -1;
    switch (t.et) {
    case ekLine:
        if (auto e = at(list.eLine); e && PaperWork()) pl ? Proc1b_AddLineB(*e, bt, k, *pl) : Proc1b_AddLineA(*e, k);
        break;
    case ekPoint:
        if (auto e = at(list.ePoint); e && PaperWork()) pl ? Proc1b_AddPointB(*e, bt, k, *pl) : Proc1b_AddPointA(*e, k);
        break;
    case ekCircle:
        if (auto e = at(list.eCirc); e && PaperWork()) pl ? Proc1b_AddCircleB(*e, bt, k, *pl) : Proc1b_AddCircleA(*e, k);
        break;
    case ekArc:
        if (auto e = at(list.eArc); e && PaperWork()) pl ? Proc1b_AddArcB(*e, bt, k, *pl) : Proc1b_AddArcA(*e, k);
        break;
    case ekEllipse:
        if (auto e = at(list.eElli); e && PaperWork()) pl ? Proc1b_AddEllipsB(*e, bt, k, *pl) : Proc1b_AddEllipsA(*e, k);
        break;
    case ekXLine:
        if (auto e = at(list.eXLine); e && PaperWork()) pl ? Proc1b_AddXLineB(*e, bt, k, *pl) : Proc1b_AddXLineA(*e, k);
        break;
    case ekRay:
        if (auto e = at(list.eRay); e && PaperWork()) pl ? Proc1b_AddRayB(*e, bt, k, *pl) : Proc1b_AddRayA(*e, k);
        break;
    case ekPLine:
        if (auto e = at(list.ePLine); e && PaperWork()) pl ? Proc1b_AddPLineB(*e, bt, k, *pl) : Proc1b_AddPLineA(*e, k);
        break;
    case ekLwPolyLine:
        if (auto e = at(list.eLPoly); e && PaperWork()) pl ? Proc1b_AddLPolyB(*e, bt, k, *pl) : Proc1b_AddLPolyA(*e, k);
        break;
    case ekSpline:
        if (auto e = at(list.eSLine); e && PaperWork()) pl ? Proc1b_AddSLineB(*e, bt, k, *pl) : Proc1b_AddSLineA(*e, k);
        break;
    case ekMLine:
        if (auto e = at(list.eMLine); e && PaperWork()) pl ? Proc1b_AddMLineB(*e, bt, k, *pl) : Proc1b_AddMLineA(*e, k);
        break;
    // Filled areas and hatches are left out when asked, on every sheet and
    // layout.
    case ekTrace:
        if (auto e = at(list.eTrace); e && !cb3 && PaperWork()) {
            pl ? Proc1b_AddTraceB(*e, bt, k, *pl) : Proc1b_AddTraceA(*e, k);
        }
        break;
    case ekSolid:
        if (auto e = at(list.eSolid); e && !cb3 && PaperWork()) {
            pl ? Proc1b_AddSolidB(*e, bt, k, *pl) : Proc1b_AddSolidA(*e, k);
        }
        break;
    case ek3DFace:
        if (auto e = at(list.e3Face); e && !cb3 && PaperWork()) {
            pl ? Proc1b_Add3DFaceB(*e, bt, k, *pl) : Proc1b_Add3DFaceA(*e, k);
        }
        break;
    case ekHatch:
        if (auto e = at(list.eHatch); e && !cb4 && PaperWork()) {
            NoteEmptyPatternHatch(*e);
            pl ? Proc1b_AddHatchB(*e, bt, k, *pl) : Proc1b_AddHatchA(*e, k);
        }
        break;
    case ekImage:
        if (auto e = at(list.eImage); e && PaperWork()) pl ? Proc1b_AddImageB(*e, bt, k, *pl) : Proc1b_AddImageA(*e, k);
        break;
    case ekText:
        if (auto e = at(list.eDText); e && PaperWork()) pl ? Proc1b_AddDTextB(*e, bt, k, *pl) : Proc1b_AddDTextA(*e, k);
        break;
    case ekMText:
        if (auto e = at(list.eMText); e && PaperWork()) pl ? Proc1b_AddMTextB(*e, bt, k, *pl) : Proc1b_AddMTextA(*e, k);
        break;
    case ekAttDef:
        if (auto e = at(list.eAtdef); e && PaperWork()) pl ? Proc1b_AddADTextB(*e, bt, k, *pl) : Proc1b_AddADTextA(*e, k);
        break;
    case ekAttrib:
        if (auto e = at(list.eAText); e && PaperWork()) pl ? Proc1b_AddARTextB(*e, bt, k, *pl) : Proc1b_AddARTextA(*e, k);
        break;
    case ekTolerance:
        if (auto e = at(list.eTole); e && PaperWork()) pl ? Proc1b_AddToleraB(*e, bt, k, *pl) : Proc1b_AddToleraA(*e, k);
        break;
    case ekLeader:
        // A leader without its flag set is drawn by nothing here.
        if (auto e = at(list.eLead); e && e->rf && PaperWork()) {
            pl ? Proc1b_AddLeaderB(*e, bt, k, *pl) : Proc1b_AddLeaderA(*e, k);
        }
        break;
    case ekViewPort:
        if (!sheetPass) break;
        if (auto e = at(list.eView)) {
            if (!pl && static_cast<int>(i) == paper_.sheetView) break;
            Proc1b_SetViewPort(*e, pl);
        }
        break;
    case ekInsert:
        // Drawn through the block tree, which has no use for one whose
        // block is missing: said here, where its store is drawn.
        if (auto e = at(list.eInst)) NoteMissingInsert(*e);
        break;
    case ekDimension:
        // Likewise one that was given no block.
        if (auto e = at(list.eDim)) NoteUnbuiltDimension(*e);
        break;
    default:
        // DIMENSION and leader arrows come through the block tree;
        // 3DSOLID, BODY, REGION, other names and the entries the reader
        // moved to the paper block are not drawn.
        break;
    }
}

void TForm1::Proc1b_SetViewPort(const TDXFEntViewPortField& e, const TPaperPlace* pl)
{
    if (wvpn >= kMaxViewPorts) return;
    TWorkViewPortField& v = wvp[static_cast<std::size_t>(wvpn)];
    v = TWorkViewPortField{};
    v.org = e.pc;
    v.w = e.pw;
    v.h = e.ph;
    if (e.ea == u"ACAD") {
        v.vpt = {e.ecx + e.eo.x, e.ecy + e.eo.y};
        v.vh = e.evh;
    } else {
        v.vpt = {e.vc.x + e.vo.x, e.vc.y + e.vo.y};
        v.vh = e.vh;
    }
    if (!pl) {
        v.vx1 = e.pc.x - e.pw / 2;
        v.vy1 = e.pc.y - e.ph / 2;
        v.vx2 = e.pc.x + e.pw / 2;
        v.vy2 = e.pc.y + e.ph / 2;
    } else {
        const T2DPoint c = pl->Map(e.pc);
        const T2DPoint a = pl->Map(e.pc.x + e.pw, e.pc.y, e.pc.z);
        const T2DPoint b = pl->Map(e.pc.x, e.pc.y + e.ph, e.pc.z);
        const double W = std::hypot(a.x - c.x, a.y - c.y);
        const double H = std::hypot(b.x - c.x, b.y - c.y);
        v.vx1 = c.x - W / 2;
        v.vy1 = c.y - H / 2;
        v.vx2 = c.x + W / 2;
        v.vy2 = c.y + H / 2;
        v.org.x = c.x;
        v.org.y = c.y;
    }
    v.sc = v.h / v.vh;
    auto finite = [](std::initializer_list<double> xs) {
        return std::all_of(xs.begin(), xs.end(), [](double x) { return std::isfinite(x); });
    };
    v.usable = finite({v.sc, v.vx1, v.vy1, v.vx2, v.vy2, v.org.x, v.org.y, v.vpt.x, v.vpt.y}) && v.sc > 0 &&
               v.vx2 - v.vx1 > 0 && v.vy2 - v.vy1 > 0;

    const TPaperAttr a = Proc1b_Attr(e.at, -1, pl ? pl->bt : -1);
    const double xs[5] = {v.vx1, v.vx2, v.vx2, v.vx1, v.vx1};
    const double ys[5] = {v.vy1, v.vy1, v.vy2, v.vy2, v.vy1};
    for (int s = 0; s < 4; ++s) {
        if (!finite({xs[s], ys[s], xs[s + 1], ys[s + 1]})) continue;
        JWW1->AddEntLine(0, a.lg, a.ly, a.co, a.tp, a.wd, 0, xs[s], ys[s], xs[s + 1], ys[s + 1]);
    }
    ++wvpn;
}
