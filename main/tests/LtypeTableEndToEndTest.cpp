// A line type of the user's own, from the drawing's log through the editor
// into "ltype.tbl", and from there through the real sub-program into the
// converted drawing.

#include "main/Form3.h"
#include "main/StringGrid.h"
#include "main/tests/BatchTestSupport.h"

#include "jww/JwwData.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace batchtest;

// One line on the line type MYLINE, which the LTYPE table describes.
const char kDrawing[] =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nLTYPE\n70\n2\n"
    "0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid line\n72\n65\n73\n0\n40\n0.0\n"
    "0\nLTYPE\n2\nMYLINE\n70\n0\n3\nmine\n72\n65\n73\n2\n40\n7.5\n49\n5.0\n49\n-2.5\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n0\n6\nMYLINE\n10\n0.0\n20\n0.0\n30\n0.0\n11\n100.0\n21\n50.0\n31\n0.0\n"
    "0\nENDSEC\n0\nEOF\n";

class LtypeTableEndToEnd : public BatchTest {
protected:
    LtypeTableEndToEnd()
    {
        fs::copy_file(BREVANTON_SUB_EXE, Exe() / "BrevantonSub", fs::copy_options::overwrite_existing);
    }
    static int LineType(const fs::path& jww)
    {
        TJwwData doc;
        if (!doc.FileIn(jww) || doc.EntLine.size() != 1) return -1;
        return doc.EntLine[0].att.nPenStyle;
    }
};

TEST_F(LtypeTableEndToEnd, ALineTypeMappedInTheEditorReachesTheDrawing) {
    const fs::path src = Src("myline.dxf", kDrawing);
    TForm1& w = Window();
    w.ComboBox5->setCurrentIndex(0);
    Run({src});
    const fs::path first = dir_ / "src" / "myline.jww";
    ASSERT_TRUE(fs::exists(first));
    const int before = LineType(first);
    ASSERT_GT(before, 0);
    ASSERT_NE(before, 5);
    // The sub-program logged the drawing's line types for the editor.
    ASSERT_TRUE(fs::exists(Exe() / "ltype.log"));

    TForm3& editor = *w.Form3;
    editor.AppPath = w.ExeFolder;
    editor.show();
    editor.Button4->click();
    ASSERT_EQ(editor.StringGrid1->RowCount(), 71);
    const QString row = editor.StringGrid1->Cells(0, 70);
    EXPECT_TRUE(row.startsWith(QStringLiteral("MYLINE"))) << row.toStdString();
    EXPECT_EQ(editor.Edit1->text(), QStringLiteral("70"));
    editor.StringGrid1->SetCells(1, 70, QStringLiteral("5"));
    editor.Button1->click();
    ASSERT_FALSE(editor.isVisible());
    EXPECT_TRUE(prompts.messages.empty());

    w.ComboBox5->setCurrentIndex(2);
    Run({src});
    const fs::path second = dir_ / "src" / "myline~1.jww";
    ASSERT_TRUE(fs::exists(second));
    EXPECT_EQ(LineType(second), 5);
}

// Right after a conversion whose drawing has no line types of its own, the
// import says that it offers the last drawing's line types, and does not
// ask the user to convert first.
TEST_F(LtypeTableEndToEnd, AnImportAfterADrawingWithoutLineTypesSaysItTakesTheLastDrawings) {
    std::string plain = kDrawing;
    for (const std::string& mine : {std::string("0\nLTYPE\n2\nMYLINE\n70\n0\n3\nmine\n72\n65\n73\n2\n40\n7.5\n49\n5.0\n49\n-2.5\n"),
                                    std::string("6\nMYLINE\n")}) {
        ASSERT_NE(plain.find(mine), std::string::npos);
        plain.erase(plain.find(mine), mine.size());
    }
    const fs::path src = Src("plain.dxf", plain);
    TForm1& w = Window();
    w.ComboBox5->setCurrentIndex(0);
    Run({src});
    ASSERT_TRUE(fs::exists(dir_ / "src" / "plain.jww"));
    // Nothing to log: the editor cannot tell this from no conversion at all.
    ASSERT_FALSE(fs::exists(Exe() / "ltype.log"));

    TForm3& editor = *w.Form3;
    editor.AppPath = w.ExeFolder;
    editor.show();
    prompts.messages.clear();
    editor.Button4->click();
    EXPECT_EQ(editor.StringGrid1->RowCount(), 70);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].toStdU16String(), std::u16string(kNoLtypeNamesToImport));
    EXPECT_TRUE(prompts.messages[0].contains(QString::fromUtf16(u"最後に変換した図面")));
    EXPECT_FALSE(prompts.messages[0].contains(QString::fromUtf16(u"変換した後に取り込んで")));
    editor.hide();
}

}  // namespace
