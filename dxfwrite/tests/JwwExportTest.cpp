// The drawing's DXF export: its tables read back with our own reader and
// checked by the strict ezdxf check, the choices taken from the options, and
// its failures (no file, nothing left behind, the next export unharmed).

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "common/GraAttribute.h"
#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "dxfwrite/JwwExport.h"
#include "dxfwrite/SaveAttrMap.h"
#include "dxfwrite/tests/SaveDXFTestSupport.h"
#include "dxfwrite/tests/TestScript.h"

namespace {

using namespace SaveTest;
namespace fs = std::filesystem;

// Every file made through Export() gets this clock value, so the time of day cannot make two files
// differ when a test compares them byte for byte.
constexpr double kFixedNow = 46000.5;

// Fixture with a default drawing that each test fills before exporting it to files in dir_. The
// exporter also reads globals such as GraAtt, DxfSpaceMode and DxfBaseGroup, which the tests
// change, so the run state is reset both before and after each test.
class JwwExport : public DxfFileTest {
protected:
    void SetUp() override {
        DxfFileTest::SetUp();
        ResetRunState();
        SetStartupDrawingValues();
        CreateGraAtt();
        SetStartupViewValues();
        doc.DataDefaultSet();
        // State 2 on every group and layer makes the layers come out visible. A test that wants a
        // hidden one sets its state to 0.
        for (auto& g : doc.EntLgrp) g.anGLay = 2;
        for (auto& l : doc.EntLay) l.aanLay = 2;
    }
    void TearDown() override {
        DxfFileTest::TearDown();
        ResetRunState();
    }

    // Exports doc in version ver with a fixed clock; checks and keeps a
    // written file for the strict check at the end.
    bool Export(const fs::path& f, int ver) {
        TJwwDXFExport ex(doc);
        ex.Now = [] { return kFixedNow; };
        const bool ok = ex.FileOutDXF(f, ver);
        // Checked for refused exports as well: the global model must be gone whatever the result,
        // since a later export or NewModel() uses the same pointer.
        EXPECT_EQ(SaveDXFmodel, nullptr) << "the model outlives the export";
        if (ok) {
            EXPECT_EQ(JoinLines(CheckDxfTags(ReadFileBytes(f), ver)), "") << f;
            files_.push_back(f);
        }
        return ok;
    }
    // A failed load is reported but the model is still returned, so the caller's lookups go on and
    // fail on their own. The caller owns the model.
    std::unique_ptr<LoadUnit::TDXFmodel> ReadBack(const fs::path& f) {
        auto r = std::make_unique<LoadUnit::TDXFmodel>();
        EXPECT_TRUE(r->LoadDXF(f, dir_ / "readback.jww"));
        return r;
    }
    // Matches the name exactly. The pointer leads into r, so the model must stay alive while it is
    // used; the same holds for Ltype() and Style().
    static const LoadUnit::TDXFTableLayerField* Layer(const LoadUnit::TDXFmodel& r, const std::u16string& n) {
        for (const auto& l : r.TableInfo.Layer)
            if (l.nam == n) return &l;
        return nullptr;
    }
    // Both names are compared in upper case, so a change of letter case in the written file does
    // not matter.
    static const LoadUnit::TDXFTableLtypeField* Ltype(const LoadUnit::TDXFmodel& r, const std::u16string& n) {
        for (const auto& l : r.TableInfo.Ltype)
            if (UpperStr(l.nam) == UpperStr(n)) return &l;
        return nullptr;
    }
    static const LoadUnit::TDXFTableStyleField* Style(const LoadUnit::TDXFmodel& r, const std::u16string& n) {
        for (const auto& s : r.TableInfo.Style)
            if (UpperStr(s.nam) == UpperStr(n)) return &s;
        return nullptr;
    }
    // Counts by prefix: rfind with position 0 can match at the very start only, and the comparison
    // adds 1 or 0.
    static int MojiStyles(const LoadUnit::TDXFmodel& r) {
        int n = 0;
        for (const auto& s : r.TableInfo.Style) n += UpperStr(s.nam).rfind(u"MOJI", 0) == 0;
        return n;
    }
    // Only the block's own name is put in upper case, so n must be passed in upper case or it can
    // never match.
    static bool HasBlock(const LoadUnit::TDXFmodel& r, const std::u16string& n) {
        for (const auto& b : r.BlockInfo.Block)
            if (UpperStr(b.nam) == n) return true;
        return false;
    }
    // Takes the expected colour from the current pen table instead of a fixed number. GraAtt must
    // exist when this is called.
    static int PenDxfColour(int pen) { return RGBtoDXFColor(GraAtt->GetAttrColcol(pen)); }

