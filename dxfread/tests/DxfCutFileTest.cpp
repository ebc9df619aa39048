// A DXF file cut short: whether it still holds its end marker, and what
// becomes of the entity the end of the file cuts.

#include <gtest/gtest.h>

#include <string>

#include "dxfread/tests/DxfTestSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::Section;
using dxftest::TempDir;

namespace {

struct Loaded {
    bool ok = false;
    bool unmarked = false;
    long long entitiesCut = 0;
    std::size_t lines = 0, polylines = 0, inserts = 0, attribs = 0, counted = 0, paper = 0;
    T3DPoint lastEnd{};
};

Loaded Load(const std::string& file) {
    TempDir dir;
    Model m;
    Loaded l;
    l.ok = m.LoadDXF(dir.Write("c.dxf", file), dir.path() / "c.jww");
    l.unmarked = m.EndsUnmarked;
    l.entitiesCut = m.EntitiesCut;
    const auto& e = m.EntityInfo;
    l.lines = e.eLine.size();
    l.polylines = e.ePLine.size();
    l.inserts = e.eInst.size();
    l.attribs = e.eAText.size();
    l.counted = e.eElse.size();
    if (!e.eLine.empty()) l.lastEnd = e.eLine.back().p2;
    if (!m.BlockInfo.Block.empty()) l.paper = m.BlockInfo.Block[0].mem.eNo.size();
    return l;
}

const std::string kLineA = Pairs({{"0", "LINE"}, {"8", "0"}, {"10", "1"}, {"20", "1"}, {"11", "2"}, {"21", "2"}});
// Cut after its start point: its end would read as the origin.
const std::string kLineBCut = Pairs({{"0", "LINE"}, {"8", "0"}, {"10", "5"}, {"20", "5"}, {"30", "0"}});
const std::string kLineBEnd = Pairs({{"11", "6"}, {"21", "6"}});

}  // namespace

