// The run of one file: the outside converter where the file needs it, the
// sub-program, the judgement and the clean-up of the scratch copies. The
// result counts as converted only when the sub-program ended normally with
// code 0, 7 for a DXF file cut short, 14 for sheets left out or 12 for a
// sheet or picture the disk refused, and the destination is there; the main
// program never deletes it.

#include "main/BatchRun.h"

#include "common/DatFile.h"
#include "common/Files.h"
#include "common/TextCleaners.h"
#include "main/ExchangeFiles.h"
#include "main/Form1.h"
#include "main/SheetDrawingFiles.h"
#include "main/SubReasons.h"
#include "platform/AtomicFileWriter.h"
#include "platform/DiskSpace.h"
#include "platform/RegularFile.h"
#include "sub/ExitCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The exit of a program whose window was gone before it could start.
constexpr int kChildOrphaned = 127;

QString PathQ(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Programs get their arguments as UTF-8 texts: a name in another encoding
// would reach them as some other name.
bool SurvivesAsText(const std::filesystem::path& p) { return PathQ(p).toStdString() == p.string(); }

std::string ExtLower(const std::filesystem::path& p)
{
    std::string ext = p.extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return ext;
}

// Whether the sub-program's lines say that its DXF file ends before its
// first entity.
bool SaysCutBeforeEntities(const std::vector<std::u16string>& lines)
{
    const std::u16string cause = QString::fromLatin1(kCutBeforeEntitiesCause).toStdU16String();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::u16string& l) { return l.find(cause) != std::u16string::npos; });
}

// More digits than a count of entities can have is no count.
constexpr std::size_t kCountDigitsMax = 18;

// The line of a DXF file cut short, with the number of the entities its
// end cut that the sub-program's line gives.
std::u16string CutShortReason(const std::vector<std::u16string>& lines)
{
    const std::u16string words = QString::fromLatin1(kCutEntitiesWords).toStdU16String();
    for (const std::u16string& l : lines) {
        const std::size_t at = l.find(words);
        if (at == std::u16string::npos) continue;
        const std::size_t from = at + words.size();
        std::size_t end = from;
        while (end < l.size() && end - from < kCountDigitsMax && l[end] >= u'0' && l[end] <= u'9') ++end;
        if (end > from) return kDxfCutEntitiesStart + l.substr(from, end - from) + kDxfCutEntitiesEnd;
    }
    return kDxfCutShort;
}

}  // namespace

bool TBatchRun::FolderTakesFiles(const std::filesystem::path& file)
{
    // The very way the sub-program writes: a temporary file beside the
    // destination, gone again when the probe goes.
    if (AtomicFileWriter(file).Open()) return true;
    file_.reasons.push_back(WriteFailure(file));
    return false;
}

std::u16string TBatchRun::WriteFailure(const std::filesystem::path& file) const
{
    const std::filesystem::path folder = file.parent_path();
    if (!DirExistsB(folder.empty() ? std::filesystem::path(".") : folder))
        return (beside_ ? kSourceFolderMissing : kOutputFolderMissing) + PathTextShown(folder);
    // A folder that takes a file now failed a larger one: past the file-size
    // limit the sub-program shares with us where the disk holds a file that
    // large, else for want of room. One that takes none lacks permission,
    // unless its disk is full.
    const auto room = FreeDiskBytes(folder.empty() ? std::filesystem::path(".") : folder);
    if (AtomicFileWriter(file).Open()) {
        const auto limit = FileSizeLimitBytes();
        return limit && room && DiskHolds(*limit, room) ? kFileSizeLimit : kDiskFull;
    }
    if (room && *room < kDiskRoomMargin) return kDiskFull;
    return (beside_ ? kSourceFolderNotWritable : kOutputNotWritable) + PathTextShown(folder);
}

void TBatchRun::RunProc1()
{
    const bool dwg = ExtLower(file_.S) == ".dwg";
    const bool wanted = dwg ? form_->CheckBox1->isChecked() : form_->CheckBox2->isChecked();
    if (dwg && !wanted) {
        file_.reasons.push_back(kNeedDwgOption);
        FileDone(false);
        return;
    }
    if (!wanted) {
        StartSub(file_.S);
        return;
    }
    file_.kind = dwg ? TConvertKind::Dwg : TConvertKind::Dxf;
    // The converter reads a copy, and only a regular file is copied: on a
    // pipe, a folder or a device, or a file gone since it was dropped, it
    // would run on nothing, and its writing no DXF would be all the user
    // learnt.
    if (const TFileKind kind = FileKindAt(file_.S); kind != TFileKind::Regular) {
        file_.reasons.push_back(kind == TFileKind::Missing ? SubExitReason(kExitNoSource) : kSourceNotRegular);
        FileDone(false);
        return;
    }
    if (!ConverterReady()) {
        ConverterEnded(false, false, -1);
        return;
    }
    StartConverter();
}

