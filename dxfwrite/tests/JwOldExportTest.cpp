// The export of the older documents, JWC drawings and JWK symbols: tables of
// cases on the output model as it is handed to the file writer (layers,
// line types, arcs, joining, text styles and fonts, images, points, space),
// corrupt documents that give a valid file or false, and unwritable
// destinations. Every file written goes through the strict ezdxf check.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "common/Encoding.h"
#include "common/Files.h"
#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "dxfwrite/JwOldExport.h"
#include "dxfwrite/SaveAttrMap.h"
#include "dxfwrite/SaveModel.h"
#include "dxfwrite/tests/JwDocEntitiesTestSupport.h"
#include "jwother/JwcData.h"
#include "jwother/JwkData.h"

namespace {

using namespace JwEntTest;
using SaveUnit::TJwOldDXFExport;

// Both constants are doubles, while the document fields they spoil are single precision, so the
// cases cast them to float first. The cast keeps NaN and infinity as they are.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The arguments are plain ints that are narrowed to bytes here, so a value has to fit in 0 to 255.
// lay packs group and layer into one number, group * 16 + layer: 0x12 is layer 2 of group 1. In
// flg2, 0x40 marks a piece of a curve and 0x80 its last piece; 0x20 in flg3 bars the piece from
// joining.
TEntJwcLine JLine(float x1, float y1, float x2, float y2, int typ = 1, int col = 1, int lay = 0, int flg2 = 0,
                  int flg3 = 0) {
    TEntJwcLine l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.typ = static_cast<uint8_t>(typ);
    l.col = static_cast<uint8_t>(col);
    l.lay = static_cast<uint8_t>(lay);
    l.flg2 = static_cast<uint8_t>(flg2);
    l.flg3 = static_cast<uint8_t>(flg3);
    return l;
}

// st and et are the start and end angles in degrees and h is the flatness, 1 for a true circle.
// Line type 1 and colour 2 are fixed, so a test that needs an auxiliary arc sets typ on the stored
// record afterwards.
TEntJwcArc2 JArc(float x, float y, float r, float st, float et, float h = 1, float tt = 0, int lay = 0) {
    TEntJwcArc2 a;
    a.x = x;
    a.y = y;
    a.r = r;
    a.h = h;
    a.st = st;
    a.et = et;
    a.tt = tt;
    a.typ = 1;
    a.col = 2;
    a.lay = static_cast<uint8_t>(lay);
    return a;
}

// no is the text kind that selects a row of EntMjtp, and 0x20 in flg1 makes the text vertical. An
// image is also passed as such a text, with its file and sizes in s.
TEntJwcMoji2 JMoji(float x1, float y1, float x2, float y2, const std::u16string& s, int no = 1, int flg1 = 0,
                   int lay = 0) {
    TEntJwcMoji2 t;
    t.x1 = x1;
    t.y1 = y1;
    t.x2 = x2;
    t.y2 = y2;
    t.s = s;
    t.no = static_cast<uint8_t>(no);
    t.flg1 = static_cast<uint8_t>(flg1);
    t.lay = static_cast<uint8_t>(lay);
    return t;
}

TEntJwcTen JTen(float x, float y, int lay = 0, int col = 1) {
    TEntJwcTen t;
    t.x = x;
    t.y = y;
    t.lay = static_cast<uint8_t>(lay);
    t.col = static_cast<uint8_t>(col);
    return t;
}

// Brings the header counts in line with the lists, so it must run after a test has filled them. It
// is a template because the JWC and JWK headers are separate types with the same count fields. The
// temporary points' count is not among them; a test that uses EntVten sets vtenCount itself.
template <class Doc>
void Count(Doc& d) {
    d.Enthd.lineCount = d.lineN();
    d.Enthd.arcCount = d.arcN();
    d.Enthd.mojiCount = d.mojiN();
    d.Enthd.tenCount = d.tenN();
}

class JwOldExport : public DxfFileTest {
protected:
    // The export options are globals, so they are put back to their startup values before each
    // test, and a test sets just those it is about.
    void SetUp() override {
        DxfFileTest::SetUp();
        ResetRunState();
        SetStartupDrawingValues();
        SetStartupViewValues();
        PaperWidth = 420;
        PaperHeight = 297;
        jwc.DataDefaultSet();
        // With scale 1 in each group the coordinates of a case reach the model unchanged, and
        // dispF 1 has bit 0 set, which means shown. Tests on scaling or hiding change single
        // entries from here.
        for (auto& g : jwc.EntLgrp) {
            g.scale = 1;
            g.dispF = 1;
        }
        for (auto& l : jwc.EntLay) l.dispF = 1;
        jwk.DataDefaultSet();
    }
    // Options such as DxfPolyJoin or DxfSpaceMode outlive the fixture, so they are reset here or
    // they would leak into the next test.
    void TearDown() override {
        DxfFileTest::TearDown();
        ResetRunState();
    }

