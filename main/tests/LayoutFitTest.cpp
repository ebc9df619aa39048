// Every page and dialog at its default size shows its texts whole: no
// label, button or drop-down list is narrower or lower than it asks to be,
// none lies outside the part of its window that can be seen (a settings page
// may scroll up and down, never sideways), and grids show their headers
// whole. Each is saved as a picture beside the others.

#include "main/Form2.h"
#include "main/Form2a.h"
#include "main/Form3.h"
#include "main/Form4.h"
#include "main/QtPrompts.h"
#include "main/ScreenFit.h"
#include "main/StringGrid.h"
#include "main/tests/EditorTestSupport.h"
#include "main/tests/ScreenshotFile.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QThread>
#include <QTreeView>

namespace {

using namespace editortest;

QString Name(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString Shown(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    return {};
}

// Whatever of top's texts cannot be seen whole, one line for each.
QStringList Clipped(QWidget& top)
{
    QStringList found;
    for (QWidget* w : top.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&top)) continue;
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w))
            continue;
        // Icons of Qt's own dialogs hold no text to cut.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->text().isEmpty()) continue;
        const QString what = Name(w) + QStringLiteral(" \"") + Shown(w) + QStringLiteral("\"");
        const QSize hint = w->sizeHint();
        if (w->width() < hint.width() || w->height() < hint.height())
            found << what + QStringLiteral(" is %1x%2 of %3x%4")
                                .arg(w->width()).arg(w->height()).arg(hint.width()).arg(hint.height());
        // The part of each enclosing widget that is seen; a scrolled page
        // may reach below its view, never beside it.
        const QRect r(w->mapTo(&top, QPoint(0, 0)), w->size());
        bool scrolled = false;
        for (QWidget* p = w->parentWidget(); p; p = p == &top ? nullptr : p->parentWidget()) {
            const QRect seen(p == &top ? QPoint(0, 0) : p->mapTo(&top, QPoint(0, 0)), p->size());
            auto* area = qobject_cast<QScrollArea*>(p->parentWidget());
            scrolled = scrolled || (area && p == area->viewport());
            const bool outside =
                scrolled ? (r.left() < seen.left() || r.right() > seen.right()) : !seen.contains(r);
            if (outside) {
                found << what + QStringLiteral(" lies outside ") + Name(p);
                break;
            }
        }
    }
    // Our grids show their headers whole.
    for (const TStringGrid* g : top.findChildren<TStringGrid*>()) {
        if (!g->isVisibleTo(&top)) continue;
        const QHeaderView* h = g->horizontalHeader();
        for (int c = 0; c < h->count(); ++c)
            if (h->sectionSize(c) < h->sectionSizeHint(c))
                found << Name(g) + QStringLiteral(" column %1 is %2 of %3")
                                       .arg(c).arg(h->sectionSize(c)).arg(h->sectionSizeHint(c));
    }
    return found;
}

