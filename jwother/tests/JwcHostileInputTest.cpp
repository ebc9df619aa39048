// The JWC readers against broken and hostile files: a clean false, or the
// value the format gives, in bounded time and memory; never a crash, a hang
// or an outsized allocation.

#include <gtest/gtest.h>

#include <random>

#include "common/RunState.h"
#include "jwother/JwcData.h"
#include "jwother/tests/JwcTestSupport.h"

namespace {

using namespace jwctest;
namespace fs = std::filesystem;

class JwcHostile : public ::testing::Test {
protected:
    void SetUp() override { JwcDefaultSet(); }
    void TearDown() override { ResetRunState(); }
    TJwcData r;
};

// A small drawing of each kind with two texts.
std::string SmallDrawingBytes(bool floatScales)
{
    TJwcData d = DefaultDrawing(floatScales);
    d.AddEntVten(0, 0, 1, 1);
    d.AddEntPre();
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 1, 1);
    d.AddEntArc(0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 90, 0);
    d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, u"文字");
    d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, u"ab");
    d.AddEntTen(0, 0, 1, 0, 2, 2);
    d.AddEntPost();
    d.EntLay[3].name = u"L3";
    return Written(d);
}

// Where the text records begin in SmallDrawingBytes (float scales).
constexpr std::size_t kFirstTextRecord = kFixedEnd + 22 + 32;

void PutBlock4Addresses(std::string& b, const std::string& text)
{
    ASSERT_EQ(text.size(), 20u);
    b.replace(kBlock4, 20, text);
}

TEST_F(JwcHostile, EveryStrictPrefixOfAWrittenDrawingFails) {
    for (const bool floatScales : {true, false}) {
        const std::string whole = SmallDrawingBytes(floatScales);
        ASSERT_TRUE(r.FileInBuffer(whole));
        for (std::size_t n = 0; n < whole.size(); ++n)
            ASSERT_FALSE(r.FileInBuffer(std::string_view(whole).substr(0, n))) << floatScales << " " << n;
    }
    TempFolder dir{"jwcp"};
    const std::string whole = SmallDrawingBytes(true);
    WriteBytes(dir / "cut.jwc", whole.substr(0, whole.size() - 1));
    EXPECT_FALSE(r.FileIn(dir / "cut.jwc"));
    EXPECT_FALSE(r.FileIn(dir / "missing.jwc"));
    EXPECT_FALSE(r.FileIn(dir.path()));
    EXPECT_FALSE(TJwcData::FileCheck(dir / "missing.jwc"));
    WriteBytes(dir / "short.jwc", "jw_cad(c)data......");
    EXPECT_FALSE(TJwcData::FileCheck(dir / "short.jwc"));
}

TEST_F(JwcHostile, TheIdentificationIsTested) {
    std::string b = SmallDrawingBytes(true);
    b[9] = 's';  // "jw_cad(c)sata": neither a drawing nor a symbol
    EXPECT_FALSE(r.FileInBuffer(b));
    EXPECT_FALSE(r.FileHeaderInBuffer(b));
    EXPECT_FALSE(r.FilePrevInBuffer(b, 10));
}

TEST_F(JwcHostile, TextAddressesOutsideTheAreaFail) {
    const std::string good = SmallDrawingBytes(true);
    ASSERT_TRUE(r.FileInBuffer(good));
    ASSERT_EQ(r.EntMoji[1].s, u"ab");

    // "FFFF:FFFF" for both: an empty area that the texts cannot point into.
    std::string b = good;
    PutBlock4Addresses(b, "FFFF:FFFF,FFFF:FFFF,");
    EXPECT_FALSE(r.FileInBuffer(b));
    EXPECT_TRUE(r.FileHeaderInBuffer(b));
    EXPECT_EQ(r.Enthd.sBufAdr1, 0xFFFF * 16 + 0xFFFF);
    // An area far longer than the file: refused before anything is sized for it.
    PutBlock4Addresses(b, "4000:0000,FFFF:FFFF,");
    EXPECT_FALSE(r.FileInBuffer(b));
    EXPECT_EQ(r.mojiN(), 2);
    // A first address past the second: no area either.
    PutBlock4Addresses(b, "FFFF:FFFF,4000:0007,");
    EXPECT_FALSE(r.FileInBuffer(b));

    // Text addresses below sBufAdr1, at sBufAdr2 and far beyond it.
    for (const std::uint32_t word : {0x3FFF000Fu, 0x40000008u, 0xFFFFFFFFu, 0x00000000u}) {
        b = good;
        std::string rec;
        PutU32(rec, word);
        b.replace(kFirstTextRecord + 24 + 16, 4, rec);
        EXPECT_FALSE(r.FileInBuffer(b)) << std::hex << word;
    }
    // The same address by another segment and offset is the same byte.
    b = good;
    std::string rec;
    PutU32(rec, 0x3FFF0015u);  // 0x3FFF * 16 + 0x15 = 0x40005
    b.replace(kFirstTextRecord + 24 + 16, 4, rec);
    ASSERT_TRUE(r.FileInBuffer(b));
    EXPECT_EQ(r.EntMoji[1].s, u"ab");
    // Two texts at one address, together no longer than the area.
    b = good;
    rec.clear();
    PutU32(rec, 0x40000000u);
    b.replace(kFirstTextRecord + 24 + 16, 4, rec);
    ASSERT_TRUE(r.FileInBuffer(b));
    EXPECT_EQ(r.EntMoji[1].s, u"文字");
}

