// A line type of the user's own, from the drawing's log through the editor
// into "ltype.tbl", and from there through the real sub-program into the
// converted drawing.

#include "main/Form3.h"
#include "main/StringGrid.h"
#include "main/tests/BatchTestSupport.h"

#include "common/Encoding.h"
#include "jww/JwwData.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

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

// A drawing of one line on a line type of the user's own, written as
// `name` (and described as `description`).
std::string DrawingOn(const std::string& name, const std::string& description)
{
    std::string d = kDrawing;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"3\nmine\n", "3\n" + description + "\n"},
                                   {"2\nMYLINE\n", "2\n" + name + "\n"},
                                   {"6\nMYLINE\n", "6\n" + name + "\n"}})
        d.replace(d.find(from), from.size(), to);
    return d;
}

TEST_F(LtypeTableEndToEnd, ALineTypeMappedInTheEditorReachesTheDrawing) {
    struct Case {
        const char* what;
        std::string name;         // as the DXF writes it
        std::string description;
        std::u16string shown;     // the name on the log page and in the import
        std::u16string imported;  // the whole row the import adds
    };
    // Escaped as layer names and texts are: read as the characters they stand for.
    const Case cases[] = {
        {"plain", "MYLINE", "mine", u"MYLINE", u"MYLINE   ;MINE"},
        {"escaped", "\\U+70B9\\U+7DDAx", "\\u+70b9\\u+7dda", u"点線X", u"点線X   ;点線"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "src");
        fs::remove(Exe() / "ltype.tbl");
        const fs::path src = Src("myline.dxf", DrawingOn(c.name, c.description));
        TForm1& w = Window();
        w.Memo2->clear();
        w.ComboBox5->setCurrentIndex(0);
        Run({src});
        const fs::path first = dir_ / "src" / "myline.jww";
        ASSERT_TRUE(fs::exists(first));
        const int before = LineType(first);
        ASSERT_GT(before, 0);
        ASSERT_NE(before, 5);
        // No rule knew it: the log page names it.
        const Lines log = Log();
        EXPECT_NE(std::find(log.begin(), log.end(), u"　　" + c.shown), log.end());
        for (const std::u16string& line : log) EXPECT_EQ(line.find(u"\\U+"), std::u16string::npos) << StrToUtf8Bytes(line);
        // The sub-program logged the drawing's line types for the editor.
        ASSERT_TRUE(fs::exists(Exe() / "ltype.log"));

        TForm3& editor = *w.Form3;
        editor.AppPath = w.ExeFolder;
        editor.show();
        editor.Button4->click();
        ASSERT_EQ(editor.StringGrid1->RowCount(), 71);
        EXPECT_EQ(editor.StringGrid1->Cells(0, 70).toStdU16String(), c.imported);
        EXPECT_EQ(editor.Edit1->text(), QStringLiteral("70"));
        editor.StringGrid1->SetCells(1, 70, QStringLiteral("5"));
        editor.Button1->click();
        ASSERT_FALSE(editor.isVisible());
        EXPECT_TRUE(prompts.messages.empty());

        // Matched by its name in the table.
        w.ComboBox5->setCurrentIndex(2);
        Run({src});
        const fs::path second = dir_ / "src" / "myline~1.jww";
        ASSERT_TRUE(fs::exists(second));
        EXPECT_EQ(LineType(second), 5);
    }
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
