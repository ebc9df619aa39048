// The settings file shared with scripts: a window that writes it keeps the
// lines changed on disk since it read the file and not changed in the
// window, shows them from then on, and saves what the user changed.

#include "main/tests/Form1TestSupport.h"

#include "common/DatFile.h"
#include "common/Files.h"

#include <functional>
#include <map>

namespace {

using namespace form1test;
using Lines = std::vector<std::u16string>;

class Form1SharedSettings : public WindowTest {
protected:
    Lines Defaults() const { return DatLines(TDatValues::Defaults(PathText(Folder()))); }
    Lines OnDisk() const
    {
        Lines lines;
        EXPECT_TRUE(ReadDatLines(Dat(), lines));
        return lines;
    }
    // What a script's `sed -i` does: the file replaced with some lines changed.
    void Edit(const std::map<int, std::u16string>& changes) const
    {
        Lines lines = OnDisk();
        for (const auto& [i, text] : changes) lines[static_cast<std::size_t>(i)] = text;
        WriteUtf8Lines(Dat(), lines);
    }
};

// Lines by number from 0: 4-8 the output folder choice, 9 the named folder,
// 21 the segments per curve span, 38 model space only, 48 the JWW version.
TEST_F(Form1SharedSettings, ClosingKeepsWhatChangedOnDiskAndSavesWhatChangedInTheWindow) {
    struct Case {
        const char* what;
        std::function<void(TForm1&)> inWindow;
        std::function<void()> onDisk;
        std::map<int, std::u16string> written;
        std::function<void(TForm1&)> shown;
    };
    const auto nothing = [](TForm1&) {};
    const Case cases[] = {
        {"a script's layouts and JWW 7.00, the window untouched",
         nothing,
         [&] { Edit({{38, u"0"}, {48, u"1"}}); },
         {{38, u"0"}, {48, u"1"}, {21, u"7"}},
         [](TForm1& w) {
             EXPECT_FALSE(w.CheckBox5->isChecked());
             EXPECT_EQ(w.ComboBox12->currentIndex(), 1);
         }},
        {"a line changed in both: the window's",
         [](TForm1& w) { w.Edit3->setText(QStringLiteral("12")); },
         [&] { Edit({{21, u"20"}}); },
         {{21, u"12"}},
         [](TForm1& w) { EXPECT_EQ(w.Edit3->text(), QStringLiteral("12")); }},
        {"different lines changed: both",
         [](TForm1& w) { w.Edit3->setText(QStringLiteral("12")); },
         [&] { Edit({{38, u"0"}, {48, u"1"}}); },
         {{21, u"12"}, {38, u"0"}, {48, u"1"}},
         [](TForm1& w) {
             EXPECT_EQ(w.Edit3->text(), QStringLiteral("12"));
             EXPECT_FALSE(w.CheckBox5->isChecked());
         }},
        {"a number changed on disk is shown as the window shows it",
         nothing,
         [&] { Edit({{21, u"09"}}); },
         {{21, u"9"}},
         [](TForm1& w) { EXPECT_EQ(w.Edit3->text(), QStringLiteral("9")); }},
        {"the folder choice changed on disk is taken whole",
         nothing,
         [&] { Edit({{4, u"0"}, {7, u"1"}, {9, u"/out/"}}); },
         {{4, u"0"}, {7, u"1"}, {9, u"/out/"}},
         [](TForm1& w) {
             EXPECT_TRUE(w.RadioButton4->isChecked());
             EXPECT_FALSE(w.RadioButton1->isChecked());
             EXPECT_TRUE(w.Edit1->isEnabled());
             EXPECT_EQ(w.Edit1->text(), QStringLiteral("/out/"));
         }},
        {"the folder choice changed in both: the window's, whole",
         [](TForm1& w) { w.RadioButton2->setChecked(true); },
         [&] { Edit({{4, u"0"}, {6, u"1"}}); },
         {{4, u"0"}, {5, u"1"}, {6, u"0"}},
         [](TForm1& w) { EXPECT_TRUE(w.RadioButton2->isChecked()); }},
        {"a file cut short: the lines it has",
         [](TForm1& w) { w.Edit3->setText(QStringLiteral("12")); },
         [&] {
             Lines lines = OnDisk();
             lines[9] = u"/out/";
             lines.resize(10);
             WriteUtf8Lines(Dat(), lines);
         },
         {{9, u"/out/"}, {21, u"12"}, {38, u"1"}, {48, u"0"}},
         nothing},
        {"a file with lines past the last",
         nothing,
         [&] {
             Lines lines = OnDisk();
             lines[48] = u"1";
             lines.resize(60, u"9");
             WriteUtf8Lines(Dat(), lines);
         },
         {{48, u"1"}},
         nothing},
        {"a file gone: the window's",
         [](TForm1& w) { w.Edit3->setText(QStringLiteral("12")); },
         [&] { std::filesystem::remove(Dat()); },
         {{21, u"12"}, {38, u"1"}, {48, u"0"}},
         nothing},
        {"a file that is no text: the window's",
         nothing,
         [&] { WriteBytes(Dat(), std::string("\0\x01\x02\x03\r\n\0\0\0", 10)); },
         {{21, u"7"}, {38, u"1"}, {48, u"0"}},
         nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteUtf8Lines(Dat(), Defaults());
        auto w = MakeWindow();
        w->show();
        c.inWindow(*w);
        c.onDisk();
        ASSERT_TRUE(w->close());
        const Lines out = OnDisk();
        ASSERT_EQ(out.size(), 49u);
        for (const auto& [i, text] : c.written) EXPECT_EQ(out[static_cast<std::size_t>(i)], text) << "line " << i;
        c.shown(*w);
    }
}

// Two windows on one program folder: the one closed last keeps what the
// first saved where it changed nothing itself.
TEST_F(Form1SharedSettings, AnotherWindowsSavedChangeStays) {
    WriteUtf8Lines(Dat(), Defaults());
    auto a = MakeWindow();
    auto b = MakeWindow();
    a->show();
    b->show();
    a->CheckBox5->setChecked(false);
    b->Edit3->setText(QStringLiteral("12"));
    ASSERT_TRUE(a->close());
    ASSERT_TRUE(b->close());
    const Lines out = OnDisk();
    EXPECT_EQ(out[38], u"0");
    EXPECT_EQ(out[21], u"12");
    EXPECT_FALSE(b->CheckBox5->isChecked());
}

// A change taken from the disk is the file's from then on: a later script
// change of the same line is taken again, and one the user makes after it
// is saved.
TEST_F(Form1SharedSettings, EachWriteStartsFromTheFileAsWritten) {
    WriteUtf8Lines(Dat(), Defaults());
    auto w = MakeWindow();
    Edit({{48, u"1"}});
    ASSERT_TRUE(w->SaveDatFile(Dat()));
    EXPECT_EQ(w->ComboBox12->currentIndex(), 1);
    Edit({{48, u"0"}});
    ASSERT_TRUE(w->SaveDatFile(Dat()));
    EXPECT_EQ(w->ComboBox12->currentIndex(), 0);
    EXPECT_EQ(OnDisk()[48], u"0");
    w->ComboBox12->setCurrentIndex(1);
    ASSERT_TRUE(w->SaveDatFile(Dat()));
    EXPECT_EQ(OnDisk()[48], u"1");
}

}  // namespace