    // Exports the document as name; the output model as handed to the
    // file writer, or null when the export failed before it.
    template <class Doc>
    std::unique_ptr<TDXFmodel> Run(Doc& d, const std::string& name, int ver = 1, bool expectOk = true) {
        // Counts and extents are refreshed on each run, because tests change the lists between two
        // runs of the same document. This also repairs a wrong header count, so tests on corrupt
        // counts can't go through Run.
        Count(d);
        d.GetMinMaxZahyo();
        const fs::path f = dir_ / name;
        TJwOldDXFExport ex(d);
        // A fixed clock keeps the output independent of the time at which the test runs.
        ex.Now = [] { return 46000.5; };
        std::unique_ptr<TDXFmodel> out;
        // Step 8 is the moment when the model is complete and about to be written. It has to be
        // copied there, because the global model is gone once FileOutDXF returns. If the export
        // fails earlier the hook never sees step 8 and out stays null, which is why callers assert
        // the result before reading it.
        ex.OnStep = [&](int n) {
            if (n == 8) {
                // A copy for the test: the writer needs the model itself.
                out = std::make_unique<TDXFmodel>();
                Snapshot(*SaveDXFmodel, *out);
            }
        };
        const bool ok = ex.FileOutDXF(f, ver);
        if (expectOk) {
            EXPECT_TRUE(ok) << name;
        }
        // The global model must be released on success and on failure alike, or the next export
        // would start with a leftover one.
        EXPECT_EQ(SaveDXFmodel, nullptr);
        if (ok) {
            // The tag check depends on the version, so it gets the same ver as the export. A file
            // is added to files_ just when the export reports success.
            EXPECT_EQ(JoinLines(CheckDxfTags(ReadFileBytes(f), ver)), "") << name;
            files_.push_back(f);
        } else {
            // A failed export must not leave a partial file under the target name.
            EXPECT_FALSE(fs::exists(f)) << name;
        }
        return out;
    }
    // The parts of the model the cases read.
    static void Snapshot(const TDXFmodel& m, TDXFmodel& o) {
        // Copies member by member, so a member missing from this list keeps its default value in
        // the snapshot. A test that reads another part of the model needs a line for it here, or
        // it would check the default instead of the export's result.
        o.Spa = m.Spa;
        o.tenidx = m.tenidx;
        o.lays = m.lays;
        o.msts = m.msts;
        o.ltps = m.ltps;
        o.deLine = m.deLine;
        o.deCirc = m.deCirc;
        o.deArc = m.deArc;
        o.deElli = m.deElli;
        o.deTen = m.deTen;
        o.deMoji = m.deMoji;
        o.deImag = m.deImag;
        o.dePLin = m.dePLin;
        o.deBlockDef = m.deBlockDef;
        o.deLgp = m.deLgp;
        o.mexp = m.mexp;
        o.pscale = m.pscale;
    }

    TJwcData jwc;
    TJwkData jwk;
};

// The model's layer list starts with four fixed layers, and the document's 256 follow from index
// 4. Auxiliary entities go to fixed layer 2; others go to their own number plus 4, so 0x12 = 18
// becomes index 22.
TEST_F(JwOldExport, LinesOfLineType9GoToHojoTextsAndPointsNever) {
    // Both lines lie on layer 0x12 and differ in line type, so the first must move to the
    // auxiliary layer while the second stays and gives the layer its colour 3 and line type 2.
    jwc.EntLine = {JLine(0, 0, 10, 0, 9, 1, 0x12), JLine(0, 5, 10, 5, 2, 3, 0x12)};
    jwc.EntMoji = {JMoji(0, 10, 20, 10, u"文字", 1)};
    jwc.EntTen = {JTen(1, 1, 0x12, 9)};
    jwc.EntArc = {JArc(50, 50, 5, 0, 90)};
    // JArc has no argument for the line type, so the arc is made auxiliary here.
    jwc.EntArc[0].typ = 9;
    const auto m = Run(jwc, "hojo.dxf");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->deLine.size(), 2u);
    EXPECT_EQ(m->deLine[0].lay, 2);
    EXPECT_EQ(m->deLine[1].lay, 0x12 + 4);
    // Colour and line type as the layer's, which takes them from this line.
    EXPECT_EQ(m->deLine[1].col, 0);
    EXPECT_EQ(m->deLine[1].typ, 0);
    EXPECT_EQ(m->lays[0x12 + 4].ltp, 2);
    ASSERT_EQ(m->deArc.size(), 1u);
    EXPECT_EQ(m->deArc[0].lay, 2);
    ASSERT_EQ(m->deMoji.size(), 1u);
    EXPECT_EQ(m->deMoji[0].lay, 4);
    ASSERT_EQ(m->deTen.size(), 1u);
    // The point has colour 9, not line type 9, and must therefore keep its own layer.
    EXPECT_EQ(m->deTen[0].lay, 0x12 + 4);
    // The auxiliary line counts for no layer: layer 0x12 takes the other's.
    EXPECT_EQ(m->lays[0x12 + 4].col, SaveUnit::JwcColtoDXFColor(3));
}

