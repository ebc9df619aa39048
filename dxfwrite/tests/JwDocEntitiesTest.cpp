// The export's entities pass on the output model: placement in paper space
// and in layouts (block definitions always in their own space), polyline
// joining and the joined polylines, the order of a list, dimensions as
// their parts, hostile draw orders, and the viewport extents the block tree
// adds, checked against every point carried through every placement.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <numbers>
#include <random>

#include "dxfwrite/tests/JwDocEntitiesTestSupport.h"

namespace {

using namespace JwEntTest;

constexpr double kPi = std::numbers::pi;

class Entities : public EntitiesTest {};

double MinX(const TDXF_PLine& p) {
    double x = p.v.at(0).x;
    for (const auto& v : p.v) x = std::min(x, v.x);
    return x;
}

// ---- Layouts (space mode 2) ----

TEST_F(Entities, LayoutsTakeTheBaseGroupInsideFramesAndDefinitionsKeepTheirEntities) {
    DxfSpaceMode = 2;
    DxfBaseGroup = 0;
    doc.EntLgrp[3].adScale = 0.25;
    // Group 3 is the most used group besides the base group.
    Add(Line(-100, 10, -50, 10, Attr(3)));
    Add(Line(-100, 20, -50, 20, Attr(3)));
    Add(Line(-100, 0, -50, 0));    // inside frame 0
    Add(Line(50, 0, 60, 0));       // inside frame 1
    Add(Line(300, 0, 400, 0));     // outside every frame
    const int def = Def(u"blk");
    AddTo(def, Line(50, 0, 60, 0));            // touches frame 1 in its own coordinates
    AddTo(def, Line(-100, 0, -90, 0, Attr(3)));
    AddTo(def, Ten(55, 5));
    Add(Insert(def, 100, 50));  // the insert lies in frame 1
    const auto m = Run("layouts.dxf", 1, [] { Frames({{-200, 0, -140, 140}, {0, 200, -140, 140}}); });
    ASSERT_TRUE(m);
    EXPECT_EQ(DxfMaxGroup, 3);
    ASSERT_EQ(m->deLineN(), 5);
    struct Expect {
        int sp;
        double x1, y1;
    } lines[] = {
        {0, (-100 + kDx) * 0.25, (10 + kDy) * 0.25},
        {0, (-100 + kDx) * 0.25, (20 + kDy) * 0.25},
        {1, 100, 140},      // measured from frame 0's corner (-200, -140), scale 1
        {2, 50, 140},       // from frame 1's corner (0, -140)
        {0, (300 + kDx) * 0.25, kDy * 0.25},
    };
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        EXPECT_EQ(m->deLine[i].spc, lines[i].sp) << i;
        EXPECT_NEAR(m->deLine[i].x1, lines[i].x1, 1e-9) << i;
        EXPECT_NEAR(m->deLine[i].y1, lines[i].y1, 1e-9) << i;
    }
    ASSERT_EQ(m->deBlockN(), 1);
    EXPECT_EQ(m->deBlock[0].spc, 2);
    EXPECT_DOUBLE_EQ(m->deBlock[0].x, 100);
    // The definition keeps all three entities, each in space 0, unshifted.
    const TDXF_BlockDef& b = m->deBlockDef[static_cast<std::size_t>(m->GetBlockIdx(u"blk"))];
    ASSERT_EQ(b.dmLineN(), 2);
    ASSERT_EQ(b.dmTenN(), 1);
    for (const auto& l : b.dmLine) EXPECT_EQ(l.spc, 0);
    EXPECT_EQ(b.dmTen[0].spc, 0);
    EXPECT_DOUBLE_EQ(b.dmLine[0].x1, 50 * 0.25);
    // In the file: the definition's two lines and its point reach the block.
    const auto blocks = SectionRecords(PairsOf(ReadFileBytes(dir_ / "layouts.dxf")), "BLOCKS");
    int inBlk = 0;
    bool in = false;
    for (const DxfRecord& r : blocks) {
        if (r.name == "BLOCK") in = r.Get(2) == "blk";
        if (r.name == "ENDBLK") in = false;
        if (in && (r.name == "LINE" || r.name == "POINT" || r.name == "CIRCLE" || r.name == "INSERT")) ++inBlk;
    }
    EXPECT_GE(inBlk, 3);
}

// ---- Paper space (space mode 1) ----

