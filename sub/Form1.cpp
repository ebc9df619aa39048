#include "sub/Form1.h"

#include "common/Files.h"
#include "common/RunState.h"
#include "common/SettingsFileName.h"
#include "draw/GraContext.h"
#include "dxfread/DxfModel.h"
#include "jwother/JwcDefaults.h"
#include "platform/RegularFile.h"
#include "platform/StopSignals.h"
#include "sub/ExitCodes.h"
#include "sub/SheetList.h"
#include "sub/SubFailure.h"

#include <string>
#include <system_error>

namespace {

// A destination in any form (a file, a folder, even a dangling link) is
// never replaced.
bool PathTaken(const std::filesystem::path& p)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

}  // namespace

void TForm1::FormCreate()
{
    SetStartupProgramValues();  // ExeFolder and AppTitle
    ReadSettingsFile(ExeFolder / kSettingsFileName);
    TColorTables::OpenTblFile(ExeFolder / "color.tbl");
    TLtypeTables::OpenTblFile(ExeFolder / "ltype.tbl");
    ESCfile = ExeFolder / "escfile.dat";
    ProcFile = ExeFolder / "procfile.dat";
    // No drawing context until a viewing host makes one; a conversion
    // draws nothing.
    GraDrawCtx.reset();
    JwInit();
    SetStartupViewValues();
    CrvNo = 1;
    LoadUnit::FreeDXFmodel();
    FontList.reset();
    fontIndex_.clear();
    zp = T3DPoint{0, 0, 0};
    asa.assign(5, 0.0);
    ada.assign(5, 0.0);
}

