// Windows and dialogs open within the free part of their screen, whatever
// the settings file says, and can shrink there; the line-type editor's name
// list has its rows at the default size; a second window of a program folder
// opens beside the first; the keyboard reaches the open link. The tests run
// on whatever screen the program has: ctest runs them again on a 1024x600
// screen and on a 1920x1080 one at scale 2.

#include "main/Form2.h"
#include "main/Form2a.h"
#include "main/Form3.h"
#include "main/Form4.h"
#include "main/QtPrompts.h"
#include "main/ScreenFit.h"
#include "main/StringGrid.h"
#include "main/tests/EditorTestSupport.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace editortest;

TEST(FitOnScreen, TheFrameEndsInsideTheFreeArea) {
    const QRect area(0, 0, 1000, 600);
    const QMargins frame(4, 30, 4, 4);
    struct Case {
        QRect wanted;
        QRect fitted;
    };
    const Case cases[] = {
        {{50, 50, 490, 510}, {50, 50, 490, 510}},       // fits as it is
        {{80, 80, 736, 597}, {80, 30, 736, 566}},       // too high: up to the top, then lower
        {{900, 500, 300, 200}, {696, 396, 300, 200}},   // past the far corner: moved back
        {{-300, -40, 200, 100}, {4, 30, 200, 100}},     // before the near corner: moved in
        {{10, 10, 3000, 3000}, {4, 30, 992, 566}},      // larger than the screen: as large as it
    };
    for (const Case& c : cases) EXPECT_EQ(FitOnScreen(c.wanted, frame, area), c.fitted) << c.wanted.x();
    // A free area beside the panels of the desktop.
    EXPECT_EQ(FitOnScreen({0, 0, 400, 300}, {}, QRect(60, 24, 900, 500)), QRect(60, 24, 400, 300));
}

// The window lies on its screen with its frame, and can shrink to fit it.
::testing::AssertionResult OnScreen(const QWidget& w)
{
    const QRect area = w.screen()->availableGeometry();
    const QSize room = RoomOnScreen(w);
    const QSize least = w.minimumSize().expandedTo(w.minimumSizeHint());
    const auto text = [](const QRect& r) {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
               std::to_string(r.y());
    };
    const std::string what = w.objectName().toStdString() + " " + w.metaObject()->className();
    if (!area.contains(w.frameGeometry()))
        return ::testing::AssertionFailure() << what << " is " << text(w.frameGeometry()) << " on " << text(area);
    if (!area.contains(QRect(w.mapToGlobal(QPoint(0, 0)), w.size())))
        return ::testing::AssertionFailure() << what << " shows " << text(w.geometry()) << " on " << text(area);
    if (least.width() > room.width() || least.height() > room.height())
        return ::testing::AssertionFailure() << what << " needs at least " << least.width() << "x" << least.height()
                                             << " of " << room.width() << "x" << room.height();
    return ::testing::AssertionSuccess();
}

// Each widget lies within every window and scrolled view that holds it:
// the buttons of a dialog are never below its foot.
::testing::AssertionResult InView(const QWidget& top, const QWidget& w)
{
    const QRect r(w.mapTo(&top, QPoint(0, 0)), w.size());
    for (const QWidget* p = w.parentWidget(); p; p = p == &top ? nullptr : p->parentWidget()) {
        const QRect seen(p == &top ? QPoint(0, 0) : p->mapTo(&top, QPoint(0, 0)), p->size());
        if (!seen.contains(r))
            return ::testing::AssertionFailure() << w.objectName().toStdString() << " lies outside "
                                                 << p->objectName().toStdString();
    }
    return ::testing::AssertionSuccess();
}

class ScreenFit : public WindowTest {
protected:
    TEditorPrompts dialogs;
    std::unique_ptr<TForm1> Make() { return MakeWindowWith(dialogs); }
    void WriteDat(std::initializer_list<std::pair<const char*, std::u16string>> values)
    {
        std::vector<std::u16string> lines = DatLines(TDatValues::Defaults(u""));
        for (const auto& [key, value] : values) lines[static_cast<std::size_t>(DatLineIndex(key))] = value;
        WriteUtf8Lines(Dat(), lines);
    }
    static std::u16string N(int n) { return QString::number(n).toStdU16String(); }
};

