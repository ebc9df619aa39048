/*
 * Builds small models, saves each as DXF text and checks the records that come back. NewModel
 * replaces the global model and fills in the default tables; a test adds its entities, SavePairs
 * writes the file and splits it into code/value pairs, and SectionRecords and RecordsNamed narrow
 * those down to the records compared. Values are compared as text, so padding and decimals count
 * as well as the number. Anything that should appear in a file must be added before SavePairs is
 * called. Loops over ver put the number in the file name, because the files of one test share a
 * folder and are checked together at its end.
 */
#include <gtest/gtest.h>

#include "common/Encoding.h"
#include "dxfwrite/tests/SaveDXFTestSupport.h"

using namespace SaveTest;

namespace {

using SaveDXFRecords = DxfFileTest;

long long Hex(const std::string& s) { return std::stoll(s, nullptr, 16); }

std::string Sjis(const std::u16string& s) { return StrToSjisBytes(s); }

}  // namespace

TEST_F(SaveDXFRecords, FirstHandleIsEightWithTwoLayoutsInEveryVersion) {
    for (int ver = 0; ver <= 2; ++ver) {
        TDXFmodel& m = NewModel(ver);
        m.AddLine(0, 0, 1, 0, 0, 0, 0, 1, 1);
        const auto pairs = SavePairs("h" + std::to_string(ver) + ".dxf");
        // The section name stays set from one SECTION line to the next, so each pair can be judged
        // by the section it stands in. The header is passed over because its $HANDSEED value also
        // has code 5 but is no record's handle.
        std::string first, section;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const DxfLinePair& p = pairs[i];
            if (p.code == 0 && p.value == "SECTION") section = pairs[i + 1].value;
            // R12 tables hold no handles (their DIMSTYLE 5 is a block name).
            if (section == "HEADER" || (ver == 0 && section == "TABLES")) continue;
            if (p.code == 5) {
                first = p.value;
                break;
            }
        }
        EXPECT_EQ(first, "8") << ver;
        const auto blocks = SectionRecords(pairs, "BLOCKS");
        if (ver == 0) {
            EXPECT_EQ(blocks[0].Get(5), "8");  // R12: no handles in its tables
        }
    }
}

// With Ltn at 4 the file holds model space and four paper spaces. Both ends of each link matter:
// the block record names its layout in code 340, and the layout must carry that same handle in
// code 5. The layouts take handles 2 to 6 in block order.
TEST_F(SaveDXFRecords, FurtherPaperSpacesPointAtTheirLayouts) {
    TDXFmodel& m = NewModel(1);
    m.Ltn = 4;
    const auto pairs = SavePairs("ltn4.dxf");
    const auto recs = RecordsNamed(SectionRecords(pairs, "TABLES"), "BLOCK_RECORD");
    const std::vector<std::pair<std::string, std::string>> want = {
        {"*Model_Space", "2"}, {"*Paper_Space", "3"}, {"*Paper_Space0", "4"}, {"*Paper_Space1", "5"}, {"*Paper_Space2", "6"}};
    // Further block records may follow, so just the leading five are compared, in order.
    ASSERT_GE(recs.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(recs[i].Get(2), want[i].first);
        EXPECT_EQ(recs[i].Get(340), want[i].second);
    }
    const auto layouts = RecordsNamed(SectionRecords(pairs, "OBJECTS"), "LAYOUT");
    ASSERT_EQ(layouts.size(), 5u);
    // The fifth layout has handle 6, the value that the *Paper_Space2 block record gives in its
    // 340 pair above.
    EXPECT_EQ(layouts[4].Get(5), "6");
    // A LAYOUT record has two code 1 values, first the page setup name and then the layout's own
    // name, hence the index 1.
    EXPECT_EQ(layouts[4].Get(1, 1), Sjis(u"レイアウト4"));
}