void TBatchRun::StartConverter()
{
    // Once cancelled, every later file stops at once; the converter never
    // reads the cancel file, so it is not started.
    if (CancelRequested()) {
        file_.reasons.push_back(CancelReason());
        FileDone(false);
        return;
    }
    const std::filesystem::path& exe = form_->ExeFolder;
    file_.copy = exe / "DWGTMP" / file_.S.filename();
    CopyFileTime(file_.S, file_.copy);  // without a copy the converter writes nothing, which is reported
    file_.convOutput = ConverterOutputFolder(exe, file_.kind) / file_.S.filename();
    file_.convOutput.replace_extension(".dxf");
    // A file left by an earlier run would pass for the converter's work.
    if (!RemoveStale(file_.convOutput)) {
        file_.reasons.push_back(kStaleConverterOutput + PathTextShown(file_.convOutput));
        FileDone(false);
        return;
    }
    const int version = (file_.kind == TConvertKind::Dwg ? form_->ComboBox9 : form_->ComboBox10)->currentIndex();
    const std::filesystem::path program = std::filesystem::absolute(LocalPath(form_->Edit2->text().toStdU16String()));
    SetStatus(kConverterStatus);
    StartProcess(program, ConverterArguments(exe, file_.kind, version), TStage::Converter);
}

void TBatchRun::ConverterEnded(bool started, bool normal, int code)
{
    if (!started) {
        // A file that is there but would not start is no missing file; a
        // field left blank, or at its prompt, names none.
        const std::u16string text = form_->Edit2->text().toStdU16String();
        if (DelBlank(text).empty() || text == TDatValues::Defaults({}).odapath)
            file_.reasons.push_back(kNoConverterNamed);
        else
            file_.reasons.push_back((FileExistsB(LocalPath(text)) ? kCannotRunConverter : kNoConverter) + text);
        // A DXF can still be converted as it is; a DWG cannot.
        if (file_.kind == TConvertKind::Dxf)
            StartSub(file_.S);
        else
            FileDone(false);
        return;
    }
    if (file_.cancelled) {
        file_.reasons.push_back(CancelReason());
        FileDone(false);
        return;
    }
    // The converter's own word on its failure; a converter that wrote its
    // output has not failed, whatever its code.
    if (!normal) {
        file_.reasons.push_back(kConverterCrashed);
        LogErrorTail();
        FileDone(false);
        return;
    }
    if (!FileExistsB(file_.convOutput)) {
        file_.reasons.push_back(kNoConverterOutput);
        if (code != 0) file_.reasons.push_back(kConverterCode + QString::number(code).toStdU16String());
        LogErrorTail();
        FileDone(false);
        return;
    }
    StartSub(file_.convOutput);
}

void TBatchRun::LogErrorTail()
{
    for (const std::u16string& line : errors_.Lines()) file_.reasons.push_back(u"　　" + line);
}

void TBatchRun::StartSub(const std::filesystem::path& source)
{
    if (!SurvivesAsText(source) || !SurvivesAsText(file_.D)) {
        file_.reasons.push_back(kUndecodableName);
        FileDone(false);
        return;
    }
    file_.subSource = source;
    SetStatus(kBusyStatus);
    file_.temporaries = WriterTemporaries(file_.D.parent_path());
    const std::filesystem::path& exe = form_->ExeFolder;
    for (const char* log : {"ltype.log", "ltype0.log", "layer.log"}) DeleteFileB(exe / log);
    file_.sheetListFresh = RemoveStale(exe / kSheetListFile);
    // The probe is made before the run, on the clock the sheets will get;
    // without it (a folder that takes no file) the window's own clock less
    // the steps of the coarsest file system serves.
    file_.runStart = FolderTimeNow(file_.D).value_or(std::filesystem::file_time_type::clock::now() - kFileTimeSteps);
    StartProcess(exe / "BrevantonSub", {PathQ(source), PathQ(file_.D)}, TStage::Sub);
    // A sub-program started after the cancel gets the same grace as one
    // that was running when it came.
    if (CancelRequested()) CancelRunning();
}

