#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "dxfread/tests/DxfTestSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::TempDir;

namespace {

std::string Section(const std::string& name, const std::string& body = "") {
    return Pairs({{"0", "SECTION"}, {"2", name}}) + body + Pairs({{"0", "ENDSEC"}});
}

struct Bounds {
    int hs, he, cs, ce, ts, te, bs, be, es, ee, os, oe;
};

Bounds Locate(Model& m) {
    m.GetHeaderInfo();
    m.FindClassSection();
    m.FindTableSection();
    m.FindBlockSection();
    m.FindEntitySection();
    m.FindObjectSection();
    return {m.HeaderInfoStart, m.HeaderInfoEnd, m.ClassInfoStart, m.ClassInfoEnd,
            m.TableInfoStart,  m.TableInfoEnd,  m.BlockInfoStart, m.BlockInfoEnd,
            m.EntityInfoStart, m.EntityInfoEnd, m.ObjectInfoStart, m.ObjectInfoEnd};
}

}  // namespace

TEST(DxfSections, HeaderPairsAreKeptRaw) {
    const std::string file =
        Section("HEADER", Pairs({{"9", "$ACADVER"}, {"1", "AC1015"}, {"9", "$DIMSTYLE"},
                                 {"2", " Standard "}, {"  70", "3"}, {"0", "IGNORED"}})) +
        Pairs({{"0", "EOF"}});
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
    m.GetHeaderInfo();
    EXPECT_EQ(m.HeaderInfoStart, 4);
    EXPECT_EQ(m.HeaderInfoEnd, 16);
    ASSERT_EQ(m.HeaderInfo.size(), 5u);
    EXPECT_EQ(m.HeaderInfo[0].grp, 9);
    EXPECT_EQ(m.HeaderInfo[1].dat, u"AC1015");
    EXPECT_EQ(m.HeaderInfo[3].grp, 2);
    EXPECT_EQ(m.HeaderInfo[3].dat, u" Standard ");  // as read, blanks kept
    EXPECT_EQ(m.HeaderInfo[4].grp, 70);             // leading blanks of a code line are fine
}

// A code line padded with blanks on either side reads as its number: a
// real drawing writes "  2 " before "ENTITIES", and reading it as group 0
// lost the whole section. A code line that is no number is counted, with the
// first one's line, up to the file's EOF: what trails it is no part of it.
TEST(DxfSections, CodeLinesReadWithoutTheirBlanksAndTheRestAreCounted) {
    const std::string file = Pairs({{"0", "SECTION"}, {"  2 ", "ENTITIES"}, {" 0 ", "LINE"}, {"8", "0"},
                                    {"10 ", "1"}, {"20", "2"}, {"11", "3"}, {"21  ", "4"}, {"8O", "0"},
                                    {"0", "LINE"}, {"8", "0"}, {"", "junk"}, {"10", "5"}, {"11", "6"},
                                    {"0", "ENDSEC"}, {"0", "EOF"}, {"ignore", "invalid"}, {"data", "beyond"}});
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.LoadDXF(dir.Write("a.dxf", file), dir.path() / "a.jww"));
    ASSERT_EQ(m.EntityInfo.eLine.size(), 2u);
    EXPECT_EQ(m.EntityInfo.eLine[0].p1.x, 1);
    EXPECT_EQ(m.EntityInfo.eLine[0].p1.y, 2);
    EXPECT_EQ(m.EntityInfo.eLine[0].p2.y, 4);
    EXPECT_EQ(m.CodeLinesNotNumbers(), 2);  // "8O" (line 17) and the empty one, not those past EOF
    EXPECT_EQ(m.FirstCodeLineNotNumber(), 17);
}