// s and d are the expected start angle and sweep. For -90 to 0 the start becomes 270 and the sweep
// 0 - (-90) = 90. Equal angles, as in the last row, mean a whole turn just as 10 to 370 does.
TEST_F(JwOldExport, ArcAnglesAreBroughtIntoOneTurn) {
    struct Case {
        float st, et, h;
        bool circle;
        double s, d;
    } cases[] = {
        {10, 370, 1, true, 0, 0},         // a whole turn: a circle
        {359.99995f, 90, 1, false, 0, 90},  // the start snaps to 0
        {-90, 0, 1, false, 270, 90},
        {30, 60, 0.5f, false, 30, 30},    // an elliptic arc
        {0, 0, 0.9999995f, true, 0, 0},   // flatness within 1e-6 of 1 is 1
    };
    for (const Case& c : cases) {
        jwc.EntArc = {JArc(0, 0, 10, c.st, c.et, c.h)};
        const auto m = Run(jwc, "arc.dxf");
        ASSERT_TRUE(m);
        // The same tolerance as the export's decides which list to look in. 0.5 is an ellipse,
        // while 0.9999995 is about 5e-7 from 1, below 1e-6, and so must arrive as a circle.
        if (c.h != 1 && std::fabs(c.h - 1) > 1e-6) {
            ASSERT_EQ(m->deElli.size(), 1u) << c.st;
            EXPECT_NEAR(m->deElli[0].sa, c.s, 1e-4) << c.st;
            EXPECT_NEAR(m->deElli[0].da, c.d, 1e-4) << c.st;
        } else if (c.circle) {
            EXPECT_EQ(m->deCirc.size(), 1u) << c.st;
            // The circle must replace the arc and not come in addition to it.
            EXPECT_EQ(m->deArc.size(), 0u) << c.st;
        } else {
            ASSERT_EQ(m->deArc.size(), 1u) << c.st;
            // The tolerance is in degrees and is not taken round the turn. A start left at
            // 359.99995 would be almost 360 away from the expected 0, so this fails if the
            // snapping is lost.
            EXPECT_NEAR(m->deArc[0].sa, c.s, 1e-4) << c.st;
            EXPECT_NEAR(m->deArc[0].da, c.d, 1e-4) << c.st;
        }
    }
}

TEST_F(JwOldExport, FlaggedLinesAreJoinedCurveByCurve) {
    // Curve 1: four pieces, the last with 0x80 too; curve 2: two pieces;
    // a piece barred from joining (0x20) and a plain line stay lines.
    jwc.EntLine = {JLine(0, 0, 10, 0, 1, 1, 0, 0x40),   JLine(10, 0, 10, 10, 1, 1, 0, 0x40),
                   JLine(10, 10, 0, 10, 1, 1, 0, 0x40), JLine(0, 10, 0, 0, 1, 1, 0, 0xC0),
                   JLine(20, 0, 30, 0, 2, 3, 1, 0x40),  JLine(30, 0, 30, 5, 2, 3, 1, 0xC0),
                   JLine(40, 0, 50, 0, 1, 1, 0, 0x40, 0x20), JLine(60, 0, 70, 0)};
    // The same eight lines are exported with joining on and off. Switched off, the curve flags
    // must have no effect and each piece stays a line of its own.
    for (const bool join : {true, false}) {
        DxfPolyJoin = join;
        const auto m = Run(jwc, join ? "joined.dxf" : "apart.dxf");
        ASSERT_TRUE(m);
        if (!join) {
            EXPECT_EQ(m->deLine.size(), 8u);
            EXPECT_EQ(m->dePLin.size(), 0u);
            continue;
        }
        EXPECT_EQ(m->deLine.size(), 2u);
        ASSERT_EQ(m->dePLin.size(), 2u);
        // A curve of n pieces has n + 1 vertices: four pieces give 5 and two give 3. The sum is
        // checked first, since the test does not rely on the order in which the polylines are
        // stored.
        EXPECT_EQ(m->dePLin[0].vn() + m->dePLin[1].vn(), 5 + 3);
        // Picks the two-piece curve by its vertex count. It lies on document layer 1, hence index
        // 1 + 4 = 5, and its colour 3 must have become that layer's colour.
        const auto& second = m->dePLin[0].vn() == 3 ? m->dePLin[0] : m->dePLin[1];
        EXPECT_EQ(second.lay, 1 + 4);
        EXPECT_EQ(second.typ, 0) << "the layer's";
        EXPECT_EQ(m->lays[1 + 4].col, SaveUnit::JwcColtoDXFColor(3));
    }
}

