#include <gtest/gtest.h>

#include <string>

#include "dxfread/tests/DxfTestSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::Section;
using dxftest::TempDir;

namespace {

void Load(Model& m, const TempDir& dir, const std::string& body) {
    ASSERT_TRUE(m.LoadDXF(dir.Write("e.dxf", body + Pairs({{"0", "EOF"}})), dir.path() / "e.jww"));
}

}  // namespace

// Paper-space entities are held twice: in model space with their draw-order
// kind complemented, and as independent copies in block 0, in file order.
TEST(DxfEntitiesRead, PaperSpaceEntitiesAreCopiedToBlockZero) {
    TempDir dir;
    Model m;
    Load(m, dir,
         Section("TABLES", Pairs({{"0", "TABLE"}, {"2", "LAYER"}, {"0", "LAYER"}, {"2", "P"}, {"0", "ENDTAB"}})) +
             Section("ENTITIES",
                     Pairs({{"0", "LINE"}, {"5", "20"}, {"8", "0"}, {"11", "1"}}) +  // model space
                         // Its first owner handle is inside a reactor group: the owner
                         // that block 0 takes is the one after it.
                         Pairs({{"0", "LINE"}, {"5", "21"}, {"102", "{ACAD_REACTORS"}, {"330", "99"},
                                {"102", "}"}, {"330", "1B"}, {"67", "1"}, {"8", "p"}, {"10", "4"}, {"11", "5"}}) +
                         Pairs({{"0", "CIRCLE"}, {"67", "0"}, {"40", "3"}}) +
                         Pairs({{"0", "POLYLINE"}, {"67", "1"}, {"330", "2C"}, {"8", "P"}, {"66", "1"}, {"70", "1"},
                                {"0", "VERTEX"}, {"8", "P"}, {"10", "1"}, {"20", "1"},
                                {"0", "VERTEX"}, {"10", "2"}, {"20", "2"},
                                {"0", "VERTEX"}, {"10", "3"}, {"20", "3"}, {"42", "1"},
                                {"0", "SEQEND"}, {"8", "P"}}) +
                         Pairs({{"0", "INSERT"}, {"67", "1"}, {"2", "Title"}, {"66", "1"}, {"10", "7"},
                                {"0", "ATTRIB"}, {"67", "1"}, {"2", "A"}, {"1", "one"},
                                {"0", "ATTRIB"}, {"67", "1"}, {"2", "B"}, {"1", "two"},
                                {"0", "SEQEND"}, {"67", "1"}}) +
                         Pairs({{"0", "TEXT"}, {"67", "1"}, {"1", "last"}})));
    const auto& e = m.EntityInfo;
    struct Entry {
        int et, en;
    };
    const Entry model[] = {{0, 0}, {-1, 1}, {2, 0}, {-8, 0}, {-100, 0}, {-54, 0}, {-54, 1}, {-51, 0}};
    ASSERT_EQ(e.eNo.size(), std::size(model));
    for (std::size_t i = 0; i < std::size(model); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e.eNo[i].et, model[i].et);
        EXPECT_EQ(e.eNo[i].en, model[i].en);
    }
    ASSERT_EQ(e.eLine.size(), 2u);
    EXPECT_EQ(e.eLine[1].p1.x, 4);

    const auto& p = m.BlockInfo.Block.at(0);
    EXPECT_EQ(p.shnd, 0x1B);  // the first copy's owner
    const Entry paper[] = {{0, 0}, {7, 0}, {99, 0}, {53, 0}, {53, 1}, {50, 0}};
    ASSERT_EQ(p.mem.eNo.size(), std::size(paper));
    for (std::size_t i = 0; i < std::size(paper); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.mem.eNo[i].et, paper[i].et);
        EXPECT_EQ(p.mem.eNo[i].en, paper[i].en);
    }
    ASSERT_EQ(p.mem.eLine.size(), 1u);
    EXPECT_EQ(p.mem.eLine[0].at.hnd, 0x21);
    EXPECT_EQ(p.mem.eLine[0].at.shnd, 0x99);
    EXPECT_EQ(p.mem.eLine[0].p2.x, 5);
    ASSERT_EQ(p.mem.ePLine.size(), 1u);
    ASSERT_EQ(p.mem.ePLine[0].vp.size(), 3u);
    EXPECT_EQ(p.mem.ePLine[0].vp[2].pv.x, 3);
    EXPECT_EQ(p.mem.ePLine[0].vp[2].ta, 1);
    EXPECT_EQ(e.ePLine.at(0).vp.size(), 3u);
    ASSERT_EQ(p.mem.eInst.size(), 1u);
    EXPECT_EQ(p.mem.eInst[0].nam, u"Title");
    ASSERT_EQ(p.mem.eAText.size(), 2u);
    EXPECT_EQ(p.mem.eAText[0].id, 0);  // the INSERT's index in block 0
    EXPECT_EQ(p.mem.eAText[1].ms, u"two");
    EXPECT_EQ(p.mem.eAText[1].id, 0);
    EXPECT_EQ(m.InsertNo, -1);
    ASSERT_EQ(p.mem.eDText.size(), 1u);
    EXPECT_EQ(p.mem.eDText[0].ms, u"last");  // the last entity of the section is moved too

    // Copies are not counted again on their layer.
    EXPECT_EQ(m.TableInfo.Layer.at(0).rct, 2);  // VERTEX and SEQEND layers are not entities' own
}

