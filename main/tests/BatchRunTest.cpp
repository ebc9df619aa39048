// The batch run with stand-in programs: the log page, the destinations, Esc,
// the converter step and its scratch folders, and the failures each file
// reports on its own.

#include "main/tests/BatchTestSupport.h"

#include "common/DatFile.h"
#include "common/Files.h"
#include "main/ExchangeFiles.h"
#include "main/SubReasons.h"
#include "sub/ExitCodes.h"
#include "platform/DiskSpace.h"
#include "platform/tests/FileSizeLimit.h"
#include "platform/tests/ScopedFilePermissions.h"

#include <QCheckBox>

#include <algorithm>
#include <sys/stat.h>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>

namespace {

using namespace batchtest;

// Whether the process pid has ended: gone, or a zombie not yet reaped.
bool ProcessGone(pid_t pid)
{
    const std::string stat = ReadBytes(fs::path("/proc") / std::to_string(pid) / "stat");
    const std::size_t close = stat.rfind(')');
    return stat.empty() || close == std::string::npos || stat.compare(close, 3, ") Z") == 0;
}

// The ticks of the batch's timer while it finishes: a count of its polls,
// which a loaded machine does not raise (a late timer fires once, not once
// for every interval it missed), where the wall clock would grow. At the
// tests' 20 ms interval, 1000 ticks are 20 s of an idle machine.
constexpr int kTicksOfABatchThatStopsAtOnce = 1000;

int TicksDuring(QTimer* timer, const std::function<void()>& run) {
    int ticks = 0;
    const auto counting = QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
    run();
    QObject::disconnect(counting);
    return ticks;
}

const std::u16string kDone = u"　…… 変換完了";
const std::u16string kFail = u"　…… 変換失敗";

class BatchRun : public BatchTest {};

TEST_F(BatchRun, TwoFilesGiveTheLogPageAndTheLogsAreGone) {
    const fs::path a = Src("a.dxf");
    const fs::path b = Src("b.DXF");
    // Control characters only: nothing to show.
    WriteBytes(a.string() + ".ltype0", "\r\n\t\r\n");
    // As the sub-program writes it, each name ended by "、": on the page
    // between the names only.
    WriteCp932Lines(b.string() + ".ltype0", {u"DOTTED、破線X、"});
    Run({a, b});
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(dir_ / "src" / "a.jww"), kDone, P(b),
                            u"→ " + P(dir_ / "src" / "b.jww"), kDone,
                            u"　認識出来ない線種名がありました（実線その他として変換）", u"　　DOTTED、破線X"}));
    for (const char* gone : {"ltype0.log", "layer.log", "escfile.dat", "procfile.dat"})
        EXPECT_FALSE(fs::exists(Exe() / gone)) << gone;
    EXPECT_EQ(ReadBytes(dir_ / "src" / "b.jww"), "0\nEOF\n");
    EXPECT_EQ(finished, 1);
    TForm1& w = Window();
    EXPECT_TRUE(w.GroupBox1->isEnabled());
    EXPECT_TRUE(w.TabSheet1->isEnabled());
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet2);
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.StatusBar1->text().toStdU16String(), kIdleStatus);
}

TEST_F(BatchRun, LayerLogHasItsOwnHeading) {
    const fs::path a = Src("a.dxf");
    WriteUtf8Lines(a.string() + ".layer", {u"[0]-(1) A@HIDE、[0]-(2) HOJO1、"});
    const fs::path b = Src("b.dxf");
    // Lines of names are joined; a name that ends in "、" itself keeps it.
    WriteUtf8Lines(b.string() + ".layer", {u"[0]-(1) X、", u"[0]-(2) Y、、"});
    Run({a, b});
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(dir_ / "src" / "a.jww"), kDone, u"　以下レイヤを非表示にしました",
                            u"　　[0]-(1) A@HIDE、[0]-(2) HOJO1", P(b), u"→ " + P(dir_ / "src" / "b.jww"), kDone,
                            u"　以下レイヤを非表示にしました", u"　　[0]-(1) X、[0]-(2) Y、"}));
}

TEST_F(BatchRun, SettingsAreCheckedAndWrittenBeforeTheFirstFile) {
    TForm1& w = Window();
    w.Edit3->setText(QStringLiteral("1"));
    w.Edit4->setText(QStringLiteral("x"));
    w.Edit5->setText(QStringLiteral("99999"));
    w.Edit6->setText(QStringLiteral("0"));
    Run({Src("a.dxf")});
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("2"));
    EXPECT_EQ(w.Edit4->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("20000"));
    EXPECT_EQ(w.Edit6->text(), QStringLiteral("0.00000001"));
    TDatValues v = TDatValues::Defaults({});
    ASSERT_EQ(ReadDatFile(Exe() / "Brevanton.dat", v), kDatLineCount);
    EXPECT_EQ(v.crvlin, u"2");
    EXPECT_EQ(v.phatch, u"0");
    EXPECT_EQ(v.HatchMaxN, u"20000");
    EXPECT_EQ(v.mlength, u"0.00000001");
}

// A script changed the settings file while the window stood open: the batch
// start keeps its lines (checked as the window's own) and shows them, and
// saves what the user changed in the window, on a line the script changed
// too.
TEST_F(BatchRun, TheBatchStartKeepsSettingsAScriptChanged) {
    const fs::path dat = Exe() / "Brevanton.dat";
    WriteUtf8Lines(dat, DatLines(TDatValues::Defaults(P(Exe()))));
    TForm1& w = Window();
    w.Edit5->setText(QStringLiteral("500"));
    Lines lines;
    ASSERT_TRUE(ReadDatLines(dat, lines));
    lines[21] = u"5000";  // segments per curve span, above the window's bound
    lines[38] = u"0";     // the layouts too
    lines[40] = u"900";   // most lines per hatch, changed in the window
    lines[48] = u"1";     // JWW 7.00
    WriteUtf8Lines(dat, lines);
    Run({Src("a.dxf")});
    EXPECT_EQ(Log()[2], kDone);
    ASSERT_TRUE(ReadDatLines(dat, lines));
    EXPECT_EQ(lines[21], u"2000");
    EXPECT_EQ(lines[38], u"0");
    EXPECT_EQ(lines[40], u"500");
    EXPECT_EQ(lines[48], u"1");
    EXPECT_EQ(lines[6], u"1");  // results beside their sources, as the window says
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("2000"));
    EXPECT_FALSE(w.CheckBox5->isChecked());
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("500"));
    EXPECT_EQ(w.ComboBox12->currentIndex(), 1);
}

// The message and the log page say why, and what to do: a program folder
// that takes no files, or a settings file that cannot be replaced.
TEST_F(BatchRun, AFailedSettingsWriteRunsNoFile) {
    const fs::path dat = Exe() / "Brevanton.dat";
    for (const bool lockedFolder : {false, true}) {
        SCOPED_TRACE(lockedFolder);
        prompts.messages.clear();
        TForm1& w = Window();
        w.Memo2->setPlainText(QStringLiteral("an earlier batch"));
        std::optional<ScopedFilePermissions> asUser;
        if (lockedFolder) {
            fs::remove_all(dat);
            fs::permissions(Exe(), fs::perms::owner_read | fs::perms::owner_exec);
            asUser.emplace();
        } else {
            fs::create_directories(dat);  // cannot be replaced by a file
        }
        Run({Src("a.dxf")});
        asUser.reset();
        fs::permissions(Exe(), fs::perms::owner_all);
        const std::u16string cause = lockedFolder ? kProgramFolderNotWritable : kDatFileNotWritable;
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].toStdU16String(), u"設定ファイルを保存できませんでした。\n" + P(dat) + u"\n" + cause);
        EXPECT_EQ(Log(), (Lines{u"設定ファイルを保存できないため、変換しませんでした：" + P(dat), cause}));
        EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet2);
        EXPECT_TRUE(SubArgs().empty());
        EXPECT_FALSE(fs::exists(dir_ / "src" / "a.jww"));
        EXPECT_FALSE(w.Timer1->isActive());
        EXPECT_TRUE(w.GroupBox1->isEnabled());
        EXPECT_TRUE(w.TabSheet1->isEnabled());
        EXPECT_EQ(w.StatusBar1->text().toStdU16String(), kIdleStatus);
    }
    EXPECT_EQ(finished, 2);
}

TEST_F(BatchRun, DestinationsTakeTheFirstFreeBranchNumber) {
    TForm1& w = Window();
    fs::create_directories(dir_ / "home" / "Desktop");
    w.RadioButton1->setChecked(true);
    const fs::path a = Src("one/plan.dxf");
    const fs::path b = Src("two/plan.DXF");
    Run({a, b});
    const fs::path desk = dir_ / "home" / "Desktop";
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(desk / "plan.jww"), kDone, P(b), u"→ " + P(desk / "plan~1.jww"), kDone}));

    // Documents, and a destination taken by a folder.
    fs::create_directories(dir_ / "home" / "Documents" / "plan.jww");
    w.RadioButton2->setChecked(true);
    Run({a});
    EXPECT_EQ(Log()[1], u"→ " + P(dir_ / "home" / "Documents" / "plan~1.jww"));
    EXPECT_EQ(Log()[2], kDone);
}

TEST_F(BatchRun, EveryNameTakenFailsWithoutRunningTheSubProgram) {
    options.EdabanLimit = 2;
    const fs::path a = Src("plan.dxf");
    for (const char* taken : {"plan.jww", "plan~1.jww", "plan~2.jww"}) WriteBytes(dir_ / "src" / taken, "mine");
    Run({a});
    EXPECT_EQ(Log(), (Lines{P(a), kFail,
                            u"　保存先に使える名前（枝番）が残っていません"}));
    EXPECT_TRUE(SubArgs().empty());
    EXPECT_EQ(ReadBytes(dir_ / "src" / "plan.jww"), "mine");
}

