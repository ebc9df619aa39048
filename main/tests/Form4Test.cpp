// The scale-list editor, driven headless with scripted answers, alone and
// from the main window's button.

#include "main/Form4.h"
#include "main/ScaleList.h"
#include "main/tests/Form1TestSupport.h"
#include "main/tests/ScreenshotFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include <ctime>
#include <functional>
#include <set>

namespace {

using namespace form1test;

// Shows each modal dialog, lets a script act in it, and answers its result;
// messages are recorded and answered with OK.
class TDialogPrompts : public TScriptedPrompts {
public:
    // Used from the front, one for each modal dialog, so a test queues them in the order the
    // dialogs will open.
    std::deque<std::function<void(QDialog&)>> scripts;
    std::vector<QString> messageTexts;

    // Stands in for a modal loop: the dialog is shown, the script acts on it, and the result is
    // read once the script returns. The caller is held up just as by a real modal dialog, but no
    // event loop has to run.
    int ShowModal(QDialog& dialog) override
    {
        ++modalShown;
        // An unexpected dialog fails the test and is answered as cancelled, so the code under test
        // goes on instead of waiting for a user.
        if (scripts.empty()) {
            ADD_FAILURE() << "a modal window nobody expected";
            return QDialog::Rejected;
        }
        // Taken off the queue before it runs, so a dialog opened from within the script would get
        // the next one.
        auto script = std::move(scripts.front());
        scripts.pop_front();
        // A dialog used again still carries its last result; without this, a script that closes
        // nothing could pass for an earlier OK.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        script(dialog);
        // Has no effect if the script closed the dialog; otherwise it does not stay on the screen.
        dialog.hide();
        return dialog.result();
    }
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        messageTexts.push_back(text);
        return QMessageBox::Ok;
    }
};

// The rows from top to bottom, so a comparison checks the order as well as the content.
QStringList ListTexts(const TForm4& f)
{
    QStringList out;
    for (int i = 0; i < f.ListBox1->count(); ++i) out << f.ListBox1->item(i)->text();
    return out;
}

QStringList L(std::initializer_list<const char16_t*> items)
{
    QStringList out;
    for (const char16_t* i : items) out << QString::fromUtf16(i);
    return out;
}

QString S(const char16_t* s) { return QString::fromUtf16(s); }

