/*
 * Pins down a settings file whose 49 lines carry no names, so a value is known only by its
 * position. The layout test ties the table kDatLines to the fields that DatRefs points at. The
 * tests after it rely on that order while they write and read whole files, read single lines, and
 * meet unreadable input or a failed write. Indexes in the checks count from 0 and are shared by
 * kDatLines, DatRefs and DatLines. The last test covers two number-text helpers on their own.
 */
#include "common/DatFile.h"

#include "common/NumberText.h"
#include "common/tests/FileBytes.h"
#include "platform/tests/FileSizeLimit.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace filebytes;
using Lines = std::vector<std::u16string>;

// Builds the file's bytes without WriteDatFile, so a reading test that uses it does not depend on
// the writer. The last line gets its CR LF too.
std::string Utf8File(const Lines& lines)
{
    std::string bytes = "\xEF\xBB\xBF";
    for (const auto& l : lines) bytes += StrToUtf8Bytes(l) + "\r\n";
    return bytes;
}

// The key table and the field list are separate and match by index alone. A line added to one but
// not the other shifts every later value into the wrong field.
TEST(DatLayout, EveryLineHasAKeyOfItsOwnAndAFieldOfItsKind) {
    std::set<std::string_view> keys;
    TDatValues v;
    // The refs are pointers into v, so v has to outlive them.
    const auto refs = DatRefs(v);
    for (int i = 0; i < kDatLineCount; ++i) {
        const TDatLine& line = kDatLines[static_cast<std::size_t>(i)];
        // insert reports false in second for a key that is already there, which catches
        // duplicates.
        EXPECT_TRUE(keys.insert(line.key).second) << line.key;
        EXPECT_EQ(DatLineIndex(line.key), i);
        const TDatRef& ref = refs[static_cast<std::size_t>(i)];
        switch (line.kind) {
        case TDatKind::Integer: EXPECT_TRUE(std::holds_alternative<int*>(ref)) << line.key; break;
        case TDatKind::ListIndex:
            EXPECT_TRUE(std::holds_alternative<int*>(ref)) << line.key;
            // A list of n items has the indexes 0 to n - 1, so the default must be strictly below
            // items to name a real one.
            EXPECT_GT(line.items, StrToIntZ(std::u16string(line.def))) << line.key;
            break;
        case TDatKind::Switch: EXPECT_TRUE(std::holds_alternative<bool*>(ref)) << line.key; break;
        // The remaining kinds are held as text, numbers such as phatch among them.
        default: EXPECT_TRUE(std::holds_alternative<std::u16string*>(ref)) << line.key; break;
        }
    }
    EXPECT_EQ(DatLineIndex("nothing"), -1);
    // Spot checks against the file's layout.
    EXPECT_EQ(DatLineIndex("colsel"), 16);
    EXPECT_EQ(DatLineIndex("JwwPath"), 47);
    EXPECT_EQ(DatLineIndex("cb12"), 48);
    // Compares addresses, so it proves which field index 23 is bound to, whatever that field
    // holds.
    EXPECT_EQ(refs[23], TDatRef(&v.phatch));
}

TEST(DatFile, DefaultsWriteTheFileTheMainProgramStartsWith) {
    TempFolder dir("dat-defaults");
    ASSERT_TRUE(WriteDatFile(dir / "Brevanton.dat", TDatValues::Defaults(u"/opt/brevanton/")));
    // The byte-order mark is a literal of its own because a hex escape takes in all hex digits
    // that follow: joined to the "50", \xBF would swallow both digits.
    const std::string expected =
        "\xEF\xBB\xBF"
        "50\r\n50\r\n490\r\n510\r\n1\r\n0\r\n0\r\n0\r\n0\r\n\r\n\r\n/opt/brevanton/\r\n1\r\nWindows\r\n15\r\n1\r\n"
        "0\r\n0\r\n0\r\n(ODA FileConverterを指定して下さい)\r\n1\r\n7\r\n0\r\n0.5\r\n80\r\n80\r\n550\r\n500\r\n"
        "80\r\n80\r\n570\r\n500\r\n0\r\n4\r\n0\r\n4\r\n0\r\n0\r\n1\r\n0\r\n1000\r\n0\r\n0.000001\r\n0\r\n80\r\n80\r\n"
        "10000/1,5000/1,2000/1,1000/1,500/1,200/1,100/1,50/1,20/1,10/1,5/1,2/1,1/1,1/2,1/5,1/10,1/20,1/50,1/100,"
        "1/200,1/500,1/1000,1/2000,1/5000,1/10000\r\n"
        "C:\\JWW\\\r\n0\r\n";
    EXPECT_EQ(ReadBytes(dir / "Brevanton.dat"), expected);
}

