// The colour picker, shown headless with scripted colour dialogs.

#include "main/Form2a.h"
#include "main/tests/EditorTestSupport.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace editortest;

// Tests a colour dialog by setting its fields, showing it and pressing its buttons. Show() hands
// over a pen number, the dialog turns it into a list row on showing, and OK turns the selected row
// back into ColorNo and ColorCo. Colour dialogs are answered from prompts.colors, and the colours
// they start with are recorded in prompts.colorStarts. The prompts member must stay declared
// before picker, which is built from it.
class Form2aPicker : public ::testing::Test {
protected:
    Form2aPicker()
    {
        // The entries differ from one another, so a wrong row shows up as a wrong colour: entry 8
        // is (8, 0, 7) and entry 264 is (8, 1, 7).
        for (int i = 0; i < kColorListSize; ++i) picker.ColorList[static_cast<std::size_t>(i)] = Rgb(i % 256, i / 256, 7);
        picker.DxfColor = Rgb(12, 34, 56);
    }
    void Show(int colorNo)
    {
        // Showing a visible widget does nothing in Qt, so without hiding it first the new number
        // would not be taken up.
        picker.hide();
        picker.ColorNo = colorNo;
        picker.show();
    }
    int Entry() const { return picker.ListBox1->currentRow(); }

    TEditorPrompts prompts;
    TForm2a picker{prompts};
};

TEST_F(Form2aPicker, ThePenNumberSelectsItsEntry) {
    // Pens 1 to 9 map to the row one lower, and 101 to 356 to the number less 92, so 356 gives
    // 264. Numbers outside both ranges, such as 10, 100 and 357, fall back on row 0.
    const std::pair<int, int> cases[] = {{9, 8}, {101, 9}, {1, 0}, {8, 7}, {356, 264},
                                         {0, 0}, {10, 0},  {357, 0}, {100, 0}, {-1, 0}};
    for (const auto& [no, entry] : cases) {
        Show(no);
        EXPECT_EQ(Entry(), entry) << no;
        EXPECT_TRUE(picker.ListBox1->item(entry)->isSelected()) << no;
        EXPECT_EQ(picker.SwatchColor(), picker.ColorList[static_cast<std::size_t>(entry)]) << no;
        EXPECT_EQ(picker.Label3->text(),
                  QString::fromStdU16String(ColorText(picker.ColorList[static_cast<std::size_t>(entry)])));
        EXPECT_FALSE(picker.OKflag);
    }
    Show(9);
    EXPECT_EQ(picker.ListBox1->currentItem()->text(), S(u"補助線色"));
    EXPECT_EQ(picker.ListBox1->item(0)->text(), S(u"線色1"));
    EXPECT_EQ(picker.ListBox1->item(7)->text(), S(u"線色8"));
    EXPECT_EQ(picker.ListBox1->item(9)->text(), S(u"SXF線色-1"));
    EXPECT_EQ(picker.ListBox1->item(264)->text(), S(u"SXF線色-256"));
    EXPECT_EQ(picker.ListBox1->count(), 265);
}

TEST_F(Form2aPicker, OnlyUserColoursTakeAColourOfTheirOwn) {
    Show(116);  // SXF colour 16, entry 24
    ASSERT_EQ(Entry(), 24);
    const int before = picker.SwatchColor();
    picker.Label2Click();  // no colour dialog opens
    picker.Button3->click();
    EXPECT_EQ(picker.SwatchColor(), before);
    EXPECT_TRUE(prompts.colorStarts.empty());

    Show(117);  // SXF colour 17, entry 25
    ASSERT_EQ(Entry(), 25);
    // The answer must be queued before the click that opens the dialog.
    prompts.colors.push_back(Rgb(1, 2, 3));
    picker.Label2Click();
    ASSERT_EQ(prompts.colorStarts.size(), 1u);
    EXPECT_EQ(prompts.colorStarts[0], picker.ColorList[25]);
    EXPECT_EQ(picker.SwatchColor(), Rgb(1, 2, 3));
    EXPECT_EQ(picker.Label3->text(), S(u"#010203"));
    // A cancelled colour dialog keeps the colour.
    prompts.colors.push_back(std::nullopt);
    picker.Label2Click();
    EXPECT_EQ(picker.SwatchColor(), Rgb(1, 2, 3));
    picker.Button3->click();
    EXPECT_EQ(picker.SwatchColor(), picker.DxfColor);
    // Another entry drops the colour chosen before.
    picker.ListBox1->setCurrentRow(26);
    EXPECT_EQ(picker.SwatchColor(), picker.ColorList[26]);
}

TEST_F(Form2aPicker, OKAnswersTheNumberAndTheColour) {
    Show(120);
    ASSERT_EQ(Entry(), 28);
    picker.Button3->click();
    picker.Button1->click();
    EXPECT_TRUE(picker.OKflag);
    EXPECT_EQ(picker.ColorNo, 120);
    EXPECT_EQ(picker.ColorCo, picker.DxfColor);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_FALSE(picker.isVisible());

    Show(1);
    // The way back from row to number: row 8 answers 9, not the 1 the dialog was shown with.
    picker.ListBox1->setCurrentRow(8);
    picker.Button1->click();
    EXPECT_EQ(picker.ColorNo, 9);
    EXPECT_EQ(picker.ColorCo, picker.ColorList[8]);
}

TEST_F(Form2aPicker, CancelEscAndNoSelectionGiveNothing) {
    Show(5);
    picker.Button2->click();
    EXPECT_FALSE(picker.OKflag);
    EXPECT_FALSE(picker.isVisible());

    Show(5);
    PressKey(picker, Qt::Key_Escape);
    EXPECT_FALSE(picker.OKflag);
    EXPECT_FALSE(picker.isVisible());

    Show(5);
    // Clearing the selection leaves the current row in place, so OK has to go by the selection.
    picker.ListBox1->clearSelection();
    picker.Button1->click();
    EXPECT_FALSE(picker.OKflag);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.ColorNo, 5);
}

TEST_F(Form2aPicker, FixedSizeWithOKAsTheDefault) {
    Show(1);
    EXPECT_EQ(picker.minimumSize(), picker.maximumSize());
    EXPECT_TRUE(picker.Button1->isDefault());
    EXPECT_EQ(picker.windowTitle(), S(u"JWW線色指定"));
}

}  // namespace