// A file cut inside ENTITIES keeps the entities before the cut and moves
// the paper-space ones; the one the cut falls in, which never got its last
// pairs (the height of the TEXT here), is left out and counted; the
// half-written last line is dropped.
TEST(DxfEntitiesRead, FileCutInsideEntitiesKeepsWhatCameBefore) {
    const std::string head = Section("BLOCKS", Pairs({{"0", "BLOCK"}, {"2", "B"}, {"0", "ENDBLK"}})) +
                             Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}}) +
                             Pairs({{"0", "LINE"}, {"67", "1"}, {"10", "1"}, {"11", "2"},
                                    {"0", "CIRCLE"}, {"40", "3"}, {"0", "TEXT"}, {"1", "cut"}});
    for (const std::string tail : {"", "40\r\n", "40\r\n2.", "4"}) {
        SCOPED_TRACE(tail);
        TempDir dir;
        Model m;
        ASSERT_TRUE(m.LoadDXF(dir.Write("cut.dxf", head + tail), dir.path() / "cut.jww"));
        const auto& e = m.EntityInfo;
        ASSERT_EQ(e.eNo.size(), 2u);
        EXPECT_EQ(e.eNo[0].et, -1);
        ASSERT_EQ(e.eCirc.size(), 1u);
        EXPECT_EQ(e.eCirc[0].ra, 3);
        EXPECT_TRUE(e.eDText.empty());
        EXPECT_EQ(m.EntitiesCut, 1);
        const auto& p = m.BlockInfo.Block.at(0).mem;
        ASSERT_EQ(p.eLine.size(), 1u);
        EXPECT_EQ(p.eLine[0].p2.x, 2);
        EXPECT_EQ(m.BlockInfo.Block.size(), 3u);
    }
}

TEST(DxfEntitiesRead, WithoutHandlesBlockZeroHasNoOwner) {
    TempDir dir;
    Model m;
    Load(m, dir, Section("ENTITIES", Pairs({{"0", "LINE"}, {"67", "1"}, {"8", "0"}, {"0", "ATTRIB"}, {"67", "1"}})));
    const auto& p = m.BlockInfo.Block.at(0);
    EXPECT_EQ(p.mem.eNo.size(), 2u);
    EXPECT_EQ(p.shnd, -1);
    EXPECT_EQ(m.GetPaperLayoutIdx(), -3);
}

