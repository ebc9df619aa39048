#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/RunState.h"
#include "jww/JwwWriterText.h"
#include "jww/tests/JwwWriterTestSupport.h"

using namespace jwwtest;

namespace {

TJwwData OneLineDoc() {
    TJwwData d = DefaultDoc();
    TEntJwwLine l = MakeLine(1.5, -2, 3, 0);
    l.att.lGroup = 0x01020304;
    l.att.nPenStyle = 1;
    l.att.nPenColor = 2;
    l.att.nPenWidth = 3;
    l.att.nLayer = 4;
    l.att.nGLayer = 5;
    l.att.sFlg = 6;
    Put(d.EntNo, d.EntLine, kJwwLine, l);
    return d;
}

constexpr char kLineObject[] =
    "CDataSen"  // class name (after the tag, the schema and the name's length)
    "\x04\x03\x02\x01\x01\x02\x00\x03\x00\x04\x00\x05\x00\x06\x00"
    "\x00\x00\x00\x00\x00\x00\xF8\x3F"   // 1.5
    "\x00\x00\x00\x00\x00\x00\x00\xC0"   // -2
    "\x00\x00\x00\x00\x00\x00\x08\x40"   // 3
    "\x00\x00\x00\x00\x00\x00\x00\x00";  // 0

// A document holding one line: after the header, COUNT 1, the introduction of
// "CDataSen" with the version as schema, the attribute block, four doubles,
// no block definition and, at 700, no image.
TEST(JwwEntityOut, OneLineGoldenBytes) {
    TJwwData d = OneLineDoc();
    const Written w600 = WriteJww(d, 600, 0);
    ASSERT_TRUE(w600.ok);
    ASSERT_EQ(w600.bytes.size(), 16689u + 65u);
    EXPECT_EQ(Hex(w600.bytes.substr(16689)),
              Hex(std::string("\x01\x00\xFF\xFF\x58\x02\x08\x00", 8) + std::string(kLineObject, 55) +
                  std::string("\x00\x00", 2)));

    const Written w700 = WriteJww(d, 700, 32);
    ASSERT_TRUE(w700.ok);
    ASSERT_EQ(w700.bytes.size(), 20972u + 69u);
    EXPECT_EQ(Hex(w700.bytes.substr(20972)),
              Hex(std::string("\x01\x00\xFF\xFF\xBC\x02\x08\x00", 8) + std::string(kLineObject, 55) +
                  std::string("\x00\x00\x00\x00\x00\x00", 6)));
}

// Entries of another kind or beyond their list are neither written nor
// counted, in the main list and in block definitions alike.
TEST(JwwEntityOut, EntriesOutsideTheirListsAreSkipped) {
    TJwwData d = DefaultDoc();
    Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(0, 0, 1, 1));
    d.EntNo.push_back({0, 0});
    d.EntNo.push_back({8, 0});
    d.EntNo.push_back({kJwwLine, 1});
    d.EntNo.push_back({kJwwLine, -1});
    d.EntNo.push_back({kJwwMoji, 0});
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0));
    TEntJwwBlockDef def = MakeDef(0, u"A", true, 0);
    def.mNo.push_back({kJwwEnko, 0});
    def.mNo.push_back({kJwwLine, 3});
    Put(def.mNo, def.mLine, kJwwLine, MakeLine(2, 2, 3, 3));
    d.EntBlockDef.push_back(def);

    const Written w = WriteJww(d, 600, 0);
    ASSERT_TRUE(w.ok);
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    ASSERT_EQ(walk.entities.size(), 2u);
    EXPECT_EQ(walk.entities[0].kind, kJwwLine);
    EXPECT_EQ(walk.entities[1].kind, kJwwBlock);
    ASSERT_EQ(walk.blockDefs.size(), 1u);
    ASSERT_EQ(walk.blockDefs[0].objects.size(), 1u);
    EXPECT_EQ(walk.blockDefs[0].objects[0].as<TEntJwwLine>().end_x, 3);
}