void TBatchRun::SubEnded(bool started, bool normal, int code)
{
    // Killed on its way, the sub-program may have left its writers'
    // temporary files; those it made go, and a sheet it was writing is
    // named as not written.
    std::vector<std::filesystem::path> unfinishedSheets;
    if (started && !normal) {
        for (const std::string& name : RemoveNewWriterTemporaries(file_.D.parent_path(), file_.temporaries)) {
            const std::filesystem::path sheet = file_.D.parent_path() / name;
            if (sheet != file_.D && ExtLower(sheet) == ".jww") unfinishedSheets.push_back(sheet);
        }
    }
    // The drawings of its sheets, written whatever became of the run, as
    // it says; a list that could not be removed before the run is not its.
    const std::filesystem::path list = form_->ExeFolder / kSheetListFile;
    std::optional<TSheetList> listed;
    if (file_.sheetListFresh) {
        listed = ReadSheetList(list, file_.D.parent_path());
        DeleteFileB(list);
        if (listed) {
            for (const std::filesystem::path& sheet : listed->written)
                if (WrittenSince(sheet, file_.runStart)) file_.sheets.push_back(sheet);
        }
    }
    // A run that ended by itself made its list at its start, unless it was
    // only called wrongly.
    if (started && (!file_.sheetListFresh || (normal && !listed && code != kExitUsage))) file_.sheetsUnlisted = true;
    // Another program took the name while the file ran: the file runs again
    // under the next free name, once.
    if (started && normal && code == kExitDestinationExists && !file_.renamed && !CancelRequested()) {
        file_.renamed = true;
        if (const auto next = EdabanFileName(file_.D, options_.EdabanLimit).name) {
            file_.D = *next;
            Log(kRetryNextName);
            StartSub(file_.subSource);
            return;
        }
    }
    const bool written = FileExistsB(file_.D);
    // A file under the name that another program put there is not ours.
    file_.written = written && !(started && normal && code == kExitDestinationExists);
    // Every line the sub-program's error output still holds: the note of
    // what the drawing lacks comes after its other lines.
    const std::vector<std::u16string> errorLines = errors_.Lines(static_cast<int>(kErrorTailBytes));
    // Code 12 with the model drawing there: a sheet (or another file beside
    // it) was refused, the drawing is converted without it.
    const bool converted = code == kExitConverted || code == kExitConvertedCutShort ||
                           code == kExitSheetsLeftOut || code == kExitCannotWrite;
    if (started && normal && converted && written) {
        if (code == kExitConvertedCutShort || (listed && listed->cutShort))
            file_.reasons.push_back(CutShortReason(errorLines));
        if (code == kExitCannotWrite) {
            const std::vector<std::filesystem::path> refused = listed ? listed->notWritten : TSheetList{}.notWritten;
            // The pictures go beside the drawing: which the disk refused.
            auto pictures = PicturesNotWrittenReason(errorLines);
            if (refused.empty() && !pictures) file_.reasons.push_back(kSomeFileNotWritten);
            for (const std::filesystem::path& sheet : refused)
                file_.reasons.push_back(kSheetNotWritten + PathTextShown(sheet));
            if (pictures) file_.reasons.push_back(std::move(*pictures));
            // Judged by the file that was refused: a sheet past a file-size
            // limit may fail where the smaller model drawing did not.
            file_.reasons.push_back(WriteFailure(refused.empty() ? file_.D : refused.front()));
        }
        if (listed) {
            for (std::u16string& line : SheetCountReasons(*listed)) file_.reasons.push_back(std::move(line));
            // Memory that ended the run between the sheets left later ones unmade.
            if (auto line = SheetsNotMadeReason(*listed, 0)) file_.reasons.push_back(std::move(*line));
            if (auto line = PicturesNotCopiedReason(*listed, file_.D.parent_path()))
                file_.reasons.push_back(std::move(*line));
        } else if (code == kExitSheetsLeftOut) {
            // Without the list, the sub-program's own lines give the counts.
            for (std::u16string& line : SheetsLackReasons(errorLines)) file_.reasons.push_back(std::move(line));
        }
        if (file_.sheetsUnlisted) file_.reasons.push_back(kSheetsUnlisted);
        // What the drawing lacks, as the sub-program's note says.
        for (std::u16string& line : LeftOutReasons(errorLines)) file_.reasons.push_back(std::move(line));
        FileDone(true);
        return;
    }
    // The cancel file lives from the cancel to the end of the batch: a
    // program that stopped on it, or was stopped, was cancelled.
    const bool cancelled = CancelRequested();
    const std::filesystem::path sub = form_->ExeFolder / "BrevantonSub";
    const bool folderGone = !DirExistsB(file_.D.parent_path().empty() ? std::filesystem::path(".") : file_.D.parent_path());
    if (!started)
        file_.reasons.push_back((FileExistsB(sub) ? kSubNotStarted : kNoSubProgram) + PathTextShown(sub));
    else if (cancelled && (!normal || code == kExitCancelled || code == kExitCancelFileLeft))
        file_.reasons.push_back(CancelReason());
    // A stop signal it got itself, not through the window (code 13 is the
    // cancel file's, which only the window writes, or a signal's).
    else if (normal && code == kExitCancelled)
        file_.reasons.push_back(kStoppedBySignalReason);
    else if (!normal)
        file_.reasons.push_back(kSubCrashed);
    else if (code == kExitConverted)
        file_.reasons.push_back(kNoResult);
    // Cut before its first entity: an empty drawing, not written.
    else if (code == kExitNotDxf && SaysCutBeforeEntities(errorLines))
        file_.reasons.push_back(kDxfCutBeforeEntities);
    // The sub-program cannot tell a folder removed under it from a full
    // disk or a locked folder; the folder as it is now can.
    else if (code == kExitCannotWrite || (code == kExitNoOutputFolder && folderGone))
        file_.reasons.push_back(WriteFailure(file_.D));
    else
        file_.reasons.push_back(SubExitReason(code));
    // A run that ended after writing its drawing names the sheets it did
    // not write, as a converted one does, and counts those it left out;
    // before the drawing no sheet is made.
    if (file_.written) {
        if (listed)
            for (const std::filesystem::path& sheet : listed->notWritten)
                file_.reasons.push_back(kSheetNotWritten + PathTextShown(sheet));
        for (const std::filesystem::path& sheet : unfinishedSheets)
            file_.reasons.push_back(kSheetNotWritten + PathTextShown(sheet));
        if (listed) {
            for (std::u16string& line : SheetCountReasons(*listed)) file_.reasons.push_back(std::move(line));
            // Those it never came to: without them, the sheets written would
            // read as the whole drawing.
            if (auto line = SheetsNotMadeReason(*listed, unfinishedSheets.size()))
                file_.reasons.push_back(std::move(*line));
            // The pictures it never copied, which the drawing names all the same.
            if (auto line = PicturesNotCopiedReason(*listed, file_.D.parent_path()))
                file_.reasons.push_back(std::move(*line));
        }
    }
    if (file_.sheetsUnlisted) file_.reasons.push_back(kSheetsUnlisted);
    FileDone(false);
}

