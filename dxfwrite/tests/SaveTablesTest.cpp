/*
 * These tests cover the tables of the save model: line types, layers, text styles, block
 * definitions and the list of image files. Adding an entry cleans its name, makes it unique within
 * its table and, for layers and blocks, cuts a suffixed name to the width the version allows.
 * Layers refer to line types by number, so a line type has to be added before the first layer.
 * Entries with unusable numbers are refused without being stored. Large inputs check that naming
 * and lookup stay quick, and the file list tests use a temporary folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

#include "common/Files.h"
#include "common/NumberText.h"
#include "common/TextWidth.h"
#include "dxfwrite/SaveModel.h"
#include "platform/tests/CpuSeconds.h"

using namespace SaveUnit;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::u16string Repeat(char16_t c, int n) { return std::u16string(static_cast<std::size_t>(n), c); }

// A model with one line type, so that layers can be added.
void WithLtype(TDXFmodel& m, int ver) {
    m.SetDXFVer(ver, 0);
    // Becomes line type number 1, which the AddLayer calls below pass as their third argument.
    m.AddLtype(u"Continuous", u"Solid line", 0, {});
}

}  // namespace

TEST(SaveTables, UniqueNamesCountUpFromTheGivenName) {
    TDXFmodel m;
    WithLtype(m, 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m.AddLayer(u"A", 7, 1, 0, true, true));
    EXPECT_EQ(m.lays[0].nam, u"A");
    EXPECT_EQ(m.lays[1].nam, u"A_1");
    EXPECT_EQ(m.lays[2].nam, u"A_2");
    // Case-blind, and the suffix goes on the name as given.
    ASSERT_TRUE(m.AddLayer(u"a", 7, 1, 0, true, true));
    // The count is shared between spellings: A, A_1 and A_2 exist, so the next number is 3, while
    // the lower case letter is kept.
    EXPECT_EQ(m.lays[3].nam, u"a_3");
    // A name that a suffix already took is itself suffixed.
    ASSERT_TRUE(m.AddLayer(u"A_1", 7, 1, 0, true, true));
    EXPECT_EQ(m.lays[4].nam, u"A_1_1");

    m.AddLtype(u"Continuous", u"", 0, {});
    m.AddLtype(u"DASHED", u"", 0, {});
    m.AddLtype(u"dashed", u"", 0, {});
    // WithLtype has already added Continuous as entry 0, so this one is the second.
    EXPECT_EQ(m.ltps[1].nam, u"Continuous_1");
    EXPECT_EQ(m.ltps[3].nam, u"dashed_1");
}

TEST(SaveTables, CutOfSuffixedNames) {
    struct Case {
        int ver;
        std::u16string name;
        std::u16string second;
    };
    const std::u16string h40 = Repeat(u'H', 40);
    const std::u16string h300 = Repeat(u'H', 300);
    const std::u16string z20 = Repeat(u'壁', 20);
    // The name is shortened just enough to fit its suffix: 31 - 2 leaves 29 letters in R12, and
    // 255 - 2 leaves 253 later. A kanji takes two columns, so 14 of them and "_1" make 30, and a
    // 15th would make 32. With 255 columns, 126 kanji and the suffix make 254.
    const Case cases[] = {
        {0, h40, Repeat(u'H', 29) + u"_1"},         // R12: 31 columns with the suffix
        {1, h40, h40 + u"_1"},                      // R2000: no cut needed
        {1, h300, Repeat(u'H', 253) + u"_1"},       // R2000: 255 columns with the suffix
        {0, z20, Repeat(u'壁', 14) + u"_1"},        // whole characters: 28 columns
        {2, Repeat(u'壁', 200), Repeat(u'壁', 126) + u"_1"},
    };
    for (const Case& c : cases) {
        TDXFmodel m;
        WithLtype(m, c.ver);
        ASSERT_TRUE(m.AddLayer(c.name, 7, 1, 0, true, true));
        ASSERT_TRUE(m.AddLayer(c.name, 7, 1, 0, true, true));
        EXPECT_EQ(m.lays[0].nam, c.name);  // a unique name is never cut
        EXPECT_EQ(m.lays[1].nam, c.second) << c.ver << " " << c.name.size();
    }
    // Block definitions follow the same cut; styles are not cut.
    TDXFmodel m;
    WithLtype(m, 0);
    m.AddBlockDef(h40, -1);
    m.AddBlockDef(h40, -1);
    EXPECT_EQ(m.deBlockDef[1].nam, Repeat(u'H', 29) + u"_1");
    m.AddStyle(h40, u"", u"", 1, 1, 0, 1, false);
    m.AddStyle(h40, u"", u"", 1, 1, 0, 1, false);
    EXPECT_EQ(m.msts[1].nam, h40 + u"_1");
}

TEST(SaveTables, EmptyNamesAndForbiddenCharacters) {
    TDXFmodel m;
    WithLtype(m, 1);
    EXPECT_EQ(m.AddBlockDef(u"  ", -1), 0);
    EXPECT_EQ(m.AddBlockDef(u"\u3000 ", -1), 1);
    EXPECT_EQ(m.deBlockDef[0].nam, u"NONAME");
    EXPECT_EQ(m.deBlockDef[1].nam, u"NONAME_1");
    ASSERT_TRUE(m.AddLayer(u"", 7, 1, 0, true, true));
    ASSERT_TRUE(m.AddLayer(u"\t", 7, 1, 0, true, true));
    // Uniqueness holds per table: the blocks already have a NONAME, yet the first layer gets it
    // without a suffix.
    EXPECT_EQ(m.lays[0].nam, u"NONAME");
    EXPECT_EQ(m.lays[1].nam, u"NONAME_1");
    ASSERT_TRUE(m.AddStyle(u" ", u"", u"", 1, 1, 0, 1, false));
    EXPECT_EQ(m.msts[0].nam, u"NONAME");
    m.AddLtype(u"", u"", 0, {});
    EXPECT_EQ(m.ltps[1].nam, u"NONAME");

    // Forbidden characters become "_" before the uniqueness rule; blanks and
    // other characters stay.
    ASSERT_TRUE(m.AddLayer(u"a<b>c/d\\e\"f:g;h?i*j|k=l`m\x01n o", 7, 1, 0, true, true));
    // The control character before "n" is replaced as well, whereas the blank before "o" stays.
    EXPECT_EQ(m.lays[2].nam, u"a_b_c_d_e_f_g_h_i_j_k_l_m_n o");
    ASSERT_TRUE(m.AddLayer(u"a_b_c_d_e_f_g_h_i_j_k_l_m_n o", 7, 1, 0, true, true));
    // Uniqueness is judged on the cleaned text, so a name that was spelled this way from the start
    // collides with it.
    EXPECT_EQ(m.lays[3].nam, u"a_b_c_d_e_f_g_h_i_j_k_l_m_n o_1");
    EXPECT_EQ(m.AddBlockDef(u"B|1", -1), 2);
    EXPECT_EQ(m.deBlockDef[2].nam, u"B_1");
    // The lookup goes by the stored name, without regard to case, not by the text "B|1" that was
    // passed.
    EXPECT_EQ(m.GetBlockIdx(u"b_1"), 2);
    ASSERT_TRUE(m.AddStyle(u"S*", u"", u"", 1, 1, 0, 1, false));
    EXPECT_EQ(m.msts[1].nam, u"S_");
}

TEST(SaveTables, AdjustLayerName) {
    struct Case {
        int ver, lg, ly;
        std::u16string in, out;
    };
    // Unlike AddLayer, this drops unsuitable characters instead of replacing them. If nothing is
    // left, the name is made from group and layer as hexadecimal digits: 1 and 10 give 1-A.
    // Version 0 drops kanji but keeps full-width letters and digits. The cut is 31 columns there
    // and 255 in version 1; 20 full-width letters become 15, which take 30 columns.
    const Case cases[] = {
        {0, 0, 3, u"壁 柱", u"0-3"},
        {0, 1, 10, u"", u"1-A"},
        {0, 15, 15, u"!!", u"F-F"},
        {0, 0, 0, u"Ａ－１＿$x.y", u"Ａ－１＿$xy"},
        {0, 0, 0, Repeat(u'x', 40), Repeat(u'x', 31)},
        {0, 0, 0, Repeat(u'Ｘ', 20), Repeat(u'Ｘ', 15)},
        {1, 0, 0, u"A/B:C", u"ABC"},
        {1, 0, 0, u"$-_ok", u"$-_ok"},
        {1, 0, 0, u"壁・柱（1）－＿", u"壁・柱1－＿"},
        {1, 2, 5, u"\u201d\u2019\uffe5\uff01", u"2-5"},
        {2, 2, 5, u"\u201d\u2019\uffe5\uff01", u"2-5"},
        {1, 0, 0, Repeat(u'x', 300), Repeat(u'x', 255)},
        {1, 0, 0, u" a\tb\u3000", u"ab"},
    };
    for (const Case& c : cases) {
        TDXFmodel m;
        m.SetDXFVer(c.ver, 0);
        EXPECT_EQ(m.AdjustLayerName(c.lg, c.ly, c.in), c.out) << c.ver << " " << c.in.size();
    }
}

TEST(SaveTables, DefautLayerName) {
    struct Case {
        int scheme, l;
        std::u16string lg, ly, out;
    };
    // Scheme 0 counts layers from 1, so 35 gives 36, and the unknown scheme 7 does the same.
    // Scheme 1 takes the layer name untouched, blanks included. Scheme 2 joins group and layer
    // names without their blanks. An empty layer name is replaced by the digit of the layer within
    // its group: 47 is 2 * 16 + 15, hence F. Without a group name only the layer name remains,
    // which may be empty.
    const Case cases[] = {
        {0, 35, u"G", u"L", u"36"},  {0, 0, u"", u"", u"1"},        {0, 255, u"", u"", u"256"},
        {1, 35, u"G", u" L ", u" L "}, {2, 35, u"G", u"", u"G-3"},  {2, 47, u" G ", u"\u3000", u"G-F"},
        {2, 35, u"G", u"L 1", u"G-L1"}, {2, 35, u"", u"L", u"L"},    {2, 35, u"  ", u"", u""},
        {7, 9, u"G", u"L", u"10"},
    };
    for (const Case& c : cases) {
        TDXFmodel m;
        m.SetLayerNameType(c.scheme);
        EXPECT_EQ(m.DefautLayerName(c.l, c.lg, c.ly), c.out) << c.scheme << " " << c.l;
    }
}

TEST(SaveTables, AddLtypeStoresDashesAndRefusesBadCounts) {
    TDXFmodel m;
    const double d[] = {12.7, -6.35, 0, 3};
    // Only the first three of the four values are taken. The pattern length adds them without
    // sign: 12.7 + 6.35 + 0 = 19.05.
    ASSERT_TRUE(m.AddLtype(u"DASHED", u"Dashed __", 3, d));
    EXPECT_EQ(m.ltps[0].n(), 3);
    EXPECT_EQ(m.ltps[0].exp, u"Dashed __");
    EXPECT_DOUBLE_EQ(m.ltps[0].pl, 19.05);
    EXPECT_FALSE(m.AddLtype(u"X", u"", 5, d));   // more than given
    EXPECT_FALSE(m.AddLtype(u"X", u"", -1, d));  // negative
    const double bad[] = {1, kNaN};
    EXPECT_FALSE(m.AddLtype(u"X", u"", 2, bad));
    EXPECT_TRUE(m.AddLtype(u"X", u"", 1, bad));  // the NaN is not taken
    const double big[] = {1e308, 1e308};
    // Each value is finite, but 2e308 is beyond the range of a double, so the length would be
    // infinite.
    EXPECT_FALSE(m.AddLtype(u"Y", u"", 2, big));  // the sum overflows
    EXPECT_EQ(m.ltpn(), 2);
}

TEST(SaveTables, AddLayerChecksTheLineTypeNumber) {
    TDXFmodel m;
    WithLtype(m, 1);
    // Line type numbers start at 1. With one line type in the model, 0, 2 and -1 all miss.
    EXPECT_FALSE(m.AddLayer(u"L", 7, 0, 0, true, true));
    EXPECT_FALSE(m.AddLayer(u"L", 7, 2, 0, true, true));
    EXPECT_FALSE(m.AddLayer(u"L", 7, -1, 0, true, true));
    EXPECT_EQ(m.layn(), 0);
    ASSERT_TRUE(m.AddLayer(u"L", -3, 1, 999, false, true));
    EXPECT_EQ(m.lays[0].col, -3);  // stored as passed
    EXPECT_EQ(m.lays[0].wid, 999);
    EXPECT_FALSE(m.lays[0].dsp);
    EXPECT_TRUE(m.lays[0].prn);
    // The refused name was not taken.
    ASSERT_TRUE(m.AddLayer(u"L", 7, 1, 0, true, true));
    // The suffix comes from the layer accepted just before; the three refused attempts left no
    // trace in the names.
    EXPECT_EQ(m.lays[1].nam, u"L_1");
}

TEST(SaveTables, AddStyleClamps) {
    struct Case {
        double h, w, mh, mw;
    };
    // The sign is dropped first, then the size is limited: -2.5 becomes 2.5, 0 is raised to 1e-10
    // and a width of 1e12 is lowered to 1e10.
    const Case cases[] = {
        {0, -0.8, 1e-10, 0.8}, {-2.5, 1e12, 2.5, 1e10}, {1e-11, 1e-300, 1e-10, 1e-10}, {3, 1, 3, 1},
    };
    TDXFmodel m;
    for (const Case& c : cases) {
        ASSERT_TRUE(m.AddStyle(u"S", u"f1", u"f2", c.h, c.w, 15, 2.5, true));
        EXPECT_EQ(m.msts.back().mh, c.mh);
        EXPECT_EQ(m.msts.back().mw, c.mw);
    }
    EXPECT_EQ(m.msts[0].fo1, u"f1");
    EXPECT_EQ(m.msts[0].fo2, u"f2");
    EXPECT_EQ(m.msts[0].ang, 15);
    EXPECT_EQ(m.msts[0].mhl, 2.5);
    EXPECT_TRUE(m.msts[0].fla);
    // NaN and infinity are refused instead of being limited, in any of the four numbers.
    EXPECT_FALSE(m.AddStyle(u"N", u"", u"", kNaN, 1, 0, 1, false));
    EXPECT_FALSE(m.AddStyle(u"N", u"", u"", 1, kInf, 0, 1, false));
    EXPECT_FALSE(m.AddStyle(u"N", u"", u"", 1, 1, kNaN, 1, false));
    EXPECT_FALSE(m.AddStyle(u"N", u"", u"", 1, 1, 0, -kInf, false));
    // Just the four styles of the table above; the refused ones added nothing.
    EXPECT_EQ(m.mstn(), 4);
}

TEST(SaveTables, BlockDefinitionsAndLookups) {
    TDXFmodel m;
    EXPECT_EQ(m.AddBlockDef(u"Door", 5), 0);
    EXPECT_EQ(m.AddBlockDef(u"Win", 5), 1);
    EXPECT_EQ(m.AddBlockDef(u"DOOR", 7), 2);
    EXPECT_EQ(m.deBlockDef[2].nam, u"DOOR_1");
    // Number 5 was given to two definitions, and the first one made answers for it.
    EXPECT_EQ(m.GetBlockIdx(5), 0);
    EXPECT_EQ(m.GetBlockIdx(7), 2);
    EXPECT_EQ(m.GetBlockIdx(8), -1);
    EXPECT_EQ(m.GetBlockIdx(u"door"), 0);
    EXPECT_EQ(m.GetBlockIdx(u"door_1"), 2);
    EXPECT_EQ(m.GetBlockIdx(u"none"), -1);
    EXPECT_EQ(m.deBlockDef[1].IDno, 5);
    EXPECT_EQ(m.deBlockDef[1].dmNoN(), 0);
}

// The source-number lookup behind every insert of an export: the first
// definition made for a number, -1 for none, nothing left after DataInit;
// and with 50,000 dimension blocks ahead of the drawing's definitions,
// 200,000 lookups (a search through the list would compare 10^10 times)
// take time linear in their count.
TEST(SaveTables, SourceNumberLookupAmongManyDimensionBlocks) {
    TDXFmodel m;
    constexpr int kDims = 50000;
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < kDims; ++i) ASSERT_EQ(m.AddBlockDef(u"*D" + IntToStrZ(i), -1), i);
    // Each number from 1000 to 1099 is used twice, 100 definitions apart, so a lookup that
    // returned the later one would add 100 to the sum below.
    for (int k = 0; k < 200; ++k) ASSERT_EQ(m.AddBlockDef(u"PART", 1000 + k % 100), kDims + k);
    long long sum = 0;
    // Takes off the blocks ahead, which leaves i % 100 for a correct lookup. The numbers 0 to 99
    // add up to 4950, and they are run through 2000 times.
    for (int i = 0; i < 200000; ++i) sum += m.GetBlockIdx(1000 + i % 100) - kDims;
    // CPU time of this thread, so that waiting on a busy machine does not count against the limit.
    const double seconds = ThreadCpuSeconds() - start;
    EXPECT_LT(seconds, 30);
    EXPECT_EQ(sum, 2000LL * 4950);  // i % 100 summed over 200,000
    // -1 is looked up like any other number and finds the first of the blocks made with it.
    EXPECT_EQ(m.GetBlockIdx(-1), 0);
    EXPECT_EQ(m.GetBlockIdx(1099), kDims + 99);
    EXPECT_EQ(m.GetBlockIdx(1100), -1);
    m.DataInit();
    EXPECT_EQ(m.GetBlockIdx(1000), -1);
    EXPECT_EQ(m.AddBlockDef(u"PART", 1000), 0);
    EXPECT_EQ(m.GetBlockIdx(1000), 0);
}

// 100,000 entries of one name: all distinct, and in near-linear time (the
// suffix search resumes where it stopped). Past 99999 the count goes on
// rather than handing the last suffix out again.
TEST(SaveTables, HundredThousandDuplicatesStayDistinct) {
    TDXFmodel m;
    WithLtype(m, 0);
    // The first entry has no suffix, so entry i ends in _i and the last one is the first with six
    // digits.
    constexpr int n = 100001;
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(m.AddLayer(u"LAYER", 7, 1, 0, true, true));
        ASSERT_GE(m.AddBlockDef(u"BLOCK", -1), 0);
    }
    for (int i = 0; i < 1000; ++i) m.AddLtype(u"LT", u"", 0, {});
    const double seconds = ThreadCpuSeconds() - start;
    EXPECT_LT(seconds, 60);
    EXPECT_EQ(m.lays[99999].nam, u"LAYER_99999");
    EXPECT_EQ(m.lays[100000].nam, u"LAYER_100000");
    EXPECT_EQ(m.deBlockDef[100000].nam, u"BLOCK_100000");
    EXPECT_EQ(m.ltps.back().nam, u"LT_999");
    // Names with a suffix must be found as well, whatever their case.
    EXPECT_EQ(m.GetBlockIdx(u"block_100000"), 100000);
}

TEST(SaveTables, SuffixesPastTheFifthDigitKeepTheCutRule) {
    TDXFmodel m;
    WithLtype(m, 0);
    // 30 letters fit into the 31 columns of R12, but not with a suffix. The name gives way as the
    // number grows: 29 letters before _9, 25 before _99999 and 24 before _100000, each time 31
    // columns in all.
    const std::u16string name = Repeat(u'N', 30);
    for (int i = 0; i <= 100000; ++i) ASSERT_TRUE(m.AddLayer(name, 7, 1, 0, true, true));
    EXPECT_EQ(m.lays[0].nam, name);
    EXPECT_EQ(m.lays[9].nam, Repeat(u'N', 29) + u"_9");
    EXPECT_EQ(m.lays[99999].nam, Repeat(u'N', 25) + u"_99999");
    EXPECT_EQ(m.lays[100000].nam, Repeat(u'N', 24) + u"_100000");
    EXPECT_EQ(MojiWidthCount(m.lays[100000].nam), 31);
}

namespace {

// A folder of its own for each test, removed with its contents when the object goes out of scope.
// The process id and the clock in its name keep runs at the same time apart.
struct TempDir {
    std::filesystem::path p;
    TempDir() {
        p = std::filesystem::temp_directory_path() /
            ("brevanton_flist_" + std::to_string(::getpid()) + "_" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(p);
    }
    ~TempDir() {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program from within a destructor.
        std::error_code ec;
        std::filesystem::remove_all(p, ec);
    }
    // The closing slash lets the tests append a file name directly to form the expected
    // destination.
    std::u16string Text() const { return PathText(p) + u"/"; }
    // The temporary stream is closed at the end of the statement, so the file is on disk when this
    // returns.
    void Touch(const std::string& name) const { std::ofstream(p / name) << "x"; }
};

}  // namespace

TEST(SaveTables, AddFListAvoidsFilesOnDisk) {
    TempDir dir;
    dir.Touch("IMG.bmp");
    TDXFmodel m;
    ASSERT_TRUE(m.AddFList(u"C:\\a\\IMG.BMP", dir.Text(), 640, 480, 64, 48, 0));
    ASSERT_EQ(m.deFListN(), 1);
    EXPECT_EQ(m.deFList[0].src, u"C:\\a\\IMG.BMP");
    // The extension is written in lower case, which makes the wanted name IMG.bmp. That file
    // exists in the folder, so the number goes in front of the extension.
    EXPECT_EQ(m.deFList[0].dst, dir.Text() + u"IMG_1.bmp");
    EXPECT_EQ(m.deFList[0].ix, 640);
    EXPECT_EQ(m.deFList[0].sy, 48);
    EXPECT_EQ(m.deFList[0].hnd, 0);
    // The same source in another case is the same file: nothing added.
    EXPECT_TRUE(m.AddFList(u"c:\\A\\img.bmp", dir.Text(), 1, 1, 1, 1, 0));
    EXPECT_EQ(m.deFListN(), 1);
    // Sources are found by their whole path without regard to case; the same file name in another
    // folder is a different source.
    EXPECT_EQ(m.GetFList(u"C:\\A\\IMG.bmp"), 0);
    EXPECT_EQ(m.GetFList(u"C:\\b\\IMG.bmp"), -1);
}

// Two sources of one file name in different folders used to get the same
// destination, so the second copy replaced the first.
TEST(SaveTables, AddFListAvoidsRegisteredDestinations) {
    TempDir dir;
    TDXFmodel m;
    ASSERT_TRUE(m.AddFList(u"C:\\a\\IMG.BMP", dir.Text(), 10, 10, 1, 1, 0));
    ASSERT_TRUE(m.AddFList(u"C:\\b\\IMG.BMP", dir.Text(), 10, 10, 1, 1, 0));
    ASSERT_TRUE(m.AddFList(u"C:\\c\\img.bmp", dir.Text(), 10, 10, 1, 1, 0));
    ASSERT_EQ(m.deFListN(), 3);
    EXPECT_EQ(m.deFList[0].dst, dir.Text() + u"IMG.bmp");
    // Nothing is copied here and the folder stays empty, so the suffix can only come from the
    // destinations already in the list.
    EXPECT_EQ(m.deFList[1].dst, dir.Text() + u"IMG_1.bmp");
    // img and IMG count as the same name, so the number goes on to 2 while the source's own
    // spelling is kept.
    EXPECT_EQ(m.deFList[2].dst, dir.Text() + u"img_2.bmp");
    // No extension, and a name with dots.
    ASSERT_TRUE(m.AddFList(u"C:\\a\\photo", dir.Text(), 10, 10, 1, 1, 0));
    ASSERT_TRUE(m.AddFList(u"C:\\a\\x.y.JPG", dir.Text(), 10, 10, 1, 1, 0));
    EXPECT_EQ(m.deFList[3].dst, dir.Text() + u"photo");
    // Only what follows the last dot is the extension.
    EXPECT_EQ(m.deFList[4].dst, dir.Text() + u"x.y.jpg");
}

TEST(SaveTables, AddFListRefusesBadSizes) {
    TempDir dir;
    TDXFmodel m;
    struct Case {
        double ix, iy, sx, sy;
    };
    // ix and iy must be above zero, and none of the four numbers may be NaN or infinite.
    const Case cases[] = {{0, 10, 1, 1},    {10, 0, 1, 1},  {-1, 10, 1, 1},  {kNaN, 10, 1, 1},
                          {10, kInf, 1, 1}, {10, 10, kNaN, 1}, {10, 10, 1, -kInf}};
    for (const Case& c : cases) EXPECT_FALSE(m.AddFList(u"C:\\a\\i.png", dir.Text(), c.ix, c.iy, c.sx, c.sy, 0));
    EXPECT_EQ(m.deFListN(), 0);
    // A refused file must not be findable either, or an image could refer to an entry that does
    // not exist.
    EXPECT_EQ(m.GetFList(u"C:\\a\\i.png"), -1);
}