TEST_F(ScreenFit, EveryWindowOfTheProgramWhateverTheSettingsSay) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        int x, y, w, h;  // of the window and of both editors
    };
    const Case cases[] = {
        {"defaults", 0, 0, 0, 0},
        {"larger than the screen", 10, 10, 4000, 3000},
        {"at the far corner", area.right() - 60, area.bottom() - 40, 700, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.w > 0) {
            WriteDat({{"Fm1x", N(c.x)}, {"Fm1y", N(c.y)}, {"Fm1w", N(c.w)}, {"Fm1h", N(c.h)},
                      {"Fm2x", N(c.x)}, {"Fm2y", N(c.y)}, {"Fm2w", N(c.w)}, {"Fm2h", N(c.h)},
                      {"Fm3x", N(c.x)}, {"Fm3y", N(c.y)}, {"Fm3w", N(c.w)}, {"Fm3h", N(c.h)},
                      {"Fm4x", N(c.x)}, {"Fm4y", N(c.y)}});
        }
        auto w = Make();
        w->show();
        EXPECT_TRUE(OnScreen(*w));
        EXPECT_TRUE(InView(*w, *w->StatusBar1));
        EXPECT_TRUE(InView(*w, *w->PageControl1->tabBar()));
        QDialog* const editors[] = {w->Form2, w->Form3, w->Form4, w->Form2a};
        for (QDialog* d : editors) {
            d->show();
            EXPECT_TRUE(OnScreen(*d));
            // Their buttons are where the user can press them.
            for (const QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisibleTo(d)) EXPECT_TRUE(InView(*d, *b));
            d->hide();
        }
    }
}

TEST_F(ScreenFit, QtsOwnDialogs) {
    auto w = Make();
    w->show();
    TOpenFileRequest open;
    open.title = S(u"変換元ファイルを指定");
    open.startFolder = QString::fromStdString(dir_.path().string());
    open.filter = S(u"AutoCAD 図面ファイル(*.dxf)|*.dxf");
    std::vector<std::unique_ptr<QDialog>> shown;
    auto files = MakeOpenFileDialog(w.get(), open);
    files->setOption(QFileDialog::DontUseNativeDialog);
    shown.push_back(std::move(files));
    auto folders = MakeFolderDialog(w.get(), S(u"変換後のファイルを保存するフォルダを指定して下さい"),
                                    QString::fromStdString(dir_.path().string()));
    folders->setOption(QFileDialog::DontUseNativeDialog);
    shown.push_back(std::move(folders));
    auto colours = std::make_unique<QColorDialog>(w.get());
    colours->setOption(QColorDialog::DontUseNativeDialog);
    shown.push_back(std::move(colours));
    // A message with a long path.
    QString path;
    for (int i = 0; i < 15; ++i) path += QStringLiteral("/drawings_of_the_year%1").arg(2000 + i);
    shown.push_back(std::make_unique<QMessageBox>(QMessageBox::Warning, S(u"Brevanton"),
                                                  S(u"指定したフォルダが見つかりません。\n") + path, QMessageBox::Ok,
                                                  w.get()));
    for (const auto& d : shown) {
        d->show();
        EXPECT_TRUE(OnScreen(*d));
        d->hide();
    }
}

TEST_F(ScreenFit, TheNameListHasItsRowsAtTheDefaultSize) {
    auto w = Make();
    w->show();
    TForm3& f = *w->Form3;
    f.show();
    // 69 names at first: the list shows at least eight of them, with no
    // scrolling of the editor's body.
    const TStringGrid& names = *f.StringGrid1;
    EXPECT_GE(names.viewport()->height(), kNameRowsAtLeast * names.verticalHeader()->defaultSectionSize());
    EXPECT_TRUE(InView(f, *names.viewport()));
    EXPECT_EQ(f.ScrollBox1->verticalScrollBar()->maximum(), 0);
    for (const QPushButton* b : {f.Button1, f.Button2, f.Button3, f.Button4}) EXPECT_TRUE(InView(f, *b));
    // At the size it asks for, as far as the screen allows, the user line
    // types show every row and column, and nothing scrolls.
    const QSize chrome = f.size() - f.ScrollBox1->viewport()->size();
    const QSize whole = f.ScrollBox1->widget()->sizeHint() + chrome;
    f.resize(whole.boundedTo(RoomOnScreen(f)));
    f.layout()->activate();
    if (f.size() == whole) {
        const TStringGrid& g = *f.StringGrid2;
        EXPECT_LE(g.horizontalHeader()->length(), g.viewport()->width());
        EXPECT_LE(g.verticalHeader()->length(), g.viewport()->height());
    }
    EXPECT_GE(names.viewport()->height(), kNameRowsAtLeast * names.verticalHeader()->defaultSectionSize());
    // Shrunk as far as it goes, its buttons stay and the body scrolls.
    f.resize(1, 1);
    f.layout()->activate();
    EXPECT_TRUE(OnScreen(f));
    for (const QPushButton* b : {f.Button1, f.Button2, f.Button3}) EXPECT_TRUE(InView(f, *b));
    EXPECT_GT(f.ScrollBox1->verticalScrollBar()->maximum(), 0);
}

