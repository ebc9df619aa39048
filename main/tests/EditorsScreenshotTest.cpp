// The three editors as the user sees them: drawn headless and saved as PNG
// pictures in the build folder, with every caption, header, button, hint
// and reference line they show.

#include "main/Form2.h"
#include "main/Form2a.h"
#include "main/Form3.h"
#include "main/StringGrid.h"
#include "main/tests/ScreenshotFile.h"
#include "main/tests/EditorTestSupport.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabBar>

#include <set>

namespace {

using namespace editortest;

// Counts distinct colours on every second pixel of every second row, and stops at 16 since callers
// only need to tell a drawn picture from a blank one. The limit is tested in both loops, so the
// inner one ends mid-row. A null image gives 0, a single flat fill 1.
std::size_t Colours(const QImage& image)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < 16; y += 2)
        for (int x = 0; x < image.width() && seen.size() < 16; x += 2) seen.insert(image.pixel(x, y));
    return seen.size();
}

// Draws the widget into an image, checks it and writes it as PNG. The ASSERT leaves only this
// helper, so the calling test goes on to its text checks even when no picture could be made.
void SavePicture(QWidget& w, const char* name)
{
    const QImage image = w.grab().toImage();
    ASSERT_FALSE(image.isNull()) << name;
    // Compared in device independent units: on a screen with pixel ratio 2, a 550x500 form is
    // grabbed as 1100x1000 pixels and still has to match 550x500.
    EXPECT_EQ(image.deviceIndependentSize().toSize(), w.size()) << name;
    // At least six sampled colours are needed, so a picture of bare background fails even though
    // its size is right.
    EXPECT_GT(Colours(image), 5u) << name;
    const QString file = ScreenshotFile(name);
    EXPECT_TRUE(image.save(file, "PNG")) << file.toStdString();
}