    TJwwData doc;
};

// Splits happen once: in "a\nb\nc" the second break stays in mem2. The break itself goes to
// neither half, so a memo of just CR LF gives two empty strings.
TEST(JwwExportMemo, CutAtTheFirstBreakCrLfBeforeCrBeforeLf) {
    struct Case {
        std::u16string memo, mem1, mem2;
    } cases[] = {
        {u"one\r\ntwo", u"one", u"two"},
        {u"a\nb\rc", u"a\nb", u"c"},             // a CR is looked for before an LF
        {u"a\rb\r\nc", u"a\rb", u"c"},           // a CR LF anywhere comes first
        {u"a\nb\nc", u"a", u"b\nc"},
        {u"no break", u"no break", u""},
        {u"\r\n", u"", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        // Both outputs start with text in them, so a half that SplitMemo left unwritten, such as
        // mem2 of "no break", would show.
        std::u16string m1 = u"x", m2 = u"y";
        SaveUnit::SplitMemo(c.memo, m1, m2);
        EXPECT_EQ(m1, c.mem1) << StrToUtf8Bytes(c.memo);
        EXPECT_EQ(m2, c.mem2) << StrToUtf8Bytes(c.memo);
    }
}

// With nothing to count, a numbered layer falls back to colour 7 and a continuous line, and no
// point block is written.
TEST_F(JwwExport, AnEmptyDrawingGivesACompleteFileInEveryVersion) {
    for (int ver = 0; ver <= 2; ++ver) {
        const fs::path f = dir_ / ("empty" + std::to_string(ver) + ".dxf");
        ASSERT_TRUE(Export(f, ver)) << ver;
        const auto r = ReadBack(f);
        // 256 is 16 groups of 16 layers, named 1 to 256 as group * 16 + layer + 1; the other 4 are
        // fixed layers that exist in any drawing.
        ASSERT_EQ(r->TableInfo.Layer.size(), 4u + 256u) << ver;
        for (int i = 1; i <= 256; ++i) {
            const auto* l = Layer(*r, IntToStrZ(i));
            ASSERT_NE(l, nullptr) << i;
            EXPECT_EQ(l->col, 7) << i;
            EXPECT_EQ(UpperStr(l->ltn), u"CONTINUOUS") << i;
        }
        for (int k = 0; k <= 10; ++k) {
            EXPECT_NE(Style(*r, u"MOJI" + IntToStrZ(k)), nullptr) << k;
            EXPECT_NE(Style(*r, u"MOJI" + IntToStrZ(k) + u"T"), nullptr) << k;
        }
        // 11 numbers, 0 to 10, each with a plain style and a "T" style, make 22; a higher count
        // would mean a style outside that range.
        EXPECT_EQ(MojiStyles(*r), 22);
        for (int n = 17; n <= 32; ++n) EXPECT_NE(Ltype(*r, u"SXF_LType_" + IntToStrZ(n)), nullptr) << n;
        EXPECT_FALSE(HasBlock(*r, u"_TRANS_TMARKER_1"));
    }
}

TEST_F(JwwExport, UserLineTypesNamesDashCountsAndPitches) {
    // A name of nothing but blanks, the wide one included, falls back to the entry number. The
    // count of 5 yields two dashes, so the 7s are not reached, and the two zero pitches are raised
    // to 0.01.
    auto& e20 = doc.EntLtpS[20];
    e20.astrUDLTypeName = u" \u3000\t";
    e20.anUDLTypeSegment = 5;
    e20.aadUDLTypePitch = {0, 0, 7, 7};
    // "^m" and the two characters "\n" drop out of the name, which leaves Kesen1. Pitches lose
    // their sign and are raised to at least 0.01, then alternate as dash and gap: -2, 1, 3, 0.005
    // become 2, -1, 3, -0.01.
    auto& e21 = doc.EntLtpS[21];
    e21.astrUDLTypeName = u"Ke^msen\\n1";
    e21.anUDLTypeSegment = 4;
    e21.aadUDLTypePitch = {-2, 1, 3, 0.005};
    // A pitch that is not a number becomes the 0.01 minimum, while 1e308 is kept because the
    // pattern's total is still finite.
    auto& e22 = doc.EntLtpS[22];
    e22.astrUDLTypeName = u"nan";
    e22.anUDLTypeSegment = 2;
    e22.aadUDLTypePitch = {std::numeric_limits<double>::quiet_NaN(), 1e308};
    // Each pitch is finite, but their sum of 3.4e308 is beyond the range of a double.
    auto& e23 = doc.EntLtpS[23];
    e23.astrUDLTypeName = u"huge";
    e23.anUDLTypeSegment = 2;
    e23.aadUDLTypePitch = {1.7e308, 1.7e308};

    const fs::path f = dir_ / "ltypes.dxf";
    ASSERT_TRUE(Export(f, 1));
    const auto r = ReadBack(f);
    struct Case {
        std::u16string name;
        int entry;
        std::vector<double> dashes;
    } cases[] = {
        {u"SXF_LType_20", 20, {0.01, -0.01}},
        {u"SXF_Kesen1", 21, {2, -1, 3, -0.01}},
        {u"SXF_nan", 22, {0.01, -1e308}},
        {u"SXF_huge", 23, {1.0, -1.0}},  // too long to add up: the plain pattern
    };
    for (const Case& c : cases) {
        const auto* l = Ltype(*r, c.name);
        ASSERT_NE(l, nullptr) << StrToUtf8Bytes(c.name);
        // The description carries the entry number, so it shows which entry a line type came from
        // even when the user's name replaced the default one.
        EXPECT_EQ(l->ex, IntToStrZ(c.entry) + u" SXF-Extended");
        ASSERT_EQ(l->param.size(), c.dashes.size()) << StrToUtf8Bytes(c.name);
        for (std::size_t k = 0; k < c.dashes.size(); ++k)
            EXPECT_DOUBLE_EQ(l->param[k].l, c.dashes[k]) << StrToUtf8Bytes(c.name) << " " << k;
    }
    // Every user type kept its place: the last one is still entry 32's.
    EXPECT_NE(Ltype(*r, u"SXF_LType_32"), nullptr);
}

// Each layer's colour and line type come from what is counted most often on it. The layers here
// are written group-layer, and the file's name for one is group * 16 + layer + 1, so 0-1 is "2"
// and 1-0 is "17".
TEST_F(JwwExport, LayersTakeThePrevailingColourAndLineTypeAndTheirStates) {
    // Layer 0-1: texts and points only, pen 3.
    doc.AddEntMoji(0, 0, 1, 3, 1, 0, 0, 0, 0, 0, 10, 0, 3, 3, 0, 0, u"", u"A");
    doc.AddEntTen(0, 0, 1, 3, 0, 0, 0, 5, 5, 0, 1);
    doc.AddEntTen(0, 0, 1, 3, 0, 0, 0, 6, 5, 0, 1);
    // Layer 0-2: three lines of pen 2 style 2 outweigh one of pen 5 style 1;
    // a not-printed pen (9) and a style 9 line do not count.
    for (int i = 0; i < 3; ++i) doc.AddEntLine(0, 0, 2, 2, 2, 0, 0, 0, i, 10, i);
    doc.AddEntLine(0, 0, 2, 5, 1, 0, 0, 0, 9, 10, 9);
    // Five of each, more than the three lines of pen 2, so either kind would win the layer if it
    // were counted.
    for (int i = 0; i < 5; ++i) doc.AddEntLine(0, 0, 2, 9, 1, 0, 0, 0, i, 10, i);
    for (int i = 0; i < 5; ++i) doc.AddEntLine(0, 0, 2, 6, 9, 0, 0, 0, i, 10, i);
    // Layer 0-4: only lines of the not-printed pen.
    doc.AddEntLine(0, 0, 4, 9, 2, 0, 0, 0, 0, 10, 0);
    // Layer 0-5: solids of their own colour (pure red) outweigh pen 4.
    doc.AddEntSolid(0, 0, 5, 10, 1, 0, 0, 0x0000FF, 0, 0, 1, 0, 1, 1);
    // The colour value has red in its low byte, so 0x0000FF must come out as DXF colour 1. Two
    // such solids stand against one of pen 4.
    doc.AddEntSolid(0, 0, 5, 10, 1, 0, 0, 0x0000FF, 0, 0, 1, 0, 1, 1);
    doc.AddEntSolid(0, 0, 5, 4, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1);
    // Layer 1-0: a dimension counts its line and its text.
    doc.AddEntSunpo(0, 1, 0, 5, 3, 0, 0, 0, 0, 10, 0, 5, 1, 0, 0, 0, 0, 1, 10, 1, 3, 3, 0, 0, u"", u"10");
    ASSERT_TRUE(doc.AddEntPost());
    doc.EntLay[3].aanLay = 0;   // layer 0-3 hidden
    // Hiding a group hides its 16 layers, 33 to 48 in the file; the cases below look at the first
    // and the last of them.
    doc.EntLgrp[2].anGLay = 0;  // group 2 hidden
    DxfBaseGroup = 0;
    // A value that no group has, so the check after the export shows that it was really set. Group
    // 0 holds far more entities but is the base group, which leaves group 1 with its single
    // dimension.
    DxfMaxGroup = -5;

    const fs::path f = dir_ / "layers.dxf";
    ASSERT_TRUE(Export(f, 1));
    EXPECT_EQ(DxfMaxGroup, 1) << "the fullest group other than the base group";
    const auto r = ReadBack(f);
    ASSERT_EQ(r->TableInfo.Layer.size(), 260u);
    // Builds a throwaway model through the global pointer and frees it again, so it may run only
    // while no export is under way. The mapped number counts from 1, hence the - 1 for the index.
    const auto ltName = [](int jw) {
        // The line-type table's order: the fixed types, then the SXF ones.
        NewModel(1);
        AddSXFLtype();
        const std::u16string n = SaveDXFmodel->ltps[std::size_t(SaveUnit::JwwLtypetoDXFLtype(jw) - 1)].nam;
        FreeSaveDXFmodel();
        return UpperStr(n);
    };
    struct Case {
        std::u16string layer;
        int colour;
        std::u16string ltype;
        bool visible;
    } cases[] = {
        {u"2", PenDxfColour(3), u"CONTINUOUS", true},
        {u"3", PenDxfColour(2), ltName(2), true},
        {u"4", 7, u"CONTINUOUS", false},
        {u"5", 7, u"CONTINUOUS", true},
        {u"6", 1, u"CONTINUOUS", true},
        {u"17", PenDxfColour(5), ltName(3), true},
        {u"33", 7, u"CONTINUOUS", false},
        {u"48", 7, u"CONTINUOUS", false},
    };
    for (const Case& c : cases) {
        const auto* l = Layer(*r, c.layer);
        ASSERT_NE(l, nullptr) << StrToUtf8Bytes(c.layer);
        // A hidden layer is written with its colour negated, so the number and the sign are
        // checked apart.
        EXPECT_EQ(std::abs(l->col), c.colour) << StrToUtf8Bytes(c.layer);
        EXPECT_EQ(l->col > 0, c.visible) << StrToUtf8Bytes(c.layer);
        EXPECT_EQ(UpperStr(l->ltn), c.ltype) << StrToUtf8Bytes(c.layer);
    }
    // Every layer is plotted, hidden ones too: no layer says otherwise.
    for (const DxfRecord& l : RecordsNamed(SectionRecords(PairsOf(ReadFileBytes(f)), "TABLES"), "LAYER"))
        if (l.Get(2) != "DEFPOINTS" && l.Get(2) != "HOJO" && l.Get(2) != "VP") {
            // Code 290 is the layer's plot flag, and a layer without it is plotted.
            EXPECT_EQ(l.Count(290), 0) << l.Get(2);
        }
    EXPECT_TRUE(HasBlock(*r, u"_TRANS_TMARKER_1"));
}

// The same definition is exported twice, first with no insert and then with one, so the insert
// alone accounts for the marker block appearing.
TEST_F(JwwExport, PointBlocksOnlyForPointsAnInsertReaches) {
    ASSERT_TRUE(doc.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"unused"));
    ASSERT_TRUE(doc.AddBlkTen(0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1));
    ASSERT_TRUE(doc.AddEntPost());
    ASSERT_FALSE(doc.EntBlockDef[0].ref_flag);
    const fs::path f1 = dir_ / "unreached.dxf";
    ASSERT_TRUE(Export(f1, 1));
    EXPECT_FALSE(HasBlock(*ReadBack(f1), u"_TRANS_TMARKER_1"));

    ASSERT_TRUE(doc.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
    ASSERT_TRUE(doc.AddEntPost());
    ASSERT_TRUE(doc.EntBlockDef[0].ref_flag);
    const fs::path f2 = dir_ / "reached.dxf";
    ASSERT_TRUE(Export(f2, 1));
    EXPECT_TRUE(HasBlock(*ReadBack(f2), u"_TRANS_TMARKER_1"));
}

// A drawing whose only points are an SXF dimension's end markers, in the
// main list or in a definition an insert reaches: the marker blocks are
// there and every marker is inserted.
TEST_F(JwwExport, SxfDimensionMarkersAloneBringTheMarkerBlocks) {
    // Builds a dimension 40 long at height y, with a marker at each end. The extension lines start
    // as copies of the dimension line, so only the differing coordinates are set: Ho1 runs from
    // (0, y) to (0, y - 10) and Ho2 from (40, y) to (40, y - 10).
    const auto sxf = [](double y) {
        TEntJwwSunpo u;
        u.Sen.att.nPenColor = u.Moji.att.nPenColor = 1;
        u.Sen.start_x = 0, u.Sen.start_y = y, u.Sen.end_x = 40, u.Sen.end_y = y;
        u.Moji.start_x = 15, u.Moji.start_y = y + 1, u.Moji.end_x = 25, u.Moji.end_y = y + 1;
        u.Moji.str = u"40";
        u.bSxfMode = 1;
        u.Ho1 = u.Ho2 = u.Sen;
        u.Ho1.end_x = 0, u.Ho1.end_y = y - 10;
        u.Ho2.start_x = 40, u.Ho2.end_y = y - 10;
        for (TEntJwwTen* t : {&u.Te1, &u.Te2}) {
            t->att.nPenColor = 1;
            t->att.nPenStyle = 100;  // a symbol point
            t->nCode = 3;
            t->dBairitsu = 1;
        }
        u.Te1.start_x = 0, u.Te2.start_x = 40;
        u.Te1.start_y = u.Te2.start_y = y;
        return u;
    };
    for (const bool inDefinition : {false, true}) {
        SCOPED_TRACE(inDefinition);
        // A fresh drawing for each round: the dimension left in the main list by the first round
        // would otherwise bring the markers by itself and hide a failure in the definition.
        doc = TJwwData{};
        doc.DataDefaultSet();
        if (inDefinition) {
            TEntJwwBlockDef b;
            b.strName = u"寸法";
            b.nNumber = 1;
            // The drawing is put together by hand, without AddEntPost(), so the mark that an
            // insert reaches this definition is set here. The insert below finds it by the number
            // 1.
            b.ref_flag = true;
            b.mSunpo.push_back(sxf(0));
            // The order list pairs a kind with an index into that kind's own vector; 0 is the
            // dimension just added.
            b.mNo.push_back({kJwwSunpo, 0});
            doc.EntBlockDef.push_back(std::move(b));
            TEntJwwBlock ins;
            ins.nNumber = 1;
            ins.dBairitsuX = ins.dBairitsuY = 1;
            doc.EntBlock.push_back(ins);
            doc.EntNo.push_back({kJwwBlock, 0});
        } else {
            doc.EntSunpo.push_back(sxf(0));
            doc.EntNo.push_back({kJwwSunpo, 0});
        }
        const fs::path f = dir_ / (inDefinition ? "markers_def.dxf" : "markers.dxf");
        ASSERT_TRUE(Export(f, 1));
        EXPECT_TRUE(HasBlock(*ReadBack(f), u"_TRANS_TMARKER3"));
        int markers = 0;
        // Both sections are searched because the inserts stand in BLOCKS when the dimension is
        // inside a definition. The total is two, one for each end.
        for (const char* sec : {"ENTITIES", "BLOCKS"})
            for (const DxfRecord& r : RecordsNamed(SectionRecords(PairsOf(ReadFileBytes(f)), sec), "INSERT"))
                markers += r.Get(2) == "_TRANS_TMARKER3";
        EXPECT_EQ(markers, 2);
    }
}

TEST_F(JwwExport, TextStylesOfTheThreeSchemes) {
    // Entry 2 sets up MOJI3, one number higher: the width factor is 2 / 4 = 0.5 and the height is
    // 4.
    doc.EntMoj[2].adMojiX = 2;
    doc.EntMoj[2].adMojiY = 4;
    doc.EntMoj[3].adMojiX = 3;
    doc.EntMoj[3].adMojiY = 0;  // no height: the plain width factor

    DxfMojiStyle = 0;
    const fs::path f0 = dir_ / "scheme0.dxf";
    ASSERT_TRUE(Export(f0, 1));
    {
        const auto r = ReadBack(f0);
        const auto* s3 = Style(*r, u"MOJI3");
        const auto* s3t = Style(*r, u"MOJI3T");
        const auto* s4 = Style(*r, u"MOJI4");
        ASSERT_TRUE(s3 && s3t && s4);
        EXPECT_DOUBLE_EQ(s3->mwa, 0.5);
        EXPECT_DOUBLE_EQ(s3->mhl, 4.0);
        EXPECT_EQ(s3->fo1, u"exthalf2.shx");
        EXPECT_EQ(s3->fo2, u"extfont2.shx");
        EXPECT_EQ(s3t->fo2, u"@extfont2.shx");
        EXPECT_DOUBLE_EQ(s4->mwa, 1.0);
    }

    // Scheme 2 without texts: no text-kind styles at all.
    DxfMojiStyle = 2;
    const fs::path f2 = dir_ / "scheme2-empty.dxf";
    ASSERT_TRUE(Export(f2, 1));
    // This empty file is written before the texts are added, since scheme 2 takes its styles from
    // the fonts in use.
    EXPECT_EQ(MojiStyles(*ReadBack(f2)), 0);

    // Scheme 2 with two fonts, one named vertical.
    doc.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 10, 0, 3, 3, 0, 0, u"ＭＳ ゴシック", u"A");
    doc.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 1, 0, 5, 10, 5, 3, 3, 0, 0, u"@Arial", u"B");
    ASSERT_TRUE(doc.AddEntPost());
    const fs::path f2b = dir_ / "scheme2.dxf";
    ASSERT_TRUE(Export(f2b, 2));
    {
        const auto r = ReadBack(f2b);
        // Two fonts with a plain and a "T" style each. The font already named "@Arial" must not
        // get a second "@" in its vertical style.
        EXPECT_EQ(MojiStyles(*r), 4);
        const auto* s1 = Style(*r, u"MOJI1");
        const auto* s1t = Style(*r, u"MOJI1T");
        const auto* s2t = Style(*r, u"MOJI2T");
        ASSERT_TRUE(s1 && s1t && s2t);
        EXPECT_EQ(s1->fo1, u"ＭＳ ゴシック.ttf");
        EXPECT_EQ(s1t->fo1, u"@ＭＳ ゴシック.ttf");
        EXPECT_EQ(s2t->fo1, u"@Arial.ttf");
        EXPECT_EQ(s1->fo2, u"");
    }