// The DIMSTYLE table header lists its records' handles before those records are written, so the
// writer has to know them in advance. The test reads the handles from the header and compares them
// with what the records then carry.
TEST_F(SaveDXFRecords, DimStyleTableNamesTheHandlesItsRecordsTake) {
    for (int ver = 1; ver <= 2; ++ver) {
        NewModel(ver);
        const auto pairs = SavePairs("d" + std::to_string(ver) + ".dxf");
        std::string tableFirst, tableSecond, standard;
        for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
            // The value before must be TABLE, which tells the table's own header from other pairs
            // that hold the text DIMSTYLE.
            if (pairs[i].code == 2 && pairs[i].value == "DIMSTYLE" && pairs[i - 1].value == "TABLE") {
                // The header ends at the next code 0. Its first 340 goes to tableFirst and a later
                // one to tableSecond.
                for (std::size_t j = i; j < pairs.size() && pairs[j].code != 0; ++j)
                    if (pairs[j].code == 340) (tableFirst.empty() ? tableFirst : tableSecond) = pairs[j].value;
            }
        }
        for (const DxfRecord& r : RecordsNamed(SectionRecords(pairs, "TABLES"), "STYLE"))
            if (r.Get(2) == "Standard") standard = r.Get(5);
        const auto ds = RecordsNamed(SectionRecords(pairs, "TABLES"), "DIMSTYLE");
        ASSERT_EQ(ds.size(), 2u);
        // A DIMSTYLE record keeps its handle under code 105, not the usual 5.
        EXPECT_EQ(ds[0].Get(105), tableFirst);
        EXPECT_EQ(ds[1].Get(105), tableSecond);
        EXPECT_EQ(Hex(tableSecond), Hex(tableFirst) + 1);
        // The text style of both is the "Standard" record, not its table.
        ASSERT_NE(standard, "");
        EXPECT_EQ(ds[0].Get(340), standard);
        EXPECT_EQ(ds[1].Get(340), standard);
        EXPECT_EQ(ds[0].Get(2), "ISO-25");
        // Index 2 picks the third 1070 pair of the record; the leading blanks belong to the
        // six-character integer field.
        EXPECT_EQ(ds[1].Get(1070, 2), "   388");
    }
}

// Adds a layer that is switched off, one that is not plotted and one with a Japanese name, then
// checks how each version writes them.
TEST_F(SaveDXFRecords, LayerRecordsPerVersion) {
    for (int ver = 0; ver <= 2; ++ver) {
        TDXFmodel& m = NewModel(ver);
        m.AddLayer(u"hidden", 7, 1, 0, false, true);
        m.AddLayer(u"noplot", 3, 1, 35, true, false);
        m.AddLayer(u"壁", 1, 1, 0, true, true);
        const auto layers = RecordsNamed(SectionRecords(SavePairs("l" + std::to_string(ver) + ".dxf"), "TABLES"), "LAYER");
        // Four default layers come first, so the three added here sit at indices 4, 5 and 6.
        ASSERT_EQ(layers.size(), 7u);
        const DxfRecord& hidden = layers[4];
        const DxfRecord& noplot = layers[5];
        EXPECT_EQ(hidden.Get(2), "hidden");  // never upper-cased
        // A layer that is off is written with its colour negated: colour 7 becomes -7, padded to
        // six characters.
        EXPECT_EQ(hidden.Get(62), "    -7");
        EXPECT_EQ(hidden.Get(6), ver == 0 ? "CONTINUOUS" : "Continuous");
        if (ver == 0) {
            // R12 defines no plot flag, lineweight or plot style on a layer.
            for (const DxfRecord& l : layers) {
                // Counts cannot be negative, so a sum of 0 means that none of the three codes
                // occurs.
                EXPECT_EQ(l.Count(290) + l.Count(370) + l.Count(390), 0);
            }
        } else {
            // Width 0 stands for the default lineweight, which DXF writes as -3; a real width such
            // as the 35 of noplot is written as it is.
            EXPECT_EQ(hidden.Get(370), "    -3");
            // The plot flag appears just where plotting is off. The hidden layer still plots, so
            // it has no 290 pair, while noplot has one with 0.
            EXPECT_EQ(hidden.Get(290), "<none>");
            EXPECT_EQ(noplot.Get(290), "     0");
            EXPECT_EQ(noplot.Get(370), "    35");
            EXPECT_EQ(noplot.Get(390), "1");
        }
        // One kanji: two CP932 bytes, or three UTF-8 bytes in R2007.
        EXPECT_EQ(layers[6].Get(2), ver == 2 ? "\xE5\xA3\x81" : "\x95\xC7");
    }
}

