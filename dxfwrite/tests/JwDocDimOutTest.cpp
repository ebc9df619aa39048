// The DIMENSION entities of the export on its output model: definition
// points, angles, kinds, text attachment, placement in model space, paper
// space, layouts and block definitions, and two exports in a row; the files
// pass the strict ezdxf check, and ezdxf finds each dimension in its layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "dxfwrite/tests/JwDimFixtures.h"
#include "dxfwrite/tests/TestScript.h"

namespace {

using namespace DimTest;

// A linear dimension group: the line, a text flagged as a length in pen
// style `style`, and extension lines across both ends.
void LinGroup(TBuilder& b, uint32_t grp, double x1, double y1, double x2, double y2, uint8_t style = 1,
              uint16_t gl = 0, uint16_t ly = 0) {
    b.Line(grp, x1, y1, x2, y2, 1, 1, gl, ly);
    const double len = std::hypot(x2 - x1, y2 - y1);
    const double vx = -(y2 - y1) / len, vy = (x2 - x1) / len;
    b.Text(grp, u"100", (x1 + x2) / 2, (y1 + y2) / 2 + 1, (x1 + x2) / 2 + 6, (y1 + y2) / 2 + 1, 0x4010, style);
    b.Line(grp, x1 - 10 * vx, y1 - 10 * vy, x1 + 3 * vx, y1 + 3 * vy, 1, 1, gl, ly);
    b.Line(grp, x2 - 10 * vx, y2 - 10 * vy, x2 + 3 * vx, y2 + 3 * vy, 1, 1, gl, ly);
}

class DimOut : public DimExportTest {
protected:
    void SetUp() override {
        DimExportTest::SetUp();
        DxfDimGroup = true;
        for (auto& g : doc.EntLgrp) g.adScale = 1;
    }
    // Exports in version ver and keeps the DIMENSIONs of model space and of
    // every block, and the block names.
    void Run(int ver = 1) {
        const fs::path f = dir_ / ("dims" + std::to_string(runs_++) + ".dxf");
        ASSERT_TRUE(Export(
            f, ver, {},
            [&](TDXFmodel& m) {
                dims = m.deDim;
                blocks.clear();
                for (const auto& b : m.deBlockDef) blocks.push_back(b);
                lgp = m.deLgp;
                frames = m.zw_w;
            }));
        file = f;
    }
    const TDXF_BlockDef* Block(const std::u16string& n) const {
        for (const auto& b : blocks)
            if (b.nam == n) return &b;
        return nullptr;
    }
    int BlockIndex(const std::u16string& n) const {
        const TDXF_BlockDef* b = Block(n);
        return b ? static_cast<int>(b - blocks.data()) : -1;
    }
    int runs_ = 0;
    fs::path file;
    std::vector<TDXF_Dimension> dims;
    std::vector<TDXF_BlockDef> blocks;
    std::array<TDXF_LGroup, 16> lgp{};
    std::vector<TJwZumenWakuWork> frames;
};

// Every DIMENSION of the model and of the blocks has its block, and its
// definition points lie on that block's own lines: point 0 (and 5 when
// set) at a line's end, points 3 and 4 on a line. A reader draws the block
// at its own coordinates, so this is where the dimension shows.
void ExpectPointsOnTheirBlocks(const std::vector<TDXF_Dimension>& top, const std::vector<TDXF_BlockDef>& blocks) {
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); };
    const auto onSegment = [&](const TDXF_Line& l, double x, double y) {
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, len = std::hypot(dx, dy);
        if (len == 0) return near(x, l.x1) && near(y, l.y1);
        const double t = ((x - l.x1) * dx + (y - l.y1) * dy) / (len * len);
        const double across = std::fabs((x - l.x1) * dy - (y - l.y1) * dx) / len;
        return t >= -1e-12 && t <= 1 + 1e-12 && across <= 1e-9 * std::max(1.0, len + std::fabs(x) + std::fabs(y));
    };
    std::vector<TDXF_Dimension> all = top;
    for (const TDXF_BlockDef& b : blocks) all.insert(all.end(), b.dmDim.begin(), b.dmDim.end());
    for (const TDXF_Dimension& d : all) {
        SCOPED_TRACE(testing::Message() << "dimension at " << d.x0 << ", " << d.y0);
        ASSERT_GE(d.bln, 0);
        ASSERT_LT(static_cast<std::size_t>(d.bln), blocks.size());
        const TDXF_BlockDef& b = blocks[static_cast<std::size_t>(d.bln)];
        ASSERT_FALSE(b.dmLine.empty()) << "block " << b.nam.size();
        const auto atEnd = [&](double x, double y) {
            for (const TDXF_Line& l : b.dmLine)
                if ((near(x, l.x1) && near(y, l.y1)) || (near(x, l.x2) && near(y, l.y2))) return true;
            return false;
        };
        const auto onLine = [&](double x, double y) {
            for (const TDXF_Line& l : b.dmLine)
                if (onSegment(l, x, y)) return true;
            return false;
        };
        EXPECT_TRUE(atEnd(d.x0, d.y0));
        if (d.fl5) {
            EXPECT_TRUE(atEnd(d.x5, d.y5));
        }
        if (d.fl3) {
            EXPECT_TRUE(onLine(d.x3, d.y3));
        }
        if (d.fl4) {
            EXPECT_TRUE(onLine(d.x4, d.y4));
        }
    }
}

