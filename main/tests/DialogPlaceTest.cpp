// Dialogs and message boxes open over the window they belong to, on that
// window's screen, and move only as far as they would run off it; each
// showing finds the window where it stands then. A picture of the screen
// shows a message box over a window on the right half.

#include "main/BatchRun.h"
#include "main/Form2.h"
#include "main/Form2a.h"
#include "main/Form3.h"
#include "main/Form4.h"
#include "main/ScreenFit.h"
#include "main/tests/EditorTestSupport.h"
#include "main/tests/ScreenshotFile.h"

#include <QColorDialog>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QScreen>

namespace {

using namespace editortest;

TEST(PlaceOverOwner, CentredThenMovedOnlyAsFarAsItRunsOff) {
    const QRect netbook(0, 0, 1024, 600);
    const QMargins frame(4, 30, 4, 4);
    struct Case {
        const char* what;
        QRect owner;  // its frame
        QSize size;   // the dialog's client area
        QRect area;
        QRect placed;
    };
    const Case cases[] = {
        // 308x184 with its frame, its middle on the owner's (650+250, 100+200).
        {"centred", {650, 100, 500, 400}, {300, 150}, {0, 0, 1920, 1080}, {750, 238, 300, 150}},
        {"centred on a netbook", {500, 60, 490, 510}, {300, 150}, netbook, {595, 253, 300, 150}},
        // Centred it would end at 945 + 308: moved left until its frame ends at 1024.
        {"past the right edge", {900, 200, 400, 300}, {300, 150}, netbook, {720, 288, 300, 150}},
        {"past the foot", {100, 450, 300, 300}, {200, 200}, netbook, {150, 396, 200, 200}},
        {"before the near corner", {-200, -100, 300, 200}, {300, 150}, netbook, {4, 30, 300, 150}},
        // Larger than the screen: as large as the free area holds, from its corner.
        {"larger than the screen", {300, 100, 400, 300}, {1200, 800}, netbook, {4, 30, 1016, 566}},
        // A panel takes the screen's left and top; a second screen stands right of the first.
        {"beside a panel", {60, 24, 200, 100}, {300, 150}, {60, 24, 964, 576}, {64, 54, 300, 150}},
        {"on a second screen", {2600, 400, 600, 400}, {300, 150}, {1920, 0, 1280, 1024}, {2750, 538, 300, 150}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceOverOwner(c.owner, c.size, frame, c.area), c.placed) << c.what;
}

// The dialog's frame as it was placed (drawn, or as the placing reckoned
// it before the system drew one).
QRect Outer(const QWidget& w) { return w.geometry() + WindowFrame(w); }

// Over its owner: centred on it along each axis where the free area has
// room for that, else against the edge it would run off; within the area.
::testing::AssertionResult OverOwner(const QWidget& dialog, const QWidget& owner)
{
    const QRect area = owner.screen()->availableGeometry();
    const QRect d = Outer(dialog);
    const QRect o = owner.frameGeometry();
    if (!area.contains(d))
        return ::testing::AssertionFailure() << "off the free area at " << d.x() << "," << d.y();
    const auto axis = [](int dStart, int dLength, int oStart, int oLength, int aStart, int aLength) {
        const int centred = oStart + (oLength - dLength) / 2;
        if (centred < aStart) return dStart == aStart;
        if (centred + dLength > aStart + aLength) return dStart + dLength == aStart + aLength;
        return std::abs(dStart - centred) <= 1;
    };
    if (!axis(d.x(), d.width(), o.x(), o.width(), area.x(), area.width()) ||
        !axis(d.y(), d.height(), o.y(), o.height(), area.y(), area.height()))
        return ::testing::AssertionFailure() << "at " << d.x() << "," << d.y() << " (" << d.width() << "x" << d.height()
                                             << ") for an owner at " << o.x() << "," << o.y() << " (" << o.width()
                                             << "x" << o.height() << ")";
    return ::testing::AssertionSuccess();
}

// The screen's free area as the user sees it, with the windows drawn where
// they stand (without the frames a window manager would add).
QImage ScreenPicture(const QScreen& screen, std::initializer_list<QWidget*> windows)
{
    const QRect area = screen.availableGeometry();
    const qreal scale = screen.devicePixelRatio();
    QImage image((QSizeF(area.size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(0x3A, 0x6E, 0xA5));
    QPainter p(&image);
    for (QWidget* w : windows) {
        const QRect outer = Outer(*w).translated(-area.topLeft());
        p.fillRect(outer, QColor(0x50, 0x50, 0x50));
        p.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
    }
    return image;
}

class DialogPlace : public WindowTest {
protected:
    // A window of the program standing against the right edge of the free
    // area, well below its top.
    std::unique_ptr<TForm1> WindowOnTheRight()
    {
        auto w = MakeWindowWith(dialogs);
        w->show();
        const QRect area = w->screen()->availableGeometry();
        const QRect outer = w->frameGeometry();
        w->move(area.right() + 1 - outer.width(), area.y() + std::max(0, area.height() - outer.height()) / 2);
        return w;
    }
    TEditorPrompts dialogs;
};

TEST_F(DialogPlace, AMessageBoxOpensOverItsWindowEachTimeItIsShown) {
    auto w = WindowOnTheRight();
    QMessageBox box(QMessageBox::Warning, S(u"Brevanton"), S(kOtherBatchRunning), QMessageBox::Ok, w.get());
    box.show();
    EXPECT_TRUE(OverOwner(box, *w));
    EXPECT_TRUE(ScreenPicture(*w->screen(), {w.get(), &box}).save(ScreenshotFile("Brevanton-message-over-window.png"),
                                                                   "PNG"));
    box.hide();
    // The window moved meanwhile: the next showing finds it.
    const QRect area = w->screen()->availableGeometry();
    w->move(area.topLeft() + QPoint(WindowFrame(*w).left(), WindowFrame(*w).top()));
    box.show();
    EXPECT_TRUE(OverOwner(box, *w));
    box.hide();
}

TEST_F(DialogPlace, EachOfTwoWindowsHasItsMessagesOverItself) {
    auto a = MakeWindowWith(dialogs);
    auto b = WindowOnTheRight();
    a->show();
    a->move(a->screen()->availableGeometry().topLeft());
    for (TForm1* w : {a.get(), b.get()}) {
        QMessageBox box(QMessageBox::Warning, S(u"Brevanton"), S(kOtherBatchRunning), QMessageBox::Ok, w);
        box.show();
        EXPECT_TRUE(OverOwner(box, *w)) << (w == a.get() ? "left" : "right");
        box.hide();
    }
}

TEST_F(DialogPlace, QtsDialogsAndThePickerOverTheirWindows) {
    auto w = WindowOnTheRight();
    QColorDialog colours(w.get());
    colours.setOption(QColorDialog::DontUseNativeDialog);
    colours.show();
    EXPECT_TRUE(OverOwner(colours, *w));
    colours.hide();
    // The colour picker belongs to the colour-table editor, which the
    // program places where the settings file says.
    TForm2& editor = *w->Form2;
    editor.AppPath = dir_.path();
    editor.show();
    w->Form2a->show();
    EXPECT_TRUE(OverOwner(*w->Form2a, editor));
    w->Form2a->hide();
    editor.hide();
}

// As a move by the user leaves a window: elsewhere, with no place of the
// program's.
void MoveAsTheUserWould(QWidget& w, QPoint to)
{
    w.move(to);
    w.setAttribute(Qt::WA_Moved, false);
}

TEST_F(DialogPlace, TheEditorsOpenOverTheWindowUntilTheUserMovesThem) {
    struct Editor {
        const char* what;
        void (*choose)(TForm1&);  // as the user opens it
        QDialog* (*form)(TForm1&);
        int TDatValues::*x;
        int TDatValues::*y;
        const char* picture;  // of its first showing, over the window on the right
    };
    const Editor editors[] = {
        {"colour table", [](TForm1& w) { emit w.ComboBox4->activated(2); },
         [](TForm1& w) -> QDialog* { return w.Form2; }, &TDatValues::Fm2x, &TDatValues::Fm2y,
         "Brevanton-colours-over-window.png"},
        {"line types", [](TForm1& w) { emit w.ComboBox5->activated(2); },
         [](TForm1& w) -> QDialog* { return w.Form3; }, &TDatValues::Fm3x, &TDatValues::Fm3y,
         "Brevanton-line-types-over-window.png"},
        {"scale list", [](TForm1& w) { w.Button3->click(); }, [](TForm1& w) -> QDialog* { return w.Form4; },
         &TDatValues::Fm4x, &TDatValues::Fm4y, "Brevanton-scales-over-window.png"},
    };
    for (const Editor& e : editors) {
        SCOPED_TRACE(e.what);
        std::filesystem::remove(Dat());  // default settings
        const auto savedPlace = [&](TForm1& w) {
            EXPECT_TRUE(w.SaveDatFile(Dat()));
            TDatValues v = TDatValues::Defaults(u"");
            ReadDatFile(Dat(), v);
            return QPoint(v.*e.x, v.*e.y);
        };
        // Opens the editor as the user does, and runs `whileShown` on it.
        const auto open = [&](TForm1& w, std::function<void(QDialog&)> whileShown) {
            dialogs.scripts.push_back([&w, &e, whileShown](QDialog& d) {
                EXPECT_EQ(&d, e.form(w));
                whileShown(d);
                d.reject();
            });
            e.choose(w);
            EXPECT_TRUE(dialogs.scripts.empty());
        };

        auto w = WindowOnTheRight();
        const QPoint onTheRight = w->pos();
        open(*w, [&](QDialog& d) {
            EXPECT_TRUE(OverOwner(d, *w));
            EXPECT_TRUE(ScreenPicture(*w->screen(), {w.get(), &d}).save(ScreenshotFile(e.picture), "PNG"));
        });
        // Found where the window stands at each showing.
        const QRect area = w->screen()->availableGeometry();
        const QMargins frame = WindowFrame(*w);
        w->move(area.topLeft() + QPoint(frame.left(), frame.top()));
        open(*w, [&](QDialog& d) { EXPECT_TRUE(OverOwner(d, *w)); });
        // Never moved by the user: the default, so the next start opens it
        // over the window too.
        EXPECT_EQ(savedPlace(*w), QPoint(80, 80));

        // Moved by the user, with the window on the right again: kept there
        // from then on, wherever the window stands, and saved.
        w->move(onTheRight);
        QPoint chosen;
        QPoint inside;  // what the settings file keeps: the place of the editor's inside
        open(*w, [&](QDialog& d) {
            // The top-left corner, with room for a frame the system may draw.
            chosen = area.topLeft() + QPoint(WindowFrame(d).left(), WindowFrame(d).top());
            ASSERT_NE(d.pos(), chosen);
            MoveAsTheUserWould(d, chosen);
            inside = d.geometry().topLeft();
        });
        open(*w, [&](QDialog& d) { EXPECT_EQ(d.pos(), chosen); });
        w->move(area.topLeft() + QPoint(frame.left(), frame.top()));
        open(*w, [&](QDialog& d) { EXPECT_EQ(d.pos(), chosen); });
        EXPECT_EQ(savedPlace(*w), inside);

        // The next start opens it at the place kept, wherever the window stands.
        w.reset();
        auto again = WindowOnTheRight();
        open(*again, [&](QDialog& d) { EXPECT_EQ(d.pos(), chosen); });
        EXPECT_EQ(savedPlace(*again), inside);
    }
}

TEST_F(DialogPlace, AWideMessageByAWindowAtTheEdgeStaysOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(area.right() - 150, area.bottom() - 100, 120, 80);
    owner.show();
    QString path;
    for (int i = 0; i < 6; ++i) path += QStringLiteral("/drawings_of_the_year%1").arg(2000 + i);
    QMessageBox box(QMessageBox::Warning, S(u"Brevanton"), S(u"指定したフォルダが見つかりません。\n") + path,
                    QMessageBox::Ok, &owner);
    box.show();
    EXPECT_TRUE(OverOwner(box, owner));
    // Against the right edge, not at the screen's corner.
    EXPECT_EQ(Outer(box).right(), area.right());
    EXPECT_GT(Outer(box).y(), area.center().y() - Outer(box).height());
    box.hide();
}

}  // namespace
