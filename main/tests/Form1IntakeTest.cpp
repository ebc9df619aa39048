// The files the window takes: command line, drops and the open dialog; and
// the small handlers of its controls.

#include "main/tests/Form1TestSupport.h"

#include "common/Files.h"
#include "main/QtPrompts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace form1test;
namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;
using Lines = std::vector<std::u16string>;

// These tests build a window with MakeWindow(), hand it files or queued dialog answers, and then
// read back what was recorded. batch.runs holds one list of paths for each batch started; prompts
// keeps the requests the choosers were opened with, and gives out the answers queued for them. Src
// makes an input file, Url and P turn its path into the forms a drop and a log line have, and Log
// reads the log page back. An answer must be queued before the click that opens its dialog.
class Form1Intake : public WindowTest {
protected:
    fs::path Src(const std::string& name)
    {
        // The same content goes into every file whatever its extension, so a .txt that is passed
        // over while a .DXF is taken was told apart by its name.
        const fs::path p = dir_ / "src" / name;
        WriteBytes(p, "0\nEOF\n");
        return p;
    }
    static QUrl Url(const fs::path& p) { return QUrl::fromLocalFile(QString::fromStdString(p.string())); }
    // Log lines are UTF-16. The path is read as UTF-8 here, so the test with a name in other bytes
    // spells the end of its expected line by hand.
    static std::u16string P(const fs::path& p) { return QString::fromStdString(p.string()).toStdU16String(); }
    static Lines Log(const TForm1& w)
    {
        Lines lines;
        const QString text = w.Memo2->toPlainText();
        // Splitting an empty text would give one empty line, so without this check an empty log
        // could not compare equal to no lines.
        if (!text.isEmpty())
            for (const QString& l : text.split(QChar(u'\n'))) lines.push_back(l.toStdU16String());
        return lines;
    }
};

TEST_F(Form1Intake, TheCommandLineRunsItsDrawingsAtTheFirstShowing) {
    const fs::path a = Src("a.DXF");
    const fs::path b = Src("b.dwg");
    const fs::path c = Src("c.txt");
    // Two drawings with extensions in upper and lower case, a wrong kind, a missing file and an
    // empty argument: the first two make up the run, the next two each leave a line in FSkipped,
    // and the last leaves nothing.
    auto w = MakeWindow({a.string(), b.string(), c.string(), (dir_ / "missing.dxf").string(), ""});
    EXPECT_TRUE(batch.runs.empty());  // nothing runs before the window shows
    w->show();
    // Nor while it is being shown: the batch's messages come after it.
    EXPECT_TRUE(batch.runs.empty());
    // No event loop runs in the test, so it is turned by hand. The batch's start waits for it: the
    // count of runs goes from 0 to 1 across this line.
    QCoreApplication::processEvents();
    ASSERT_EQ(batch.runs.size(), 1u);
    EXPECT_EQ(batch.runs[0], (Paths{a, b}));
    // What it passed over opens the batch's log; an empty argument is no name.
    EXPECT_EQ(w->FSkipped, (Lines{kSkippedKind + P(c), kSkippedMissing + P(dir_ / "missing.dxf")}));
    EXPECT_TRUE(batch.windowVisible[0]);
    EXPECT_TRUE(w->acceptDrops());
    w->hide();
    w->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(batch.runs.size(), 1u);  // only the first showing takes the command line
}

TEST_F(Form1Intake, NoDrawingsOnTheCommandLineRunNothingAndSayWhy) {
    const fs::path c = Src("c.txt");
    auto w = MakeWindow({c.string()});
    // Text put in beforehand shows that the log is replaced: the comparison below is exact and
    // would fail if the old line were still there.
    w->Memo2->setPlainText(QStringLiteral("an earlier log"));
    w->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(batch.runs.empty());
    EXPECT_EQ(Log(*w), (Lines{kSkippedKind + P(c), kNothingToConvert}));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->TabSheet2);
}