// Styles are stored in pairs, so the index is 2 * kind, plus 1 for vertical: kind 3 gives 6 or 7.
// Kind 12 is treated as kind 1 and gives 2. The index is the same under each scheme tested here;
// what changes is the name in the file, which is MOJI3 under scheme 0 but MOJI1 under 1 and 2.
TEST_F(JwOldExport, TextKindsTakeTheirStylesAndVerticalTextsTheVerticalFont) {
    struct Case {
        int scheme;
        int no;
        bool vertical;
        int style;
        std::u16string styleName;  // the style the file names
    } cases[] = {
        {0, 3, false, 6, u"MOJI3"}, {0, 3, true, 7, u"MOJI3T"}, {0, 12, false, 2, u"MOJI1"},
        {1, 3, true, 7, u"MOJI1T"}, {2, 3, false, 6, u"MOJI1"}, {2, 3, true, 7, u"MOJI1T"},
    };
    for (const Case& c : cases) {
        DxfMojiStyle = c.scheme;
        jwc.EntMoji = {JMoji(0, 0, 30, 0, u"縦横ab", c.no, c.vertical ? 0x20 : 0)};
        // The name depends on the scheme alone, so cases of one scheme overwrite each other's
        // file. That works because each file is read back before the next case runs.
        const std::string name = "moji" + std::to_string(c.scheme) + ".dxf";
        const auto m = Run(jwc, name);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->deMoji.size(), 1u) << c.no;
        const auto& t = m->deMoji[0];
        EXPECT_EQ(t.typ, c.style) << c.scheme << " " << c.no;
        EXPECT_EQ(t.tate, c.vertical);
        // The leading @ selects the variant of the Windows font whose glyphs are turned for
        // vertical writing.
        EXPECT_EQ(t.fo, c.vertical ? u"@ＭＳ ゴシック" : u"ＭＳ ゴシック");
        // A kind outside 1-10 takes the sizes and pen of kind 1.
        const TEntJwcMojiType& k = jwc.EntMjtp[static_cast<std::size_t>(c.no >= 1 && c.no <= 10 ? c.no : 1)];
        // Sizes are stored in tenths, hence the factor 0.1. For vertical text the kind's width
        // takes the place of the height.
        EXPECT_NEAR(t.h, (c.vertical ? k.width : k.height) * 0.1, 1e-9);
        std::string named;
        // The style name is read from the written file, because the model holds just the index.
        // Group code 7 of a TEXT record carries the name, and with a single text in the document
        // there is one record to find.
        for (const auto& r : RecordsNamed(SectionRecords(PairsOf(ReadFileBytes(dir_ / name)), "ENTITIES"), "TEXT"))
            for (const auto& p : r.pairs)
                if (p.code == 7) named = p.value;
        EXPECT_EQ(named, StrToUtf8Bytes(c.styleName)) << c.scheme << " " << c.no << " " << c.vertical;
    }
}

// For kind 4 the width factor is 30 / 50 = 0.6 and the height 50 * 0.1 = 5.0. Kind 5 has height 0,
// where the quotient can't be formed, so the factor must fall back to 1.
TEST_F(JwOldExport, SchemeZeroStylesFollowTheTextKinds) {
    DxfMojiStyle = 0;
    jwc.EntMjtp[4].width = 30;
    jwc.EntMjtp[4].height = 50;
    jwc.EntMjtp[5].width = 30;
    jwc.EntMjtp[5].height = 0;  // no height: the plain width factor
    const auto m = Run(jwc, "styles.dxf");
    ASSERT_TRUE(m);
    // Returns a pointer into m's style list, or null when no style has that name. The null is
    // itself a result: kind 0 must not get a style.
    const auto style = [&](const std::u16string& n) -> const SaveUnit::TDXF_Style* {
        for (const auto& s : m->msts)
            if (s.nam == n) return &s;
        return nullptr;
    };
    EXPECT_EQ(style(u"MOJI0"), nullptr);
    ASSERT_TRUE(style(u"MOJI4"));
    EXPECT_NEAR(style(u"MOJI4")->mw, 0.6, 1e-12);
    EXPECT_NEAR(style(u"MOJI4")->mhl, 5.0, 1e-12);
    ASSERT_TRUE(style(u"MOJI5T"));
    EXPECT_EQ(style(u"MOJI5T")->mw, 1.0);
    EXPECT_TRUE(style(u"MOJI5T")->fla);
    // Texts refer to styles by index, so the position matters as well as the name: kind 3 has to
    // stand at 2 * 3 = 6.
    EXPECT_EQ(m->msts[6].nam, u"MOJI3");
}