// A point carries its marker fields only with style 100, a solid its colour
// only with pen 10; the object sizes show what was written.
TEST(JwwEntityOut, PointMarkersAndSolidColours) {
    TJwwData d = DefaultDoc();
    TEntJwwTen plain;
    plain.att = Attr(1, 1);
    plain.nCode = 5;
    plain.radKaitenKaku = 1;
    TEntJwwTen marker = plain;
    marker.att.nPenStyle = 100;
    marker.nCode = static_cast<uint32_t>(-7);
    marker.radKaitenKaku = 0.5;
    marker.dBairitsu = 2;
    TEntJwwTen odd = plain;
    odd.att.nPenStyle = 7;  // written as 1, so without marker fields
    TEntJwwSolid own;
    own.att = Attr(1, 1);
    own.Color = 0x123456;
    TEntJwwSolid colored = own;
    colored.att.nPenColor = 10;
    Put(d.EntNo, d.EntTen, kJwwTen, plain);
    Put(d.EntNo, d.EntTen, kJwwTen, marker);
    Put(d.EntNo, d.EntTen, kJwwTen, odd);
    Put(d.EntNo, d.EntSolid, kJwwSolid, own);
    Put(d.EntNo, d.EntSolid, kJwwSolid, colored);

    const Written w = WriteJww(d, 600, 0);
    ASSERT_TRUE(w.ok);
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    ASSERT_EQ(walk.entities.size(), 5u);
    const auto& e = walk.entities;
    EXPECT_EQ(e[1].offset - e[0].offset, 14u + 15u + 16u + 4u);
    EXPECT_EQ(e[2].offset - e[1].offset, 2u + 15u + 16u + 4u + 4u + 16u);
    EXPECT_EQ(e[3].offset - e[2].offset, 2u + 15u + 16u + 4u);
    EXPECT_EQ(e[4].offset - e[3].offset, 16u + 15u + 64u);
    EXPECT_EQ(walk.offsets.at("blockDefs") - e[4].offset, 2u + 15u + 64u + 4u);
    EXPECT_EQ(e[1].as<TEntJwwTen>().nCode, 0xFFFFFFF9u);
    EXPECT_EQ(e[1].as<TEntJwwTen>().dBairitsu, 2);
    EXPECT_EQ(e[2].as<TEntJwwTen>().att.nPenStyle, 1);
    EXPECT_EQ(e[4].as<TEntJwwSolid>().Color, 0x123456u);
}

TEST(JwwEntityOut, TextFieldsAreCleanedAndClamped) {
    TJwwData d = DefaultDoc();
    TEntJwwMoji m = MakeMoji(u"壁^m面\r\n");
    m.strFontName = u"ＭＳ\tゴシック";
    m.dSizeX = -2.5;
    m.dSizeY = 0;
    m.dKankaku = -1;
    m.degKakudo = 30;
    m.nMojiShu = 10003;
    Put(d.EntNo, d.EntMoji, kJwwMoji, m);

    const Written w = WriteJww(d, 600, 0);
    ASSERT_TRUE(w.ok);
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    const TEntJwwMoji& r = walk.entities.at(0).as<TEntJwwMoji>();
    EXPECT_EQ(r.str, u"壁面");
    EXPECT_EQ(r.strFontName, u"ＭＳゴシック");
    EXPECT_EQ(r.dSizeX, 2.5);
    EXPECT_EQ(r.dSizeY, 1e-10);
    EXPECT_EQ(r.dKankaku, -1);
    EXPECT_EQ(r.degKakudo, 30);
    EXPECT_EQ(r.nMojiShu, 10003u);
    EXPECT_EQ(d.EntMoji[0].str, u"壁^m面\r\n");  // the document keeps its own text
}

struct TextCase {
    std::u16string in;
    int32_t opt;
    bool dimension;
    std::u16string out;
};