TEST_F(ScreenFit, TheLineTypeEditorOpensAtItsContentsSizeAndGivesSpareHeightToTheNames) {
    auto w = Make();  // no size of the editor's chosen
    w->show();
    TForm3& f = *w->Form3;
    f.show();
    f.layout()->activate();
    const TStringGrid& sxf = *f.StringGrid2;
    const TStringGrid& names = *f.StringGrid1;
    const int nameRow = names.verticalHeader()->defaultSectionSize();
    const QSize natural = f.sizeHint();
    const QSize room = RoomOnScreen(f);
    if (natural.width() <= room.width() && natural.height() <= room.height()) {
        // A screen with room: every user line type, eight names, nothing scrolled.
        EXPECT_EQ(f.size(), natural);
        EXPECT_LE(sxf.verticalHeader()->length(), sxf.viewport()->height());
        EXPECT_LE(sxf.horizontalHeader()->length(), sxf.viewport()->width());
        EXPECT_EQ(f.ScrollBox1->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(f.ScrollBox1->horizontalScrollBar()->maximum(), 0);
    } else {
        // A small screen: all of it that the screen holds.
        EXPECT_EQ(f.size(), natural.boundedTo(room));
        EXPECT_TRUE(OnScreen(f));
    }
    EXPECT_GE(names.viewport()->height(), kNameRowsAtLeast * nameRow);
    for (const QPushButton* b : {f.Button1, f.Button2, f.Button3}) EXPECT_TRUE(InView(f, *b));
    // Made taller than its contents ask, it gives the height to the names:
    // the user line types have all they show.
    f.resize(natural);
    f.layout()->activate();
    const int sxfHeight = sxf.height();
    const int namesHeight = names.height();
    f.resize(natural + QSize(0, 10 * nameRow));
    f.layout()->activate();
    EXPECT_EQ(sxf.height(), sxfHeight);
    EXPECT_EQ(names.height(), namesHeight + 10 * nameRow);
    f.hide();
    // Shown again at a size the user gave it: that size stays.
    f.resize(natural - QSize(0, 2 * nameRow));
    f.show();
    EXPECT_EQ(f.size(), (natural - QSize(0, 2 * nameRow)).boundedTo(room));
}

TEST_F(ScreenFit, TheLineTypeEditorOpensAtTheSizeTheSettingsFileHolds) {
    WriteDat({{"Fm3x", N(20)}, {"Fm3y", N(20)}, {"Fm3w", N(520)}, {"Fm3h", N(400)}});
    auto w = Make();
    w->show();
    w->Form3->show();
    EXPECT_EQ(w->Form3->size(), QSize(520, 400).boundedTo(RoomOnScreen(*w->Form3)));
}

TEST_F(ScreenFit, ASecondWindowOpensBesideTheFirst) {
    auto first = Make();
    auto second = Make();
    EXPECT_EQ(second->pos(), first->pos() + QPoint(kCascadeStep, kCascadeStep));
    // The first place is free again once its window is gone.
    first.reset();
    auto third = Make();
    auto fourth = Make();
    EXPECT_EQ(third->pos(), QPoint(50, 50));
    EXPECT_EQ(fourth->pos(), QPoint(50, 50) + 2 * QPoint(kCascadeStep, kCascadeStep));
}

TEST_F(ScreenFit, TabReachesTheOpenLinkAndSpaceFollowsIt) {
    auto w = Make();
    w->show();
    QApplication::setActiveWindow(w.get());
    w->RadioButton1->setFocus();
    int tabs = 0;
    while (!w->Label3->hasFocus() && tabs < 10) {
        PressKey(*QApplication::focusWidget(), Qt::Key_Tab);
        ++tabs;
    }
    ASSERT_TRUE(w->Label3->hasFocus()) << "after " << tabs << " tabs: "
                                       << QApplication::focusWidget()->objectName().toStdString();
    dialogs.openAnswers = {std::nullopt, std::nullopt};
    PressKey(*w->Label3, Qt::Key_Space);
    PressKey(*w->Label3, Qt::Key_Return);
    ASSERT_EQ(dialogs.openRequests.size(), 2u);
    EXPECT_EQ(dialogs.openRequests[0].title, S(u"変換元ファイルを指定"));
}

}  // namespace
