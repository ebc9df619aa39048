// Broken and hostile JWW files: each read fails (or succeeds) cleanly within
// a second, and nothing is written outside the work folder.

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "jww/JwwArchive.h"
#include "jww/JwwArchiveReader.h"
#include "jww/JwwReaderEntities.h"
#include "jww/tests/JwwTestDrawings.h"
#include "platform/tests/CpuSeconds.h"

using namespace jwwtest;

namespace {

namespace fs = std::filesystem;

// The one-second bound holds for the product's build; the sanitizers' own
// bookkeeping slows the same work by several times. The time is the thread's
// processor time, so other tests running beside it do not count.
constexpr double kSecond = kSanitizedBuild ? 6.0 : 1.0;

// A file in a folder of its own, read with a work folder beside it.
struct Fixture {
    TempFolder dir{"jwwread-bad"};
    fs::path work = dir / "work";
    TJwwData r;
    double seconds = 0;

    Fixture() {
        fs::create_directories(work);
        r.BindImageFolder = work;
        r.BindImageExp = r.BindImageExr = true;
    }
    bool Read(const std::string& bytes) {
        std::ofstream(dir / "in.jww", std::ios::binary) << bytes;
        const double t0 = ThreadCpuSeconds();
        const bool ok = r.FileIn(dir / "in.jww");
        seconds = ThreadCpuSeconds() - t0;
        return ok;
    }
    // Names in the fixture's folder and in the work folder.
    std::vector<std::string> Names(const fs::path& p) const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(p)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    void ExpectNothingOutsideTheWorkFolder() const {
        EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"in.jww", "work"}));
    }
};

std::string Written600(TJwwData d) {
    const Written w = WriteJww(d, 600, 0);
    return w.bytes;
}

// The header of an empty drawing at ver, up to its entity list.
std::string HeaderBytes(int32_t ver) {
    TJwwData d = DefaultDoc();
    const Written w = WriteJww(d, ver, ver >= 700 ? 32 : 0);
    const JwwWalk walk = WalkJww(w.bytes);
    return w.bytes.substr(0, walk.offsets.at("entityList"));
}

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

TEST(JwwReadBadInput, HeaderCutAtEveryRow) {
    for (int32_t ver : {222, 300, 420, 600, 700}) {
        const Written w = WriteJww(*std::make_unique<TJwwData>(DefaultDoc()), ver, ver >= 700 ? 32 : 0);
        const JwwWalk walk = WalkJww(w.bytes);
        ASSERT_TRUE(walk.ok);
        const std::size_t end = walk.offsets.at("entityList");
        std::vector<std::size_t> cuts{0, 4, 8, 11};
        for (const auto& [name, at] : walk.offsets)
            if (at < end) cuts.insert(cuts.end(), {at, at + 1});
        cuts.push_back(end - 1);
        for (std::size_t cut : cuts) {
            SCOPED_TRACE("version " + std::to_string(ver) + " cut at " + std::to_string(cut));
            Fixture f;
            EXPECT_FALSE(f.Read(w.bytes.substr(0, cut)));
            EXPECT_EQ(f.r.EntBlockTreeN(), 0);
            EXPECT_FALSE(f.r.FileHeaderIn(f.dir / "in.jww"));
            EXPECT_LT(f.seconds, kSecond);
            f.ExpectNothingOutsideTheWorkFolder();
        }
        // The whole header is there, the entity list's count is not.
        Fixture f;
        EXPECT_FALSE(f.Read(w.bytes.substr(0, end)));
        EXPECT_TRUE(f.r.FileHeaderIn(f.dir / "in.jww"));
        EXPECT_EQ(f.r.Enthd.jwVer, ver);
    }
}

TEST(JwwReadBadInput, FileCheck) {
    const std::string good = HeaderBytes(700);
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
    };
    std::string v701 = good, v219 = good, v220 = good;
    v701.replace(8, 4, Le32(701));
    v219.replace(8, 4, Le32(219));
    v220.replace(8, 4, Le32(220));
    const Case cases[] = {
        {"700", good, true},
        {"220 and nothing more", v220.substr(0, 12), true},
        {"701", v701, false},
        {"219", v219, false},
        {"a symbol file", "JwsData." + good.substr(8), false},
        {"too short", good.substr(0, 11), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        Fixture f;
        std::ofstream(f.dir / "in.jww", std::ios::binary) << c.bytes;
        EXPECT_EQ(f.r.FileCheck(f.dir / "in.jww"), c.ok) << c.what;
    }
    Fixture f;
    EXPECT_FALSE(f.r.FileCheck(f.dir / "missing.jww"));
    EXPECT_FALSE(f.r.FileCheck(f.dir.path()));  // a folder
    EXPECT_FALSE(f.r.FileIn(f.dir / "missing.jww"));
}