TEST_F(SaveDXFRecords, StyleRecordsAndTheirFontData) {
    for (int ver = 0; ver <= 1; ++ver) {
        TDXFmodel& m = NewModel(ver);
        // The default styles are removed so that the three added below are the whole table, at
        // indices 0 to 2.
        m.msts.clear();
        m.AddStyle(u"Standard", u"txt.shx", u"", 0, 1, 0, 2.5, false);
        m.AddStyle(u"Annotative", u"ＭＳ ゴシック.ttf", u"", 0, 1, 0, 2.5, false);
        m.AddStyle(u"JW", u"ＭＳ 明朝.TTF", u"", 0, 0.8, 15, 3, true);
        const auto st = RecordsNamed(SectionRecords(SavePairs("s" + std::to_string(ver) + ".dxf"), "TABLES"), "STYLE");
        ASSERT_EQ(st.size(), 3u);
        EXPECT_EQ(st[0].Count(1001), 0);
        // A TrueType style names its font in extended data, with the file extension cut off. The
        // JW style below has .TTF in capitals, so the extension must be recognised in either case.
        EXPECT_EQ(st[1].Get(1000), Sjis(u"ＭＳ ゴシック"));
        EXPECT_EQ(st[1].Get(1071), "    32817");
        // Index 1 asks for a second application name in the extended data. R12 must not have it,
        // while the newer version marks the style with AcadAnnotative.
        EXPECT_EQ(st[1].Get(1001, 1), ver == 0 ? "<none>" : "AcadAnnotative");
        EXPECT_EQ(st[2].Get(1000), Sjis(u"ＭＳ 明朝"));
        // Flag 4 marks vertical text and comes from the last argument of AddStyle, which is true
        // for this style alone.
        EXPECT_EQ(st[2].Get(70), "     4");
        EXPECT_EQ(st[2].Get(41), "0.8");
        EXPECT_EQ(st[2].Get(2), ver == 0 ? "JW" : "JW");
        EXPECT_EQ(st[0].Get(3), ver == 0 ? "TXT.SHX" : "txt.shx");
    }
}

TEST_F(SaveDXFRecords, R2007ViewportRecordNamesNoVisualStyle) {
    NewModel(2);
    const auto vp = RecordsNamed(SectionRecords(SavePairs("v.dxf"), "TABLES"), "VPORT");
    ASSERT_EQ(vp.size(), 1u);
    EXPECT_EQ(vp[0].Count(348), 0);
    EXPECT_EQ(vp[0].Get(421), "  3355443");
    // Real values are rounded to 14 decimals; 99/70 is 1.414285714285714..., which gives this
    // text.
    EXPECT_EQ(vp[0].Get(41), "1.41428571428571");
}

// ---- Entities ----

