// The note of what a drawing lacks, from a model filled by hand: its
// bounds, the order of its kinds, which pictures it names, and its words.

#include "sub/LeftOutNote.h"

#include <gtest/gtest.h>

#include "common/Encoding.h"
#include "dxfread/DxfModel.h"

namespace {

using LoadUnit::TDXFmodel;

void AddImage(LoadUnit::TDXFEntityInfoField& e, int def)
{
    e.eImage.emplace_back();
    e.eImage.back().hd = def;
}

void AddDef(TDXFmodel& m, int hnd, const std::u16string& name, bool found = false)
{
    m.ImgDefInfo.ImgDef.emplace_back();
    auto& d = m.ImgDefInfo.ImgDef.back();
    d.hnd = hnd;
    d.nam = name;
    if (found) d.sfnam = u"/pictures/found.png";
}

// More kinds and pictures than the note names: the kinds with the most
// entities come first, the rest are counted together; the pictures are
// named in the DXF's order, once each, the rest counted. A kind counts
// in the drawing and in every block of the file, but not again in the
// copies of paper space (block 0) or in the default arrow (block 1).
TEST(LeftOutNote, TheMostAreNamedAndTheRestCounted)
{
    TDXFmodel m;
    m.BlockInfo.Block.resize(3);
    for (int i = 1; i <= 14; ++i) m.EntityInfo.eElse.push_back({u"K" + std::u16string(1, u'A' + i), i});
    m.EntityInfo.eElseMore = 7;
    m.EntityInfo.e3Sld.resize(20);
    m.BlockInfo.Block[0].mem.e3Sld.resize(20);  // copies
    m.BlockInfo.Block[0].mem.eElse.push_back({u"COPY", 1});
    m.BlockInfo.Block[2].mem.eElse.push_back({u"KB", 30});  // KB has 1 in the drawing
    m.BlockInfo.Block[2].mem.eRegon.resize(2);

    for (int h = 1; h <= 9; ++h) AddImage(h % 2 ? m.EntityInfo : m.BlockInfo.Block[2].mem, h);
    AddDef(m, 1, u"C:\\pics\\a.png");
    AddDef(m, 2, u"b.png", true);   // found
    AddDef(m, 3, u"sub/c.png");
    AddDef(m, 4, u"D:\\other\\a.png");  // a name already named
    AddDef(m, 5, u"d\x01.png");
    AddDef(m, 6, u"e.png");
    AddDef(m, 7, u"f.png");
    AddDef(m, 8, u"g.png");
    AddDef(m, 9, u"");             // no name to look for
    AddDef(m, 10, u"unused.png");  // no IMAGE shows it

    const TLeftOutNote note = LeftOutOf(m);
    ASSERT_EQ(note.kinds.size(), kNoteKindsNamed);
    EXPECT_EQ(note.kinds[0], (std::pair<std::u16string, long long>{u"KB", 31}));
    EXPECT_EQ(note.kinds[1], (std::pair<std::u16string, long long>{u"3DSOLID", 20}));
    EXPECT_EQ(note.kinds[2], (std::pair<std::u16string, long long>{u"KO", 14}));
    EXPECT_EQ(note.kinds[11], (std::pair<std::u16string, long long>{u"KF", 5}));
    // Every entity is counted once: the 7 past the reader's cap of names,
    // 3DSOLID, REGION, the names 1 to 14 and KB's 30 in the block.
    long long all = 7 + 20 + 2;
    for (int i = 1; i <= 14; ++i) all += i;
    all += 30;
    long long named = 0;
    for (const auto& k : note.kinds) named += k.second;
    EXPECT_EQ(named + note.otherKinds, all);
    EXPECT_EQ(note.pictures, (std::vector<std::u16string>{u"a.png", u"c.png", u"d\x01.png", u"e.png", u"f.png"}));
    EXPECT_EQ(note.morePictures, 1);  // g.png

    const std::string text = LeftOutNoteText(note);
    EXPECT_EQ(text.substr(0, text.find(", ")), "BrevantonSub: entities not converted: KB 31");
    EXPECT_NE(text.find(", other kinds " + std::to_string(note.otherKinds) +
                        " (Brevanton's \"DXF下位変換を行う\" may turn them into simpler entities)\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("\nBrevantonSub: pictures not found: a.png, c.png, d.png, e.png, f.png, more 1\n"));
}

// Long and odd names stay within the note's bounds: cut on whole
// characters, without control characters, characters that would reorder
// the line, or blanks at their ends; a drawing that lacks nothing has no
// note.
TEST(LeftOutNote, NamesAreShownWithinBounds)
{
    TDXFmodel m;
    EXPECT_TRUE(LeftOutOf(m).Empty());
    EXPECT_EQ(LeftOutNoteText(LeftOutOf(m)), "");

    TLeftOutNote note;
    // A pair of surrogates across the cut stays whole: it goes.
    std::u16string wide = u"x";
    for (std::size_t i = 0; i < kNoteNameChars; ++i) wide += u"\U0001F600";
    note.kinds = {{u"  " + std::u16string(100, u'表') + u"\r\n", 1}, {u"\tX\x7F", 2}};
    note.pictures = {wide, u"a\u202Egnp.exe\u0085\u2066\u061C\u200F"};
    std::u16string shownWide = u"x";
    for (std::size_t i = 0; i < kNoteNameChars / 2 - 1; ++i) shownWide += u"\U0001F600";
    EXPECT_EQ(LeftOutNoteText(note),
              "BrevantonSub: entities not converted: " + StrToUtf8Bytes(std::u16string(kNoteNameChars, u'表')) +
                  "… 1, X 2 (Brevanton's \"DXF下位変換を行う\" may turn them into simpler entities)\n"
                  "BrevantonSub: pictures not found: " +
                  StrToUtf8Bytes(shownWide) + "…, agnp.exe\n");
}

}  // namespace