// Each document holds two image texts: one with a full path, which must become an image, and one
// under %temp%, which must be dropped.
TEST_F(JwOldExport, ImagesInTheWorkFolderAreLeftOut) {
    const fs::path img = dir_ / "pic.png";
    // The file has to be a real PNG, since the pixel size 40 x 20 is expected in the model. With a
    // width of 100 the height follows from it as 100 * 20 / 40 = 50.
    WriteBytes(img, PngBytes(40, 20));
    const std::u16string name = PathText(img);
    for (const bool symbol : {false, true}) {
        // Both documents keep their texts in the same list type, so one reference can fill either
        // and the same cases serve for drawing and symbol.
        auto& moji = symbol ? jwk.EntMoji : jwc.EntMoji;
        moji = {JMoji(5, 5, 6, 5, u"^@BM" + name + u",100,0,0,0,0,30"),
                JMoji(5, 5, 6, 5, u"^@BM%temp%pic.png,100,0,0,0,0,0")};
        const auto m = symbol ? Run(jwk, "imgk.dxf") : Run(jwc, "imgc.dxf");
        ASSERT_TRUE(m);
        ASSERT_EQ(m->deImag.size(), 1u) << symbol;
        EXPECT_EQ(m->deImag[0].ix, 40);
        EXPECT_NEAR(m->deImag[0].sy, 50, 1e-9);
        EXPECT_NEAR(m->deImag[0].a, 30, 1e-9);
        // This covers the dropped image too: its code must not turn up as a visible text.
        EXPECT_EQ(m->deMoji.size(), 0u) << "an image text is no text";
    }
}

TEST_F(JwOldExport, PlacementScalesDrawingsAndOnlyTheSizesOfSymbols) {
    // In model space every group takes the scale of the base group.
    jwc.EntLgrp[0].scale = 50;
    jwc.EntLgrp[1].scale = 7;
    jwc.EntLine = {JLine(1, 2, 3, 4, 1, 1, 0x10)};
    jwc.EntTen = {JTen(1, 1, 0x10)};
    jwc.EntArc = {JArc(0, 0, 2, 0, 0, 1, 0, 0x10)};
    auto m = Run(jwc, "scaled.dxf");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->deLine.size(), 1u);
    EXPECT_NEAR(m->deLine[0].x2, 150, 1e-9);
    EXPECT_NEAR(m->deLine[0].y2, 200, 1e-9);
    ASSERT_EQ(m->deCirc.size(), 1u);
    EXPECT_NEAR(m->deCirc[0].r, 100, 1e-9);

    // A symbol's coordinates and radii stay as stored whatever its scale. The scale 20 goes into
    // the text height, as kind height * 0.1 * 20, and into pscale.
    jwk.Enthd.scale = 20;
    jwk.EntLine = {JLine(1, 2, 3, 4)};
    jwk.EntArc = {JArc(0, 0, 2, 0, 0)};
    jwk.EntMoji = {JMoji(0, 0, 10, 0, u"ab", 2)};
    jwk.EntTen = {JTen(1, 1)};
    m = Run(jwk, "symbol.dxf");
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->deLine[0].x2, 3, 1e-9);
    EXPECT_NEAR(m->deCirc[0].r, 2, 1e-9);
    ASSERT_EQ(m->deMoji.size(), 1u);
    EXPECT_NEAR(m->deMoji[0].h, jwk.EntMjtp[2].height * 0.1 * 20, 1e-9);
    EXPECT_NEAR(m->pscale, 20, 1e-9);
}

TEST_F(JwOldExport, ASymbolIsWrittenInModelSpaceUnderEverySpaceMode) {
    jwk.EntLine = {JLine(0, 0, 10, 0)};
    jwk.EntTen = {JTen(3, 3)};
    jwc.EntLine = {JLine(0, 0, 10, 0)};
    // The symbol must stay at space 0 in each mode, both for the model and for its entities. The
    // drawing in the same loop shows that the mode does take effect: its model reports the mode
    // itself, and its line moves to paper space under mode 1.
    for (const int mode : {0, 1, 2}) {
        DxfSpaceMode = mode;
        auto m = Run(jwk, "space_k" + std::to_string(mode) + ".dxf");
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Spa, 0) << mode;
        EXPECT_EQ(m->deLine[0].spc, 0) << mode;
        EXPECT_EQ(m->deTen[0].spc, 0) << mode;
        // The drawing's base group goes to paper space under mode 1.
        m = Run(jwc, "space_c" + std::to_string(mode) + ".dxf");
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Spa, mode);
        EXPECT_EQ(m->deLine[0].spc, mode == 1 ? 1 : 0) << mode;
    }
}

