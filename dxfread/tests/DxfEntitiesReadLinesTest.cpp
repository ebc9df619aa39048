#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/Encoding.h"
#include "common/Strings.h"
#include "dxfread/DxfEntitiesRead.h"
#include "dxfread/tests/DxfTestSupport.h"

namespace {

struct Model : LoadUnit::TDXFmodel {
    using TDXFmodel::EntityPair;
};

LoadUnit::TDXFLineBuffer::TBlock Block(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

// The section readers fill one pair over and over; every value must come out
// as the model's EntityPair gives it, whatever the value before it left.
TEST(DxfEntitiesReadLines, ReusedPairsMatchEntityPair) {
    const std::string values[] = {"A much longer value than the next ones", "  12.5 ", "ab\tcD", "",
                                  "{acad_reactors", "\xEF\xBD\x81\xEF\xBD\x82 def", "Stra\xC3\x9F" "e 1",
                                  "x\xE3\x80\x80y", "short"};
    for (bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8);
        std::string text;
        for (const auto& v : values) text += "1\r\n" + v + "\r\n";
        Model m;
        m.buffer.SetUtf8(utf8);
        ASSERT_TRUE(m.buffer.Assign(Block(text), "\r\n"));
        LoadUnit::TDXFPair p;
        for (int k = 0; k < static_cast<int>(std::size(values)); ++k) {
            SCOPED_TRACE(k);
            LoadUnit::FillPairValue(m.buffer, 2 * k + 1, p);
            const auto want = m.EntityPair(2 * k, m.buffer.size());
            EXPECT_EQ(p.raw, want.raw);
            EXPECT_EQ(p.clean, want.clean);
        }
    }
}

// Bytes given back read as NUL, which decoding drops: a line given back reads
// as empty, or, where a page boundary cuts it, as the tail of its text; never
// as other bytes. The lines after them stay as they were.
TEST(DxfEntitiesReadLines, ReleasedLinesReadEmptyAndTheRestStays) {
    std::string text;
    const int n = 400000;  // about 12 MB
    for (int k = 0; k < n; ++k) text += "line " + std::to_string(k) + " of the drawing\n";
    LoadUnit::TDXFLineBuffer b;
    ASSERT_TRUE(b.Assign(Block(text), "\n"));
    ASSERT_EQ(b.size(), n);
    const int cut = n / 2;
    b.Release(cut);
    b.Release(cut / 2);  // an earlier line gives nothing back twice
    int empty = 0;
    for (int k = 0; k < n; k += std::abs(k - cut) < 3000 ? 1 : 37) {
        const std::u16string want = Utf8BytesToStr("line " + std::to_string(k) + " of the drawing");
        const std::u16string got = b.Line(k);
        if (k >= cut) {
            ASSERT_EQ(got, want) << k;
        } else {
            ASSERT_TRUE(want.ends_with(got)) << k;
            if (got.empty()) ++empty;
        }
    }
    // Where the system takes the advice, most lines before the cut are gone.
    EXPECT_TRUE(empty == 0 || empty > cut / 37 / 2) << empty;
    b.Release(n + 5);
    b.Release(-1);
    b.Clear();
    b.Release(3);
    EXPECT_EQ(b.size(), 0);
}

// A drawing large enough for the readers to give lines back while they read:
// every entity and the OBJECTS section after ENTITIES are read whole.
TEST(DxfEntitiesReadLines, LargeDrawingReadsWholeWhileLinesAreGivenBack) {
    dxftest::TempDir dir;
    std::string file = dxftest::Pairs({{"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "BLOCK"}, {"2", "Big"}});
    const int blockLines = 110000;
    for (int k = 0; k < blockLines; ++k) {
        file += dxftest::Pairs({{"0", "POINT"}, {"8", "0"}, {"10", std::to_string(k)}, {"20", "0.25"}});
    }
    file += dxftest::Pairs({{"0", "ENDBLK"}, {"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "ENTITIES"}});
    const int lines = 110000;
    for (int k = 0; k < lines; ++k) {
        file += dxftest::Pairs({{"0", "LINE"}, {"8", "Walls"}, {"67", k % 3 == 0 ? "1" : "0"},
                                {"10", std::to_string(k)}, {"20", "1.5"}, {"11", "2"}, {"21", "3"}});
    }
    file += dxftest::Pairs({{"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "OBJECTS"}, {"0", "LAYOUT"}, {"5", "1E"},
                            {"100", "AcDbLayout"}, {"1", "Layout1"}, {"0", "ENDSEC"}, {"0", "EOF"}});
    ASSERT_GT(file.size(), 10u << 20);
    dxftest::Model m;
    ASSERT_TRUE(m.LoadDXF(dir.Write("big.dxf", file), dir.path() / "big.jww"));
    ASSERT_EQ(m.BlockInfo.Block.size(), 3u);
    const auto& points = m.BlockInfo.Block[2].mem.ePoint;
    ASSERT_EQ(points.size(), static_cast<std::size_t>(blockLines));
    for (int k = 0; k < blockLines; ++k) {
        ASSERT_EQ(points[k].pt.x, k);
        ASSERT_EQ(points[k].pt.y, 0.25);
    }
    const auto& e = m.EntityInfo.eLine;
    ASSERT_EQ(e.size(), static_cast<std::size_t>(lines));
    for (int k = 0; k < lines; ++k) {
        ASSERT_EQ(e[k].p1.x, k);
        ASSERT_EQ(e[k].p1.y, 1.5);
        ASSERT_EQ(e[k].at.laynam, u"WALLS");
        ASSERT_EQ(m.EntityInfo.eNo[k].et, k % 3 == 0 ? -1 : 0);
    }
    EXPECT_EQ(m.BlockInfo.Block[0].mem.eLine.size(), static_cast<std::size_t>((lines + 2) / 3));
    EXPECT_EQ(m.BlockInfo.Block[0].mem.eLine.back().p1.x, (lines - 1) / 3 * 3);
    ASSERT_EQ(m.LayoutInfo.Layout.size(), 1u);
    EXPECT_EQ(m.LayoutInfo.Layout[0].nam, u"Layout1");
}

// The codes kept when the lines are cut are those the lines read as, for a
// number past the codes DXF has, for a value line asked as a code, and for
// a last line without its terminator.
TEST(DxfEntitiesReadLines, KeptCodesReadAsTheirLines) {
    const std::vector<std::pair<std::string, int>> lines = {
        {"  0", 0},   {"SECTION", -1}, {" 10", 10},         {"12", 12},  {"40000", -1}, {"1.5", -1},
        {"32767", -1}, {"", -1},    {"999999999", -1}, {"7", 7}, {"x1", -1},      {" 1 ", -1},
        {"1000000000", -1}, {"  ", -1}, {"1072", -1}, {"65546", -1}, {"1071", 1071},
    };
    for (const std::string term : {"\r\n", "\n"}) {
        std::string text;
        for (const auto& [line, code] : lines) text += line + term;
        text.resize(text.size() - term.size() + 1);  // the last line's terminator cut short
        LoadUnit::TDXFLineBuffer b;
        ASSERT_TRUE(b.Assign(Block(text), term));
        const int n = static_cast<int>(lines.size()) - (term.size() > 1 ? 1 : 0);
        ASSERT_EQ(b.size(), n);
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE(lines[k].first);
            EXPECT_EQ(b.PlainCode(k), lines[k].second);
            EXPECT_EQ(b.PlainCode(k), LoadUnit::TDXFLineBuffer::PlainCodeOf(b.Bytes(k)));
        }
        b.Clear();
        EXPECT_EQ(b.size(), 0);
    }
}