TEST_F(DimOut, LinearDimensionAnglesPointsAndKind) {
    struct Case {
        double x1, y1, x2, y2, ang;
    } cases[] = {
        {-50, 0, 50, 0, 0},     // pointing back at 180: 0
        {50, 0, -50, 0, 0},
        {0, -50, 0, 50, 270},   // kept
        {0, 50, 0, -50, 90},
        {0, 0, 30, 30, 225},
    };
    for (const Case& c : cases) LinGroup(main, 10 + static_cast<uint32_t>(&c - cases), c.x1, c.y1, c.x2, c.y2);
    Run();
    ASSERT_EQ(dims.size(), std::size(cases));
    const double dx = 210, dy = 148.5;
    for (std::size_t i = 0; i < dims.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        const TDXF_Dimension& d = dims[i];
        EXPECT_EQ(d.stp, 160);
        EXPECT_EQ(d.ang, c.ang);
        EXPECT_EQ(d.x0, c.x2 + dx);
        EXPECT_EQ(d.y0, c.y2 + dy);
        EXPECT_EQ(d.x1, (c.x1 + c.x2) / 2 + dx);
        EXPECT_TRUE(d.fl3 && d.fl4 && !d.fl5 && !d.fl6);
        // Points 3 and 4 start the extension lines and lie across the
        // line's ends.
        const double len = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
        const double vx = -(c.y2 - c.y1) / len, vy = (c.x2 - c.x1) / len;
        EXPECT_NEAR(d.x3, c.x1 - 10 * vx + dx, 1e-9);
        EXPECT_NEAR(d.y3, c.y1 - 10 * vy + dy, 1e-9);
        EXPECT_NEAR(d.x4, c.x2 - 10 * vx + dx, 1e-9);
        EXPECT_EQ(d.hlen, -1);
        EXPECT_EQ(d.hang, -1);
        EXPECT_EQ(d.sst, u"");
        EXPECT_EQ(d.str, u"100");
        EXPECT_EQ(d.bln, BlockIndex(u"*D" + IntToStrZ(static_cast<int>(i))));
    }
}