// Only an EOF pair marks a file's end; a last "EOF" line that the file does
// not end with a line end is one all the same (a writer that leaves the last
// line open), in any case and with blanks about it.
TEST(DxfCutFile, AnEofPairMarksTheFilesEnd) {
    const std::string entities = Section("ENTITIES", kLineA);
    struct Case {
        const char* name;
        std::string file;
        bool unmarked;
    };
    const Case cases[] = {
        {"eof", entities + Pairs({{"0", "EOF"}}), false},
        {"eof without its line end", entities + "0\r\nEOF", false},
        {"eof in lower case among blanks", entities + "  0\r\n eof ", false},
        {"eof in its own section", Section("ENTITIES", kLineA + Pairs({{"0", "EOF"}})), false},
        {"no eof", entities, true},
        {"eof cut", entities + "0\r\nEO", true},
        {"eof without its group code", entities + "EOF", true},
        {"eof after a value", entities + "0\r\nSECTION\r\n2\r\nEOF", true},
        {"eof as another group's value", entities + Pairs({{"999", "EOF"}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded l = Load(c.file);
        ASSERT_TRUE(l.ok);
        EXPECT_EQ(l.unmarked, c.unmarked);
        EXPECT_EQ(l.lines, 1u);
    }
}

// The entity the end of the file cuts lost its last pairs: left out and
// counted, never completed with zeros (a LINE to the origin). A group 0
// after its last pair ends it, though the cut took that pair's value;
// a POLYLINE goes on with its vertices after group 0, so only its SEQEND
// ends it. A closed section cuts nothing.
TEST(DxfCutFile, TheEntityTheEndCutsIsLeftOut) {
    const std::string polyline = Pairs({{"0", "POLYLINE"}, {"8", "0"}, {"66", "1"}, {"0", "VERTEX"}, {"10", "1"},
                                        {"20", "1"}, {"0", "VERTEX"}, {"10", "9"}, {"20", "1"}});
    const std::string insert = Pairs({{"0", "INSERT"}, {"8", "0"}, {"2", "B"}, {"66", "1"}, {"0", "ATTRIB"},
                                      {"8", "0"}, {"10", "1"}, {"20", "1"}, {"1", "text"}});
    const std::string open = Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}});
    const std::string paperLine = Pairs({{"0", "LINE"}, {"67", "1"}, {"10", "5"}, {"11", "7"}});
    struct Case {
        const char* name;
        std::string file;
        std::size_t lines, polylines, inserts, attribs, counted, paper;
        long long cut;
    };
    const Case cases[] = {
        {"a line after its start point", open + kLineA + kLineBCut, 1, 0, 0, 0, 0, 0, 1},
        {"a line after its last pair", open + kLineA + kLineBCut + kLineBEnd, 1, 0, 0, 0, 0, 0, 1},
        {"a line inside its last value", open + kLineA + kLineBCut + "11\r\n6", 1, 0, 0, 0, 0, 0, 1},
        {"a line ended by a group 0", open + kLineA + kLineBCut + kLineBEnd + "0\r\n", 2, 0, 0, 0, 0, 0, 0},
        {"a line in a closed section", Section("ENTITIES", kLineA + kLineBCut + kLineBEnd), 2, 0, 0, 0, 0, 0, 0},
        {"a polyline among its vertices", open + kLineA + polyline, 1, 0, 0, 0, 0, 0, 1},
        {"a polyline before its next vertex", open + kLineA + polyline + "0\r\n", 1, 0, 0, 0, 0, 0, 1},
        {"a polyline after its SEQEND", open + kLineA + polyline + Pairs({{"0", "SEQEND"}, {"8", "0"}}), 1, 1, 0, 0,
         0, 0, 0},
        {"an attribute of an insert", open + kLineA + insert, 1, 0, 1, 0, 0, 0, 1},
        {"an insert", open + kLineA + Pairs({{"0", "INSERT"}, {"8", "0"}, {"2", "B"}}), 1, 0, 0, 0, 0, 0, 1},
        {"a kind only counted", open + kLineA + Pairs({{"0", "HELIX"}, {"8", "0"}}), 1, 0, 0, 0, 0, 0, 1},
        {"a paper-space line", open + kLineA + paperLine, 1, 0, 0, 0, 0, 0, 1},
        {"a paper-space line ended", open + kLineA + paperLine + "0\r\n", 2, 0, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded l = Load(c.file);
        ASSERT_TRUE(l.ok);
        EXPECT_EQ(l.lines, c.lines);
        EXPECT_EQ(l.polylines, c.polylines);
        EXPECT_EQ(l.inserts, c.inserts);
        EXPECT_EQ(l.attribs, c.attribs);
        EXPECT_EQ(l.counted, c.counted);
        EXPECT_EQ(l.paper, c.paper);
        EXPECT_EQ(l.entitiesCut, c.cut);
        // No line ends at the origin that the file did not put there.
        EXPECT_NE(l.lastEnd.x, 0.0);
    }
}

// In a block too: the block keeps what came before the cut.
TEST(DxfCutFile, TheEntityTheEndCutsInABlockIsLeftOut) {
    const std::string blocks = Pairs({{"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "BLOCK"}, {"2", "B"}}) + kLineA;
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended);
        TempDir dir;
        Model m;
        ASSERT_TRUE(m.LoadDXF(dir.Write("b.dxf", blocks + kLineBCut + (ended ? kLineBEnd + "0\r\n" : "")),
                              dir.path() / "b.jww"));
        ASSERT_EQ(m.BlockInfo.Block.size(), 3u);
        const auto& lines = m.BlockInfo.Block[2].mem.eLine;
        ASSERT_EQ(lines.size(), ended ? 2u : 1u);
        EXPECT_EQ(m.BlockInfo.Block[2].mem.eNo.size(), lines.size());
        EXPECT_EQ(lines.back().p2.x, ended ? 6.0 : 2.0);
        EXPECT_EQ(m.EntitiesCut, ended ? 0 : 1);
    }
}