void TBatchRun::FileDone(bool converted)
{
    // The copy under the very name it was given, and the converter's output.
    if (!file_.copy.empty()) DeleteFileB(file_.copy);
    if (!file_.convOutput.empty()) DeleteFileB(file_.convOutput);

    // Only a file that is there is named: a failed run wrote none.
    if (file_.written) Log(u"→ " + PathTextShown(file_.D));
    Log(std::u16string(u"　…… ") + (converted ? kConverted : kFailed));
    for (const std::filesystem::path& sheet : file_.sheets) Log(kSheetDrawing + PathTextShown(sheet));
    for (const std::u16string& reason : file_.reasons) Log(reason);
    ShowLog("ltype0.log", u"　認識出来ない線種名がありました（実線その他として変換）");
    ShowLog("layer.log", u"　以下レイヤを非表示にしました");
    // The next file starts from the event loop, not from inside the signal
    // that ended this one.
    QMetaObject::invokeMethod(this, [this] { NextFile(); }, Qt::QueuedConnection);
}

void TBatchRun::ShowLog(const char* name, const char16_t* heading)
{
    const std::filesystem::path path = form_->ExeFolder / name;
    std::u16string text = ReadLogText(path);
    // The sub-program ends each name with "、"; on the page it stands
    // between the names only.
    if (text.ends_with(u'、')) text.pop_back();
    if (!text.empty()) {
        Log(heading);
        Log(u"　　" + text);
    }
    DeleteFileB(path);
}