TEST_F(Form1Intake, DropsTakeLocalDrawingFilesOnly) {
    auto w = MakeWindow();
    w->show();
    // A folder whose name ends like a drawing's, so that the extension alone would let it through.
    fs::create_directories(dir_ / "folder.dxf");
    const fs::path txt = Src("c.txt");
    // A name that is not UTF-8.
    const fs::path latin1 = dir_ / "src" / "\xE9t\xE9.dxf";
    WriteBytes(latin1, "0\nEOF\n");
    // The URL is written out with percent codes because passing the name through a QString would
    // replace the bad bytes. "%E9" carries the byte E9 unchanged.
    QUrl raw(QStringLiteral("file://") + QString::fromStdString((dir_ / "src").string()) + QStringLiteral("/%E9t%E9.dxf"));
    ASSERT_TRUE(raw.isLocalFile());
    // None of the five qualifies, and the log gets one line for each in the order dropped, then
    // the closing line. Qt's isLocalFile() is true even for a file URL with a server name, so the
    // share's line shows that the window is stricter than that.
    w->WMDropFiles({Url(dir_ / "folder.dxf"), Url(txt), QUrl(QStringLiteral("http://example.org/a.dxf")),
                    QUrl(QStringLiteral("file://server/share/a.dxf")), raw});
    EXPECT_TRUE(batch.runs.empty());
    EXPECT_TRUE(w->FList.empty());
    // Each says why; a name that is not UTF-8 shows its bytes.
    EXPECT_EQ(Log(*w), (Lines{kSkippedFolder + P(dir_ / "folder.dxf"), kSkippedKind + P(txt),
                              kSkippedNotLocal + std::u16string(u"http://example.org/a.dxf"),
                              kSkippedNotLocal + std::u16string(u"file://server/share/a.dxf"),
                              kSkippedUndecodable + P(dir_ / "src") + u"/\\xE9t\\xE9.dxf", kNothingToConvert}));

    const fs::path a = Src("a.DXF");
    const fs::path b = Src("b.dwg");
    // The run keeps the order of the drop, b before a, and is not sorted. The text file between
    // them is left out without stopping the rest.
    w->WMDropFiles({Url(b), Url(txt), Url(a)});
    ASSERT_EQ(batch.runs.size(), 1u);
    EXPECT_EQ(batch.runs[0], (Paths{b, a}));
    EXPECT_EQ(w->FSkipped, (Lines{kSkippedKind + P(txt)}));
}

// A drop as the system delivers it: entering the widget under the pointer,
// moving over it, and let go there.
void DropOn(QWidget& target, QMimeData& data)
{
    const QPointF at(target.width() / 2.0, target.height() / 2.0);
    // The enter event has to come first: QApplication settles with it which widget, the target or
    // one of its parents, takes the drag, and passes the move and the drop to that one.
    // sendEvent() returns only after delivery, so events on the stack are enough.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
}

// The settings page fills most of the window: files dropped on one of its
// fields start the batch as anywhere else, and leave the field as it was;
// text dropped there is still the field's.
TEST_F(Form1Intake, FilesDroppedOnAFieldStartTheBatchAndLeaveItAlone) {
    const fs::path a = Src("図面 テスト 01.dxf");
    auto w = MakeWindow();
    // Edit1 is enabled only while this button is checked, and a disabled widget is passed over by
    // a drag.
    w->RadioButton4->click();
    w->Edit1->setText(QStringLiteral("/data/out/"));
    w->Edit3->setText(QStringLiteral("7"));
    w->show();
    struct Case {
        const char* field;
        QLineEdit* edit;
        QString before;
    };
    // The texts to compare with, "/data/out/" and "7", are copied as this list is built, before
    // the first drop.
    for (const Case& c : {Case{"Edit1", w->Edit1, w->Edit1->text()}, Case{"Edit3", w->Edit3, w->Edit3->text()}}) {
        SCOPED_TRACE(c.field);
        ASSERT_TRUE(c.edit->isEnabled());
        // Each field counts its own runs from zero; otherwise the second field would find two.
        batch.runs.clear();
        QMimeData files;
        files.setUrls({Url(a)});
        // A line edit inserts dropped text by itself, so with this text present the field stays
        // unchanged only if the files are taken before it sees them.
        files.setText(Url(a).toString());  // as file managers offer it too
        DropOn(*c.edit, files);
        ASSERT_EQ(batch.runs.size(), 1u);
        EXPECT_EQ(batch.runs[0], (Paths{a}));
        EXPECT_EQ(c.edit->text(), c.before);

        QMimeData text;
        text.setText(QStringLiteral("12"));
        // Emptied first, so that the result is exactly "12" wherever in the field the drop inserts
        // it. The count of runs stays at 1 from the file drop.
        c.edit->clear();
        DropOn(*c.edit, text);
        EXPECT_EQ(batch.runs.size(), 1u);
        EXPECT_EQ(c.edit->text(), QStringLiteral("12"));
    }
}