// Hand-made entity lists at 600 behind a complete header.
std::string Le64(double v) {
    const auto u = std::bit_cast<uint64_t>(v);
    return Le32(static_cast<uint32_t>(u)) + Le32(static_cast<uint32_t>(u >> 32));
}
std::string Count(uint32_t n) { return n < 0xFFFF ? Le16(static_cast<uint16_t>(n)) : Le16(0xFFFF) + Le32(n); }
std::string NewClass(const std::string& name) {
    return Le16(0xFFFF) + Le16(600) + Le16(static_cast<uint16_t>(name.size())) + name;
}
std::string AttrBytes() { return Le32(0) + std::string(1, '\x01') + Le16(1) + Le16(0) + Le16(0) + Le16(0) + Le16(0); }
// A line record without its tag.
std::string LineRecord(double x) { return AttrBytes() + Le64(x) + Le64(0) + Le64(x + 1) + Le64(1); }
// A text record without its tag, whose font name claims fontLength bytes.
std::string TextRecordHead() {
    std::string b = AttrBytes();
    for (int i = 0; i < 4; ++i) b += Le64(i);
    b += Le32(1);
    for (int i = 0; i < 4; ++i) b += Le64(3);
    return b;
}

// Lists whose counts, tags or strings the file cannot back: each read ends
// False within the time bound, keeps what came before the fault and builds
// the tree over it.
TEST(JwwReadBadInput, BrokenListsFailCleanly) {
    const std::string head = HeaderBytes(600);
    const std::string firstLine = NewClass("CDataSen") + LineRecord(5);  // class index 1, the line 2
    const std::string insertDef = NewClass("CDataBlock") + AttrBytes() + std::string(40, '\0') + Le32(7);
    struct Case {
        const char* what;
        std::string list;
        int32_t lines;       // lines kept
        int32_t maxEntries;  // bound on the draw order's length
    };
    const Case cases[] = {
        {"unknown class name", Count(3) + firstLine + NewClass("CDataXyz") + LineRecord(1) + Le16(0x8001) + LineRecord(2), 1, 3},
        {"class name too long", Count(2) + firstLine + Le16(0xFFFF) + Le16(600) + Le16(3000) + std::string(3000, 'A'), 1, 2},
        {"undefined class at the end of the stream", Count(3) + firstLine + Le16(0x8001) + LineRecord(2) + Le16(0x8005), 2, 3},
        {"undefined class, objects behind it", Count(3) + firstLine + Le16(0x8009) + Le16(0x8001) + LineRecord(2) + Count(0), 1, 3},
        {"index 0", Count(2) + firstLine + Le16(0x8000) + LineRecord(2) + Count(0), 1, 2},
        {"0x7FFF without the top bit", Count(3) + firstLine + Le16(0x7FFF) + Le32(1) + LineRecord(2) + Count(0), 1, 3},
        {"reference to an object", Count(3) + firstLine + Le16(0x0002) + LineRecord(2) + Count(0), 1, 3},
        {"count 0xFFFFFFFF with 100 bytes", Count(0xFFFFFFFFu) + firstLine + std::string(100 - firstLine.size(), '\0'), 1,
         100 / static_cast<int32_t>(kJwwMinObjectBytes)},
        {"string past the end", Count(2) + firstLine + NewClass("CDataMoji") + TextRecordHead() + "\x64" "MS", 1, 2},
        {"long string past the end", Count(2) + firstLine + NewClass("CDataMoji") + TextRecordHead() + "\xFF" + Le16(0xFFFE) + "\xFF" + Le16(60000) + "ab", 1, 2},
        {"definition count 0xFFFFFFFF with 100 bytes", Count(1) + firstLine + Count(0xFFFFFFFFu) + std::string(100, '\0'), 1, 1},
        {"definition object count 0xFFFFFFFF", Count(1) + firstLine + Count(1) + NewClass("CDataList") + AttrBytes() + Le32(1) + Le32(0) + Le32(0) + "\x01" "B" + Count(0xFFFFFFFFu) + Le16(0x8001) + LineRecord(3), 1, 1},
        {"insert with its class then a cut", Count(2) + firstLine + insertDef.substr(0, insertDef.size() - 3), 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        EXPECT_FALSE(f.Read(head + c.list));
        EXPECT_LT(f.seconds, kSecond);
        EXPECT_EQ(f.r.EntLineN(), c.lines);
        ASSERT_GE(f.r.EntLineN(), 1);
        EXPECT_EQ(f.r.EntLine[0].start_x, 5.0);
        EXPECT_LE(f.r.n1(), c.maxEntries);
        EXPECT_EQ(f.r.EntMojiN(), 0);
        EXPECT_LE(f.r.EntBlockDefN(), 100 / static_cast<int32_t>(kJwwMinBlockDefBytes) + 1);
        f.ExpectNothingOutsideTheWorkFolder();

        // The preview sizes its draw order by the same bounded count.
        Fixture g;
        std::ofstream(g.dir / "in.jww", std::ios::binary) << head + c.list;
        g.r.FilePrevIn(g.dir / "in.jww", 1000000);
        EXPECT_LE(g.r.n1(), c.maxEntries);
    }

    // A whole list ahead of the broken part: the tree is built over the
    // inserts read so far.
    Fixture f;
    const std::string insert = AttrBytes() + Le64(0) + Le64(0) + Le64(1) + Le64(1) + Le64(0) + Le32(7);
    EXPECT_FALSE(f.Read(head + Count(2) + NewClass("CDataBlock") + insert + NewClass("CDataWhat")));
    EXPECT_EQ(f.r.EntBlockN(), 1);
    EXPECT_EQ(f.r.EntBlockTreeN(), 1);
}

// An image section written by hand: count, then name, size and bytes.
std::string ImageFile(const std::vector<std::pair<std::u16string, std::string>>& images, uint32_t extraSize = 0) {
    const std::string all = WriteJww(*std::make_unique<TJwwData>(DefaultDoc()), 700, 32).bytes;
    std::string b = all.substr(0, all.size() - 4) + Le32(static_cast<uint32_t>(images.size()));
    for (const auto& [name, bytes] : images) {
        b += JwwStringBytes(name, true);
        b += Le32(static_cast<uint32_t>(bytes.size()) + extraSize);
        b += bytes;
    }
    return b;
}

TEST(JwwReadBadInput, ImageRunningPastTheEndLeavesNoFile) {
    Fixture f;
    EXPECT_FALSE(f.Read(ImageFile({{u"a.png", "0123456789"}}, 5)));
    EXPECT_TRUE(f.Names(f.work).empty());
    f.ExpectNothingOutsideTheWorkFolder();

    // The images before the cut one go too: a failed read leaves nothing.
    Fixture g;
    std::string b = ImageFile({{u"first.png", "abc"}, {u"second.png", "de"}, {u"cut.png", "0123456789"}});
    EXPECT_FALSE(g.Read(b.substr(0, b.size() - 3)));
    EXPECT_TRUE(g.Names(g.work).empty());
    g.ExpectNothingOutsideTheWorkFolder();
}

TEST(JwwReadBadInput, ImagesPastTheCountCapArePassedOver) {
    Fixture f;
    std::vector<std::pair<std::u16string, std::string>> images;
    const uint32_t n = TJwDocCore::kBindImageMaxCount + 50;
    for (uint32_t i = 0; i < n; ++i) {
        const std::string digits = std::to_string(i);
        images.emplace_back(u"i" + std::u16string(digits.begin(), digits.end()) + u".png", "x");
    }
    images.emplace_back(u"last.png", "y");
    EXPECT_TRUE(f.Read(ImageFile(images)));
    EXPECT_EQ(static_cast<uint32_t>(f.r.BindImageN()), TJwDocCore::kBindImageMaxCount);
    EXPECT_EQ(f.Names(f.work).size(), TJwDocCore::kBindImageMaxCount);
    EXPECT_FALSE(fs::exists(f.work / "last.png"));
}

TEST(JwwReadBadInput, HostileImageNamesAreSkippedAndNotListed) {
    Fixture f;
    EXPECT_TRUE(f.Read(ImageFile({{u"../x", "1"},
                                  {u"..\\x", "2"},
                                  {u"/tmp/x-brevanton-abs", "3"},
                                  {u"C:x", "4"},
                                  {u"", "5"},
                                  {u"..", "6"},
                                  {u"ok.png", "7"},
                                  {u".gz", "8"},
                                  {u"..gz", "9"}})));
    EXPECT_EQ(f.Names(f.work), (std::vector<std::string>{"..gz", ".gz", "ok.png"}));
    EXPECT_EQ(ReadFileBytes(f.work / "ok.png"), "7");
    f.ExpectNothingOutsideTheWorkFolder();
    EXPECT_FALSE(fs::exists("/tmp/x-brevanton-abs"));
    ASSERT_EQ(f.r.BindImageN(), 3);
    EXPECT_EQ(f.r.BindImage[0].Fname, u"ok.png");
    EXPECT_EQ(f.r.BindImage[0].Fsize, 1);

    // Without BindImageExp the images are listed, not written; without
    // either switch the section is not read.
    Fixture g;
    g.r.BindImageExp = false;
    EXPECT_TRUE(g.Read(ImageFile({{u"ok.png", "7"}})));
    EXPECT_EQ(g.r.BindImageN(), 1);
    EXPECT_TRUE(g.Names(g.work).empty());
    Fixture h;
    h.r.BindImageExp = h.r.BindImageExr = false;
    EXPECT_TRUE(h.Read(ImageFile({{u"ok.png", "7"}}, 1000)));
    EXPECT_EQ(h.r.BindImageN(), 0);
}

// An image whose file cannot be written has its bytes passed over.
TEST(JwwReadBadInput, ImageThatCannotBeWrittenIsPassedOver) {
    Fixture f;
    f.r.BindImageFolder = f.work / "missing-folder";
    EXPECT_TRUE(f.Read(ImageFile({{u"a.png", std::string(5000, 'a')}, {u"b.png", "b"}})));
    EXPECT_EQ(f.r.BindImageN(), 2);
    EXPECT_FALSE(fs::exists(f.work / "missing-folder"));
}

// 200,000 definitions, each inserting the next: linear to read, and the tree
// stops at its depth limit while every definition is still marked.
TEST(JwwReadBadInput, LongChainOfDefinitions) {
    constexpr uint32_t kDefs = 200000;
    TJwwData d = DefaultDoc();
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0));
    d.EntBlockDef.resize(kDefs);
    for (uint32_t i = 0; i < kDefs; ++i) {
        TEntJwwBlockDef& b = d.EntBlockDef[i];
        b.nNumber = i;
        b.ref_flag = true;
        b.ref_no = static_cast<int32_t>(i);
        if (i + 1 < kDefs) Put(b.mNo, b.mBlock, kJwwBlock, MakeInsert(i + 1));
    }
    const std::string bytes = Written600(std::move(d));
    ASSERT_FALSE(bytes.empty());
    Fixture f;
    EXPECT_TRUE(f.Read(bytes));
    EXPECT_LT(f.seconds, kSecond);
    EXPECT_EQ(f.r.EntBlockDefN(), static_cast<int32_t>(kDefs));
    EXPECT_EQ(f.r.EntBlockNum, static_cast<int32_t>(kDefs));
    EXPECT_EQ(f.r.EntBlockTreeN(), TJwDocCore::kBlockTreeMaxLevel + 1);
    EXPECT_EQ(f.r.EntBlockTree.back().level, TJwDocCore::kBlockTreeMaxLevel);
}