int TForm1::FormShow(const std::vector<std::filesystem::path>& args)
{
    LtypeOut.clear();
    LayerOut.clear();
    FailCode = kExitNotWritten;
    FailLine.clear();
    ListLine.clear();
    DrawingWritten = false;
    ModelWritten = false;
    // An empty name is no file at all: it is told as a wrong argument, not as
    // a destination that cannot be written.
    if (args.size() != 2 || args[0].empty() || args[1].empty()) {
        FailLine = kSubUsage;
        FailLine.pop_back();
        return FailCode = kExitUsage;
    }
    // The list is this run's from its start: one an earlier run left would
    // pass its sheets and counts off as this run's.
    run_ = TConversionBounds{};
    DxfCutShort = false;
    DxfEntitiesCut = 0;
    sheetList_ = TSheetList{};
    sheetListFailed_ = false;
    ListSheets();
    const std::filesystem::path& src = args[0];
    const std::filesystem::path& dst = args[1];
    const std::filesystem::path settings = ExeFolder / kSettingsFileName;
    // A pipe or a device there was never read (it could block or never end):
    // converting with the defaults would pass them off as the user's.
    if (RefuseInput(settings, kExitNoSettings, "settings file is not a regular file")) return FailCode;
    // Read as a drawing, a pipe would hold the run in its open and a device
    // would fill the memory.
    if (RefuseInput(src, kExitNoSource, kSourceNotRegular)) return FailCode;
    if (PathTaken(dst)) return Fail(kExitDestinationExists, dst);
    const std::filesystem::path folder = dst.parent_path().empty() ? std::filesystem::path(".") : dst.parent_path();
    if (!DirExistsB(folder)) return Fail(kExitNoOutputFolder, folder);
    // Told apart from a cancel while converting: nobody asked this run to stop.
    if (EscFileExists()) return Fail(kExitCancelFileLeft, ESCfile);
    DestinationTaken = false;
    {
        // From now on the cancel file stops the run wherever a stop signal
        // would, not only between entities and passes.
        const TStopFileWatch cancelFile(ESCfile);
        Proc(src, dst);
    }
    ListSheets();
    if (DestinationTaken) return Fail(kExitDestinationExists, dst);
    const bool written = FileExistsB(dst);
    ModelWritten = written;
    // Some drawings are missing although the model drawing was written.
    if (written && run_.cancelled)
        return Fail(kExitCancelled, dst, "cancelled by the cancel file; the drawings written before it stay");
    // An error no step handled, after the model drawing: as a cancel, the
    // run did not end its work.
    if (written && run_.endedEarly == TConversionBounds::TEarlyEnd::Error)
        return Fail(kExitInternalError, dst, "internal error while converting; the drawings written before it stay");
    // A file the disk refused is said first; what the written drawings
    // lack follows it, as it does on a run that wrote everything.
    const std::string lacks = written ? WrittenLackLines(src, dst) : std::string();
    const auto withLacks = [&](TSubExitCode code) {
        if (!lacks.empty()) FailLine += "\n" + lacks;
        return code;
    };
    if (!written && !run_.noRoom.empty()) {
        Fail(kExitCannotWrite, run_.noRoom.front(), "not enough room on the disk for this file");
        return withLacks(kExitCannotWrite);
    }
    // Every file the disk refused beside a written drawing is named: each
    // sheet the disk had no room for, the sheets it refused while written,
    // and the pictures.
    if (written && (!run_.noRoom.empty() || run_.notWritten > 0 || run_.picturesNotWritten > 0)) {
        const std::string why = kCannotWriteWhy;
        std::vector<std::string> lines;
        for (const std::filesystem::path& sheet : run_.noRoom)
            lines.push_back(SubFailureLine("not enough room on the disk for this file", sheet));
        if (run_.notWritten > 0) {
            const std::string cause = run_.notWritten == 1 ? "cannot write the sheet drawing " + why
                                                           : "cannot write " + std::to_string(run_.notWritten) +
                                                                 " sheet drawings " + why + ", the first";
            lines.push_back(SubFailureLine(cause, run_.notWrittenFile));
        }
        // The drawings name the pictures that are missing beside them.
        for (const std::filesystem::path& picture : run_.picturesNotWrittenNamed)
            lines.push_back(SubFailureLine(kPictureNotWrittenWords + why, picture));
        const int more = run_.picturesNotWritten - static_cast<int>(run_.picturesNotWrittenNamed.size());
        if (more > 0) {
            lines.push_back(SubFailureLine("cannot write " + std::to_string(more) + kPicturesNotWrittenWords + why +
                                               ", the first",
                                           run_.pictureNotWrittenMore));
        }
        FailCode = kExitCannotWrite;
        FailLine.clear();
        for (const std::string& line : lines) FailLine += (FailLine.empty() ? "" : "\n") + line;
        return withLacks(kExitCannotWrite);
    }
    if (written) {
        FailLine = lacks;
        if (DxfCutShort) return kExitConvertedCutShort;
        const bool leftOut =
            run_.leftOut > 0 || run_.tooDeep > 0 || LeftOut.cutHatches > 0 || LeftOut.droppedHatches > 0 ||
            LeftOut.limitHatches > 0 || LeftOut.unbuiltDimensions > 0 || LeftOut.PicturesPastBound() ||
            LeftOut.LacksParts() || LeftOut.cellsLeftOut > 0 ||
            run_.endedEarly == TConversionBounds::TEarlyEnd::NoMemory;
        return leftOut ? kExitSheetsLeftOut : kExitConverted;
    }
    if (FailLine.empty()) Fail(FailCode, dst);
    return FailCode;
}