// Sends the key press straight to the widget, which needs no focus for it. The event is handled
// before the call returns, so the outcome can be checked on the next line.
void PressEsc(QWidget& w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

class Form4Dialog : public ::testing::Test {
protected:
    // The item must be set before showing, since that is when the list is filled from it. The form
    // has to be hidden at this point: showing a visible one would not fill the list again.
    void Show(const char16_t* item)
    {
        form.item = S(item);
        form.show();
    }
    // Selects the row instead of making it current, because Button3 and Button5 do nothing without
    // a selection.
    void Select(int row) { form.ListBox1->item(row)->setSelected(true); }

    TDialogPrompts prompts;
    TForm4 form{prompts};
};

TEST_F(Form4Dialog, OKStoresTheListSortedAndJoined) {
    Show(u"1/100,1/1,100/1");
    EXPECT_EQ(ListTexts(form), L({u"1/100", u"1/1", u"100/1"}));  // shown as it came
    EXPECT_FALSE(form.OKflag);
    form.Button1->click();
    EXPECT_TRUE(form.OKflag);
    // Sorted from the largest scale to the smallest: 100, then 1, then 0.01.
    EXPECT_EQ(form.item, S(u"100/1,1/1,1/100"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(prompts.messageTexts.empty());
}

TEST_F(Form4Dialog, AnEmptyItemShowsOneToOne) {
    // The second text is commas alone; its empty parts are no entries, so it counts as empty.
    for (const char16_t* item : {u"", u",,"}) {
        Show(item);
        EXPECT_EQ(ListTexts(form), L({u"1/1"})) << QString::fromUtf16(item).toStdString();
        EXPECT_TRUE(form.ListBox1->selectedItems().isEmpty());
        EXPECT_TRUE(form.Edit1->text().isEmpty());
        form.hide();
    }
}

TEST_F(Form4Dialog, OKOnAnEmptyListShowsTheMessageAndStays) {
    Show(u"1/2,1/5");
    // Deleting moves the next row up to row 0, and the selection is made anew for each click.
    for (int n = 0; n < 2; ++n) {
        Select(0);
        form.Button5->click();
    }
    EXPECT_EQ(form.ListBox1->count(), 0);
    form.Button1->click();
    ASSERT_EQ(prompts.messageTexts.size(), 1u);
    EXPECT_EQ(prompts.messageTexts[0], S(u"縮尺リストが登録されていません。必ず登録して下さい。"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.OKflag);
    // A refused OK leaves the old text in place, although the list on the screen is empty.
    EXPECT_EQ(form.item, S(u"1/2,1/5"));
}

TEST_F(Form4Dialog, AddEditDeleteAndDefaults) {
    Show(u"1/1,1/50");
    // Added in its normal form, sorted in, and selected; a scale already
    // listed is added again.
    for (const char16_t* typed : {u"1:100", u"1／100", u"2.5"}) {
        form.Edit1->setText(S(typed));
        form.Button4->click();
    }
    // The colon and the full-width slash both become a plain slash, and 2.5 becomes 2.5/1. The
    // second 1/100 stays, since equal scales are not merged.
    EXPECT_EQ(ListTexts(form), L({u"2.5/1", u"1/1", u"1/50", u"1/100", u"1/100"}));
    // The last one added, 2.5/1, is the largest and so was sorted to the top; the current row
    // follows it there.
    EXPECT_EQ(form.ListBox1->currentRow(), 0);
    // A text that is no scale adds nothing and leaves nothing selected.
    form.Edit1->setText(S(u"abc"));
    form.Button4->click();
    EXPECT_EQ(form.ListBox1->count(), 5);
    EXPECT_TRUE(form.ListBox1->selectedItems().isEmpty());

    // Choosing an item copies it into the field; editing replaces it.
    Select(2);
    EXPECT_EQ(form.Edit1->text(), S(u"1/50"));
    // Stored as 0.5/2, without the trailing zero. Its value of 0.25 lies between 1/1 and 1/100, so
    // it keeps row 2.
    form.Edit1->setText(S(u"0.50/2"));
    form.Button3->click();
    EXPECT_EQ(ListTexts(form), L({u"2.5/1", u"1/1", u"0.5/2", u"1/100", u"1/100"}));
    EXPECT_EQ(form.ListBox1->currentRow(), 2);
    EXPECT_TRUE(form.ListBox1->item(2)->isSelected());
    // A refused edit changes nothing; so does an edit with no selection.
    form.Edit1->setText(S(u"1/0"));
    form.Button3->click();
    EXPECT_EQ(form.ListBox1->item(2)->text(), S(u"0.5/2"));
    form.ListBox1->clearSelection();
    // A valid scale, so the missing selection is the one reason for the edit to be refused.
    form.Edit1->setText(S(u"7"));
    form.Button3->click();
    form.Button5->click();
    EXPECT_EQ(form.ListBox1->count(), 5);

    // Removes one of the two 1/100 rows; the equal one above it stays.
    Select(4);
    form.Button5->click();
    EXPECT_EQ(ListTexts(form), L({u"2.5/1", u"1/1", u"0.5/2", u"1/100"}));

    // Replaces the whole list, the entries added by hand included.
    form.Button6->click();
    QStringList defaults;
    for (const auto& s : DefaultScaleList()) defaults << QString::fromStdU16String(s);
    EXPECT_EQ(ListTexts(form), defaults);
}

TEST_F(Form4Dialog, CancelAndEscLeaveTheItem) {
    Show(u"1/2");
    // Changes the list first, so that a cancel which stored it would be noticed.
    form.Edit1->setText(S(u"1/3"));
    form.Button4->click();
    form.Button2->click();
    EXPECT_FALSE(form.OKflag);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.item, S(u"1/2"));
    EXPECT_FALSE(form.isVisible());

    Show(u"1/2");
    PressEsc(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.OKflag);
}

TEST_F(Form4Dialog, FixedSizeAndNoInputMethod) {
    Show(u"1/2");
    // Equal limits leave the user no size to change to.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.Edit1->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(form.windowTitle(), S(u"モデル空間の縮尺セット"));
}

// The thread's processor time, which a loaded machine does not stretch.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

TEST_F(Form4Dialog, AHugeListOpensAndSortsInBoundedTime) {
    std::u16string item;
    for (int i = 0; i < 200000; ++i) {
        if (i) item += u',';
        // The denominators run from 1 to 997 and start again, so the list is unsorted and full of
        // equal scales; 1/1 alone occurs 201 times.
        const std::string k = std::to_string(i % 997 + 1);
        item += u"1/" + std::u16string(k.begin(), k.end());
    }
    // Building the text is left out of the measurement; filling the list and the sort on OK are in
    // it.
    const double t0 = CpuSeconds();
    form.item = QString::fromStdU16String(item);
    form.show();
    EXPECT_EQ(form.ListBox1->count(), 200000);
    form.Button1->click();
    const double seconds = CpuSeconds() - t0;
    ASSERT_TRUE(form.OKflag);
    // Two equal entries at the front show that the sort keeps duplicates.
    EXPECT_TRUE(form.item.startsWith(S(u"1/1,1/1,")));
    EXPECT_TRUE(form.item.endsWith(S(u",1/997")));
    // Quadratic work would take hours here; even the sanitizers stay far
    // below this.
    EXPECT_LT(seconds, 60.0);
}

class Form4Screen : public ::testing::Test {
protected:
    TDialogPrompts prompts;
    TForm4 form{prompts};
};

TEST_F(Form4Screen, DrawnWithEveryText) {
    form.item = S(u"100/1,1/1,1/100");
    form.show();
    const QImage image = form.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The picture has more pixels than the form has units on a scaled screen, twice as many each
    // way at a ratio of 2, so the size is compared with the ratio taken out.
    EXPECT_EQ(image.deviceIndependentSize().toSize(), form.size());
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    // A blank or barely drawn form would have very few colours. Looking at every second pixel in
    // both directions is enough to tell.
    EXPECT_GT(colours.size(), 3u);
    const QString file = ScreenshotFile("Brevanton-scales.png");
    EXPECT_TRUE(image.save(file, "PNG")) << file.toStdString();

    EXPECT_EQ(form.windowTitle(), S(u"モデル空間の縮尺セット"));
    const std::pair<const char*, const char16_t*> texts[] = {
        {"Label1", u"モデル空間の変換結果の縮尺をリスト内のものに合わせます"},
        {"Label2", u"縮尺値："},
        {"Button3", u"編集 (&E)"},
        {"Button4", u"追加 (&A)"},
        {"Button5", u"削除 (&D)"},
        {"Button6", u"初期値 (&I)"},
        {"Button1", u"ＯＫ (&Y)"},
        {"Button2", u"キャンセル (&N)"},
    };
    for (const auto& [name, text] : texts) {
        // Found by object name, so these names are part of what the form has to keep.
        const QObject* o = form.findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_NE(o, nullptr) << name;
        QString shown;
        // No widget is both a label and a button, so at most one of the two casts succeeds. With
        // neither, the text stays empty and the comparison fails.
        if (auto* l = qobject_cast<const QLabel*>(o)) shown = l->text();
        if (auto* b = qobject_cast<const QAbstractButton*>(o)) shown = b->text();
        EXPECT_EQ(shown, S(text)) << name;
    }
}

// The editor from the main window's button.
class Form4FromWindow : public WindowTest {
protected:
    // The window gets the scripted prompts, so the dialogs its buttons open run the scripts queued
    // in the test.
    std::unique_ptr<TForm1> Make() { return MakeWindowWith(dialogs); }
    TDialogPrompts dialogs;
};

TEST_F(Form4FromWindow, ConfirmedListReachesLine46AndThePlaceLines44And45) {
    std::vector<std::u16string> lines = DatLines(TDatValues::Defaults(u""));
    lines[static_cast<std::size_t>(DatLineIndex("Fm4x"))] = u"120";
    lines[static_cast<std::size_t>(DatLineIndex("Fm4y"))] = u"90";
    // Left in the colon form on purpose: the editor shows it as it came, and only OK turns it into
    // 1/1.
    lines[static_cast<std::size_t>(DatLineIndex("scalelist"))] = u"1/100,1:1";
    WriteUtf8Lines(Dat(), lines);
    // The settings file must be written by now, as the window takes its values from it when it is
    // made.
    auto w = Make();
    EXPECT_EQ(w->Form4->pos(), QPoint(120, 90));

    // Moved by the user: the place of its inside is kept.
    QPoint moved;
    // Queued before the click that opens the editor. It writes to a local variable by reference,
    // which is fine because it runs within that click.
    dialogs.scripts.push_back([&moved](QDialog& d) {
        auto& f = static_cast<TForm4&>(d);
        EXPECT_EQ(ListTexts(f), L({u"1/100", u"1:1"}));
        f.Edit1->setText(S(u"1:50"));
        f.Button4->click();
        f.move(200, 150);
        // move() places the frame, while geometry() gives the inside, so with a window frame this
        // can differ from (200, 150). This is the value the file is expected to hold.
        moved = f.geometry().topLeft();
        f.Button1->click();
    });
    w->Button3->click();
    EXPECT_EQ(dialogs.modalShown, 1);
    EXPECT_EQ(w->scalelist, S(u"1/1,1/50,1/100"));

    ASSERT_TRUE(w->SaveDatFile(Dat()));
    TDatValues v = TDatValues::Defaults(u"");
    ReadDatFile(Dat(), v);
    EXPECT_EQ(v.scalelist, u"1/1,1/50,1/100");
    EXPECT_EQ(QPoint(v.Fm4x, v.Fm4y), moved);

    // Cancelled, by the button or by Esc: the window keeps its list.
    dialogs.scripts.push_back([](QDialog& d) {
        auto& f = static_cast<TForm4&>(d);
        // Loads the defaults first, so that a list leaking out of a cancelled editor would change
        // the window's own.
        f.Button6->click();
        f.Button2->click();
    });
    dialogs.scripts.push_back([](QDialog& d) {
        auto& f = static_cast<TForm4&>(d);
        f.Button6->click();
        PressEsc(f);
    });
    w->Button3Click();
    w->Button3Click();
    EXPECT_EQ(w->scalelist, S(u"1/1,1/50,1/100"));
    // Both scripts were used, so the editor did open twice.
    EXPECT_TRUE(dialogs.scripts.empty());
}

TEST_F(Form4FromWindow, APlaceOffEveryScreenFallsBackOnTheDefault) {
    std::vector<std::u16string> lines = DatLines(TDatValues::Defaults(u""));
    lines[static_cast<std::size_t>(DatLineIndex("Fm4x"))] = u"-50000";
    lines[static_cast<std::size_t>(DatLineIndex("Fm4y"))] = u"-50000";
    WriteUtf8Lines(Dat(), lines);
    auto w = Make();
    // As the default: no place of its own, so it opens over the window, and
    // the default is saved.
    EXPECT_FALSE(w->Form4->testAttribute(Qt::WA_Moved));
    // Saved without opening the editor, so the values read back come from loading alone: -50000
    // was replaced by 80 and not kept.
    ASSERT_TRUE(w->SaveDatFile(Dat()));
    TDatValues v = TDatValues::Defaults(u"");
    ReadDatFile(Dat(), v);
    EXPECT_EQ(QPoint(v.Fm4x, v.Fm4y), QPoint(80, 80));
}

}  // namespace
