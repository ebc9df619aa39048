#include "sub/Form1.h"

#include <algorithm>
#include <new>
#include <set>
#include <string>
#include <system_error>

#include "common/Encoding.h"
#include "common/Files.h"
#include "common/RunState.h"
#include "common/Strings.h"
#include "common/TextCleaners.h"
#include "dxfread/DxfColorTable.h"
#include "dxfread/DxfModel.h"
#include "platform/ImageFileCopy.h"
#include "sub/ExitCodes.h"
#include "sub/LtypeLog.h"
#include "sub/SheetPlan.h"
#include "sub/SubFailure.h"

using LoadUnit::DXFmodel;

namespace {

// A path text of the DXF model (UTF-16) as a path of this machine.
std::filesystem::path NativeName(const std::u16string& s) { return std::filesystem::path(StrToUtf8Bytes(s)); }

// The block the reader itself adds second, the leaders' default arrow, which
// no file fills.
constexpr int kDefaultArrowBlock = 1;

// Whether the drawings of this run receive an entity the file gave: one of
// model space (a kind only counted too: the note names it), or, with the
// layouts on, one that a sheet draws. Blocks nothing places add none.
bool DrawsAnEntity(const LoadUnit::TDXFmodel& model, bool sheets)
{
    const auto& e = model.EntityInfo;
    if (!e.eElse.empty() || e.eElseMore > 0) return true;
    if (std::any_of(e.eNo.begin(), e.eNo.end(), [](const LoadUnit::TDXFEntTypeField& t) { return t.et >= 0; }))
        return true;
    if (!sheets) return false;
    const auto& blocks = model.BlockInfo.Block;
    for (const TPlannedSheet& sheet : SheetPlan(model)) {
        const int b = SheetBlock(model, sheet);
        if (b >= 0 && b != kDefaultArrowBlock && b < static_cast<int>(blocks.size()) &&
            !blocks[static_cast<std::size_t>(b)].mem.eNo.empty())
            return true;
    }
    return false;
}

}  // namespace

void TForm1::Proc(const std::filesystem::path& src, const std::filesystem::path& dst)
{
    DxfCutShort = false;
    DxfEntitiesCut = 0;
    LeftOut = TLeftOutNote{};
    unclosedHatches_.clear();
    cutHatches_.clear();
    lacks_ = TDrawingLacks{};
    missingInsertsWritten_.clear();
    unbuiltDimsWritten_.clear();
    dimsPastBoundWritten_.clear();
    cycleCutsWritten_.clear();
    nonFiniteWritten_.clear();
    noNumberWritten_.clear();
    emptyPatternsWritten_.clear();
    droppedItemsWritten_ = 0;
    limitHatches_.clear();
    drawingHatchNotes_.clear();
    FailCode = kExitNotWritten;
    FailLine.clear();
    if (!FileExistsB(src)) {
        Fail(kExitNoSource, src);
        return;
    }
    if (LowerStr(Utf8BytesToStr(src.extension().string())) != u".dxf") {
        Fail(kExitNotDxf, src, "source name does not end in .dxf");
        return;
    }
    if (EscFileExists()) {
        Fail(kExitCancelled, ESCfile);
        return;
    }
    try {
        ProcFileMaking(u"[DXF FILE READING -> Buffer]");
        ProcConvert(src, dst);
        return;
    } catch (const std::bad_alloc&) {
        Fail(kExitNotWritten, src, "not enough memory to convert");
        run_.endedEarly = TConversionBounds::TEarlyEnd::NoMemory;
    } catch (...) {
        Fail(kExitInternalError, src);
        run_.endedEarly = TConversionBounds::TEarlyEnd::Error;
    }
    // Nothing half-made stays: the writer leaves no partial file, and the
    // documents are emptied for the end of the run.
    LoadUnit::FreeDXFmodel();
    modelTree_ = TModelTreeCopy{};
    if (JWW1) JwwDataFree(*JWW1);
}

void TForm1::LoadFailed(const std::filesystem::path& src)
{
    using F = LoadUnit::TDXFmodel::TLoadFault;
    switch (DXFmodel->LoadFault) {
    case F::Unreadable: Fail(kExitNoSource, src, "cannot read the source file"); break;
    case F::NotRegular: Fail(kExitNoSource, src, kSourceNotRegular); break;
    case F::Binary: Fail(kExitBinaryDxf, src); break;
    case F::NoMemory: Fail(kExitNotWritten, src, "not enough memory to read the source"); break;
    case F::Stopped:
        // The cancel file stops the reading as a signal does; the window's
        // cancel is said as such.
        if (FileExistsB(ESCfile))
            Fail(kExitCancelled, ESCfile);
        else
            Fail(kExitCancelled, src, "stopped while reading the source");
        break;
    case F::None:
    case F::NotText: Fail(kExitNotDxf, src); break;
    }
    LoadUnit::FreeDXFmodel();
}

