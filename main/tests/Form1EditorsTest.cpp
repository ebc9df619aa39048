// The colour-table and line-type editors from the main window: made with it,
// shown when the user chooses "カスタム設定", placed and sized from the
// settings file and giving back their live geometry (where they open is in
// DialogPlaceTest.cpp).

#include "main/Form2.h"
#include "main/Form2a.h"
#include "main/Form3.h"
#include "main/tests/EditorTestSupport.h"

#include <QComboBox>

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

}  // namespace
