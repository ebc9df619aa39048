#include <gtest/gtest.h>

#include <string>

#include "dxfread/tests/DxfTestSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::Section;
using dxftest::TempDir;

namespace {

void Load(Model& m, const TempDir& dir, const std::string& body) {
    ASSERT_TRUE(m.LoadDXF(dir.Write("b.dxf", body + Pairs({{"0", "EOF"}})), dir.path() / "b.jww"));
}

}  // namespace

TEST(DxfBlocksRead, WorkBlocksComeFirstEvenWithoutBlocks) {
    TempDir dir;
    for (const std::string& file : {Section("HEADER", ""), Section("ENTITIES", Pairs({{"0", "LINE"}, {"8", "0"}}))}) {
        SCOPED_TRACE(file.size());
        Model m;
        ASSERT_TRUE(m.LoadDXF(dir.Write("w.dxf", file), dir.path() / "w.jww"));
        const auto& b = m.BlockInfo.Block;
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(b[0].nam, u"$KR_Paper_Area_Works");
        EXPECT_EQ(b[0].blknam, u"$KR_Paper_Area_Works");
        EXPECT_EQ(b[0].ex, u"作業用ペーパー空間データ領域");
        EXPECT_EQ(b[0].hnd, -1);
        EXPECT_EQ(b[0].shnd, -1);
        EXPECT_TRUE(b[0].mem.eNo.empty());
        EXPECT_EQ(b[1].nam, u"__ARROW");
        EXPECT_EQ(b[1].blknam, u"__ARROW");
        EXPECT_EQ(b[1].ex, u"LEADER用デフォルト矢印データ領域");

        const auto& mem = b[1].mem;
        ASSERT_EQ(mem.eNo.size(), 1u);
        EXPECT_EQ(mem.eNo[0].et, 21);
        EXPECT_EQ(mem.eNo[0].en, 0);
        ASSERT_EQ(mem.eSolid.size(), 1u);
        const auto& s = mem.eSolid[0];
        EXPECT_EQ(s.at.laynam, u"0");
        EXPECT_EQ(s.at.ltpnam, u"BYBLOCK");
        EXPECT_EQ(s.at.col, 0);
        EXPECT_EQ(s.at.wid, -1);
        EXPECT_EQ(s.at.hnd, -1);
        EXPECT_EQ(s.p1.x, -1);
        EXPECT_EQ(s.p1.y, 0.166667);  // the decimal, not one sixth
        EXPECT_EQ(s.p2.x, 0);
        EXPECT_EQ(s.p2.y, 0);
        EXPECT_EQ(s.p3.y, -0.166667);
        EXPECT_EQ(s.p4.x, -1);
        EXPECT_EQ(s.p4.y, -0.166667);
        EXPECT_EQ(s.p4.z, 0);
    }
}

