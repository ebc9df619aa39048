// Entities marked as not displayed (group 60 = 1) leave the draw order of
// model space, paper space and blocks, with the attributes of a block
// reference so marked; their records stay. Names only counted are not
// counted when so marked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxfread/DxfEntityRead.h"
#include "dxfread/tests/DxfTestSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::Section;
using dxftest::TempDir;

namespace {

struct Entry {
    int et, en;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> Order(const LoadUnit::TDXFEntityInfoField& e) {
    std::vector<Entry> r;
    for (const auto& t : e.eNo) r.push_back({t.et, t.en});
    return r;
}

int Counted(const LoadUnit::TDXFEntityInfoField& e, const std::u16string& name) {
    for (const auto& x : e.eElse)
        if (x.nam == name) return x.cnt;
    return 0;
}

}  // namespace

TEST(DxfInvisibleEntities, LeaveTheDrawOrderOfEveryStore) {
    using namespace LoadUnit;
    TempDir dir;
    Model m;
    const std::string blocks = Section(
        "BLOCKS",
        Pairs({{"0", "BLOCK"}, {"2", "B"}, {"70", "0"}, {"10", "0"}, {"20", "0"},
               {"0", "CIRCLE"}, {"8", "0"}, {"40", "5"},
               {"0", "LWPOLYLINE"}, {"8", "0"}, {"60", "1"}, {"90", "4"}, {"70", "1"},
               {"10", "0"}, {"20", "0"}, {"10", "1"}, {"20", "0"}, {"10", "1"}, {"20", "1"}, {"10", "0"}, {"20", "1"},
               // Counted only when displayed, its block's end ending it.
               {"0", "WIPEOUT"}, {"8", "0"}, {"60", "1"},
               {"0", "ENDBLK"},
               {"0", "BLOCK"}, {"2", "C"}, {"70", "0"},
               {"0", "WIPEOUT"}, {"8", "0"},
               {"0", "ENDBLK"}}));
    const std::string entities = Section(
        "ENTITIES",
        Pairs({{"0", "LINE"}, {"8", "0"}, {"11", "1"},
               {"0", "LINE"}, {"8", "0"}, {"60", "1"}, {"11", "2"},
               // A reference not displayed takes its attributes with it.
               {"0", "INSERT"}, {"60", "1"}, {"2", "B"}, {"66", "1"},
               {"0", "ATTRIB"}, {"2", "T"}, {"1", "gone"},
               {"0", "SEQEND"},
               // One displayed keeps those not marked.
               {"0", "INSERT"}, {"2", "B"}, {"66", "1"},
               {"0", "ATTRIB"}, {"60", "1"}, {"2", "T"}, {"1", "hidden"},
               {"0", "ATTRIB"}, {"2", "U"}, {"1", "shown"},
               {"0", "SEQEND"},
               // Values other than 1 draw the entity.
               {"0", "CIRCLE"}, {"60", "0"}, {"40", "1"},
               {"0", "CIRCLE"}, {"60", "2"}, {"40", "2"},
               // Paper space, reference and attribute alike.
               {"0", "LINE"}, {"67", "1"}, {"60", "1"}, {"11", "3"},
               {"0", "INSERT"}, {"67", "1"}, {"60", "1"}, {"2", "B"}, {"66", "1"},
               {"0", "ATTRIB"}, {"67", "1"}, {"2", "T"}, {"1", "gone"},
               {"0", "SEQEND"},
               {"0", "LINE"}, {"67", "1"}, {"11", "4"},
               // The common part's 60 counts; a kind's own part may use the
               // code otherwise.
               {"0", "MULTILEADER"}, {"100", "AcDbEntity"}, {"8", "0"}, {"60", "1"}, {"100", "AcDbMLeader"},
               {"0", "MULTILEADER"}, {"100", "AcDbEntity"}, {"8", "0"}, {"100", "AcDbMLeader"}, {"60", "1"},
               {"0", "WIPEOUT"}, {"60", "1"}, {"8", "0"},
               {"0", "WIPEOUT"}, {"8", "0"}, {"60", "1"}}));
    ASSERT_TRUE(m.LoadDXF(dir.Write("e.dxf", blocks + entities + Pairs({{"0", "EOF"}})), dir.path() / "e.jww"));

    const TDXFEntityInfoField& e = m.EntityInfo;
    // Paper-space entries stay complemented in model space (their copies are
    // block 0's); the last WIPEOUT ends with its section.
    const std::vector<Entry> model{{ekLine, 0},   {ekInsert, 1}, {ekAttrib, 2}, {ekCircle, 0},
                                   {ekCircle, 1}, {~ekLine, 2},  {~ekInsert, 2}, {~ekAttrib, 3},
                                   {~ekLine, 3}};
    EXPECT_EQ(Order(e), model);
    EXPECT_EQ(e.eLine.size(), 4u);  // the records stay
    EXPECT_EQ(e.eAText.size(), 4u);
    EXPECT_EQ(Counted(e, u"MULTILEADER"), 1);
    EXPECT_EQ(Counted(e, u"WIPEOUT"), 0);

    const auto& b = m.BlockInfo.Block;
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(Order(b[0].mem), (std::vector<Entry>{{ekLine, 1}}));
    EXPECT_EQ(b[2].nam, u"B");
    EXPECT_EQ(Order(b[2].mem), (std::vector<Entry>{{ekCircle, 0}}));
    EXPECT_EQ(b[2].mem.eLPoly.size(), 1u);
    EXPECT_EQ(Counted(b[2].mem, u"WIPEOUT"), 0);
    EXPECT_EQ(Counted(b[3].mem, u"WIPEOUT"), 1);
}
