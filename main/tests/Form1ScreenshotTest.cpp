// The window as the user sees it: both pages drawn headless and saved as
// PNG pictures in the build folder, and every text it shows.

#include "main/tests/Form1TestSupport.h"
#include "main/tests/ScreenshotFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QCoreApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextLayout>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>
#include <set>

namespace {

using namespace form1test;

class Form1Screen : public WindowTest {};

// The colours of the picture, up to a few.
std::size_t Colours(const QImage& image)
{
    std::set<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < 16; y += 3)
        for (int x = 0; x < image.width() && seen.size() < 16; x += 3) seen.insert(image.pixel(x, y));
    return seen.size();
}

TEST_F(Form1Screen, BothPagesDrawn) {
    auto w = MakeWindow();
    w->show();
    const char* names[] = {"Brevanton-settings.png", "Brevanton-log.png"};
    for (int page = 0; page < 2; ++page) {
        w->PageControl1->setCurrentIndex(page);
        const QImage image = w->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.deviceIndependentSize().toSize(), w->size());
        EXPECT_GT(Colours(image), 3u) << names[page];
        const QString file = ScreenshotFile(names[page]);
        EXPECT_TRUE(image.save(file, "PNG")) << file.toStdString();
    }
    // The Japanese texts have a font to be drawn with.
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    EXPECT_FALSE(japanese.isEmpty());
    EXPECT_TRUE(japanese.filter(QStringLiteral("IPA")).size() > 0) << japanese.join(u',').toStdString();
}

// Pixels drawn plainly blue, as the open link's text is.
int BluePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 160 && c.red() < 90 && c.green() < 90) ++n;
        }
    return n;
}

TEST_F(Form1Screen, TheLinkIsBlueOnlyWhileItCanBeClicked) {
    auto w = MakeWindow();
    w->show();
    EXPECT_GT(BluePixels(w->Label3->grab().toImage()), 20);
    EXPECT_TRUE(w->Label3->font().underline());
    // As during a batch.
    w->EnableInput(false);
    EXPECT_EQ(BluePixels(w->Label3->grab().toImage()), 0);
    w->EnableInput(true);
    EXPECT_GT(BluePixels(w->Label3->grab().toImage()), 20);
}

// How much text stands out of its background: the summed difference of
// each pixel's grey from the grey of the background it lies on.
int Ink(const QImage& image, QRgb base, QRgb highlight)
{
    const int baseGrey = qGray(base), lightGrey = qGray(highlight);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        // A row holds the highlight where a line is selected.
        bool lit = false;
        for (int x = 0; x < image.width() && !lit; ++x) lit = (image.pixel(x, y) | 0xFF000000u) == highlight;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000u;
            if (p == base || p == highlight) continue;
            n += std::abs(qGray(p) - (lit ? lightGrey : baseGrey));
        }
    }
    return n;
}

// The font of a Japanese desktop for the windows made meanwhile, whatever
// this machine's locale: IPA Gothic at 9 points on a 96 dpi screen.
class JapaneseDesktopFont {
public:
    JapaneseDesktopFont()
    {
        QFont ipa(QStringLiteral("IPAGothic"));
        ipa.setPixelSize(12);
        QApplication::setFont(ipa);
    }
    ~JapaneseDesktopFont() { QApplication::setFont(before_); }

private:
    QFont before_ = QApplication::font();
};