// A name taken by another program while the file runs: that file stays, and
// the file runs again under the next free name, once.
TEST_F(BatchRun, ANameTakenDuringTheRunMovesOnOnce) {
    const fs::path a = Src("plan.dxf", "drawing a");
    {
        ScopedEnv mode("STANDIN_SUB_MODE", "taken");
        Run({a});
    }
    EXPECT_EQ(Log(), (Lines{P(a), kRetryNextName,
                            u"→ " + P(dir_ / "src" / "plan~1.jww"), kDone}));
    EXPECT_EQ(ReadBytes(dir_ / "src" / "plan.jww"), "theirs");
    EXPECT_EQ(ReadBytes(dir_ / "src" / "plan~1.jww"), "drawing a");

    // Taken again: no third run.
    ScopedEnv mode("STANDIN_SUB_MODE", "taken-always");
    const fs::path b = Src("part.dxf");
    Run({b});
    EXPECT_EQ(Log(), (Lines{P(b), kRetryNextName,
                            kFail, u"　保存先に同じ名前のファイルがあります"}));
    EXPECT_EQ(SubArgs().size(), 2u * 2 + 2 * 2);
    EXPECT_FALSE(fs::exists(dir_ / "src" / "part~2.jww"));
}

// Two windows on one program folder: while one runs a batch, the other's
// batch start says so and runs nothing; afterwards it runs.
TEST_F(BatchRun, OneBatchPerProgramFolder) {
    TPromptsLog otherPrompts;
    TKeys otherKeys;
    TBatchRun otherBatch(otherPrompts, otherKeys, options);
    TForm1Context c;
    c.ExeFolder = Exe();
    c.Prompts = &otherPrompts;
    c.Batch = &otherBatch;
    TForm1 other(std::move(c));
    other.RadioButton3->setChecked(true);

    ScopedEnv mode("STANDIN_SUB_MODE", "wait");
    const fs::path a = Src("a.dxf");
    const fs::path b = Src("b.dxf");
    Start({a});
    ASSERT_TRUE(SpinUntil([&] { return SubArgs().size() == 2; }));
    const std::string settings = ReadBytes(Exe() / "Brevanton.dat");
    other.Edit3->setText(QStringLiteral("7"));
    other.FList = {b};
    otherBatch.RunProc(other);
    EXPECT_FALSE(otherBatch.Running());
    EXPECT_EQ(otherPrompts.messages, std::vector<QString>{QString::fromStdU16String(kOtherBatchRunning)});
    EXPECT_EQ(other.Memo2->toPlainText().toStdU16String(), kRefusedOtherBatch);
    EXPECT_EQ(ReadBytes(Exe() / "Brevanton.dat"), settings);
    EXPECT_TRUE(fs::exists(Exe() / "procfile.dat"));

    keys.escTap = true;
    Finish();
    EXPECT_EQ(SubArgs().size(), 2u);
    ScopedEnv write("STANDIN_SUB_MODE", "write");
    otherBatch.RunProc(other);
    ASSERT_TRUE(SpinUntil([&] { return !otherBatch.Running(); }));
    EXPECT_EQ(otherPrompts.messages.size(), 1u);
    EXPECT_TRUE(fs::exists(dir_ / "src" / "b.jww"));
}

TEST_F(BatchRun, AMissingFolderStopsTheBatchBeforeAnythingIsWritten) {
    struct Case {
        int radio;  // 1 desktop, 2 documents, 4 named
        std::string named;
        std::u16string shown;
        std::u16string logLine;  // on the log page
    };
    const std::u16string named = P(dir_ / "nowhere");
    const std::u16string desk = P(dir_ / "home" / "Desktop");
    const std::u16string docs = P(dir_ / "home" / "Documents");
    // A folder that exists, named from where the tests run: a relative
    // name is refused, not taken from the program's working folder.
    fs::create_directories(dir_ / "out4");
    const std::string relative = fs::relative(dir_ / "out4", fs::current_path()).string();
    ASSERT_TRUE(fs::is_directory(relative));
    const std::u16string missing = kRefusedFolderMissing;
    const std::u16string notAbsolute = kRefusedFolderRelative;
    const Case cases[] = {
        {4, (dir_ / "nowhere").string(), u"指定したフォルダが見つかりません。\n" + named + u"/", missing + named + u"/"},
        {4, "   ", u"指定したフォルダが見つかりません。\n   ", missing + u"   "},
        {4, relative, kRelativeFolderMessage + P(relative) + u"/", notAbsolute + P(relative) + u"/"},
        {4, "out4", kRelativeFolderMessage + std::u16string(u"out4/"), notAbsolute + u"out4/"},
        // Asked whether to make it; the answer here is neither yes nor no.
        {1, "", u"保存先「デスクトップ」のフォルダが見つかりません。\n" + desk + kMakeFolderQuestion, missing + desk},
        {2, "", u"保存先「マイドキュメント」のフォルダが見つかりません。\n" + docs + kMakeFolderQuestion, missing + docs},
    };
    const fs::path a = Src("a.dxf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        TForm1& w = Window();
        (c.radio == 1 ? w.RadioButton1 : c.radio == 2 ? w.RadioButton2 : w.RadioButton4)->setChecked(true);
        w.Edit1->setText(QString::fromStdString(c.named));
        WriteBytes(Exe() / "escfile.dat", "[ESC]\r\n");
        prompts.messages.clear();
        Start({a});
        EXPECT_FALSE(Batch().Running());
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].toStdU16String(), c.shown);
        EXPECT_EQ(Log(), (Lines{c.logLine}));
        EXPECT_FALSE(fs::exists(Exe() / "Brevanton.dat"));
        EXPECT_TRUE(fs::exists(Exe() / "escfile.dat"));  // nothing of the batch's was touched
        EXPECT_TRUE(SubArgs().empty());
        EXPECT_EQ(finished, 0);
    }
}

TEST_F(BatchRun, DesktopAndDocumentsAreTheFoldersTheUserDirsName) {
    // As a Japanese desktop names them.
    const fs::path desk = dir_ / "home" / "デスクトップ";
    const fs::path docs = dir_ / "home" / "ドキュメント";
    WriteBytes(dir_ / "home" / ".config" / "user-dirs.dirs",
               "XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\nXDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\n");
    fs::create_directories(desk);
    fs::create_directories(docs);
    fs::create_directories(dir_ / "home" / "Desktop");  // not the desktop here
    const fs::path a = Src("a.dxf");
    TForm1& w = Window();
    w.RadioButton1->setChecked(true);
    Run({a});
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(desk / "a.jww"), kDone}));
    w.RadioButton2->setChecked(true);
    Run({a});
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(docs / "a.jww"), kDone}));

    fs::remove_all(desk);
    prompts.messages.clear();
    w.RadioButton1->setChecked(true);
    Start({a});
    EXPECT_FALSE(Batch().Running());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].toStdU16String(),
              u"保存先「デスクトップ」のフォルダが見つかりません。\n" + P(desk) + kMakeFolderQuestion);
}

// A desktop that is not made yet (a first run): made when the user says
// yes, another folder for this batch when no, and said when neither works.
TEST_F(BatchRun, AMissingDesktopIsMadeOrAnotherChosen) {
    const fs::path desk = dir_ / "home" / "Desktop";
    const fs::path other = dir_ / "other";
    fs::create_directories(other);
    const fs::path a = Src("a.dxf");
    TForm1& w = Window();
    w.RadioButton1->setChecked(true);

    prompts.answers = {QMessageBox::Yes};
    Run({a});
    EXPECT_TRUE(fs::is_directory(desk));
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(desk / "a.jww"), kDone}));
    fs::remove_all(desk);

    prompts.answers = {QMessageBox::No};
    prompts.folderAnswers = {QString::fromStdString(other.string())};
    Run({a});
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(other / "a.jww"), kDone}));
    EXPECT_FALSE(fs::exists(desk));
    EXPECT_TRUE(w.RadioButton1->isChecked());  // for this batch only

    prompts.answers = {QMessageBox::No};
    prompts.folderAnswers = {std::nullopt};
    Start({a});
    EXPECT_FALSE(Batch().Running());
    EXPECT_EQ(Log(), (Lines{kRefusedNoFolderChosen}));

    // Its parent is a file: nothing can make it.
    fs::remove_all(dir_ / "home");
    WriteBytes(dir_ / "home", "a file");
    prompts.messages.clear();
    prompts.answers = {QMessageBox::Yes};
    Start({a});
    EXPECT_FALSE(Batch().Running());
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].toStdU16String(), std::u16string(kFolderNotMade) + P(desk));
    EXPECT_EQ(Log(), (Lines{kRefusedFolderNotMade + P(desk)}));
    EXPECT_EQ(finished, 2);
}