TEST_F(JwcHostile, NegativeAndOversizedCountsFail) {
    const std::string good = SmallDrawingBytes(true);
    for (const char* counts : {"-1,1,2,1", "2147483647,1,2,1", "1,1,2,99999999", "1,-5,2,1"}) {
        std::string b = good;
        std::string block(200, ' ');
        const std::string text = std::string(counts) + good.substr(207, good.find('\0', 200) - 207 + 1);
        block.replace(0, text.size(), text);
        block[199] = '\n';
        b.replace(200, 200, block);
        EXPECT_FALSE(r.FileInBuffer(b)) << counts;
    }
}

TEST_F(JwcHostile, StrangeHeaderValuesReadAsTheyStand) {
    struct Case {
        const char* what;
        void (*set)(TJwcData&);
        void (*check)(const TJwcData&);
    };
    const Case cases[] = {
        {"virtual-point count -1", [](TJwcData& d) { d.Enthd.vtenCount = -1; },
         [](const TJwcData& d) { EXPECT_EQ(d.Enthd.vtenCount, -1); }},
        {"virtual-point count 5000", [](TJwcData& d) { d.Enthd.vtenCount = 5000; },
         [](const TJwcData& d) { EXPECT_EQ(d.Enthd.vtenCount, 5000); }},
        {"negative drawWidth",
         [](TJwcData& d) {
             d.Enthd.drawWidth = -1189;
             d.Enthd.dataUnit = -1;
         },
         [](const TJwcData& d) {
             EXPECT_EQ(d.Enthd.dataUnit, -1.0f);
             EXPECT_NEAR(d.EntTen[0].x, 2.0, 1e-5);  // mirrored on the file, back in the document
         }},
        {"paper code outside the table",
         [](TJwcData& d) {
             d.Enthd.psize = 99;
             d.Enthd.dataUnit = 1;
         },
         [](const TJwcData& d) { EXPECT_EQ(d.Enthd.dataUnit, 1.0f); }},
        {"text kinds above 11",
         [](TJwcData& d) {
             d.EntMoji[0].no = 200;
             d.EntMoji[1].no = 12;
         },
         [](const TJwcData& d) {
             EXPECT_EQ(d.EntMoji[0].no, 200);
             EXPECT_EQ(d.EntMoji[1].no, 12);
         }},
    };
    for (const Case& c : cases) {
        TJwcData d;
        ASSERT_TRUE(d.FileInBuffer(SmallDrawingBytes(true)));
        c.set(d);
        const std::string b = Written(d);
        ASSERT_FALSE(b.empty()) << c.what;
        ASSERT_TRUE(r.FileInBuffer(b)) << c.what;
        c.check(r);
        // Everything that walks the virtual points stays inside the slots.
        r.GetMinMaxZahyo();
        r.MoveEntALL(1, 1);
        r.ScaleEntALL(0, 0, 2);
        int n1 = 0, n2 = 0, n3 = 0, n4 = 0, n5 = 0;
        r.GetElementNum(-1, -1, n1, n2, n3, n4, n5);
        EXPECT_LE(n4, 100) << c.what;
        // The count itself is written back as read.
        TJwcData again;
        ASSERT_TRUE(again.FileInBuffer(Written(r)));
        EXPECT_EQ(again.Enthd.vtenCount, d.Enthd.vtenCount) << c.what;
    }
}

TEST_F(JwcHostile, RandomBytesGiveACleanAnswer) {
    std::mt19937 rng(29);
    const std::string good = SmallDrawingBytes(true);
    for (int round = 0; round < 300; ++round) {
        std::string b = good;
        const int flips = 1 + static_cast<int>(rng() % 16);
        for (int i = 0; i < flips; ++i) b[rng() % b.size()] = static_cast<char>(rng());
        if (rng() % 3 == 0) b.resize(rng() % b.size());
        if (r.FileInBuffer(b)) {
            r.GetMinMaxZahyo();
            Written(r);
        }
        r.FilePrevInBuffer(b, static_cast<int>(rng() % 8));
        r.FileHeaderInBuffer(b);
    }
    std::string noise(6000, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    EXPECT_FALSE(r.FileInBuffer(noise));
    noise.replace(0, 20, "jw_cad(c)data.......");
    r.FileInBuffer(noise);
    EXPECT_LE(r.mojiN(), 1);
}

}  // namespace
