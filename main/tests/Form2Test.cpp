// The colour-table editor, shown headless with scripted pickers, questions
// and colour dialogs, on a "color.tbl" in a folder of its own.

#include "main/Form2.h"
#include "main/Form2a.h"
#include "main/StringGrid.h"
#include "main/tests/EditorTestSupport.h"

#include "common/TextLines.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

namespace {

using namespace editortest;
namespace fs = std::filesystem;

// Holds the form, its picker and their scripted prompts. AppPath is set before the first showing
// because the form reads and saves color.tbl there; a test that wants a file on disk writes it
// before calling Show.
class Form2Editor : public ::testing::Test {
protected:
    Form2Editor() : dir_("form2") { form.AppPath = dir_.path(); }

    fs::path Tbl() const { return dir_ / "color.tbl"; }
    void Show()
    {
        // Hidden first so that show() is a real showing even when the form is already visible; the
        // form takes up its file then.
        form.hide();
        form.show();
    }
    QString Pen(int aci) const { return form.StringGrid1->Cells(2, aci); }
    QColor Fill(int col, int aci) const
    {
        const auto& m = form.StringGrid1->Model();
        // The model has no row for the grid's row 0, so ACI 8 is row 8 for Cells but row 7 here.
        return m.data(m.index(aci - 1, col), Qt::BackgroundRole).value<QColor>();
    }
    // Red sits in the lowest byte, then green, then blue, and higher bits are dropped: 0x12ABCDEF
    // gives red EF, green CD, blue AB, and -1 gives white.
    static QColor C(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
    // Rows top-bottom selected with the current cell in col, as a drag of
    // the mouse leaves them.
    void SelectRows(int top, int bottom, int col)
    {
        auto& m = form.StringGrid1->Model();
        auto* sel = form.StringGrid1->selectionModel();
        // NoUpdate moves the current cell without touching the selection, which the next call
        // replaces. Both are needed: the current column decides whether the picker opens, the
        // selected rows which pens change.
        sel->setCurrentIndex(m.index(top - 1, col), QItemSelectionModel::NoUpdate);
        sel->select(QItemSelection(m.index(top - 1, col), m.index(bottom - 1, col)),
                    QItemSelectionModel::ClearAndSelect);
    }
    // The picker answers with an entry; the script may do more before OK.
    void PickEntry(int entry, std::function<void(TForm2a&)> more = {})
    {
        // Captured by value because the script runs later, when this call has returned. The row is
        // set before more runs, so more acts on the chosen entry.
        prompts.scripts.push_back([entry, more](QDialog& d) {
            auto& p = static_cast<TForm2a&>(d);
            p.ListBox1->setCurrentRow(entry);
            if (more) more(p);
            p.Button1->click();
        });
    }

    // Declaration order matters: the prompts must exist before the picker and the form that are
    // handed them, and the picker before the form.
    TempFolder dir_;
    TEditorPrompts prompts;
    TForm2a picker{prompts};
    TForm2 form{prompts, picker};
};

TEST_F(Form2Editor, ShowsTheDefaultsWithoutAFile) {
    Show();
    EXPECT_EQ(form.TabControl1->currentIndex(), 0);
    EXPECT_EQ(form.StringGrid1->RowCount(), 256);
    EXPECT_EQ(form.StringGrid1->Cells(0, 1), S(u"1"));
    EXPECT_EQ(form.StringGrid1->Cells(0, 255), S(u"255"));
    EXPECT_EQ(Pen(7), S(u"2"));
    EXPECT_EQ(Pen(8), S(u"116"));
    EXPECT_EQ(Pen(200), S(u"2"));
    EXPECT_EQ(form.SwatchColor(8), Rgb(255, 0, 128));
    EXPECT_EQ(form.SwatchText[8]->text(), S(u"#FF0080"));
    EXPECT_EQ(form.SwatchText[10]->text(), S(u"#FFFFFF"));
    EXPECT_EQ(form.SwatchText[18]->text(), S(u"#FF0000"));
    // Column 1 the index's own colour, column 3 its pen's.
    EXPECT_EQ(Fill(1, 1), C(Rgb(255, 0, 0)));
    EXPECT_EQ(Fill(3, 1), C(Rgb(255, 0, 128)));  // ACI 1 is pen 8
    EXPECT_EQ(Fill(3, 8), C(Rgb(128, 128, 128)));  // SXF colour 16
    EXPECT_EQ(Fill(3, 9), C(Rgb(192, 192, 192)));  // ACI 9 is pen 115
}

TEST_F(Form2Editor, ADoubleClickOnThePenColumnSetsTheSelectedRows) {
    Show();
    // Columns 0 and 1 open no picker.
    for (int col : {0, 1}) {
        SelectRows(20, 30, col);
        form.StringGrid1DblClick();
    }
    EXPECT_EQ(prompts.modalShown, 0);

    SelectRows(20, 30, 2);
    // Runs while the picker is up, so the first checks see what the form handed over for row 20.
    // List rows count from 0, so pen 2 is row 1.
    prompts.scripts.push_back([this](QDialog& d) {
        auto& p = static_cast<TForm2a&>(d);
        EXPECT_EQ(&p, &picker);
        EXPECT_EQ(p.ColorNo, 2);
        EXPECT_EQ(p.DxfColor, form.DXFColorMap[20]);
        EXPECT_EQ(p.ColorList, form.ColorList);
        EXPECT_EQ(p.ListBox1->currentRow(), 1);
        p.ListBox1->setCurrentRow(4);  // pen 5
        p.Button1->click();
    });
    // As the view reports a double-click on the current cell.
    emit form.StringGrid1->doubleClicked(form.StringGrid1->currentIndex());
    EXPECT_EQ(prompts.modalShown, 1);
    for (int r = 20; r <= 30; ++r) EXPECT_EQ(Pen(r), S(u"5")) << r;
    EXPECT_EQ(Pen(19), S(u"2"));
    EXPECT_EQ(Pen(31), S(u"2"));
    EXPECT_EQ(Fill(3, 25), C(Rgb(192, 0, 192)));

    // From column 3 as well; a cancelled picker changes nothing.
    SelectRows(40, 41, 3);
    prompts.scripts.push_back([](QDialog& d) { static_cast<TForm2a&>(d).Button2->click(); });
    form.StringGrid1DblClick();
    EXPECT_EQ(Pen(40), S(u"2"));
    EXPECT_EQ(prompts.modalShown, 2);
}

TEST_F(Form2Editor, ANewUserColourRepaintsEveryRowUsingIt) {
    Show();
    form.StringGrid1->SetCells(2, 60, S(u"121"));
    form.StringGrid1->SetCells(2, 70, S(u"121"));
    EXPECT_EQ(Fill(3, 60), C(Rgb(192, 192, 192)));
    SelectRows(50, 50, 2);
    // Must be waiting when the picker script calls Label2Click, which takes it as the new colour
    // of entry 29 (121 - 92). Rows 60 and 70 use that entry too, so they change although only row
    // 50 is selected.
    prompts.colors.push_back(Rgb(10, 20, 30));
    PickEntry(29, [](TForm2a& p) { p.Label2Click(); });  // SXF colour 21, pen 121
    form.StringGrid1DblClick();
    EXPECT_EQ(Pen(50), S(u"121"));
    EXPECT_EQ(form.ColorList[121 - 92], Rgb(10, 20, 30));
    for (int r : {50, 60, 70}) EXPECT_EQ(Fill(3, r), C(Rgb(10, 20, 30))) << r;

    // Stored with the pattern: SXF colour 21 is entry 39.
    form.Button5Click();
    // Fresh tables read from the disk show what was saved, not what the form holds. The colour
    // lies ten places further on in the stored pattern than in ColorList, 39 against 29.
    TColorTables back;
    back.OpenTblFile(Tbl());
    EXPECT_EQ(back.ColTable[0][39], Rgb(10, 20, 30));
    EXPECT_EQ(back.ColTable[0][kColIndexBase + 50], 121);
}

TEST_F(Form2Editor, SwatchesAndPresetsFollowTheColourList) {
    Show();
    prompts.colors.push_back(Rgb(1, 2, 3));
    form.LabelC1Click(2);  // pen 2's screen colour
    EXPECT_EQ(prompts.colorStarts.back(), Rgb(0, 0, 0));
    EXPECT_EQ(form.SwatchText[2]->text(), S(u"#010203"));
    EXPECT_EQ(form.ColorList[1], Rgb(1, 2, 3));
    EXPECT_EQ(Fill(3, 7), C(Rgb(1, 2, 3)));  // ACI 7 uses pen 2
    prompts.colors.push_back(Rgb(9, 9, 9));
    form.LabelC1Click(12);  // a printer colour leaves the list alone
    EXPECT_EQ(form.SwatchColor(12), Rgb(9, 9, 9));
    EXPECT_EQ(form.ColorList[1], Rgb(1, 2, 3));
    prompts.colors.push_back(std::nullopt);
    form.LabelC1Click(10);
    EXPECT_EQ(form.SwatchColor(10), Rgb(255, 255, 255));

    // The preset overwrites colours set by hand: swatch 2 goes from 1, 2, 3 to white and swatch 12
    // from 9, 9, 9 to black.
    form.Button3->click();  // dark green
    EXPECT_EQ(form.SwatchColor(10), Rgb(0, 32, 0));
    EXPECT_EQ(form.SwatchColor(2), Rgb(255, 255, 255));
    EXPECT_EQ(form.SwatchColor(12), Rgb(0, 0, 0));
    EXPECT_EQ(form.SwatchText[10]->text(), S(u"#002000"));
    EXPECT_EQ(Fill(3, 7), C(Rgb(255, 255, 255)));
}

TEST_F(Form2Editor, EditsSurviveATabChangeAndApplySavesTheSelectedTab) {
    Show();
    prompts.colors.push_back(Rgb(7, 7, 7));
    form.LabelC1Click(3);
    form.StringGrid1->SetCells(2, 100, S(u"7"));
    form.TabControl1->setCurrentIndex(1);
    // Each tab has a pattern of its own, so tab 1 still shows its defaults after the edits on tab
    // 0.
    EXPECT_EQ(form.SwatchColor(3), Rgb(0, 192, 0));
    EXPECT_EQ(Pen(100), S(u"2"));
    form.StringGrid1->SetCells(2, 101, S(u"6"));
    form.TabControl1->setCurrentIndex(3);
    form.TabControl1->setCurrentIndex(0);
    EXPECT_EQ(form.SwatchColor(3), Rgb(7, 7, 7));
    EXPECT_EQ(Pen(100), S(u"7"));
    form.TabControl1->setCurrentIndex(1);
    EXPECT_EQ(Pen(101), S(u"6"));

    form.TabControl1->setCurrentIndex(3);
    form.Button5->click();
    EXPECT_TRUE(form.isVisible());
    TTextLines file;
    ASSERT_TRUE(file.LoadFromFile(Tbl()));
    ASSERT_EQ(file.Count(), 2651);
    // The first line holds the selected tab, counted from 0. Apply writes the other patterns too:
    // the edits of tabs 0 and 1 reach the file though tab 3 is showing.
    EXPECT_EQ(file.Lines[0], u"3");
    TColorTables back;
    back.OpenTblFile(Tbl());
    EXPECT_EQ(back.ColTableN, 3);
    EXPECT_EQ(back.ColTable[0][2], Rgb(7, 7, 7));
    EXPECT_EQ(back.ColTable[0][kColIndexBase + 100], 7);
    EXPECT_EQ(back.ColTable[1][kColIndexBase + 101], 6);
    EXPECT_EQ(back.ColTable[2], DefaultColPattern());

    // OK saves and closes; the next showing opens on the saved tab.
    form.TabControl1->setCurrentIndex(4);
    form.Button4->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    Show();
    EXPECT_EQ(form.TabControl1->currentIndex(), 4);
}

TEST_F(Form2Editor, CancelLeavesTheFileAndTheNextShowingShowsIt) {
    TColorTables t;
    t.ColTableN = 2;
    t.ColTable[2][0] = Rgb(11, 22, 33);
    t.ColTable[2][kColIndexBase + 12] = 105;
    ASSERT_TRUE(t.SaveTblFile(Tbl()));
    const std::string bytes = ReadBytes(Tbl());

    Show();
    EXPECT_EQ(form.TabControl1->currentIndex(), 2);
    EXPECT_EQ(form.SwatchColor(1), Rgb(11, 22, 33));
    EXPECT_EQ(Pen(12), S(u"105"));
    // Changes a swatch and a cell, then the tab, so that the edits have left the controls for the
    // form's own tables; Cancel has to drop them from there too.
    prompts.colors.push_back(Rgb(1, 1, 1));
    form.LabelC1Click(1);
    form.StringGrid1->SetCells(2, 12, S(u"3"));
    form.TabControl1->setCurrentIndex(0);
    form.Button6->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadBytes(Tbl()), bytes);