// tenidx refers to the block definition used for points. Without points it is -1 and no block is
// made, so the file has no unused definition.
TEST_F(JwOldExport, PointBlockOnlyWithPointsAndTemporaryPointsAreCircles) {
    jwc.EntLine = {JLine(0, 0, 10, 0)};
    auto m = Run(jwc, "nopoints.dxf");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tenidx, -1);
    EXPECT_EQ(m->deBlockDef.size(), 0u);
    jwc.EntTen = {JTen(1, 1)};
    // Temporary points are filled from slot 1, not 0, and their count is set by hand because Run
    // leaves it alone.
    jwc.EntVten[1] = TEntJwcVten{5, 5, 0x21};
    jwc.EntVten[2] = TEntJwcVten{6, 6, 0};
    jwc.Enthd.vtenCount = 2;
    DxfTenType = 2;
    DxfTenRadius = 0.5;
    m = Run(jwc, "points.dxf");
    ASSERT_TRUE(m);
    // The one ordinary point brings in the block, and the two temporary points add no definition.
    // They arrive as circles on the auxiliary layer 2.
    EXPECT_GE(m->tenidx, 0);
    EXPECT_EQ(m->deBlockDef.size(), 1u) << "no marker block";
    ASSERT_EQ(m->deCirc.size(), 2u);
    EXPECT_EQ(m->deCirc[0].lay, 2);
    EXPECT_EQ(m->deCirc[0].col, 0);
    // At the option's default radius 0 they are still marked, as a JWW
    // drawing's are; only a negative radius leaves them out.
    for (const double r : {0.0, -1.0}) {
        // Zero and negative radius must be told apart: 0 still gives two circles, with r equal to
        // 0, while -1 gives none. For -1 the loop over the circles then has nothing to check.
        DxfTenRadius = r;
        m = Run(jwc, r < 0 ? "points_neg.dxf" : "points_r0.dxf");
        ASSERT_TRUE(m);
        ASSERT_EQ(m->deCirc.size(), r < 0 ? 0u : 2u) << r;
        for (const TDXF_Circle& c : m->deCirc) EXPECT_EQ(c.r, 0);
    }
}

// Document layer 2 * 16 + 3 = 35 stands at index 39 after the four fixed layers. Under name type 2
// its name joins group and layer name; the next layer has no name and takes its number instead.
TEST_F(JwOldExport, LayersOfTheDrawingAreNamedAndShownByItsTablesOfTheSymbolByNumber) {
    jwc.EntLgrp[2].name = u"通り芯";
    jwc.EntLay[2 * 16 + 3].name = u"柱";
    // Hiding a group must hide its layers, though their own dispF is still 1. Layer 7 is the
    // opposite case, hidden by itself in a shown group.
    jwc.EntLgrp[5].dispF = 0;
    jwc.EntLay[7].dispF = 2;  // bit 0 clear: hidden
    jwc.EntLine = {JLine(0, 0, 1, 1, 1, 1, 2 * 16 + 3)};
    DxfLayerNameType = 2;
    auto m = Run(jwc, "layers_c.dxf");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->lays.size(), 4u + 256);
    EXPECT_EQ(m->lays[4 + 2 * 16 + 3].nam, u"通り芯-柱");
    EXPECT_EQ(m->lays[4 + 2 * 16 + 4].nam, u"通り芯-4");
    EXPECT_FALSE(m->lays[4 + 5 * 16].dsp);
    EXPECT_FALSE(m->lays[4 + 7].dsp);
    EXPECT_TRUE(m->lays[4 + 8].dsp);
    jwk.EntLine = {JLine(0, 0, 1, 1, 1, 1, 2 * 16 + 3)};
    m = Run(jwk, "layers_k.dxf");
    ASSERT_TRUE(m);
    // A symbol must show each layer, which is checked over the whole range after the fixed ones.
    for (int i = 4; i < 4 + 256; ++i) EXPECT_TRUE(m->lays[static_cast<std::size_t>(i)].dsp) << i;
}

