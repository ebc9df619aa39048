// The batch: where the results go, the settings checked and written, the
// file loop and the tidy-up that always follows it; and the tick.

#include "main/BatchRun.h"

#include "common/Files.h"
#include "common/TextCleaners.h"
#include "main/EscKey.h"
#include "main/ExchangeFiles.h"
#include "main/Form1.h"
#include "main/ProgressText.h"
#include "main/Prompts.h"
#include "main/SettingsCheck.h"
#include "main/SubReasons.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>

#include <csignal>

namespace {

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }
std::u16string U(const QString& s) { return s.toStdU16String(); }

}  // namespace

TBatchRun::TBatchRun(TPrompts& prompts, const TKeyState& keys, TBatchOptions options)
    : prompts_(prompts), keys_(keys), options_(options)
{
    grace_.setSingleShot(true);
    connect(&grace_, &QTimer::timeout, this, [this] { GraceTimeout(); });
}

TBatchRun::~TBatchRun()
{
    // A program still running goes with the batch; its end must not reach
    // a batch that is half gone.
    if (proc_) {
        proc_->disconnect(this);
        EndGroup(*proc_, SIGKILL);
        proc_.reset();
    }
}

void TBatchRun::RunProc(TForm1& form)
{
    if (Running() || form.FList.empty()) return;
    // Only the held lock lets a batch run: another window's batch in this
    // program folder may be working with its files, and a lock file that
    // cannot be opened could not keep that window out.
    const std::filesystem::path lockFile = form.ExeFolder / kBatchLockFile;
    const TFileLock::TResult lock = lock_.TryLock(lockFile);
    if (lock == TFileLock::TResult::Busy) {
        Refuse(form, {kRefusedOtherBatch});
        prompts_.Message(&form, QMessageBox::Warning, Q(kOtherBatchRunning), QMessageBox::Ok);
        return;
    }
    if (lock != TFileLock::TResult::Locked) {
        // A lock file that is not there could not be made: the folder's own
        // cause (not writable, no room) says what to do.
        std::error_code ec;
        const bool there = std::filesystem::symlink_status(lockFile, ec).type() != std::filesystem::file_type::not_found;
        const std::u16string remedy = there ? std::u16string(kNoBatchLockRemedy) : DatNotSavedCause(form.DatFileName);
        Refuse(form, {kRefusedNoBatchLock + PathText(lockFile), remedy});
        prompts_.Message(&form, QMessageBox::Warning, Q(kNoBatchLock + remedy + u"\n" + PathText(lockFile)),
                         QMessageBox::Ok);
        return;
    }
    // The batch goes where the settings file, as it is now, says: a choice
    // written there since the window read it stands unless the user made
    // another in the window.
    form.TakeChangesOnDisk();
    if (!FindOutputFolder(form)) {
        lock_.Unlock();
        return;
    }

    form_ = &form;
    files_ = form.FList;
    next_ = 0;
    cancelled_ = false;
    holdHintShown_ = false;
    keys_.TakeEscPress();  // a press from before the batch (one that closed a dialog) is no short press
    stopped_ = false;
    stopCause_ = TStopCause::None;
    form.FDroppedDuringBatch.clear();
    form.FDroppedDuringBatchMore = 0;

    DeleteFileB(form.ESCfile);
    DeleteFileB(form.ProcFile);
    tick_ = connect(form.Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    form.Timer1->start(options_.TimerInterval);
    SetStatus(kBusyStatus);

    // Taken again after the folder dialogs, which may have stood a while,
    // so that what a script wrote meanwhile is checked as the user's is.
    form.TakeChangesOnDisk();
    ValidateSettings();
    // Converting with the settings of an earlier run would be worse than
    // converting nothing.
    if (!form.SaveDatFile(form.DatFileName)) {
        form.Timer1->stop();
        const std::u16string cause = DatNotSavedCause(form.DatFileName);
        Refuse(form, {kRefusedDatNotSaved + PathTextShown(form.DatFileName), cause});
        prompts_.Message(&form, QMessageBox::Warning,
                         Q(kDatNotSaved + PathTextShown(form.DatFileName) + u"\n" + cause), QMessageBox::Ok);
        TidyUp();
        return;
    }
    PrepareScratchFolders();

    form.StartLogPage();
    form.EnableInput(false);
    NextFile();
}

void TBatchRun::Refuse(TForm1& form, const std::vector<std::u16string>& lines)
{
    form.StartLogPage();
    for (const std::u16string& line : lines) form.AppendLog(line);
}

bool TBatchRun::FindOutputFolder(TForm1& form)
{
    const auto missing = [&](const QString& folder) {
        Refuse(form, {kRefusedFolderMissing + U(folder)});
        prompts_.Message(&form, QMessageBox::Warning, Q(u"指定したフォルダが見つかりません。\n") + folder,
                         QMessageBox::Ok);
        return false;
    };
    beside_ = false;
    folder_.clear();
    if (form.RadioButton1->isChecked() || form.RadioButton2->isChecked()) {
        // The folders the user's desktop names (XDG user dirs, in the
        // desktop's own language), which need not exist.
        const bool desktop = form.RadioButton1->isChecked();
        const QString place = QStandardPaths::writableLocation(desktop ? QStandardPaths::DesktopLocation
                                                                       : QStandardPaths::DocumentsLocation);
        folder_ = std::filesystem::path(place.toStdString());
        if (place.isEmpty() || !DirExistsB(folder_))
            return MakeOrChooseFolder(form, (desktop ? form.RadioButton1 : form.RadioButton2)->text(), place);
    } else if (form.RadioButton3->isChecked()) {
        beside_ = true;
    } else if (form.RadioButton4->isChecked()) {
        // A blank entry names no folder (it is not the root).
        const std::u16string text = U(form.Edit1->text());
        const std::u16string folder = DelBlank(text).empty() ? text : AddPathDelim(text);
        folder_ = LocalPath(folder);
        if (DelBlank(text).empty()) return missing(Q(folder));
        // A relative name would be taken from wherever the program was
        // started, which the user neither sees nor chose.
        if (!folder_.is_absolute()) {
            Refuse(form, {kRefusedFolderRelative + folder});
            prompts_.Message(&form, QMessageBox::Warning, Q(kRelativeFolderMessage) + Q(folder), QMessageBox::Ok);
            return false;
        }
        if (!DirExistsB(folder_)) return missing(Q(folder));
    } else {
        const auto chosen =
            prompts_.BrowseForFolder(&form, QString::fromUtf16(u"変換後のファイルを保存するフォルダを指定して下さい"),
                                     form.BrowseForFolder2Folder);
        if (!chosen) {
            Refuse(form, {kRefusedNoFolderChosen});
            return false;
        }
        form.BrowseForFolder2Accept(*chosen);
        folder_ = LocalPath(U(form.LabelPreFolder->text()));
    }
    return true;
}

bool TBatchRun::MakeOrChooseFolder(TForm1& form, const QString& choice, const QString& place)
{
    // On a first run the desktop may not be made yet. A folder the system
    // cannot name can only be chosen.
    const QString missing = Q(u"保存先「") + choice + Q(u"」のフォルダが見つかりません。\n") + place;
    const QMessageBox::StandardButton answer =
        place.isEmpty() ? prompts_.Message(&form, QMessageBox::Question, missing + Q(kChooseFolderQuestion),
                                           QMessageBox::Yes | QMessageBox::Cancel)
                        : prompts_.Message(&form, QMessageBox::Question, missing + Q(kMakeFolderQuestion),
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const bool make = answer == QMessageBox::Yes && !place.isEmpty();
    const bool choose = answer == (place.isEmpty() ? QMessageBox::Yes : QMessageBox::No);
    if (make) {
        if (ForceDirB(folder_)) return true;
        Refuse(form, {kRefusedFolderNotMade + U(place)});
        prompts_.Message(&form, QMessageBox::Warning, Q(kFolderNotMade) + place, QMessageBox::Ok);
        return false;
    }
    if (choose) {
        // A folder asked for in place of the missing one is asked for as
        // each time is: the chooser starts at the one chosen last.
        const auto chosen = prompts_.BrowseForFolder(
            &form, QString::fromUtf16(u"変換後のファイルを保存するフォルダを指定して下さい"), form.BrowseForFolder2Folder);
        if (chosen) {
            folder_ = LocalPath(AddPathDelim(U(*chosen)));
            if (DirExistsB(folder_)) {
                form.BrowseForFolder2Accept(*chosen);
                KeepAsNamedFolder(form, *chosen);
                return true;
            }
        }
        Refuse(form, {kRefusedNoFolderChosen});
        return false;
    }
    Refuse(form, {kRefusedFolderMissing + U(place)});
    return false;
}

void TBatchRun::KeepAsNamedFolder(TForm1& form, const QString& folder)
{
    // Kept, the folder is the named one from now on, and the question of the
    // missing folder does not come back; the settings file takes it with
    // this batch.
    if (prompts_.Message(&form, QMessageBox::Question, Q(kKeepFolderQuestion) + folder + Q(kKeepFolderAnswers),
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    form.BrowseForFolder1Accept(folder);
    form.RadioButton4->setChecked(true);
    form.RadioButton1Click();
}

void TBatchRun::ValidateSettings()
{
    form_->Edit3->setText(Q(CheckCurveSegments(U(form_->Edit3->text()))));
    form_->Edit4->setText(Q(CheckHatchSpacing(U(form_->Edit4->text()))));
    form_->Edit5->setText(Q(CheckHatchMaxLines(U(form_->Edit5->text()))));
    form_->Edit6->setText(Q(CheckTinyLineLength(U(form_->Edit6->text()))));
}

bool TBatchRun::ConverterReady() const
{
    const std::u16string text = U(form_->Edit2->text());
    return !DelBlank(text).empty() && FileExistsB(LocalPath(text));
}

void TBatchRun::PrepareScratchFolders()
{
    if (!(form_->CheckBox1->isChecked() || form_->CheckBox2->isChecked()) || !ConverterReady()) return;
    // Both conversions copy their source into "DWGTMP".
    if (!MakeScratchFolder(form_->ExeFolder / "DWGTMP")) {
        form_->CheckBox1->setChecked(false);
        form_->CheckBox2->setChecked(false);
    } else if (!MakeScratchFolder(form_->ExeFolder / "DXFTMP")) {
        form_->CheckBox2->setChecked(false);
    }
}

void TBatchRun::NextFile()
{
    if (!form_) return;
    if (next_ >= files_.size()) {
        TidyUp();
        return;
    }
    if (stopped_) {
        ListNotRun(next_);
        TidyUp();
        return;
    }
    const std::filesystem::path S = files_[next_++];
    if (keys_.EscDown()) {
        Cancel();
        ListNotRun(next_ - 1);
        TidyUp();
        return;
    }
    std::filesystem::path D = beside_ ? S : folder_ / S.filename();
    D.replace_extension(".jww");
    const TEdabanName free = EdabanFileName(D, options_.EdabanLimit);
    // The destination is named once the run has written it.
    Log(PathTextShown(S));

    file_ = TFileRun{};
    file_.S = S;
    // Every name is taken, or none fits: nothing may be handed to the
    // sub-program.
    if (!free.name) {
        file_.reasons.push_back(free.tooLong ? kNameTooLong : kNoFreeName);
        FileDone(false);
        return;
    }
    file_.D = *free.name;
    if (!FolderTakesFiles(file_.D)) {
        FileDone(false);
        return;
    }
    RunProc1();
}

void TBatchRun::TidyUp()
{
    TForm1& form = *form_;
    ListDroppedDuringBatch();
    if ((form.CheckBox1->isChecked() || form.CheckBox2->isChecked()) && ConverterReady()) {
        RemoveScratchFolder(form.ExeFolder / "DWGTMP");
        RemoveScratchFolder(form.ExeFolder / "DXFTMP");
    }
    // The sub-program's work folder, which it removes when it ends; one
    // killed outright leaves it. No sub-program of this folder runs now
    // (the batch lock keeps other windows' out), and only an empty folder
    // goes: a conversion puts nothing there, so a file in it is someone
    // else's.
    RemoveScratchFolder(form.ExeFolder / kSubWorkFolder);
    disconnect(tick_);
    form.Timer1->stop();
    DeleteFileB(form.ESCfile);
    DeleteFileB(form.ProcFile);
    form.EnableInput(true);
    form.statusBar()->clearMessage();  // a notice of the batch's is over with it
    SetStatus(kIdleStatus);
    form_ = nullptr;
    files_.clear();
    lock_.Unlock();
    if (Finished) Finished();
}

void TBatchRun::ListNotRun(std::size_t from)
{
    if (from >= files_.size()) return;
    Log(kNotRunHeading);
    for (std::size_t i = from; i < files_.size(); ++i) Log(u"　" + PathTextShown(files_[i]));
}

void TBatchRun::ListDroppedDuringBatch()
{
    // Refused when they came, with a notice the batch's end wipes: here
    // they stay in sight.
    if (form_->FDroppedDuringBatch.empty()) return;
    Log(kDroppedDuringBatchHeading);
    for (const std::u16string& name : form_->FDroppedDuringBatch) Log(u"　" + name);
    if (form_->FDroppedDuringBatchMore > 0)
        Log(u"　ほか" + QString::number(form_->FDroppedDuringBatchMore).toStdU16String() + u"件");
    form_->FDroppedDuringBatch.clear();
    form_->FDroppedDuringBatchMore = 0;
}

void TBatchRun::Log(const std::u16string& line) { form_->AppendLog(line); }

void TBatchRun::SetStatus(const std::u16string& text)
{
    form_->StatusBar1->setText(Q(text));
    form_->StatusBar1->repaint();
}

void TBatchRun::Timer1Timer()
{
    if (!form_) return;
    form_->Timer1->stop();
    const bool pressed = keys_.TakeEscPress();
    if (keys_.EscDown()) {
        Cancel();
    } else if (pressed && !CancelRequested() && !holdHintShown_) {
        holdHintShown_ = true;
        form_->Notice(kHoldEsc);
    }
    std::u16string line;
    // The progress file is the sub-program's; while the converter runs it
    // holds at most an earlier file's last line.
    if (stage_ != TStage::Converter && ReadProcFileLine(form_->ProcFile, line))
        SetStatus(std::u16string(kBusyStatus) + u" " + ProgressTextShown(line));
    form_->Timer1->start(options_.TimerInterval);
}

bool TBatchRun::CancelRequested() const { return cancelled_ || FileExistsB(form_->ESCfile); }

std::u16string TBatchRun::CancelReason() const
{
    return stopCause_ == TStopCause::Signal ? kStoppedBySignalReason : kCancelledReason;
}

void TBatchRun::Cancel()
{
    if (CancelRequested()) return;
    cancelled_ = true;
    if (stopCause_ == TStopCause::None) stopCause_ = TStopCause::Esc;
    Log(kEscLine);
    ESCfileMaking(form_->ESCfile);
    CancelRunning();
}
