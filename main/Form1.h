#pragma once

// The main window: it holds every conversion setting as the state of its
// controls, keeps them in the settings file, and takes the files to convert
// from the command line, drops onto the window and the open dialog, handing
// each intake to the batch run at once.

#include "common/DatFile.h"
#include "platform/FileLock.h"

#include <QMainWindow>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class TBatch;
class TForm2;
class TForm2a;
class TForm3;
class TForm4;
class TPrompts;

// What the program hands the window at start.
struct TForm1Context {
    std::filesystem::path ExeFolder;      // the programs' folder, ending in a separator
    std::vector<std::string> Arguments;   // the command line after the program name
    TPrompts* Prompts = nullptr;
    TBatch* Batch = nullptr;
};

class TForm1 : public QMainWindow {
public:
    // Builds the window and runs FormCreate.
    explicit TForm1(TForm1Context context);
    ~TForm1() override;

    // ---- Program-wide values ----
    std::filesystem::path ExeFolder;
    std::filesystem::path DatFileName;
    std::filesystem::path ESCfile;
    std::filesystem::path ProcFile;

    // ---- Fields besides the controls ----
    QString JwwPath;
    QString gstyle;
    int llgrp = 15;
    int psize = 1;
    int Fm1x = 0, Fm1y = 0, Fm1w = 0, Fm1h = 0;
    int Fm2x = 0, Fm2y = 0, Fm2w = 0, Fm2h = 0;
    int Fm3x = 0, Fm3y = 0, Fm3w = 0, Fm3h = 0;
    int Fm4x = 0, Fm4y = 0;
    std::vector<std::filesystem::path> FList;
    int FListN() const { return static_cast<int>(FList.size()); }
    // The lines for what the intake that made FList passed over, and why;
    // they open the batch's log.
    std::vector<std::u16string> FSkipped;
    // The files dropped while a batch ran, which it did not take: as shown,
    // each once, the first kDroppedDuringBatchNamed of them, and how many
    // more; the batch names them on the log page when it ends.
    std::vector<std::u16string> FDroppedDuringBatch;
    int FDroppedDuringBatchMore = 0;
    int Fidx = 1;
    QString scalelist;
    // Where the two folder dialogs start.
    QString BrowseForFolder1Folder;
    QString BrowseForFolder2Folder;

    // ---- Editors, made with the window and living as long ----
    TForm3* Form3 = nullptr;
    TForm2* Form2 = nullptr;
    TForm2a* Form2a = nullptr;
    TForm4* Form4 = nullptr;

    // ---- Controls ----
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* LabelPreFolder = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    // The hint of Label6 again under the log, which hides the settings page
    // while a batch runs.
    QLabel* LabelEscHint = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QComboBox* ComboBox6 = nullptr;
    QComboBox* ComboBox7 = nullptr;
    QComboBox* ComboBox8 = nullptr;
    QComboBox* ComboBox9 = nullptr;
    QComboBox* ComboBox10 = nullptr;
    QComboBox* ComboBox11 = nullptr;
    QComboBox* ComboBox12 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLabel* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- Operations ----
    void FormShow();
    // Stops the timer, empties the list and writes the settings file (not
    // after a close that failed to); false when it could not be written.
    bool FormClose();
    // The close of a window told to end by the system: as the user's close,
    // but settings that cannot be written (or not now, for another window's
    // batch) are given up without a question.
    void CloseWithoutAsking();
    // Defaults, then the file's values when it can be read.
    void OpenDatFile(const std::filesystem::path& fn);
    // Writes the 49 lines from the window; false when the file could not be
    // written (an earlier file then stays as it was). The window's own
    // settings file is read again first (TakeChangesOnDisk); any other name
    // takes the window's values alone.
    bool SaveDatFile(const std::filesystem::path& fn);
    // Takes into the window, and shows, the settings of its settings file
    // changed on disk since the window read or wrote it and not changed in
    // the window. A file that is gone or cannot be read changes nothing.
    void TakeChangesOnDisk();
    TDatValues DatValues() const;
    void SetDatValues(const TDatValues& v);

    // The log page in front, emptied down to the lines of FSkipped: the
    // start of each batch's log, and of a batch that does not start.
    void StartLogPage();
    void AppendLog(const std::u16string& line);
    // While a batch runs the window takes no input; its log stays legible
    // and read-only, for the user to follow and scroll.
    void EnableInput(bool on);
    // A word on what the window did not do while a batch runs: in the
    // status bar for a while, over the progress line, not inside the log
    // entry of the file that runs.
    void Notice(const std::u16string& text);

