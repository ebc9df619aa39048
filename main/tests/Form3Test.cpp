// The line-type editor, shown headless with scripted messages, on an
// "ltype.tbl" and "ltype.log" in a folder of its own.

#include "main/Form3.h"
#include "main/StringGrid.h"
#include "main/tests/EditorTestSupport.h"

#include "common/TextLines.h"

#include <QElapsedTimer>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QThread>

#include <ctime>
#include <optional>

namespace {

using namespace editortest;
namespace fs = std::filesystem;

// Drives the line-type editor through its count field, its two grids, its tabs and its buttons,
// and checks the result on the screen and in the saved table file. Show() makes the form load
// "ltype.tbl" from the test's own folder, edits go straight into grid cells, and Saved() reads the
// file back into separate tables. Messages are collected in prompts.messageTexts instead of being
// waited on, so a test clears that list before it expects a new set. The texts below must match
// the form's messages exactly.
const QString kNoName = S(u"DXF線種名が未入力です。入力して下さい。");
const QString kNoNumber = S(u"JWW線種No.が未入力です。入力して下さい。");
const QString kTwice = S(u"DXF線種名が重複しています。再入力して下さい。");
const QString kBelow40 = S(u"線種項目数を 40未満にしないで下さい");
const QString kAbove1000 = S(u"線種項目数を 1000以上にしないで下さい");

// The thread's processor time, which a loaded machine does not stretch.
double CpuSeconds()
{
    timespec t{};
    // This clock counts the calling thread's work alone; time spent asleep or waiting is left out.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Joins whole seconds and nanoseconds: 1 s and 500000000 ns give 1.5.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Members are built in the order they are declared: the folder comes first because the constructor
// gives its path to the form, and prompts comes before the form that is built from it. They go in
// reverse order, so the form is destroyed while both still exist.
class Form3Editor : public ::testing::Test {
protected:
    Form3Editor() : dir_("form3") { form.AppPath = dir_.path(); }

    fs::path Tbl() const { return dir_ / "ltype.tbl"; }
    fs::path LogFile() const { return dir_ / "ltype.log"; }
    // Hiding first makes the form go through its show handling again, which reloads the tables
    // from the file. Edits that were not saved are gone afterwards.
    void Show()
    {
        form.hide();
        form.show();
    }
    TStringGrid& Names() { return *form.StringGrid1; }
    // Row 0 is the heading, so grid row r belongs to index r - 1 in the saved lists; row 70 is
    // dxftransL[69].
    int Rows() { return Names().RowCount() - 1; }
    // Sends the focus-out event straight to the count field, whichever widget has the focus.
    // sendEvent returns after the handler has run, so the caller can check the outcome at once.
    // The reason matters, because the form ignores a change of active window.
    void Leave(Qt::FocusReason why = Qt::TabFocusReason)
    {
        QFocusEvent out(QEvent::FocusOut, why);
        QApplication::sendEvent(form.Edit1, &out);
    }
    // Reads the file into fresh tables, so the checks see what was written and not what the form
    // still holds.
    TLtypeTables Saved() const
    {
        TLtypeTables t;
        t.OpenTblFile(Tbl());
        return t;
    }

    TempFolder dir_;
    TEditorPrompts prompts;
    TForm3 form{prompts};
};

TEST_F(Form3Editor, ShowsTheDefaultsWithoutAFile) {
    Show();
    EXPECT_EQ(form.Edit1->text(), S(u"69"));
    EXPECT_EQ(Rows(), 69);
    EXPECT_EQ(Names().Cells(0, 1), S(u"CONTINUOUS"));
    EXPECT_EQ(Names().Cells(1, 1), S(u"1"));
    EXPECT_EQ(Names().Cells(0, 56), S(u"DASHED_SPACED"));  // upper-cased on the screen
    EXPECT_EQ(Names().Cells(1, 56), S(u"33"));
    // One heading row and 16 line types, numbered 17 to 32.
    EXPECT_EQ(form.StringGrid2->RowCount(), 17);
    EXPECT_EQ(form.StringGrid2->Cells(0, 1), S(u"17"));
    EXPECT_EQ(form.StringGrid2->Cells(0, 16), S(u"32"));
    EXPECT_EQ(form.StringGrid2->Cells(1, 1), S(u"32"));
    EXPECT_EQ(form.StringGrid2->Cells(2, 1), S(u"2"));
    // Column 1 is the dot unit, column 2 the number of segments, and the pitches start at column
    // 3, shown with two decimals.
    EXPECT_EQ(form.StringGrid2->Cells(3, 1), S(u"5.00"));
    EXPECT_EQ(form.StringGrid2->Cells(4, 1), S(u"1.00"));
    EXPECT_EQ(form.StringGrid2->Cells(10, 16), S(u"0.01"));
    EXPECT_GE(Names().columnWidth(0), 100);
    EXPECT_EQ(Names().columnWidth(1), 100);
}

TEST_F(Form3Editor, TheCountIsKeptBetween40And1000) {
    Show();
    struct Case {
        const char16_t* typed;
        const char16_t* shown;
        QString message;  // empty: none
    };
    // Both limits are themselves allowed: 1000 passes without a message. Spaces are dropped, so "
    // 4 5 " is 45. Text that is no number counts as too small, and so does 99999999999, which does
    // not fit a 32-bit int and is therefore answered with 40 and not with 1000.
    const Case cases[] = {{u"39", u"40", kBelow40},   {u"1001", u"1000", kAbove1000}, {u"1000", u"1000", {}},
                          {u" 4 5 ", u"45", {}},      {u"abc", u"40", kBelow40},     {u"-3", u"40", kBelow40},
                          {u"99999999999", u"40", kBelow40}};
    for (const Case& c : cases) {
        // Messages pile up across cases, so the list is emptied for the comparison below to see
        // this case alone.
        prompts.messageTexts.clear();
        form.Edit1->setText(S(c.typed));
        Leave();
        EXPECT_EQ(form.Edit1->text(), S(c.shown)) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(Rows(), form.Edit1->text().toInt());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.messageTexts.empty());
        } else {
            EXPECT_EQ(prompts.messageTexts, QStringList{c.message});
        }
    }
    // Enter does the same and is swallowed: the editor stays.
    prompts.messageTexts.clear();
    form.Edit1->setText(S(u"12"));
    PressKey(*form.Edit1, Qt::Key_Return);
    EXPECT_EQ(form.Edit1->text(), S(u"40"));
    EXPECT_EQ(prompts.messageTexts.size(), 1);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Form3Editor, OneMessageWhenTheMessageBoxTakesTheFocus) {
    Show();
    // The box takes the focus while it is up, by window activation or by
    // any other way.
    prompts.whileMessage = [this] {
        // These run while the first message is still up. The second reason is an ordinary loss of
        // focus, so ignoring window activation alone would not be enough to keep a second message
        // away.
        Leave(Qt::ActiveWindowFocusReason);
        Leave(Qt::OtherFocusReason);
    };
    form.Edit1->setText(S(u"39"));
    Leave();
    EXPECT_EQ(prompts.messageTexts, QStringList{kBelow40});
    form.Edit1->setText(S(u"2000"));
    PressKey(*form.Edit1, Qt::Key_Enter);
    EXPECT_EQ(prompts.messageTexts, (QStringList{kBelow40, kAbove1000}));
    // Another window taking the focus is no leaving of the field.
    prompts.whileMessage = nullptr;
    // The 7 stays unchecked: no third message comes, and the grid keeps the 1000 rows that the
    // 2000 above was cut to.
    form.Edit1->setText(S(u"7"));
    Leave(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(prompts.messageTexts.size(), 2);
    EXPECT_EQ(Rows(), 1000);
}

TEST_F(Form3Editor, NewRowsMustBeFilledBeforeOK) {
    Show();
    form.Edit1->setText(S(u"72"));
    Leave();
    ASSERT_EQ(Rows(), 72);
    // The list grows from 69 to 72 rows. The added rows have number 1 but no name, so it is the
    // name that stops OK.
    for (int r = 70; r <= 72; ++r) {
        EXPECT_EQ(Names().Cells(0, r), QString());
        EXPECT_EQ(Names().Cells(1, r), S(u"1"));
    }
    form.Button1->click();
    EXPECT_EQ(prompts.messageTexts, QStringList{kNoName});
    // The cell at fault becomes the current one; the check goes from the top, so the first of the
    // three empty rows is reported.
    EXPECT_EQ(Names().Row(), 70);
    EXPECT_EQ(Names().Col(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(fs::exists(Tbl()));

    // A blank name is no name; a name without a number stops as well.
    Names().SetCells(0, 70, S(u" 　"));
    Names().SetCells(0, 71, S(u"A1"));
    Names().SetCells(0, 72, S(u"A2"));
    form.Button2->click();
    EXPECT_EQ(prompts.messageTexts.back(), kNoName);
    EXPECT_EQ(Names().Row(), 70);
    Names().SetCells(0, 70, S(u"a0"));
    // Row 70 now passes, so the check gets as far as row 71 and stops in its number column.
    Names().SetCells(1, 71, S(u""));
    form.Button2->click();
    EXPECT_EQ(prompts.messageTexts.back(), kNoNumber);
    EXPECT_EQ(Names().Row(), 71);
    EXPECT_EQ(Names().Col(), 1);
    Names().SetCells(1, 71, S(u"10"));  // no line type: stored as 1
    form.Button1->click();
    EXPECT_FALSE(form.isVisible());
    const TLtypeTables t = Saved();
    ASSERT_EQ(t.LtpTable[0].dxftransN(), 72);
    EXPECT_EQ(t.LtpTable[0].dxftransL[69], u"A0");
    EXPECT_EQ(t.LtpTable[0].dxftransA[70], 1);
    EXPECT_EQ(t.LtpTable[0].dxftransA[71], 1);
}

TEST_F(Form3Editor, ALaterRowWithTheSameNameIsTheDuplicate) {
    Show();
    ASSERT_EQ(Names().Cells(0, 8), S(u"HIDDEN"));
    // Names are compared without regard to case and without the note after the semicolon or the
    // blanks before it, so this equals the HIDDEN in row 8. The lower row is the one reported.
    Names().SetCells(0, 60, S(u"hidden   ;note"));
    form.Button1->click();
    EXPECT_EQ(prompts.messageTexts, QStringList{kTwice});
    EXPECT_EQ(Names().Row(), 60);
    EXPECT_EQ(Names().Col(), 0);
    EXPECT_EQ(Names().Cells(0, 60), S(u"HIDDEN   ;NOTE"));  // upper-cased as it was checked
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Form3Editor, ImportAddsOnlyTheNamesTheListLacks) {
    // The literal is split after the byte-order mark because a hex escape takes every hex digit
    // that follows; joined, the B of BYLAYER would become part of the last escape. Of the three
    // names BYLAYER is skipped, DASHED is listed already, and MYLINE alone is added.
    WriteBytes(LogFile(), "\xEF\xBB\xBF" "BYLAYER\r\nDASHED   ;__ __\r\nMYLINE   ;my own\r\n");
    Show();
    form.Button4->click();
    ASSERT_EQ(Rows(), 70);
    EXPECT_EQ(form.Edit1->text(), S(u"70"));
    EXPECT_EQ(Names().Cells(0, 70), S(u"MYLINE   ;MY OWN"));
    // Imported rows come without a number, unlike rows added by the count, which start at 1.
    EXPECT_EQ(Names().Cells(1, 70), QString());
    // Below the 69 names before it, in view and selected at its number.
    EXPECT_EQ(Names().Row(), 70);
    EXPECT_EQ(Names().Col(), 1);
    const QModelIndex added = Names().currentIndex();
    EXPECT_TRUE(Names().selectionModel()->isSelected(added));
    // Being current is not enough: with 70 rows the new one could lie outside the visible part of
    // the grid, so its rectangle is checked against the viewport.
    EXPECT_TRUE(Names().viewport()->rect().contains(Names().visualRect(added)));
    EXPECT_TRUE(prompts.messageTexts.isEmpty());
    // Twice: nothing more, and the user is told so.
    form.Button4->click();
    EXPECT_EQ(Rows(), 70);
    EXPECT_EQ(prompts.messageTexts, QStringList{S(kLtypeNamesAllListed)});
    prompts.messageTexts.clear();
    // The number must be filled in before OK.
    form.Button1->click();
    EXPECT_EQ(prompts.messageTexts, QStringList{kNoNumber});
    Names().SetCells(1, 70, S(u"5"));
    form.Button1->click();
    EXPECT_FALSE(form.isVisible());
    const TLtypeTables t = Saved();
    EXPECT_EQ(t.LtpTable[0].dxftransL.back(), u"MYLINE   ;MY OWN");
    EXPECT_EQ(t.LtpTable[0].dxftransA.back(), 5);
    // The lookup key is the name without its note and the blanks before it.
    EXPECT_EQ(t.LtpTableKeys[0].back(), u"MYLINE");
}

// An import that adds nothing says why, and leaves the list as it was.
TEST_F(Form3Editor, AnImportThatAddsNothingSaysWhy) {
    struct Case {
        const char* what;
        std::optional<std::string> log;
        const char16_t* message;
    };
    // A log with nothing usable in it, such as blank lines, BYLAYER and ByBlock in any case, gets
    // the same message as an absent log. Names that are all in the list already get the other one.
    const Case cases[] = {
        {"no log", std::nullopt, kNoLtypeNamesToImport},
        {"no names in it", std::string("BYLAYER\r\n  \r\nByBlock ;x\r\n"), kNoLtypeNamesToImport},
        {"names listed", std::string("DASHED\r\nhidden ;note\r\n"), kLtypeNamesAllListed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the log of the case before, or the "no log" case would depend on its place in
        // the table. Removing an absent file is no error.
        fs::remove(LogFile());
        if (c.log) WriteBytes(LogFile(), *c.log);
        Show();
        prompts.messageTexts.clear();
        form.Button4->click();
        EXPECT_EQ(Rows(), 69);
        EXPECT_EQ(prompts.messageTexts, QStringList{S(c.message)});
    }
}

TEST_F(Form3Editor, ImportOfAnUnusualLogIsBoundedAndSafe) {
    // Without a byte-order mark the log is read as the ANSI code page.
    WriteBytes(LogFile(), "\x93\xc6\x8e\xa9\x90\xfc\r\n");  // 独自線
    Show();
    form.Button4->click();
    ASSERT_EQ(Rows(), 70);
    EXPECT_EQ(Names().Cells(0, 70), S(u"独自線"));

    // Binary bytes: whatever lines they make, the count follows the grid.
    std::string binary;
    // 7919 is odd, so 256 steps in a row pass through every byte value once, line ends and zero
    // included; 4096 steps do that 16 times.
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
    WriteBytes(LogFile(), binary);
    Show();
    form.Button4->click();
    // How many lines these bytes make is left open; what must hold is that the field and the grid
    // agree.
    EXPECT_EQ(form.Edit1->text().toInt(), Rows());

    // A log beyond the bound is not read at all.
    WriteBytes(LogFile(), std::string(200, 'X') + "\r\nBIG\r\n");
    // The log is 207 bytes long, so a bound of 100 shuts it out and the list keeps its 69 rows.
    form.LtypeLogMaxBytes = 100;
    Show();
    form.Button4->click();
    EXPECT_EQ(Rows(), 69);
    // The bound is looked at on each import, so the same log is now read without showing the form
    // again, and its two names bring the list to 71.
    form.LtypeLogMaxBytes = kLtypeLogMaxBytes;
    form.Button4->click();
    EXPECT_EQ(Rows(), 71);
}

TEST_F(Form3Editor, ACountTypedAndOKByShortcutSavesTheGridsRows) {
    Show();
    // The field is never left: the shortcut presses the button.
    form.Edit1->setText(S(u"45"));
    // animateClick presses the button now and releases it from a timer, so the click arrives only
    // while the event loop runs.
    form.Button1->animateClick();
    QElapsedTimer clock;
    clock.start();
    // Handles events until OK closes the form. The ten-second limit turns a click that never
    // arrives into a failed check instead of a hang.
    while (form.isVisible() && clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(prompts.messageTexts.empty());
    TLtypeTables t = Saved();
    ASSERT_EQ(t.LtpTable[0].dxftransN(), 45);
    // Shrinking drops rows from the bottom, so index 44, the old row 45, is now the last.
    EXPECT_EQ(t.LtpTable[0].dxftransL[44], u"PHANTOM1");

    // A larger count grows the grid first, and its empty rows stop the save.
    Show();
    // The form has just loaded the 45 saved rows, so this adds 27 empty ones.
    form.Edit1->setText(S(u"72"));
    form.Button2->click();
    EXPECT_EQ(prompts.messageTexts, QStringList{kNoName});
    EXPECT_EQ(Rows(), 72);
    EXPECT_EQ(Saved().LtpTable[0].dxftransN(), 45);
    // One below 40 is corrected with its message, then saved.
    prompts.messageTexts.clear();
    // Cutting the grid to 40 rows also removes the empty rows that stopped the last save, so the
    // name check passes this time.
    form.Edit1->setText(S(u"3"));
    form.Button2->click();
    EXPECT_EQ(prompts.messageTexts, QStringList{kBelow40});
    EXPECT_EQ(Saved().LtpTable[0].dxftransN(), 40);
}

TEST_F(Form3Editor, TheTabStaysWhileTheGridFailsItsCheck) {
    Show();
    Names().SetCells(0, 3, QString());
    // The form puts the tab back when the check fails, so the index reads 0 straight after it was
    // set to 2.
    form.TabControl1->setCurrentIndex(2);
    EXPECT_EQ(form.TabControl1->currentIndex(), 0);
    EXPECT_EQ(prompts.messageTexts, QStringList{kNoName});
    EXPECT_EQ(Names().Row(), 3);

    // Mended, the tab changes and the edits are kept.
    Names().SetCells(0, 3, S(u"mine"));
    Names().SetCells(1, 3, S(u"47"));
    form.StringGrid2->SetCells(1, 1, S(u"12"));    // dot unit: 32
    // With four segments, columns 3 to 6 hold the pitches in use and column 7 is the first one
    // past them. Pitches are held between 0.01 and 1000, and the values below test both ends.
    form.StringGrid2->SetCells(2, 2, S(u"4"));
    form.StringGrid2->SetCells(3, 2, S(u"0"));     // 0.01
    form.StringGrid2->SetCells(4, 2, S(u"2500"));  // 1000
    form.StringGrid2->SetCells(5, 2, S(u"2.5"));
    form.StringGrid2->SetCells(6, 2, S(u"3"));
    form.StringGrid2->SetCells(7, 2, S(u"9"));     // past the segments: 0.01
    form.TabControl1->setCurrentIndex(2);
    EXPECT_EQ(form.TabControl1->currentIndex(), 2);
    // Each tab has its own tables: tab 2 still shows its own name in row 3 and its own dot unit,
    // untouched by the edits on tab 0.
    EXPECT_EQ(Names().Cells(0, 3), S(u"DOT2"));
    EXPECT_EQ(form.StringGrid2->Cells(1, 1), S(u"32"));
    form.TabControl1->setCurrentIndex(0);
    EXPECT_EQ(Names().Cells(0, 3), S(u"MINE"));
    // Leaving the tab stored the corrected values, so coming back shows those and not what was
    // typed.
    EXPECT_EQ(form.StringGrid2->Cells(3, 2), S(u"0.01"));
    EXPECT_EQ(form.StringGrid2->Cells(4, 2), S(u"1000.00"));
    EXPECT_EQ(form.StringGrid2->Cells(7, 2), S(u"0.01"));

    // The tab open at the time of saving goes into the file as LtpTableN, and the edits on tab 0
    // are saved along with it.
    form.TabControl1->setCurrentIndex(4);
    form.Button2->click();
    const TLtypeTables t = Saved();
    EXPECT_EQ(t.LtpTableN, 4);
    EXPECT_EQ(t.LtpTable[0].dxftransL[2], u"MINE");
    EXPECT_EQ(t.LtpTable[0].dxftransA[2], 47);
    // Index 1 is grid row 2, the row edited above; index 0 is row 1 with the dot unit.
    const TLtypeItem& item = t.LtpTable[0].JwwSLtype[1];
    EXPECT_EQ(item.seg, 4);
    EXPECT_EQ(item.pitch[0], 0.01);
    EXPECT_EQ(item.pitch[1], 1000);
    EXPECT_EQ(item.pitch[2], 2.5);
    EXPECT_EQ(item.pitch[3], 3);
    EXPECT_EQ(item.pitch[4], 0.01);
    EXPECT_EQ(t.LtpTable[0].JwwSLtype[0].udot, 32);
}

TEST_F(Form3Editor, CancelKeepsTheFileAndClosingEmptiesTheLists) {
    TLtypeTables t;
    t.LtpTableN = 1;
    t.LtpTable[1].dxftransL.push_back(u"EXTRA ;NOTE");
    t.LtpTable[1].dxftransA.push_back(62);
    ASSERT_TRUE(t.SaveTblFile(Tbl()));
    // The bytes are compared later, so even a rewrite with equal content but another layout would
    // be noticed.
    const std::string bytes = ReadBytes(Tbl());
    Show();
    EXPECT_EQ(form.TabControl1->currentIndex(), 1);
    // The 69 default names and the one added to table 1.
    EXPECT_EQ(Rows(), 70);
    Names().SetCells(0, 70, S(u"OTHER"));
    form.Button3->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadBytes(Tbl()), bytes);
    for (const TLtypeTable& p : form.Tables.LtpTable) EXPECT_EQ(p.dxftransN(), 0);
    // The lists were emptied on closing, so what shows now comes from the file, and OTHER is gone.
    Show();
    EXPECT_EQ(Names().Cells(0, 70), S(u"EXTRA ;NOTE"));
    EXPECT_EQ(Names().Cells(1, 70), S(u"62"));
}

TEST_F(Form3Editor, AFailedSaveIsReportedAndOKKeepsTheEditor) {
    // The folder does not exist, so the form opens with its defaults and the failure comes at the
    // save.
    form.AppPath = dir_ / "no such folder";
    Show();
    form.Button1->click();
    ASSERT_EQ(prompts.messageTexts.size(), 1);
    EXPECT_EQ(prompts.messageTexts[0],
              S(u"ファイルを保存できませんでした。") + u'\n' +
                  QString::fromStdString((dir_ / "no such folder" / "ltype.tbl").string()));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Form3Editor, AHundredThousandNamesOpenAndCheckInBoundedTime) {
    TLtypeTables t;
    auto& p = t.LtpTable[0];
    p.dxftransL.clear();
    p.dxftransA.clear();
    for (int i = 0; i < 100000; ++i) {
        // The note makes every name go through the key split, as real entries do.
        const std::string n = "N" + std::to_string(i) + " ;x";
        p.dxftransL.emplace_back(n.begin(), n.end());
        p.dxftransA.push_back(1 + i % 9);
    }
    // The name repeats that of index 17 in row 18, so the search has to go through the whole list
    // before it finds anything.
    p.dxftransL.back() = u"N17";  // the one duplicate, in the last row
    ASSERT_TRUE(t.SaveTblFile(Tbl()));
    // Taken after the file is written, so preparing the data does not count.
    const double t0 = CpuSeconds();
    Show();
    // The limit of 1000 holds for a typed count; a longer list from the file is loaded whole, and
    // OK does not cut it either.
    ASSERT_EQ(Rows(), 100000);
    form.Button1->click();
    EXPECT_EQ(prompts.messageTexts, QStringList{kTwice});
    EXPECT_EQ(Names().Row(), 100000);
    // The list import looks names up the same way.
    WriteBytes(LogFile(), "\xEF\xBB\xBF" "N99998\r\nNEW\r\n");
    form.Button4->click();
    // N99998 is listed already, so NEW is the one row added.
    EXPECT_EQ(Rows(), 100001);
    const double seconds = CpuSeconds() - t0;
    // Comparing every row with every earlier one would take hours here.
    EXPECT_LT(seconds, 60.0);
}

}  // namespace