// 30 levels, each definition inserting the next twice, names of 60,000
// units: the tree stops at its node cap and copies no name.
TEST(JwwReadBadInput, DoublingNestingWithLongNames) {
    constexpr uint32_t kLevels = 30;
    TJwwData d = DefaultDoc();
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0));
    for (uint32_t i = 0; i < kLevels; ++i) {
        TEntJwwBlockDef b = MakeDef(i, std::u16string(60000, static_cast<char16_t>(u'A' + i % 26)), true,
                                    static_cast<int32_t>(i));
        if (i + 1 < kLevels) {
            Put(b.mNo, b.mBlock, kJwwBlock, MakeInsert(i + 1, 0, 0));
            Put(b.mNo, b.mBlock, kJwwBlock, MakeInsert(i + 1, 1, 0));
        }
        d.EntBlockDef.push_back(std::move(b));
    }
    const std::string bytes = WriteJww(d, 700, 32).bytes;
    ASSERT_FALSE(bytes.empty());
    Fixture f;
    EXPECT_TRUE(f.Read(bytes));
    EXPECT_LT(f.seconds, kSecond);
    EXPECT_EQ(f.r.EntBlockTreeN(), static_cast<int32_t>(TJwDocCore::kBlockTreeNodeCap));
    EXPECT_EQ(f.r.BlockTreeName(5).size(), 60000u);
}