    DxfMojiStyle = 1;
    const fs::path f1 = dir_ / "scheme1.dxf";
    ASSERT_TRUE(Export(f1, 0));
    {
        const auto r = ReadBack(f1);
        // One plain and one vertical style serve all texts, although the drawing still uses two
        // fonts.
        EXPECT_EQ(MojiStyles(*r), 2);
        ASSERT_NE(Style(*r, u"MOJI1T"), nullptr);
        EXPECT_EQ(UpperStr(Style(*r, u"MOJI1T")->fo2), u"@EXTFONT2.SHX");
    }
}

// Every version in every space mode, with two sheets, an elliptic arc (R12
// writes it as a polyline), points and a recognised dimension: ezdxf's
// auditor finds nothing to mend and ezdxf writes the document out again;
// the dimension styles' text style is the "Standard" record.
TEST_F(JwwExport, EzdxfAuditsNothingAndSavesEveryVersionAndSpaceMode) {
    ASSERT_TRUE(doc.AddEntPre());
    for (const double ox : {0.0, 500.0}) {
        // Each sheet is a 420 by 297 rectangle of four lines centred on ox. The second starts at
        // 290, 80 clear of the first one's edge at 210.
        const double f[4][4] = {{ox - 210, -148.5, ox + 210, -148.5}, {ox + 210, -148.5, ox + 210, 148.5},
                                {ox + 210, 148.5, ox - 210, 148.5}, {ox - 210, 148.5, ox - 210, -148.5}};
        for (const auto& l : f) doc.AddEntLine(0, 0, 0, 9, 16, 200, 0, l[0], l[1], l[2], l[3]);
        doc.AddEntLine(0, 0, 1, 1, 1, 0, 0, ox - 100, 0, ox + 100, 0);
        doc.AddEntArc(0, 0, 1, 1, 1, 0, 0, ox, 50, 20, 0.5, 10, 200, 30);
        doc.AddEntTen(0, 0, 1, 1, 0, 0, 0, ox, -50, 0, 1);
    }
    doc.AddEntLine(0, 1, 1, 1, 1, 0, 0, 2000, 0, 2100, 0);
    doc.AddEntLine(7, 0, 2, 1, 1, 0, 0, 50, 40, 70, 40);
    // The text stands centred over the line before it, 55 to 65 over 50 to 70, and its 20 equals
    // that line's length. Both lie on the same group and layer.
    doc.AddEntMoji(7, 0, 2, 1, 1, 0, 0, 1, 55, 41, 65, 41, 3, 3, 0.5, 0, u"ＭＳ ゴシック", u"φ20");
    ASSERT_TRUE(doc.AddEntPost());
    DxfDimGroup = true;
    std::vector<fs::path> written;
    for (const int mode : {0, 1, 2})
        for (int ver = 0; ver <= 2; ++ver) {
            DxfSpaceMode = mode;
            const fs::path f = dir_ / ("v" + std::to_string(ver) + "m" + std::to_string(mode) + ".dxf");
            ASSERT_TRUE(Export(f, ver)) << ver << " " << mode;
            written.push_back(f);
            // Version 0 goes to the audit but not through the handle comparison below.
            if (ver == 0) continue;
            const auto pairs = PairsOf(ReadFileBytes(f));
            std::string standard;
            for (const DxfRecord& r : RecordsNamed(SectionRecords(pairs, "TABLES"), "STYLE"))
                if (r.Get(2) == "Standard") standard = r.Get(5);
            const auto dimstyles = RecordsNamed(SectionRecords(pairs, "TABLES"), "DIMSTYLE");
            ASSERT_EQ(dimstyles.size(), 2u);
            // Code 340 names the text style by its handle, which the STYLE record gives under code
            // 5, so the two strings must be equal.
            for (const DxfRecord& r : dimstyles) EXPECT_EQ(r.Get(340), standard) << f;
        }
    // The script runs once over all the files. It prints one line for each file, and lines that
    // begin with two blanks are details that are not counted.
    const std::string out = RunTestScript("audit_save.py", written);
    std::istringstream in(out);
    int files = 0, clean = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("  ", 0) == 0) continue;
        ++files;
        clean += line.find(" fixes 0 errors 0 saved 1") != std::string::npos;
    }
    // 3 space modes times 3 versions give 9. This count catches a file the script passed over, the
    // next one a file with fixes, errors or a failed save.
    EXPECT_EQ(files, 9) << out;
    EXPECT_EQ(clean, 9) << out;
}

