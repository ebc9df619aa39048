/*
 * Feeds small hand-built TABLES sections to LoadDXF and checks the records that end up in
 * TableInfo. Table wraps entries in one table, ReadTables wraps tables in a complete file, writes
 * it to a temporary directory and loads it, and each test then compares fields with the group
 * values it wrote. Besides the plain mapping from group to field, the tests fix the defaults for
 * absent groups, the hexadecimal reading of handles, the limits on announced element counts and
 * the behaviour on odd or cut input. Expected numbers therefore often differ from the text in the
 * file, as handle "10" is 16.
 */
#include <gtest/gtest.h>

#include <string>

#include "dxfread/tests/DxfTestSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::TempDir;

namespace {

// Reads a TABLES section holding `body` (and, for the version rule, a HEADER
// naming `version`) the way LoadDXF does.
void ReadTables(Model& m, const TempDir& dir, const std::string& body, const std::string& version = "") {
    // The HEADER has to come before TABLES and is written only when a version is given, so most
    // tests load a file that has no $ACADVER at all.
    std::string file;
    if (!version.empty()) {
        file += Pairs({{"0", "SECTION"}, {"2", "HEADER"}, {"9", "$ACADVER"}, {"1", version}, {"0", "ENDSEC"}});
    }
    file += Pairs({{"0", "SECTION"}, {"2", "TABLES"}}) + body + Pairs({{"0", "ENDSEC"}, {"0", "EOF"}});
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not
    // the calling test.
    ASSERT_TRUE(m.LoadDXF(dir.Write("t.dxf", file), dir.path() / "t.jww"));
}

// Puts header pairs between the table's name and its first entry, where a table carries its own
// handles. Each entry in entries must bring its own group 0 pair, because none is added here.
std::string Table(const std::string& name, const std::string& entries, const std::string& header = "") {
    return Pairs({{"0", "TABLE"}, {"2", name}}) + header + entries + Pairs({{"0", "ENDTAB"}});
}

}  // namespace

// Three layers cover three cases: one with hardly any groups, to show the defaults; one with the
// optional groups set; and one whose name equals the second's once upper-cased, to show which of
// the two a lookup returns.
TEST(DxfTables, LayersWithDefaultsOffColourAndLookup) {
    TempDir dir;
    Model m;
    ReadTables(m, dir,
               Table("LAYER",
                     Pairs({{"0", "LAYER"}, {"5", "10"}, {"330", "2"}, {"100", "AcDbLayerTableRecord"},
                            {"2", "0"}, {"70", "0"}}) +
                         Pairs({{"0", "LAYER"}, {"5", "1F"}, {"2", "Walls 2"}, {"62", "-5"}, {"6", "Dashed"},
                                {"70", "4"}, {"290", "0"}, {"370", "-3"}, {"390", "F"}, {"420", "16711680"}}) +
                         Pairs({{"0", "LAYER"}, {"2", "walls 2"}, {"62", "3"}}),
                     Pairs({{"5", "2"}, {"330", "0"}, {"100", "AcDbSymbolTable"}, {"70", "3"}})));
    const auto& t = m.TableInfo;
    // The header's groups 5 and 330 belong to the table itself and must not leak into the first
    // layer, whose own handles are 16 and 2.
    EXPECT_EQ(t.Layer_hnd, 2);
    EXPECT_EQ(t.Layer_shnd, 0);
    ASSERT_EQ(t.Layer.size(), 3u);

    const auto& l0 = t.Layer[0];
    // Handles are hexadecimal text, so "10" is 16, and below "1F" is 31 and "F" is 15.
    EXPECT_EQ(l0.hnd, 16);
    EXPECT_EQ(l0.shnd, 2);
    EXPECT_EQ(l0.nam, u"0");
    // This layer has no 62, 6 or 390, so the colour falls back to 7, the line type to CONTINUOUS
    // and phnd to -1.
    EXPECT_EQ(l0.col, 7);
    EXPECT_EQ(l0.ltn, u"CONTINUOUS");
    EXPECT_EQ(l0.phnd, -1);
    EXPECT_FALSE(l0.fcolf);

    const auto& l1 = t.Layer[1];
    EXPECT_EQ(l1.hnd, 31);
    // An entry without group 330 gets -1, which stays distinct from a written handle of 0.
    EXPECT_EQ(l1.shnd, -1);
    EXPECT_EQ(l1.nam, u"WALLS 2");  // upper-cased, blank kept
    EXPECT_EQ(l1.col, -5);          // off
    EXPECT_EQ(l1.ltn, u"Dashed");   // line type as written
    EXPECT_EQ(l1.flag, 4);
    EXPECT_EQ(l1.wid, -3);
    EXPECT_EQ(l1.phnd, 15);
    // The flag tells that group 420 was present. The value alone could not, since 0 is also a
    // valid true colour (black).
    EXPECT_TRUE(l1.fcolf);
    EXPECT_EQ(l1.fcol, 16711680u);
    EXPECT_EQ(l1.rct, 0);

    // Names are matched exactly on the stored upper case; the first of two
    // equal names wins.
    EXPECT_EQ(m.GetLayerIdx(u"WALLS 2"), 1);
    // The lookup does not fold case itself, so a caller has to pass the name already upper-cased.
    EXPECT_EQ(m.GetLayerIdx(u"Walls 2"), -1);
    EXPECT_EQ(m.GetLayerIdx(u"WALLS2"), -1);
    EXPECT_EQ(m.GetLayerIdx(u"0"), 0);
    EXPECT_EQ(m.GetLayerIdx(u""), -1);
}