TEST_F(SaveDXFRecords, ArcsInEitherDirectionAndFullEllipses) {
    for (int ver = 0; ver <= 1; ++ver) {
        TDXFmodel& m = NewModel(ver);
        // The last three numbers are start angle, sweep and tilt. From 350 a sweep of 20 ends at
        // 370, which is 10. The next arc starts at 10 and sweeps -20 to -10, which is 350. DXF
        // arcs run counterclockwise, so the ends of the second are swapped and both are written as
        // 350 to 10.
        m.AddArc(0, 0, 1, 0, 0, 0, 0, 5, 1, 350, 20, 0);
        m.AddArc(0, 0, 1, 0, 0, 0, 0, 5, 1, 10, -20, 0);
        m.AddArc(0, 0, 1, 0, 0, 1, 2, 10, 0.5, 0, 360, 30);
        const auto ents = SectionRecords(SavePairs("a" + std::to_string(ver) + ".dxf"), "ENTITIES");
        const auto arcs = RecordsNamed(ents, "ARC");
        ASSERT_EQ(arcs.size(), 2u);
        for (const DxfRecord& a : arcs) {
            EXPECT_EQ(a.Get(50), "350.0");
            EXPECT_EQ(a.Get(51), "10.0");
        }
        if (ver == 1) {
            const auto el = RecordsNamed(ents, "ELLIPSE");
            ASSERT_EQ(el.size(), 1u);
            EXPECT_EQ(el[0].Get(41), "0.0");
            EXPECT_EQ(el[0].Get(42), "6.28318530717959");
            // The major axis is written as a vector from the centre: radius 10 tilted by 30
            // degrees gives 10*cos(30) = 8.66 and 10*sin(30) = 5. The centre (1, 2) is not added
            // in.
            EXPECT_EQ(el[0].Get(11), "8.66025403784439");
            EXPECT_EQ(el[0].Get(21), "5.0");
            EXPECT_EQ(el[0].Get(40), "0.5");
        } else {
            // R12 has no ELLIPSE entity, so the curve becomes a closed polyline (flag 1) of 72
            // vertices, which is 5 degrees a step when spread evenly.
            const auto pl = RecordsNamed(ents, "POLYLINE");
            ASSERT_EQ(pl.size(), 1u);
            EXPECT_EQ(pl[0].Get(70), "     1");
            const auto v = RecordsNamed(ents, "VERTEX");
            EXPECT_EQ(v.size(), 72u);
            // Each record with a handle, one after the other, as in every
            // polyline of a file with handles.
            long long h = Hex(pl[0].Get(5));
            // h starts at the polyline's own handle and is raised before each comparison, so a gap
            // or a repeat anywhere in the run shows up. SEQEND must take the number after the last
            // vertex.
            for (const DxfRecord& r : v) EXPECT_EQ(Hex(r.Get(5)), ++h);
            EXPECT_EQ(Hex(RecordsNamed(ents, "SEQEND")[0].Get(5)), ++h);
        }
    }
}

// Saves two lines with and without a blank text between them. The blank text leaves no record but
// still takes a number, so the second line's handle is 2 above the first instead of 1.
TEST_F(SaveDXFRecords, ABlankTextUsesUpItsHandle) {
    for (const bool blank : {false, true}) {
        TDXFmodel& m = NewModel(1);
        m.AddLine(0, 0, 1, 0, 0, 0, 0, 1, 1);
        // The string mixes ordinary blanks with the full-width blank U+3000, so both kinds must
        // count as blank.
        if (blank) m.AddMojiA(0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"", u" \u3000 ");
        m.AddLine(0, 0, 1, 0, 0, 0, 0, 2, 2);
        const auto lines = RecordsNamed(SectionRecords(SavePairs("t" + std::to_string(blank) + ".dxf"), "ENTITIES"), "LINE");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(Hex(lines[1].Get(5)) - Hex(lines[0].Get(5)), blank ? 2 : 1);
    }
}