// The archive's primitives on their own.
TEST(JwwArchiveReader, StringsCountsAndShortReads) {
    {
        const std::string b = JwwStringBytes(u"abc", false) + JwwStringBytes(u"日本", true) +
                              JwwStringBytes(std::u16string(300, u'x'), false) + JwwStringBytes(u"a\tb", true);
        TJwwArchiveReader ar(b);
        EXPECT_EQ(ar.StrIn(), u"abc");
        EXPECT_FALSE(ar.Utf16Seen());
        EXPECT_EQ(ar.StrIn(), u"日本");
        EXPECT_TRUE(ar.Utf16Seen());
        EXPECT_EQ(ar.StrIn(), std::u16string(300, u'x'));
        EXPECT_EQ(ar.StrInTrim(), u"ab");
        EXPECT_TRUE(ar.AtEnd());
    }
    {
        // Shift_JIS bytes, a zero inside, a count in both forms.
        const std::string b = std::string("\x04\x93\xFA\x96\x7B") + std::string("\x03" "a\0b", 4) + Le16(7) +
                              Le16(0xFFFF) + Le32(70000);
        TJwwArchiveReader ar(b);
        EXPECT_EQ(ar.StrIn(), u"日本");
        EXPECT_EQ(ar.StrIn(), u"a");
        EXPECT_EQ(ar.CountIn(), 7u);
        EXPECT_EQ(ar.CountIn(), 70000u);
    }
    {
        // A short read takes what is left and throws.
        const std::string b = "\x05" "ab";
        TJwwArchiveReader ar(b);
        EXPECT_THROW(ar.StrIn(), TJwwReadError);
        EXPECT_TRUE(ar.AtEnd());
        EXPECT_THROW(ar.ByteIn(), TJwwReadError);
    }
    {
        // A file read in pieces: a look ahead over strings longer than a
        // piece, then a return to a byte that has left the buffer, and to
        // one still in it.
        TempFolder dir("jwwread-seek");
        std::string b;
        for (uint32_t i = 0; i < 40000; ++i) b += Le32(i);
        b += JwwStringBytes(std::u16string(50000, u'x'), true) + JwwStringBytes(std::u16string(300, u'y'), false);
        b += Le32(0xABCD);
        std::ofstream(dir / "a.bin", std::ios::binary) << b;
        std::FILE* f = std::fopen((dir / "a.bin").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        TJwwArchiveReader ar(f, b.size(), std::size_t{1} << 16);
        EXPECT_EQ(ar.DWordIn(), 0u);
        const std::uint64_t at = ar.Tell();
        EXPECT_EQ(at, 4u);
        ar.Skip(4 * 39998);
        EXPECT_EQ(ar.DWordIn(), 39999u);
        const std::uint64_t near = ar.Tell();
        ar.SkipStr();
        ar.SkipStr();
        EXPECT_EQ(ar.DWordIn(), 0xABCDu);
        EXPECT_TRUE(ar.AtEnd());
        EXPECT_THROW(ar.Skip(1), TJwwReadError);
        ar.Seek(at);
        EXPECT_EQ(ar.Left(), b.size() - 4);
        EXPECT_EQ(ar.DWordIn(), 1u);
        ar.Seek(near);
        EXPECT_EQ(ar.StrIn(), std::u16string(50000, u'x'));
        ar.Seek(near + 1);
        ar.Seek(near);  // back into the buffer
        EXPECT_EQ(ar.StrIn().size(), 50000u);
        EXPECT_EQ(ar.StrIn(), std::u16string(300, u'y'));
        EXPECT_EQ(ar.Tell(), b.size() - 4);
        std::fclose(f);
    }
    {
        // 13 and 15 attribute bytes.
        static const char raw[] = "\x01\x00\x00\x00\x02\x03\x00\x04\x00\x05\x00\x06\x00"
                                  "\x01\x00\x00\x00\x02\x03\x00\x09\x00\x04\x00\x05\x00\x06\x00";
        TJwwArchiveReader ar(std::string_view(raw, 28));
        const TEntJwwAttr a = ar.AttrIn(350);
        EXPECT_EQ(a.nPenWidth, 0);
        EXPECT_EQ(a.nLayer, 4);
        EXPECT_EQ(a.sFlg, 6);
        const TEntJwwAttr c = ar.AttrIn(351);
        EXPECT_EQ(c.nPenWidth, 9);
        EXPECT_EQ(c.sFlg, 6);
        EXPECT_EQ(c.nPenColor, 3);
        EXPECT_TRUE(ar.AtEnd());
    }
}

}  // namespace