std::string TForm1::WrittenLackLines(const std::filesystem::path& src, const std::filesystem::path& dst) const
{
    std::vector<std::string> lines;
    if (DxfCutShort) {
        std::string cause = SubExitCause(kExitConvertedCutShort);
        if (DxfEntitiesCut > 0) cause += kCutEntitiesWords + std::to_string(DxfEntitiesCut);
        lines.push_back(SubFailureLine(cause, src));
    }
    const int forBounds = run_.leftOut - run_.leftOutNoMemory - run_.leftOutNoName;
    if (forBounds > 0) {
        lines.push_back(SubFailureLine(std::to_string(forBounds) + kSheetsLeftOutWords + " (at most " +
                                           std::to_string(SheetDrawingCap) + " per conversion, each with at most " +
                                           std::to_string(BlockTreeNodeCap) +
                                           " block uses, all within one work budget and " +
                                           std::to_string(run_.bytesCap) + " bytes of output)",
                                       dst));
    }
    if (run_.leftOutNoMemory > 0) {
        lines.push_back(SubFailureLine(
            std::to_string(run_.leftOutNoMemory) + " sheet drawings left out (not enough memory)", dst));
    }
    // Not for a bound of the conversion: the result's own name (its "~N")
    // left the sheet's name no room.
    if (run_.leftOutNoName > 0) {
        lines.push_back(SubFailureLine(std::to_string(run_.leftOutNoName) +
                                           (run_.leftOutNoName == 1 ? " layout" : " layouts") + kLayoutsNoNameWords,
                                       dst));
    }
    // Memory ran out outside a drawing's own making: what was to come after
    // the drawings written is missing, however many of them there were.
    if (run_.endedEarly == TConversionBounds::TEarlyEnd::NoMemory)
        lines.push_back(SubFailureLine(std::string(kEndedNoMemoryWords) +
                                           "; the drawings written stay, the sheets and pictures after them "
                                           "are missing",
                                       dst));
    if (run_.tooDeep > 0) {
        lines.push_back(SubFailureLine(std::to_string(run_.tooDeep) + kSheetsTooDeepWords +
                                           std::to_string(LoadUnit::TDXFmodel::kBlockTreeMaxLevel + 1) + " deep",
                                       dst));
    }
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

TSubExitCode TForm1::Fail(TSubExitCode code, const std::filesystem::path& path, const char* cause)
{
    FailCode = code;
    FailLine = SubFailureLine(cause ? cause : SubExitCause(code), path);
    return code;
}

bool TForm1::RefuseInput(const std::filesystem::path& path, TSubExitCode code, const char* notRegular)
{
    switch (FileKindAt(path)) {
    case TFileKind::Regular: return false;
    case TFileKind::Missing: Fail(code, path); return true;
    case TFileKind::NotRegular: Fail(code, path, notRegular); return true;
    }
    return false;
}

void TForm1::FormClose()
{
    GraDrawCtx.reset();
    JwFine();
    FontList.reset();
    fontIndex_.clear();
    for (TLtypeTable& t : LtpTable) {
        t.dxftransL.clear();
        t.dxftransA.clear();
    }
    MakeLtpTableKeys();
    LtpTable2.clear();
    asa.clear();
    ada.clear();
}

void TForm1::JwInit()
{
    // The old-format defaults come first: the documents copy from them.
    JwcDefaultSet();
    GraInit();
    SetStartupDrawingValues();
    JWW1 = std::make_unique<TJwwData>();
    JWC = std::make_unique<TJwcData>();
    JWK = std::make_unique<TJwkData>();
    JWS = std::make_unique<TJwsData>();
    CreateGraAtt();
    SetStartupFileValues();
    RefFileName.clear();
    GetRefFileName();
    RefFileOpen();

    // The work folder of bound images. A folder that cannot be made is not
    // reported: the documents keep the path regardless.
    const std::filesystem::path temp = ExeFolder / "TEMP";
    if (!DirExistsB(temp)) ForceDirB(temp);
    JWW1->BindImageExp = true;
    JWW1->BindImageExr = true;
    JWW1->BindImageFolder = temp / "";
    JWS->BindImageExp = false;
    JWS->BindImageExr = false;
    JWS->BindImageFolder = JWW1->BindImageFolder;
}

void TForm1::JwFine()
{
    ReleaseRunState();  // UserMojiList emptied, GraAtt freed
    // Only an empty folder goes: one that holds files, ours or the user's, stays.
    if (JWW1) DeleteDirB(JWW1->BindImageFolder);
    JWW1.reset();
    JWC.reset();
    JWK.reset();
    JWS.reset();
}

void TForm1::JwwDataFree(TJwwData& JW)
{
    // The work files go before the list that names them; a conversion binds
    // no images, so both find nothing to delete.
    JW.BindImageDeleteGzFile();
    JW.BindImageDeleteNonGzFile();
    JW.DataFree();
    JW.BindImageInit();
}