    // Appends fn to FList when it is a drawing file that exists, else its
    // line to FSkipped (an empty name is passed over without one).
    void PickupFile(int n, const std::filesystem::path& fn);
    void WMDropFiles(const QList<QUrl>& urls);
    void Label3Click();
    void RadioButton1Click();
    void Button1Click();
    void BrowseForFolder1Accept(const QString& folder);
    void BrowseForFolder2Accept(const QString& folder);
    void Button2Click();
    void ComboBox1Select(int index);
    void ComboBox2Select(int index);
    void ComboBox3Select(int index);
    // The scale-list editor on scalelist; the list comes back when the user
    // confirms.
    void Button3Click();
    // The colour-table and line-type editors, when the user chooses
    // "カスタム設定" in the colour or line-type mode list.
    void ComboBox4Click(int index);
    void ComboBox5Click(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Files dropped on a text field are files dropped on the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void FormCreate();
    void ApplyStyle();
    void PlaceWindow();
    // The place in the cascade of this program folder's open windows that
    // this window holds (0 for the first), kept as long as it lives.
    int TakeWindowPlace();
    // The place's lock file goes with the window, unless another window
    // took the place meanwhile.
    void ReleaseWindowPlace();
    void PlaceForm4();
    void PlaceEditors();
    QString ExeFolderText() const;
    // Hands FList to the batch; with nothing in it, says why on the log page.
    void RunIntake();

    std::vector<std::string> arguments_;
    TPrompts& prompts_;
    TBatch& batch_;
    bool shown_ = false;
    // Closing once failed to write the settings file, or found another
    // window's batch running: the next close goes without writing.
    bool closeUnsaved_ = false;
    // The colour and line-type modes in force: what the list goes back to
    // when the editor that "カスタム設定" opened saved nothing.
    int colselInForce_ = 0;
    int ltpselInForce_ = 0;
    TFileLock placeLock_;
    std::filesystem::path placeFile_;  // the lock file of the place held
    bool closingWithoutAsking_ = false;
    // The settings file as this window last read or wrote it, each line in
    // the form the window writes it.
    std::vector<std::u16string> datKnown_;
};

// Each window open on a program folder takes the first free of these places,
// kCascadeStep right of and below the one before; windows past the last
// share the place after it.
inline constexpr int kWindowPlaces = 8;
inline constexpr int kCascadeStep = 30;

// The first line of the message when the settings file cannot be written;
// the file's path follows on the next.
inline constexpr char16_t kDatNotSaved[] = u"設定ファイルを保存できませんでした。\n";
// The first line of the message when another window's batch runs in the
// program folder as this window closes: its settings file is left as it is.
inline constexpr char16_t kDatNotSavedForOtherBatch[] =
    u"このプログラムフォルダでは別のウィンドウの変換が実行中のため、設定ファイルを保存できませんでした。\n";

// Why the settings file could not be written, and what the user can do.
std::u16string DatNotSavedCause(const std::filesystem::path& datFile);
inline constexpr char16_t kProgramFolderNotWritable[] =
    u"プログラムのフォルダに書き込めません。書き込めるフォルダにプログラムを置くか、フォルダの書き込み権限を確認して下さい。";
inline constexpr char16_t kProgramDiskFull[] =
    u"プログラムのフォルダのディスクに空きがありません。空きを作ってから、もう一度実行して下さい。";
inline constexpr char16_t kDatFileNotWritable[] = u"このファイルに書き込めません。ファイルの書き込み権限を確認して下さい。";
// The last line of the message on closing.
inline constexpr char16_t kSecondCloseDiscards[] = u"もう一度閉じると、設定を保存せずに終了します。";

// What the window says on the log page of what it does not take.
inline constexpr char16_t kNothingToConvert[] = u"変換できるファイル（.dxf、.dwg）がありませんでした。";
inline constexpr char16_t kSkippedMissing[] = u"ファイルが見つかりません：";
inline constexpr char16_t kSkippedFolder[] = u"フォルダは変換できません：";
inline constexpr char16_t kSkippedKind[] = u"DXF・DWGファイルではないため変換しません：";
inline constexpr char16_t kSkippedNotLocal[] = u"このコンピュータのファイルではないため変換しません：";
inline constexpr char16_t kSkippedUndecodable[] = u"ファイル名の文字コードがUTF-8ではないため変換できません：";
inline constexpr char16_t kDropWhileRunning[] =
    u"変換中のため、ドロップされたファイルは変換しません。終わってからドロップして下さい。";
inline constexpr char16_t kCloseWhileRunning[] =
    u"変換中のため、閉じられません。中断する場合は、[ESC]キーを押し続けて下さい。";

inline constexpr std::size_t kDroppedDuringBatchNamed = 100;

// How long a notice stands in the status bar, in ms.
inline constexpr int kNoticeMs = 10000;

// The window's caption and the application's title.
inline constexpr char16_t kForm1Caption[] = u"DXFファイルをJWWファイルに変換 [Brevanton] Ver.1.30";
inline constexpr char kApplicationTitle[] = "Brevanton";
// The title of the converter program's open dialog.
inline constexpr char16_t kConverterDialogTitle[] = u"ODA FileConverterを指定";
// The filter of the converter program's open dialog; the dialog shows the
// pattern after the text itself.
inline constexpr char16_t kConverterFilter[] = u"全てのファイル|*";
