// The colour-table and line-type editors from the main window: made with it,
// shown when the user chooses "カスタム設定", placed and sized from the
// settings file and giving back their live geometry (where they open is in
// DialogPlaceTest.cpp).

#include "main/Form2.h"
#include "main/Form2a.h"
#include "main/Form3.h"
#include "main/Form4.h"
#include "main/tests/EditorTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <array>
#include <functional>

namespace {

using namespace editortest;

class Form1Editors : public WindowTest {
protected:
    std::unique_ptr<TForm1> Make() { return MakeWindowWith(dialogs); }
    void WriteDat(std::initializer_list<std::pair<const char*, const char16_t*>> values)
    {
        std::vector<std::u16string> lines = DatLines(TDatValues::Defaults(u""));
        for (const auto& [key, value] : values) lines[static_cast<std::size_t>(DatLineIndex(key))] = value;
        WriteUtf8Lines(Dat(), lines);
    }
    TEditorPrompts dialogs;
};

TEST_F(Form1Editors, MadeAtStartAndShownOnTheUsersChoiceOnly) {
    WriteDat({{"colsel", u"2"}, {"ltpsel", u"2"}});
    auto w = Make();
    ASSERT_NE(w->Form2, nullptr);
    ASSERT_NE(w->Form2a, nullptr);
    ASSERT_NE(w->Form3, nullptr);
    // Loading "カスタム設定" from the file shows nothing.
    EXPECT_EQ(w->ComboBox4->currentIndex(), 2);
    EXPECT_EQ(w->ComboBox5->currentIndex(), 2);
    w->ComboBox4->setCurrentIndex(0);
    w->ComboBox4->setCurrentIndex(2);
    EXPECT_EQ(dialogs.modalShown, 0);

    w->Form2->AppPath = "/elsewhere";
    w->Form3->AppPath = "/elsewhere";
    dialogs.scripts.push_back([&](QDialog& d) {
        EXPECT_EQ(&d, static_cast<QDialog*>(w->Form2));
        EXPECT_EQ(w->Form2->AppPath, w->ExeFolder);
        w->Form2->Button6->click();
    });
    dialogs.scripts.push_back([&](QDialog& d) {
        EXPECT_EQ(&d, static_cast<QDialog*>(w->Form3));
        EXPECT_EQ(w->Form3->AppPath, w->ExeFolder);
        w->Form3->Button3->click();
    });
    // Chosen again by the user, even when it is already selected.
    emit w->ComboBox4->activated(2);
    emit w->ComboBox4->activated(1);
    emit w->ComboBox5->activated(2);
    emit w->ComboBox5->activated(0);
    EXPECT_EQ(dialogs.modalShown, 2);
    EXPECT_TRUE(dialogs.scripts.empty());
}

TEST_F(Form1Editors, PlacesAndSizesGoBothWays) {
    WriteDat({{"Fm2x", u"120"}, {"Fm2y", u"90"}, {"Fm2w", u"600"}, {"Fm2h", u"520"},
              {"Fm3x", u"130"}, {"Fm3y", u"95"}, {"Fm3w", u"610"}, {"Fm3h", u"530"}});
    auto w = Make();
    EXPECT_EQ(w->Form2->pos(), QPoint(120, 90));
    EXPECT_EQ(w->Form2->size(), QSize(600, 520));
    EXPECT_EQ(w->Form3->pos(), QPoint(130, 95));
    EXPECT_EQ(w->Form3->size(), QSize(610, 530));

    w->Form2->move(140, 100);
    w->Form2->resize(640, 560);
    w->Form3->move(150, 110);
    w->Form3->resize(650, 570);
    ASSERT_TRUE(w->SaveDatFile(Dat()));
    TDatValues v = TDatValues::Defaults(u"");
    ReadDatFile(Dat(), v);
    EXPECT_EQ((std::array{v.Fm2x, v.Fm2y, v.Fm2w, v.Fm2h}), (std::array{140, 100, 640, 560}));
    EXPECT_EQ((std::array{v.Fm3x, v.Fm3y, v.Fm3w, v.Fm3h}), (std::array{150, 110, 650, 570}));
}

TEST_F(Form1Editors, TheLineTypeEditorsSizeIsKeptOnlyWhenTheUserChoseOne) {
    const auto saved = [this](TForm1& w) {
        EXPECT_TRUE(w.SaveDatFile(Dat()));
        TDatValues v = TDatValues::Defaults(u"");
        ReadDatFile(Dat(), v);
        return QSize(v.Fm3w, v.Fm3h);
    };
    auto w = Make();
    TForm3& f = *w->Form3;
    // Opened at its contents' size: the file keeps the default, which
    // stands for none chosen.
    f.show();
    f.hide();
    ASSERT_NE(f.size(), QSize(570, 500));
    EXPECT_EQ(saved(*w), QSize(570, 500));
    // Sized by the user: kept, and the next start opens at it.
    f.resize(f.size() - QSize(10, 10));
    const QSize chosen = f.size();
    EXPECT_EQ(saved(*w), chosen);
    w.reset();
    auto again = Make();
    again->Form3->show();
    EXPECT_EQ(again->Form3->size(), chosen);
}

TEST_F(Form1Editors, GeometryOffEveryScreenOrWithoutSizeFallsBackOnTheDefaults) {
    WriteDat({{"Fm2x", u"-50000"}, {"Fm2y", u"-50000"}, {"Fm3w", u"0"}, {"Fm3h", u"-5"}});
    auto w = Make();
    // The default place stands for none: left to open over the window.
    EXPECT_FALSE(w->Form2->testAttribute(Qt::WA_Moved));
    EXPECT_EQ(w->Form2->size(), QSize(550, 500));
    EXPECT_FALSE(w->Form3->testAttribute(Qt::WA_Moved));
    EXPECT_EQ(w->Form3->size(), QSize(570, 500));
    ASSERT_TRUE(w->SaveDatFile(Dat()));
    TDatValues v = TDatValues::Defaults(u"");
    ReadDatFile(Dat(), v);
    EXPECT_EQ((std::array{v.Fm2x, v.Fm2y, v.Fm2w, v.Fm2h}), (std::array{80, 80, 550, 500}));
    EXPECT_EQ((std::array{v.Fm3x, v.Fm3y, v.Fm3w, v.Fm3h}), (std::array{80, 80, 570, 500}));
}

// Each editor opens where it stood when the program last closed, start
// after start: what the settings file keeps of its place is what the next
// start puts it at. A frame drawn only as an editor is shown (the scale
// list's takes its size then) must not shift it by the frame each time.
TEST_F(Form1Editors, EachEditorComesBackWhereItStoodStartAfterStart) {
    WriteDat({{"Fm2x", u"120"}, {"Fm2y", u"214"}, {"Fm3x", u"130"}, {"Fm3y", u"224"}, {"Fm4x", u"67"}, {"Fm4y", u"214"}});
    std::array<QPoint, 3> first{};
    for (int start = 0; start < 3; ++start) {
        auto w = Make();
        w->show();
        std::array<QPoint, 3> shown{};
        dialogs.scripts.push_back([&](QDialog& d) {
            shown[0] = d.geometry().topLeft();
            w->Form2->Button6->click();
        });
        dialogs.scripts.push_back([&](QDialog& d) {
            shown[1] = d.geometry().topLeft();
            w->Form3->Button3->click();
        });
        dialogs.scripts.push_back([&](QDialog& d) {
            shown[2] = d.geometry().topLeft();
            w->Form4->Button2->click();
        });
        emit w->ComboBox4->activated(2);
        emit w->ComboBox5->activated(2);
        w->Button3Click();
        ASSERT_TRUE(dialogs.scripts.empty());
        if (start == 0)
            first = shown;
        else
            EXPECT_EQ(shown, first) << "start " << start;
        ASSERT_TRUE(w->SaveDatFile(Dat()));
        TDatValues v = TDatValues::Defaults(u"");
        ReadDatFile(Dat(), v);
        const std::array<QPoint, 3> saved = {QPoint(v.Fm2x, v.Fm2y), QPoint(v.Fm3x, v.Fm3y), QPoint(v.Fm4x, v.Fm4y)};
        EXPECT_EQ(saved, shown) << "start " << start;
    }
}

// One notch of the wheel down over the middle of w, as the system delivers
// it: what w does not take goes on to the widgets around it.
void WheelDown(QWidget& w)
{
    const QPointF at = QRectF(w.rect()).center();
    QWheelEvent e(at, w.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    // Straight to notify: sendEvent would mark it as the program's own,
    // which Qt hands to no other widget.
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(&w, &e);
}

TEST_F(Form1Editors, TheWheelOverAListScrollsThePageUntilTheUserClicksIntoIt) {
    WriteDat({{"ltpsel", u"1"}});
    auto w = Make();
    w->resize(w->width(), 300);  // the page scrolls
    w->show();
    QApplication::setActiveWindow(w.get());
    const QScrollBar& bar = *w->ScrollBox1->verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0);
    // The next item of 線種変換 is カスタム設定, whose editor a change
    // would open: none may.
    for (QComboBox* list : {w->ComboBox5, w->ComboBox3, w->ComboBox9}) {
        const int index = list->currentIndex();
        const int scrolled = bar.value();
        WheelDown(*list);
        EXPECT_EQ(list->currentIndex(), index) << list->objectName().toStdString();
        EXPECT_FALSE(list->hasFocus()) << list->objectName().toStdString();
        EXPECT_GT(bar.value(), scrolled) << list->objectName().toStdString();
    }
    EXPECT_EQ(dialogs.modalShown, 0);

    // Clicked into, the list takes the wheel and the page stays.
    w->ComboBox6->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(w->ComboBox6->hasFocus());
    w->ComboBox6->setCurrentIndex(0);
    const int scrolled = bar.value();
    WheelDown(*w->ComboBox6);
    EXPECT_EQ(w->ComboBox6->currentIndex(), 1);
    EXPECT_EQ(bar.value(), scrolled);
}

TEST_F(Form1Editors, TheCustomChoiceStaysOnlyWhenItsEditorSavedATable) {
    struct Case {
        const char* what;
        QComboBox* TForm1::*list;
        const char* key;
        // Closes the editor: by its cancel button, by OK, or after 適用.
        std::function<void(TForm1&)> close;
        int kept;  // the index in force afterwards, and in the file
    };
    const Case cases[] = {
        {"colour, cancelled", &TForm1::ComboBox4, "colsel", [](TForm1& f) { f.Form2->Button6->click(); }, 1},
        {"colour, OK", &TForm1::ComboBox4, "colsel", [](TForm1& f) { f.Form2->Button4->click(); }, 2},
        {"colour, applied and cancelled", &TForm1::ComboBox4, "colsel",
         [](TForm1& f) {
             f.Form2->Button5->click();
             f.Form2->Button6->click();
         },
         2},
        {"line type, cancelled", &TForm1::ComboBox5, "ltpsel", [](TForm1& f) { f.Form3->Button3->click(); }, 1},
        {"line type, closed by its frame", &TForm1::ComboBox5, "ltpsel", [](TForm1& f) { f.Form3->close(); }, 1},
        {"line type, OK", &TForm1::ComboBox5, "ltpsel", [](TForm1& f) { f.Form3->Button1->click(); }, 2},
    };
    for (const Case& c : cases) {
        WriteDat({{"colsel", u"1"}, {"ltpsel", u"1"}});
        auto w = Make();
        QComboBox& list = *((*w).*c.list);
        const auto choose = [&](const std::function<void(TForm1&)>& close) {
            dialogs.scripts.push_back([&](QDialog&) { close(*w); });
            list.setCurrentIndex(2);
            emit list.activated(2);
        };
        choose(c.close);
        EXPECT_EQ(list.currentIndex(), c.kept) << c.what;
        ASSERT_TRUE(w->SaveDatFile(Dat()));
        TDatValues v = TDatValues::Defaults(u"");
        ReadDatFile(Dat(), v);
        EXPECT_EQ(std::string(c.key) == "colsel" ? v.colsel : v.ltpsel, c.kept) << c.what;
        // Chosen and cancelled again: back to the mode in force, the
        // custom one once an editor saved its table.
        choose([](TForm1& f) { f.Form2->isVisible() ? f.Form2->Button6->click() : f.Form3->Button3->click(); });
        EXPECT_EQ(list.currentIndex(), c.kept) << c.what;
    }
    EXPECT_TRUE(dialogs.scripts.empty());
    EXPECT_TRUE(dialogs.messageTexts.empty());
}

}  // namespace
