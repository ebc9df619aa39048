// HATCH of model space and of blocks: its fill strips, gradient solids and
// pattern lines, added with flags 1 and without the polyline width modes,
// the fills' work taken from the drawing's; and the notes, shared with the
// sheets, of a hatch with a boundary path that does not close, of one
// drawn in part, or not at all, because its fill went past the work left
// and of one cut at the item limit.

#include <algorithm>

#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/PieceRecords.h"
#include "sub/WorkScope.h"

using namespace LoadUnit;

void TForm1::Proc1a_AddHatch(const TDXFEntHatchField& e, int blno, int m, const T3DPoint& ip)
{
    TWdpolyZeroScope widths(wdpoly);
    TWorkArraysScope scope(*DXFmodel);
    // The nesting of its boundaries and its fill spend the drawing's work,
    // one hatch no more than its share.
    const long long given = std::min(modelHatchWork_.left, HatchWorkShare);
    DXFmodel->HatchWorkLeft = given;
    DXFmodel->HatchExplodePre(e, phatch);
    DXFmodel->HatchExplode(e, phatch, HatchMaxN);
    // Past the work, later hatches get none: the file's work is spent.
    modelHatchWork_.left = std::max(0LL, modelHatchWork_.left - (given - DXFmodel->HatchWorkLeft));
    DXFmodel->HatchExplodePost();
    NoteUnclosedHatch(e);
    NoteCutHatch(e);
    NoteLimitHatch(e);
    constexpr int kHatchFlags = 1;
    for (const TDXFSolidField& s : DXFmodel->wTxSld) {
        const TDXFEntTraceField r = pieces::HatchSolidRecord(e.at, s);
        Proc1a_AddSolid1(r, kHatchFlags, blno, m, ip, s.tp);
    }
    // The pattern lines differ from the hatch only in colour and line type,
    // which nearly always are the same from line to line: the attributes are
    // mapped again only when they change.
    const TDXFMTextLineField* mapped = nullptr;
    TModelAttr a;
    for (const TDXFMTextLineField& l : DXFmodel->wTxLine) {
        if (mapped == nullptr || l.co != mapped->co || l.fcolf != mapped->fcolf || l.fcol != mapped->fcol ||
            l.lt != mapped->lt) {
            a = Proc1a_Attr(pieces::HatchLineRecord(e.at, l).at, blno, m);
            mapped = &l;
        }
        Proc1a_PieceLine(a, kHatchFlags, blno, m, ip, 0, l.p1, l.p2);
    }
}

// A hatch is said in one line only, however often it is drawn: the first
// bound that cut it is the cause, not a boundary of it that does not close.
// Each step is recorded before it is made, and undone only as far as it was
// made: memory that runs out on the way leaves the counts and sets agreeing.
void TForm1::NoteCutHatch(const TDXFEntHatchField& e)
{
    const TDXFmodel& m = *DXFmodel;
    if (!m.HatchWorkCut || limitHatches_.contains(&e) || cutHatches_.contains(&e)) return;
    const bool dropped = m.wTxLine.empty() && m.wTxSld.empty();
    drawingHatchNotes_.emplace_back(dropped ? THatchNoteStep::Dropped : THatchNoteStep::Cut, &e);
    cutHatches_.insert(&e);
    ++(dropped ? LeftOut.droppedHatches : LeftOut.cutHatches);
    NoLongerUnclosed(e);
}

void TForm1::NoteLimitHatch(const TDXFEntHatchField& e)
{
    if (!DXFmodel->HatchLimitCut) return;
    LeftOut.itemLimit = HatchMaxN;
    if (cutHatches_.contains(&e) || limitHatches_.contains(&e)) return;
    drawingHatchNotes_.emplace_back(THatchNoteStep::Limit, &e);
    limitHatches_.insert(&e);
    ++LeftOut.limitHatches;
    NoLongerUnclosed(e);
}

// A boundary path that does not close leaves its hatch wrong however much
// of it the other paths fill.
void TForm1::NoteUnclosedHatch(const TDXFEntHatchField& e)
{
    if (!DXFmodel->wBrdOpen || cutHatches_.contains(&e) || limitHatches_.contains(&e) || unclosedHatches_.contains(&e))
        return;
    drawingHatchNotes_.emplace_back(THatchNoteStep::Unclosed, &e);
    unclosedHatches_.insert(&e);
    ++LeftOut.unclosedHatches;
}

void TForm1::NoLongerUnclosed(const TDXFEntHatchField& e)
{
    if (!unclosedHatches_.contains(&e)) return;
    drawingHatchNotes_.emplace_back(THatchNoteStep::NoLongerUnclosed, &e);
    unclosedHatches_.erase(&e);
    --LeftOut.unclosedHatches;
}

void TForm1::DropDrawingHatchNotes()
{
    for (auto step = drawingHatchNotes_.rbegin(); step != drawingHatchNotes_.rend(); ++step) {
        const TDXFEntHatchField* e = step->second;
        switch (step->first) {
        case THatchNoteStep::Unclosed:
            if (unclosedHatches_.erase(e) > 0) --LeftOut.unclosedHatches;
            break;
        case THatchNoteStep::Cut:
            if (cutHatches_.erase(e) > 0) --LeftOut.cutHatches;
            break;
        case THatchNoteStep::Dropped:
            if (cutHatches_.erase(e) > 0) --LeftOut.droppedHatches;
            break;
        case THatchNoteStep::Limit:
            if (limitHatches_.erase(e) > 0) --LeftOut.limitHatches;
            break;
        case THatchNoteStep::NoLongerUnclosed:
            if (unclosedHatches_.insert(e).second) ++LeftOut.unclosedHatches;
            break;
        }
    }
    drawingHatchNotes_.clear();
}