// Faults of malformed sections: a stray VERTEX after a LINE, a POLYLINE that
// never gets its SEQEND, a HATCH whose source-object count runs past the
// entities after it, and names that are only counted.
TEST(DxfEntitiesRead, MalformedEntitySequences) {
    TempDir dir;
    Model m;
    Load(m, dir,
         Section("ENTITIES",
                 Pairs({{"0", "LINE"}, {"8", "A"}, {"11", "3"},
                        {"0", "VERTEX"}, {"8", "B"}, {"10", "9"}, {"11", "9"},
                        {"0", "POLYLINE"}, {"67", "1"}, {"66", "1"},
                        {"0", "VERTEX"}, {"10", "1"},
                        {"0", "HATCH"}, {"67", "1"}, {"91", "0"}, {"97", "99999"}, {"330", "1"}, {"70", "1"},
                        {"0", "3DLINE"}, {"10", "5"},
                        {"0", "3DLINE"},
                        {"0", "CIRCLE"}, {"40", "4"}})) +
             Section("OBJECTS", Pairs({{"0", "IMAGEDEF"}, {"1", "x.png"}})));
    const auto& e = m.EntityInfo;
    ASSERT_EQ(e.eLine.size(), 1u);
    EXPECT_EQ(e.eLine[0].at.laynam, u"A");
    EXPECT_EQ(e.eLine[0].p2.x, 3);
    EXPECT_EQ(e.eLine[0].p1.x, 0);
    // The POLYLINE is finished by the next entity and moved with its vertex.
    ASSERT_EQ(e.ePLine.size(), 1u);
    EXPECT_EQ(e.eNo.at(1).et, -8);
    const auto& p = m.BlockInfo.Block.at(0).mem;
    ASSERT_EQ(p.ePLine.size(), 1u);
    EXPECT_EQ(p.ePLine[0].vp.size(), 1u);
    ASSERT_EQ(p.eHatch.size(), 1u);
    EXPECT_EQ(p.eHatch[0].hf, 0);  // passed over with the handles
    ASSERT_EQ(e.eElse.size(), 1u);
    EXPECT_EQ(e.eElse[0].nam, u"3DLINE");
    EXPECT_EQ(e.eElse[0].cnt, 2);
    ASSERT_EQ(e.eCirc.size(), 1u);
    EXPECT_EQ(e.eCirc[0].ra, 4);
    EXPECT_EQ(e.eNo.back().et, 2);
    EXPECT_EQ(m.ImgDefInfo.ImgDef.size(), 1u);
}

// A drawing with two layouts: model space and one paper space, with the
// block records that tie them to their blocks and the paper-space entities.
TEST(DxfEntitiesRead, LayoutsFoundThroughBlockRecordsAndPaperSpace) {
    TempDir dir;
    Model m;
    const std::string tables = Section(
        "TABLES", Pairs({{"0", "TABLE"}, {"2", "BLOCK_RECORD"}, {"5", "1"},
                         {"0", "BLOCK_RECORD"}, {"5", "1F"}, {"2", "*Model_Space"}, {"340", "22"},
                         {"0", "BLOCK_RECORD"}, {"5", "1B"}, {"2", "*Paper_Space"}, {"340", "1E"},
                         {"0", "ENDTAB"}}));
    const std::string blocks = Section(
        "BLOCKS", Pairs({{"0", "BLOCK"}, {"5", "20"}, {"330", "1F"}, {"2", "*Model_Space"}, {"0", "ENDBLK"},
                         {"0", "BLOCK"}, {"5", "1C"}, {"330", "1B"}, {"2", "*Paper_Space"}, {"0", "ENDBLK"}}));
    const std::string entities = Section(
        "ENTITIES", Pairs({{"0", "LINE"}, {"5", "30"}, {"330", "1F"}, {"11", "1"},
                           {"0", "VIEWPORT"}, {"5", "31"}, {"330", "1B"}, {"67", "1"}, {"40", "297"}}));
    const std::string objects = Section(
        "OBJECTS", Pairs({{"0", "LAYOUT"}, {"5", "1E"}, {"330", "1A"}, {"100", "AcDbPlotSettings"}, {"44", "420"},
                          {"100", "AcDbLayout"}, {"1", "Layout1"}, {"330", "1B"},
                          {"0", "LAYOUT"}, {"5", "22"}, {"330", "1A"}, {"100", "AcDbLayout"}, {"1", "Model"},
                          {"330", "1F"}}));
    Load(m, dir, tables + blocks + entities + objects);
    ASSERT_EQ(m.LayoutInfo.Layout.size(), 2u);
    EXPECT_EQ(m.LayoutInfo.Layout[0].bhnd, 0x1B);
    EXPECT_EQ(m.GetModelLayoutIdx(), 1);
    EXPECT_EQ(m.GetPaperLayoutIdx(), 0);
    EXPECT_EQ(m.GetLayoutBlockIdx(0), 3);
    EXPECT_EQ(m.GetLayoutBlockIdx(1), 2);
    EXPECT_EQ(m.GetEntLayoutIdx(0x1B), 0);
    EXPECT_EQ(m.GetEntLayoutIdx(0x1F), -1);
    ASSERT_EQ(m.BlockInfo.Block[0].mem.eView.size(), 1u);
    EXPECT_EQ(m.BlockInfo.Block[0].mem.eView[0].pw, 297);
}

