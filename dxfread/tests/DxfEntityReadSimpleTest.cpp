/*
 * Feeds short lists of group code and value pairs to the entity reader and compares the records it
 * fills, field by field. The tests go from the values a record has before any pair arrives to
 * shared attributes, geometry, text, solid data, images and entities that are only counted. The
 * order of the pairs matters throughout: a pair belongs to the last entity opened by a code 0, and
 * some codes change their meaning with the kind or with the group around them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dxfread/tests/DxfEntityReadSupport.h"

using enttest::Feed;
using enttest::Pt;

namespace {

// Entities without any pair of their own carry the initial values.
TEST(DxfEntityReadSimple, EveryKindStartsWithItsInitialValues) {
    Feed f;
    f.Read({{0, u"LINE"},   {0, u"POINT"},  {0, u"CIRCLE"},  {0, u"ARC"},    {0, u"ELLIPSE"},
            {0, u"XLINE"},  {0, u"RAY"},    {0, u"TRACE"},   {0, u"SOLID"},  {0, u"3DFACE"},
            {0, u"3DSOLID"}, {0, u"BODY"},  {0, u"REGION"},  {0, u"IMAGE"},  {0, u"TEXT"},
            {0, u"MTEXT"},  {0, u"ATTDEF"}, {0, u"ATTRIB"}});
    const auto& e = f.e;

    // The draw order names kind and index of each record, in file order.
    const int kinds[] = {0, 1, 2, 3, 4, 5, 6, 20, 21, 22, 30, 31, 41, 42, 50, 51, 52, 53};
    // An ASSERT, since the loop below indexes eNo up to the number of kinds. The expected en is 0
    // for every entry because each kind occurs once and en counts within a kind, not over the
    // file.
    ASSERT_EQ(e.eNo.size(), std::size(kinds));
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(e.eNo[i].et, kinds[i]) << i;
        EXPECT_EQ(e.eNo[i].en, 0) << i;
    }

    const auto& at = e.eLine[0].at;
    // -1 stands for no handle given and is kept apart from 0, which is what a handle that is no
    // hex number reads as.
    EXPECT_EQ(at.hnd, -1);
    EXPECT_EQ(at.shnd, -1);
    EXPECT_EQ(at.hhnd, -1);
    EXPECT_EQ(at.bhnd, -1);
    EXPECT_EQ(at.laynam, u"");
    EXPECT_EQ(at.ltpnam, u"BYLAYER");
    EXPECT_EQ(at.mdl, 0);
    // In DXF colour 256 and lineweight -1 mean by layer, while colour 0 and lineweight -2 mean by
    // block.
    EXPECT_EQ(at.col, 256);
    EXPECT_EQ(at.wid, -1);
    EXPECT_EQ(at.vis, 0);
    EXPECT_EQ(at.ltsc, 1.0);
    EXPECT_EQ(at.thk, 0.0);
    EXPECT_EQ(Pt(at.pdir), Pt(0, 0, 1));
    EXPECT_FALSE(at.fcolf);
    EXPECT_EQ(at.fcol, 0u);
    EXPECT_FALSE(at.f102);

    EXPECT_EQ(Pt(e.eLine[0].p1), Pt(0, 0, 0));
    EXPECT_EQ(e.ePoint[0].xa, 0.0);
    EXPECT_EQ(e.eCirc[0].ra, 10.0);
    EXPECT_EQ(e.eArc[0].ra, 10.0);
    EXPECT_EQ(e.eArc[0].sa, 0.0);
    // Arc angles are in degrees and the ellipse's in radians: half a turn is 180 here, a full turn
    // 2 pi below.
    EXPECT_EQ(e.eArc[0].ea, 180.0);
    EXPECT_EQ(Pt(e.eElli[0].pa), Pt(0, 10, 0));
    EXPECT_EQ(e.eElli[0].he, 1.0);
    EXPECT_EQ(e.eElli[0].sa, 0.0);
    EXPECT_EQ(e.eElli[0].ea, 2 * std::numbers::pi);
    EXPECT_EQ(Pt(e.eXLine[0].pd), Pt(0, 0, 0));
    EXPECT_EQ(Pt(e.eRay[0].pt), Pt(0, 0, 0));
    EXPECT_EQ(Pt(e.eTrace[0].p4), Pt(0, 0, 0));
    EXPECT_EQ(Pt(e.eSolid[0].p4), Pt(0, 0, 0));
    EXPECT_EQ(e.e3Face[0].ff, 0);
    EXPECT_EQ(e.e3Sld[0].ver, 0);
    EXPECT_TRUE(e.e3Body[0].st.empty());
    EXPECT_TRUE(e.eRegon[0].st.empty());

    const auto& im = e.eImage[0];
    EXPECT_EQ(im.hd, 0);  // no -1 default here
    EXPECT_EQ(im.p2, 50);
    EXPECT_EQ(im.p3, 50);
    EXPECT_EQ(im.ct, 1);
    EXPECT_EQ(im.vc, -1);
    EXPECT_TRUE(im.vp.empty());

    const auto& tx = e.eDText[0];
    EXPECT_EQ(tx.mh, 1.0);
    EXPECT_EQ(tx.xs, 1.0);
    EXPECT_EQ(tx.st, u"STANDARD");
    EXPECT_EQ(tx.ms, u"");
    EXPECT_EQ(tx.f1 + tx.f2 + tx.f3, 0);

    const auto& mt = e.eMText[0];
    EXPECT_EQ(mt.mh, 1.0);
    EXPECT_EQ(mt.mw, 0.0);
    EXPECT_EQ(mt.yd, 1.0);
    EXPECT_EQ(mt.st, u"STANDARD");
    EXPECT_EQ(mt.f1, 1);
    EXPECT_EQ(mt.f2, 1);
    EXPECT_EQ(mt.f3, 1);

    EXPECT_EQ(e.eAtdef[0].id, -1);
    EXPECT_EQ(e.eAtdef[0].st, u"STANDARD");
    EXPECT_EQ(e.eAText[0].id, -1);  // no INSERT before it
}

TEST(DxfEntityReadSimple, CommonAttributes) {
    Feed f;
    // The same code 330 fills two fields: inside {ACAD_REACTORS it is the reactor, after the
    // closing brace the owner. If the brace went unnoticed, 3C would be taken for a reactor too.
    f.Read({{0, u"LINE"},
            {5, u"1A"},
            {102, u"{ACAD_REACTORS"},
            {330, u"2B"},
            {102, u"}"},
            {330, u"3C"},
            {102, u"{ACAD_XDICTIONARY"},
            {360, u"4D"},
            {102, u"}"},
            {100, u"AcDbEntity"},
            {67, u"1"},
            {8, u"Walls "},
            {6, u"Dashed"},
            {62, u"0"},
            {370, u"-2"},
            {60, u"1"},
            {48, u"2.5"},
            {39, u"0.75"},
            {420, u"16711935"},
            {210, u"0"},
            {220, u"-1"},
            {230, u"0.5"}});
    const auto& at = f.e.eLine.at(0).at;
    EXPECT_EQ(at.hnd, 0x1A);
    EXPECT_EQ(at.shnd, 0x2B);  // 330 inside the reactor group
    EXPECT_EQ(at.bhnd, 0x3C);  // 330 after it: the owner
    EXPECT_EQ(at.hhnd, 0x4D);
    EXPECT_FALSE(at.f102);
    EXPECT_EQ(at.mdl, 1);
    EXPECT_EQ(at.laynam, u"WALLS ");  // upper-cased, blank kept
    EXPECT_EQ(at.ltpnam, u"DASHED");
    EXPECT_EQ(at.col, 0);  // by block stays 0
    EXPECT_EQ(at.wid, -2);
    EXPECT_EQ(at.vis, 1);
    EXPECT_EQ(at.ltsc, 2.5);
    EXPECT_EQ(at.thk, 0.75);
    EXPECT_TRUE(at.fcolf);
    EXPECT_EQ(at.fcol, 16711935u);
    // The direction is stored as given and not brought to length 1; this one is about 1.118 long.
    EXPECT_EQ(Pt(at.pdir), Pt(0, -1, 0.5));
}

TEST(DxfEntityReadSimple, TrueColourKeepsTheLow32BitsOfA64BitValue) {
    Feed f;
    // 4294967297 is 2^32 + 1, so keeping the low 32 bits leaves 1, and -1 has all its bits set.
    // The value must be parsed in 64 bits first, or the first one would not fit.
    f.Read({{0, u"POINT"}, {420, u"4294967297"}, {0, u"POINT"}, {420, u"-1"}});
    EXPECT_EQ(f.e.ePoint[0].at.fcol, 1u);
    EXPECT_EQ(f.e.ePoint[1].at.fcol, 0xFFFFFFFFu);
}

TEST(DxfEntityReadSimple, LayerUsesAreCountedPerGroup8WithTheNameAsStored) {
    Feed f;
    // The names "a" and "A" share one entry with 2 uses, as the name is upper-cased before it is
    // counted, while the trailing blank makes "A " a layer of its own.
    f.Read({{0, u"LINE"}, {8, u"a"}, {0, u"CIRCLE"}, {8, u"A"}, {0, u"ARC"}, {8, u"A "}, {0, u"TEXT"}});
    EXPECT_EQ(f.layerUses[u"A"], 2);
    EXPECT_EQ(f.layerUses[u"A "], 1);
    EXPECT_EQ(f.e.eDText[0].at.laynam, u"");  // no group 8, no use
    EXPECT_EQ(f.layerUses.size(), 2u);
}

// Records of one layer or line type share one copy of its name, as stored
// (upper-cased); names that differ in case only before upper-casing are one.
TEST(DxfEntityReadSimple, RecordsOfOneNameShareItsCopy) {
    Feed f;
    f.Read({{0, u"LINE"}, {8, u"walls-level-2"}, {6, u"Dashed"}, {0, u"CIRCLE"}, {8, u"WALLS-LEVEL-2"},
            {6, u"DASHED"}, {0, u"ARC"}, {8, u"Doors"}, {0, u"TEXT"}, {8, u""}, {0, u"POINT"}});
    const auto& l = f.e.eLine[0].at;
    const auto& c = f.e.eCirc[0].at;
    const auto& a = f.e.eArc[0].at;
    EXPECT_EQ(l.laynam, u"WALLS-LEVEL-2");
    // Equal text would also hold for two separate copies, so the addresses of the strings are
    // compared.
    EXPECT_EQ(&l.laynam.str(), &c.laynam.str());
    EXPECT_EQ(&l.ltpnam.str(), &c.ltpnam.str());
    EXPECT_EQ(a.laynam, u"DOORS");
    EXPECT_NE(a.laynam, l.laynam);
    // Records given no line type share the one "BYLAYER".
    EXPECT_EQ(a.ltpnam, u"BYLAYER");
    EXPECT_EQ(&a.ltpnam.str(), &f.e.ePoint[0].at.ltpnam.str());
    // An empty group 8 is the empty name, as no group 8 is.
    EXPECT_TRUE(f.e.eDText[0].at.laynam.empty());
    EXPECT_EQ(f.e.eDText[0].at.laynam, f.e.ePoint[0].at.laynam);
}

// A name reads as its text whatever it is compared with, on either side.
TEST(DxfEntityReadSimple, NamesCompareByTheirText) {
    const LoadUnit::TDXFName walls(u"WALLS");
    const LoadUnit::TDXFName walls2(std::u16string(u"WALLS"));
    const LoadUnit::TDXFName none;
    EXPECT_TRUE(walls == walls2);
    EXPECT_TRUE(walls == u"WALLS");
    EXPECT_TRUE(u"WALLS" == walls);
    EXPECT_TRUE(walls == std::u16string(u"WALLS"));
    EXPECT_TRUE(std::u16string_view(u"WALLS") == walls);
    EXPECT_TRUE(walls != u"WALL");
    EXPECT_TRUE(none == u"");
    EXPECT_TRUE(none == LoadUnit::TDXFName(u""));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(walls.size(), 5u);
    // The conversion is implicit, so a name can be passed where a reference to a u16string is
    // expected.
    const std::u16string& text = walls;
    EXPECT_EQ(text, u"WALLS");
}

TEST(DxfEntityReadSimple, GeometryOfTheSimpleKinds) {
    Feed f;
    // The tens of a code give the axis (10 x, 20 y, 30 z) and its last digit the point, so 13, 23
    // and 33 are the fourth corner of the SOLID. Coordinates left out keep their initial value: 22
    // alone makes the TRACE's third corner (0, 7, 0).
    f.Read({{0, u"LINE"},    {10, u"1"},    {20, u"2"},    {30, u"3"},    {11, u"4"},   {21, u"5"},
            {31, u"6"},      {0, u"POINT"}, {10, u"7"},    {20, u"8"},    {30, u"9"},   {50, u"45"},
            {0, u"CIRCLE"},  {10, u"1"},    {20, u"1"},    {40, u"2.5"},  {0, u"ARC"},  {40, u"3"},
            {50, u"10"},     {51, u"20"},   {0, u"ELLIPSE"}, {10, u"5"},  {11, u"2"},   {21, u"0"},
            {31, u"0"},      {40, u"0.5"},  {41, u"0.25"}, {42, u"1.5"},  {0, u"XLINE"}, {10, u"1"},
            {11, u"0"},      {21, u"1"},    {0, u"RAY"},   {11, u"1"},    {0, u"SOLID"}, {10, u"1"},
            {11, u"2"},      {12, u"3"},    {13, u"4"},    {23, u"5"},    {33, u"6"},   {0, u"TRACE"},
            {22, u"7"},      {0, u"3DFACE"}, {70, u"5"},   {13, u"9"},    {32, u"8"}});
    const auto& e = f.e;
    EXPECT_EQ(Pt(e.eLine[0].p1), Pt(1, 2, 3));
    EXPECT_EQ(Pt(e.eLine[0].p2), Pt(4, 5, 6));
    EXPECT_EQ(Pt(e.ePoint[0].pt), Pt(7, 8, 9));
    EXPECT_EQ(e.ePoint[0].xa, 45.0);
    EXPECT_EQ(Pt(e.eCirc[0].pt), Pt(1, 1, 0));
    EXPECT_EQ(e.eCirc[0].ra, 2.5);
    EXPECT_EQ(e.eArc[0].ra, 3.0);
    EXPECT_EQ(e.eArc[0].sa, 10.0);
    EXPECT_EQ(e.eArc[0].ea, 20.0);
    EXPECT_EQ(Pt(e.eElli[0].pt), Pt(5, 0, 0));
    // The group 21 of 0 is needed: pa starts as (0, 10, 0), and group 11 alone would give (2, 10,
    // 0).
    EXPECT_EQ(Pt(e.eElli[0].pa), Pt(2, 0, 0));
    EXPECT_EQ(e.eElli[0].he, 0.5);
    EXPECT_EQ(e.eElli[0].sa, 0.25);
    EXPECT_EQ(e.eElli[0].ea, 1.5);
    EXPECT_EQ(Pt(e.eXLine[0].pt), Pt(1, 0, 0));
    EXPECT_EQ(Pt(e.eXLine[0].pd), Pt(0, 1, 0));
    EXPECT_EQ(Pt(e.eRay[0].pd), Pt(1, 0, 0));
    EXPECT_EQ(Pt(e.eSolid[0].p1), Pt(1, 0, 0));
    EXPECT_EQ(Pt(e.eSolid[0].p2), Pt(2, 0, 0));
    EXPECT_EQ(Pt(e.eSolid[0].p3), Pt(3, 0, 0));
    EXPECT_EQ(Pt(e.eSolid[0].p4), Pt(4, 5, 6));
    EXPECT_EQ(Pt(e.eTrace[0].p3), Pt(0, 7, 0));
    EXPECT_EQ(e.e3Face[0].ff, 5);
    EXPECT_EQ(Pt(e.e3Face[0].p3), Pt(0, 0, 8));
    EXPECT_EQ(Pt(e.e3Face[0].p4), Pt(9, 0, 0));
}

TEST(DxfEntityReadSimple, TextRecordsAndTheirJustificationGroups) {
    Feed f;
    // Group 73 depends on the kind: TEXT puts it in f3, ATTDEF and ATTRIB in ff, and their f3
    // comes from 74. Treating the three alike would take a field length for a justification.
    f.Read({{0, u"TEXT"},   {10, u"1"},  {20, u"2"},  {11, u"3"},   {21, u"4"},
            {40, u"2.5"},   {50, u"30"}, {41, u"0.8"}, {51, u"15"}, {1, u" Hello World "},
            {7, u"Romans"}, {71, u"2"},  {72, u"1"},  {73, u"3"},
            {0, u"ATTDEF"}, {1, u"v"},   {3, u"Prompt?"}, {2, u"TAG1"}, {70, u"8"},
            {73, u"12"},    {74, u"2"},  {0, u"ATTRIB"}, {3, u"no prompt"}, {2, u"TAG2"},
            {73, u"4"},     {74, u"1"}});
    const auto& t = f.e.eDText.at(0);
    EXPECT_EQ(Pt(t.p1), Pt(1, 2, 0));
    EXPECT_EQ(Pt(t.p2), Pt(3, 4, 0));
    EXPECT_EQ(t.mh, 2.5);
    EXPECT_EQ(t.ma, 30.0);
    EXPECT_EQ(t.xs, 0.8);
    EXPECT_EQ(t.sa, 15.0);
    EXPECT_EQ(t.ms, u" Hello World ");  // raw, blanks kept
    // The style name keeps its case, unlike layer and line type names, which are stored
    // upper-cased.
    EXPECT_EQ(t.st, u"Romans");
    EXPECT_EQ(t.f1, 2);
    EXPECT_EQ(t.f2, 1);
    EXPECT_EQ(t.f3, 3);

    // In the attributes 73 is the field length and 74 the vertical justification.
    const auto& d = f.e.eAtdef.at(0);
    EXPECT_EQ(d.ms, u"v");
    EXPECT_EQ(d.ps, u"Prompt?");
    EXPECT_EQ(d.ts, u"TAG1");
    EXPECT_EQ(d.f0, 8);
    EXPECT_EQ(d.ff, 12);
    EXPECT_EQ(d.f3, 2);
    const auto& a = f.e.eAText.at(0);
    EXPECT_EQ(a.ps, u"");  // the prompt is an ATTDEF's only
    EXPECT_EQ(a.ts, u"TAG2");
    EXPECT_EQ(a.ff, 4);
    EXPECT_EQ(a.f3, 1);
}

TEST(DxfEntityReadSimple, MTextJoinsItsChunksInFileOrder) {
    Feed f;
    f.Read({{0, u"MTEXT"}, {10, u"1"},  {20, u"2"},  {30, u"3"},  {11, u"0"},  {21, u"1"},
            {40, u"3.5"},  {41, u"100"}, {42, u"80"}, {43, u"20"}, {50, u"90"}, {44, u"1.5"},
            {3, u"Abc "},  {3, u"\\P de"}, {3, u"f"}, {1, u" end"}, {7, u"St"},  {71, u"5"},
            {72, u"3"},    {73, u"2"}});
    const auto& m = f.e.eMText.at(0);
    // The three chunks of group 3 and the final group 1 are joined with nothing between them, so
    // blanks at the ends of a chunk belong to the text and must not be trimmed.
    EXPECT_EQ(m.ms, u"Abc \\P def end");
    EXPECT_EQ(Pt(m.pt), Pt(1, 2, 3));
    EXPECT_EQ(Pt(m.pd), Pt(0, 1, 0));
    EXPECT_EQ(m.mh, 3.5);
    EXPECT_EQ(m.mw, 100.0);
    EXPECT_EQ(m.zw, 80.0);
    EXPECT_EQ(m.zh, 20.0);
    EXPECT_EQ(m.ma, 90.0);
    EXPECT_EQ(m.yd, 1.5);
    EXPECT_EQ(m.st, u"St");
    EXPECT_EQ(m.f1, 5);
    EXPECT_EQ(m.f2, 3);
    EXPECT_EQ(m.f3, 2);
}

TEST(DxfEntityReadSimple, SolidModelDataLinesAreDecoded) {
    // Each unit c of a data line is stored as 159 - c; below 32 a blank.
    std::u16string enc;
    // The same subtraction encodes and decodes: the letter a is 97 and is stored as 62, and 159 -
    // 62 is 97 again.
    for (char16_t c : std::u16string(u"ab 1")) enc.push_back(static_cast<char16_t>(159 - c));
    Feed f;
    // Group 1 starts a new line and group 3 continues the last one, so the run 1, 3, 1 gives two
    // lines, the first of double length.
    f.Read({{0, u"3DSOLID"}, {3, u"orphan"}, {70, u"1"}, {1, enc}, {3, enc}, {1, enc},
            {0, u"REGION"}, {1, enc}});
    const auto& s = f.e.e3Sld.at(0);
    EXPECT_EQ(s.ver, 1);
    ASSERT_EQ(s.st.size(), 2u);  // the 3 before any line was dropped
    EXPECT_EQ(s.st[0], u"ab 1ab 1");
    EXPECT_EQ(s.st[1], u"ab 1");
    EXPECT_EQ(f.e.eRegon.at(0).st, std::vector<std::u16string>{u"ab 1"});
}

TEST(DxfEntityReadSimple, ImageFieldsAndClipVertices) {
    Feed f;
    // Groups 14 and 24 make a clip vertex only after group 91 has announced the list, so the two
    // 9s near the start leave no trace.
    f.Read({{0, u"IMAGE"}, {14, u"9"},  {24, u"9"},  {90, u"1"},   {10, u"1"},   {20, u"2"},
            {11, u"0.5"},  {21, u"0"},  {12, u"0"},  {22, u"0.5"}, {13, u"640"}, {23, u"480"},
            {340, u"2F"},  {70, u"7"},  {280, u"1"}, {281, u"60"}, {282, u"40"}, {283, u"10"},
            {71, u"2"},    {92, u"3"},  {310, u"ab cd"}, {310, u"ef"},
            {91, u"4"},    {14, u"0"},  {24, u"0"},  {14, u"1"},   {24, u"0"},   {14, u"1"},
            {24, u"1"},    {14, u"0"},  {24, u"1"},  {14, u"5"},   {24, u"5"}});
    const auto& im = f.e.eImage.at(0);
    EXPECT_EQ(im.ver, 1);
    EXPECT_EQ(Pt(im.pt), Pt(1, 2, 0));
    EXPECT_EQ(Pt(im.ud), Pt(0.5, 0, 0));
    EXPECT_EQ(Pt(im.vd), Pt(0, 0.5, 0));
    EXPECT_EQ(Pt(im.sz), Pt(640, 480));
    EXPECT_EQ(im.hd, 0x2F);
    EXPECT_EQ(im.p0, 7);
    EXPECT_EQ(im.p1, 1);
    EXPECT_EQ(im.p2, 60);
    EXPECT_EQ(im.p3, 40);
    EXPECT_EQ(im.p4, 10);
    EXPECT_EQ(im.ct, 2);
    EXPECT_EQ(im.bn, 3);
    EXPECT_EQ(im.bd, u"ABCDEF");  // cleaned values, appended
    // Four announced, five given: the fifth is dropped, as are the 14/24
    // before group 91.
    ASSERT_EQ(im.vp.size(), 4u);
    EXPECT_EQ(Pt(im.vp[0]), Pt(0, 0));
    EXPECT_EQ(Pt(im.vp[2]), Pt(1, 1));
    EXPECT_EQ(Pt(im.vp[3]), Pt(0, 1));
    EXPECT_EQ(im.vc, 4);
}

TEST(DxfEntityReadSimple, AttribsTakeTheCurrentInsert) {
    Feed f;
    // The INSERTs are numbered 0, 1 and 2. Number 1 gets no attributes, and the last ATTRIB goes
    // to 2, the nearest INSERT before it.
    f.Read({{0, u"ATTRIB"}, {0, u"INSERT"}, {0, u"ATTRIB"}, {0, u"ATTRIB"}, {0, u"SEQEND"},
            {0, u"ATTRIB"}, {0, u"INSERT"}, {0, u"INSERT"}, {0, u"ATTRIB"}, {0, u"ATTDEF"}});
    const auto& a = f.e.eAText;
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].id, -1);
    EXPECT_EQ(a[1].id, 0);
    EXPECT_EQ(a[2].id, 0);
    EXPECT_EQ(a[3].id, -1);  // after the SEQEND that closed the attributes
    EXPECT_EQ(a[4].id, 2);
    // An ATTDEF takes no INSERT, even while one is current.
    EXPECT_EQ(f.e.eAtdef.at(0).id, -1);
    EXPECT_EQ(f.insertNo, 2);
}

TEST(DxfEntityReadSimple, OtherEntityNamesAreOnlyCounted) {
    Feed f;
    // Values that cannot name an entity (pairs out of step) are no kinds.
    f.Read({{0, u"WIPEOUT"}, {10, u"1"}, {0, u"WIPEOUT"}, {0, u"Wipeout"}, {0, u"  8"}, {0, u"WIPEOUT"},
            {0, u"10"}, {0, u"MESH"}, {0, u"0"}});
    // The kept names are WIPEOUT, Wipeout and MESH. Case matters here, unlike for layer names, and
    // the values 8, 10 and 0 leave no entry.
    ASSERT_EQ(f.e.eElse.size(), 3u);
    EXPECT_EQ(f.e.eElse[0].nam, u"WIPEOUT");
    EXPECT_EQ(f.e.eElse[0].cnt, 3);
    EXPECT_EQ(f.e.eElse[1].nam, u"Wipeout");
    EXPECT_EQ(f.e.eElse[1].cnt, 1);
    EXPECT_EQ(f.e.eElse[2].cnt, 1);
    EXPECT_EQ(f.e.eElseMore, 0);
    EXPECT_TRUE(f.e.eNo.empty());

    // Names past the cap are counted together; the kept ones go on counting.
    Feed many;
    std::vector<std::pair<int, std::u16string>> pairs;
    // Each name is one x longer than the last, so all are distinct, and five of them fall past the
    // cap.
    for (std::size_t i = 0; i < LoadUnit::kMaxElseNames + 5; ++i) pairs.push_back({0, u"K" + std::u16string(i + 1, u'x')});
    pairs.push_back({0, u"Kx"});
    pairs.push_back({0, u"K" + std::u16string(LoadUnit::kMaxElseNames + 1, u'x')});  // past the cap
    many.Read(pairs);
    ASSERT_EQ(many.e.eElse.size(), LoadUnit::kMaxElseNames);
    EXPECT_EQ(many.e.eElse[0].cnt, 2);
    // Five come from the loop and one from the long name given again: eElseMore counts entities,
    // not distinct names, since names past the cap are not kept.
    EXPECT_EQ(many.e.eElseMore, 6);
}

TEST(DxfEntityReadSimple, NumbersAndHandlesThatAreNoneReadAsZero) {
    Feed f;
    // A bad value sets the field to 0 instead of leaving the initial one: the radius drops from 10
    // and the colour from 256. The overflowing 1e999 gives 0 too, not infinity, and "1,5" is not
    // cut to 1, but blanks around a number do no harm.
    f.Read({{0, u"CIRCLE"}, {40, u""}, {5, u"XYZ"}, {62, u"1.5"}, {10, u"1,5"}, {20, u"1e999"},
            {30, u" -2.5 "}});
    const auto& c = f.e.eCirc.at(0);
    EXPECT_EQ(c.ra, 0.0);
    EXPECT_EQ(c.at.hnd, 0);
    EXPECT_EQ(c.at.col, 0);
    EXPECT_EQ(Pt(c.pt), Pt(0, 0, -2.5));
}

}  // namespace