TEST_F(Entities, PaperSpaceForTheBaseGroupButNeverInsideADefinition) {
    DxfSpaceMode = 1;
    DxfBaseGroup = 0;
    doc.EntLgrp[2].adScale = 0.5;
    Add(Line(0, 0, 10, 0));
    Add(Line(0, 0, 10, 0, Attr(2)));
    const int def = Def(u"blk");
    AddTo(def, Line(0, 0, 1, 0));
    AddTo(def, Line(0, 0, 1, 0, Attr(2)));
    Add(Insert(def, 0, 0));
    const auto m = Run("paper.dxf");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->deLineN(), 2);
    EXPECT_EQ(m->deLine[0].spc, 1);
    EXPECT_EQ(m->deLine[1].spc, 0);
    EXPECT_DOUBLE_EQ(m->deLine[1].x2, (10 + kDx) * 0.5 + m->deLgp[2].dx);
    EXPECT_EQ(m->deBlock[0].spc, 1);
    const TDXF_BlockDef& b = m->deBlockDef[static_cast<std::size_t>(m->GetBlockIdx(u"blk"))];
    ASSERT_EQ(b.dmLineN(), 2);
    EXPECT_EQ(b.dmLine[0].spc, 0);
    EXPECT_EQ(b.dmLine[1].spc, 0);
    EXPECT_DOUBLE_EQ(b.dmLine[1].x2, 0.5);  // scaled, never offset
    // Group 2's viewport spans its line (plus the margin of 5).
    const TDXF_ViewPort& v = m->deVport[static_cast<std::size_t>(m->deLgp[2].n)];
    EXPECT_DOUBLE_EQ(v.x1, kDx - 5);
    EXPECT_DOUBLE_EQ(v.x2, kDx + 10 + 5);
}

// ---- Joining ----

TEST_F(Entities, JoiningByGroupAndFlags) {
    const uint32_t g = 7;
    struct Case {
        const char* what;
        bool line;
        TEntJwwLine l;
        TEntJwwEnko a;
        bool joined;
    } cases[] = {
        {"line of group 0", true, Line(0, 0, 1, 0, Attr(0, 0, 1, 1, 0, 0, 0)), {}, false},
        {"line with 0x20", true, Line(0, 0, 1, 0, Attr(0, 0, 1, 1, 0, 0x20, g)), {}, false},
        {"line with 0x2000", true, Line(0, 0, 1, 0, Attr(0, 0, 1, 1, 0, 0x2000, g)), {}, false},
        {"line with 0x40", true, Line(0, 0, 1, 0, Attr(0, 0, 1, 1, 0, 0x40, g)), {}, true},
        {"arc with 0x40", false, {}, Arc(0, 0, 1, 0, 1, 1, Attr(0, 0, 1, 1, 0, 0x40, g)), false},
        {"arc", false, {}, Arc(0, 0, 1, 0, 1, 1, Attr(0, 0, 1, 1, 0, 0, g)), true},
        {"arc of a whole turn", false, {}, Arc(0, 0, 1, 0, 2 * kPi, 1, Attr(0, 0, 1, 1, 0, 0, g)), false},
        {"arc of minus a whole turn", false, {}, Arc(0, 0, 1, 0, -2 * kPi, 1, Attr(0, 0, 1, 1, 0, 0, g)), false},
        {"arc of sweep 0", false, {}, Arc(0, 0, 1, 0, 0, 1, Attr(0, 0, 1, 1, 0, 0, g)), false},
        {"elliptic arc", false, {}, Arc(0, 0, 1, 0, 1, 0.5, Attr(0, 0, 1, 1, 0, 0, g)), false},
        {"arc of radius 0", false, {}, Arc(0, 0, 0, 0, 1, 1, Attr(0, 0, 1, 1, 0, 0, g)), false},
    };
    int n = 0;
    for (const bool join : {false, true}) {
        for (const Case& c : cases) {
            doc.EntNo.clear();
            doc.EntLine.clear();
            doc.EntEnko.clear();
            if (c.line) {
                Add(c.l);
                Add(Line(1, 0, 1, 5, Attr(0, 0, 1, 1, 0, 0, g)));
            } else {
                Add(c.a);
            }
            DxfPolyJoin = join;
            const auto m = Run("join" + std::to_string(n++) + ".dxf");
            ASSERT_TRUE(m);
            const bool joined = join && c.joined;
            if (c.line) {
                EXPECT_EQ(m->dePLinN(), join ? 1 : 0) << c.what;
                EXPECT_EQ(m->deLineN(), join ? (joined ? 0 : 1) : 2) << c.what;
                if (joined && m->dePLinN() == 1) {
                    EXPECT_EQ(m->dePLin[0].vn(), 3) << c.what;
                }
            } else {
                EXPECT_EQ(m->dePLinN(), joined ? 1 : 0) << c.what;
                const int curves = m->deArcN() + m->deCircN() + m->deElliN();
                const bool dropped = std::string(c.what) == "arc of radius 0";
                EXPECT_EQ(curves, joined || dropped ? 0 : 1) << c.what;
            }
        }
    }
}