// The folder chosen in place of a missing desktop is where the next chooser
// starts, and is offered as the named folder: kept, the batches go there
// without the question, and the settings file keeps it so.
TEST_F(BatchRun, TheFolderChosenForAMissingDesktopIsRememberedAndMayBeKept) {
    const fs::path first = dir_ / "first";
    const fs::path second = dir_ / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    const auto text = [](const fs::path& p) { return QString::fromStdString(p.string()); };
    const fs::path a = Src("a.dxf");
    TForm1& w = Window();
    w.RadioButton1->setChecked(true);

    // Not kept: for this batch only, the desktop stays the choice.
    prompts.answers = {QMessageBox::No, QMessageBox::No};
    prompts.folderAnswers = {text(first)};
    Run({a});
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(first / "a.jww"), kDone}));
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].toStdU16String(), kKeepFolderQuestion + P(first) + kKeepFolderAnswers);
    EXPECT_TRUE(w.RadioButton1->isChecked());

    // Asked again, the chooser starts at the folder chosen last; kept, it
    // is the named folder.
    prompts.messages.clear();
    prompts.answers = {QMessageBox::No, QMessageBox::Yes};
    prompts.folderAnswers = {text(second)};
    Run({a});
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(second / "a.jww"), kDone}));
    ASSERT_EQ(prompts.folderStarts.size(), 2u);
    EXPECT_EQ(prompts.folderStarts[1].toStdString(), first.string());
    EXPECT_TRUE(w.RadioButton4->isChecked());
    EXPECT_TRUE(w.Edit1->isEnabled());
    EXPECT_EQ(w.Edit1->text().toStdU16String(), P(second) + u"/");
    TDatValues v = TDatValues::Defaults(u"");
    ReadDatFile(Exe() / "Brevanton.dat", v);
    EXPECT_TRUE(v.rb4);
    EXPECT_FALSE(v.rb1);
    EXPECT_EQ(v.ed1, P(second) + u"/");

    // No question after that.
    prompts.messages.clear();
    Run({Src("b.dxf")});
    EXPECT_EQ(Log(), (Lines{P(dir_ / "src" / "b.dxf"), u"→ " + P(second / "b.jww"), kDone}));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(prompts.folderStarts.size(), 2u);
}

TEST_F(BatchRun, AskEachTimeTakesTheChosenFolderOrSaysItStopped) {
    TForm1& w = Window();
    w.RadioButton5->setChecked(true);
    const fs::path out = dir_ / "chosen";
    fs::create_directories(out);
    const fs::path a = Src("a.dxf");
    prompts.folderAnswers = {std::nullopt, QString::fromStdString(out.string())};
    Start({a});
    EXPECT_FALSE(Batch().Running());
    EXPECT_FALSE(fs::exists(Exe() / "Brevanton.dat"));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(Log(), (Lines{kRefusedNoFolderChosen}));
    Run({a});
    EXPECT_EQ(w.LabelPreFolder->text().toStdU16String(), P(out) + u"/");
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(out / "a.jww"), kDone}));
}

TEST_F(BatchRun, EscHeldAtTheFirstFileRunsNothing) {
    keys.esc = true;
    const fs::path a = Src("a.dxf");
    const fs::path b = Src("b.dxf");
    Run({a, b});
    EXPECT_EQ(Log(), (Lines{kEscLine, kNotRunHeading, u"　" + P(a), u"　" + P(b)}));
    EXPECT_TRUE(SubArgs().empty());
    EXPECT_FALSE(fs::exists(Exe() / "escfile.dat"));
    EXPECT_TRUE(fs::exists(Exe() / "Brevanton.dat"));
}

// While the sub-program runs: the progress line in the status bar, a drop
// and a close refused; then Esc cancels the file and every later one.
TEST_F(BatchRun, EscDuringARunCancelsThisAndEveryLaterFile) {
    ScopedEnv mode("STANDIN_SUB_MODE", "wait");
    ScopedEnv line("STANDIN_SUB_PROGRESS", "[LAYOUT SPACE(4/5)] BLOCK READING (0/1)");
    const fs::path a = Src("a.dxf");
    const fs::path b = Src("b.dxf");
    const fs::path c = Src("c.dxf");
    TForm1& w = Window();
    w.show();
    Start({a, b, c});
    ASSERT_TRUE(SpinUntil([&] {
        return w.StatusBar1->text().toStdU16String() ==
               std::u16string(kBusyStatus) + u" [レイアウト(4/5)] ブロック読込中 (0/1)";
    }));
    // No input but Esc: the settings, the folder choice and the open link
    // are disabled. The log is not, so it reads as plainly as after the
    // batch (disabled, it was pale grey on grey); it stays read-only.
    for (QWidget* input : {static_cast<QWidget*>(w.GroupBox1), static_cast<QWidget*>(w.Label3),
                           static_cast<QWidget*>(w.Edit3), w.TabSheet1})
        EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
    EXPECT_FALSE(w.PageControl1->isTabEnabled(0));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet2);
    EXPECT_TRUE(w.Memo2->isEnabled());
    EXPECT_TRUE(w.Memo2->isReadOnly());
    // The hint to hold Esc stays in sight, as text that applies.
    EXPECT_TRUE(w.LabelEscHint->isVisible());
    EXPECT_TRUE(w.LabelEscHint->isEnabled());
    EXPECT_EQ(w.LabelEscHint->text(), w.Label6->text());

    // A drop and a close are refused, each with its word in the status bar,
    // not inside the log entry of the file that runs.
    const Lines entry = Log();
    const fs::path d = Src("d.dxf");
    w.WMDropFiles({QUrl::fromLocalFile(QString::fromStdString(d.string()))});
    EXPECT_EQ(w.FList, (std::vector<fs::path>{a, b, c}));
    EXPECT_EQ(w.statusBar()->currentMessage().toStdU16String(), kDropWhileRunning);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.statusBar()->currentMessage().toStdU16String(), kCloseWhileRunning);
    EXPECT_EQ(Log(), entry);

    keys.escTap = true;
    // The later files stop at once instead of waiting for a cancel.
    EXPECT_LT(TicksDuring(w.Timer1, [this] { Finish(); }), kTicksOfABatchThatStopsAtOnce);
    EXPECT_FALSE(keys.escTap);
    // No file was written, so none is named; the dropped file is, once the
    // batch is over.
    EXPECT_EQ(Log(), (Lines{P(a), kEscLine, kFail, kCancelledReason, P(b), kFail, kCancelledReason, P(c), kFail,
                            kCancelledReason, kDroppedDuringBatchHeading, u"　" + P(d)}));
    EXPECT_EQ(w.statusBar()->currentMessage(), QString());
    EXPECT_FALSE(fs::exists(Exe() / "escfile.dat"));
    EXPECT_EQ(Batch().Running(), false);
    EXPECT_TRUE(w.close());
}

// Esc held from a run into the next file: its line once, and the files the
// batch did not come to are named.
TEST_F(BatchRun, EscHeldThroughARunSaysSoOnceAndNamesTheFilesNotRun) {
    ScopedEnv mode("STANDIN_SUB_MODE", "wait");
    const fs::path a = Src("a.dxf");
    const fs::path b = Src("b.dxf");
    const fs::path c = Src("c.dxf");
    Start({a, b, c});
    ASSERT_TRUE(SpinUntil([&] { return SubArgs().size() == 2; }));
    keys.esc = true;
    Finish();
    EXPECT_EQ(Log(), (Lines{P(a), kEscLine, kFail, kCancelledReason,
                            kNotRunHeading, u"　" + P(b), u"　" + P(c)}));
    EXPECT_EQ(SubArgs().size(), 2u);
}

// A press let go before the tick saw it cancels nothing, and says to hold
// the key, once a batch; a press from before the batch is not taken for one.
TEST_F(BatchRun, AShortEscPressSaysToHoldTheKey) {
    const fs::path a = Src("a.dxf");
    keys.pressed = true;
    Run({a});
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(dir_ / "src" / "a.jww"), kDone}));

    ScopedEnv mode("STANDIN_SUB_MODE", "wait");
    Start({a});
    ASSERT_TRUE(SpinUntil([&] { return SubArgs().size() == 4; }));
    keys.pressed = true;
    ASSERT_TRUE(SpinUntil([&] { return !keys.pressed; }));
    EXPECT_EQ(Window().statusBar()->currentMessage().toStdU16String(), kHoldEsc);
    Window().statusBar()->clearMessage();
    keys.pressed = true;
    ASSERT_TRUE(SpinUntil([&] { return !keys.pressed; }));
    EXPECT_EQ(Window().statusBar()->currentMessage(), QString());  // once a batch
    keys.escTap = true;
    Finish();
    EXPECT_EQ(Log(), (Lines{P(a), kEscLine, kFail, kCancelledReason}));
}

TEST_F(BatchRun, ASubProgramThatIgnoresTheCancelIsStopped) {
    ScopedEnv mode("STANDIN_SUB_MODE", "stubborn");
    const fs::path a = Src("a.dxf");
    // Of the same form, but there before the run: not the killed program's.
    WriteBytes(dir_ / "src" / ".a.jww.0earlier0.tmp", "older");
    Start({a});
    ASSERT_TRUE(SpinUntil([&] { return fs::exists(Exe() / "procfile.dat"); }));
    keys.esc = true;
    EXPECT_LT(TicksDuring(Window().Timer1, [this] { Finish(); }), kTicksOfABatchThatStopsAtOnce);
    EXPECT_EQ(Log(), (Lines{P(a), kEscLine, kFail, kCancelledReason}));
    // Its half-written file is gone; the older one stays.
    EXPECT_FALSE(fs::exists(dir_ / "src" / ".a.jww.0stubborn0.tmp"));
    EXPECT_EQ(ReadBytes(dir_ / "src" / ".a.jww.0earlier0.tmp"), "older");
}