    Show();
    EXPECT_EQ(form.TabControl1->currentIndex(), 2);
    EXPECT_EQ(form.SwatchColor(1), Rgb(11, 22, 33));
    EXPECT_EQ(Pen(12), S(u"105"));
}

TEST_F(Form2Editor, PresetsAskFirstAndNoChangesNothing) {
    Show();
    const char16_t* questions[] = {
        u"DXF色番号10～を全て線色２にセットします。よろしいですか？",
        u"DXF色番号10～を線色１～線色８にセットします。よろしいですか？",
        u"DXF色番号10～をSXF色1～SXF色16にセットします。よろしいですか？",
        u"DXF色番号10～をSXF色1～SXF色256にセットします。よろしいですか？",
    };
    // A mark that differs from the default 2. Button7 sets the indexes from 10 on to pen 2, so
    // without the mark a change made despite No would not show.
    form.StringGrid1->SetCells(2, 10, S(u"9"));
    const TColorList list = form.ColorList;
    QPushButton* buttons[] = {form.Button7, form.Button8, form.Button9, form.Button10};
    for (int i = 0; i < 4; ++i) {
        prompts.answers.push_back(QMessageBox::No);
        buttons[i]->click();
        ASSERT_EQ(prompts.messageTexts.size(), i + 1);
        EXPECT_EQ(prompts.messageTexts.back(), S(questions[i]));
    }
    EXPECT_EQ(Pen(10), S(u"9"));
    for (int r = 11; r < 256; ++r) EXPECT_EQ(Pen(r), S(u"2")) << r;
    EXPECT_EQ(form.ColorList, list);

    // Yes: indexes 10-255 change, 1-9 stay.
    prompts.answers.push_back(QMessageBox::Yes);
    form.Button8->click();
    EXPECT_EQ(Pen(10), S(u"8"));
    EXPECT_EQ(Pen(1), S(u"8"));
    EXPECT_EQ(Pen(9), S(u"115"));
    prompts.answers.push_back(QMessageBox::Yes);
    form.Button10->click();
    EXPECT_EQ(Pen(10), S(u"102"));
    EXPECT_EQ(Pen(11), S(u"117"));
    // Pen 117 is entry 25, and this preset fills it with ACI 11's own colour, so the colour list
    // changes along with the pen numbers.
    EXPECT_EQ(form.ColorList[117 - 92], form.DXFColorMap[11]);
    EXPECT_EQ(Fill(3, 11), C(form.DXFColorMap[11]));
    prompts.answers.push_back(QMessageBox::Yes);
    form.Button9->click();
    EXPECT_EQ(Pen(11).toInt() / 100, 1);
    prompts.answers.push_back(QMessageBox::Yes);
    form.Button7->click();
    EXPECT_EQ(Pen(10), S(u"2"));
    EXPECT_EQ(Pen(9), S(u"115"));
}

TEST_F(Form2Editor, AFailedSaveIsReportedAndOKKeepsTheEditor) {
    form.AppPath = dir_ / "no such folder";
    Show();
    // OK closes the form only after a save that worked. Here it names the path it could not write,
    // and the form stays open without being accepted.
    form.Button4->click();
    ASSERT_EQ(prompts.messageTexts.size(), 1);
    EXPECT_EQ(prompts.messageTexts[0],
              S(u"ファイルを保存できませんでした。") + u'\n' +
                  QString::fromStdString((dir_ / "no such folder" / "color.tbl").string()));
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    form.Button5->click();
    EXPECT_EQ(prompts.messageTexts.size(), 2);
    EXPECT_FALSE(fs::exists(dir_ / "no such folder"));
}

TEST_F(Form2Editor, OutOfRangeValuesAreShownSafely) {
    TColorTables t;
    t.ColTable[0][0] = -1;                       // beyond 24 bits
    // Index 35 is the colour of pen 117, which ACI 5 is given below. The top byte 12 lies beyond
    // 24 bits, so the fill is expected to be ABCDEF.
    t.ColTable[0][19 + 16] = 0x12ABCDEF;          // SXF colour 17
    t.ColTable[0][kColIndexBase + 3] = 999;        // no pen number
    t.ColTable[0][kColIndexBase + 4] = -2147483647 - 1;
    t.ColTable[0][kColIndexBase + 5] = 117;
    ASSERT_TRUE(t.SaveTblFile(Tbl()));
    const std::string bytes = ReadBytes(Tbl());
    Show();
    EXPECT_EQ(form.SwatchText[1]->text(), S(u"#FFFFFF"));
    // 999 and the lowest int name no pen, so both rows fall back to pen 1's entry, whose stored -1
    // shows as white.
    EXPECT_EQ(Fill(3, 3), C(-1));  // pen 1's entry
    EXPECT_EQ(Fill(3, 4), C(-1));
    EXPECT_EQ(Fill(3, 5), C(0xABCDEF));
    // The picker opens on entry 0 for a number it does not know.
    SelectRows(3, 3, 2);
    prompts.scripts.push_back([](QDialog& d) {
        auto& p = static_cast<TForm2a&>(d);
        EXPECT_EQ(p.ListBox1->currentRow(), 0);
        // Cancelled, so that opening on entry 0 does not replace the stored 999.
        p.Button2->click();
    });
    form.StringGrid1DblClick();
    // Saved untouched, the values go back as they came.
    form.Button5->click();
    // Masking and fallback are for display only: -1, 999 and the others keep their stored values
    // through showing and saving.
    EXPECT_EQ(ReadBytes(Tbl()), bytes);
}

}  // namespace
