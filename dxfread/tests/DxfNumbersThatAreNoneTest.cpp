// A value where a number belongs that spells none, or none that is finite,
// leaves its entity out of the draw order, counted; it is never read as 0
// (a LINE ending at "1e999" was drawn to the origin), nor without the blanks
// between its digits. A group that is missing keeps its default, and a
// number too small for a double is 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dxfread/DxfEntityReadPair.h"
#include "dxfread/tests/DxfTestSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::TempDir;

namespace {

std::string Entities(const std::string& body) {
    return Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}}) + body + Pairs({{"0", "ENDSEC"}, {"0", "EOF"}});
}

std::string LineTo(const std::string& x2) {
    return Pairs({{"0", "LINE"}, {"8", "0"}, {"10", "1"}, {"20", "2"}, {"11", x2}, {"21", "4"}});
}

}  // namespace

TEST(DxfNumbersThatAreNone, TheEntityIsLeftOutAndCounted) {
    using LoadUnit::kNoNumber;
    using LoadUnit::kNotFinite;
    struct Case {
        std::string value;
        std::uint8_t fault;  // 0: kept
        double x2;
    };
    const Case cases[] = {
        {"nan", kNotFinite, 0},  {"inf", kNotFinite, 0},     {"-inf", kNotFinite, 0}, {"1e999", kNotFinite, 0},
        {"-1E+400", kNotFinite, 0}, {"1.#QNAN", kNotFinite, 0}, {"-1.#IND00", kNotFinite, 0},
        {"-nan(ind)", kNotFinite, 0}, {"Infinity", kNotFinite, 0},
        {"abc", kNoNumber, 0}, {"", kNoNumber, 0}, {"12abc", kNoNumber, 0}, {"1,5", kNoNumber, 0},
        {"1.#QNANX", kNoNumber, 0}, {"nan1", kNoNumber, 0},
        // A blank between its digits makes a value none: it read as 50.
        {"5 0", kNoNumber, 0}, {" -1 .5", kNoNumber, 0}, {"1e 999", kNoNumber, 0}, {"5\x81\x40" "0", kNoNumber, 0},
        // Numbers, however written.
        {"1e-999", 0, 0}, {"-0.000e999", 0, 0}, {" 3.5 ", 0, 3.5}, {"+2E1", 0, 20}, {"1.", 0, 1},
        {"  7\t", 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.value + "\"");
        // The LINE between two whole ones: only it leaves.
        const std::string file = Entities(LineTo("5") + LineTo(c.value) + LineTo("6"));
        TempDir dir;
        Model m;
        ASSERT_TRUE(m.LoadDXF(dir.Write("a.dxf", file), dir.path() / "a.jww"));
        const bool kept = c.fault == 0;
        ASSERT_EQ(m.EntityInfo.eNo.size(), kept ? 3u : 2u);
        EXPECT_EQ(m.NonFiniteEntitiesRead, kept ? 0 : 1);
        // The entry left out, with what was wrong with its number.
        ASSERT_EQ(m.EntityInfo.eNotNumber.size(), kept ? 0u : 1u);
        if (!kept) {
            EXPECT_EQ(m.EntityInfo.eNotNumber[0].t.en, 1);
            EXPECT_EQ(m.EntityInfo.eNotNumber[0].notNumber, c.fault);
        }
        EXPECT_EQ(m.EntityInfo.eLine[static_cast<std::size_t>(m.EntityInfo.eNo[0].en)].p2.x, 5);
        EXPECT_EQ(m.EntityInfo.eLine[static_cast<std::size_t>(m.EntityInfo.eNo.back().en)].p2.x, 6);
        if (kept) {
            EXPECT_EQ(m.EntityInfo.eLine[1].p2.x, c.x2);
        }
    }
}

// An integer group with a blank between its digits is none too: a colour
// "5 0" read as 50. Integers that spell none otherwise still read as 0, as
// writers that leave a flag empty rely on.
TEST(DxfNumbersThatAreNone, AnIntegerWithABlankInside) {
    struct Case {
        std::string value;
        bool kept;
        int colour;
    };
    const Case cases[] = {{"5 0", false, 0}, {"1\x81\x40" "2", false, 0}, {"  5 ", true, 5}, {"abc", true, 0}, {"", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.value + "\"");
        const std::string odd = Pairs({{"0", "LINE"}, {"8", "0"}, {"62", c.value}, {"10", "1"}, {"20", "2"}, {"11", "3"},
                                       {"21", "4"}});
        TempDir dir;
        Model m;
        ASSERT_TRUE(m.LoadDXF(dir.Write("a.dxf", Entities(LineTo("5") + odd + LineTo("6"))), dir.path() / "a.jww"));
        ASSERT_EQ(m.EntityInfo.eNo.size(), c.kept ? 3u : 2u);
        ASSERT_EQ(m.EntityInfo.eNotNumber.size(), c.kept ? 0u : 1u);
        if (c.kept) {
            EXPECT_EQ(m.EntityInfo.eLine[1].at.col, c.colour);
        } else {
            EXPECT_EQ(m.EntityInfo.eNotNumber[0].notNumber, LoadUnit::kNoNumber);
        }
    }
}