TEST_F(BatchRun, ABatchThatGoesWhileItRunsTakesItsProgramAlong) {
    ScopedEnv mode("STANDIN_SUB_MODE", "stubborn");
    Start({Src("a.dxf")});
    const fs::path pidFile = Exe() / "stubborn.pid";
    ASSERT_TRUE(SpinUntil([&] { return fs::exists(pidFile) && ReadBytes(pidFile).find('\n') != std::string::npos; }));
    const pid_t pid = static_cast<pid_t>(std::stol(ReadBytes(pidFile)));
    ASSERT_FALSE(ProcessGone(pid));
    Drop();
    QCoreApplication::processEvents();
    // Ended with the batch, not waited for: gone, and it never woke.
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_FALSE(fs::exists(Exe() / "stubborn.slept"));
}

// A window told to end (a stop signal) ends its batch as Esc would, but
// at once: the program that ignores the cancel and SIGTERM is killed with
// its group after the grace, its half-written file goes, and no later file
// starts.
TEST_F(BatchRun, AStopEndsTheRunningProgramAndStartsNoLaterFile) {
    ScopedEnv mode("STANDIN_SUB_MODE", "stubborn");
    const fs::path a = Src("a.dxf");
    const fs::path b = Src("b.dxf");
    Start({a, b});
    const fs::path pidFile = Exe() / "stubborn.pid";
    ASSERT_TRUE(SpinUntil([&] { return fs::exists(pidFile) && ReadBytes(pidFile).find('\n') != std::string::npos; }));
    const pid_t pid = static_cast<pid_t>(std::stol(ReadBytes(pidFile)));
    Batch().Stop();
    EXPECT_LT(TicksDuring(Window().Timer1, [this] { Finish(); }), kTicksOfABatchThatStopsAtOnce);
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_FALSE(fs::exists(Exe() / "stubborn.slept"));
    EXPECT_FALSE(fs::exists(dir_ / "src" / ".a.jww.0stubborn0.tmp"));
    // Said as the stop it was, not as Esc, with the file it never ran.
    EXPECT_EQ(Log(), (Lines{P(a), kStopSignalLine, kFail, kStoppedBySignalReason, kNotRunHeading, u"　" + P(b)}));
    EXPECT_EQ(SubArgs().size(), 2u);  // b never ran
    EXPECT_FALSE(fs::exists(Exe() / "escfile.dat"));
    EXPECT_EQ(finished, 1);

    // Between two files, and after the batch: nothing runs, nothing breaks.
    ScopedEnv write("STANDIN_SUB_MODE", "write");
    Start({a, b});
    Batch().Stop();
    Finish();
    EXPECT_EQ(SubArgs().size(), 2u);
    Batch().Stop();
    EXPECT_FALSE(Batch().Running());
}

// Only the held lock lets a batch run. A lock file that cannot be opened
// (a link there, another user's file that this one may not read) could not
// keep another window out: the batch is refused with its reason. One that
// can only be read locks as well as any. Permission bits are met as an
// ordinary user meets them, also when the tests run as root.
TEST_F(BatchRun, ALockFileThatCannotBeOpenedRefusesTheBatch) {
    const fs::path lock = Exe() / "Brevanton.lock";
    const fs::path a = Src("a.dxf");
    const fs::perms folderPerms = fs::status(Exe()).permissions();
    struct Case {
        const char* name;
        std::function<void()> make;
        bool runs;
        std::u16string remedy;
    };
    const Case cases[] = {
        {"link", [&] { fs::create_symlink(dir_ / "src" / "a.dxf", lock); }, false, kNoBatchLockRemedy},
        {"unreadable", [&] { WriteBytes(lock, ""); fs::permissions(lock, fs::perms::none); }, false, kNoBatchLockRemedy},
        {"read only", [&] { WriteBytes(lock, ""); fs::permissions(lock, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); }, true, u""},
        // No lock file, and the folder takes none: the folder is the cause.
        {"folder not writable", [&] { fs::permissions(Exe(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove); }, false, kProgramFolderNotWritable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::permissions(Exe(), folderPerms);
        fs::remove(lock);
        fs::remove(Exe() / "Brevanton.dat");  // a batch that ran wrote it
        fs::remove(dir_ / "src" / "a.jww");
        fs::remove(dir_ / "sub-args.txt");
        prompts.messages.clear();
        c.make();
        {
            ScopedFilePermissions asAUser;
            Run({a});
        }
        fs::permissions(Exe(), folderPerms);
        EXPECT_EQ(fs::exists(dir_ / "src" / "a.jww"), c.runs);
        if (c.runs) {
            EXPECT_TRUE(prompts.messages.empty());
        } else {
            const std::u16string refused = kNoBatchLock + c.remedy + u"\n" + P(lock);
            EXPECT_EQ(prompts.messages, std::vector<QString>{QString::fromStdU16String(refused)});
            EXPECT_EQ(Log(), (Lines{kRefusedNoBatchLock + P(lock), c.remedy}));
            EXPECT_TRUE(SubArgs().empty());
            EXPECT_FALSE(fs::exists(Exe() / "Brevanton.dat"));  // nothing of the folder was touched
        }
    }
}

TEST_F(BatchRun, OnlyCodeZeroWithTheDestinationIsConverted) {
    struct Case {
        const char* mode;
        std::u16string result;
        bool written;
    };
    const Case cases[] = {{"write", kDone, true}, {"write-fail", kFail, true}, {"fail", kFail, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ScopedEnv mode("STANDIN_SUB_MODE", c.mode);
        const fs::path a = Src(std::string(c.mode) + ".dxf");
        Run({a});
        // The destination is named when it is there after the run,
        // whatever the verdict; what the sub-program wrote stays.
        const fs::path jww = dir_ / "src" / (std::string(c.mode) + ".jww");
        const Lines log = Log();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[1] == u"→ " + P(jww), c.written);
        EXPECT_EQ(log.at(c.written ? 2 : 1), c.result);
        EXPECT_EQ(fs::exists(jww), c.written);
    }
}

// Codes 7 and 14: the drawing of a DXF file cut short, or one whose sheets
// were left out, is converted and the log says why it is not whole; without
// the destination the run failed all the same.
TEST_F(BatchRun, APartlyConvertedDrawingIsConvertedWithItsReasonLine) {
    struct Case {
        std::string mode;
        std::u16string reason;
    };
    // The number of sheets left out is the one the sub-program's line gives.
    const std::u16string leftOut = u"　レイアウトが多すぎるか図面が大きすぎるため、一部のレイアウト（3件）を変換しませんでした";
    for (const Case& c : {Case{"cut", kDxfCutShort}, Case{"left-out", leftOut}}) {
        SCOPED_TRACE(c.mode);
        {
            const std::string written = "write-" + c.mode;
            ScopedEnv mode("STANDIN_SUB_MODE", written.c_str());
            const fs::path a = Src("a-" + c.mode + ".dxf");
            Run({a});
            EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(dir_ / "src" / ("a-" + c.mode + ".jww")), kDone, c.reason}));
        }
        {
            ScopedEnv mode("STANDIN_SUB_MODE", c.mode.c_str());
            const fs::path b = Src("b-" + c.mode + ".dxf");
            Run({b});
            const Lines log = Log();
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(log[1], kFail);
            EXPECT_EQ(std::count(log.begin(), log.end(), c.reason), 0);
        }
    }
}

TEST_F(BatchRun, AMissingSubProgramFailsEachFile) {
    fs::remove(Exe() / "BrevantonSub");
    const fs::path a = Src("a.dxf");
    const fs::path b = Src("b.dxf");
    Run({a, b});
    const std::u16string missing = u"　BrevantonSubが見つかりません：" + P(Exe() / "BrevantonSub");
    EXPECT_EQ(Log(), (Lines{P(a), kFail, missing, P(b),
                            kFail, missing}));
}

// The sub-program's exit code names the cause of each failure on the log
// page; so do a program that does not start and one that dies.
TEST_F(BatchRun, EachFailureOfTheSubProgramHasItsReasonLine) {
    ScopedEnv mode("STANDIN_SUB_MODE", "named");
    const std::pair<int, std::u16string> cases[] = {
        {0, u"　変換後のファイルが見つかりません"},  // a code that claims a file it did not write
        {1, u"　変換後の図面を作れませんでした（メモリ不足など）"},
        {2, u"　BrevantonSubの呼び出しが正しくありません"},
        {3, u"　設定ファイル（Brevanton.dat）がプログラムのフォルダにありません"},
        {4, u"　元のファイルが見つからないか、読み込めません"},
        {6, u"　変換中に内部エラーが起きました"},
        {8, u"　保存先のフォルダが見つかりません"},
        {9, u"　空のファイルか、テキスト形式のDXFファイルではありません"},
        {10, u"　バイナリ形式のDXFファイルは変換できません（テキスト形式で保存し直して下さい）"},
        {11, u"　中断ファイル（escfile.dat）がプログラムのフォルダに残っています"},
        {12, kDiskFull},  // the folder is there and takes files: the disk was short of room
        // Ended by the cancel file, which only the batch writes, or by a
        // stop signal: the batch asked for no cancel, so a signal.
        {13, u"　外部からの停止信号で中断しました"},
        {99, u"　BrevantonSubが終了コード99で終わりました"},
    };
    std::vector<fs::path> files;
    Lines expected;
    for (const auto& [code, line] : cases) {
        files.push_back(Src("code" + std::to_string(code) + ".dxf"));
        expected.insert(expected.end(), {P(files.back()), kFail, line});
    }
    Run(files);
    EXPECT_EQ(Log(), expected);

    ScopedEnv crash("STANDIN_SUB_MODE", "crash");
    const fs::path a = Src("a.dxf");
    Run({a});
    EXPECT_EQ(Log(), (Lines{P(a), kFail, u"　BrevantonSubが異常終了しました"}));

    fs::permissions(Exe() / "BrevantonSub", fs::perms::owner_read | fs::perms::owner_write);
    Run({a});
    EXPECT_EQ(Log(), (Lines{P(a), kFail,
                            u"　BrevantonSubを起動できません：" + P(Exe() / "BrevantonSub")}));
}