void TForm1::ProcConvert(const std::filesystem::path& src, const std::filesystem::path& dst)
{
    // One budget for all the drawings of this run, however it ends; what
    // is left stays readable afterwards.
    run_ = TConversionBounds{};
    sheetList_ = TSheetList{};
    run_.on = true;
    run_.workLeft = PaperWorkBudget;
    std::error_code size;
    const std::uintmax_t dxfBytes = std::filesystem::file_size(src, size);
    run_.bytesCap = ConversionOutputBytes(size ? 0 : dxfBytes, OutputBytesFloor);
    run_.bytesLeft = run_.bytesCap;
    struct TRunEnd {
        TConversionBounds& run;
        ~TRunEnd() { run.on = false; }
    } runEnd{run_};

    JwwDataFree(*JWW1);
    JWS->DataFree();
    JWS->BindImageInit();
    JWC->DataFree();
    JWK->DataFree();

    LoadUnit::InitDXFColorTable();
    usercol = 0;
    LoadUnit::CreateDXFmodel();
    DXFmodel->crvlin = crvlin;
    DXFmodel->JwwVer = cb12 != 0 ? 1 : 0;
    // A file that cannot be read gives no drawing at all: an empty drawing
    // would be reported to the user as a converted file.
    if (!DXFmodel->LoadDXF(src, dst)) {
        LoadFailed(src);
        return;
    }
    DxfCutShort = DXFmodel->CutShort;
    DxfEntitiesCut = DXFmodel->EntitiesCut;
    LeftOut = LeftOutOf(*DXFmodel);
    // Cut before anything the drawings would show, whether the cut falls
    // inside a section or between two: they would be empty, said as a file
    // that holds none. A whole file may hold nothing to draw.
    if ((DxfCutShort || DXFmodel->EndsUnmarked) && !DrawsAnEntity(*DXFmodel, !cb5)) {
        Fail(kExitNotDxf, src, kCutBeforeEntitiesCause);
        LoadUnit::FreeDXFmodel();
        return;
    }
    if (EscFileExists()) {
        Fail(kExitCancelled, ESCfile);
        LoadUnit::FreeDXFmodel();
        return;
    }

    ProcFileMaking(u"[DXF LTYPE TABLE Setting]");
    const std::filesystem::path ltypeLog = ExeFolder / "ltype.log";
    // A log past its bound is not read: this run's lines start it afresh.
    if (!FileExistsB(ltypeLog) || !ListBox1.LoadFromFile(ltypeLog, kLtypeLogFileBytes)) ListBox1.Lines.clear();
    // A log that cannot be saved only costs the editor its import.
    if (AddLtypeLogLines(ListBox1.Lines, DXFmodel->TableInfo.Ltype)) ListBox1.SaveToFileUtf8(ltypeLog);
    LtpTable2making();

    DestinationTaken = false;
    bool modelWritten = false;
    try {
        modelWritten = Proc1(dst, 0, -1);
    } catch (const std::bad_alloc&) {
        // Not written, said as such; the memory is given back.
        JwwDataFree(*JWW1);
        drawingFault_ = TDrawingFault::NoMemory;
    }
    if (!modelWritten && !DestinationTaken) {
        if (EscFileExists())
            Fail(kExitCancelled, ESCfile);
        else if (!run_.noRoom.empty())
            Fail(kExitCannotWrite, dst, "not enough room on the disk for this file");
        else if (run_.modelTooLarge)
            Fail(kExitNotWritten, dst,
                 ("drawing larger than the " + std::to_string(run_.bytesCap) + " bytes one conversion may write")
                     .c_str());
        else if (drawingFault_ == TDrawingFault::NoMemory)
            Fail(kExitNotWritten, dst, "not enough memory for this drawing");
        else if (drawingFault_ == TDrawingFault::NameTooLong)
            Fail(kExitCannotWrite, dst, kNameTooLongCause);
        else
            Fail(kExitCannotWrite, dst);
    }
    // The caller runs the file again under another name, sheets and all.
    if (DestinationTaken) {
        modelTree_ = TModelTreeCopy{};
        LoadUnit::FreeDXFmodel();
        return;
    }

    // The pictures to copy beside the drawing, in the drawing's order. Only
    // the name counts: the copy goes beside the drawing, wherever the DXF
    // file would have it go. Nothing goes beside a model drawing that was
    // not written.
    struct TPictureCopy {
        const LoadUnit::TDXFImageDefField* img;
        std::filesystem::path copy;
    };
    std::vector<TPictureCopy> pictures;
    // Each copy once, in the order the copies come: what the list names.
    std::vector<std::filesystem::path> copies;
    if (modelWritten) {
        std::set<std::filesystem::path> named;
        for (const LoadUnit::TDXFImageDefField& img : DXFmodel->ImgDefInfo.ImgDef) {
            if (img.sfnam.empty() || img.dfnam.empty()) continue;
            const std::u16string name = GetFileNameExt(img.dfnam);
            if (name.empty() || name == u"." || name == u"..") continue;
            pictures.push_back({&img, dst.parent_path() / NativeName(name)});
            if (named.insert(pictures.back().copy).second) copies.push_back(pictures.back().copy);
        }
    }
    // From copies[from] on, as the list names them.
    std::size_t listedFrom = 0;
    const auto listPicturesFrom = [&](std::size_t from) {
        listedFrom = from;
        sheetList_.picturesToCome = static_cast<int>(copies.size() - from);
        sheetList_.picturesToComeNames.clear();
        for (std::size_t i = from; i < copies.size() && i - from < kPicturesToComeListed; ++i)
            sheetList_.picturesToComeNames.push_back(copies[i].filename().string());
        ListSheets();
    };
    // Named before the sheets: a run that dies among them copies none.
    if (!copies.empty()) listPicturesFrom(0);

    // Nothing goes beside a model drawing that was not written: a run
    // without its destination leaves no file at all, so that what it made
    // need not be named as left behind.
    if (!cb5 && modelWritten) ProcSheets(dst);

    modelTree_ = TModelTreeCopy{};
    // Cancelled during the sheets (or before them): the run ends as
    // cancelled, whatever was put in place before.
    if (EscFileExists()) {
        run_.cancelled = true;
        LoadUnit::FreeDXFmodel();
        return;
    }

    ProcFileMaking(u"[IMAGE FILE Copy]");
    // The names come from the drawing: only pictures are copied, within
    // bounds, and a copy that stops leaves nothing behind.
    TImageCopyBudget budget;
    budget.freeBytes = FreeBytes;
    const auto cancelled = [this] { return EscFileExists(); };
    // Every picture is judged on its own: one the disk has no room for
    // leaves room for a smaller one after it, and a later one may be past
    // a bound, which the note names. What came to lie beside the drawing
    // since the name was chosen (an output drawing, another program's file)
    // stays.
    std::size_t reached = 0;  // copies begun
    for (const TPictureCopy& picture : pictures) {
        const std::filesystem::path& copy = picture.copy;
        if (reached < copies.size() && copies[reached] == copy) {
            // Past the names listed: the next ones are named.
            if (reached == listedFrom + kPicturesToComeListed) listPicturesFrom(reached);
            ++reached;
        }
        const TImageCopyResult r = CopyImageFile(LocalPath(picture.img->sfnam), copy, budget, cancelled);
        // Cancelled during a copy: as when cancelled before the copies.
        if (r == TImageCopyResult::Cancelled) {
            run_.cancelled = true;
            LoadUnit::FreeDXFmodel();
            return;
        }
        switch (r) {
        // Refused for room, or while written (a file-size limit, a disk
        // that filled since its room was measured): the drawing names a
        // picture that is not there.
        case TImageCopyResult::NoRoom:
        case TImageCopyResult::Failed:
            if (run_.picturesNotWritten++ < static_cast<int>(kPicturesNotWrittenNamed))
                run_.picturesNotWrittenNamed.push_back(copy);
            else if (run_.pictureNotWrittenMore.empty())
                run_.pictureNotWrittenMore = copy;
            break;
        case TImageCopyResult::TooLarge:
        case TImageCopyResult::OverBudget:
            LeftOut.AddPicturePastBound(GetFileNameExt(picture.img->sfnam));
            break;
        default:
            break;
        }
    }
    // The copies are over: none is to come (the run's end writes the list).
    sheetList_.picturesToCome = 0;
    sheetList_.picturesToComeNames.clear();
    LoadUnit::FreeDXFmodel();

    WriteOrDeleteLog(ExeFolder / "ltype0.log", LtypeOut);
    WriteOrDeleteLog(ExeFolder / "layer.log", LayerOut);
}

void TForm1::WriteOrDeleteLog(const std::filesystem::path& path, const std::u16string& text)
{
    if (text.empty()) {
        DeleteFileB(path);
        return;
    }
    TTextLines log;
    log.Lines.push_back(text);
    log.SaveToFileUtf8(path);
}