TEST(DatFile, ARoundTripIsByteExact) {
    TempFolder dir("dat-roundtrip");
    TDatValues v = TDatValues::Defaults(u"/p/");
    v.Fm1x = -20;
    v.rb1 = false;
    v.rb4 = true;
    v.ed1 = u"/home/ユーザー/出力/";
    v.colsel = 2;
    v.phatch = u"0.25";
    v.crvlin = u"12";
    v.gstyle = u"Fusion";
    ASSERT_TRUE(WriteDatFile(dir / "a.dat", v));
    // Starts from another folder than v did, so the line that holds the folder must really be read
    // for the two to compare equal.
    TDatValues back = TDatValues::Defaults(u"/other/");
    EXPECT_EQ(ReadDatFile(dir / "a.dat", back), 49);
    EXPECT_EQ(back, v);
    ASSERT_TRUE(WriteDatFile(dir / "b.dat", back));
    EXPECT_EQ(ReadBytes(dir / "b.dat"), ReadBytes(dir / "a.dat"));
}

TEST(DatFile, LineValuesReadByTheirKind) {
    struct Case {
        int line;
        std::u16string text;
        std::u16string written;  // the line as the next write puts it
    };
    const Case cases[] = {
        {0, u"abc", u"0"},           // an invalid whole number reads as 0
        {0, u" 120 ", u"120"},       // blanks around a number do not count
        {4, u"true", u"1"},
        {4, u"○", u"1"},
        {4, u"１", u"1"},
        {4, u"2", u"0"},
        {36, u"ON", u"1"},
        {16, u"7", u"0"},            // no such item: the list's default
        {16, u"-1", u"0"},
        {16, u"2", u"2"},
        {20, u"5", u"1"},            // default item 1
        {33, u"6", u"6"},
        {33, u"7", u"4"},
        {48, u"1", u"1"},
        {48, u"2", u"0"},
        {21, u"07", u"7"},
        {21, u"abc", u"0"},
        {40, u"x", u"0"},
        {23, u"0.50", u"0.5"},
        {23, u"abc", u"0"},
        {23, u"1,5", u"0"},          // "," is no decimal separator
        {23, u"2.5e-1", u"0.25"},
        {42, u"0.0100", u"0.0100"},  // the tiny-line length is kept as the edit holds it
        {9, u" /a b/ ", u" /a b/ "}, // texts stand as they are
    };
    for (const Case& c : cases) {
        // Fresh values for each case keep one case from hiding another. Index 33 starts at 4, so
        // "6" is seen to be stored while "7", past the last item, ends as 4.
        TDatValues v = TDatValues::Defaults(u"/p/");
        ReadDatLine(c.line, c.text, v);
        // Comparing the written line lets one check serve int, bool and text fields alike.
        EXPECT_EQ(DatLines(v)[static_cast<std::size_t>(c.line)], c.written)
            << "line " << c.line << " \"" << StrToUtf8Bytes(c.text) << "\"";
    }
}

// A break left inside a text would push every later value down a line, and so into the wrong
// field. CR LF as well as a lone CR or LF must go.
TEST(DatFile, TextsLoseLineBreaksSoTheFileKeeps49Lines) {
    TempFolder dir("dat-breaks");
    TDatValues v = TDatValues::Defaults(u"/p/");
    v.ed1 = u"/a\r\nb/";
    v.scalelist = u"1/1,\n1/2\r";
    ASSERT_TRUE(WriteDatFile(dir / "x.dat", v));
    std::vector<std::u16string> lines;
    ASSERT_TRUE(ReadDatLines(dir / "x.dat", lines));
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines[9], u"/ab/");
    EXPECT_EQ(lines[46], u"1/1,1/2");
}