TEST_F(Entities, JoinedPolylinesTakeTheirLayerGroupAndKeepTheirClosedFlag) {
    DxfPolyJoin = true;
    // Layer 37: group 2, layer 5.
    const TEntJwwAttr a = Attr(2, 5, 1, 1, 0, 0, 9);
    Add(Line(0, 0, 10, 0, a));
    Add(Line(10, 0, 10, 10, a));
    Add(Line(10, 10, 0, 0, a));
    Add(Line(0, 0, 5, 0, Attr(2, 5, 9, 1, 0, 0, 11)));  // colour 9: "HOJO"
    Add(Line(5, 0, 5, 5, Attr(2, 5, 9, 1, 0, 0, 11)));
    doc.EntLgrp[2].adScale = 2;
    const auto m = Run("plines.dxf");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->dePLinN(), 2);
    const TDXF_PLine& p = m->dePLin[0];
    EXPECT_EQ(p.lay, 41);
    EXPECT_FALSE(p.clf);
    EXPECT_EQ(p.wd1, 0);
    EXPECT_EQ(p.wd2, 0);
    // Mode 0: every group at the base group's scale (group 0: 1).
    EXPECT_DOUBLE_EQ(MinX(p), kDx);
    EXPECT_FALSE(m->dePLin[1].clf);
    EXPECT_EQ(m->dePLin[1].lay, 2);
}

// The writer's own entry, handed a closed polyline as the joining could.
struct PLineExport : TJwwDXFExport {
    using TJwwDXFExport::TJwwDXFExport;
    using TJwDocDXFExport::DXFOutPLine;
};

TEST_F(Entities, AClosedPolylineStaysClosedAndIsWrittenIntoItsTarget) {
    doc.EntLgrp[2].adScale = 4;
    const int def = Def(u"blk");
    AddTo(def, Line(0, 0, 1, 0));
    Add(Insert(def, 0, 0));
    doc.MakeBlockTree();
    PLineExport ex(doc);
    ex.Now = [] { return 46000.5; };
    std::unique_ptr<TDXFmodel> m;
    ex.OnStep = [&](int n) {
        if (n != 17) return;
        for (const int target : {-1, SaveDXFmodel->GetBlockIdx(u"blk")}) {
            TDXF_PolyWorkSub p;
            p.lay = 37;
            p.col = 2;
            p.ltp = 1;
            p.clf = true;
            p.v = {{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}};
            ex.DXFOutPLine(p, target, target < 0 ? kDx : 0, target < 0 ? kDy : 0);
            // Shifted and scaled in place; the bulges stay.
            EXPECT_DOUBLE_EQ(p.v[1].x, target < 0 ? 10 + kDx : 10);
            EXPECT_EQ(p.v[1].a, 0.5);
        }
        m = std::move(SaveDXFmodel);
    };
    ASSERT_TRUE(ex.FileOutDXF(dir_ / "closed.dxf", 1));
    files_.push_back(dir_ / "closed.dxf");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->dePLinN(), 1);
    EXPECT_TRUE(m->dePLin[0].clf);
    EXPECT_EQ(m->dePLin[0].lay, 41);
    const TDXF_BlockDef& b = m->deBlockDef[static_cast<std::size_t>(m->GetBlockIdx(u"blk"))];
    ASSERT_EQ(b.dmPLinN(), 1);
    EXPECT_TRUE(b.dmPLin[0].clf);
    EXPECT_EQ(b.dmPLin[0].v[1].x, 10);  // mode 0: the base group's scale 1
}

TEST_F(Entities, APolylineGoesToTheFirstFrameItsBoxTouches) {
    DxfSpaceMode = 2;
    DxfPolyJoin = true;
    const TEntJwwAttr a = Attr(0, 0, 1, 1, 0, 0, 4);
    // No vertex inside the frame [-5, 5] x [40, 60]; the bottom of the box
    // crosses it.
    Add(Line(-10, 50, 10, 50, a));
    Add(Line(10, 50, 10, 80, a));
    const auto m = Run("plineframe.dxf", 1, [] { Frames({{-5, 5, 40, 60}}); });
    ASSERT_TRUE(m);
    ASSERT_EQ(m->dePLinN(), 1);
    EXPECT_EQ(m->dePLin[0].spc, 1);
    EXPECT_DOUBLE_EQ(MinX(m->dePLin[0]), -10 - -5);
}