// A group code is a decimal number: the hexadecimal forms the integer
// reader takes elsewhere ("$A", "0x0A", "x1") and digits split by a blank
// are no code, counted with the first one's line; so is a number outside
// the codes DXF has (65546 is 10 past 16 bits, and was passed over
// unsaid). A pair of two blank lines
// (real files leave two such pairs before an ENDSEC) holds nothing: it
// neither ends the entity it stands in nor counts.
TEST(DxfSections, CodeLinesAreDecimalAndBlankPairsHoldNothing) {
    for (const std::string codeLine : {" x1", "0x0A", "$A", " 4 0", "1e1", "65546", "1072", "-1", " 99999999999"}) {
        SCOPED_TRACE(codeLine);
        const std::string file = Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "LINE"}, {"8", "0"},
                                        {"10", "1"}, {"20", "2"}, {codeLine, "9"}, {"11", "3"}, {"21", "4"},
                                        {"0", "ENDSEC"}, {"0", "EOF"}});
        TempDir dir;
        Model m;
        ASSERT_TRUE(m.LoadDXF(dir.Write("a.dxf", file), dir.path() / "a.jww"));
        EXPECT_EQ(m.CodeLinesNotNumbers(), 1);
        EXPECT_EQ(m.FirstCodeLineNotNumber(), 13);
    }
    // Signs and blanks are a code's own.
    const std::string signed_ = Pairs({{"0", "SECTION"}, {"+2", "ENTITIES"}, {"0", "LINE"}, {" +10 ", "7"},
                                       {"1071", "1"}, {"-0", "ENDSEC"}, {"0", "EOF"}});
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.LoadDXF(dir.Write("s.dxf", signed_), dir.path() / "s.jww"));
    ASSERT_EQ(m.EntityInfo.eLine.size(), 1u);
    EXPECT_EQ(m.EntityInfo.eLine[0].p1.x, 7);
    EXPECT_EQ(m.CodeLinesNotNumbers(), 0);

    const std::string blanks = Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "LINE"}, {"8", "0"},
                                      {"10", "1"}, {"", ""}, {"20", "2"}, {"  ", " "}, {"11", "3"}, {"21", "4"},
                                      {"", ""}, {"", ""}, {"0", "ENDSEC"}, {"0", "EOF"}});
    Model b;
    ASSERT_TRUE(b.LoadDXF(dir.Write("b.dxf", blanks), dir.path() / "b.jww"));
    ASSERT_EQ(b.EntityInfo.eLine.size(), 1u);
    EXPECT_EQ(b.EntityInfo.eLine[0].p1.y, 2);
    EXPECT_EQ(b.EntityInfo.eLine[0].p2.y, 4);
    EXPECT_EQ(b.CodeLinesNotNumbers(), 0);
}

TEST(DxfSections, AFileOfNumbersOnlyCountsNoCodeLine) {
    const std::string file = Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "ENDSEC"}, {"0", "EOF"}});
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.LoadDXF(dir.Write("a.dxf", file), dir.path() / "a.jww"));
    EXPECT_EQ(m.CodeLinesNotNumbers(), 0);
    EXPECT_EQ(m.FirstCodeLineNotNumber(), 0);
}

TEST(DxfSections, SectionsInOrderAndKeywordsCleaned) {
    const std::string file = Section("HEADER") + Section("CLASSES") + Section("TABLES") +
                             Section("BLOCKS") +
                             Pairs({{"0", " section "}, {"999", "comment"}, {"2", "entities"}}) +
                             Pairs({{"0", "LINE"}, {"0", "ENDSEC"}}) + Section("OBJECTS") +
                             Pairs({{"0", "EOF"}});
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
    const Bounds b = Locate(m);
    EXPECT_EQ(b.hs, 4);
    EXPECT_EQ(b.he, 4);
    EXPECT_EQ(b.cs, 10);
    EXPECT_EQ(b.ts, 16);
    EXPECT_EQ(b.bs, 22);
    EXPECT_EQ(b.be, 22);
    // The name pair may come after other pairs of the section.
    EXPECT_EQ(b.es, 30);
    EXPECT_EQ(b.ee, 32);
    EXPECT_EQ(b.os, 38);
    EXPECT_EQ(b.oe, 38);
}

TEST(DxfSections, SectionBeforeAnEarlierLocatedOneIsAbsent) {
    // TABLES after BLOCKS and ENTITIES: TABLES is found, the two others are
    // looked for only after it and are absent.
    const std::string file = Section("HEADER") + Section("BLOCKS") + Section("ENTITIES") +
                             Section("TABLES") + Pairs({{"0", "EOF"}});
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
    const Bounds b = Locate(m);
    EXPECT_EQ(b.ts, 22);
    EXPECT_EQ(b.bs, -1);
    EXPECT_EQ(b.be, -1);
    EXPECT_EQ(b.es, -1);
    EXPECT_EQ(b.ee, -1);
}