// A folder that takes no new file fails each file before anything runs,
// saying which folder: the chosen output folder, or the source's own.
TEST_F(BatchRun, FoldersThatTakeNoFilesAreNamedOnTheLogPage) {
    const fs::path locked = dir_ / "src" / "locked";
    const fs::path a = Src("a.dxf");
    const fs::path b = Src("locked/b.dxf");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    TForm1& w = Window();
    {
        ScopedFilePermissions asUser;
        w.RadioButton4->setChecked(true);
        w.Edit1->setText(QString::fromStdString(locked.string()));
        Run({a});
        EXPECT_EQ(Log(), (Lines{P(a), kFail, u"　保存先フォルダに書き込めません：" + P(locked)}));
        w.RadioButton3->setChecked(true);
        Run({b});
        EXPECT_EQ(Log(), (Lines{P(b), kFail,
                                u"　元ファイルのフォルダに書き込めません：" + P(locked)}));
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(SubArgs().empty());
    EXPECT_EQ(fs::directory_iterator(locked)->path(), b);  // no probe left behind
}

TEST_F(BatchRun, SourceNamesPassUnharmed) {
    const fs::path folder = dir_ / "src" / "図面 'x'";
    const fs::path quoted = Src("図面 'x'/\"q\" $HOME `a`.dxf");
    const fs::path dashed = Src("図面 'x'/-o b.dxf");
    std::error_code ec;
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    // A name on its own, relative and with a leading "-", as a command line gives it.
    Run({quoted, "-o b.dxf"});
    fs::current_path(before, ec);
    EXPECT_EQ(SubArgs(), (std::vector<std::string>{quoted.string(), (folder / "\"q\" $HOME `a`.jww").string(),
                                                   "-o b.dxf", "-o b.jww"}));
    EXPECT_EQ(Log()[2], kDone);
    EXPECT_EQ(Log()[5], kDone);
    EXPECT_TRUE(fs::exists(folder / "-o b.jww"));
    EXPECT_TRUE(fs::exists(dashed));

    // A name that is not UTF-8 could only reach the sub-program as another name.
    fs::remove(dir_ / "sub-args.txt");
    const fs::path latin1 = Src("\xE9t\xE9.dxf");
    Run({latin1});
    EXPECT_EQ(Log().at(0), P(dir_ / "src") + u"/\\xE9t\\xE9.dxf");
    EXPECT_EQ(Log().at(1), kFail);
    EXPECT_EQ(Log().at(2), u"　ファイル名の文字コードがUTF-8ではないため変換できません");
    EXPECT_TRUE(SubArgs().empty());
}

// The drawings of paper space and layouts are named as the sub-program
// lists them, in its order (the layouts'), not in the order of their names;
// older files of the same form are not named, nor is what a list left by an
// earlier run names.
TEST_F(BatchRun, SheetDrawingsAreNamedAsTheSubProgramListsThem) {
    const fs::path a = Src("plan.dxf");
    WriteBytes(dir_ / "src" / "plan_A.jww", "older");
    WriteBytes(dir_ / "src" / "plan_old.jww", "older");
    {
        ScopedEnv sheets("STANDIN_SUB_SHEETS", "L9 L10 A L1");
        Run({a});
    }
    const fs::path src = dir_ / "src";
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(src / "plan.jww"), kDone, kSheetDrawing + P(src / "plan_L9.jww"),
                            kSheetDrawing + P(src / "plan_L10.jww"), kSheetDrawing + P(src / "plan_A-1.jww"),
                            kSheetDrawing + P(src / "plan_L1.jww")}));
    EXPECT_FALSE(fs::exists(Exe() / "sheet.log"));

    WriteBytes(Exe() / "sheet.log", "\xEF\xBB\xBF" "plan_old.jww\r\n");
    const fs::path b = Src("b.dxf");
    Run({b});
    EXPECT_EQ(Log(), (Lines{P(b), u"→ " + P(src / "b.jww"), kDone}));
}

// Only the listed sheets that the run wrote are named: not a file that stood
// there before it, nor one that is missing or a link. A list that cannot be
// had (a folder of its name) is said, on a converted file and a failed one.
TEST_F(BatchRun, OnlyTheSheetsThisRunWroteAreNamedAndAListNotHadIsSaid) {
    const fs::path src = dir_ / "src";
    const fs::path a = Src("plan.dxf");
    WriteBytes(src / "plan_old.jww", "older");
    fs::last_write_time(src / "plan_old.jww", fs::last_write_time(src / "plan_old.jww") - std::chrono::hours(1));
    fs::create_symlink(src / "plan.dxf", src / "plan_link.jww");
    WriteBytes(dir_ / "list", "\xEF\xBB\xBF" "plan_L1.jww\r\nplan_old.jww\r\nplan_none.jww\r\nplan_link.jww\r\n");
    {
        ScopedEnv sheets("STANDIN_SUB_SHEETS", "L1");
        ScopedEnv list("STANDIN_SUB_LIST", (dir_ / "list").c_str());
        Run({a});
    }
    EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(src / "plan.jww"), kDone, kSheetDrawing + P(src / "plan_L1.jww")}));

    fs::create_directory(Exe() / "sheet.log");
    const fs::path b = Src("b.dxf");
    {
        ScopedEnv sheets("STANDIN_SUB_SHEETS", "L1");
        Run({b});
    }
    EXPECT_EQ(Log(), (Lines{P(b), u"→ " + P(src / "b.jww"), kDone, kSheetsUnlisted}));
    EXPECT_TRUE(fs::exists(src / "b_L1.jww"));
    ScopedEnv mode("STANDIN_SUB_MODE", "fail");
    const fs::path c = Src("c.dxf");
    Run({c});
    EXPECT_EQ(Log(), (Lines{P(c), kFail, SubExitReason(1), kSheetsUnlisted}));
}

// A written drawing is converted on every code that says so, with what the
// sub-program's list counts and its note names: a sheet the disk refused
// (code 12) is named with the cause judged by its file, never taken for the
// model drawing's failure; a DXF cut short (7) says its sheets left out too.
// The sub-program's lines end with the source, a long one here: the page
// is as it would be without it.
TEST_F(BatchRun, EachCodeOfAWrittenDrawingSaysWhatTheListAndTheNoteSay) {
    const fs::path src = dir_ / "src";
    const std::u16string leftOut2 = u"　レイアウトが多すぎるか図面が大きすぎるため、一部のレイアウト（2件）を変換しませんでした";
    const std::u16string noMemory1 = u"　メモリが足りないため、一部のレイアウト（1件）を変換しませんでした";
    const std::u16string endedNoMemory = u"　メモリが足りないため変換を途中で終えました（書き出した図面は残ります。"
                                         u"以降のペーパー/レイアウトの図面と画像はありません）";
    const std::u16string deep3 =
        u"　ブロックの入れ子が深すぎるため、一部のレイアウト（3件）で64段より深いブロックを変換しませんでした";
    const std::u16string mesh = u"　変換されなかった要素：MESH 1（「DXF下位変換を行う」で単純な要素に変換できる場合があります）";
    const std::string note = "BrevantonSub: entities not converted: MESH 1\n";
    struct Case {
        int code;
        std::string list;    // after the byte-order mark
        std::string stderrText;
        std::vector<std::string> sheets;  // of the destination's name: written by the run
        std::function<Lines(const fs::path& dst)> reasons;
    };
    const Case cases[] = {
        {12, "x_L1.jww\r\n/not-written/x_L2.jww\r\n/not-written/x_L3.jww\r\n",
         "BrevantonSub: cannot write 2 sheet drawings (no room, no permission or a file-size limit), the first: "
         "x_L2.jww\n" + note,
         {"L1"},
         [&](const fs::path& dst) {
             return Lines{kSheetNotWritten + P(dst.parent_path() / (dst.stem().string() + "_L2.jww")),
                          kSheetNotWritten + P(dst.parent_path() / (dst.stem().string() + "_L3.jww")), kDiskFull,
                          mesh};
         }},
        {12, "/not-written/x_L1.jww\r\n/cut-short\r\n/left-out/2\r\n", "", {},
         [&](const fs::path& dst) {
             return Lines{kDxfCutShort, kSheetNotWritten + P(dst.parent_path() / (dst.stem().string() + "_L1.jww")),
                          kDiskFull, leftOut2};
         }},
        {12, "", "BrevantonSub: not enough room on the disk for this file: /x/picture.png\n", {},
         [&](const fs::path&) { return Lines{kSomeFileNotWritten, kDiskFull}; }},
        // A full disk: the sheets after one it had no room for written, and
        // every picture it refused named, the one too large in the note.
        {12, "x_A.jww\r\nx_Z1.jww\r\nx_Z2.jww\r\n/not-written/x_BIG.jww\r\n",
         "BrevantonSub: not enough room on the disk for this file: x_BIG.jww\n"
         "BrevantonSub: cannot write the picture (no room, no permission or a file-size limit): /o/big2m.png\n"
         "BrevantonSub: cannot write the picture (no room, no permission or a file-size limit): /o/大きい写真.png\n"
         "BrevantonSub: pictures not copied, over 256 MiB each or 1 GiB in all: huge.png\n",
         {"A", "Z1", "Z2"},
         [&](const fs::path& dst) {
             return Lines{kSheetNotWritten + P(dst.parent_path() / (dst.stem().string() + "_BIG.jww")),
                          u"　書き込めなかった画像：big2m.png、大きい写真.png", kDiskFull,
                          u"　大きすぎるため複製しなかった画像（1枚256MiB、合計1GiBまで）：huge.png"};
         }},
        {7, "x_L1.jww\r\n/left-out/2\r\n/too-deep/3\r\n/cut-short\r\n", note, {"L1"},
         [&](const fs::path&) { return Lines{kDxfCutShort, leftOut2, deep3, mesh}; }},
        {14, "/left-out-no-memory/1\r\n/too-deep/3\r\n", "", {},
         [&](const fs::path&) { return Lines{noMemory1, deep3}; }},
        {0, "x_L1.jww\r\n", note, {"L1"}, [&](const fs::path&) { return Lines{mesh}; }},
        // Memory ran out after the model drawing and a sheet were written:
        // converted, with the line that the rest is missing.
        {14, "x_L1.jww\r\n/ended-no-memory\r\n",
         "BrevantonSub: not enough memory to finish the conversion; the drawings written stay, the sheets and "
         "pictures after them are missing: x.jww\n" + note,
         {"L1"}, [&](const fs::path&) { return Lines{endedNoMemory, mesh}; }},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "x" + std::to_string(n++) + "-" + std::to_string(c.code);
        SCOPED_TRACE(name);
        // Deep enough that the source each line ends with would push the
        // first lines out of the error output the window keeps.
        fs::path deep = name;
        for (const char letter : std::string("fghij")) deep /= std::string(240, letter);
        const fs::path folder = src / deep;
        fs::create_directories(folder);
        const fs::path a = Src((deep / ("code" + std::to_string(c.code) + ".dxf")).string());
        const fs::path dst = folder / ("code" + std::to_string(c.code) + ".jww");
        // The list names the sheets after the destination, as the real one does.
        std::string list = "\xEF\xBB\xBF" + c.list;
        for (std::size_t at; (at = list.find("x_")) != std::string::npos;)
            list.replace(at, 2, dst.stem().string() + "_");
        WriteBytes(dir_ / "list", list);
        WriteBytes(dir_ / "stderr", c.stderrText);
        std::string words;
        for (const std::string& s : c.sheets) words += s + " ";
        ScopedEnv mode("STANDIN_SUB_MODE", "write-named");
        ScopedEnv listEnv("STANDIN_SUB_LIST", (dir_ / "list").c_str());
        ScopedEnv err("STANDIN_SUB_STDERR", (dir_ / "stderr").c_str());
        ScopedEnv sheets("STANDIN_SUB_SHEETS", words.c_str());
        Run({a});
        Lines expected{P(a), u"→ " + P(dst), kDone};
        for (const std::string& s : c.sheets) expected.push_back(kSheetDrawing + P(folder / (dst.stem().string() + "_" + s + ".jww")));
        // The folder probe names the cause for a file refused while the
        // folder takes files: the disk's room.
        for (const std::u16string& line : c.reasons(dst)) expected.push_back(line);
        EXPECT_EQ(Log(), expected);
    }
}