TEST(DxfBlocksRead, HeaderFieldsEntitiesAndIndexes) {
    TempDir dir;
    Model m;
    Load(m, dir,
         Section("TABLES", Pairs({{"0", "TABLE"}, {"2", "LAYER"}, {"0", "LAYER"}, {"2", "Walls"}, {"0", "ENDTAB"}})) +
             Section("BLOCKS",
                     // Pairs outside a block are passed over.
                     Pairs({{"5", "77"}, {"0", "LINE"}, {"8", "Walls"}}) +
                         Pairs({{"0", "BLOCK"}, {"5", "2A"}, {"330", "1F"}, {"100", "AcDbEntity"}, {"8", "walls "},
                                {"100", "AcDbBlockBegin"}, {"2", "Door"}, {"70", "2"}, {"10", "1.5"}, {"20", "-2"},
                                {"30", "3"}, {"3", "Door"}, {"1", "C:\\x\\door.dwg"}, {"4", "a door"}}) +
                         Pairs({{"0", "LINE"}, {"8", "Walls"}, {"10", "1"}, {"11", "5"}, {"21", "6"},
                                // After the first entity, header groups belong to it.
                                {"2", "NotTheName"}}) +
                         Pairs({{"0", "WIPEOUT"}, {"8", "Walls"}, {"10", "9"}}) +
                         Pairs({{"0", "LINE"}, {"10", "2"}}) +
                         Pairs({{"0", "ENDBLK"}, {"5", "2B"}, {"330", "1F"}, {"8", "0"}}) +
                         Pairs({{"0", "BLOCK"}, {"2", "*Model_Space"}, {"0", "ENDBLK"}})));
    const auto& b = m.BlockInfo.Block;
    ASSERT_EQ(b.size(), 4u);
    const auto& d = b[2];
    EXPECT_EQ(d.hnd, 0x2A);
    EXPECT_EQ(d.shnd, 0x1F);
    EXPECT_EQ(d.nam, u"Door");
    EXPECT_EQ(d.blknam, u"Door");
    EXPECT_EQ(d.laynam, u"WALLS ");  // upper-cased, blank kept
    EXPECT_EQ(d.xref, u"C:\\x\\door.dwg");
    EXPECT_EQ(d.ex, u"a door");
    EXPECT_EQ(d.flag, 2);
    EXPECT_EQ(d.ip.x, 1.5);
    EXPECT_EQ(d.ip.y, -2);
    EXPECT_EQ(d.ip.z, 3);
    ASSERT_EQ(d.mem.eLine.size(), 2u);
    EXPECT_EQ(d.mem.eLine[0].p1.x, 1);
    EXPECT_EQ(d.mem.eLine[0].p2.y, 6);
    EXPECT_EQ(d.mem.eLine[1].p1.x, 2);
    ASSERT_EQ(d.mem.eNo.size(), 2u);
    EXPECT_EQ(d.mem.eNo[1].en, 1);
    // A name only counted: its pairs reach nothing.
    ASSERT_EQ(d.mem.eElse.size(), 1u);
    EXPECT_EQ(d.mem.eElse[0].nam, u"WIPEOUT");
    EXPECT_EQ(d.mem.eElse[0].cnt, 1);
    EXPECT_EQ(b[3].nam, u"*Model_Space");
    EXPECT_TRUE(b[3].mem.eNo.empty());
    // Layer uses count the entities read in blocks; the stray LINE outside a
    // block, the WIPEOUT that is only counted and the block's own layer are
    // not read as entities.
    EXPECT_EQ(m.TableInfo.Layer.at(0).rct, 1);
}

// VERTEX and SEQEND that no POLYLINE waits for are ignored with their pairs;
// a POLYLINE in a block keeps its vertices.
TEST(DxfBlocksRead, StrayVertexAndSeqendLeaveTheEntityBeforeThem) {
    TempDir dir;
    Model m;
    Load(m, dir,
         Section("BLOCKS",
                 Pairs({{"0", "BLOCK"}, {"2", "A"}, {"10", "1"}, {"20", "2"},
                        // Straight after the header: its pairs must not move the base point.
                        {"0", "VERTEX"}, {"10", "50"}, {"20", "60"}, {"8", "X"},
                        {"0", "LINE"}, {"5", "10"}, {"8", "L"}, {"11", "3"}, {"21", "4"},
                        {"0", "VERTEX"}, {"10", "7"}, {"20", "8"}, {"11", "9"},
                        {"0", "SEQEND"}, {"5", "11"}, {"8", "Z"},
                        {"0", "POLYLINE"}, {"66", "1"}, {"70", "1"},
                        {"0", "VERTEX"}, {"10", "1"}, {"20", "1"},
                        {"0", "VERTEX"}, {"10", "2"}, {"20", "2"}, {"42", "0.5"},
                        {"0", "SEQEND"}, {"8", "Q"},
                        {"0", "VERTEX"}, {"10", "99"},
                        {"0", "ENDBLK"}})));
    ASSERT_EQ(m.BlockInfo.Block.size(), 3u);
    const auto& a = m.BlockInfo.Block[2];
    EXPECT_EQ(a.ip.x, 1);
    EXPECT_EQ(a.ip.y, 2);
    EXPECT_EQ(a.laynam, u"");
    ASSERT_EQ(a.mem.eLine.size(), 1u);
    const auto& l = a.mem.eLine[0];
    EXPECT_EQ(l.at.hnd, 0x10);
    EXPECT_EQ(l.at.laynam, u"L");
    EXPECT_EQ(l.p1.x, 0);
    EXPECT_EQ(l.p1.y, 0);
    EXPECT_EQ(l.p2.x, 3);
    EXPECT_EQ(l.p2.y, 4);
    ASSERT_EQ(a.mem.ePLine.size(), 1u);
    const auto& p = a.mem.ePLine[0];
    EXPECT_EQ(p.pf, 1);
    EXPECT_EQ(p.at.laynam, u"");
    ASSERT_EQ(p.vp.size(), 2u);
    EXPECT_EQ(p.vp[1].pv.x, 2);
    EXPECT_EQ(p.vp[1].ta, 0.5);
    EXPECT_TRUE(a.mem.eElse.empty());
}