TEST_F(JwOldExport, TextVariableValuesComeFromTheHeader) {
    jwc.Enthd.comment1 = u"一行目";
    jwc.Enthd.comment2 = u"二行目";
    jwc.Enthd.drawtime = 77;
    // 12.5 can be stored exactly in a float, so the check after widening to double can ask for
    // equality.
    jwc.EntLgrp[3].scale = 12.5f;
    jwk.Enthd.comment1 = u"記号";
    jwk.Enthd.scale = 40;
    auto m = Run(jwc, "mexp_c.dxf");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mexp.memo1, u"一行目");
    EXPECT_EQ(m->mexp.memo2, u"二行目");
    EXPECT_EQ(m->mexp.drawtime, 77);
    EXPECT_EQ(m->mexp.prtscale, 1.0);
    EXPECT_EQ(m->mexp.scale[3], 12.5);
    // The colour list counts from 0 and the pens from 1, so entry 0 is pen 1.
    EXPECT_EQ(m->mexp.col[0], SaveUnit::JwcColtoDXFColor(1));
    m = Run(jwk, "mexp_k.dxf");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mexp.memo1, u"記号");
    EXPECT_EQ(m->mexp.drawtime, 0);
    // A symbol has one scale for the whole document, so each group's entry must hold it.
    for (double s : m->mexp.scale) EXPECT_EQ(s, 40);
}

// ---- Corrupt documents ----

TEST_F(JwOldExport, CorruptDocumentsGiveAValidFileWithoutBadNumbers) {
    struct Case {
        const char* what;
        std::function<void(TJwcData&, TJwkData&)> spoil;
    } cases[] = {
        {"counts above the lists",
         [](TJwcData& c, TJwkData& k) {
             c.Enthd.lineCount = 1000;
             c.Enthd.mojiCount = 1000;
             c.Enthd.tenCount = 5000;
             c.Enthd.arcCount = 77;
             k.Enthd.lineCount = 99;
         }},
        {"more temporary points than slots",
         [](TJwcData& c, TJwkData&) {
             // The header claims 5000 points while slots 0 to 2 exist, so the loop has to stop at
             // the list's end and not at the count.
             c.Enthd.vtenCount = 5000;
             c.EntVten.resize(3);
         }},
        {"text kind 12", [](TJwcData& c, TJwkData& k) { c.EntMoji[0].no = k.EntMoji[0].no = 12; }},
        {"text kinds missing",
         [](TJwcData& c, TJwkData& k) {
             // The text in these documents is of kind 4. The drawing then has no kinds at all and
             // the symbol just 0 and 1, so even the fallback to kind 1 can't be relied on in the
             // drawing.
             c.EntMjtp.clear();
             k.EntMjtp.resize(2);
         }},
        {"zero scales",
         [](TJwcData& c, TJwkData& k) {
             for (auto& g : c.EntLgrp) g.scale = 0;
             k.Enthd.scale = 0;
         }},
        {"negative scales",
         [](TJwcData& c, TJwkData& k) {
             c.EntLgrp[0].scale = -5;
             k.Enthd.scale = -5;
         }},
        {"scales not finite",
         [](TJwcData& c, TJwkData& k) {
             c.EntLgrp[0].scale = static_cast<float>(kNaN);
             c.EntLgrp[1].scale = static_cast<float>(kInf);
             k.Enthd.scale = static_cast<float>(kInf);
         }},
        {"Singles not finite",
         [](TJwcData& c, TJwkData& k) {
             c.EntLine[0].x1 = k.EntLine[0].x1 = static_cast<float>(kNaN);
             c.EntArc[0].r = k.EntArc[0].r = static_cast<float>(kInf);
             c.EntArc[1].st = k.EntArc[1].st = static_cast<float>(kNaN);
             c.EntMoji[0].x2 = k.EntMoji[0].x2 = static_cast<float>(kInf);
             c.EntTen[0].y = k.EntTen[0].y = static_cast<float>(kNaN);
             c.EntVten[1].x = static_cast<float>(kInf);
         }},
        {"huge values",
         [](TJwcData& c, TJwkData& k) {
             // 3e38 is close to the largest float, about 3.4e38. The product of scale and
             // coordinate, 9e76, no longer fits in a float but does fit in a double.
             c.EntLgrp[0].scale = 3e38f;
             c.EntLine[1].x1 = k.EntLine[1].x1 = 3e38f;
             c.EntArc[0].r = k.EntArc[0].r = 3e38f;
             k.Enthd.scale = 3e38f;
         }},
        {"joined pieces not finite",
         [](TJwcData& c, TJwkData& k) {
             c.EntLine[2].x2 = k.EntLine[2].x2 = static_cast<float>(kNaN);
             c.EntLine[2].flg2 = k.EntLine[2].flg2 = 0xC0;
             c.EntLine[1].flg2 = k.EntLine[1].flg2 = 0x40;
         }},
    };
    // Joining must be on, or the flags in the last row would do nothing.
    DxfPolyJoin = true;
    for (const Case& c : cases) {
        for (const int mode : {0, 1, 2}) {
            DxfSpaceMode = mode;
            // Fresh copies are made for each mode, so that the damage of one row does not add to
            // that of the next.
            TJwcData cd = jwc;
            TJwkData kd = jwk;
            for (auto* l : {&cd.EntLine, &kd.EntLine})
                *l = {JLine(0, 0, 10, 0), JLine(10, 0, 10, 10), JLine(10, 10, 0, 10, 9)};
            for (auto* a : {&cd.EntArc, &kd.EntArc}) *a = {JArc(0, 0, 5, 0, 90), JArc(3, 3, 1, 10, 20, 0.5f)};
            for (auto* t : {&cd.EntMoji, &kd.EntMoji}) *t = {JMoji(0, 0, 10, 0, u"字", 4, 0x20)};
            for (auto* t : {&cd.EntTen, &kd.EntTen}) *t = {JTen(1, 1)};
            cd.EntVten[1] = TEntJwcVten{2, 2, 0};
            cd.Enthd.vtenCount = 1;
            // The counts are set before the damage and FileOutDXF is called directly. Going
            // through Run would count again and undo the first row.
            Count(cd);
            Count(kd);
            c.spoil(cd, kd);
            // Run uses version 1 unless told otherwise, so the two versions around it are covered
            // here.
            for (const int ver : {0, 2}) {
                const std::string tag = std::string(c.what) + " " + std::to_string(mode) + " " + std::to_string(ver);
                for (const bool symbol : {false, true}) {
                    // The number grows with each file that passes, so successful exports don't
                    // overwrite one another before the later check of files_.
                    const fs::path f = dir_ / ("corrupt_" + std::to_string(files_.size()) + ".dxf");
                    const bool ok = symbol ? FileOutDXF(kd, f, ver) : FileOutDXF(cd, f, ver);
                    EXPECT_EQ(SaveDXFmodel, nullptr);
                    EXPECT_TRUE(ok) << tag << (symbol ? " JWK" : " JWC");
                    if (!ok) continue;
                    const std::string text = ReadFileBytes(f);
                    // In a DXF file each value stands on a line of its own. Searching from the
                    // line break finds a bad number there, without stopping at a word that merely
                    // contains these letters.
                    for (const char* bad : {"nan", "NaN", "inf"})
                        EXPECT_EQ(text.find(std::string("\n") + bad), std::string::npos) << tag;
                    EXPECT_EQ(JoinLines(CheckDxfTags(text, ver)), "") << tag;
                    files_.push_back(f);
                }
            }
        }
    }
}