TEST_F(Form1Intake, ALongDroppedNameIsTakenWhole) {
    fs::path p = dir_.path();
    while (p.string().size() < 520) p /= std::string(100, 'd');
    // The 5 covers the separator and ".dxf". With a test folder of 60 characters, five added
    // folders of 101 each, slash included, give 565; 30 letters "n" and those 5 then make 600.
    const std::string name = std::string(600 - p.string().size() - 5, 'n') + ".dxf";
    p /= name;
    ASSERT_EQ(p.string().size(), 600u);
    WriteBytes(p, "0\nEOF\n");
    auto w = MakeWindow();
    w->WMDropFiles({Url(p)});
    ASSERT_EQ(batch.runs.size(), 1u);
    EXPECT_EQ(batch.runs[0], (Paths{p}));
}

TEST_F(Form1Intake, TheOpenDialog) {
    const fs::path a = Src("a.dxf");
    const fs::path c = Src("c.txt");
    auto w = MakeWindow();
    // One finished drop gives the cancelled dialog something to leave alone: a list holding a.dxf
    // and one run.
    w->WMDropFiles({Url(a)});
    w->Label1->setText(QStringLiteral("/start/"));

    // Cancelling changes nothing.
    prompts.openAnswers.push_back(std::nullopt);
    w->Label3Click();
    ASSERT_EQ(prompts.openRequests.size(), 1u);
    // This refers into the recorded list, which the next click adds to and may move. It is read
    // only before that click; later checks index the list afresh.
    const TOpenFileRequest& r = prompts.openRequests[0];
    EXPECT_EQ(r.title, QString::fromUtf16(u"変換元ファイルを指定"));
    EXPECT_EQ(r.startFolder, QStringLiteral("/start/"));
    EXPECT_EQ(r.filter, QString::fromUtf16(u"AutoCAD 図面ファイル(*.dxf/dwg)|*.dxf;*.dwg|AutoCAD 図面ファイル(*.dxf)|*.dxf|"
                                           u"AutoCAD 図面ファイル(*.dwg)|*.dwg|全てのファイル(*.*)|*.*"));
    // Filters count from 1. The text alternates label and patterns, so its eight pieces are four
    // filters, and the 4 used further down is the last, every file.
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_TRUE(r.multiple);
    // The dialog shows each filter's patterns once, and its name field
    // starts empty, nothing in it to type over.
    {
        const auto dialog = MakeOpenFileDialog(w.get(), r);
        // Only Qt's own dialog has the child named fileNameEdit looked up below; a native one
        // would not offer it.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        // The patterns inside a label give way to the real ones: "(*.dxf/dwg)" with "*.dxf;*.dwg"
        // becomes "(*.dxf *.dwg)".
        EXPECT_EQ(dialog->nameFilters(),
                  (QStringList{QString::fromUtf16(u"AutoCAD 図面ファイル (*.dxf *.dwg)"),
                               QString::fromUtf16(u"AutoCAD 図面ファイル (*.dxf)"),
                               QString::fromUtf16(u"AutoCAD 図面ファイル (*.dwg)"), QString::fromUtf16(u"全てのファイル (*.*)")}));
        const auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QString());
    }
    EXPECT_EQ(w->Label1->text(), QStringLiteral("/start/"));
    EXPECT_EQ(w->Fidx, 1);
    EXPECT_EQ(w->FList, (Paths{a}));
    EXPECT_EQ(batch.runs.size(), 1u);

    // Confirming takes the folder, the filter and the drawings.
    prompts.openAnswers.push_back(TOpenFileAnswer{
        {QString::fromStdString(c.string()), QString::fromStdString(a.string())}, 4});
    w->Label3Click();
    // Joining an empty last part makes the expected path end in a slash, as the label's folder
    // does.
    EXPECT_EQ(w->Label1->text(), QString::fromStdString((dir_ / "src" / "").string()));
    EXPECT_EQ(w->Fidx, 4);
    ASSERT_EQ(batch.runs.size(), 2u);
    EXPECT_EQ(batch.runs[1], (Paths{a}));

    // The next dialog starts there, with that filter; files that do not
    // qualify start nothing.
    prompts.openAnswers.push_back(TOpenFileAnswer{{QString::fromStdString(c.string())}, 4});
    w->Label3Click();
    EXPECT_EQ(prompts.openRequests[2].startFolder, w->Label1->text());
    EXPECT_EQ(prompts.openRequests[2].filterIndex, 4);
    EXPECT_EQ(batch.runs.size(), 2u);
    // The list is replaced, not kept: a.dxf from the confirmed dialog before is gone although no
    // batch started.
    EXPECT_TRUE(w->FList.empty());
    EXPECT_EQ(Log(*w), (Lines{kSkippedKind + P(c), kNothingToConvert}));
}