// Four line types test how group 73 sizes the element list and how group 49 moves through it: a
// full one with surplus pairs, one with too few elements, one with an impossible count and one
// with a negative count.
TEST(DxfTables, LineTypeElements) {
    TempDir dir;
    Model m;
    ReadTables(m, dir,
               Table("LTYPE",
                     Pairs({{"0", "LTYPE"}, {"2", "Dashed"}, {"3", "Dashed __ __ __"}, {"72", "65"}, {"73", "2"},
                            {"74", "9"}, {"40", "1.5"}, {"49", "1.0"}, {"74", "2"}, {"340", "1A"}, {"46", "0.5"},
                            {"50", "30"}, {"44", "0.1"}, {"45", "-0.2"}, {"9", "T x"}, {"49", "-0.5"},
                            {"49", "7"}, {"74", "4"}}) +
                         // An announced count with too few elements: the rest stay zero.
                         Pairs({{"0", "LTYPE"}, {"2", "Short"}, {"73", "3"}, {"49", "2"}}) +
                         // Counts that no file can fill do not size anything.
                         Pairs({{"0", "LTYPE"}, {"2", "Huge"}, {"73", "2000000000"}, {"49", "1"}}) +
                         Pairs({{"0", "LTYPE"}, {"2", "Negative"}, {"73", "-4"}, {"49", "1"}})));
    const auto& lt = m.TableInfo.Ltype;
    ASSERT_EQ(lt.size(), 4u);

    EXPECT_EQ(lt[0].nam, u"Dashed");
    EXPECT_EQ(lt[0].ex, u"Dashed __ __ __");
    EXPECT_EQ(lt[0].pit, 1.5);
    ASSERT_EQ(lt[0].param.size(), 2u);  // a third 49 is dropped
    const auto& e0 = lt[0].param[0];
    EXPECT_EQ(e0.l, 1.0);
    EXPECT_EQ(e0.tp, 2);  // the 74 before the first 49 was ignored
    // Group 340 is a handle as well: "1A" is 26.
    EXPECT_EQ(e0.sh, 26);
    EXPECT_EQ(e0.sc, 0.5);
    EXPECT_EQ(e0.an, 30);
    EXPECT_EQ(e0.org.x, 0.1);
    EXPECT_EQ(e0.org.y, -0.2);
    EXPECT_EQ(e0.ps, u"T x");
    const auto& e1 = lt[0].param[1];
    EXPECT_EQ(e1.l, -0.5);
    // The 74 of value 4 follows the dropped third 49, so it must not overwrite the type of this
    // last kept element.
    EXPECT_EQ(e1.tp, 0);
    // An element that has arrived but brings no 340 or 46 gets -1 and 1.0, unlike the zeros of one
    // that never arrived, as in the next line type.
    EXPECT_EQ(e1.sh, -1);
    EXPECT_EQ(e1.sc, 1.0);

    // The list has the announced size 3 although a single 49 follows, so a consumer can meet
    // elements that are entirely zero.
    ASSERT_EQ(lt[1].param.size(), 3u);
    EXPECT_EQ(lt[1].param[0].l, 2);
    EXPECT_EQ(lt[1].param[2].l, 0);
    EXPECT_EQ(lt[1].param[2].sh, 0);
    EXPECT_EQ(lt[1].param[2].sc, 0);

    // Only eight pairs follow this count in the file, from its own 49 to EOF, so a claim limited
    // by the remaining pairs stays under 10 instead of reaching two billion.
    EXPECT_LE(lt[2].param.size(), 10u);
    ASSERT_GE(lt[2].param.size(), 1u);
    EXPECT_EQ(lt[2].param[0].l, 1);
    // A negative count gives no elements, and the 49 after it is dropped rather than appended.
    EXPECT_TRUE(lt[3].param.empty());
}