TEST(DatFile, BadFilesGiveTheDefaultsWhereTheyCannotBeRead) {
    TempFolder dir("dat-bad");
    const TDatValues defaults = TDatValues::Defaults(u"/p/");
    Lines changed = DatLines(defaults);
    // Index 14 is llgrp, 15 by default. In the table below, 3 therefore means the file was taken
    // and 15 that it was refused.
    changed[14] = u"3";

    struct Case {
        const char* what;
        std::string bytes;
        int taken;    // lines read
        int llgrp;
    };
    std::string utf16 = "\xFF\xFE";
    // Low byte first, to agree with the FF FE mark.
    for (const auto& l : changed)
        for (char16_t c : l + u"\r\n") utf16 += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    std::string cp932;
    for (const auto& l : changed) cp932 += StrToSjisBytes(l) + "\r\n";
    Lines longer = changed;
    longer.insert(longer.end(), 100, u"junk");
    std::string huge = Utf8File(changed);
    // The start stays a valid file with llgrp 3, so only the size can be the reason for refusing
    // it.
    huge.resize(kDatFileMaxBytes + 1, 'x');
    // Split because E is a hex digit and would otherwise become part of the \x7F escape.
    std::string binary = "\x7F" "ELF\x02\x01\x01";
    // The length is given because a string built from the bare literal would end at its first zero
    // byte and add nothing.
    binary += std::string("\0\0\0\n\x03\x01", 6);

    const Case cases[] = {
        {"empty", "", 0, 15},
        {"binary", binary, 0, 15},
        {"over 1 MiB", huge, 0, 15},
        {"UTF-16", utf16, 49, 3},
        {"CP932 without a mark", cp932, 49, 3},
        {"longer than 49 lines", Utf8File(longer), 49, 3},
    };
    for (const Case& c : cases) {
        WriteBytes(dir / "Brevanton.dat", c.bytes);
        TDatValues v = defaults;
        EXPECT_EQ(ReadDatFile(dir / "Brevanton.dat", v), c.taken) << c.what;
        EXPECT_EQ(v.llgrp, c.llgrp) << c.what;
        // Only llgrp may differ from the defaults, so the full comparison also catches a refused
        // file that changed some other field.
        TDatValues expected = defaults;
        expected.llgrp = c.llgrp;
        EXPECT_EQ(v, expected) << c.what;
    }
    TDatValues v = defaults;
    EXPECT_EQ(ReadDatFile(dir / "missing.dat", v), 0);
    EXPECT_EQ(ReadDatFile(dir.path(), v), 0);  // a folder
    EXPECT_EQ(v, defaults);
}

TEST(DatFile, AFailedWriteKeepsTheOldFile) {
    TempFolder dir("dat-full");
    WriteBytes(dir / "Brevanton.dat", "old");
    {
        // The default file is longer than 100 bytes, so the write cannot complete. The block ends
        // the limit's lifetime before the checks.
        FileSizeLimit limit(100);
        EXPECT_FALSE(WriteDatFile(dir / "Brevanton.dat", TDatValues::Defaults(u"/p/")));
    }
    EXPECT_EQ(ReadBytes(dir / "Brevanton.dat"), "old");
    // One entry means that the failed write left no partial file beside the old one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Trailing zeros go only after a decimal point, and the point goes with them if no digit is left:
// "1.000" gives "1" but "100" stays. An exponent is kept, as in "1.500E+10" to "1.5E+10". The
// input ".0" ends up empty, not "0".
TEST(NumberText, BoolToStr01AndTrimZeroStr) {
    EXPECT_EQ(BoolToStr01(true), u"1");
    EXPECT_EQ(BoolToStr01(false), u"0");
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"0.00000100", u"0.000001"}, {u"10.500", u"10.5"}, {u"1.000", u"1"}, {u"100", u"100"},
        {u"1.500E+10", u"1.5E+10"},   {u"2.0E-3", u"2E-3"},  {u"100E5", u"100E5"}, {u"", u""},
        {u"0.0", u"0"},               {u".0", u""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TrimZeroStr(in), out) << StrToUtf8Bytes(in);
}

}  // namespace