// Saves one model several times under different schemes for choosing a text style. The scheme
// takes effect during the save, not when the text is added: the same two texts change style after
// a call to SetMojiStyle alone.
TEST_F(SaveDXFRecords, TextStyleSchemesAndAStyleNumberNamingNoStyle) {
    TDXFmodel& m = NewModel(1);
    m.AddStyle(u"JW-1", u"ＭＳ ゴシック.ttf", u"", 0, 1, 0, 2.5, false);
    m.AddStyle(u"JW-2", u"ＭＳ 明朝.ttf", u"", 0, 1, 0, 2.5, false);
    m.AddMojiA(0, 0, 1, 3, 0, 2, 0, 0, 4, 0, 4, 2, 0, 0, u"ＭＳ 明朝", u"A");   // slanted, style 3
    m.AddMojiA(0, 0, 1, 77, 0, 1, 0, 0, 4, 0, 4, 2, 0, 0, u"ＭＳ 明朝", u"B");  // vertical, no such style
    auto texts = RecordsNamed(SectionRecords(SavePairs("s0.dxf"), "ENTITIES"), "TEXT");
    ASSERT_EQ(texts.size(), 2u);
    // Style number 3 is an index from 0: the default Standard and Annotative are 0 and 1, JW-1 is
    // 2 and JW-2 is 3.
    EXPECT_EQ(texts[0].Get(7), "JW-2");
    EXPECT_EQ(texts[0].Get(51), "28.0");
    EXPECT_EQ(texts[0].Get(41), "2.0");
    // No entry 77 exists, so the text falls back to Standard instead of being dropped.
    EXPECT_EQ(texts[1].Get(7), "Standard");
    EXPECT_EQ(texts[1].Get(72), "     3");
    m.SetMojiStyle(1);  // odd: 3, even: 2
    texts = RecordsNamed(SectionRecords(SavePairs("s1.dxf"), "ENTITIES"), "TEXT");
    EXPECT_EQ(texts[0].Get(7), "JW-2");
    // 77 is odd and so now takes style 3, which is JW-2, although no style 77 exists.
    EXPECT_EQ(texts[1].Get(7), "JW-2");
    m.SetMojiStyle(2);  // by font file
    texts = RecordsNamed(SectionRecords(SavePairs("s2.dxf"), "ENTITIES"), "TEXT");
    // The text's font is the one in the file name of JW-2, so the match gives JW-2 again and not
    // JW-1.
    EXPECT_EQ(texts[0].Get(7), "JW-2");
    // No style at all: the text is left out and its handle used up.
    m.msts.clear();
    m.AddLine(0, 0, 1, 0, 0, 0, 0, 1, 1);
    const auto ents = SectionRecords(SavePairs("s3.dxf"), "ENTITIES");
    EXPECT_TRUE(RecordsNamed(ents, "TEXT").empty());
    // The line just added is the sole entity left, which shows that dropping the texts does not
    // stop the rest from being written.
    ASSERT_EQ(ents.size(), 1u);
}

// A symbol code picks a marker block by name: 3 gives _TRANS_TMARKER3 and -1 gives
// _TRANS_TMARKER_1. Codes with no such block, here 0, -3, 12 and -8, are written by the point type
// instead, which is a plain POINT at first.
TEST_F(SaveDXFRecords, PointsBySymbolCodeAndPointType) {
    TDXFmodel& m = NewModel(1);
    AddTMarkerBlock();
    const struct {
        int cod;
        const char* kind;
        const char* block;
    } cases[] = {
        {-3, "POINT", ""},  {0, "POINT", ""},  {12, "POINT", ""}, {-8, "POINT", ""},
        {3, "INSERT", "_TRANS_TMARKER3"},      {-1, "INSERT", "_TRANS_TMARKER_1"},
        {11, "INSERT", "_TRANS_TMARKER11"},    {-7, "INSERT", "_TRANS_TMARKER_7"},
    };
    for (const auto& c : cases) m.AddTen(0, 0, 1, 0, c.cod, 1, 2, 30, 2);
    m.AddTen(0, 0, 1, 0, 3, 1, 2, 0, 1);  // scale 1, angle 0
    const auto ents = SectionRecords(SavePairs("p.dxf"), "ENTITIES");
    // Each point gives one record in the order added, so ents[i] belongs to cases[i]; the extra
    // one is the unscaled point.
    ASSERT_EQ(ents.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ents[i].name, cases[i].kind) << cases[i].cod;
        if (ents[i].name == "INSERT") {
            EXPECT_EQ(ents[i].Get(2), cases[i].block);
            EXPECT_EQ(ents[i].Get(6), "Continuous");
            EXPECT_EQ(ents[i].Get(41), "2.0");
            EXPECT_EQ(ents[i].Get(50), "30.0");
        }
    }
    // Scale 1 and angle 0 are what a DXF reader assumes, so these pairs are left out.
    EXPECT_EQ(ents.back().Count(41) + ents.back().Count(42) + ents.back().Count(50), 0);

    // Circles by point type 1; the point block by any other type.
    m.SetTenTransType(1, 0.5);
    auto e = SectionRecords(SavePairs("p1.dxf"), "ENTITIES");
    EXPECT_EQ(e[0].name, "CIRCLE");
    // The first point has scale 2, and the radius 0.5 set for the type is multiplied by it: 0.5 *
    // 2 = 1.
    EXPECT_EQ(e[0].Get(40), "1.0");
    m.SetTenTransType(3, 0.5);
    // The block has to be added after the type is set, because AddTenBlock draws its shape from
    // the current type.
    AddTenBlock();
    e = SectionRecords(SavePairs("p3.dxf"), "ENTITIES");
    EXPECT_EQ(e[0].Get(2), "_TRANS_TEN");
    // Without its marker block a point is skipped, its handle used up.
    TDXFmodel& n = NewModel(1);
    n.AddLine(0, 0, 1, 0, 0, 0, 0, 1, 1);
    n.AddTen(0, 0, 1, 0, 3, 1, 2, 0, 1);
    n.AddLine(0, 0, 1, 0, 0, 0, 0, 1, 1);
    e = SectionRecords(SavePairs("p4.dxf"), "ENTITIES");
    ASSERT_EQ(e.size(), 2u);
    // The first line takes h, the skipped point h+1 and the second line h+2.
    EXPECT_EQ(Hex(e[1].Get(5)) - Hex(e[0].Get(5)), 2);
}