TEST_F(Form1Screen, SelectedLogLinesKeepTheirUnderscores) {
    const JapaneseDesktopFont ipa;
    auto w = MakeWindow();
    w->show();
    w->PageControl1->setCurrentWidget(w->TabSheet2);
    w->activateWindow();
    w->Memo2->setFocus();
    const QPalette& p = w->Memo2->palette();
    const QRgb base = p.color(QPalette::Base).rgb();
    const QRgb highlight = p.color(QPalette::Highlight).rgb();
    // How much the underscores of a batch's paths stand out (the lines as
    // they are less the lines with blanks for them), unselected and selected
    // as the user does: a selection must not all but hide them.
    const auto ink = [&](bool underscores, bool selected) {
        QString text = QString::fromUtf16(
            u"/home/user/my_drawings/plan_a.dxf\n→ /home/user/my_drawings/plan_a.jww\n　…… 変換完了\n"
            u"/home/user/図面_フォルダ/test_b.dxf\n→ /home/user/図面_フォルダ/test_b.jww");
        if (!underscores) text.replace(u'_', u' ');
        w->Memo2->setPlainText(text);
        if (selected) w->Memo2->selectAll();
        QCoreApplication::processEvents();
        return Ink(w->Memo2->viewport()->grab().toImage(), base, selected ? highlight : base);
    };
    const int plain = ink(true, false) - ink(false, false);
    const int selected = ink(true, true) - ink(false, true);
    ink(true, true);
    EXPECT_TRUE(w->grab().toImage().save(ScreenshotFile("Brevanton-log-selected.png"), "PNG"));
    ASSERT_GT(plain, 1000);
    EXPECT_GT(selected, plain * 8 / 10) << plain;
}

// The rows of two pictures of one size that differ.
std::vector<int> RowsThatDiffer(const QImage& a, const QImage& b)
{
    std::vector<int> rows;
    for (int y = 0; y < a.height() && y < b.height(); ++y)
        for (int x = 0; x < a.width() && x < b.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST_F(Form1Screen, EachLogLineKeepsItsGlyphsToItself) {
    const JapaneseDesktopFont ipa;
    auto w = MakeWindow();
    w->show();
    w->PageControl1->setCurrentWidget(w->TabSheet2);
    // A path as the log shows it, drawn with and without one of its
    // underscores: the pictures differ, and only within its own line. (With
    // IPA Gothic's Latin letters this underscore was a faint grey line that
    // the user read as "in big", and the next line's "/" as "7": see the
    // picture.)
    const QString with = QStringLiteral("/home/user/in_big/plan_a.dxf");
    const QString without = QStringLiteral("/home/user/in big/plan_a.dxf");
    const QString next = QString::fromUtf16(u"→ /home/user/図面_フォルダ/x.jww");
    const auto picture = [&](const QString& line) {
        w->Memo2->setPlainText(line + u'\n' + next);
        QCoreApplication::processEvents();
        return w->Memo2->viewport()->grab().toImage();
    };
    const QImage drawn = picture(with);
    const QImage blank = picture(without);
    const QTextCursor second(w->Memo2->document()->findBlockByNumber(1));
    const int nextTop = static_cast<int>(w->Memo2->cursorRect(second).top() * drawn.devicePixelRatio());
    const std::vector<int> rows = RowsThatDiffer(drawn, blank);
    ASSERT_FALSE(rows.empty()) << "the underscore is not drawn";
    EXPECT_LT(rows.back(), nextTop) << "the underscore is drawn at row " << rows.back() << ", in the next line from "
                                    << nextTop;
    EXPECT_TRUE(drawn.save(ScreenshotFile("Brevanton-log-lines.png"), "PNG"));
}

// The most strokes that one row of pixels crosses: dark runs between
// light ones.
int MostStrokes(const QImage& image)
{
    const int background = qGray(image.pixel(0, 0));
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int strokes = 0;
        bool inStroke = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool dark = qGray(image.pixel(x, y)) < background - 90;
            if (dark && !inStroke) ++strokes;
            inStroke = dark;
        }
        most = std::max(most, strokes);
    }
    return most;
}

// The hatch pitch and the tiny-line length are taken in the drawing's own
// units: an inch drawing's 0.5 lays strips 12.7 mm apart. Their unit says
// so, drawn whole at a Japanese desktop's size.
TEST_F(Form1Screen, TheUnitsSayDrawingUnitsWhole) {
    const JapaneseDesktopFont ipa;
    auto w = MakeWindow();
    w->show();
    for (const char* name : {"UnitEdit4", "UnitEdit6"}) {
        QLabel* unit = w->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->text(), QString::fromUtf16(u"図面単位")) << name;
        EXPECT_GE(MostStrokes(unit->grab().toImage()), 6) << name;
        EXPECT_GE(unit->width(), unit->sizeHint().width()) << name;
    }
}

