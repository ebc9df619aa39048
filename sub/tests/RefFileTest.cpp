#include "sub/Form1.h"

#include "common/Files.h"
#include "common/RunState.h"
#include "sub/tests/SubTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace subtest;
using Lines = std::vector<std::u16string>;

// A program folder and a Wine prefix whose drive C holds Jw_cad's folder.
class RefFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(prog);
        fs::create_directories(driveC / "jww");
        ExeFolder = prog / "";
    }
    void TearDown() override { ResetRunState(); }

    std::u16string Ref() { return PathText(RefFileName); }
    std::u16string Found()
    {
        RefFileName.clear();
        form.GetRefFileName();
        return Ref();
    }

    TempFolder dir{"reffile"};
    fs::path prog = dir / "prog";
    fs::path driveC = dir / "wine" / "drive_c";
    ScopedEnv wine{"WINEPREFIX", (dir / "wine").c_str()};
    TForm1 form;
};

TEST_F(RefFile, WhereJwWinJwfIsLookedFor) {
    EXPECT_EQ(Found(), u"");

    form.JwwPath = u"C:\\Jw_cad\\";
    WriteCp932Lines(driveC / "Jw_cad" / "Jw_win.jwf", {u"REF_FILE=third.txt"});
    EXPECT_EQ(Found(), u"third.txt");

    // Jw_cad's usual folder, found on drive C of the Wine prefix whatever
    // the case of its names.
    WriteCp932Lines(driveC / "JWW" / "JW_WIN.JWF", {u"REF_FILE=second.txt"});
    fs::remove_all(driveC / "jww");
    EXPECT_EQ(Found(), u"second.txt");

    WriteCp932Lines(prog / "Jw_win.jwf", {u"REF_FILE=first.txt"});
    EXPECT_EQ(Found(), u"first.txt");
}

TEST_F(RefFile, TheEntryLine) {
    struct Case {
        Lines lines;
        const char16_t* want;
        const char* what;
    };
    const Case cases[] = {
        {{u"REF_FILE=a.txt"}, u"a.txt", "no blank"},
        {{u"REF_FILE =a.txt"}, u"a.txt", "one blank"},
        {{u"  REF_FILE  =  a b.txt  \t"}, u"a b.txt", "two blanks, blanks around the line and the name"},
        {{u"REF_FILE   =a.txt"}, u"", "three blanks"},
        {{u"ref_file=a.txt"}, u"", "lower case"},
        {{u"END", u"REF_FILE=a.txt"}, u"", "END before the entry"},
        {{u"ENDE", u"REF_FILE=a.txt"}, u"", "a line beginning with END"},
        {{u"\u3000\t", u"", u"X=1", u"REF_FILE=a.txt", u"REF_FILE=b.txt"}, u"a.txt", "blank lines, the first entry"},
        {{u"REF_FILE="}, u"", "an empty name"},
        {{u"REF_FILE=参照.txt"}, u"参照.txt", "a Japanese name"},
    };
    for (const Case& c : cases) {
        WriteCp932Lines(prog / "Jw_win.jwf", c.lines);
        EXPECT_EQ(Found(), c.want) << c.what;
    }
}

TEST_F(RefFile, SubstitutionLines) {
    WriteCp932Lines(prog / "Jw_win.jwf", {u"REF_FILE=ref.txt"});
    WriteCp932Lines(prog / "ref.txt", {
        u"%%A\t株式会社",
        u"  %%B\tvalue with blanks  ",
        u"%%EMPTY\t",          // the TAB goes with the blanks at the end
        u"%% C\tx",            // a blank in the key
        u"%%\u3000D\tx",       // a full-width blank in the key
        u"x%%E\ty",            // "%%" not at the start
        u"%%F no tab",
        u"",
        u"%%G\ta\tb\x01" u"c", // control characters leave the value
        u"\t%%H",
        u"%%",                 // no TAB
        u"%%\tbare",
    });
    form.GetRefFileName();
    form.RefFileOpen();
    const std::vector<std::pair<std::u16string, std::u16string>> want = {
        {u"%%A", u"株式会社"}, {u"%%B", u"value with blanks"}, {u"%%G", u"abc"}, {u"%%", u"bare"}};
    ASSERT_EQ(UserMojiList.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(UserMojiList[i].s1, want[i].first);
        EXPECT_EQ(UserMojiList[i].s2, want[i].second);
    }
    EXPECT_EQ(UserMojiN(), 4);
}

TEST_F(RefFile, WhereTheReferenceFileIsRead) {
    // A name without a folder lies beside the program...
    WriteUtf8Lines(prog / "ref.txt", {u"%%P\tprogram"});
    RefFileName = "ref.txt";
    form.RefFileOpen();
    ASSERT_EQ(UserMojiN(), 1);
    EXPECT_EQ(UserMojiList[0].s2, u"program");

    // ... or beside the Jw_cad file last opened.
    WriteUtf8Lines(dir / "drawings" / "ref.txt", {u"%%D\tdrawing"});
    JwFileName = dir / "drawings" / "plan.jww";
    form.RefFileOpen();
    ASSERT_EQ(UserMojiN(), 1);
    EXPECT_EQ(UserMojiList[0].s2, u"drawing");

    // A Windows path with both separators, on drive C of the Wine prefix.
    WriteCp932Lines(driveC / "jww" / "data" / "Ref File.txt", {u"%%W\twine"});
    RefFileName = fs::path(StrToUtf8Bytes(u"c:\\JWW/data\\Ref File.txt"));
    form.RefFileOpen();
    ASSERT_EQ(UserMojiN(), 1);
    EXPECT_EQ(UserMojiList[0].s2, u"wine");

    // A reference file that is not there empties the list; no name at all
    // leaves it alone.
    RefFileName = "missing.txt";
    form.RefFileOpen();
    EXPECT_EQ(UserMojiN(), 0);
    UserMojiList.push_back({u"%%K", u"kept"});
    RefFileName.clear();
    form.RefFileOpen();
    EXPECT_EQ(UserMojiN(), 1);
}

}  // namespace