// Every false count may claim at most the pairs after it, and the false
// counts of a section together no more than the section holds: a file of many
// line types that each announce two billion elements stays small in memory.
// A line type after them still gets every element it brings.
TEST(DxfTables, FalseElementCountsTogetherStayWithinTheSection) {
    constexpr int kHostile = 3000;
    std::string entries;
    // Each entry is just two pairs, so the whole section holds a little over 6000 pairs while the
    // counts announce six trillion elements.
    for (int k = 0; k < kHostile; ++k) entries += Pairs({{"0", "LTYPE"}, {"73", "2000000000"}});
    entries += Pairs({{"0", "LTYPE"}, {"2", "Valid"}, {"73", "2"}, {"49", "0.5"}, {"74", "0"}, {"49", "-0.25"}});
    TempDir dir;
    Model m;
    ReadTables(m, dir, Table("LTYPE", entries));
    const auto& lt = m.TableInfo.Ltype;
    // False counts cost an entry its elements, not its place: each one is still listed.
    ASSERT_EQ(lt.size(), kHostile + 1u);
    std::size_t elements = 0;
    for (const auto& l : lt) elements += l.param.size();
    // A pair is a group code line and a value line, hence the division by two.
    const int sectionPairs = (m.TableInfoEnd - m.TableInfoStart) / 2;
    EXPECT_LE(elements, static_cast<std::size_t>(sectionPairs));
    // The valid type comes last on purpose: if the false counts before it used up the allowance,
    // its two elements would be missing here.
    const auto& v = lt.back();
    EXPECT_EQ(v.nam, u"Valid");
    ASSERT_EQ(v.param.size(), 2u);
    EXPECT_EQ(v.param[0].l, 0.5);
    EXPECT_EQ(v.param[1].l, -0.25);
    EXPECT_EQ(v.param[1].sc, 1.0);
}

TEST(DxfTables, DimStyleKeepsEveryOtherPairAsParameter) {
    TempDir dir;
    Model m;
    ReadTables(m, dir,
               Table("DIMSTYLE",
                     Pairs({{"0", "DIMSTYLE"}, {"105", "27"}, {"5", "99"}, {"102", "{ACAD_REACTORS"},
                            {"330", "A"}, {"102", "}"}, {"100", "AcDbDimStyleTableRecord"}, {"2", "ISO-25"},
                            {"70", "0"}, {"41", " 2.5"}, {"40", "10"}, {"1001", "ACAD_DSTYLE_DIMJAG"}})));
    ASSERT_EQ(m.TableInfo.DimStyle.size(), 1u);
    const auto& d = m.TableInfo.DimStyle[0];
    // A dimension style takes its handle from group 105, so "27" gives 39 and the 99 of group 5 is
    // left to the parameters.
    EXPECT_EQ(d.hnd, 39);
    // Group 330 is read as the owner even between the 102 braces, so "A" gives 10.
    EXPECT_EQ(d.shnd, 10);
    EXPECT_EQ(d.nam, u"ISO-25");
    // Parameters keep file order, which the indexes below rely on. Groups 105, 330 and 2 go to
    // fields and do not appear in the list.
    ASSERT_EQ(d.param.size(), 7u);
    EXPECT_EQ(d.param[0].grp, 5);  // group 5 is no handle here
    EXPECT_EQ(d.param[0].dat, u"99");
    EXPECT_EQ(d.param[1].grp, 102);
    EXPECT_EQ(d.param[4].grp, 41);
    // The leading blank survives, so code that uses a parameter as a number has to parse the text
    // itself.
    EXPECT_EQ(d.param[4].dat, u" 2.5");  // raw
    EXPECT_EQ(d.param[6].grp, 1001);
}