// While a batch runs the log reads as after it: the same picture, not pale
// grey on grey; a long line wraps instead of running out of sight; a
// notice stands in the status bar, not in the log.
TEST_F(Form1Screen, TheLogOfARunningBatchReadsAsAfterIt) {
    const JapaneseDesktopFont ipa;
    auto w = MakeWindow();
    w->resize(520, 420);
    w->show();
    w->PageControl1->setCurrentWidget(w->TabSheet2);
    const QString longPath = QString::fromUtf16(u"/home/user/図面_フォルダ/") + QString(12, u'x') +
                             QStringLiteral("/") + QString(40, u'y') + QStringLiteral("/plan_a.dxf");
    w->Memo2->setPlainText(longPath + QString::fromUtf16(u"\n　…… 変換完了\n") + longPath);
    QCoreApplication::processEvents();
    const QImage idle = w->Memo2->viewport()->grab().toImage();
    w->EnableInput(false);
    w->Notice(kCloseWhileRunning);
    QCoreApplication::processEvents();
    const QImage busy = w->Memo2->viewport()->grab().toImage();
    EXPECT_TRUE(busy == idle) << "the log is drawn otherwise while a batch runs";
    EXPECT_EQ(w->Memo2->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(w->Memo2->document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_EQ(w->Memo2->blockCount(), 3);
    EXPECT_TRUE(w->grab().toImage().save(ScreenshotFile("Brevanton-log-batch.png"), "PNG"));
    w->EnableInput(true);
}

QString Text(const TForm1& w, const char* name)
{
    const QObject* o = w.findChild<QObject*>(QString::fromLatin1(name));
    if (!o) return QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
    if (auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
    return QStringLiteral("<no text>");
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

QStringList List(std::initializer_list<const char16_t*> items)
{
    QStringList out;
    for (const char16_t* i : items) out << QString::fromUtf16(i);
    return out;
}

TEST_F(Form1Screen, EveryTextOfTheWindow) {
    auto w = MakeWindow();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf16(u"DXFファイルをJWWファイルに変換 [Brevanton] Ver.1.30"));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    const std::pair<const char*, const char16_t*> texts[] = {
        {"GroupBox1", u"保存先(&F)"},
        {"RadioButton1", u"デスクトップ"},
        {"RadioButton2", u"マイドキュメント"},
        {"RadioButton3", u"元ファイルのフォルダ"},
        {"RadioButton4", u"指定フォルダ"},
        {"RadioButton5", u"毎回指定"},
        {"Button1", u"参照"},
        {"Label2", u"エクスプローラ等からドラッグ＆ドロップするか、または、"},
        {"Label3", u"ここをクリックして変換するファイルを選択して下さい。"},
        {"LabelComboBox1", u"画面スタイル："},
        {"NoteComboBox1", u"※次回起動時に有効"},
        {"LabelComboBox12", u"出力JWW Ver.："},
        {"LabelComboBox2", u"レイアウトを作図するレイヤグループ："},
        {"NoteComboBox2", u"※縮尺は1/1になります"},
        {"LabelComboBox3", u"用紙サイズ："},
        {"NoteComboBox3", u"※DXFのレイアウトで指定されている場合はそれに従います"},
        {"Button3", u"モデル空間の縮尺セット"},
        {"LabelComboBox4", u"線色変換："},
        {"LabelComboBox5", u"線種変換："},
        {"LabelComboBox6", u"マルチテキスト対応："},
        {"LabelComboBox11", u"寸法(DIMENSION)対応："},
        {"LabelEdit3", u"曲線1区間 補間線分数："},
        {"LabelComboBox7", u"幅有ﾎﾟﾘﾗｲﾝ："},
        {"LabelEdit4", u"塗りハッチング線間隔："},
        {"UnitEdit4", u"図面単位"},
        {"LabelComboBox8", u"文字幅："},
        {"LabelEdit5", u"ハッチ１要素最大線数："},
        {"CheckBox7", u"微小線を無変換"},
        {"UnitEdit6", u"図面単位"},
        {"CheckBox3", u"塗潰し要素 無変換"},
        {"CheckBox4", u"ハッチ要素 無変換"},
        {"CheckBox5", u"ﾍﾟｰﾊﾟｰ/ﾚｲｱｳﾄ 無変換"},
        {"CheckBox6", u"画層名に「@」(2文字目～),「HOJO」がある場合、レイヤ非表示"},
        {"Button2", u"参照"},
        {"CheckBox1", u"DWG変換を行う　　　形式："},
        {"CheckBox2", u"DXF下位変換を行う　形式："},
        {"Label4", u"本ツール画面/本ツールのショートカットにドラッグ＆ドロップ、"},
        {"Label5", u"又は上記でファイル選択をすると、ファイル変換を行います。"},
        {"Label6", u"処理を中断する場合は、[ESC]キーを押し続けて下さい。"},
        {"StatusBar1", u"※保存先フォルダに同じ名前のファイルが存在する場合は名前に枝番が付きます"},
    };
    for (const auto& [name, text] : texts) EXPECT_EQ(Text(*w, name), QString::fromUtf16(text)) << name;
    EXPECT_EQ(w->Edit2->text(), QString::fromUtf16(u"(ODA FileConverterを指定して下さい)"));
    EXPECT_FALSE(w->Label1->isVisibleTo(w.get()));

    EXPECT_EQ(w->PageControl1->tabPosition(), QTabWidget::South);
    EXPECT_EQ(w->PageControl1->tabText(0), QString::fromUtf16(u"設定(&S)"));
    EXPECT_EQ(w->PageControl1->tabText(1), QString::fromUtf16(u"ログ(&L)"));

    const QStringList versions = List({u"ACAD9", u"ACAD12", u"ACAD13", u"ACAD14", u"ACAD2000", u"ACAD2004", u"ACAD2007"});
    const std::pair<QComboBox*, QStringList> lists[] = {
        {w->ComboBox12, List({u"Ver.6.00 (Shift-JIS)", u"Ver.7.00 (Unicode)"})},
        {w->ComboBox2, List({u"０", u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９", u"Ａ", u"Ｂ", u"Ｃ",
                             u"Ｄ", u"Ｅ", u"Ｆ"})},
        {w->ComboBox3, List({u"Ａ-０", u"Ａ-１", u"Ａ-２", u"Ａ-３", u"Ａ-４", u"２ Ａ", u"３ Ａ", u"４ Ａ", u"５ Ａ",
                             u"１０ｍ", u"５０ｍ", u"１００ｍ"})},
        {w->ComboBox4, List({u"基本線色８色", u"SXF線色 256色", u"カスタム設定"})},
        {w->ComboBox5, List({u"基本線種 8種+4種", u"SXF対応線種15種", u"カスタム設定"})},
        {w->ComboBox6, List({u"書式指定を無視し１文字列×行数分", u"書式毎に別文字列化×行数分"})},
        {w->ComboBox11, List({u"ブロック図形のまま", u"分解して寸法グループ化", u"分解して通常要素"})},
        {w->ComboBox7, List({u"通常線分(幅を無視)", u"通常線分(線幅割当)", u"ｿﾘｯﾄﾞ線(線幅割当)", u"ソリッド図形"})},
        {w->ComboBox8, List({u"制約無し", u"～文字高×1 制約", u"～文字高×1.2 制約", u"～文字高×1.5 制約",
                             u"～文字高×2 制約"})},
        {w->ComboBox9, versions},
        {w->ComboBox10, versions},
    };
    for (const auto& [box, items] : lists) EXPECT_EQ(Items(box), items) << box->objectName().toStdString();
    // The lists hold as many items as the settings file allows.
    const std::pair<QComboBox*, const char*> keys[] = {
        {w->ComboBox4, "colsel"}, {w->ComboBox5, "ltpsel"}, {w->ComboBox6, "mtxsel"}, {w->ComboBox7, "wdpoly"},
        {w->ComboBox8, "txtwid"}, {w->ComboBox9, "dwgver"}, {w->ComboBox10, "dxfver"}, {w->ComboBox11, "cb11"},
        {w->ComboBox12, "cb12"},
    };
    for (const auto& [box, key] : keys)
        EXPECT_EQ(box->count(), kDatLines[static_cast<std::size_t>(DatLineIndex(key))].items) << key;
    EXPECT_TRUE(Items(w->ComboBox1).contains(QStringLiteral("Windows")));
}

}  // namespace