TEST(JwwEntityOut, TextRewritingsByOption) {
    UserMojiList = {{u"%%A", u"置換"}, {u"%%IMG", u"^@BM%temp%p.bmp,1"}};
    UserMojiSw = 1;
    const std::vector<TextCase> cases = {
        {u"^@BMC:\\img\\photo.bmp,100,50", 1, false, u"^@BMphoto.bmp,100,50"},
        {u"^@BMC:/img/photo.bmp,1", 1, false, u"^@BMphoto.bmp,1"},
        {u"^@BMC:\\img\\photo.bmp", 1, false, u"^@BMC:\\img\\photo.bmp"},  // no comma
        {u"x^@BMC:\\a.bmp,1", 1, false, u"x^@BMC:\\a.bmp,1"},
        {u"^@BMC:\\img\\photo.bmp,1", 0, false, u"^@BMC:\\img\\photo.bmp,1"},
        {u"^@BM%temp%photo.bmp,100", 8, false, u"^@BMphoto.bmp,100"},
        {u"^@BM%temp%photo.bmp,100", 0, false, u"^@BM%temp%photo.bmp,100"},
        {u"^@BM%temp%C:\\x\\photo.bmp,1", 9, false, u"^@BMphoto.bmp,1"},
        {u"^@BM%temp%photo.bmp,1", 9, true, u"^@BM%temp%photo.bmp,1"},  // dimension texts: 0x10 only
        {u"%%A", 16, false, u"置換"},
        {u"%%A", 16, true, u"置換"},
        {u"%%A", 0, false, u"%%A"},
        {u"%%IMG", 0x18, false, u"^@BMp.bmp,1"},  // substitution first, then the image rewriting
        {u"a^mb\r", 0, false, u"ab"},
        {u"^m", 0, false, u" "},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(JwwMojiStrOut(c.in, c.opt, c.dimension), c.out) << "option " << c.opt;
    UserMojiSw = 0;
    EXPECT_EQ(JwwMojiStrOut(u"%%A", 16, false), u"%%A");
    ResetRunState();
}

TEntJwwSunpo SxfDimension(uint16_t mode) {
    TEntJwwSunpo p;
    p.att = Attr(1, 1);
    p.Sen = MakeLine(0, 0, 100, 0);
    p.Moji = MakeMoji(u"１００", 40, 2);
    p.bSxfMode = mode;
    p.Ho1 = MakeLine(0, -5, 0, 0);
    p.Ho2 = MakeLine(100, -5, 100, 0);
    p.Te1.att = Attr(100, 1);
    p.Te1.start_x = 0;
    p.Te1.nCode = 3;
    p.Te2.att = Attr(1, 1);
    p.Te2.start_x = 100;
    p.Te2.bKariten = 1;
    p.Kt1.att = Attr(1, 1);
    p.Kt1.start_y = -5;
    p.Kt2.att = Attr(1, 1);
    p.Kt2.start_x = 100;
    p.Kt2.start_y = -5;
    return p;
}

// Below 420 an SXF dimension of a newer document becomes the plain
// dimension followed by its six parts as objects of their own, the reference
// points as temporary points; from 420 the dimension carries its parts.
TEST(JwwEntityOut, SxfDimensionsByVersion) {
    TJwwData d = DefaultDoc();
    Put(d.EntNo, d.EntSunpo, kJwwSunpo, SxfDimension(1));
    Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(7, 7, 8, 8));

    Written w = WriteJww(d, 419, 0);
    ASSERT_TRUE(w.ok);
    JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_EQ(DWordAt(w.bytes, walk.offsets.at("entityList")) & 0xFFFF, 8u);
    std::vector<int> kinds;
    for (const JwwWalkObject& o : walk.entities) kinds.push_back(o.kind);
    EXPECT_EQ(kinds, (std::vector<int>{5, 1, 1, 3, 3, 3, 3, 1}));
    for (std::size_t i = 1; i < walk.entities.size(); ++i)
        EXPECT_EQ(walk.entities[i].number, walk.entities[i - 1].number + (walk.entities[i].introduced ? 2 : 1));
    EXPECT_EQ(walk.entities[2].as<TEntJwwLine>().start_x, 100);
    EXPECT_EQ(walk.entities[3].as<TEntJwwTen>().nCode, 3u);      // Te1 keeps its marker
    EXPECT_EQ(walk.entities[3].as<TEntJwwTen>().bKariten, 0u);
    EXPECT_EQ(walk.entities[4].as<TEntJwwTen>().bKariten, 1u);   // Te2 its own flag
    EXPECT_EQ(walk.entities[5].as<TEntJwwTen>().bKariten, 1u);   // Kt1 and Kt2 always temporary
    EXPECT_EQ(walk.entities[6].as<TEntJwwTen>().start_y, -5);
    EXPECT_EQ(walk.entities[0].as<TEntJwwSunpo>().Moji.str, u"１００");

    w = WriteJww(d, 420, 0);
    ASSERT_TRUE(w.ok);
    walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    ASSERT_EQ(walk.entities.size(), 2u);
    const TEntJwwSunpo& s = walk.entities[0].as<TEntJwwSunpo>();
    EXPECT_EQ(s.bSxfMode, 1);
    EXPECT_EQ(s.Ho2.start_x, 100);
    EXPECT_EQ(s.Te1.nCode, 3u);
    EXPECT_EQ(s.Kt2.start_x, 100);
    EXPECT_EQ(s.Kt1.bKariten, 0u);

    // A plain dimension: one object below 420, the parts (zero or not) from 420.
    d.EntSunpo[0].bSxfMode = 0;
    w = WriteJww(d, 419, 0);
    walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_EQ(walk.entities.size(), 2u);
    const std::size_t plain419 = walk.entities[1].offset - walk.entities[0].offset;
    w = WriteJww(d, 420, 0);
    walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_EQ(walk.entities.size(), 2u);
    EXPECT_EQ(walk.entities[1].offset - walk.entities[0].offset, plain419 + 2u + 2u * 47u + 4u * 35u + 20u);

    // A document of an older version never splits.
    d.EntSunpo[0].bSxfMode = 1;
    d.Enthd.jwVer = 419;
    w = WriteJww(d, 419, 0);
    walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_EQ(walk.entities.size(), 2u);
}

