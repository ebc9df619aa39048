// The sheet drawings of a conversion, after its model drawing: paper space
// and every layout but the model's, each under a file name of its own, as
// long as the sheet cap and the conversion's work budget last.

#include <algorithm>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "common/Encoding.h"
#include "common/FileNameBytes.h"
#include "dxfread/DxfModel.h"
#include "platform/StopSignals.h"
#include "sub/Form1.h"
#include "sub/SheetFileName.h"
#include "sub/SheetList.h"
#include "sub/SheetPlan.h"
#include "sub/SubFailure.h"

using LoadUnit::DXFmodel;

void TForm1::ProcSheets(const std::filesystem::path& dst)
{
    // Every sheet of this file shows the same model tree, the one model
    // space was read with: copied for each when there is more than one
    // sheet (layouts beside the model's).
    modelTree_.keep = DXFmodel->LayoutInfo.Layout.size() > 2;
    std::set<std::string> taken;
    // The window names the sheets from the list; it is written anew after
    // each sheet, so that a run stopped on its way still tells what it wrote.
    // One sheet within the bounds: made and written, or counted as left
    // out or as not written. A drawing that fails to save does not hold up
    // the next, nor does one that memory ran out for: what it held is given
    // back and the next starts afresh. Only when that one runs out of
    // memory too is the memory not there for any later sheet. A sheet the
    // disk has no room for leaves the room there was: a smaller one after
    // it may still fit, and is judged on its own.
    bool lastNoMemory = false;
    bool memoryGone = false;
    // Whether the sheet was passed over (its count is in the list at the
    // run's end), begun (the list changed), or stopped before its end.
    enum class TSheetEnd { Passed, Begun, Stopped };
    auto sheet = [&](const std::u16string& part, int ft, int ln) {
        if (memoryGone) {
            ++run_.leftOut;
            ++run_.leftOutNoMemory;
            return TSheetEnd::Passed;
        }
        if (run_.workGone || run_.sheets >= SheetDrawingCap) {
            ++run_.leftOut;
            return TSheetEnd::Passed;
        }
        ++run_.sheets;
        bool noRoom = false;
        const auto fn = ChooseSheetFileName(dst, part, taken, &noRoom);
        if (!fn) {
            ++run_.leftOut;  // no name free, or none that fits: said, not dropped silently
            if (noRoom) ++run_.leftOutNoName;
            return TSheetEnd::Begun;
        }
        std::filesystem::path name = *fn;
        bool done = false;
        try {
            done = Proc1(*fn, ft, ln, [&] {
                auto next = ChooseSheetFileName(dst, part, taken);
                if (next) name = *next;
                return next;
            });
        } catch (const std::bad_alloc&) {
            JwwDataFree(*JWW1);
            // The sheet's tree and work go, and the model's kept tree: a
            // later sheet builds it again when it shows the model. The work
            // done counts against the budget all the same.
            std::vector<LoadUnit::TDxfBlockTreeField>().swap(DXFmodel->BlockTree);
            modelTree_ = TModelTreeCopy{};
            if (run_.on) run_.workLeft = std::clamp(paper_.workLeft, 0LL, run_.workLeft);
            paper_ = TPaperWork{};
            paper_.workLeft = run_.workLeft;
            drawingFault_ = TDrawingFault::NoMemory;
        }
        // The hatches of a sheet that is not there are no lack of the run's.
        if (!done) DropDrawingHatchNotes();
        const bool noMemory = !done && drawingFault_ == TDrawingFault::NoMemory;
        memoryGone = noMemory && lastNoMemory;
        lastNoMemory = noMemory;
        if (done) {
            sheetList_.written.push_back(name);
            return TSheetEnd::Begun;
        }
        if (paper_.exhausted) {
            run_.workGone = true;
            ++run_.leftOut;
            return TSheetEnd::Begun;
        }
        // Too many block uses are this sheet's own: the next may fit.
        if (paper_.tooManyUses) {
            ++run_.leftOut;
            return TSheetEnd::Begun;
        }
        switch (drawingFault_) {
        case TDrawingFault::NoRoom:
            sheetList_.notWritten.push_back(run_.noRoom.back());
            break;
        case TDrawingFault::NoMemory:
            ++run_.leftOut;
            ++run_.leftOutNoMemory;
            break;
        case TDrawingFault::CannotWrite:
        case TDrawingFault::NameTooLong:
            if (run_.notWritten++ == 0) run_.notWrittenFile = drawingFaultFile_;
            sheetList_.notWritten.push_back(drawingFaultFile_);
            break;
        case TDrawingFault::NameTaken:
            ++run_.leftOut;
            break;
        case TDrawingFault::None:
            return TSheetEnd::Stopped;  // the run says so as a whole
        }
        return TSheetEnd::Begun;
    };
    const std::vector<TPlannedSheet> plan = SheetPlan(*DXFmodel);
    const auto& layouts = DXFmodel->LayoutInfo.Layout;
    // A paper space whose every entity was left out for its numbers makes no
    // sheet; what it lost is said all the same, where the sheet held it.
    if (const auto& blocks = DXFmodel->BlockInfo.Block;
        layouts.empty() && !blocks.empty() && blocks[0].mem.eNo.empty() && !blocks[0].mem.eNotNumber.empty()) {
        StartDrawingLacks();
        NoteStoreHeld(blocks[0].mem);
        TakeDrawingLacks();
    }
    const auto layoutName = [&](const TPlannedSheet& p) {
        return p.ln < 0 ? std::u16string(u"Paper") : DXFmodel->UnicodeToStr1(layouts[static_cast<std::size_t>(p.ln)].nam);
    };
    // The list says what is still to come before each sheet is begun: a run
    // that dies on its way leaves the layouts it never made named. Named as
    // far as sheets may still be made; the count holds the rest. A sheet
    // passed over is never followed by one begun, so the list is written
    // only after those begun (and at the run's end).
    const auto toCome = [&](std::size_t from) {
        sheetList_.toCome = static_cast<int>(plan.size() - from);
        sheetList_.toComeNames.clear();
        const std::size_t room = static_cast<std::size_t>(std::max(0, SheetDrawingCap - run_.sheets));
        for (std::size_t i = from; i < plan.size() && i - from < room; ++i)
            sheetList_.toComeNames.push_back(CutUtf8(StrToUtf8Bytes(layoutName(plan[i])), kFileNameMaxBytes));
    };
    toCome(0);
    if (!plan.empty()) ListSheets();
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const TSheetEnd end = sheet(SheetNamePart(layoutName(plan[i])), plan[i].ft, plan[i].ln);
        if (end == TSheetEnd::Stopped) {
            toCome(i);  // this one and the later ones were never made
            return;
        }
        if (end == TSheetEnd::Passed) continue;
        toCome(i + 1);
        ListSheets();
        // Once stopped, no later sheet is begun.
        if (EscFileExists() || StopSignalled()) return;
    }
    toCome(plan.size());
}

void TForm1::ListSheets()
{
    sheetList_.leftOut = run_.leftOut - run_.leftOutNoMemory - run_.leftOutNoName;
    sheetList_.leftOutNoMemory = run_.leftOutNoMemory;
    sheetList_.leftOutNoName = run_.leftOutNoName;
    sheetList_.tooDeep = run_.tooDeep;
    sheetList_.cutShort = DxfCutShort;
    sheetList_.endedNoMemory = run_.endedEarly == TConversionBounds::TEarlyEnd::NoMemory;
    // Once stopped, no file is written any more: the stop is what the run says.
    if (WriteSheetList(ExeFolder / kSheetListFile, sheetList_) || sheetListFailed_ || StopSignalled()) return;
    // Said once, and whatever the run's code: the sheets it writes are not
    // named in the window, nor are the counts of what the drawings lack.
    sheetListFailed_ = true;
    ListLine = SubFailureLine("cannot write the list of the sheet drawings (the window cannot name them)",
                             ExeFolder / kSheetListFile);
}
