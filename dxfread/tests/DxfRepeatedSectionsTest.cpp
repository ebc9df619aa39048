// Drawings that repeat sections, and inputs that hold no section at all.
#include <gtest/gtest.h>

#include <string>

#include "dxfread/tests/DxfTestSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::Section;
using dxftest::TempDir;

namespace {

std::string Layer(const std::string& name) {
    return Pairs({{"0", "TABLE"}, {"2", "LAYER"}, {"0", "LAYER"}, {"2", name}, {"0", "ENDTAB"}});
}

std::string Line(const std::string& layer) { return Pairs({{"0", "LINE"}, {"8", layer}}); }

std::string Block(const std::string& name, const std::string& body) {
    return Pairs({{"0", "BLOCK"}, {"2", name}}) + body + Pairs({{"0", "ENDBLK"}});
}

}  // namespace

// Every copy of TABLES, BLOCKS and ENTITIES is read, in file order, into the
// same lists; the bounds stay those of the first copy.
TEST(DxfRepeatedSections, LaterCopiesAddToTheSameLists) {
    TempDir dir;
    const std::string text = Section("TABLES", Layer("L1")) + Section("BLOCKS", Block("B1", Line("IN1"))) +
                             Section("ENTITIES", Line("E1")) + Section("TABLES", Layer("L2")) +
                             Section("BLOCKS", Block("B2", Line("IN2"))) +
                             Section("ENTITIES", Line("E2") + Line("E3")) + Pairs({{"0", "EOF"}});
    Model m;
    ASSERT_TRUE(m.LoadDXF(dir.Write("r.dxf", text), dir.path() / "r.jww"));
    ASSERT_EQ(m.TableInfo.Layer.size(), 2u);
    EXPECT_EQ(m.TableInfo.Layer[0].nam, u"L1");
    EXPECT_EQ(m.TableInfo.Layer[1].nam, u"L2");
    ASSERT_EQ(m.BlockInfo.Block.size(), 4u);
    EXPECT_EQ(m.BlockInfo.Block[2].nam, u"B1");
    EXPECT_EQ(m.BlockInfo.Block[3].nam, u"B2");
    EXPECT_EQ(m.BlockInfo.Block[3].mem.eLine.size(), 1u);
    ASSERT_EQ(m.EntityInfo.eLine.size(), 3u);
    EXPECT_EQ(m.EntityInfo.eLine[0].at.laynam, u"E1");
    EXPECT_EQ(m.EntityInfo.eLine[2].at.laynam, u"E3");
    EXPECT_EQ(m.EntityInfo.eNo.size(), 3u);
    EXPECT_LT(m.TableInfoEnd, m.BlockInfoStart);
    EXPECT_LT(m.EntityInfoEnd, static_cast<int>(text.size()));
}

// The order rule still holds for the first copy: ENTITIES before TABLES is
// passed over, the one after TABLES is read.
TEST(DxfRepeatedSections, EntitiesBeforeTablesStayAbsent) {
    TempDir dir;
    {
        Model m;
        ASSERT_TRUE(m.LoadDXF(dir.Write("a.dxf", Section("ENTITIES", Line("X")) + Section("TABLES", Layer("L"))),
                              dir.path() / "a.jww"));
        EXPECT_EQ(m.EntityInfoStart, -1);
        EXPECT_TRUE(m.EntityInfo.eLine.empty());
        EXPECT_EQ(m.TableInfo.Layer.size(), 1u);
    }
    {
        Model m;
        ASSERT_TRUE(m.LoadDXF(dir.Write("b.dxf", Section("ENTITIES", Line("X")) + Section("TABLES", Layer("L")) +
                                                     Section("ENTITIES", Line("Y"))),
                              dir.path() / "b.jww"));
        ASSERT_EQ(m.EntityInfo.eLine.size(), 1u);
        EXPECT_EQ(m.EntityInfo.eLine[0].at.laynam, u"Y");
    }
}

// Each copy starts afresh, and a leader finds an annotation of a later copy.
TEST(DxfRepeatedSections, EachCopyStartsIdleAndLeadersLinkAfterTheLast) {
    TempDir dir;
    // The first copy ends inside an INSERT; the second begins with stray
    // values that belong to no entity.
    const std::string text =
        Section("ENTITIES", Pairs({{"0", "LEADER"}, {"8", "0"}, {"5", "A1"}, {"62", "3"}, {"340", "B2"},
                                   {"0", "INSERT"}, {"2", "X"}})) +
        Section("ENTITIES", Pairs({{"10", "99"}, {"8", "STRAY"}, {"0", "MTEXT"}, {"5", "B2"}, {"8", "0"},
                                   {"62", "0"}, {"1", "note"}}));
    Model m;
    ASSERT_TRUE(m.LoadDXF(dir.Write("c.dxf", text), dir.path() / "c.jww"));
    ASSERT_EQ(m.EntityInfo.eInst.size(), 1u);
    EXPECT_EQ(m.EntityInfo.eInst[0].pt.x, 0);
    ASSERT_EQ(m.EntityInfo.eMText.size(), 1u);
    EXPECT_EQ(m.EntityInfo.eMText[0].at.col, 3);  // by block: the leader's colour
}

// Inputs that are not DXF text: nothing to convert.
TEST(DxfRepeatedSections, InputWithoutSectionIsNoDrawing) {
    TempDir dir;
    const std::string utf16("\xFF\xFE" "0\0\r\0\n\0S\0E\0C\0T\0I\0O\0N\0\r\0\n\0", 26);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"UTF-16 text", utf16},
        {"plain text", "Dear reader,\r\nthis is a letter.\r\n"},
        {"pairs without SECTION", Pairs({{"0", "LINE"}, {"8", "0"}, {"10", "1"}, {"0", "EOF"}})},
        {"section name without SECTION", Pairs({{"2", "ENTITIES"}, {"0", "LINE"}, {"0", "ENDSEC"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        EXPECT_FALSE(m.LoadDXF(dir.Write("n.dxf", c.bytes), dir.path() / "n.jww"));
        EXPECT_TRUE(m.EntityInfo.eNo.empty());
    }
    // A drawing of nothing but ENTITIES is a drawing.
    Model m;
    EXPECT_TRUE(m.LoadDXF(dir.Write("e.dxf", Section("ENTITIES", Line("0"))), dir.path() / "e.jww"));
    EXPECT_EQ(m.EntityInfo.eLine.size(), 1u);
}