// A sub-program that ends abnormally after writing some sheets: the page
// names those it wrote, those it could not write (the one it was writing
// when it was killed among them) and counts those it left out; a killed
// one's work folder goes with the batch, unless it holds a file of
// someone else's.
TEST_F(BatchRun, ASubProgramEndingAbnormallyNamesTheSheetsNotWrittenAndLeavesNoWorkFolder) {
    const fs::path src = dir_ / "src";
    const std::u16string leftOut2 = u"　レイアウトが多すぎるか図面が大きすぎるため、一部のレイアウト（2件）を変換しませんでした";
    const auto list = [&](const std::string& stem) {
        WriteBytes(dir_ / "list", "\xEF\xBB\xBF" + stem + "_L1.jww\r\n/not-written/" + stem + "_L2.jww\r\n/left-out/2\r\n");
    };
    ScopedEnv listEnv("STANDIN_SUB_LIST", (dir_ / "list").c_str());
    ScopedEnv sheets("STANDIN_SUB_SHEETS", "L1");
    {
        ScopedEnv mode("STANDIN_SUB_MODE", "write-crash");
        const fs::path a = Src("plan.dxf");
        list("plan");
        Run({a});
        EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(src / "plan.jww"), kFail, kSheetDrawing + P(src / "plan_L1.jww"),
                                kSubCrashed, kSheetNotWritten + P(src / "plan_L2.jww"),
                                kSheetNotWritten + P(src / "plan_next.jww"), leftOut2}));
        EXPECT_TRUE(WriterTemporaries(src).empty());
        EXPECT_FALSE(fs::exists(Exe() / "TEMP"));
    }
    {
        // Ended by a code of failure, the same from its list.
        ScopedEnv mode("STANDIN_SUB_MODE", "write-named");
        const fs::path a = Src("code6.dxf");
        list("code6");
        Run({a});
        EXPECT_EQ(Log(), (Lines{P(a), u"→ " + P(src / "code6.jww"), kFail, kSheetDrawing + P(src / "code6_L1.jww"),
                                SubExitReason(6), kSheetNotWritten + P(src / "code6_L2.jww"), leftOut2}));
    }
    ScopedEnv mode("STANDIN_SUB_MODE", "crash");
    WriteBytes(Exe() / "TEMP" / "mine.txt", "mine");
    Run({Src("b.dxf")});
    EXPECT_EQ(ReadBytes(Exe() / "TEMP" / "mine.txt"), "mine");
}

// A sub-program killed during the sheets of layouts S1 ... S5, while S3 was
// being written or just after it was put in place: the page names the
// sheets written, the one it was writing as not written, and the layouts
// its list still had to come, so that the sheets written do not read as the
// whole drawing.
TEST_F(BatchRun, ASubProgramKilledDuringTheSheetsNamesTheLayoutsItNeverMade) {
    const fs::path src = dir_ / "src";
    const std::u16string notMade = u"　変換が途中で終わったため作られなかったペーパー/レイアウトの図面（2件）：S4、S5";
    struct Case {
        const char* sheets;      // put in place
        const char* unfinished;  // its temporary file left
        int toCome;              // in the list from the sheet after the last written
        std::vector<std::string> toComeNames;
    };
    const Case cases[] = {
        {"S1 S2", "S3", 3, {"S3", "S4", "S5"}},
        {"S1 S2 S3", "-", 2, {"S4", "S5"}},
    };
    ScopedEnv mode("STANDIN_SUB_MODE", "write-crash");
    ScopedEnv listEnv("STANDIN_SUB_LIST", (dir_ / "list").c_str());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheets);
        const std::string stem = "plan" + std::to_string(n++);
        std::string list = "\xEF\xBB\xBF";
        std::vector<std::string> written;
        for (std::string words = c.sheets; !words.empty();) {
            const std::size_t blank = words.find(' ');
            written.push_back(words.substr(0, blank));
            words = blank == std::string::npos ? "" : words.substr(blank + 1);
            list += stem + "_" + written.back() + ".jww\r\n";
        }
        list += "/sheets-to-come/" + std::to_string(c.toCome) + "\r\n";
        for (const std::string& name : c.toComeNames) list += "/sheet-to-come/" + name + "\r\n";
        WriteBytes(dir_ / "list", list);
        ScopedEnv sheets("STANDIN_SUB_SHEETS", c.sheets);
        ScopedEnv unfinished("STANDIN_SUB_UNFINISHED", c.unfinished);
        const fs::path a = Src(stem + ".dxf");
        Run({a});
        Lines expected{P(a), u"→ " + P(src / (stem + ".jww")), kFail};
        for (const std::string& s : written) expected.push_back(kSheetDrawing + P(src / (stem + "_" + s + ".jww")));
        expected.push_back(kSubCrashed);
        if (std::string(c.unfinished) != "-")
            expected.push_back(kSheetNotWritten + P(src / (stem + "_" + c.unfinished + ".jww")));
        expected.push_back(notMade);
        EXPECT_EQ(Log(), expected);
    }
}

