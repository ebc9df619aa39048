#pragma once

// The batch run: the files of one intake go one after the other through the
// outside converter (where needed) and the sub-program, with the results and
// the sub-program's short logs on the log page. It runs on the window's event
// loop as a chain of steps, each ended by a signal (a program ends, the tick
// fires), so the window keeps painting and reading Esc while a file runs and
// nothing ever waits in a loop of its own.

#include "main/Batch.h"
#include "main/ConverterArgs.h"
#include "main/EdabanFileName.h"
#include "main/ErrorTail.h"
#include "main/SubReasons.h"
#include "platform/FileLock.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QProcess;
class TKeyState;

// Sends signal to the process group that process leads.
void EndGroup(QProcess& process, int signal);
class TPrompts;

struct TBatchOptions {
    int TimerInterval = 1000;  // ms between two ticks of Timer1
    // ms a sub-program may go on after the cancel file was written before it
    // is terminated, and again before it is killed.
    int CancelGrace = 5000;
    int EdabanLimit = kEdabanMax;
};

// Texts of the log page and the status bar.
inline constexpr char16_t kEscLine[] = u"[ESC]を押しましたので中断します。";
// The window was told to end (a stop signal: the session's logout, a kill,
// Ctrl+C in its terminal): the line when it comes, and the reason line of
// a file that it, or a stop signal the sub-program got itself, ended.
inline constexpr char16_t kStopSignalLine[] = u"外部からの停止信号を受けましたので中断します。";
inline constexpr char16_t kStoppedBySignalReason[] = u"　外部からの停止信号で中断しました";
// After the batch, the files dropped on the window while it ran: the
// heading, each file on a line of its own after it, and past
// kDroppedDuringBatchNamed of them how many more.
inline constexpr char16_t kDroppedDuringBatchHeading[] = u"変換中にドロップされたため変換しなかったファイル：";
inline constexpr char16_t kConverted[] = u"変換完了";
inline constexpr char16_t kFailed[] = u"変換失敗";
inline constexpr char16_t kNoConverter[] = u"　変換プログラムが見つかりません：";
inline constexpr char16_t kNoConverterNamed[] = u"　変換プログラムが指定されていません（設定の「参照」で指定して下さい）";
inline constexpr char16_t kNeedDwgOption[] = u"　DWGファイルの変換には「DWG変換を行う」の設定が必要です";
inline constexpr char16_t kNoConverterOutput[] = u"　変換プログラムがDXFファイルを出力しませんでした";
inline constexpr char16_t kCannotRunConverter[] = u"　変換プログラムを実行できません：";
inline constexpr char16_t kConverterCode[] = u"　変換プログラムの終了コード：";
inline constexpr char16_t kConverterCrashed[] = u"　変換プログラムが異常終了しました";
inline constexpr char16_t kSourceNotRegular[] =
    u"　元のファイルが通常のファイルではありません（フォルダ、パイプ、デバイスなど）";
inline constexpr char16_t kDxfCutShort[] = u"　DXFファイルが途中で切れていました（切れる前までを変換しました）";
// The same when the end of the file cut entities before their own end,
// which were left out: their number goes between the two parts.
inline constexpr char16_t kDxfCutEntitiesStart[] =
    u"　DXFファイルが途中で切れていました（切れる前までを変換しました。途中で切れた要素";
inline constexpr char16_t kDxfCutEntitiesEnd[] = u"件は除きました）";
// A DXF file that ends before its first entity: the drawing would be empty,
// and is not written, as for an empty file.
inline constexpr char16_t kDxfCutBeforeEntities[] =
    u"　DXFファイルが途中で切れていました（切れる前に要素がなく、図面が空になるため変換しませんでした）";
inline constexpr char16_t kBusyStatus[] = u"変換中です　--　しばらくお待ち下さい";
inline constexpr char16_t kConverterStatus[] = u"変換プログラムを実行中です　--　しばらくお待ち下さい";
inline constexpr char16_t kOtherBatchRunning[] =
    u"このプログラムフォルダでは別のウィンドウの変換が実行中です。\n終わってから実行して下さい。";
// The lines of a batch that does not start, each in place of a log.
inline constexpr char16_t kRefusedOtherBatch[] =
    u"別のウィンドウの変換が実行中のため、変換しませんでした。終わってから実行して下さい。";