TEST_F(Form1Intake, ChoicesInTheListsOpenNoEditorAtStart) {
    Lines lines = DatLines(TDatValues::Defaults(PathText(Folder())));
    // Index 2 is the third entry of each list, the custom setting. The file has to be written
    // before the window is made, so that the choice comes from loading and not from the user.
    lines[16] = u"2";
    lines[17] = u"2";
    WriteUtf8Lines(Dat(), lines);
    auto w = MakeWindow();
    w->show();
    EXPECT_EQ(w->ComboBox4->currentIndex(), 2);
    EXPECT_EQ(w->ComboBox5->currentIndex(), 2);
    EXPECT_EQ(prompts.modalShown, 0);
    EXPECT_TRUE(prompts.openRequests.empty());
}

TEST_F(Form1Intake, TheNamedFolderFollowsItsRadioButton) {
    auto w = MakeWindow();
    EXPECT_TRUE(w->RadioButton1->isChecked());
    EXPECT_FALSE(w->Edit1->isEnabled());
    w->RadioButton4->click();
    EXPECT_TRUE(w->Edit1->isEnabled());
    EXPECT_TRUE(w->Button1->isEnabled());
    w->RadioButton5->click();
    EXPECT_FALSE(w->Edit1->isEnabled());
    EXPECT_FALSE(w->Button1->isEnabled());
    EXPECT_FALSE(w->RadioButton4->isChecked());

    // click() does nothing on a disabled button, so the named folder must be chosen again before
    // Button1 can open its chooser.
    w->RadioButton4->click();
    prompts.folderAnswers.push_back(std::nullopt);
    w->Button1->click();
    EXPECT_EQ(w->Edit1->text(), QString());
    prompts.folderAnswers.push_back(QStringLiteral("/data/out"));
    w->Button1->click();
    // A slash is added to the chosen folder. Cancelling just before left the field empty.
    EXPECT_EQ(w->Edit1->text(), QStringLiteral("/data/out/"));
    w->BrowseForFolder2Accept(QStringLiteral("/data/each"));
    EXPECT_EQ(w->LabelPreFolder->text(), QStringLiteral("/data/each/"));
}