// Looks the object up by name at any depth below w. A missing object, or one of another class,
// gives a marker text instead of a null access, so the failed comparison itself tells what went
// wrong. Button texts come back with their "&" shortcut marks still in them.
QString Text(const QWidget& w, const QString& name)
{
    const QObject* o = w.findChild<QObject*>(name);
    if (!o) return QStringLiteral("<missing %1>").arg(name);
    if (auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
    return QStringLiteral("<no text>");
}

// Each pair is an object name and the text expected on it. EXPECT is used so that one run reports
// all wrong captions, each with its name.
void ExpectTexts(const QWidget& w, std::initializer_list<std::pair<const char*, const char16_t*>> texts)
{
    for (const auto& [name, text] : texts) EXPECT_EQ(Text(w, QString::fromLatin1(name)), S(text)) << name;
}

// Reads the captions from the grid's model, not from the drawn header. The list grows with
// columnCount, so an added or lost column fails the comparison as well as a changed caption.
QStringList Headers(const TStringGrid& g)
{
    QStringList out;
    for (int c = 0; c < g.Model().columnCount(); ++c)
        out << g.Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

QStringList Tabs(const QTabBar& t)
{
    QStringList out;
    for (int i = 0; i < t.count(); ++i) out << t.tabText(i);
    return out;
}

// Shared by the colour-table and line-type tests: both editors must show the same five tabs in
// this order.
const QStringList kTabs = {S(u"パターン1"), S(u"パターン2"), S(u"パターン3"), S(u"パターン4"), S(u"パターン5")};

// No script, answer or colour is queued here, so a modal window, a Yes/No question or a colour
// dialog opened while an editor is merely shown fails the test. The forms are locals of the test
// bodies and so are destroyed before the prompts and the folder.
class EditorsScreen : public ::testing::Test {
protected:
    EditorsScreen() : dir_("editors") {}
    TempFolder dir_;
    TEditorPrompts prompts;
};

TEST_F(EditorsScreen, ColourTableEditor) {
    // The picker comes first because the form is built with a reference to it; as locals they are
    // destroyed in reverse, the form before its picker.
    TForm2a picker(prompts);
    TForm2 form(prompts, picker);
    // Set before show(), so that anything the form does on being shown already has the test's own
    // folder.
    form.AppPath = dir_.path();
    form.resize(550, 500);
    form.show();
    SavePicture(form, "Brevanton-colour-table.png");
    EXPECT_EQ(form.windowTitle(), S(u"線色変換カスタム設定"));
    EXPECT_EQ(Tabs(*form.TabControl1), kTabs);
    EXPECT_EQ(Headers(*form.StringGrid1),
              (QStringList{S(u"DXF色番号"), S(u"DXF色内容"), S(u"JWW線色No."), S(u"JWW線色内容(画面)")}));
    ExpectTexts(form, {{"LabelScreen", u"画面要素"},
                       {"LabelPrinter", u"プリンタ出力要素"},
                       {"LabelRow1", u"線色１"},
                       {"LabelRow8", u"線色８"},
                       {"LabelRow9", u"グレー"},
                       {"LabelRow10", u"背景色"},
                       {"LabelC1C", u"#00C0C0"},
                       {"LabelC0C", u"#FFFFFF"},
                       {"LabelP9C", u"#808080"},
                       {"Button1", u"背景色： 白 "},
                       {"Button2", u"背景色： 黒 "},
                       {"Button3", u"背景色：深緑"},
                       {"GroupBox1", u"DXF色番号10～のプリセット"},
                       {"Button7", u"線色2"},
                       {"Button8", u"8線色"},
                       {"Button9", u"SXF色"},
                       {"Button10", u"SXF-U"},
                       {"LabelGrid", u"↓JWW線色列ダブルクリックで変更可能です"},
                       {"Button4", u"ＯＫ (&Y)"},
                       {"Button5", u"適用 (&A)"},
                       {"Button6", u"キャンセル(&N)"},
                       {"StatusBar1", u"[OK] [適用]で設定保存、右上[×]はキャンセルと同じ"}});
    // For these only presence and type count: findChild also returns null when the name belongs to
    // something other than a QLabel.
    for (const char* name : {"LabelC1", "LabelC9", "LabelC0", "LabelP1", "LabelP9"})
        EXPECT_NE(form.findChild<QLabel*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(EditorsScreen, ColourPicker) {
    TForm2a picker(prompts);
    // Red is the low byte: 0 + 128 * 256 + 255 * 65536 = 16744448. The label below writes red
    // first, "#0080FF"; with red and blue swapped it would read "#FF8000". As all entries are
    // alike, the text does not depend on which one ColorNo selects.
    picker.ColorList.fill(Rgb(0, 128, 255));
    picker.ColorNo = 120;
    picker.show();
    SavePicture(picker, "Brevanton-colour-picker.png");
    EXPECT_EQ(picker.windowTitle(), S(u"JWW線色指定"));
    ExpectTexts(picker, {{"Label1", u"線色選択:"},
                         {"Label3", u"#0080FF"},
                         {"Button1", u"ＯＫ (&Y)"},
                         {"Button2", u"キャンセル(&N)"},
                         {"Button3", u"↑DXF色"}});
}

TEST_F(EditorsScreen, LineTypeEditor) {
    // At the size it opens at by itself.
    TForm3 form(prompts);
    form.AppPath = dir_.path();
    form.show();
    SavePicture(form, "Brevanton-line-types.png");
    EXPECT_EQ(form.windowTitle(), S(u"線種変換カスタム設定"));
    EXPECT_EQ(Tabs(*form.TabControl1), kTabs);
    EXPECT_EQ(Headers(*form.StringGrid1), (QStringList{S(u"DXF線種名"), S(u"JWW線種No.")}));
    EXPECT_EQ(Headers(*form.StringGrid2),
              (QStringList{S(u"No."), S(u"U-Dot"), S(u"ｾｸﾞ数"), S(u"P-1"), S(u"P-2"), S(u"P-3"), S(u"P-4"), S(u"P-5"),
                           S(u"P-6"), S(u"P-7"), S(u"P-8")}));
    ExpectTexts(form, {{"LabelSxf", u"SXF ユーザー線種内容"},
                       {"LabelUdot", u"U-Dot： 8/16/32"},
                       {"LabelSeg", u"ｾｸﾞ数： 2/4/6/8"},
                       {"LabelEdit1", u"線種項目数："},
                       {"Button4", u"DXF変換後の線種名取込"},
                       {"LabelGrid1", u"↓直接文字入力して下さい　JWW線種は数値入力"},
                       {"Button1", u"ＯＫ (&Y)"},
                       {"Button2", u"適用 (&A)"},
                       {"Button3", u"キャンセル(&N)"},
                       {"StatusBar1", u"[OK] [適用]で設定保存、右上[×]はキャンセルと同じ"}});
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QStringList expected = {
        S(u"線種１＝実線"), S(u"線種２＝点線１"), S(u"線種３＝点線２"), S(u"線種４＝点線３"),
        S(u"線種５＝一点鎖線１"), S(u"線種６＝一点鎖線２"), S(u"線種７＝二点鎖線１"), S(u"線種８＝二点鎖線２"),
        S(u"線種９＝補助線種"), S(u"-"),
        S(u"線種11＝ランダム線１"), S(u"線種12＝ランダム線２"), S(u"線種13＝ランダム線３"),
        S(u"線種14＝ランダム線４"), S(u"線種15＝ランダム線５"),
        S(u"線種16＝倍長線種１（一点鎖線）"), S(u"線種17＝倍長線種２（二点鎖線）"),
        S(u"線種18＝倍長線種３（破線１）"), S(u"線種19＝倍長線種４（破線２）"),
        S(u"　"), S(u"（以下、SXF対応拡張線種）"), S(u"　"),
        S(u"線種31＝SXF-1 実線"), S(u"線種32＝SXF-2 破線"), S(u"線種33＝SXF-3 跳び破線"),
        S(u"線種34＝SXF-4 一点長鎖線"), S(u"線種35＝SXF-5 二点長鎖線"), S(u"線種36＝SXF-6 三点長鎖線"),
        S(u"線種37＝SXF-7 点線"), S(u"線種38＝SXF-8 一点鎖線"), S(u"線種39＝SXF-9 二点鎖線"),
        S(u"線種40＝SXF-10 一点短鎖線"), S(u"線種41＝SXF-11 一点二短鎖線"), S(u"線種42＝SXF-12 二点短鎖線"),
        S(u"線種43＝SXF-13 二点二短鎖線"), S(u"線種44＝SXF-14 三点短鎖線"), S(u"線種45＝SXF-15 三点二短鎖線"),
        S(u"-"),
        S(u"線種47＝SXF-ユーザー17"), S(u"線種48＝SXF-ユーザー18"), S(u"線種49＝SXF-ユーザー19"),
        S(u"線種50＝SXF-ユーザー20"), S(u"線種51＝SXF-ユーザー21"), S(u"線種52＝SXF-ユーザー22"),
        S(u"線種53＝SXF-ユーザー23"), S(u"線種54＝SXF-ユーザー24"), S(u"線種55＝SXF-ユーザー25"),
        S(u"線種56＝SXF-ユーザー26"), S(u"線種57＝SXF-ユーザー27"), S(u"線種58＝SXF-ユーザー28"),
        S(u"線種59＝SXF-ユーザー29"), S(u"線種60＝SXF-ユーザー30"), S(u"線種61＝SXF-ユーザー31"),
        S(u"線種62＝SXF-ユーザー32"),
    };
    // Split without dropping empty parts, so a stray blank line or a line end after the last entry
    // fails too.
    EXPECT_EQ(form.Memo1->toPlainText().split(u'\n'), expected);
}

}  // namespace
