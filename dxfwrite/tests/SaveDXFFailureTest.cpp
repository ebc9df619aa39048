/*
 * Failing saves, and some awkward ones that must succeed, are judged here by what they leave on
 * disk. A failure test builds a model with NewModel, often puts an older file at the destination,
 * saves, and then checks the false answer, the older bytes and usually the folder's exact list of
 * names. That list matters because a leftover partial file would show in it even when the older
 * drawing survived. The later tests save through the fixture's helpers and look at the file that
 * comes out.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "dxfwrite/tests/SaveDXFTestSupport.h"
#include "dxfwrite/tests/SaveMixedModel.h"

using namespace SaveTest;

namespace {

class SaveDXFFailure : public DxfFileTest {
protected:
    // Every entry of the folder; a failed save must add none.
    std::vector<std::string> Entries(const std::filesystem::path& d) {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(d)) v.push_back(e.path().filename().string());
        // directory_iterator promises no order, so the names are sorted before they are compared
        // with a literal list. Only the top level is listed.
        std::sort(v.begin(), v.end());
        return v;
    }
    // An older file at dst that a failed save must leave as it was.
    std::filesystem::path OldFile(const std::string& name) {
        const auto f = dir_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before any save starts. Opening it truncates, which lets a loop reset the same file each
        // round.
        std::ofstream(f) << "OLD DRAWING";
        return f;
    }
};

}  // namespace

TEST_F(SaveDXFFailure, AMissingFolderGivesFalseAndNoFile) {
    NewModel(1);
    EXPECT_FALSE(SaveDXFmodel->SaveDXF(dir_ / "src.jww", dir_ / "missing" / "a.dxf"));
    EXPECT_TRUE(Entries(dir_).empty());
}

TEST_F(SaveDXFFailure, AFolderThatCannotBeWrittenGivesFalse) {
    NewModel(1);
    if (::geteuid() == 0) {
        // root writes into any folder whatever its mode; /proc takes no new files.
        EXPECT_FALSE(SaveDXFmodel->SaveDXF(dir_ / "src.jww", "/proc/brevanton_test.dxf"));
        EXPECT_FALSE(std::filesystem::exists("/proc/brevanton_test.dxf"));
        return;
    }
    const auto ro = dir_ / "ro";
    std::filesystem::create_directories(ro);
    std::ofstream(ro / "a.dxf") << "OLD DRAWING";
    ::chmod(ro.c_str(), 0555);
    // Mode 0555 is on the folder, not on a.dxf. Writing straight into the old file would still
    // work, so the expected false rests on the save needing to make a new entry beside it.
    EXPECT_FALSE(SaveDXFmodel->SaveDXF(dir_ / "src.jww", ro / "a.dxf"));
    ::chmod(ro.c_str(), 0755);
    EXPECT_EQ(ReadFileBytes(ro / "a.dxf"), "OLD DRAWING");
    EXPECT_EQ(Entries(ro).size(), 1u);
}

TEST_F(SaveDXFFailure, ADestinationThatIsAFolderStaysAsItWas) {
    NewModel(1);
    // The inner folder keeps a.dxf from being empty, so a plain remove could not clear it away for
    // the new file.
    std::filesystem::create_directories(dir_ / "a.dxf" / "inside");
    EXPECT_FALSE(SaveDXFmodel->SaveDXF(dir_ / "src.jww", dir_ / "a.dxf"));
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "a.dxf" / "inside"));
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"a.dxf"});
}

TEST_F(SaveDXFFailure, AWriteThatFailsMidwayLeavesTheOlderFile) {
    TDXFmodel& m = NewModel(1);
    for (int i = 0; i < 20000; ++i) m.AddLine(0, 0, 1, 0, 0, i, 0, i, 1);
    const auto f = OldFile("a.dxf");
    // The file may grow to 64 KiB; past that a write fails (EFBIG) instead
    // of killing the process.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &old), 0);
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // The copy keeps the hard limit and lowers just the soft one; an unprivileged process could
    // not raise a lowered hard limit again.
    rlimit small = before;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The answer is checked only after the limit and the signal action are back, so neither
    // affects the checks.
    const bool ok = m.SaveDXF(dir_ / "src.jww", f);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFileBytes(f), "OLD DRAWING");
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"a.dxf"});
}

TEST_F(SaveDXFFailure, ANonFiniteValueEndsTheSaveWithNoFile) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The lambdas capture nothing, which lets them convert to the plain function pointer spoil.
    const struct {
        const char* what;
        void (*spoil)(TDXFmodel&);
    } cases[] = {
        {"scale", [](TDXFmodel& m) { m.SetScale(std::numeric_limits<double>::quiet_NaN()); }},
        {"paper", [](TDXFmodel& m) { m.SetPap(0, 0, 10, 10, 297, 0); }},  // width / height
        {"extents", [](TDXFmodel& m) { m.SetPap(0, 0, std::numeric_limits<double>::infinity(), 10, 297, 210); }},
        {"image pixels", [](TDXFmodel& m) {
             m.AddFList(u"a.png", u"/tmp/", 10, 10, 1, 1, 0);
             m.AddImage(0, 0, 0, 0, 10, 10, 1, 1, 0, u"a.png");
             m.deImag[0].ix = 0;  // the writer divides by it
         }},
    };
    (void)nan;
    (void)inf;
    for (const auto& c : cases) {
        // A fresh model each round keeps one case's bad value out of the next.
        TDXFmodel& m = NewModel(1);
        m.AddLine(0, 0, 1, 0, 0, 0, 0, 1, 1);
        c.spoil(m);
        const auto f = OldFile("a.dxf");
        EXPECT_FALSE(m.SaveDXF(dir_ / "src.jww", f)) << c.what;
        EXPECT_EQ(ReadFileBytes(f), "OLD DRAWING") << c.what;
        EXPECT_EQ(Entries(dir_), std::vector<std::string>{"a.dxf"}) << c.what;
    }
}

TEST_F(SaveDXFFailure, ASuccessfulSaveReplacesTheOlderFile) {
    NewModel(2);
    const auto f = OldFile("a.dxf");
    Save("a.dxf");
    EXPECT_NE(ReadFileBytes(f), "OLD DRAWING");
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"a.dxf"});
}

TEST_F(SaveDXFFailure, ControlCharactersInTextsNamesAndTheCommentGiveValidFiles) {
    for (int ver = 0; ver <= 2; ++ver) {
        TDXFmodel& m = NewModel(ver);
        // The length 8 is given because the text holds a NUL; without it the string would end
        // after c.
        const std::u16string ctl(u"a\r\nb\tc\0d", 8);
        // Written raw, these breaks would put a 0 / EOF pair near the top and end the drawing
        // there.
        m.SetAppName(u"Brevanton\r\n  0\r\nEOF");
        m.AddLayer(u"L" + ctl, 1, 1, 0, true, true);
        m.AddLtype(u"T" + ctl, u"desc" + ctl, 0, {});
        const int blk = m.AddBlockDef(u"B" + ctl, 1);
        m.AddBlockLine(blk, 0, 0, 1, 0, 0, 0, 0, 1, 0);
        m.AddBlock(0, 4, 1, 0, 0, blk, 0, 0, 0, 1, 1);
        m.AddMojiA(0, 4, 1, 0, 0, 0, 0, 0, 4, 0, 4, 2, 0, 0, u"", u"x" + ctl + u"\x1F");
        const int dimBlk = m.AddBlockDef(u"*D", -1);
        m.AddDim(0, 4, 1, 0, 0, dimBlk, 0, 0, false, false, false, false, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0,
                 0, 0, u"St" + ctl, u"1\r\n0");
        const std::string bytes = ReadFileBytes(Save("ctl" + std::to_string(ver) + ".dxf"));
        // A tab or NUL inside a value leaves the code/value pairing intact, so CheckDxfTags would
        // not report it; the bytes are searched directly.
        EXPECT_EQ(bytes.find('\t'), std::string::npos);
        EXPECT_EQ(bytes.find('\0'), std::string::npos);
    }
}

TEST_F(SaveDXFFailure, AHundredThousandLayers) {
    TDXFmodel& m = NewModel(1);
    // Names repeat every 26 layers: i = 0 and i = 26 both end in A. The count below therefore also
    // shows that equal names are not merged.
    for (int i = 0; i < 100000; ++i) ASSERT_TRUE(m.AddLayer(u"層" + std::u16string(1, u'A' + i % 26), 1 + i % 7, 1, 0, true, true));
    m.AddLine(0, 99999, 1, 0, 0, 0, 0, 1, 1);
    const auto layers = RecordsNamed(SectionRecords(SavePairs("many.dxf"), "TABLES"), "LAYER");
    EXPECT_EQ(layers.size(), 100004u);
}