// The folder choosers of the destination start where a newcomer would
// save: at the desktop, or at home where none is made yet; never in the
// programs' folder. A folder the user chose is where they start next.
TEST_F(Form1Intake, TheFolderChoosersStartAtTheDesktopUntilTheUserChoseOne) {
    const fs::path home = dir_ / "home";
    const fs::path desk = home / "デスクトップ";
    ScopedEnv homeEnv("HOME", home.c_str());
    ScopedEnv xdg("XDG_CONFIG_HOME", (home / ".config").c_str());
    // This file names the desktop folder, with $HOME standing for the home set above. The Japanese
    // name shows that the folder is looked up and not taken to be "Desktop".
    WriteBytes(home / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n");
    const auto text = [](const fs::path& p) { return QString::fromStdString((p / "").string()); };
    for (const bool made : {true, false}) {
        SCOPED_TRACE(made ? "desktop made" : "no desktop yet");
        if (made) fs::create_directories(desk);
        else fs::remove_all(desk);
        const QString start = text(made ? desk : home);
        // A new window for each pass, since the start folder is already settled once the window is
        // made; the environment and the folders must be in place by then.
        auto w = MakeWindow();
        EXPECT_EQ(w->BrowseForFolder2Folder.toStdString(), start.toStdString());  // the one asked each time
        w->RadioButton4->click();
        prompts.folderStarts.clear();
        prompts.folderAnswers.push_back(std::nullopt);
        w->Button1->click();
        ASSERT_EQ(prompts.folderStarts.size(), 1u);
        EXPECT_EQ(prompts.folderStarts[0].toStdString(), start.toStdString());
        EXPECT_NE(prompts.folderStarts[0], QString::fromStdString(Folder().string()));
    }
    // Once the user has chosen, the choosers start at that folder.
    const fs::path chosen = dir_ / "drawings";
    fs::create_directories(chosen);
    auto w = MakeWindow();
    w->RadioButton4->click();
    prompts.folderStarts.clear();
    // The first click takes the folder and the second is cancelled, which is enough to record
    // where the second chooser opened.
    prompts.folderAnswers = {QString::fromStdString(chosen.string()), std::nullopt};
    w->Button1->click();
    w->Button1->click();
    ASSERT_EQ(prompts.folderStarts.size(), 2u);
    // Within one window the folder comes back as chosen, without the slash; after saving and
    // loading, below, it ends in one.
    EXPECT_EQ(prompts.folderStarts[1].toStdString(), chosen.string());
    w->BrowseForFolder2Accept(QString::fromStdString(chosen.string()));
    ASSERT_TRUE(w->SaveDatFile(Dat()));
    // A second window reads the saved file, which shows that both choosers' folders outlast the
    // window they were chosen in.
    auto again = MakeWindow();
    EXPECT_EQ(again->BrowseForFolder1Folder.toStdString(), text(chosen).toStdString());
    EXPECT_EQ(again->BrowseForFolder2Folder.toStdString(), text(chosen).toStdString());
}

TEST_F(Form1Intake, TheConverterProgram) {
    auto w = MakeWindow();
    const fs::path oda = Src("ODAFileConverter.exe");
    prompts.openAnswers.push_back(std::nullopt);
    w->Button2->click();
    ASSERT_EQ(prompts.openRequests.size(), 1u);
    // Edit2 holds only a hint at first and no path, so the chooser starts at Folder() with no file
    // name.
    EXPECT_EQ(prompts.openRequests[0].startFolder, QString::fromStdString(Folder().string()));
    EXPECT_EQ(prompts.openRequests[0].fileName, QString());
    // Every file, programs first, and a typed name taken as it stands.
    EXPECT_EQ(prompts.openRequests[0].filter, QString::fromUtf16(u"全てのファイル|*"));
    // The dialog adds the patterns to the text itself: they read once.
    EXPECT_EQ(MakeOpenFileDialog(w.get(), prompts.openRequests[0])->nameFilters(),
              QStringList{QString::fromUtf16(u"全てのファイル (*)")});
    EXPECT_EQ(prompts.openRequests[0].defaultExt, QString());
    EXPECT_TRUE(prompts.openRequests[0].executablesFirst);
    EXPECT_FALSE(w->CheckBox1->isChecked());

    prompts.openAnswers.push_back(TOpenFileAnswer{{QString::fromStdString(oda.string())}, 1});
    w->Button2->click();
    EXPECT_EQ(w->Edit2->text(), QString::fromStdString(oda.string()));
    // Choosing a program also ticks the box, which the cancelled chooser had left clear.
    EXPECT_TRUE(w->CheckBox1->isChecked());

    prompts.openAnswers.push_back(std::nullopt);
    w->Button2->click();
    // The path now in Edit2 is split for the next request: its folder, ending in a slash, and the
    // name of the file.
    EXPECT_EQ(prompts.openRequests[2].startFolder, QString::fromStdString((dir_ / "src" / "").string()));
    EXPECT_EQ(prompts.openRequests[2].fileName, QStringLiteral("ODAFileConverter.exe"));
}

TEST_F(Form1Intake, ListHandlersAnswerTheUsersChoiceOnly) {
    auto w = MakeWindow();
    // setCurrentIndex() does not emit activated(), which Qt keeps for the user's choice. The
    // values therefore stay at 15 and 1 until the signals are emitted by hand below.
    w->ComboBox2->setCurrentIndex(3);
    w->ComboBox3->setCurrentIndex(4);
    EXPECT_EQ(w->llgrp, 15);
    EXPECT_EQ(w->psize, 1);
    emit w->ComboBox2->activated(3);
    emit w->ComboBox3->activated(4);
    EXPECT_EQ(w->llgrp, 3);
    EXPECT_EQ(w->psize, 4);
    // -1 means no entry is chosen; the handler keeps the last value, 3.
    w->ComboBox2Select(-1);
    EXPECT_EQ(w->llgrp, 3);
    // Fusion is built into Qt, so it can be expected on any machine. findText() gives -1 when
    // nothing matches, hence the check before the index is used.
    const int fusion = w->ComboBox1->findText(QStringLiteral("Fusion"));
    ASSERT_GE(fusion, 0);
    emit w->ComboBox1->activated(fusion);
    EXPECT_EQ(w->gstyle, QStringLiteral("Fusion"));
    EXPECT_EQ(w->DatValues().gstyle, u"Fusion");
}

}  // namespace