TEST_F(SaveDXFRecords, APointInsertNamesNoLineTypeWhenNoneIsRegistered) {
    TDXFmodel& m = NewModel(1);
    AddTMarkerBlock();
    m.AddTen(0, 0, 1, 0, 3, 1, 2, 0, 1);
    // Only a model filled by hand can lack line types: a layer needs one.
    m.ltps.clear();
    const auto e = SectionRecords(SavePairs("p.dxf"), "ENTITIES");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].name, "INSERT");
    // The pair is left out altogether; with the default line types the same insert names
    // Continuous.
    EXPECT_EQ(e[0].Count(6), 0);
}

// Checks which pairs are left out for default values, how handles run through a polyline, and how
// widths and ByBlock settings are written in both versions.
TEST_F(SaveDXFRecords, InsertScalesPolylineHandlesAndLineweights) {
    for (int ver = 0; ver <= 1; ++ver) {
        TDXFmodel& m = NewModel(ver);
        const int blk = m.AddBlockDef(u"B", 1);
        m.AddBlockLine(blk, 0, 0, 1, 0, 0, 0, 0, 1, 0);
        m.AddBlock(0, 0, 1, 0, 0, blk, 1, 1, 0, 1, 1);
        // A scale of 0 in x is left out just like a scale of 1, while the 2 in y is written.
        m.AddBlock(0, 0, 1, 0, 0, blk, 1, 1, 0, 0, 2);
        m.AddBlock(0, 0, 1, 0, 0, blk, 1, 1, 45, 2, 1);
        // The third number of a point is the angle of the arc that starts there, in radians. DXF
        // wants the bulge, tan(angle / 4), so the half turn at the second point gives 1.
        const TDXF_PLinePoint v[3] = {{0, 0, 0}, {10, 0, 3.14159265358979}, {10, 10, 0}};
        m.AddPLine(0, 0, 1, 0, 25, 0.5, 0, false, 3, v);
        // The three -1 values mean "take it from the block": they come out as colour 0, line type
        // ByBlock and lineweight -2.
        m.AddLine(0, 0, -1, -1, -1, 0, 0, 1, 1);
        const auto ents = SectionRecords(SavePairs("i" + std::to_string(ver) + ".dxf"), "ENTITIES");
        const auto ins = RecordsNamed(ents, "INSERT");
        ASSERT_EQ(ins.size(), 3u);
        EXPECT_EQ(ins[0].Count(41) + ins[0].Count(42) + ins[0].Count(50), 0);
        EXPECT_EQ(ins[1].Get(41), "<none>");
        EXPECT_EQ(ins[1].Get(42), "2.0");
        EXPECT_EQ(ins[2].Get(41), "2.0");
        EXPECT_EQ(ins[2].Get(50), "45.0");
        // POLYLINE, three VERTEX and SEQEND: five handles in a row.
        std::size_t p = 0;
        while (ents[p].name != "POLYLINE") ++p;
        const long long h0 = Hex(ents[p].Get(5));
        for (std::size_t k = 1; k <= 4; ++k) {
            EXPECT_EQ(Hex(ents[p + k].Get(5)), h0 + static_cast<long long>(k));
            // The vertices and SEQEND name the polyline itself as their owner, not the space it
            // lies in; R12 records have no owner pair.
            EXPECT_EQ(ents[p + k].Get(330), ver == 0 ? "<none>" : ents[p].Get(5));
        }
        EXPECT_EQ(ents[p + 4].name, "SEQEND");
        EXPECT_EQ(ents[p].Get(40), "0.5");
        // The end width is 0 and is left out, unlike the start width 0.5.
        EXPECT_EQ(ents[p].Get(41), "<none>");
        EXPECT_EQ(ents[p + 2].Get(42), "1.0");  // a half turn: tan(pi/4)
        EXPECT_EQ(ents[p + 1].Get(42), "<none>");
        // An entity's lineweight is written without padding, whereas a layer pads the same code to
        // six characters.
        EXPECT_EQ(ents[p].Get(370), ver == 0 ? "<none>" : "25");
        const DxfRecord& byBlock = ents.back();
        EXPECT_EQ(byBlock.Get(370), ver == 0 ? "<none>" : "-2");
        // The line type keeps its mixed case even in R12, unlike the CONTINUOUS of R12 layers.
        EXPECT_EQ(byBlock.Get(6), "ByBlock");
        EXPECT_EQ(byBlock.Get(62), "     0");
    }
}