// Versions 0 to 2 and base groups 0 to 15 are accepted, so 3, -1 and 16 lie just outside. A
// refused export must leave an existing file at the destination as it was.
TEST_F(JwOldExport, BadVersionOrBaseGroupAndUnwritableDestinationsGiveFalseAndNoFile) {
    jwc.EntLine = {JLine(0, 0, 10, 0)};
    jwk.EntLine = {JLine(0, 0, 10, 0)};
    Count(jwc);
    Count(jwk);
    const fs::path kept = dir_ / "kept.dxf";
    // Known content makes it visible if a failing export truncates or replaces the file.
    WriteBytes(kept, "earlier");
    fs::create_directories(dir_ / "adir.dxf");
    struct Case {
        const char* what;
        fs::path dst;
        int ver;
        int base;
    } cases[] = {
        {"version 3", kept, 3, 0},
        {"version -1", kept, -1, 0},
        {"base group 16", kept, 1, 16},
        {"missing folder", dir_ / "no" / "such" / "x.dxf", 1, 0},
        {"a folder", dir_ / "adir.dxf", 1, 0},
    };
    for (const Case& c : cases) {
        DxfBaseGroup = c.base;
        EXPECT_FALSE(FileOutDXF(jwc, c.dst, c.ver)) << c.what;
        EXPECT_FALSE(FileOutDXF(jwk, c.dst, c.ver)) << c.what;
        EXPECT_EQ(SaveDXFmodel, nullptr);
        EXPECT_EQ(ReadFileBytes(kept), "earlier") << c.what;
        // The export must not create missing parent folders either.
        EXPECT_FALSE(fs::exists(dir_ / "no")) << c.what;
    }
    // The steps below need a valid base group, or the export would fail before reaching the hook
    // and say nothing about it.
    DxfBaseGroup = 0;
    // Throws from each step in turn, up to step 8 where the model is ready to be written. The
    // exception must end as false, with the model released and the old file intact. If a step were
    // not reported, the export would succeed and the check for false would fail.
    for (int step = 1; step <= 8; ++step) {
        TJwOldDXFExport ex(jwc);
        ex.OnStep = [step](int n) {
            if (n == step) throw std::runtime_error("step");
        };
        EXPECT_FALSE(ex.FileOutDXF(kept, 1)) << step;
        EXPECT_EQ(SaveDXFmodel, nullptr) << step;
        EXPECT_EQ(ReadFileBytes(kept), "earlier") << step;
    }
}

}  // namespace