TEST(DxfSections, NamePairInsideASectionDoesNotRestartIt) {
    // A layer named TABLES inside TABLES keeps the section's start.
    const std::string file =
        Section("TABLES", Pairs({{"0", "TABLE"}, {"2", "LAYER"}, {"0", "LAYER"}, {"2", "TABLES"},
                                 {"0", "ENDTAB"}}));
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
    EXPECT_EQ(Locate(m).ts, 4);
}

TEST(DxfSections, TruncatedSectionEndsAtTheLastWholePair) {
    // A file cut inside ENTITIES: the section keeps what came before the cut;
    // the half-written last line stays dropped.
    const std::string body = Pairs({{"0", "LINE"}, {"8", "0"}, {"0", "CIRCLE"}});
    for (const char* tail : {"", "40\r\n", "40\r\n1."}) {
        const std::string file = Section("HEADER") + Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}}) + body + tail;
        TempDir dir;
        Model m;
        ASSERT_TRUE(m.ReadDXFFile(dir.Write("a.dxf", file)));
        const Bounds b = Locate(m);
        EXPECT_EQ(b.es, 10);
        EXPECT_EQ(b.ee, 16) << "tail " << tail;
    }
    // The same for an unclosed HEADER.
    TempDir dir;
    Model m;
    ASSERT_TRUE(m.ReadDXFFile(dir.Write("h.dxf", Pairs({{"0", "SECTION"}, {"2", "HEADER"}, {"9", "$X"}, {"1", "v"}}))));
    m.GetHeaderInfo();
    EXPECT_EQ(m.HeaderInfoEnd, 8);
    EXPECT_EQ(m.HeaderInfo.size(), 2u);
}

// A file that ends inside any section, wherever the cut falls, was cut
// short; one whose last section is closed is whole, EOF or not.
TEST(DxfSections, AFileEndingInsideASectionIsCutShort) {
    const std::string header = Section("HEADER", Pairs({{"9", "$ACADVER"}, {"1", "AC1015"}}));
    const std::string tables =
        Section("TABLES", Pairs({{"0", "TABLE"}, {"2", "LAYER"}, {"0", "LAYER"}, {"2", "A"}, {"0", "ENDTAB"}}));
    const std::string blocks = Section("BLOCKS", Pairs({{"0", "BLOCK"}, {"2", "B"}, {"0", "LINE"}, {"0", "ENDBLK"}}));
    const std::string entities = Section("ENTITIES", Pairs({{"0", "LINE"}, {"10", "1"}, {"11", "2"}}));
    const std::string objects = Section("OBJECTS", Pairs({{"0", "DICTIONARY"}, {"3", "ACAD_LAYOUT"}}));
    const std::string whole = header + tables + blocks + entities + objects;
    struct Case {
        std::string file;
        bool cut;
    };
    const Case cases[] = {
        {whole + Pairs({{"0", "EOF"}}), false},
        {whole, false},
        {header + tables + blocks + entities, false},  // sections may be missing
        {header + tables + blocks + Section("ENTITIES", Pairs({{"0", "LINE"}})) + "0\r\nEO", false},
        {whole + "0\r\nSECTION\r\n", true},  // a section opened and nothing more
    };
    auto load = [](const std::string& file) {
        TempDir dir;
        Model m;
        const bool ok = m.LoadDXF(dir.Write("c.dxf", file), dir.path() / "c.jww");
        return std::pair<bool, bool>{ok, m.CutShort};
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto [ok, cut] = load(cases[i].file);
        ASSERT_TRUE(ok);
        EXPECT_EQ(cut, cases[i].cut);
    }
    // Cut before every byte of every section's body: cut short each time.
    std::size_t from = 0;
    for (const std::string* s : {&header, &tables, &blocks, &entities, &objects}) {
        const std::size_t body = from + s->find("\n", s->find("\n", s->find("\n", s->find("\n") + 1) + 1) + 1) + 1;
        const std::size_t endsec = from + s->rfind("0\r\nENDSEC");
        for (std::size_t at = body; at < endsec; ++at) {
            SCOPED_TRACE(at);
            const auto [ok, cut] = load(whole.substr(0, at));
            ASSERT_TRUE(ok);
            EXPECT_TRUE(cut);
        }
        from += s->size();
    }
}