TEST_F(SaveDXFRecords, SpaceTwoEntitiesGoToTheirPaperSpaceBlock) {
    for (int ver = 0; ver <= 1; ++ver) {
        TDXFmodel& m = NewModel(ver, 2);
        // The first argument is the space number: 2 is the second paper space, whose block is
        // *Paper_Space0, and 0 on the next line is model space.
        m.AddLine(2, 0, 1, 0, 0, 5, 5, 6, 6);
        m.AddLine(0, 0, 1, 0, 0, 0, 0, 1, 1);
        const auto pairs = SavePairs("sp" + std::to_string(ver) + ".dxf");
        const auto blocks = SectionRecords(pairs, "BLOCKS");
        const auto ents = SectionRecords(pairs, "ENTITIES");
        ASSERT_EQ(ents.size(), 1u);
        std::size_t b = 0;
        while (b < blocks.size() && blocks[b].Get(2) != "*Paper_Space0") ++b;
        if (ver == 0) {
            // R12 has one paper space: no block for a further layout, and
            // the line of layout 2 is written nowhere.
            EXPECT_EQ(b, blocks.size());
            EXPECT_EQ(RecordsNamed(blocks, "LINE").size(), 0u);
        } else {
            ASSERT_LT(b + 1, blocks.size());
            // A block's entities follow its BLOCK record directly, so the next record must be the
            // line.
            const DxfRecord& line = blocks[b + 1];
            EXPECT_EQ(line.name, "LINE");
            // Code 67 marks paper space entities in the ENTITIES section; inside the block, the
            // block itself says so.
            EXPECT_EQ(line.Count(67), 0);
            // The owner is the block record. *Paper_Space0 comes third, after *Model_Space and
            // *Paper_Space, hence the 3.
            EXPECT_EQ(Hex(line.Get(330)), m.hn_blk + 3);
            EXPECT_EQ(line.Get(10), "5.0");
        }
    }
}