TEST_F(DimOut, AngleTextPointAtZeroDegreesAndDiameterRadius) {
    main.Arc(5, 10, 20, 50, 350, 20);
    main.Text(5, u"20°", 0, 80, 20, 80);
    main.Line(6, 0, 100, 40, 100);
    main.Text(6, u"φ40", 10, 102, 30, 102);
    main.Line(7, 0, 150, 25, 150);
    main.Text(7, u"R25", 10, 152, 20, 152);
    Run();
    ASSERT_EQ(dims.size(), 3u);
    const TDXF_Dimension& a = dims[0];
    EXPECT_EQ(a.stp, 165);
    EXPECT_NEAR(a.x0, 10 + 50 + 210, 1e-9);
    EXPECT_NEAR(a.y0, 20 + 148.5, 1e-9);
    EXPECT_EQ(a.x1, a.x0);
    EXPECT_TRUE(a.fl3 && a.fl4 && a.fl5);
    EXPECT_EQ(a.x5, 10 + 210);
    EXPECT_EQ(a.y5, 20 + 148.5);
    // Without extension lines the arc's ends stand for them.
    EXPECT_NEAR(a.x3, 10 + 50 * std::cos(350 * kRad) + 210, 1e-9);
    EXPECT_NEAR(a.y4, 20 + 50 * std::sin(10 * kRad) + 148.5, 1e-9);
    EXPECT_EQ(a.hlen, -1);
    const TDXF_Dimension& d = dims[1];
    EXPECT_EQ(d.stp, 163);
    EXPECT_EQ(d.x0, 0 + 210);
    EXPECT_EQ(d.x5, 40 + 210);
    EXPECT_EQ(d.x1, 20 + 210);
    EXPECT_TRUE(!d.fl3 && !d.fl4 && d.fl5);
    EXPECT_EQ(d.hlen, 0);
    EXPECT_EQ(d.ang, 0);
    EXPECT_EQ(dims[2].stp, 164);
}

TEST_F(DimOut, SxfDimensionTakesTheNearEndOfItsExtensionLines) {
    main.Sunpo(0, 0, 0, 60, 0, u"60", true);
    auto& u = doc.EntSunpo.back();
    // Ho1 stored with its far end first; Ho2 as usual.
    u.Ho1.start_x = 0, u.Ho1.start_y = -10, u.Ho1.end_x = 0, u.Ho1.end_y = -2;
    u.Kt1.start_x = 0, u.Kt1.start_y = -1;
    u.Ho2.start_x = 60, u.Ho2.start_y = -2, u.Ho2.end_x = 60, u.Ho2.end_y = -10;
    u.Kt2.start_x = 60, u.Kt2.start_y = -1;
    u.Moji.att.nPenStyle = 2;
    Run();
    ASSERT_EQ(dims.size(), 1u);
    const TDXF_Dimension& d = dims[0];
    EXPECT_EQ(d.stp, 160);
    EXPECT_EQ(d.x3, 0 + 210);
    EXPECT_EQ(d.y3, -2 + 148.5);
    EXPECT_EQ(d.y4, -2 + 148.5);
    EXPECT_EQ(d.x0, 60 + 210);
    EXPECT_EQ(d.bas, 8);
    EXPECT_EQ(d.str, u"60");
    // Line colour of Sen (pen 2); the dimension's own layer.
    EXPECT_EQ(d.lay, 4);
}