TEST_F(JwwExport, AnUnknownSpaceModeIsModelSpaceOnly) {
    DxfSpaceMode = 0;
    const fs::path f0 = dir_ / "mode0.dxf";
    ASSERT_TRUE(Export(f0, 1));
    for (const int mode : {3, -1, 1000}) {
        DxfSpaceMode = mode;
        const fs::path f = dir_ / ("mode" + std::to_string(mode) + ".dxf");
        ASSERT_TRUE(Export(f, 1)) << mode;
        // The whole files are compared, so a stray layout or viewport anywhere would show, not
        // just a difference in the entities.
        EXPECT_EQ(ReadFileBytes(f), ReadFileBytes(f0)) << mode;
    }
}

// A refusal must come without touching the folder: an earlier file at the destination keeps its
// content and no temporary file stays beside it. Base groups run from 0 to 15, so 16 and -1 are
// the nearest wrong values.
TEST_F(JwwExport, RefusedExportsLeaveNoFileAndTheDestinationUntouched) {
    const fs::path kept = dir_ / "kept.dxf";
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the first export.
    std::ofstream(kept) << "earlier";
    struct Case {
        const char* what;
        int ver;
        int baseGroup;
        bool graAtt;
        fs::path dst;
    } cases[] = {
        {"version 3", 3, 0, true, kept},
        {"version -1", -1, 0, true, kept},
        {"base group 16", 1, 16, true, kept},
        {"base group -1", 1, -1, true, kept},
        {"no drawing attributes", 1, 0, false, kept},
        {"missing folder", 1, 0, true, dir_ / "none" / "x.dxf"},
        {"a folder", 1, 0, true, dir_},
    };
    for (const Case& c : cases) {
        DxfBaseGroup = c.baseGroup;
        if (!c.graAtt) GraAtt.reset();
        EXPECT_FALSE(Export(c.dst, c.ver)) << c.what;
        EXPECT_EQ(ReadFileBytes(kept), "earlier") << c.what;
        int entries = 0;
        for (const auto& e : fs::directory_iterator(dir_)) entries += e.path() != kept;
        EXPECT_EQ(entries, 0) << c.what << ": something was left behind";
        // Without new attributes the cases that follow would be refused for this reason and would
        // no longer test their own.
        if (!GraAtt) CreateGraAtt();
    }
}

// The hook throws at one step per round. A number that the export never reported would let it
// succeed and fail the test, so the loop also shows that steps 1 to 17 are all reached.
TEST_F(JwwExport, AThrowingStepGivesFalseAndNoFileAndTheNextExportSucceeds) {
    const fs::path f = dir_ / "step.dxf";
    for (int step = 1; step <= 17; ++step) {
        TJwwDXFExport ex(doc);
        ex.OnStep = [step](int n) {
            if (n == step) throw std::runtime_error("step");
        };
        EXPECT_FALSE(ex.FileOutDXF(f, 1)) << step;
        EXPECT_FALSE(fs::exists(f)) << step;
        EXPECT_EQ(SaveDXFmodel, nullptr) << step;
        // The whole folder must be empty, which covers temporary files under other names as well
        // as the destination.
        EXPECT_TRUE(fs::is_empty(dir_)) << step;
    }
    ASSERT_TRUE(Export(f, 1));
}

}  // namespace
