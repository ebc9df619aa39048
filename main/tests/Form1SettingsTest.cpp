// The window's settings file: a fresh window writes what the build lays
// down, files of every kind of line read into the controls, and the next
// write puts them back.

#include "main/tests/Form1TestSupport.h"

#include "common/DatFile.h"
#include "common/Encoding.h"
#include "common/Files.h"
#include "main/Batch.h"
#include "main/DefaultDat.h"
#include "platform/FileLock.h"
#include "platform/tests/FileSizeLimit.h"
#include "platform/tests/ScopedFilePermissions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <clocale>
#include <cstring>
#include <functional>
#include <optional>

namespace {

using namespace form1test;
using Lines = std::vector<std::u16string>;

class Form1Settings : public WindowTest {
protected:
    Lines Defaults() const { return DatLines(TDatValues::Defaults(PathText(Folder()))); }
    Lines Written(TForm1& w)
    {
        EXPECT_TRUE(w.SaveDatFile(dir_ / "written.dat"));
        Lines lines;
        EXPECT_TRUE(ReadDatLines(dir_ / "written.dat", lines));
        return lines;
    }
};

TEST_F(Form1Settings, NumbersUseAPointUnderACommaLocale) {
    // The same tests run once more with LC_ALL=de_DE.UTF-8; QApplication has
    // taken the locale from the environment by now.
    const char* all = std::getenv("LC_ALL");
    if (all && std::strncmp(all, "de_DE", 5) == 0) {
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    Lines lines = Defaults();
    lines[23] = u"0.25";
    lines[42] = u"0.001";
    WriteUtf8Lines(Dat(), lines);
    auto w = MakeWindow();
    EXPECT_EQ(w->Edit4->text(), QStringLiteral("0.25"));
    const Lines out = Written(*w);
    EXPECT_EQ(out[23], u"0.25");
    EXPECT_EQ(out[42], u"0.001");
}

TEST_F(Form1Settings, AFreshWindowWritesTheFileTheBuildLaysDown) {
    auto w = MakeWindow();
    ASSERT_TRUE(w->SaveDatFile(dir_ / "window.dat"));
    ASSERT_TRUE(WriteDefaultDatFile(Folder()));
    const std::string built = ReadBytes(Dat());
    EXPECT_EQ(built.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(built.substr(built.size() - 5), "\r\n0\r\n");
    // The same lines, but for the folder last chosen when asked: the window
    // names its own folder there, the build none.
    Lines window, build;
    ASSERT_TRUE(ReadDatLines(dir_ / "window.dat", window));
    ASSERT_TRUE(ReadDatLines(Dat(), build));
    EXPECT_EQ(window[11], PathText(Folder()));
    EXPECT_EQ(build[11], u"");
    window[11].clear();
    EXPECT_EQ(window, build);

    // A window that reads that file writes it back byte for byte (alone:
    // a second window would open beside the first).
    w.reset();
    auto again = MakeWindow();
    EXPECT_EQ(again->LabelPreFolder->text(), QString());
    ASSERT_TRUE(again->SaveDatFile(dir_ / "again.dat"));
    EXPECT_EQ(ReadBytes(dir_ / "again.dat"), built);
}

TEST_F(Form1Settings, TheBuildLaysDownNoFolderOfItsOwn) {
    // The file the build laid beside the programs.
    const std::filesystem::path bin = std::filesystem::canonical(BREVANTON_PROGRAM_FOLDER) / "";
    Lines lines;
    ASSERT_TRUE(ReadDatLines(bin / "Brevanton.dat", lines));
    ASSERT_EQ(lines.size(), 49u);
    const std::u16string binName = PathText(bin.parent_path());
    for (const std::u16string& line : lines) EXPECT_EQ(line.find(binName), std::u16string::npos) << StrToUtf8Bytes(line);
    EXPECT_EQ(lines[46], DatLines(TDatValues::Defaults({}))[46]);

    // What earlier builds laid down, naming their folder, is replaced; a
    // file the user's window wrote stays as it is.
    TDatValues earlier = FreshDatValues();
    earlier.lb2 = PathText(Folder());
    ASSERT_TRUE(WriteDatFile(Dat(), earlier));
    ASSERT_TRUE(WriteDefaultDatFile(Folder()));
    ASSERT_TRUE(ReadDatLines(Dat(), lines));
    EXPECT_EQ(lines[11], u"");
    EXPECT_EQ(lines, DatLines(FreshDatValues()));

    earlier.Fm1x = 70;
    ASSERT_TRUE(WriteDatFile(Dat(), earlier));
    const std::string users = ReadBytes(Dat());
    ASSERT_TRUE(WriteDefaultDatFile(Folder()));
    EXPECT_EQ(ReadBytes(Dat()), users);
}

TEST_F(Form1Settings, ARoundTripOfChangedSettingsIsByteExact) {
    Lines lines = Defaults();
    lines[0] = u"70";
    lines[6] = u"1";
    lines[4] = u"0";
    lines[9] = u"/srv/出力/";
    lines[13] = u"Fusion";
    lines[16] = u"1";
    lines[19] = u"/opt/oda/ODAFileConverter";
    lines[21] = u"12";
    lines[38] = u"0";
    lines[42] = u"0.0100";
    lines[46] = u"1/1,1/2";
    lines[48] = u"1";
    WriteUtf8Lines(Dat(), lines);
    const std::string before = ReadBytes(Dat());
    auto w = MakeWindow();
    ASSERT_TRUE(w->SaveDatFile(Dat()));
    EXPECT_EQ(ReadBytes(Dat()), before);
}

// Each case writes the default file with some lines changed (or cut), makes
// a window, checks it, and checks lines of the next write.
TEST_F(Form1Settings, LinesOfTheFileIntoTheWindow) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::u16string>> lines;
        int keep;  // lines of the file; 49 for all
        std::function<void(TForm1&)> check;
        std::vector<std::pair<int, std::u16string>> written;
    };
    const std::u16string folderText = PathText(Folder());
    const Case cases[] = {
        {"a file of 10 lines",
         {{0, u"60"}, {1, u"70"}, {2, u"400"}, {3, u"450"}, {4, u"0"}, {7, u"1"}, {9, u"/out/"}},
         10,
         [&](TForm1& w) {
             EXPECT_EQ(w.geometry(), QRect(60, 70, 400, 450));
             EXPECT_TRUE(w.RadioButton4->isChecked());
             EXPECT_FALSE(w.RadioButton1->isChecked());
             EXPECT_EQ(w.Edit1->text(), QStringLiteral("/out/"));
             EXPECT_TRUE(w.Edit1->isEnabled());
             EXPECT_TRUE(w.Button1->isEnabled());
             EXPECT_EQ(w.Label1->text(), QString());
             EXPECT_EQ(w.LabelPreFolder->text(), QString::fromStdU16String(folderText));
             EXPECT_TRUE(w.CheckBox5->isChecked());
             EXPECT_EQ(w.ComboBox6->currentIndex(), 1);
             EXPECT_EQ(w.Edit4->text(), QStringLiteral("0.5"));
         },
         {{0, u"60"}, {3, u"450"}, {4, u"0"}, {7, u"1"}, {11, folderText}, {38, u"1"}}},
        {"lines 4-8 as 0, 1, 0, ON, 0",
         {{4, u"0"}, {5, u"1"}, {6, u"0"}, {7, u"ON"}, {8, u"0"}},
         49,
         [](TForm1& w) {
             EXPECT_TRUE(w.RadioButton4->isChecked());
             EXPECT_FALSE(w.RadioButton2->isChecked());
             EXPECT_TRUE(w.Edit1->isEnabled());
         },
         {{4, u"0"}, {5, u"0"}, {7, u"1"}}},
        {"lines 4-8 all 0",
         {{4, u"0"}, {5, u"0"}, {6, u"0"}, {7, u"0"}, {8, u"0"}},
         49,
         [](TForm1& w) {
             for (QRadioButton* rb : {w.RadioButton1, w.RadioButton2, w.RadioButton3, w.RadioButton4, w.RadioButton5})
                 EXPECT_FALSE(rb->isChecked());
             EXPECT_FALSE(w.Edit1->isEnabled());
             EXPECT_FALSE(w.Button1->isEnabled());
         },
         {{4, u"0"}, {5, u"0"}, {6, u"0"}, {7, u"0"}, {8, u"0"}}},
        {"true", {{36, u"true"}}, 49, [](TForm1& w) { EXPECT_TRUE(w.CheckBox3->isChecked()); }, {{36, u"1"}}},
        {"circle", {{37, u"○"}}, 49, [](TForm1& w) { EXPECT_TRUE(w.CheckBox4->isChecked()); }, {{37, u"1"}}},
        {"full-width one", {{18, u"１"}}, 49, [](TForm1& w) { EXPECT_TRUE(w.CheckBox1->isChecked()); }, {{18, u"1"}}},
        {"2 is false", {{38, u"2"}}, 49, [](TForm1& w) { EXPECT_FALSE(w.CheckBox5->isChecked()); }, {{38, u"0"}}},
        {"line 47 is replaced",
         {{47, u"D:\\Elsewhere\\"}},
         49,
         [](TForm1& w) { EXPECT_EQ(w.JwwPath, QStringLiteral("C:\\JWW\\")); },
         {{47, u"C:\\JWW\\"}}},
        {"0.50", {{23, u"0.50"}}, 49, [](TForm1& w) { EXPECT_EQ(w.Edit4->text(), QStringLiteral("0.5")); }, {{23, u"0.5"}}},
        {"abc", {{21, u"abc"}}, 49, [](TForm1& w) { EXPECT_EQ(w.Edit3->text(), QStringLiteral("0")); }, {{21, u"0"}}},
        {"07", {{40, u"07"}}, 49, [](TForm1& w) { EXPECT_EQ(w.Edit5->text(), QStringLiteral("7")); }, {{40, u"7"}}},
        {"line 16 as 7",
         {{16, u"7"}},
         49,
         [](TForm1& w) { EXPECT_EQ(w.ComboBox4->currentIndex(), 0); },
         {{16, u"0"}}},
        {"line 20 as -1", {{20, u"-1"}}, 49, [](TForm1& w) { EXPECT_EQ(w.ComboBox6->currentIndex(), 1); }, {{20, u"1"}}},
        {"llgrp 16 and psize -1",
         {{14, u"16"}, {15, u"-1"}},
         49,
         [](TForm1& w) {
             EXPECT_EQ(w.ComboBox2->currentText(), QString::fromUtf16(u"Ｆ"));
             EXPECT_EQ(w.ComboBox3->currentText(), QString::fromUtf16(u"Ａ-１"));
         },
         {{14, u"15"}, {15, u"1"}}},
        {"a style that is not built in",
         {{13, u"NoSuchStyle"}},
         49,
         [](TForm1& w) { EXPECT_EQ(w.ComboBox1->currentText(), QStringLiteral("Windows")); },
         {{13, u"Windows"}}},
        {"a window off every screen",
         {{0, u"5000"}, {1, u"5000"}},
         49,
         [](TForm1& w) { EXPECT_EQ(w.geometry(), QRect(50, 50, 490, 510)); },
         {{0, u"50"}, {1, u"50"}}},
        {"a window of no size",
         {{0, u"100"}, {2, u"0"}, {3, u"-5"}},
         49,
         [](TForm1& w) { EXPECT_EQ(w.geometry(), QRect(50, 50, 490, 510)); },
         {{0, u"50"}, {2, u"490"}, {3, u"510"}}},
        {"a blank named folder stays as it is",
         {{9, u" "}},
         49,
         [](TForm1& w) { EXPECT_EQ(w.Edit1->text(), QStringLiteral(" ")); },
         {{9, u" "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines = Defaults();
        for (const auto& [i, text] : c.lines) lines[static_cast<std::size_t>(i)] = text;
        lines.resize(static_cast<std::size_t>(c.keep));
        WriteUtf8Lines(Dat(), lines);
        auto w = MakeWindow();
        c.check(*w);
        const Lines out = Written(*w);
        ASSERT_EQ(out.size(), 49u);
        for (const auto& [i, text] : c.written) EXPECT_EQ(out[static_cast<std::size_t>(i)], text) << "line " << i;
    }
}

TEST_F(Form1Settings, UnreadableFilesGiveTheDefaults) {
    const std::string bad[] = {"", std::string("\0\x01\x02\x03", 4), std::string((1u << 20) + 1, '1')};
    for (const std::string& bytes : bad) {
        WriteBytes(Dat(), bytes);
        auto w = MakeWindow();
        EXPECT_EQ(Written(*w), Defaults());
    }
}

TEST_F(Form1Settings, AFailedWriteKeepsTheOldFileAndSaysSo) {
    auto w = MakeWindow();
    WriteBytes(Dat(), "old");
    {
        FileSizeLimit limit(64);
        EXPECT_FALSE(w->SaveDatFile(Dat()));
    }
    EXPECT_EQ(ReadBytes(Dat()), "old");
    EXPECT_TRUE(w->SaveDatFile(Dat()));
    EXPECT_EQ(ReadDatFile(Dat(), *std::make_unique<TDatValues>()), 49);
}

TEST_F(Form1Settings, AMinimisedWindowSavesItsNormalGeometryAndClosingSaves) {
    auto w = MakeWindow();
    // Larger than the least the window's contents need, and within the
    // test's screen.
    w->setGeometry(60, 70, 640, 460);
    w->show();
    w->showMinimized();
    ASSERT_TRUE(w->isMinimized());
    w->close();
    Lines lines;
    ASSERT_TRUE(ReadDatLines(Dat(), lines));
    EXPECT_EQ(lines[0], u"60");
    EXPECT_EQ(lines[1], u"70");
    EXPECT_EQ(lines[2], u"640");
    EXPECT_EQ(lines[3], u"460");
}

// A settings file that cannot be written on close: the batch start's message,
// the window stays open, and the second close goes without writing.
// The window's messages, answered with OK.
struct TMessages : TScriptedPrompts {
    std::vector<QString> texts;
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString& text,
                                        QMessageBox::StandardButtons) override
    {
        texts.push_back(text);
        return QMessageBox::Ok;
    }
};

// The message names the cause, what to do, and what the second close does.
TEST_F(Form1Settings, AnUnwritableSettingsFileOnCloseIsSaidOnce) {
    for (const bool lockedFolder : {false, true}) {
        SCOPED_TRACE(lockedFolder);
        TMessages messages;
        auto window = MakeWindowWith(messages);
        TForm1& w = *window;
        w.show();
        std::optional<ScopedFilePermissions> asUser;
        if (lockedFolder) {
            std::filesystem::remove_all(Dat());
            std::filesystem::permissions(Folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            asUser.emplace();
        } else {
            std::filesystem::create_directories(Dat());  // cannot be replaced by a file
        }
        EXPECT_FALSE(w.close());
        EXPECT_TRUE(w.isVisible());
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0].toStdU16String(),
                  std::u16string(kDatNotSaved) + PathText(Dat()) + u"\n" +
                      (lockedFolder ? kProgramFolderNotWritable : kDatFileNotWritable) + u"\n" + kSecondCloseDiscards);

        EXPECT_TRUE(w.close());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(std::filesystem::is_directory(Dat()), !lockedFolder);
        asUser.reset();
        std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
    }
}

// Another window's batch converts each of its files with the settings file
// as it then is: a window closing meanwhile leaves the file alone, says so,
// and its second close goes without writing. Once no batch runs, a close
// writes again.
TEST_F(Form1Settings, ClosingWhileAnotherWindowsBatchRunsLeavesTheSettingsFile) {
    WriteUtf8Lines(Dat(), Defaults());
    TMessages messages;
    auto window = MakeWindowWith(messages);
    TForm1& w = *window;
    w.show();
    const std::string before = ReadBytes(Dat());
    w.Edit3->setText(QStringLiteral("7"));
    {
        TFileLock otherBatch;
        ASSERT_EQ(otherBatch.TryLock(Folder() / kBatchLockFile), TFileLock::TResult::Locked);
        EXPECT_FALSE(w.close());
        EXPECT_TRUE(w.isVisible());
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0].toStdU16String(),
                  std::u16string(kDatNotSavedForOtherBatch) + PathText(Dat()) + u"\n" + kSecondCloseDiscards);
        EXPECT_EQ(ReadBytes(Dat()), before);
        EXPECT_TRUE(w.close());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(ReadBytes(Dat()), before);
    }
    auto again = MakeWindowWith(messages);
    again->show();
    again->Edit3->setText(QStringLiteral("7"));
    EXPECT_TRUE(again->close());
    EXPECT_NE(ReadBytes(Dat()), before);
    EXPECT_EQ(messages.texts.size(), 1u);
}

// A window's place in the cascade goes with it: no lock file of its stays in
// the program folder (where the converter's dialog would list it), closed
// or destroyed, while a window still open keeps its own.
TEST_F(Form1Settings, AWindowGoneLeavesNoPlaceLockBehind) {
    const std::filesystem::path first = Folder() / "Brevanton.window1.lock";
    const std::filesystem::path second = Folder() / "Brevanton.window2.lock";
    auto a = MakeWindow();
    auto b = MakeWindow();
    a->show();
    b->show();
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_TRUE(a->close());
    EXPECT_FALSE(std::filesystem::exists(first));
    ASSERT_TRUE(std::filesystem::exists(second));
    TFileLock probe;
    EXPECT_EQ(probe.TryLock(second), TFileLock::TResult::Busy);
    // The first place is free for the next window, whose file goes with it.
    auto c = MakeWindow();
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(probe.TryLock(first), TFileLock::TResult::Busy);
    c.reset();
    EXPECT_FALSE(std::filesystem::exists(first));
    b.reset();
    EXPECT_FALSE(std::filesystem::exists(second));
}

}  // namespace