// A sub-program killed while it copied the pictures its drawing names: the
// page names those its list still had to come that are not beside the
// drawing, and counts those past the names the list gives.
TEST_F(BatchRun, ASubProgramKilledDuringThePicturesNamesThoseNotCopied) {
    const fs::path src = dir_ / "src";
    ScopedEnv mode("STANDIN_SUB_MODE", "write-crash");
    ScopedEnv listEnv("STANDIN_SUB_LIST", (dir_ / "list").c_str());
    ScopedEnv unfinished("STANDIN_SUB_UNFINISHED", "-");
    struct Case {
        const char* name;
        int toCome;
        int named;                        // p1.png ... p<named>.png listed
        std::vector<int> there;           // copied before the kill
        std::u16string line;              // none: ""
    };
    const std::u16string head = u"　変換が途中で終わったため複製されなかった画像";
    const Case cases[] = {
        {"one of two copied", 2, 2, {1}, head + u"（1件）：p2.png"},
        {"all named copied", 2, 2, {1, 2}, u""},
        // The list names the first of many; those past them were never begun.
        {"past the names", 70, 12, {1, 2, 3}, head + u"（67件）：p4.png、p5.png、p6.png、p7.png、p8.png、p9.png、"
                                                   u"p10.png、p11.png、p12.png、ほか58件"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stem = "pic" + std::to_string(n++);
        std::string list = "\xEF\xBB\xBF/pictures-to-come/" + std::to_string(c.toCome) + "\r\n";
        for (int k = 1; k <= c.named; ++k) list += "/picture-to-come/p" + std::to_string(k) + ".png\r\n";
        WriteBytes(dir_ / "list", list);
        for (const auto& e : fs::directory_iterator(src))
            if (e.path().extension() == ".png") fs::remove(e.path());
        for (const int k : c.there) WriteBytes(src / ("p" + std::to_string(k) + ".png"), "png");
        const fs::path a = Src(stem + ".dxf");
        Run({a});
        Lines expected{P(a), u"→ " + P(src / (stem + ".jww")), kFail, kSubCrashed};
        if (!c.line.empty()) expected.push_back(c.line);
        EXPECT_EQ(Log(), expected);
    }
}

// Files dropped while a batch runs are not run, and the notice of the
// moment goes with the batch: the page names them, each once, when the
// batch ends; the next batch starts without them.
TEST_F(BatchRun, FilesDroppedWhileABatchRunsAreNamedWhenItEnds) {
    ScopedEnv mode("STANDIN_SUB_MODE", "wait");
    const fs::path a = Src("a.dxf");
    const fs::path b = Src("b.dxf");
    const fs::path c = Src("図面 c.dxf");
    TForm1& w = Window();
    Start({a});
    ASSERT_TRUE(Batch().Running());
    const auto url = [](const fs::path& p) { return QUrl::fromLocalFile(QString::fromStdString(p.string())); };
    w.WMDropFiles({url(b), url(c)});
    w.WMDropFiles({url(b), QUrl(QStringLiteral("https://example.com/d.dxf"))});
    EXPECT_EQ(w.statusBar()->currentMessage().toStdU16String(), kDropWhileRunning);
    WriteBytes(Exe() / "escfile.dat", "[ESC]\r\n");  // the stand-in waits for it
    Finish();
    EXPECT_EQ(Log(), (Lines{P(a), kFail, kCancelledReason, kDroppedDuringBatchHeading, u"　" + P(b), u"　" + P(c),
                            u"　https://example.com/d.dxf"}));
    EXPECT_TRUE(w.FDroppedDuringBatch.empty());

    ScopedEnv write("STANDIN_SUB_MODE", "write");
    Run({b});
    EXPECT_EQ(Log(), (Lines{P(b), u"→ " + P(dir_ / "src" / "b.jww"), u"　…… 変換完了"}));
}

// A file-size limit (ulimit -f) the window was started under reaches the
// sub-program too: a drawing or sheet it refused on a disk with room for
// far more is said to be past that limit, not a full disk.
TEST_F(BatchRun, AFileSizeLimitIsSaidWhereTheDiskHasRoom) {
    constexpr rlim_t kLimit = rlim_t{1} << 20;
    if (!DiskHolds(kLimit, FreeDiskBytes(dir_.path())) || !FreeDiskBytes(dir_.path()))
        GTEST_SKIP() << "the disk has no room to tell the two apart";
    const fs::path a = Src("code12.dxf");
    const fs::path folder = dir_ / "src" / "sheet";
    fs::create_directories(folder);
    const fs::path b = Src("sheet/code12.dxf");
    const fs::path sheet = folder / "code12_L1.jww";
    WriteBytes(dir_ / "list", "\xEF\xBB\xBF/not-written/" + sheet.filename().string() + "\r\n");
    WriteBytes(dir_ / "stderr", "");
    ScopedEnv listEnv("STANDIN_SUB_LIST", (dir_ / "list").c_str());
    ScopedEnv err("STANDIN_SUB_STDERR", (dir_ / "stderr").c_str());
    for (const bool limited : {true, false}) {
        SCOPED_TRACE(limited ? "under a limit" : "without one");
        const std::u16string cause = limited ? kFileSizeLimit : kDiskFull;
        std::optional<FileSizeLimit> limit;
        if (limited) limit.emplace(kLimit);
        {
            ScopedEnv mode("STANDIN_SUB_MODE", "named");
            Run({a});
        }
        EXPECT_EQ(Log(), (Lines{P(a), kFail, cause}));
        fs::remove(folder / "code12.jww");
        {
            ScopedEnv mode("STANDIN_SUB_MODE", "write-named");
            Run({b});
        }
        EXPECT_EQ(Log(), (Lines{P(b), u"→ " + P(folder / "code12.jww"), kDone, kSheetNotWritten + P(sheet), cause}));
    }
}

// The sub-program says only that it could not write (code 12): the folder as
// it is after the run tells a folder removed meanwhile from one that takes no
// files and from a full disk. A folder gone before the next file is said so.
TEST_F(BatchRun, AFailedWriteNamesItsCause) {
    const fs::path out = dir_ / "out";
    TForm1& w = Window();
    w.RadioButton4->setChecked(true);
    w.Edit1->setText(QString::fromStdString(out.string()));
    const fs::path a = Src("a.dxf");
    const fs::path b = Src("b.dxf");
    {
        fs::create_directories(out);
        ScopedEnv mode("STANDIN_SUB_MODE", "gone");
        Start({a, b});
        Finish();
        const std::u16string gone = kOutputFolderMissing + P(out);
        EXPECT_EQ(Log(), (Lines{P(a), kFail, gone, P(b), kFail, gone}));
        EXPECT_EQ(SubArgs().size(), 2u);
    }
    {
        fs::create_directories(out);
        ScopedEnv mode("STANDIN_SUB_MODE", "locked");
        ScopedFilePermissions asUser;
        Run({a});
        EXPECT_EQ(Log(), (Lines{P(a), kFail, kOutputNotWritable + P(out)}));
    }
    fs::permissions(out, fs::perms::owner_all);
}

// Files of an intake that the window passed over open the batch's log.
TEST_F(BatchRun, WhatTheIntakePassedOverOpensTheLog) {
    const fs::path a = Src("a.dxf");
    const fs::path txt = Src("c.txt");
    TForm1& w = Window();
    w.WMDropFiles({QUrl::fromLocalFile(QString::fromStdString(txt.string())),
                   QUrl::fromLocalFile(QString::fromStdString(a.string()))});
    Finish();
    EXPECT_EQ(Log(), (Lines{kSkippedKind + P(txt), P(a), u"→ " + P(dir_ / "src" / "a.jww"), kDone}));
}

class ConverterStep : public BatchTest {
protected:
    ConverterStep() { InstallConverter(); }
    TForm1& Ticked(bool dwg, bool dxf)
    {
        TForm1& w = Window();
        w.Edit2->setText(QString::fromStdString(Converter().string()));
        w.CheckBox1->setChecked(dwg);
        w.CheckBox2->setChecked(dxf);
        return w;
    }
};

TEST_F(ConverterStep, DwgGoesThroughTheConverterAndScratchIsCleaned) {
    TForm1& w = Ticked(true, false);
    w.ComboBox9->setCurrentIndex(6);
    const fs::path x = Src("x.DWG", "0\nSECTION\n0\nEOF\n");
    Run({x});
    EXPECT_EQ(ConvArgs(), (std::vector<std::string>{(Exe() / "DWGTMP").string(), (Exe() / "DWGTMP").string(),
                                                    "ACAD2007", "DXF", "0", "1", "*.DWG"}));
    EXPECT_EQ(SubArgs(), (std::vector<std::string>{(Exe() / "DWGTMP" / "x.dxf").string(),
                                                   (dir_ / "src" / "x.jww").string()}));
    EXPECT_EQ(Log(), (Lines{P(x), u"→ " + P(dir_ / "src" / "x.jww"), kDone}));
    EXPECT_EQ(ReadBytes(dir_ / "src" / "x.jww"), "0\nSECTION\n0\nEOF\n");
    EXPECT_FALSE(fs::exists(Exe() / "DWGTMP"));
    EXPECT_FALSE(fs::exists(Exe() / "DXFTMP"));
    EXPECT_TRUE(fs::exists(x));
}

TEST_F(ConverterStep, DxfDownConversionUsesItsVersionAndFolder) {
    TForm1& w = Ticked(false, true);
    w.ComboBox10->setCurrentIndex(1);
    const fs::path x = Src("x.Dxf");
    // Something else in the scratch folder stays, and so does the folder.
    WriteBytes(Exe() / "DXFTMP" / "keep.txt", "k");
    Run({x});
    EXPECT_EQ(ConvArgs(), (std::vector<std::string>{(Exe() / "DWGTMP").string(), (Exe() / "DXFTMP").string(),
                                                    "ACAD12", "DXF", "0", "1", "*.DXF"}));
    EXPECT_EQ(SubArgs().at(0), (Exe() / "DXFTMP" / "x.dxf").string());
    EXPECT_EQ(Log().at(2), kDone);
    EXPECT_FALSE(fs::exists(Exe() / "DWGTMP"));
    EXPECT_FALSE(fs::exists(Exe() / "DXFTMP" / "x.dxf"));
    EXPECT_TRUE(fs::exists(Exe() / "DXFTMP" / "keep.txt"));
}

TEST_F(ConverterStep, AStaleDxfIsNeverConverted) {
    ScopedEnv mode("STANDIN_CONV_MODE", "nothing");
    Ticked(true, false);
    WriteBytes(Exe() / "DWGTMP" / "x.dxf", "stale");
    const fs::path x = Src("x.dwg");
    const fs::path y = Src("y.dwg");
    // One that cannot be removed.
    fs::create_directories(Exe() / "DWGTMP" / "y.dxf");
    Run({x, y});
    EXPECT_EQ(Log(), (Lines{P(x), kFail, kNoConverterOutput, P(y),
                            kFail,
                            u"　前回の変換プログラムの出力を削除できません：" + P(Exe() / "DWGTMP" / "y.dxf")}));
    EXPECT_TRUE(SubArgs().empty());
    EXPECT_FALSE(fs::exists(Exe() / "DWGTMP" / "x.dxf"));
    EXPECT_EQ(ConvArgs().size(), 7u);  // run once, for x only
}

TEST_F(ConverterStep, AMissingConverterIsReportedPerFile) {
    struct Case {
        const char* name;
        bool dwgBox, dxfBox;
        std::string edit2;  // "" for the stand-in converter
        bool runnable;
        const char* source;
        std::vector<std::u16string> tail;  // after the destination line
        bool subRuns;
    };
    const std::string missing = (dir_ / "no" / "conv.exe").string();
    const std::u16string missingText = P(dir_ / "no" / "conv.exe");
    const std::u16string convText = P(Converter());
    const Case cases[] = {
        {"dwg, no file", true, false, missing, true, "a.dwg", {kFail, kNoConverter + missingText}, false},
        {"dxf, blank", false, true, "  ", true, "b.dxf", {kDone, kNoConverterNamed}, true},
        {"dwg, the prompt", true, false, "(ODA FileConverterを指定して下さい)", true, "f.dwg", {kFail, kNoConverterNamed},
         false},
        {"dxf, not runnable", false, true, "", false, "c.dxf", {kDone, kCannotRunConverter + convText}, true},
        {"dwg, not runnable", true, false, "", false, "d.dwg", {kFail, kCannotRunConverter + convText}, false},
        {"dwg, option off", false, true, "", true, "e.dwg", {kFail, kNeedDwgOption}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallConverter();
        if (!c.runnable) fs::permissions(Converter(), fs::perms::owner_read | fs::perms::owner_write);
        TForm1& w = Ticked(c.dwgBox, c.dxfBox);
        if (!c.edit2.empty()) w.Edit2->setText(QString::fromStdString(c.edit2));
        fs::remove(dir_ / "sub-args.txt");
        const fs::path s = Src(c.source);
        Run({s});
        Lines expected = {P(s)};
        if (c.tail.front() == kDone) expected.push_back(u"→ " + P(s.parent_path() / s.stem()) + u".jww");
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(Log(), expected);
        EXPECT_EQ(!SubArgs().empty(), c.subRuns);
        if (c.subRuns) {
            EXPECT_EQ(SubArgs().at(0), s.string());  // the source as it is
        }
        EXPECT_TRUE(prompts.messages.empty());
    }
}

// The converter is handed a copy of the source, and only a regular file is
// copied: anything else, or a file gone since, is refused with its reason
// before the converter starts, instead of its running on nothing and
// writing no DXF.
TEST_F(ConverterStep, ASourceThatIsNoRegularFileIsRefusedBeforeTheConverterStarts) {
    Ticked(true, true);
    const fs::path pipe = dir_ / "src" / "pipe.dwg";
    const fs::path folder = dir_ / "src" / "folder.dwg";
    const fs::path device = dir_ / "src" / "device.dwg";
    const fs::path downPipe = dir_ / "src" / "pipe.dxf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(downPipe.c_str(), 0600), 0);
    fs::create_directories(folder);
    fs::create_symlink("/dev/zero", device);
    const fs::path gone = dir_ / "src" / "gone.dwg";  // removed after it was dropped
    const fs::path fine = Src("fine.dwg");
    Run({pipe, folder, device, downPipe, gone, fine});
    EXPECT_EQ(Log(), (Lines{P(pipe), kFail, kSourceNotRegular, P(folder), kFail, kSourceNotRegular, P(device), kFail,
                            kSourceNotRegular, P(downPipe), kFail, kSourceNotRegular, P(gone), kFail,
                            SubExitReason(kExitNoSource), P(fine), u"→ " + P(dir_ / "src" / "fine.jww"), kDone}));
    EXPECT_EQ(ConvArgs().size(), 7u);  // run once, for the regular file only
    EXPECT_EQ(SubArgs().at(0), (Exe() / "DWGTMP" / "fine.dxf").string());
    EXPECT_FALSE(fs::exists(Exe() / "DWGTMP"));
    EXPECT_FALSE(fs::exists(Exe() / "DXFTMP"));
}

TEST_F(ConverterStep, AFailingConverterLeavesItsCodeAndLastWordsOnTheLogPage) {
    struct Case {
        const char* mode;
        std::vector<std::u16string> tail;  // after the destination line
    };
    const std::u16string reading = u"　　ODA: reading " + P(Exe() / "DWGTMP");
    // Five lines at most, cleaned of control characters, from the end of a
    // flood that is not kept.
    const std::vector<std::u16string> words = {u"　　noise that scrolls away", u"　　noise that scrolls away", reading,
                                               u"　　ODA: [31mbad header[0m", u"　　ODA: giving up"};
    auto with = [&](std::vector<std::u16string> head) {
        head.insert(head.end(), words.begin(), words.end());
        return head;
    };
    const Case cases[] = {
        {"fail", with({kFail, kNoConverterOutput, std::u16string(kConverterCode) + u"3"})},
        {"crash", with({kFail, kConverterCrashed})},
        // Its output counts, whatever its code.
        {"fail-but-write", {kDone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ScopedEnv mode("STANDIN_CONV_MODE", c.mode);
        Ticked(true, false);
        const fs::path s = Src("x.dwg");
        fs::remove(dir_ / "src" / "x.jww");
        Run({s});
        Lines expected = {P(s)};
        if (c.tail.front() == kDone) expected.push_back(u"→ " + P(dir_ / "src" / "x.jww"));
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(Log(), expected);
        EXPECT_FALSE(fs::exists(Exe() / "DWGTMP"));
    }
}

TEST_F(ConverterStep, ScratchFoldersThatAreNotFoldersSwitchTheOptionsOff) {
    {
        TForm1& w = Ticked(true, true);
        WriteBytes(Exe() / "DWGTMP", "a file");
        Run({Src("a.dwg")});
        EXPECT_FALSE(w.CheckBox1->isChecked());
        EXPECT_FALSE(w.CheckBox2->isChecked());
        EXPECT_EQ(Log().at(2), kNeedDwgOption);
        EXPECT_EQ(ReadBytes(Exe() / "DWGTMP"), "a file");
        fs::remove(Exe() / "DWGTMP");
    }
    {
        TForm1& w = Ticked(true, true);
        fs::create_directories(dir_ / "elsewhere");
        fs::create_directory_symlink(dir_ / "elsewhere", Exe() / "DXFTMP");
        const fs::path b = Src("b.dxf");
        Run({b});
        EXPECT_TRUE(w.CheckBox1->isChecked());
        EXPECT_FALSE(w.CheckBox2->isChecked());
        EXPECT_EQ(SubArgs().back(), (dir_ / "src" / "b.jww").string());
        EXPECT_TRUE(fs::is_symlink(Exe() / "DXFTMP"));
        EXPECT_TRUE(ConvArgs().empty());
    }
}

TEST_F(ConverterStep, EscStopsARunningConverterAtOnce) {
    ScopedEnv mode("STANDIN_CONV_MODE", "hang");
    Ticked(true, false);
    const fs::path x = Src("x.dwg");
    const fs::path y = Src("y.dwg");
    Start({x, y});
    ASSERT_TRUE(SpinUntil([&] { return !ConvArgs().empty(); }));
    keys.escTap = true;
    EXPECT_LT(TicksDuring(Window().Timer1, [this] { Finish(); }), kTicksOfABatchThatStopsAtOnce);
    EXPECT_FALSE(keys.escTap);
    EXPECT_EQ(Log(), (Lines{P(x), kEscLine, kFail, kCancelledReason, P(y),
                            kFail, kCancelledReason}));
    EXPECT_TRUE(SubArgs().empty());
    EXPECT_EQ(ConvArgs().size(), 7u);
    EXPECT_FALSE(fs::exists(Exe() / "DWGTMP"));
}

// A converter whose worker would outlive it: Esc ends the whole group. The
// status bar says the converter runs meanwhile.
TEST_F(ConverterStep, EscEndsTheConvertersWorkersToo) {
    ScopedEnv mode("STANDIN_CONV_MODE", "hang-child");
    TForm1& w = Ticked(true, false);
    WriteBytes(Exe() / "procfile.dat", "an earlier file's line\r\n");
    const fs::path x = Src("x.dwg");
    Start({x});
    const fs::path pidFile = dir_ / "conv-child.pid";
    ASSERT_TRUE(SpinUntil([&] { return fs::exists(pidFile) && ReadBytes(pidFile).find('\n') != std::string::npos; }));
    const pid_t worker = static_cast<pid_t>(std::stol(ReadBytes(pidFile)));
    const auto workerGone = [worker] { return ProcessGone(worker); };
    ASSERT_FALSE(workerGone());
    // A few ticks with the converter running.
    int ticks = 0;
    QObject::connect(w.Timer1, &QTimer::timeout, [&] { ++ticks; });
    ASSERT_TRUE(SpinUntil([&] { return ticks >= 3; }));
    EXPECT_EQ(w.StatusBar1->text().toStdU16String(), kConverterStatus);

    keys.escTap = true;
    Finish();
    EXPECT_TRUE(SpinUntil(workerGone, 60000)) << "the worker outlived its converter";
    kill(worker, SIGKILL);
    EXPECT_EQ(w.StatusBar1->text().toStdU16String(), kIdleStatus);
}

}  // namespace