inline constexpr char16_t kRefusedFolderMissing[] = u"保存先のフォルダが見つからないため、変換しませんでした：";
inline constexpr char16_t kRefusedFolderNotMade[] = u"保存先のフォルダを作成できなかったため、変換しませんでした：";
inline constexpr char16_t kRefusedNoFolderChosen[] = u"保存先のフォルダが選ばれなかったため、変換しませんでした。";
inline constexpr char16_t kRefusedDatNotSaved[] = u"設定ファイルを保存できないため、変換しませんでした：";
// Asked when the desktop or documents folder is missing, after its name and
// path: yes makes it, no lets the user choose another for this batch.
inline constexpr char16_t kMakeFolderQuestion[] =
    u"\n\nこのフォルダを作成しますか？\n「いいえ」を押すと、保存先のフォルダを選べます。";
// The same when the system names no such folder: yes lets the user choose one.
inline constexpr char16_t kChooseFolderQuestion[] = u"\n\n保存先のフォルダを選びますか？";
inline constexpr char16_t kFolderNotMade[] = u"フォルダを作成できませんでした。\n";
// Asked of the folder chosen in its place, which comes between the two: yes
// makes it the named folder, no keeps it for this batch.
inline constexpr char16_t kKeepFolderQuestion[] = u"選んだフォルダを保存先の「指定フォルダ」にしますか？\n";
inline constexpr char16_t kKeepFolderAnswers[] =
    u"\n\n「はい」を押すと、次回からもこのフォルダに保存します。\n「いいえ」を押すと、今回だけこのフォルダに保存します。";
// A press of Esc let go before the tick saw it cancels nothing; this says why.
inline constexpr char16_t kHoldEsc[] = u"処理を中断する場合は、[ESC]キーを押し続けて下さい。";
// After a cancel, the files the batch did not come to.
inline constexpr char16_t kNotRunHeading[] = u"以下のファイルは変換していません：";
// After the source line of a file that runs again under the next name.
inline constexpr char16_t kRetryNextName[] =
    u"　保存先に同じ名前のファイルが作られたため、次の名前で変換し直します";
// Each paper-space or layout drawing written beside the model drawing.
inline constexpr char16_t kSheetDrawing[] = u"　ペーパー/レイアウト → ";
// The lock file of the program folder cannot be opened: its path follows.
inline constexpr char16_t kNoBatchLock[] = u"ロックファイルを開けないため、変換を実行できません。\n";
// What to do about a lock file that is there but cannot be opened; one that
// could not be made is the program folder's cause (DatNotSavedCause).
inline constexpr char16_t kNoBatchLockRemedy[] = u"ファイルを削除するか、読み取りできるようにして下さい。";
inline constexpr char16_t kRefusedNoBatchLock[] = u"ロックファイルを開けないため、変換しませんでした：";
inline constexpr char16_t kIdleStatus[] = u"※保存先フォルダに同じ名前のファイルが存在する場合は名前に枝番が付きます";

class TBatchRun : public QObject, public TBatch {
public:
    TBatchRun(TPrompts& prompts, const TKeyState& keys, TBatchOptions options = {});
    ~TBatchRun() override;

    void RunProc(TForm1& form) override;
    bool Running() const override { return form_ != nullptr; }

    // Called once a batch that got past its output folder has tidied up.
    std::function<void()> Finished;

    // The tick: a held Esc becomes the cancel request, and the sub-program's
    // progress line goes to the status bar.
    void Timer1Timer();

    // The window is told to end (a stop signal): as with Esc, the running
    // program ends with its group and leaves no half-written file, but at
    // once, and no later file starts. A second call kills what still runs.
    void Stop();

private:
    enum class TStage { Idle, Converter, Sub };