// Files of AutoCAD 2018 and later end an MTEXT (its columns) or an attribute
// (its multi-line text) with an embedded object whose groups 10, 11, 40, 41
// and 70-73 mean other things. The entity keeps its own values, in ENTITIES
// and in BLOCKS alike, and the entity after the object is read as usual.
TEST(DxfEntitiesRead, EmbeddedObjectsLeaveTheirEntityAsItWas) {
    const auto embedded = Pairs({{"101", "Embedded Object"}, {"70", "1"}, {"10", "1.0"}, {"20", "0.0"},
                                 {"11", "900"}, {"21", "-40"}, {"40", "5000"}, {"41", "7000"}, {"46", "0"},
                                 {"71", "2"}, {"72", "9"}, {"73", "0"}, {"1", "not mine"}, {"8", "Other"}});
    const auto mtext = Pairs({{"0", "MTEXT"}, {"8", "T"}, {"10", "3"}, {"20", "4"}, {"40", "2.5"}, {"41", "60"},
                              {"71", "5"}, {"1", "door"}, {"11", "1"}, {"21", "0"}}) +
                       embedded;
    const auto attrib = Pairs({{"0", "ATTRIB"}, {"10", "6"}, {"20", "7"}, {"40", "1.5"}, {"1", "tag value"},
                               {"2", "TAG"}}) +
                        embedded;
    const auto after = Pairs({{"0", "LINE"}, {"10", "8"}, {"11", "9"}});
    TempDir dir;
    Model m;
    Load(m, dir,
         Section("BLOCKS", Pairs({{"0", "BLOCK"}, {"2", "B"}, {"10", "0"}}) + mtext + after +
                               Pairs({{"0", "ENDBLK"}})) +
             Section("ENTITIES", mtext + Pairs({{"0", "INSERT"}, {"2", "B"}, {"66", "1"}}) + attrib +
                                     Pairs({{"0", "SEQEND"}}) + after));
    const auto& blocks = m.BlockInfo.Block;
    ASSERT_FALSE(blocks.empty());
    const LoadUnit::TDXFEntityInfoField* stores[] = {&m.EntityInfo, &blocks.back().mem};
    for (const auto* e : stores) {
        ASSERT_EQ(e->eMText.size(), 1u);
        const auto& t = e->eMText[0];
        EXPECT_EQ(t.at.laynam, u"T");
        EXPECT_EQ(t.pt.x, 3);
        EXPECT_EQ(t.pt.y, 4);
        EXPECT_EQ(t.pd.x, 1);
        EXPECT_EQ(t.pd.y, 0);
        EXPECT_EQ(t.mh, 2.5);
        EXPECT_EQ(t.mw, 60);
        EXPECT_EQ(t.f1, 5);
        EXPECT_EQ(t.ms, u"door");
        ASSERT_EQ(e->eLine.size(), 1u);
        EXPECT_EQ(e->eLine[0].p1.x, 8);
        EXPECT_EQ(e->eLine[0].p2.x, 9);
    }
    ASSERT_EQ(m.EntityInfo.eAText.size(), 1u);
    const auto& a = m.EntityInfo.eAText[0];
    EXPECT_EQ(a.p1.x, 6);
    EXPECT_EQ(a.p1.y, 7);
    EXPECT_EQ(a.mh, 1.5);
    EXPECT_EQ(a.ms, u"tag value");
    EXPECT_NE(a.at.laynam, u"OTHER");
}
