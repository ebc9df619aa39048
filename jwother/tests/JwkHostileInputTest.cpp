// The JWK readers against broken and hostile files: a clean false in
// bounded time and memory, never a crash, a hang or an outsized allocation.

#include <gtest/gtest.h>

#include <random>

#include "common/RunState.h"
#include "jwother/JwkData.h"
#include "jwother/tests/JwkTestSupport.h"
#include "platform/tests/TempFolder.h"

namespace {

using namespace jwktest;
namespace fs = std::filesystem;

// Goes through the real writer, so the tests start from bytes that FileOut produces. EXPECT is
// used because ASSERT cannot stand in a function that returns a value.
std::string Written(TJwkData& d)
{
    TempFolder dir{"jwkw"};
    EXPECT_TRUE(d.FileOut(dir / "x.jwk"));
    return ReadBytes(dir / "x.jwk");
}

std::string SmallSymbolBytes()
{
    TJwkData d;
    d.DataDefaultSet();
    d.AddEntPre();
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 1, 1);
    d.AddEntArc(0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 90, 0);
    d.AddEntTen(0, 0, 1, 0, 2, 2);
    d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, u"文字");
    d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, u"ab");
    d.AddEntPost();
    return Written(d);
}

// The whole symbol is read first, which shows that the failures below come from the cut alone.
// Lengths below 400 end inside the two header blocks, longer ones in the records or the text area.
// The same object takes all the reads, so a failed read must not disturb the next.
TEST(JwkHostileInput, EveryStrictPrefixOfAWrittenSymbolFails) {
    const std::string whole = SmallSymbolBytes();
    TJwkData r;
    ASSERT_TRUE(r.FileInBuffer(whole));
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_FALSE(r.FileInBuffer(std::string_view(whole).substr(0, n))) << n;
    // The file readers see the same through a file.
    TempFolder dir{"jwkp"};
    // The missing last byte is the 0x00 that closes the last text; even that makes the read fail.
    WriteBytes(dir / "cut.jwk", whole.substr(0, whole.size() - 1));
    EXPECT_FALSE(r.FileIn(dir / "cut.jwk"));
    EXPECT_FALSE(r.FileIn(dir / "missing.jwk"));
    EXPECT_FALSE(r.FileIn(dir.path()));
}

TEST(JwkHostileInput, TheIdentificationIsTested) {
    std::string b = SmallSymbolBytes();
    // Changes the "a" of "jw_cad", after which the full, header-only and preview readers must all
    // refuse the input.
    b[4] = 'X';
    TJwkData r;
    EXPECT_FALSE(r.FileInBuffer(b));
    EXPECT_FALSE(r.FileHeaderInBuffer(b));
    EXPECT_FALSE(r.FilePrevInBuffer(b, 10));
}

TEST(JwkHostileInput, CountsAndAreasTheFileCannotHold) {
    struct Case {
        const char* name;
        std::string values;
        std::string body;
    };
    // The explicit length keeps the closing 0x00, making the area three bytes long.
    const std::string area = std::string("ab\0", 3);
    // 2147483647 is the largest 32-bit signed value, so a count multiplied by a record size in 32
    // bits would overflow. The reader has to hold counts, area size and text addresses against the
    // bytes present; valid addresses in an area of 3 are 0 to 2.
    const Case cases[] = {
        {"huge line count", std::string("2147483647,0,0,0,0,0,1,0,1\0", 27), std::string(22 * 3, '\0')},
        {"huge arc count", std::string("0,2147483647,0,0,0,0,1,0,1\0", 27), {}},
        {"huge point count", std::string("0,0,2147483647,0,0,0,1,0,1\0", 27), {}},
        {"huge text count", std::string("0,0,0,2147483647,0,0,1,3,1\0", 27), MojiRecord(0) + area},
        {"huge area", std::string("0,0,0,1,0,0,1,2147483647,1\0", 27), MojiRecord(0) + area},
        {"negative count", std::string("-1,0,0,0,0,0,1,0,1\0", 20), {}},
        {"negative area", std::string("0,0,0,0,0,0,1,-5,1\0", 20), {}},
        {"address -1", std::string("0,0,0,1,0,0,1,3,1\0", 19), MojiRecord(-1) + area},
        {"address at the area's end", std::string("0,0,0,1,0,0,1,3,1\0", 19), MojiRecord(3) + area},
        {"address far beyond", std::string("0,0,0,1,0,0,1,3,1\0", 19), MojiRecord(1 << 30) + area},
        {"texts without an area", std::string("0,0,0,1,0,0,1,0,1\0", 19), MojiRecord(0)},
        {"overlapping texts", std::string("0,0,0,3,0,0,1,3,1\0", 19),
         MojiRecord(0) + MojiRecord(0) + MojiRecord(0) + area},
    };
    for (const Case& c : cases) {
        // A new object for each case, because a vector keeps its capacity when cleared and an
        // earlier case would blur the check below.
        TJwkData r;
        EXPECT_FALSE(r.FileInBuffer(SymbolBytes(c.values, c.body))) << c.name;
        // Nothing was sized beyond the few bytes the input holds.
        EXPECT_LE(r.EntLine.capacity() + r.EntArc.capacity() + r.EntTen.capacity() + r.EntMoji.capacity(), 8u)
            << c.name;
    }
    // Overlap alone is not refused while the strings fit the area.
    TJwkData r;
    // Both records point at "b", two characters in all against an area of 3. The three texts "ab"
    // in the last case above come to six and are refused.
    EXPECT_TRUE(r.FileInBuffer(SymbolBytes(std::string("0,0,0,2,0,0,1,3,1\0", 19), MojiRecord(1) + MojiRecord(1) + area)));
    EXPECT_EQ(r.EntMoji[1].s, u"b");
    // A value that is no number reads 0.
    EXPECT_TRUE(r.FileInBuffer(SymbolBytes(std::string("x,0,0,0,0,0,1,0,1\0", 19))));
    EXPECT_EQ(r.Enthd.lineCount, 0);
}

TEST(JwkHostileInput, RandomBytesAndRandomBodiesEndCleanly) {
    // The fixed seed repeats the same sequence on every run, so a failing round can be reproduced.
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string good = SmallSymbolBytes();
    for (int round = 0; round < 300; ++round) {
        std::string b;
        if (round % 3 == 0) {
            b.resize(static_cast<std::size_t>(rng() % 1200));
            for (auto& ch : b) ch = static_cast<char>(byte(rng));
        } else {
            // A valid symbol with some bytes changed, header values included.
            b = good;
            // Changes one to seven bytes, depending on the round; the same position may be hit
            // twice.
            for (int k = 0; k < 1 + round % 7; ++k) b[rng() % b.size()] = static_cast<char>(byte(rng));
        }
        TJwkData r;
        // The result is not asserted, since a changed coordinate byte can still leave a readable
        // symbol. What counts is that reading, and the edits after it, come to an end.
        if (r.FileInBuffer(b)) {
            // What reads must also survive the operations on it.
            r.GetMinMaxZahyo();
            int n1, n2, n3, n4, n5;
            r.GetElementNum(-1, -1, n1, n2, n3, n4, n5);
            r.MoveEntALL(1, 2);
            r.ScaleEntALL(0, 0, 2);
        }
        r.FilePrevInBuffer(b, round % 4);
        r.FileHeaderInBuffer(b);
    }
    // These tests have no fixture to do this, and measuring has written the run-wide extents.
    ResetRunState();
}

}  // namespace