// Nothing clipped, or each clipped text on a line of its own.
::testing::AssertionResult Whole(QWidget& top)
{
    const QStringList clipped = Clipped(top);
    if (clipped.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << clipped.join(u'\n').toStdString();
}

void Picture(QWidget& w, const char* name)
{
    const QImage image = w.grab().toImage();
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_TRUE(image.save(ScreenshotFile(name), "PNG")) << name;
}

class LayoutFit : public WindowTest {
protected:
    TEditorPrompts dialogs;
    std::unique_ptr<TForm1> Make() { return MakeWindowWith(dialogs); }
};

TEST_F(LayoutFit, TheWindowsBothPages) {
    auto w = Make();
    w->show();
    // No smaller than its default size where the screen has the room, and
    // as wide as its settings.
    const QSize room = RoomOnScreen(*w);
    EXPECT_GE(w->width(), std::min(490, room.width()));
    EXPECT_GE(w->height(), std::min(510, room.height()));
    const char* names[] = {"fit-settings.png", "fit-log.png"};
    for (int page = 0; page < 2; ++page) {
        w->PageControl1->setCurrentIndex(page);
        EXPECT_TRUE(Whole(*w)) << "page " << page;
        Picture(*w, names[page]);
    }
    EXPECT_FALSE(w->ScrollBox1->horizontalScrollBar()->isVisible());
}

TEST_F(LayoutFit, TheEditorsAsTheWindowShowsThem) {
    auto w = Make();
    w->show();
    struct Editor {
        QDialog* dialog;
        QSize atLeast;
        const char* picture;
    };
    const Editor editors[] = {
        {w->Form2, {550, 500}, "fit-colour-table.png"},
        {w->Form3, {570, 500}, "fit-line-types.png"},
        {w->Form4, {0, 0}, "fit-scales.png"},
        {w->Form2a, {0, 0}, "fit-colour-picker.png"},
    };
    for (const Editor& e : editors) {
        SCOPED_TRACE(e.picture);
        e.dialog->show();
        const QSize room = RoomOnScreen(*e.dialog);
        EXPECT_GE(e.dialog->width(), std::min(e.atLeast.width(), room.width()));
        EXPECT_GE(e.dialog->height(), std::min(e.atLeast.height(), room.height()));
        EXPECT_TRUE(Whole(*e.dialog));
        Picture(*e.dialog, e.picture);
        e.dialog->hide();
    }
    // (The line-type editor's grids at their sizes: ScreenFitTest.)
}

TEST_F(LayoutFit, QtsOwnDialogs) {
    auto w = Make();
    w->show();
    // The open dialog of the window's link and of the converter's button.
    dialogs.openAnswers = {std::nullopt, std::nullopt};
    w->Label3Click();
    w->Button2Click();
    ASSERT_EQ(dialogs.openRequests.size(), 2u);
    const char* names[] = {"fit-open-dialog.png", "fit-converter-dialog.png"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const auto dialog = MakeOpenFileDialog(w.get(), dialogs.openRequests[static_cast<std::size_t>(i)]);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->show();
        EXPECT_TRUE(Whole(*dialog));
        // Its places by their whole names.
        const auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(places, nullptr);
        EXPECT_GE(places->viewport()->width(), places->sizeHintForColumn(0));
        Picture(*dialog, names[i]);
    }
    QColorDialog colours(w.get());
    colours.setOption(QColorDialog::DontUseNativeDialog);
    colours.show();
    EXPECT_TRUE(Whole(colours));
    Picture(colours, "fit-colour-dialog.png");
}

TEST_F(LayoutFit, TheFileDialogsShowTheirColumnsWhole) {
    auto w = Make();
    w->show();
    // A folder and a drawing of today: the widest type and the date as
    // this machine's language writes them.
    const std::filesystem::path folder = dir_.path() / "src";
    fs::create_directories(folder / "図面");
    WriteBytes(folder / "plan_a.dxf", std::string(1500, 'x'));
    dialogs.openAnswers = {std::nullopt};
    w->Label3Click();
    TOpenFileRequest request = dialogs.openRequests.at(0);
    request.startFolder = QString::fromStdString(folder.string());
    const auto dialog = MakeOpenFileDialog(w.get(), request);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(files, nullptr);
    // The folder is read in a thread of Qt's.
    for (int i = 0; i < 2000 && files->model()->rowCount(files->rootIndex()) < 2; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    ASSERT_EQ(files->model()->rowCount(files->rootIndex()), 2);
    QCoreApplication::processEvents();
    const QHeaderView* header = files->header();
    for (int c = 1; c < 4; ++c) {
        EXPECT_GE(header->sectionSize(c), static_cast<QAbstractItemView*>(files)->sizeHintForColumn(c)) << "column " << c;
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << "column " << c;
    }
    // And the list is as wide as its columns, where the screen has the room.
    if (dialog->width() < RoomOnScreen(*dialog).width())
        EXPECT_LE(header->length(), files->viewport()->width());
    QStringList types;
    for (int r = 0; r < 2; ++r) types << files->model()->index(r, 2, files->rootIndex()).data().toString();
    EXPECT_TRUE(types.contains(S(u"フォルダ"))) << types.join(u'|').toStdString();
    Picture(*dialog, "fit-open-dialog-files.png");
}

}  // namespace