TEST(JwwEntityOut, SplitDimensionsInsideBlockDefinitionsAreCounted) {
    TJwwData d = DefaultDoc();
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0));
    TEntJwwBlockDef def = MakeDef(0, u"寸法", true, 0);
    Put(def.mNo, def.mSunpo, kJwwSunpo, SxfDimension(2));
    d.EntBlockDef.push_back(def);
    const Written w = WriteJww(d, 400, 0);
    ASSERT_TRUE(w.ok);
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    ASSERT_EQ(walk.blockDefs.size(), 1u);
    EXPECT_EQ(walk.blockDefs[0].objects.size(), 7u);
    EXPECT_EQ(walk.blockDefs[0].name, u"寸法");
}

// Definitions 0, 1, 2 of which 0 and 2 are referenced: the file holds two
// definitions numbered 0 and 1, and the insert of definition 2 writes 1.
TEST(JwwEntityOut, OnlyReferencedDefinitionsAreWrittenAndRenumbered) {
    TJwwData d = DefaultDoc();
    Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(0, 0, 1, 0));
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(2, 5, 5));
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0, 6, 6));
    TEntJwwBlockDef a = MakeDef(0, u"A", true, 0);
    Put(a.mNo, a.mLine, kJwwLine, MakeLine(0, 0, 2, 0));
    Put(a.mNo, a.mBlock, kJwwBlock, MakeInsert(2));
    a.att = Attr(0, 999, 16, 3);
    a.bRefferd = 7;
    a.dtime = 123;
    TEntJwwBlockDef b = MakeDef(1, u"B", false, -1);
    Put(b.mNo, b.mLine, kJwwLine, MakeLine(0, 0, 3, 0));
    TEntJwwBlockDef c = MakeDef(2, u"C^m", true, 1);
    TEntJwwEnko arc;
    arc.att = Attr(1, 1);
    arc.dHankei = 4;
    arc.radEnkoKaku = 6.283185307179586;
    arc.dHenpeiRitsu = 1;
    arc.bZenEnFlg = 1;
    Put(c.mNo, c.mEnko, kJwwEnko, arc);
    Put(c.mNo, c.mEnko, kJwwEnko, arc);  // refers to the class by its number
    d.EntBlockDef = {a, b, c};
    d.EntBlockNum = 5;  // stale: the written count follows the marks

    EXPECT_EQ(d.ChangeBlockNo(0), 0u);
    EXPECT_EQ(d.ChangeBlockNo(1), 1u);  // not referenced: its own number
    EXPECT_EQ(d.ChangeBlockNo(2), 1u);
    EXPECT_EQ(d.ChangeBlockNo(9), 0u);  // no such definition

    const Written w = WriteJww(d, 600, 0);
    ASSERT_TRUE(w.ok);
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    ASSERT_EQ(walk.entities.size(), 3u);
    EXPECT_EQ(walk.entities[1].as<TEntJwwBlock>().nNumber, 1u);
    EXPECT_EQ(walk.entities[2].as<TEntJwwBlock>().nNumber, 0u);
    ASSERT_EQ(walk.blockDefs.size(), 2u);
    EXPECT_EQ(walk.blockDefs[0].name, u"A");
    EXPECT_EQ(walk.blockDefs[1].name, u"C");
    EXPECT_EQ(walk.blockDefs[0].objects.at(1).as<TEntJwwBlock>().nNumber, 1u);
    EXPECT_EQ(walk.blockDefs[0].att.nLayer, 0);       // kind 8: layer clamped ...
    EXPECT_EQ(walk.blockDefs[0].att.nPenColor, 999);  // ... colour kept
    EXPECT_EQ(walk.blockDefs[0].bRefferd, 7u);
    EXPECT_EQ(walk.blockDefs[0].dtime, 123u);
    EXPECT_EQ(walk.blockDefs[1].objects.at(0).as<TEntJwwEnko>().dHankei, 4);

    // Numbering: line = class 1, object 2; insert = class 3, objects 4 and 5;
    // "CDataList" = class 6; A = object 7 (after its count, before its
    // entities), its line 8, its insert 9; C = 10, "CDataEnko" = class 11,
    // its arcs 12 and 13.
    EXPECT_EQ(walk.classNumbers.at("CDataSen"), 1u);
    EXPECT_EQ(walk.entities[0].number, 2u);
    EXPECT_EQ(walk.classNumbers.at("CDataBlock"), 3u);
    EXPECT_EQ(walk.entities[2].number, 5u);
    EXPECT_EQ(walk.classNumbers.at("CDataList"), 6u);
    EXPECT_EQ(walk.blockDefs[0].objectNo, 7u);
    EXPECT_EQ(walk.blockDefs[0].objects[1].number, 9u);
    EXPECT_EQ(walk.blockDefs[1].objectNo, 10u);
    EXPECT_EQ(walk.classNumbers.at("CDataEnko"), 11u);
    EXPECT_EQ(walk.blockDefs[1].objects[0].number, 12u);
    EXPECT_EQ(walk.blockDefs[1].objects[1].number, 13u);
    EXPECT_EQ(walk.counter, 14u);
}