void TBatchRun::StartProcess(const std::filesystem::path& program, const QStringList& args, TStage stage)
{
    stage_ = stage;
    graceStep_ = 0;
    proc_ = std::make_unique<QProcess>();
    QProcess* p = proc_.get();
    p->setProgram(PathQ(program));
    p->setArguments(args);
    // Nothing to read, and whatever they print is not kept.
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    // Its error output is read as it comes, keeping only its end; the
    // sub-program's lines lose the source they end with, which the page
    // names above them.
    if (stage == TStage::Sub && !args.isEmpty())
        errors_.ClearForSource(std::filesystem::path(args.front().toStdString()));
    else
        errors_.Clear();
    connect(p, &QProcess::readyReadStandardError, this, [this, p] { errors_.Append(p->readAllStandardError()); });
    // A group of its own: whatever it starts (a wrapper script's worker)
    // ends with it. It also ends when the window ends without ending it (a
    // kill, a crash): the sub-program stops on SIGTERM as on a cancel and
    // removes its temporary files; the converter is killed, as on Esc.
    const pid_t window = ::getpid();
    const int deathSignal = stage == TStage::Sub ? SIGTERM : SIGKILL;
    p->setChildProcessModifier([window, deathSignal] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, deathSignal);
        // The window may have gone before the request was made.
        if (::getppid() != window) ::_exit(kChildOrphaned);
    });
    connect(p, &QProcess::finished, this,
            [this, p](int code, QProcess::ExitStatus status) {
                errors_.Append(p->readAllStandardError());
                ProcessEnded(p, true, status == QProcess::NormalExit, code);
            });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) ProcessEnded(p, false, false, -1);
    });
    p->start();
}

void TBatchRun::ProcessEnded(QProcess* process, bool started, bool normal, int code)
{
    if (process != proc_.get() || stage_ == TStage::Idle) return;
    const TStage stage = stage_;
    stage_ = TStage::Idle;
    grace_.stop();
    // The process object goes once its signal has returned.
    QMetaObject::invokeMethod(
        this,
        [this, stage, started, normal, code] {
            proc_.reset();
            if (stage == TStage::Converter)
                ConverterEnded(started, normal, code);
            else
                SubEnded(started, normal, code);
        },
        Qt::QueuedConnection);
}

void EndGroup(QProcess& process, int signal)
{
    const qint64 pid = process.processId();
    if (pid <= 0) return;
    // The group is the program's own (see StartProcess); the group may be
    // gone before its leader is reaped, then the leader alone is left.
    if (::kill(-static_cast<pid_t>(pid), signal) != 0) ::kill(static_cast<pid_t>(pid), signal);
}

void TBatchRun::CancelRunning()
{
    if (!proc_ || stage_ == TStage::Idle) return;
    if (stage_ == TStage::Converter) {
        file_.cancelled = true;
        EndGroup(*proc_, SIGKILL);
    } else if (!grace_.isActive() && graceStep_ == 0) {
        grace_.start(options_.CancelGrace);
    }
}

void TBatchRun::Stop()
{
    if (!form_) return;
    const bool again = stopped_;
    stopped_ = true;
    if (stopCause_ == TStopCause::None) {
        stopCause_ = TStopCause::Signal;
        Log(kStopSignalLine);
    }
    // Every later step sees it, and so does a sub-program between two of
    // its checks.
    if (!CancelRequested()) ESCfileMaking(form_->ESCfile);
    cancelled_ = true;
    if (!proc_ || stage_ == TStage::Idle) return;  // the next step ends the batch
    if (stage_ == TStage::Converter || again) {
        if (stage_ == TStage::Converter) file_.cancelled = true;
        EndGroup(*proc_, SIGKILL);
        return;
    }
    graceStep_ = 1;
    EndGroup(*proc_, SIGTERM);
    grace_.start(options_.CancelGrace);
}

void TBatchRun::GraceTimeout()
{
    if (!proc_ || stage_ != TStage::Sub) return;
    if (graceStep_ == 0) {
        graceStep_ = 1;
        EndGroup(*proc_, SIGTERM);
        grace_.start(options_.CancelGrace);
    } else {
        EndGroup(*proc_, SIGKILL);
    }
}