    // What one file went through, for its judgement and its clean-up.
    struct TFileRun {
        std::filesystem::path S;          // the source as the intake gave it
        std::filesystem::path D;          // the destination
        std::filesystem::path copy;       // the source's copy in "DWGTMP"
        std::filesystem::path convOutput; // what the converter is to write
        std::filesystem::path subSource;  // what the sub-program converts
        bool renamed = false;             // D was taken during a run and moved on
        bool written = false;             // D is there after the run, and is the run's
        std::set<std::string> temporaries; // writers' temporary files beside D before the run
        TConvertKind kind = TConvertKind::None;
        bool cancelled = false;           // the converter was stopped by Esc
        bool sheetListFresh = false;      // no list of an earlier run is left to pass for this one's
        bool sheetsUnlisted = false;      // a run's list could not be had: its sheets go unnamed
        // The folder's time when the sub-program started: a sheet older
        // than that is not its.
        std::filesystem::file_time_type runStart = std::filesystem::file_time_type::min();
        std::vector<std::filesystem::path> sheets; // the sheet drawings the runs wrote
        std::vector<std::u16string> reasons;
    };

    bool FindOutputFolder(TForm1& form);
    // The desktop or documents folder is missing: made, or another chosen
    // for this batch, as the user answers.
    bool MakeOrChooseFolder(TForm1& form, const QString& choice, const QString& place);
    // Offers the folder chosen in place of a missing one as the named
    // folder ("指定フォルダ"), and makes it that when the user says yes.
    void KeepAsNamedFolder(TForm1& form, const QString& folder);
    // A batch that does not start says why on the log page.
    void Refuse(TForm1& form, const std::vector<std::u16string>& lines);
    void ValidateSettings();
    void PrepareScratchFolders();
    bool ConverterReady() const;
    // Whether a file can be made beside file; the reason goes on the log.
    bool FolderTakesFiles(const std::filesystem::path& file);
    // Why no file could be written beside file: its folder is gone, its
    // disk is full, or the folder takes no new files.
    std::u16string WriteFailure(const std::filesystem::path& file) const;
    // The cancel, once: its line, the cancel file and the running program.
    void Cancel();
    bool CancelRequested() const;
    // The files from index `from` on, which the batch did not come to.
    void ListNotRun(std::size_t from);
    void NextFile();
    void TidyUp();
    void Log(const std::u16string& line);
    void SetStatus(const std::u16string& text);

    // The run of one file.
    void RunProc1();
    void StartConverter();
    void ConverterEnded(bool started, bool normal, int code);
    void LogErrorTail();
    void StartSub(const std::filesystem::path& source);
    void SubEnded(bool started, bool normal, int code);
    void FileDone(bool converted);
    void ShowLog(const char* name, const char16_t* heading);

    void StartProcess(const std::filesystem::path& program, const QStringList& args, TStage stage);
    void ProcessEnded(QProcess* process, bool started, bool normal, int code);
    void CancelRunning();
    void GraceTimeout();

    TPrompts& prompts_;
    const TKeyState& keys_;
    TBatchOptions options_;

    TForm1* form_ = nullptr;
    // The program folder's batch lock: its settings, progress, cancel and
    // log files serve one batch at a time.
    TFileLock lock_;
    std::vector<std::filesystem::path> files_;
    std::size_t next_ = 0;
    bool beside_ = false;                 // results go beside their sources
    std::filesystem::path folder_;        // else into this folder
    QMetaObject::Connection tick_;
    bool cancelled_ = false;              // Esc was seen and its line is on the log
    bool holdHintShown_ = false;          // the hint after a short press, once a batch

    bool stopped_ = false;                // Stop() was called: no further file
    // What ended the batch first: Esc, or the window told to end.
    enum class TStopCause { None, Esc, Signal };
    TStopCause stopCause_ = TStopCause::None;
    // The reason line of a file that the batch's cancel ended.
    std::u16string CancelReason() const;
    // The files dropped while the batch ran, on the log page.
    void ListDroppedDuringBatch();
    TFileRun file_;
    TStage stage_ = TStage::Idle;
    std::unique_ptr<QProcess> proc_;
    TErrorTail errors_;                   // the end of the running program's error output
    QTimer grace_;
    int graceStep_ = 0;
};

// The first line of the message when the named output folder is not given
// from the root; the folder's text follows on the next.
inline constexpr char16_t kRelativeFolderMessage[] =
    u"指定フォルダは「/」から始まるフォルダ名（絶対パス）で指定して下さい。\n";
// The log page's line for it, the folder's text after it.
inline constexpr char16_t kRefusedFolderRelative[] = u"保存先のフォルダが絶対パスでないため、変換しませんでした：";