// An insert whose definition the file does not hold (no definition with its
// number, or one that is not marked as referenced) is left out and not
// counted, instead of being pointed at the first definition.
TEST(JwwEntityOut, InsertsOfUnwrittenDefinitionsAreLeftOut) {
    TJwwData d = DefaultDoc();
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(9));  // no definition 9
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(1));  // definition 1 not marked
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0));
    TEntJwwBlockDef a = MakeDef(0, u"A", true, 0);
    Put(a.mNo, a.mBlock, kJwwBlock, MakeInsert(9));
    Put(a.mNo, a.mLine, kJwwLine, MakeLine(0, 0, 1, 1));
    d.EntBlockDef = {a, MakeDef(1, u"B", false, -1)};
    d.EntBlockNum = 1;

    const Written w = WriteJww(d, 600, 0);
    ASSERT_TRUE(w.ok);
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    ASSERT_EQ(walk.entities.size(), 1u);
    EXPECT_EQ(walk.entities[0].as<TEntJwwBlock>().nNumber, 0u);
    ASSERT_EQ(walk.blockDefs.size(), 1u);
    ASSERT_EQ(walk.blockDefs[0].objects.size(), 1u);
    EXPECT_EQ(walk.blockDefs[0].objects[0].kind, kJwwLine);
}

TEST(JwwEntityOut, DefinitionsWithoutInsertsLeaveAnEmptySection) {
    TJwwData d = DefaultDoc();
    d.EntBlockDef = {MakeDef(0, u"A", false, -1), MakeDef(1, u"B", false, -1)};
    const Written w = WriteJww(d, 600, 0);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.bytes.size(), 16693u);
    EXPECT_EQ(Hex(w.bytes.substr(16689)), "00 00 00 00");
}

// A definition time with its top bit set announces 8 more bytes to a reader;
// they are written, so the file stays readable.
TEST(JwwEntityOut, DefinitionTimeWithTopBit) {
    TJwwData d = DefaultDoc();
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0));
    TEntJwwBlockDef a = MakeDef(0, u"A", true, 0);
    a.dtime = 0x80000001u;
    Put(a.mNo, a.mLine, kJwwLine, MakeLine(0, 0, 1, 1));
    d.EntBlockDef = {a};
    const Written w = WriteJww(d, 600, 0);
    ASSERT_TRUE(w.ok);
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_EQ(walk.blockDefs.at(0).objects.size(), 1u);
}

}  // namespace