// The handles after a HATCH's group 97 are passed over, but a count larger
// than the handles that follow never passes a group-0 pair: the entities and
// blocks after it are read.
TEST(DxfBlocksRead, HatchSourceHandlesAreSkippedUpToTheNextEntity) {
    TempDir dir;
    struct Case {
        std::string count;
        int owner;  // the HATCH's owner handle: set only by a 330 that is not skipped
        int style;  // group 75 after the handles
    };
    for (const Case& c : {Case{"2", -1, 1}, Case{"1000000", -1, 0}, Case{"-3", 0x1B, 1}}) {
        const std::string& count = c.count;
        SCOPED_TRACE(count);
        Model m;
        Load(m, dir,
             Section("BLOCKS",
                     Pairs({{"0", "BLOCK"}, {"2", "H"},
                            {"0", "HATCH"}, {"2", "SOLID"}, {"70", "1"}, {"91", "0"}, {"97", count},
                            {"330", "1A"}, {"330", "1B"}, {"75", "1"},
                            {"0", "LINE"}, {"10", "5"}, {"0", "ENDBLK"},
                            {"0", "BLOCK"}, {"2", "Next"}, {"0", "CIRCLE"}, {"40", "2"}, {"0", "ENDBLK"}})));
        ASSERT_EQ(m.BlockInfo.Block.size(), 4u);
        const auto& h = m.BlockInfo.Block[2].mem;
        ASSERT_EQ(h.eHatch.size(), 1u);
        EXPECT_EQ(h.eHatch[0].at.bhnd, c.owner);
        EXPECT_EQ(h.eHatch[0].hf2, c.style);
        ASSERT_EQ(h.eLine.size(), 1u);
        EXPECT_EQ(h.eLine[0].p1.x, 5);
        EXPECT_EQ(m.BlockInfo.Block[3].nam, u"Next");
        ASSERT_EQ(m.BlockInfo.Block[3].mem.eCirc.size(), 1u);
        EXPECT_EQ(m.BlockInfo.Block[3].mem.eCirc[0].ra, 2);
    }
}

// Leaders in a block are linked to their annotations once the block is read,
// and ATTRIB entities after an INSERT name it until their SEQEND.
TEST(DxfBlocksRead, LeaderLinksAndAttributesWithinABlock) {
    TempDir dir;
    Model m;
    Load(m, dir,
         Section("BLOCKS",
                 Pairs({{"0", "BLOCK"}, {"2", "B"},
                        {"0", "LEADER"}, {"5", "40"}, {"62", "3"}, {"340", "41"},
                        {"0", "MTEXT"}, {"5", "41"}, {"102", "{ACAD_REACTORS"}, {"330", "40"}, {"102", "}"},
                        {"62", "0"}, {"1", "note"},
                        {"0", "INSERT"}, {"2", "X"}, {"66", "1"},
                        {"0", "ATTRIB"}, {"2", "TAG"},
                        {"0", "SEQEND"},
                        {"0", "ATTRIB"}, {"2", "LOOSE"},
                        {"0", "ENDBLK"}})));
    ASSERT_EQ(m.BlockInfo.Block.size(), 3u);
    const auto& b = m.BlockInfo.Block[2].mem;
    ASSERT_EQ(b.eLead.size(), 1u);
    EXPECT_TRUE(b.eLead[0].rf);
    ASSERT_EQ(b.eMText.size(), 1u);
    EXPECT_EQ(b.eMText[0].at.col, 3);  // by block: the leader's colour
    ASSERT_EQ(b.eAText.size(), 2u);
    EXPECT_EQ(b.eAText[0].id, 0);
    EXPECT_EQ(b.eAText[1].id, -1);
}