// ---- The order of a list, dimensions, names, hostile draw orders ----

TEST_F(Entities, ImagesFirstDimensionsAsPartsNamesCutAndHostileEntriesPassedOver) {
    fs::create_directories(dir_ / "img");
    WriteBytes(dir_ / "img" / "p.gif", GifBytes(10, 20));
    Add(Line(0, 0, 1, 1));
    Add(Moji(0, 0, 5, 0, u"^@BM" + PathText(dir_ / "img" / "p.gif") + u",10"));
    TEntJwwSunpo plain;
    plain.Sen = Line(0, 0, 10, 0);
    plain.Moji = Moji(4, 1, 6, 1, u"10");
    Add(plain);
    TEntJwwSunpo sxf = plain;
    sxf.bSxfMode = 1;
    sxf.Ho1 = Line(0, -1, 0, 1);
    sxf.Ho2 = Line(10, -1, 10, 1);
    sxf.Te1 = Ten(0, 0);
    sxf.Te2 = Ten(10, 0);
    Add(sxf);
    // Entries outside their lists, and unknown or taken kinds.
    doc.EntNo.push_back({kJwwLine, 99});
    doc.EntNo.push_back({kJwwSolid, -1});
    doc.EntNo.push_back({0, 0});
    doc.EntNo.push_back({8, 0});
    doc.EntNo.push_back({-kJwwLine, 0});
    const int used = Def(u"word");
    ASSERT_NE(doc.EntBlockDef[static_cast<std::size_t>(used)].strName.find(u"@@SfigorgFlag@@"),
              std::u16string::npos);
    AddTo(used, Line(0, 0, 1, 0));
    doc.EntBlockDef[static_cast<std::size_t>(used)].mNo.push_back({kJwwEnko, 5});
    const int unused = Def(u"unused");
    AddTo(unused, Line(0, 0, 1, 0));
    Add(Insert(used, 0, 0));
    const auto m = Run("order.dxf");
    ASSERT_TRUE(m);
    ASSERT_FALSE(m->deNo.empty());
    EXPECT_EQ(m->deNo[0].tp, kEntImage);
    EXPECT_EQ(m->deLineN(), 1 + 1 + 3);
    EXPECT_EQ(m->deMojiN(), 2);
    EXPECT_EQ(m->deTenN(), 2);
    EXPECT_GE(m->GetBlockIdx(u"word"), 0);
    EXPECT_EQ(m->GetBlockIdx(u"unused"), -1);
}

// ---- Block-tree extents (space mode 1) ----

class BlockTree : public EntitiesTest {
protected:
    void SetUp() override {
        EntitiesTest::SetUp();
        DxfSpaceMode = 1;
        DxfBaseGroup = 0;
        doc.EntLgrp[1].adScale = 0.5;
    }
    // The box of viewport vp without SetVPortArea's margin.
    static std::array<double, 4> Box(const TDXFmodel& m, int vp) {
        const TDXF_ViewPort& v = m.deVport[static_cast<std::size_t>(vp)];
        return {v.x1 + 5, v.y1 + 5, v.x2 - 5, v.y2 - 5};
    }
};

TEST_F(BlockTree, EachPlacementWidensTheExtentsAndTakenEntriesAddNothing) {
    const int def = Def(u"blk");
    AddTo(def, Line(0, 0, 10, 0, Attr(1)));
    doc.EntBlockDef[static_cast<std::size_t>(def)].mNo.push_back({-kJwwLine, 0});
    AddTo(def, Line(500, 500, 600, 600, Attr(1)));
    doc.EntBlockDef[static_cast<std::size_t>(def)].mNo.pop_back();  // only as a taken entry
    doc.EntBlockDef[static_cast<std::size_t>(def)].mNo.push_back({-kJwwLine, 1});
    Add(Insert(def, 100, 0));
    Add(Insert(def, -100, 0, kPi / 2));
    const auto m = Run("tree.dxf");
    ASSERT_TRUE(m);
    const auto b = Box(*m, m->deLgp[1].n);
    EXPECT_NEAR(b[0], -100 + kDx, 1e-9);
    EXPECT_NEAR(b[1], 0 + kDy, 1e-9);
    EXPECT_NEAR(b[2], 110 + kDx, 1e-9);
    EXPECT_NEAR(b[3], 10 + kDy, 1e-9);
}