TEST_F(DimOut, TextAttachmentRowsTurnedOver) {
    const int from[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    const int to[] = {7, 8, 9, 4, 5, 6, 1, 2, 3, 0};
    for (int i = 0; i < 10; ++i)
        LinGroup(main, 20 + static_cast<uint32_t>(i), 0, 10.0 * i, 50, 10.0 * i, static_cast<uint8_t>(from[i]));
    Run();
    ASSERT_EQ(dims.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(dims[static_cast<std::size_t>(i)].bas, to[i]) << from[i];
}

TEST_F(DimOut, SpaceModeOneAndABlockDefinitionTarget) {
    DxfSpaceMode = 1;
    DxfBaseGroup = 0;
    doc.EntLgrp[2].adScale = 0.5;
    LinGroup(main, 10, 0, 0, 40, 0, 1, 0, 3);        // base group: paper space
    LinGroup(main, 11, 0, 20, 40, 20, 1, 2, 1);      // group 2: model space, its viewport
    const int bd = AddRefDef(doc, u"PART", 4);
    TBuilder blk{doc, bd};
    LinGroup(blk, 12, 0, 0, 40, 0, 1, 0, 3);         // in a definition: space 0, no offset
    main.Line(13, 0, 60, 40, 60, 9);                 // auxiliary pen: "HOJO"
    main.Text(13, u"100", 10, 62, 20, 62, 0x4010);
    Run();
    ASSERT_EQ(dims.size(), 3u);
    const TDXF_Dimension& p = dims[0];
    EXPECT_EQ(p.spc, 1);
    EXPECT_EQ(p.lay, 3 + 4);
    EXPECT_EQ(p.x0, 40 + 210);
    const TDXF_Dimension& q = dims[1];
    EXPECT_EQ(q.spc, 0);
    EXPECT_EQ(q.lay, 2 * 16 + 1 + 4);
    EXPECT_EQ(q.x0, (40 + 210) * lgp[2].sc + lgp[2].dx);
    EXPECT_EQ(q.y0, (20 + 148.5) * lgp[2].sc + lgp[2].dy);
    EXPECT_EQ(dims[2].lay, 2);
    const TDXF_BlockDef* b = Block(u"PART");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->dmDim.size(), 1u);
    const TDXF_Dimension& r = b->dmDim[0];
    EXPECT_EQ(r.spc, 0);
    EXPECT_EQ(r.x0, 40);
    EXPECT_EQ(r.y0, 0);
    EXPECT_EQ(r.x3, 0);
    EXPECT_EQ(r.y3, -10);
    EXPECT_EQ(r.bln, BlockIndex(u"*D0"));
    ExpectPointsOnTheirBlocks(dims, blocks);
}

TEST_F(DimOut, TwoExportsInARowWriteTheSameAndLeaveTheDocumentAsItWas) {
    LinGroup(main, 10, 0, 0, 40, 0);
    main.Line(11, 0, 100, 40, 100);
    main.Text(11, u"φ40", 10, 102, 30, 102);
    main.Sunpo(0, 0, -50, 60, -50, u"60", true);
    const auto before = Kinds(doc);
    for (int ver = 0; ver <= 2; ++ver) {
        SCOPED_TRACE(ver);
        Run(ver);
        EXPECT_EQ(Kinds(doc), before);
        EXPECT_EQ(doc.gaN(), 0);
        const std::string first = SaveTest::ReadFileBytes(file);
        Run(ver);
        const std::string second = SaveTest::ReadFileBytes(file);
        const auto pairs1 = SaveTest::PairsOf(first), pairs2 = SaveTest::PairsOf(second);
        for (const char* sec : {"BLOCKS", "ENTITIES"}) {
            const auto a = SaveTest::SectionRecords(pairs1, sec), b = SaveTest::SectionRecords(pairs2, sec);
            ASSERT_EQ(a.size(), b.size()) << sec;
            EXPECT_EQ(SaveTest::RecordsNamed(a, "DIMENSION").size(), std::string(sec) == "ENTITIES" ? 3u : 0u);
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].name, b[i].name);
                ASSERT_EQ(a[i].pairs.size(), b[i].pairs.size()) << sec << i;
                for (std::size_t j = 0; j < a[i].pairs.size(); ++j) {
                    EXPECT_EQ(a[i].pairs[j].code, b[i].pairs[j].code) << sec << i;
                    EXPECT_EQ(a[i].pairs[j].value, b[i].pairs[j].value) << sec << i;
                }
            }
        }
    }
}

TEST_F(DimOut, AnExportThatFailsStillGivesTheEntriesBack) {
    LinGroup(main, 10, 0, 0, 40, 0);
    const auto before = Kinds(doc);
    TExport ex(doc);
    ex.OnStep = [&](int step) {
        if (step == 17) {
            // The entities pass has taken the group's entries.
            EXPECT_NE(Kinds(doc), before);
            throw std::runtime_error("disk full");
        }
    };
    EXPECT_FALSE(ex.FileOutDXF(dir_ / "failed.dxf", 1));
    EXPECT_EQ(Kinds(doc), before);
    EXPECT_EQ(doc.gaN(), 0);
    EXPECT_FALSE(fs::exists(dir_ / "failed.dxf"));
}

