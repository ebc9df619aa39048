/*
 * Loads small drawings that hold nothing but an OBJECTS section and checks the layouts, multiline
 * styles and image definitions the model takes from it. Each test joins group code and value pairs
 * into a body, ReadObjects wraps that in a section and runs it through LoadDXF, and the test then
 * inspects LayoutInfo, MLinesInfo or ImgDefInfo. The values in the pairs mostly differ from the
 * defaults, so a group stored in the wrong field or not at all shows up. The last two tests give
 * element counts that the section cannot fill.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Encoding.h"
#include "dxfread/tests/DxfTestSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::TempDir;

namespace {

// The function returns void because ASSERT_TRUE needs that. A failed load therefore leaves only
// this helper and the calling test goes on, which is why the tests assert the list sizes before
// they index into them.
void ReadObjects(Model& m, const TempDir& dir, const std::string& body) {
    const std::string file = Pairs({{"0", "SECTION"}, {"2", "OBJECTS"}}) + body + Pairs({{"0", "ENDSEC"}, {"0", "EOF"}});
    ASSERT_TRUE(m.LoadDXF(dir.Write("o.dxf", file), dir.path() / "o.jww"));
}

}  // namespace

// The same group code means different things under different subclass markers: 1 gives pag under
// AcDbPlotSettings but nam under AcDbLayout, and 70 gives plf (688) under the first but cfl (1)
// under the second.
TEST(DxfObjectsRead, LayoutsWithPlotSettingsAndSubclassCarriedOver) {
    TempDir dir;
    Model m;
    ReadObjects(m, dir,
                Pairs({{"0", "DICTIONARY"}, {"5", "C"}, {"3", "Layout1"}, {"350", "1E"}}) +
                    // Handles before the first subclass marker are layout fields.
                    Pairs({{"0", "LAYOUT"}, {"5", "1E"}, {"330", "1A"}, {"100", "AcDbPlotSettings"},
                           {"1", "Setup A"}, {"2", "printer.pc3"}, {"4", "ISO_A3"}, {"6", "View"},
                           {"8", "ignored"}, {"40", "7.5"}, {"41", "20"}, {"42", "7.5"}, {"43", "20"},
                           {"44", "420"}, {"45", "297"}, {"46", "1"}, {"47", "2"}, {"48", "3"}, {"49", "4"},
                           {"140", "5"}, {"141", "6"}, {"142", "1"}, {"143", "50"}, {"70", "688"},
                           {"72", "1"}, {"73", "1"}, {"74", "5"}, {"7", "mono.ctb"}, {"75", "0"},
                           {"147", "0.02"}, {"148", "9"}, {"149", "10"}}) +
                    Pairs({{"100", "AcDbLayout"}, {"1", "Layout1"}, {"70", "1"}, {"71", "1"}, {"10", "-1"},
                           {"20", "-2"}, {"11", "400"}, {"21", "280"}, {"12", "1"}, {"22", "2"}, {"32", "3"},
                           {"14", "4"}, {"24", "5"}, {"34", "6"}, {"15", "7"}, {"25", "8"}, {"35", "9"},
                           {"13", "10"}, {"23", "11"}, {"33", "12"}, {"16", "1"}, {"26", "0"}, {"36", "0"},
                           {"17", "0"}, {"27", "1"}, {"37", "0"}, {"330", "1B"}, {"331", "2F"},
                           {"345", "40"}, {"346", "41"}, {"360", "42"}}) +
                    // The second LAYOUT starts in the subclass the first left.
                    Pairs({{"0", "LAYOUT"}, {"5", "22"}, {"330", "1A"}, {"100", "AcDbPlotSettings"},
                           {"4", "ISO_A4"}, {"100", "AcDbLayout"}, {"1", "Model"}, {"330", "1F"}}));
    const auto& l = m.LayoutInfo.Layout;
    ASSERT_EQ(l.size(), 2u);
    const auto& a = l[0];
    // Handles are hexadecimal text, so "1E" is 30. Of the two 330 groups in a layout, the one
    // before the first marker gives shnd and the one under AcDbLayout gives bhnd.
    EXPECT_EQ(a.hnd, 0x1E);
    EXPECT_EQ(a.shnd, 0x1A);
    EXPECT_EQ(a.bhnd, 0x1B);
    EXPECT_EQ(a.vhnd, 0x2F);
    EXPECT_EQ(a.uhnd1, 0x40);
    EXPECT_EQ(a.uhnd2, 0x41);
    EXPECT_EQ(a.hhnd, 0x42);
    EXPECT_EQ(a.pag, u"Setup A");
    EXPECT_EQ(a.prn, u"printer.pc3");
    EXPECT_EQ(a.pap, u"ISO_A3");
    EXPECT_EQ(a.pvw, u"View");
    EXPECT_EQ(a.pst, u"mono.ctb");
    EXPECT_EQ(a.nam, u"Layout1");
    EXPECT_EQ(a.mgl, 7.5);
    EXPECT_EQ(a.mgt, 20);
    EXPECT_EQ(a.pax, 420);
    EXPECT_EQ(a.pay, 297);
    EXPECT_EQ(a.org.x, 1);
    EXPECT_EQ(a.org.y, 2);
    EXPECT_EQ(a.pw1.y, 4);
    EXPECT_EQ(a.pw2.x, 5);
    EXPECT_EQ(a.pw2.y, 6);
    EXPECT_EQ(a.ps2, 50);
    EXPECT_EQ(a.plf, 688);
    EXPECT_EQ(a.pro, 1);
    EXPECT_EQ(a.psc, 0);
    EXPECT_EQ(a.psl, 0.02);
    EXPECT_EQ(a.pio.x, 9);
    EXPECT_EQ(a.pio.y, 10);
    EXPECT_EQ(a.cfl, 1);
    EXPECT_EQ(a.tab, 1);
    EXPECT_EQ(a.lmn.y, -2);
    EXPECT_EQ(a.lmx.x, 400);
    // The coordinates of a point come in groups ten apart: 12, 22 and 32 hold 1, 2 and 3, so z is
    // 3.
    EXPECT_EQ(a.ip.z, 3);
    EXPECT_EQ(a.emn.y, 5);
    EXPECT_EQ(a.emx.z, 9);
    EXPECT_EQ(a.uo.x, 10);
    EXPECT_EQ(a.ux.x, 1);
    EXPECT_EQ(a.uy.y, 1);
    EXPECT_EQ(a.flat, 0);

    const auto& b = l[1];
    EXPECT_EQ(b.hnd, 0x22);
    EXPECT_EQ(b.shnd, 0x1A);
    EXPECT_EQ(b.bhnd, 0x1F);
    EXPECT_EQ(b.pap, u"ISO_A4");
    EXPECT_EQ(b.nam, u"Model");
    // Defaults of what the second one does not give.
    EXPECT_EQ(b.ps1, 1.0);
    // The first layout read 0.02 here and 0 for psc, so the 1.0 and 16 found in the second show
    // that its values do not leak from one layout into the next.
    EXPECT_EQ(b.psl, 1.0);
    EXPECT_EQ(b.pun, 1);
    EXPECT_EQ(b.ptp, 5);
    EXPECT_EQ(b.psc, 16);
    EXPECT_EQ(b.vhnd, -1);
}

TEST(DxfObjectsRead, MultilineStylesAndImageDefinitions) {
    TempDir dir;
    // The picture has to exist before the load, because the names of the file found are filled in
    // while reading. Its upper case differs from the b.png in the drawing on purpose.
    dir.Write("B.PNG", "image");
    Model m;
    ReadObjects(m, dir,
                Pairs({{"0", "MLINESTYLE"}, {"5", "18"}, {"330", "17"}, {"100", "AcDbMlineStyle"},
                       {"2", "Standard"}, {"70", "1"}, {"3", "two lines"}, {"62", "3"}, {"420", "4294967551"},
                       {"51", "45"}, {"52", "135"}, {"71", "2"}, {"49", "0.5"}, {"62", "1"}, {"6", "Dashed"},
                       {"49", "-0.5"}, {"420", "255"}, {"49", "9"}, {"62", "5"}, {"6", "X"}}) +
                    Pairs({{"0", "MLINESTYLE"}, {"2", "Empty"}, {"49", "1"}, {"62", "2"}}) +
                    Pairs({{"0", "IMAGEDEF"}, {"5", "50"}, {"330", "4F"}, {"100", "AcDbRasterImageDef"},
                           {"90", "0"}, {"1", "C:\\img\\Pic 1.png"}, {"10", "640"}, {"20", "480"},
                           {"11", "0.5"}, {"21", "0.25"}, {"281", "2"}}) +
                    Pairs({{"0", "IMAGEDEF"}, {"1", "b.png"}, {"280", "0"}}));
    ASSERT_EQ(m.MLinesInfo.MLineStl.size(), 2u);
    // Group 71 sets how many elements there are, and each 49 moves on to the next one. A 62, 420
    // or 6 then belongs to the element reached, while a 62 or 420 before the first 49 belongs to
    // the style itself.
    const auto& s = m.MLinesInfo.MLineStl[0];
    EXPECT_EQ(s.hnd, 0x18);
    EXPECT_EQ(s.shnd, 0x17);
    EXPECT_EQ(s.nam, u"Standard");
    EXPECT_EQ(s.ex, u"two lines");
    EXPECT_EQ(s.fl, 1);
    EXPECT_EQ(s.col, 3);  // the fill colour: before the first offset
    EXPECT_TRUE(s.fcolf);
    // 4294967551 is 2^32 + 255, so 255 is what remains.
    EXPECT_EQ(s.fcol, 255u);  // low 32 bits of the true colour
    EXPECT_EQ(s.an1, 45);
    EXPECT_EQ(s.an2, 135);
    ASSERT_EQ(s.e.size(), 2u);
    EXPECT_EQ(s.e[0].ofs, 0.5);
    EXPECT_EQ(s.e[0].col, 1);
    // The line type name is stored in upper case, unlike the style's own name above, which keeps
    // its spelling.
    EXPECT_EQ(s.e[0].ltpnam, u"DASHED");
    // The style's true colour is not handed down: an element has one only if a 420 follows its own
    // 49.
    EXPECT_FALSE(s.e[0].fcolf);
    EXPECT_EQ(s.e[1].ofs, -0.5);
    // The 62 with value 5 came after the surplus third offset. It must not fall back on this last
    // element, which gave no colour and so keeps 256, nor on the style, whose colour is still 3.
    EXPECT_EQ(s.e[1].col, 256);
    EXPECT_EQ(s.e[1].ltpnam, u"BYLAYER");
    EXPECT_TRUE(s.e[1].fcolf);
    EXPECT_EQ(s.e[1].fcol, 255u);
    // A third offset beyond the two elements stores nothing.
    const auto& e = m.MLinesInfo.MLineStl[1];
    // Without a group 71 this style has no elements, yet its 49 still ends the style's own groups.
    // The 62 that follows is dropped instead of becoming the fill colour.
    EXPECT_EQ(e.col, 256);
    EXPECT_TRUE(e.e.empty());
    EXPECT_EQ(e.an1, 90);

    ASSERT_EQ(m.ImgDefInfo.ImgDef.size(), 2u);
    const auto& d = m.ImgDefInfo.ImgDef[0];
    EXPECT_EQ(d.hnd, 0x50);
    EXPECT_EQ(d.shnd, 0x4F);
    // The name stays as written, with its folder and blank; the file found on disk is kept apart
    // in sfnam and dfnam.
    EXPECT_EQ(d.nam, u"C:\\img\\Pic 1.png");
    EXPECT_EQ(d.sz.x, 640);
    EXPECT_EQ(d.sz.y, 480);
    EXPECT_EQ(d.ra.x, 0.5);
    EXPECT_EQ(d.ra.y, 0.25);
    EXPECT_EQ(d.fl, 1);  // no group 280
    EXPECT_EQ(d.un, 2);
    EXPECT_EQ(d.sfnam, u"");  // no such file
    EXPECT_EQ(d.dfnam, u"");
    const auto& b = m.ImgDefInfo.ImgDef[1];
    EXPECT_EQ(b.fl, 0);
    EXPECT_EQ(b.hnd, -1);
    // Found beside the drawing, in the case the file has.
    EXPECT_EQ(b.sfnam, Utf8BytesToStr((dir.path() / "B.PNG").string()));
    // sfnam holds the full path and dfnam the bare file name, both spelled as on disk.
    EXPECT_EQ(b.dfnam, u"B.PNG");
}

// A count of elements larger than the rest of the section could fill sizes
// nothing beyond it; other objects' pairs never reach a style.
TEST(DxfObjectsRead, HostileCountsAndStrayPairs) {
    TempDir dir;
    Model m;
    ReadObjects(m, dir,
                Pairs({{"5", "99"}, {"1", "stray"}, {"0", "MLINESTYLE"}, {"71", "2000000000"}, {"49", "1"},
                       {"0", "MLINESTYLE"}, {"71", "-4"}, {"0", "DICTIONARY"}, {"2", "Other"}, {"62", "9"}}));
    ASSERT_EQ(m.MLinesInfo.MLineStl.size(), 2u);
    // Six pairs follow the count in this section, so a limit of 8 is enough to show that the two
    // thousand million were never allotted.
    EXPECT_LE(m.MLinesInfo.MLineStl[0].e.size(), 8u);
    // The offset that did arrive is still kept. The at() call throws if the list is empty, where
    // [] would be undefined.
    EXPECT_EQ(m.MLinesInfo.MLineStl[0].e.at(0).ofs, 1);
    EXPECT_TRUE(m.MLinesInfo.MLineStl[1].e.empty());
    EXPECT_EQ(m.MLinesInfo.MLineStl[1].nam, u"");
    // The 62 of the DICTIONARY that follows has not reached this style; a new object ends the one
    // before it.
    EXPECT_EQ(m.MLinesInfo.MLineStl[1].col, 256);
    EXPECT_TRUE(m.LayoutInfo.Layout.empty());
}

// Many styles with false element counts: together they claim no more
// elements than the section has pairs, and a valid style after them keeps
// its elements.
TEST(DxfObjectsRead, FalseElementCountsTogetherStayWithinTheSection) {
    // Each false style takes two pairs, about 6000 in all. If each were held merely to the pairs
    // left after it, the lengths would run from about 6000 down to 8 and add up to some nine
    // million elements.
    constexpr int kHostile = 3000;
    std::string body;
    for (int k = 0; k < kHostile; ++k) body += Pairs({{"0", "MLINESTYLE"}, {"71", "2000000000"}});
    body += Pairs({{"0", "MLINESTYLE"}, {"2", "Valid"}, {"71", "2"}, {"49", "0.5"}, {"62", "1"}, {"6", "Dot"},
                   {"49", "-0.5"}, {"62", "2"}});
    TempDir dir;
    Model m;
    ReadObjects(m, dir, body);
    const auto& s = m.MLinesInfo.MLineStl;
    ASSERT_EQ(s.size(), kHostile + 1u);
    std::size_t elements = 0;
    for (const auto& x : s) elements += x.e.size();
    // The bounds count lines and a pair takes two of them, hence the division by 2.
    EXPECT_LE(elements, static_cast<std::size_t>((m.ObjectInfoEnd - m.ObjectInfoStart) / 2));
    const auto& v = s.back();
    // The false counts must not use up what is available, or this last style would lose elements
    // that really follow it.
    ASSERT_EQ(v.e.size(), 2u);
    EXPECT_EQ(v.e[0].ofs, 0.5);
    EXPECT_EQ(v.e[0].col, 1);
    EXPECT_EQ(v.e[0].ltpnam, u"DOT");
    EXPECT_EQ(v.e[1].ofs, -0.5);
    EXPECT_EQ(v.e[1].col, 2);
    EXPECT_EQ(v.e[1].ltpnam, u"BYLAYER");
}