// Every store and kind alike: a VERTEX's number leaves its POLYLINE out, an
// INSERT's its attributes (not counted again); a block's entity leaves its
// block, a paper-space entity the sheet. Application data (groups from
// 1000) shapes nothing drawn, and a DIMENSION keeps its own account; a
// group that is missing keeps its default.
TEST(DxfNumbersThatAreNone, EveryStoreAndTheKindsThatOwnPieces) {
    const std::string blocks =
        Pairs({{"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "BLOCK"}, {"8", "0"}, {"2", "B"}, {"70", "0"},
               {"10", "0"}, {"20", "0"}, {"0", "CIRCLE"}, {"8", "0"}, {"10", "0"}, {"20", "0"}, {"40", "nan"},
               {"0", "ARC"}, {"8", "0"}, {"10", "0"}, {"20", "0"}, {"0", "ENDBLK"}, {"0", "ENDSEC"}});
    const std::string entities = Pairs({
        {"0", "POLYLINE"}, {"8", "0"}, {"66", "1"}, {"0", "VERTEX"}, {"10", "0"}, {"20", "0"},
        {"0", "VERTEX"}, {"10", "1e999"}, {"20", "0"}, {"0", "SEQEND"},
        {"0", "INSERT"}, {"8", "0"}, {"66", "1"}, {"2", "B"}, {"10", "0"}, {"20", "inf"},
        {"0", "ATTRIB"}, {"8", "0"}, {"10", "0"}, {"20", "0"}, {"40", "1"}, {"1", "v"}, {"2", "T"},
        {"0", "SEQEND"},
        {"0", "TEXT"}, {"8", "0"}, {"67", "1"}, {"10", "0"}, {"20", "0"}, {"40", "NAN"}, {"1", "t"},
        {"0", "INSERT"}, {"8", "0"}, {"2", "B"}, {"10", "0"}, {"20", "0"}, {"1001", "APP"}, {"1040", "nan"},
        {"0", "DIMENSION"}, {"8", "0"}, {"2", "B"}, {"10", "nan"}, {"20", "0"}, {"70", "0"},
        {"0", "HATCH"}, {"8", "0"}, {"2", "SOLID"}, {"70", "1"}, {"91", "1"}, {"92", "2"}, {"72", "0"},
        {"73", "1"}, {"93", "3"}, {"10", "0"}, {"20", "0"}, {"10", "abc"}, {"20", "0"}, {"10", "0"}, {"20", "1"},
    });
    const std::string file = blocks + Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}}) + entities +
                             Pairs({{"0", "ENDSEC"}, {"0", "EOF"}});
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.LoadDXF(dir.Write("a.dxf", file), dir.path() / "a.jww"));
    // The circle of block B; the POLYLINE, the first INSERT, the TEXT of
    // paper space and the HATCH.
    EXPECT_EQ(m.NonFiniteEntitiesRead, 5);
    // What stays: the second INSERT and the DIMENSION in model space, the
    // ARC (radius 10, angles 0 to 180 by default) in block B.
    std::vector<int> kinds;  // moved to paper space: the complement of the kind
    for (const auto& t : m.EntityInfo.eNo) kinds.push_back(t.et);
    EXPECT_EQ(kinds, (std::vector<int>{~50, 99, 60}));
    EXPECT_TRUE(m.BlockInfo.Block[0].mem.eNo.empty());
    const auto named = std::find_if(m.BlockInfo.Block.begin(), m.BlockInfo.Block.end(),
                                    [](const LoadUnit::TDXFBlockField& k) { return k.nam == u"B"; });
    ASSERT_NE(named, m.BlockInfo.Block.end());
    const auto& block = named->mem;
    ASSERT_EQ(block.eNo.size(), 1u);
    EXPECT_EQ(block.eNo[0].et, 3);
    EXPECT_EQ(block.eArc[0].ra, 10);
    EXPECT_EQ(block.eArc[0].ea, 180);
}