// Runs the test-side ezdxf listing of layouts and their dimensions.
std::string LayoutDims(const fs::path& f) { return RunTestScript("layout_dims.py", {f}); }

// A "DIM" line of layout_dims.py: the dimension's block, as written, holds
// lines in space 0 and its definition point at one of their ends, so that
// it draws where the dimension lies in whatever layout that is.
void ExpectBlockDraws(const std::string& dimLine) {
    std::istringstream ls(dimLine);
    std::string word, blk;
    double x0 = 0, y0 = 0, x3 = 0, y3 = 0;
    int lines = -1, paper = -1, ends = -1;
    ls >> word >> blk >> x0 >> y0 >> x3 >> y3 >> lines >> paper >> ends;
    EXPECT_GT(lines, 0) << dimLine;
    EXPECT_EQ(paper, 0) << dimLine;
    EXPECT_EQ(ends, 1) << dimLine;
}

// The "*D" blocks as written: `count` of them, each holding entities and
// none of those flagged for paper space (group 67), which a reader would
// take from the block or draw nowhere.
void ExpectDimBlocksInSpaceZero(const fs::path& f, std::size_t count) {
    std::map<std::string, std::pair<int, int>> members;  // entities, flagged
    std::string in;
    for (const SaveTest::DxfRecord& r : SaveTest::SectionRecords(SaveTest::PairsOf(SaveTest::ReadFileBytes(f)), "BLOCKS")) {
        if (r.name == "BLOCK") {
            in = r.Get(2).rfind("*D", 0) == 0 ? r.Get(2) : "";
            if (!in.empty()) members[in];
        } else if (r.name == "ENDBLK") {
            in.clear();
        } else if (!in.empty()) {
            ++members[in].first;
            members[in].second += r.Count(67) > 0;
        }
    }
    EXPECT_EQ(members.size(), count) << f;
    for (const auto& [name, m] : members) {
        EXPECT_GT(m.first, 0) << name;
        EXPECT_EQ(m.second, 0) << name;
    }
}

// In paper space (the base group) and in model space, in every version, the
// written blocks draw their dimensions.
TEST_F(DimOut, SpaceModeOneBlocksAsWrittenDrawTheirDimensions) {
    DxfSpaceMode = 1;
    DxfBaseGroup = 0;
    doc.EntLgrp[2].adScale = 0.5;
    LinGroup(main, 10, 0, 0, 40, 0, 1, 0, 3);
    LinGroup(main, 11, 0, 20, 40, 20, 1, 2, 1);
    for (int ver = 0; ver <= 2; ++ver) {
        SCOPED_TRACE(ver);
        Run(ver);
        const std::string out = LayoutDims(file);
        int found = 0;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("DIM ", 0) != 0) continue;
            ++found;
            ExpectBlockDraws(line);
        }
        EXPECT_EQ(found, 2) << out;
        ExpectDimBlocksInSpaceZero(file, 2);
    }
}