// The same names are written as different bytes for each version and must decode to the same text,
// which shows that $ACADVER selects the decoding.
TEST(DxfTables, StylesAndJapaneseNamesInBothEncodings) {
    // 図面 and 壁 as the file's own bytes: CP932 below AC1021, UTF-8 from it.
    struct Case {
        std::string version;
        std::string layer;
        std::string style;
    };
    const Case cases[] = {
        {"AC1015", "\x90\x7d\x96\xca", "\x95\xc7"},
        {"AC1021", "\xe5\x9b\xb3\xe9\x9d\xa2", "\xe5\xa3\x81"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Model m;
        // The "a" appended to the layer name checks that upper-casing still reaches a Latin letter
        // behind the decoded characters: the stored name ends in A.
        ReadTables(m, dir,
                   Table("LAYER", Pairs({{"0", "LAYER"}, {"2", c.layer + "a"}})) +
                       Table("STYLE", Pairs({{"0", "STYLE"}, {"2", c.style}, {"3", "romans.shx"},
                                             {"4", "extfont.shx"}, {"70", "0"}, {"71", "2"}, {"40", "0"},
                                             {"50", "15"}, {"42", "2.5"}}) +
                                          Pairs({{"0", "STYLE"}, {"2", "Wide"}, {"41", "0.8"}, {"40", "3"}})),
                   c.version);
        ASSERT_EQ(m.TableInfo.Layer.size(), 1u) << c.version;
        EXPECT_EQ(m.TableInfo.Layer[0].nam, u"図面A");
        EXPECT_EQ(m.GetLayerIdx(u"図面A"), 0);
        ASSERT_EQ(m.TableInfo.Style.size(), 2u);
        const auto& s = m.TableInfo.Style[0];
        EXPECT_EQ(s.nam, u"壁");
        EXPECT_EQ(s.fo1, u"romans.shx");
        EXPECT_EQ(s.fo2, u"extfont.shx");
        EXPECT_EQ(s.flam, 2);
        EXPECT_EQ(s.mwa, 1.0);  // no group 41
        EXPECT_EQ(s.msl, 15);
        EXPECT_EQ(s.mhl, 2.5);
        EXPECT_EQ(m.TableInfo.Style[1].mwa, 0.8);
        EXPECT_EQ(m.TableInfo.Style[1].mh, 3);
    }
}

// Checks the group mapping of five further tables in one load. The same group number can mean
// different things in different tables, so each has its own expectations: 41 lands in dw for a
// view but in va for a viewport.
TEST(DxfTables, AppidBlockRecordUcsViewAndVport) {
    TempDir dir;
    Model m;
    ReadTables(
        m, dir,
        Table("APPID", Pairs({{"0", "APPID"}, {"5", "12"}, {"330", "9"}, {"2", "ACAD"}, {"70", "1"}})) +
            Table("BLOCK_RECORD", Pairs({{"0", "BLOCK_RECORD"}, {"5", "1F"}, {"330", "1"}, {"2", "*Model_Space"},
                                         {"340", "22"}, {"70", "4"}, {"280", "1"}, {"281", "0"}})) +
            Table("UCS", Pairs({{"0", "UCS"}, {"2", "U1"}, {"70", "0"}, {"10", "1"}, {"20", "2"}, {"30", "3"},
                                {"11", "1"}, {"21", "0"}, {"31", "0"}, {"12", "0"}, {"22", "1"}, {"32", "0"},
                                {"71", "2"}, {"13", "4"}, {"23", "5"}, {"33", "6"}, {"146", "7.5"}})) +
            Table("VIEW", Pairs({{"0", "VIEW"}, {"2", "V"}, {"40", "10"}, {"10", "1"}, {"20", "2"},
                                 {"41", "20"}, {"11", "0"}, {"21", "0"}, {"31", "1"}, {"12", "3"}, {"22", "4"},
                                 {"32", "5"}, {"42", "50"}, {"43", "1"}, {"44", "2"}, {"50", "45"},
                                 {"71", "1"}, {"281", "2"}, {"72", "1"}, {"79", "3"}, {"345", "AA"},
                                 {"346", "BB"}, {"110", "1"}, {"120", "2"}, {"130", "3"}, {"111", "4"},
                                 {"121", "5"}, {"131", "6"}, {"112", "7"}, {"122", "8"}, {"132", "9"},
                                 {"146", "10"}})) +
            Table("VPORT",
                  Pairs({{"0", "VPORT"}, {"2", "*Active"}, {"70", "0"}, {"10", "0"}, {"20", "0"}, {"11", "1"},
                         {"21", "1"}, {"12", "100"}, {"22", "50"}, {"13", "0.5"}, {"23", "0.25"}, {"14", "10"},
                         {"24", "10"}, {"15", "5"}, {"25", "5"}, {"16", "0"}, {"26", "0"}, {"36", "1"},
                         {"17", "1"}, {"27", "2"}, {"37", "3"}, {"40", "300"}, {"41", "1.8"}, {"42", "50"},
                         {"43", "0"}, {"44", "0"}, {"50", "0"}, {"51", "0"}, {"71", "16"}, {"72", "1000"},
                         {"73", "1"}, {"74", "3"}, {"75", "1"}, {"76", "1"}, {"77", "0"}, {"78", "2"},
                         {"281", "0"}, {"65", "1"}, {"110", "1"}, {"121", "1"}, {"132", "1"},
                         {"345", "0"}, {"346", "10"}, {"79", "0"}, {"146", "2"}})));
    const auto& t = m.TableInfo;
    ASSERT_EQ(t.Appid.size(), 1u);
    EXPECT_EQ(t.Appid[0].hnd, 0x12);
    EXPECT_EQ(t.Appid[0].shnd, 9);
    EXPECT_EQ(t.Appid[0].nam, u"ACAD");
    EXPECT_EQ(t.Appid[0].flag, 1);
    // A table without handles in its header.
    EXPECT_EQ(t.Appid_hnd, -1);
    // A table that was read without handles leaves -1, whereas Layer_hnd stays 0 when the file has
    // no TABLES section, as the last test shows.
    EXPECT_EQ(t.Appid_shnd, -1);

    ASSERT_EQ(t.BlockRec.size(), 1u);
    EXPECT_EQ(t.BlockRec[0].nam, u"*Model_Space");
    EXPECT_EQ(t.BlockRec[0].lhnd, 0x22);
    EXPECT_EQ(t.BlockRec[0].c70, 4);
    EXPECT_EQ(t.BlockRec[0].c280, 1);

    ASSERT_EQ(t.Ucs.size(), 1u);
    const auto& u = t.Ucs[0];
    EXPECT_EQ(u.org.z, 3);
    EXPECT_EQ(u.xax.x, 1);
    EXPECT_EQ(u.yax.y, 1);
    EXPECT_EQ(u.tp, 2);
    // Groups 13, 23 and 33 come after the 71 of value 2 and fill tpo, separate from the origin
    // read from 10, 20 and 30.
    EXPECT_EQ(u.tpo.x, 4);
    EXPECT_EQ(u.tpo.z, 6);
    EXPECT_EQ(u.h, 7.5);
    EXPECT_EQ(u.hnd, -1);

    ASSERT_EQ(t.View.size(), 1u);
    const auto& v = t.View[0];
    EXPECT_EQ(v.dh, 10);
    EXPECT_EQ(v.dw, 20);
    EXPECT_EQ(v.dp.x, 1);
    EXPECT_EQ(v.dp.y, 2);
    EXPECT_EQ(v.td.z, 1);
    EXPECT_EQ(v.tp.z, 5);
    EXPECT_EQ(v.ll, 50);
    EXPECT_EQ(v.d2, 2);
    EXPECT_EQ(v.an, 45);
    EXPECT_EQ(v.flav, 1);
    EXPECT_EQ(v.flal, 2);
    EXPECT_EQ(v.flau, 1);
    EXPECT_EQ(v.flat, 3);
    EXPECT_EQ(v.uhnd1, 0xAA);
    EXPECT_EQ(v.uhnd2, 0xBB);
    // The nine values 1 to 9 run through uo, ux and uy in order, so a swapped axis or coordinate
    // shows at once: 130 is 3, 121 is 5 and 112 is 7.
    EXPECT_EQ(v.uo.z, 3);
    EXPECT_EQ(v.ux.y, 5);
    EXPECT_EQ(v.uy.x, 7);
    EXPECT_EQ(v.uh, 10);

    ASSERT_EQ(t.Vport.size(), 1u);
    const auto& p = t.Vport[0];
    EXPECT_EQ(p.nam, u"*Active");
    EXPECT_EQ(p.v2.x, 1);
    EXPECT_EQ(p.dp.x, 100);
    EXPECT_EQ(p.dp.y, 50);
    EXPECT_EQ(p.sp.y, 0.25);
    EXPECT_EQ(p.sd.x, 10);
    EXPECT_EQ(p.gd.y, 5);
    EXPECT_EQ(p.td.z, 1);
    EXPECT_EQ(p.tp.y, 2);
    EXPECT_EQ(p.dh, 300);
    EXPECT_EQ(p.va, 1.8);
    EXPECT_EQ(p.flav, 16);
    EXPECT_EQ(p.cs, 1000);
    EXPECT_EQ(p.hz, 1);
    EXPECT_EQ(p.ui, 3);
    EXPECT_EQ(p.so, 1);
    EXPECT_EQ(p.go, 1);
    EXPECT_EQ(p.st, 0);
    EXPECT_EQ(p.sz, 2);
    // For a viewport flau comes from group 65, while for a view it comes from 72, which here goes
    // to cs.
    EXPECT_EQ(p.flau, 1);
    // Only one coordinate of each of these three is written, a different one each time: 110, 121
    // and 132. Each must be stored without its companions.
    EXPECT_EQ(p.uo.x, 1);
    EXPECT_EQ(p.ux.y, 1);
    EXPECT_EQ(p.uy.z, 1);
    EXPECT_EQ(p.uhnd1, 0);
    // Read as hexadecimal, "10" is 16.
    EXPECT_EQ(p.uhnd2, 16);
    EXPECT_EQ(p.uh, 2);
}

TEST(DxfTables, TableWalkRules) {
    TempDir dir;
    Model m;
    ReadTables(m, dir,
               // Two LAYER tables: both read into the same list.
               Table("LAYER", Pairs({{"0", "LAYER"}, {"2", "A"}})) +
                   // An unknown table whose entry holds a table name starts that table there.
                   Table("ZOO", Pairs({{"0", "ZOO"}, {"2", "LAYER"}, {"0", "LAYER"}, {"2", "B"}})) +
                   Table(" layer ", Pairs({{"0", "layer"}, {"2", "C"}})) +
                   // A pair before the first entry is ignored.
                   Table("STYLE", Pairs({{"0", "STYLE"}, {"2", "S"}}), Pairs({{"2", "NOT_AN_ENTRY"}})));
    ASSERT_EQ(m.TableInfo.Layer.size(), 3u);
    EXPECT_EQ(m.TableInfo.Layer[0].nam, u"A");
    // ZOO is not known as a table, so the walk goes on looking for a name; the 2 in its entry
    // supplies LAYER, and the 0 LAYER after it becomes an ordinary entry.
    EXPECT_EQ(m.TableInfo.Layer[1].nam, u"B");
    // Table names match with blanks around them and in lower case, and so does the lower-case
    // entry marker.
    EXPECT_EQ(m.TableInfo.Layer[2].nam, u"C");
    ASSERT_EQ(m.TableInfo.Style.size(), 1u);
    // The name placed before the first entry neither creates a style nor overwrites the name of S.
    EXPECT_EQ(m.TableInfo.Style[0].nam, u"S");
}

// Neither a file without TABLES nor one that ends in the middle of a value makes LoadDXF fail.
// Each case uses its own model, so nothing from the first load can be mistaken for a result of the
// second.
TEST(DxfTables, MissingOrTruncatedTablesSection) {
    TempDir dir;
    {
        Model m;
        ASSERT_TRUE(m.LoadDXF(dir.Write("none.dxf", Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "ENDSEC"}})),
                              dir.path() / "o.jww"));
        EXPECT_TRUE(m.TableInfo.Layer.empty());
        EXPECT_EQ(m.TableInfo.Layer_hnd, 0);
    }
    {
        // Cut inside the second layer: the first is kept, and the second
        // keeps what came before the cut.
        Model m;
        // The text stops after a lone minus sign, with no line end, ENDTAB, ENDSEC or EOF.
        const std::string file = Pairs({{"0", "SECTION"}, {"2", "TABLES"}, {"0", "TABLE"}, {"2", "LAYER"},
                                         {"0", "LAYER"}, {"2", "ONE"}, {"0", "LAYER"}, {"2", "TWO"}}) +
                                 "62\r\n-";
        ASSERT_TRUE(m.LoadDXF(dir.Write("cut.dxf", file), dir.path() / "o.jww"));
        ASSERT_EQ(m.TableInfo.Layer.size(), 2u);
        EXPECT_EQ(m.TableInfo.Layer[1].nam, u"TWO");
        // The cut value "-" gives no colour, so the default 7 stands.
        EXPECT_EQ(m.TableInfo.Layer[1].col, 7);
    }
}
