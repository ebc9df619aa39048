/*
 * Checks that text files load as lines and are written back as UTF-8. On loading, the byte-order
 * mark chooses between UTF-8 and the two UTF-16 forms, and bytes without one are read as CP932.
 * The file tests work in a temporary folder and compare raw bytes, so the mark and line ends are
 * checked as well as the text.
 */
#include "common/TextLines.h"

#include "common/tests/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace filebytes;
using Lines = std::vector<std::u16string>;

TEST(TextLines, EncodingsAndLineEndsOnLoading) {
    struct Case {
        const char* what;
        std::string bytes;
        Lines lines;
    };
    // Samples containing zero bytes carry an explicit length, because a plain literal would end at
    // the first zero.
    const Case cases[] = {
        {"empty file", "", {}},
        {"byte-order mark only", "\xEF\xBB\xBF", {}},
        {"CR LF, LF and CR all end a line", "\xEF\xBB\xBF" "a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
        {"a final line end opens no line", "a\r\n", {u"a"}},
        {"empty lines stay", "\r\n\r\nx\n\n", {u"", u"", u"x", u""}},
        {"CR CR is two line ends", "a\r\rb", {u"a", u"", u"b"}},
        {"UTF-8 with mark", "\xEF\xBB\xBF\xE6\x97\xA5\xE6\x9C\xAC\r\n", {u"日本"}},
        // 0x835C is "ソ": its second byte is the backslash, not a separator.
        {"CP932 without mark", "\x93\xFA\x96\x7B\r\n\x83\x5C", {u"日本", u"ソ"}},
        {"UTF-16LE", std::string("\xFF\xFE" "a\0\r\0\n\0\xE5\x65", 10), {u"a", u"日"}},
        {"UTF-16BE", std::string("\xFE\xFF\0a\0\r\x65\xE5", 8), {u"a", u"日"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeTextLines(c.bytes), c.lines) << c.what;
    }
}

TEST(TextLines, AnInvalidLineKeepsTheLinesAfterItInPlace) {
    // FF FE is not valid UTF-8. What becomes of that line is left open; it must only keep its
    // place, so that "3" still has index 2.
    const Lines lines = DecodeTextLines("\xEF\xBB\xBF" "1\r\n\xFF\xFE\r\n3\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"1");
    EXPECT_EQ(lines[2], u"3");
}

TEST(TextLines, SavesUtf8WithMarkAndCrLfAfterEveryLine) {
    TempFolder dir("textlines-save");
    TTextLines t;
    t.Lines = {u"DASHED、", u"", u"日本"};
    ASSERT_TRUE(t.SaveToFileUtf8(dir / "a.log"));
    EXPECT_EQ(ReadBytes(dir / "a.log"),
              "\xEF\xBB\xBF" "DASHED\xE3\x80\x81\r\n\r\n\xE6\x97\xA5\xE6\x9C\xAC\r\n");

    TTextLines back;
    ASSERT_TRUE(back.LoadFromFile(dir / "a.log"));
    EXPECT_EQ(back.Lines, t.Lines);
    EXPECT_EQ(back.At(2), u"日本");
    // An index outside the list reads as an empty line.
    EXPECT_EQ(back.At(3), u"");
    EXPECT_EQ(back.At(-1), u"");
}

TEST(TextLines, FailuresLeaveNothingBehind) {
    TempFolder dir("textlines-fail");
    TTextLines t;
    // Filled beforehand to show that a failed load empties the list.
    t.Lines = {u"x"};
    EXPECT_FALSE(t.LoadFromFile(dir / "missing.txt"));
    EXPECT_TRUE(t.Lines.empty());
    EXPECT_FALSE(t.LoadFromFile(dir.path()));  // a folder is no text file

    t.Lines = {u"x"};
    // Saving does not create the missing folder.
    EXPECT_FALSE(t.SaveToFileUtf8(dir / "no-such-folder" / "a.log"));
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));

    // A save over an existing file replaces it whole.
    WriteBytes(dir / "b.log", "old content that is longer");
    ASSERT_TRUE(t.SaveToFileUtf8(dir / "b.log"));
    EXPECT_EQ(ReadBytes(dir / "b.log"), "\xEF\xBB\xBFx\r\n");
    // Just b.log may remain: neither the failed calls nor the replacing save leave an extra file
    // in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