TEST_F(BlockTree, ASolidTheWriterLeavesOutStillWidensTheExtents) {
    const int def = Def(u"blk");
    AddTo(def, CircSolid(102, 0, 0, 7, 1, 0, 0, 0, 0, Attr(1)));
    Add(Insert(def, 0, 0));
    const auto m = Run("tree102.dxf");
    ASSERT_TRUE(m);
    const auto b = Box(*m, m->deLgp[1].n);
    EXPECT_NEAR(b[0], -7 + kDx, 1e-9);
    EXPECT_NEAR(b[2], 7 + kDx, 1e-9);
    EXPECT_NEAR(b[3], 7 + kDy, 1e-9);
}

// The hull carried through each node gives the box of every point carried
// through it: lines and points of random definitions under random
// similarity and shear placements, nested two deep.
TEST_F(BlockTree, HullsGiveTheSameBoxAsEveryPoint) {
    std::mt19937 rng(40);
    std::uniform_real_distribution<double> u(-50, 50);
    std::vector<std::vector<std::array<double, 2>>> pts;
    for (int d = 0; d < 5; ++d) {
        const int def = Def(u"d" + std::u16string(1, static_cast<char16_t>(u'a' + d)));
        pts.emplace_back();
        for (int i = 0; i < 40; ++i) {
            const double x1 = u(rng), y1 = u(rng), x2 = u(rng), y2 = u(rng);
            if (i % 3 == 0) {
                AddTo(def, Ten(x1, y1, Attr(1)));
                pts.back().push_back({x1, y1});
            } else {
                AddTo(def, Line(x1, y1, x2, y2, Attr(1)));
                pts.back().push_back({x1, y1});
                pts.back().push_back({x2, y2});
            }
        }
    }
    // d0 holds inserts of d1 and d2.
    AddTo(0, Insert(1, 5, 5, 0.3, Attr(), 2, 0.5));
    AddTo(0, Insert(2, -20, 3, 2.0, Attr(), -1, 1.5));
    for (int i = 0; i < 30; ++i) Add(Insert(i % 5, u(rng) * 4, u(rng) * 4, u(rng), Attr(), 0.2 + std::fabs(u(rng)) / 10));
    const auto m = Run("hull.dxf");
    ASSERT_TRUE(m);
    double x1 = std::numeric_limits<double>::max(), y1 = x1, x2 = -x1, y2 = -x1;
    for (const TEntJwwBlockTree& t : doc.EntBlockTree) {
        for (const auto& p : pts[static_cast<std::size_t>(t.defno)]) {
            const double X = t.x + t.r1 * p[0] + t.r2 * p[1] + kDx, Y = t.y + t.r3 * p[0] + t.r4 * p[1] + kDy;
            x1 = std::min(x1, X);
            y1 = std::min(y1, Y);
            x2 = std::max(x2, X);
            y2 = std::max(y2, Y);
        }
    }
    ASSERT_GT(doc.EntBlockTreeN(), 30);
    const auto b = Box(*m, m->deLgp[1].n);
    EXPECT_NEAR(b[0], x1, 1e-9);
    EXPECT_NEAR(b[1], y1, 1e-9);
    EXPECT_NEAR(b[2], x2, 1e-9);
    EXPECT_NEAR(b[3], y2, 1e-9);
}

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A tree at its cap of a million nodes over definitions of many entries:
// the time follows nodes plus entries, so ten times the entries per
// definition costs about the same.
TEST_F(BlockTree, AMillionNodesInTimeThatDoesNotMultiplyByTheEntries) {
    const auto build = [&](int lines) {
        doc.DataDefaultSet();
        doc.EntLgrp[1].adScale = 0.5;
        const int leaf = Def(u"leaf");
        for (int i = 0; i < lines; ++i) AddTo(leaf, Line(i, 0, i, 1 + i % 7, Attr(1)));
        const int mid = Def(u"mid");
        for (int i = 0; i < 1000; ++i) AddTo(mid, Insert(leaf, i, 0));
        // Downwards: the nodes the cap cuts are those of the last inserts.
        for (int i = 0; i < 1000; ++i) Add(Insert(mid, 0, -i));
    };
    double secs[2] = {0, 0};
    const int lines[2] = {50, 500};
    for (int k = 0; k < 2; ++k) {
        build(lines[k]);
        const double t0 = CpuSeconds();
        const auto m = Run("million" + std::to_string(k) + ".dxf");
        secs[k] = CpuSeconds() - t0;
        ASSERT_TRUE(m);
        EXPECT_EQ(doc.EntBlockTree.size(), TJwDocCore::kBlockTreeNodeCap);
        const auto b = Box(*m, m->deLgp[1].n);
        EXPECT_NEAR(b[3], 7 + kDy, 1e-9);
    }
    EXPECT_LT(secs[1], 2 * secs[0] + 1.0) << secs[0] << " s, then " << secs[1] << " s";
}

}  // namespace