TEST_F(DimOut, TwoA3SheetsGiveTwoLayoutsInKeyOrderWithTheirDimensions) {
    DxfSpaceMode = 2;
    DxfBaseGroup = 0;
    // Two A3 frames drawn with frame lines, the right one at x 500.
    for (const double ox : {0.0, 500.0}) {
        main.Line(0, ox - 210, -148.5, ox + 210, -148.5, 9, 16, 0, 0, 200);
        main.Line(0, ox + 210, -148.5, ox + 210, 148.5, 9, 16, 0, 0, 200);
        main.Line(0, ox + 210, 148.5, ox - 210, 148.5, 9, 16, 0, 0, 200);
        main.Line(0, ox - 210, 148.5, ox - 210, -148.5, 9, 16, 0, 0, 200);
    }
    // Two sheets by print-origin texts (centre), keys 2 and 1, at y 1000.
    doc.Enthd.jwVer = 600;
    doc.Enthd.nPrtSet = 40;
    main.Text(0, u"【印刷原点】N=2", 0, 1000, 10, 1000);
    doc.EntMoji.back().att.nPenColor = 9;
    main.Text(0, u"【印刷原点】N=1", 500, 1000, 510, 1000);
    doc.EntMoji.back().att.nPenColor = 9;
    // A dimension in the right frame, one in the sheet of key 1, one outside.
    LinGroup(main, 10, 520, 0, 560, 0);
    LinGroup(main, 11, 520, 1000, 560, 1000);
    LinGroup(main, 12, 3000, 0, 3040, 0);
    for (int ver = 1; ver <= 2; ++ver) {
        SCOPED_TRACE(ver);
        Run(ver);
        ASSERT_EQ(frames.size(), 4u);
        // Frames from lines carry key 0; the texts' sheets sort after them.
        EXPECT_EQ(frames[2].no, 1);
        EXPECT_EQ(frames[3].no, 2);
        const std::string out = LayoutDims(file);
        // Each dimension in its sheet's layout, measured from its corner.
        std::istringstream in(out);
        std::string word;
        std::vector<std::string> layouts;
        std::map<std::string, std::vector<std::pair<double, double>>> at;
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream ls(line);
            ls >> word;
            if (word == "LAYOUT") {
                std::string n;
                std::getline(ls >> std::ws, n);
                layouts.push_back(n);
            } else if (word == "DIM") {
                std::string blk;
                double x0, y0, x3, y3;
                ls >> blk >> x0 >> y0 >> x3 >> y3;
                at[layouts.back()].push_back({x0, y3});
                ExpectBlockDraws(line);
            } else {
                ADD_FAILURE() << out;
                break;
            }
        }
        ASSERT_EQ(layouts.size(), 5u) << out;  // the model and one layout per sheet
        EXPECT_EQ(layouts[0], "Model");
        ASSERT_EQ(at["Model"].size(), 1u) << out;
        EXPECT_NEAR(at["Model"][0].first, 3040 + 210, 1e-9);
        // Layouts 1 to 4 are the frames in key order: each dimension lies
        // in the layout of the frame around it, measured from its corner.
        int found = 0;
        for (std::size_t i = 1; i < layouts.size(); ++i) {
            for (const auto& [x, y] : at[layouts[i]]) {
                ++found;
                ASSERT_LE(i, frames.size()) << out;
                const TJwZumenWakuWork& f = frames[i - 1];
                const double ydim = f.y1 < 500 ? 0 : 1000;
                EXPECT_TRUE(f.x1 < 540 && 540 < f.x2 && f.y1 < ydim && ydim < f.y2) << layouts[i];
                EXPECT_NEAR(x, 560 - f.x1, 1e-9) << layouts[i];
                EXPECT_NEAR(y, ydim - 10 - f.y1, 1e-9) << layouts[i];
            }
        }
        EXPECT_EQ(found, 2) << out;
        ExpectDimBlocksInSpaceZero(file, 3);
        ExpectPointsOnTheirBlocks(dims, blocks);
    }
}

TEST_F(DimOut, ModelSpaceDimensionsDrawWhereTheirBlocksLie) {
    // Mode 0 in R12 and R2000, with a group scale that is not 1.
    doc.EntLgrp[0].adScale = 0.5;
    LinGroup(main, 10, 0, 0, 40, 0);
    LinGroup(main, 11, 10, 10, 30, 40);
    const int bd = AddRefDef(doc, u"PART", 4);
    TBuilder blk{doc, bd};
    LinGroup(blk, 12, 0, 0, 40, 0);
    for (const int ver : {0, 1}) {
        SCOPED_TRACE(ver);
        Run(ver);
        ASSERT_EQ(dims.size(), 2u);
        ExpectPointsOnTheirBlocks(dims, blocks);
    }
}

}  // namespace
