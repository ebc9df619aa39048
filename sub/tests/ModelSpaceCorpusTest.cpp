// The complex entities of the corpus drawings: every polyline, spline,
// multiline and hatch of model space that has something to draw gives the
// drawing at least one piece, and what gives none is named by its rule.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/RunState.h"
#include "common/Strings.h"
#include "dxfread/DxfColorTable.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/tests/ConversionTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace LoadUnit;

const fs::path kCorpus = fs::path(BREVANTON_SOURCE_DIR) / ".." / "shared" / "corpus";

bool Finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// At least two distinct finite points among pts.
template <class P>
bool TwoPoints(const std::vector<P>& pts)
{
    const P* first = nullptr;
    for (const P& p : pts) {
        if (!Finite(p.x, p.y)) continue;
        if (!first) {
            first = &p;
        } else if (std::fabs(p.x - first->x) > 1e-12 || std::fabs(p.y - first->y) > 1e-12) {
            return true;
        }
    }
    return false;
}

// Why an entity with geometry may give nothing: the rule, or empty when it
// must give something. Geometry is judged on the DXF record alone.
std::string PolylineRule(const TDXFEntPLineField& p)
{
    if (p.pf & 16) {
        // Drawn as its grid: two vertices of a row or column at least.
        const bool grid = p.mn >= 1 && p.nn >= 1 && static_cast<long long>(p.mn) * p.nn >= 2 && p.vp.size() >= 2;
        return grid ? "" : "polygon mesh without a grid";
    }
    if (p.pf & 64) {
        // Drawn as the edges of its faces: a mesh of points alone has none.
        for (const auto& v : p.vp) {
            const bool face = (v.vf & 128) != 0 && (v.vf & 64) == 0;
            if (face && (v.i1 != 0) + (v.i2 != 0) + (v.i3 != 0) + (v.i4 != 0) >= 2) return "";
        }
        return "polyface mesh without faces";
    }
    std::vector<T2DPoint> pts;
    for (const auto& v : p.vp) {
        const bool face = (v.vf & 128) != 0 && (v.vf & 64) == 0;
        if (!face && (v.vf & 16) == 0) pts.push_back({v.pv.x, v.pv.y});
    }
    return TwoPoints(pts) ? "" : "no geometry";
}

std::string LPolyRule(const TDXFEntLwPolyLineField& p)
{
    std::vector<T2DPoint> pts;
    for (int i = 0; i < p.vc && i < static_cast<int>(p.vp.size()); ++i) pts.push_back(p.vp[static_cast<std::size_t>(i)].pv);
    return TwoPoints(pts) ? "" : "no geometry";
}

std::string SplineRule(const TDXFEntSplineField& s)
{
    std::vector<T3DPoint> c(s.cp.begin(), s.cp.begin() + std::min<std::ptrdiff_t>(s.cc, s.cp.size()));
    std::vector<T3DPoint> f(s.vp.begin(), s.vp.begin() + std::min<std::ptrdiff_t>(s.vc, s.vp.size()));
    return TwoPoints(c) || TwoPoints(f) ? "" : "no geometry";
}

std::string MLineRule(const TDXFmodel& m, const TDXFEntMultiLineField& l)
{
    std::vector<T3DPoint> pts;
    for (int i = 0; i < l.vc && i < static_cast<int>(l.vp.size()); ++i) pts.push_back(l.vp[static_cast<std::size_t>(i)].pv);
    if (!TwoPoints(pts)) return "no geometry";
    if (m.GetMLineStyleIndex(l.st) < 0) return "multiline style missing: the explode draws nothing";
    return "";
}

struct Tally {
    std::map<std::string, int> given;       // kind -> entities that gave pieces
    std::map<std::string, int> leftOut;     // kind + rule -> count
};

class ModelSpaceCorpus : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(prog);
        ExeFolder = prog / "";
        filebytes::WriteUtf8Lines(prog / "Brevanton.dat", subtest::DefaultSettingsLines());
        form.ReadSettingsFile(prog / "Brevanton.dat");
    }
    void TearDown() override
    {
        FreeDXFmodel();
        ResetRunState();
    }

    // Each model-space POLYLINE, LWPOLYLINE, SPLINE, MLINE and HATCH of src
    // through its handler on its own: the pieces it adds to the drawing.
    void Sweep(const fs::path& src, Tally& t, bool strict)
    {
        InitDXFColorTable();
        form.JWW1 = std::make_unique<TJwwData>();
        form.JWW1->DataDefaultSet();
        CreateDXFmodel();
        DXFmodel->crvlin = form.crvlin;
        // A binary DXF is not read (and not converted).
        if (!DXFmodel->LoadDXF(src, prog / "out.jww")) {
            EXPECT_NE(src.filename().string().find("bin"), std::string::npos);
            FreeDXFmodel();
            return;
        }
        const TDXFEntityInfoField& ents = DXFmodel->EntityInfo;
        for (const TDXFEntTypeField& e : ents.eNo) {
            const auto k = static_cast<std::size_t>(e.en);
            std::string kind;
            std::string rule;
            switch (e.et) {
            case 7: kind = "POLYLINE"; rule = PolylineRule(ents.ePLine.at(k)); break;
            case 10: kind = "LWPOLYLINE"; rule = LPolyRule(ents.eLPoly.at(k)); break;
            case 11: kind = "SPLINE"; rule = SplineRule(ents.eSLine.at(k)); break;
            case 12: kind = "MLINE"; rule = MLineRule(*DXFmodel, ents.eMLine.at(k)); break;
            case 40: {
                kind = "HATCH";
                // A boundary that encloses no area has nothing to fill.
                DXFmodel->HatchExplodePre(ents.eHatch.at(k), form.phatch);
                const bool area = DXFmodel->wBrdx2 - DXFmodel->wBrdx1 > 1e-9 && DXFmodel->wBrdy2 - DXFmodel->wBrdy1 > 1e-9 &&
                                  !DXFmodel->wBrd.empty();
                DXFmodel->HatchExplodePost();
                if (!area) rule = "no boundary area";
                if (form.cb4) rule = "hatches left out by the setting";
                break;
            }
            default: continue;
            }
            const int before = form.JWW1->n1();
            form.Proc1a_AddEntity(ents, e, -1, 0, zp);
            const bool gave = form.JWW1->n1() > before;
            if (gave) {
                ++t.given[kind];
                continue;
            }
            if (rule.empty()) {
                ADD_FAILURE() << kind << " #" << k << " has geometry but gave nothing";
            } else {
                // Nothing with geometry may draw nothing in these drawings.
                if (strict) ADD_FAILURE() << kind << " #" << k << ": " << rule;
                ++t.leftOut[kind + ", " + rule];
            }
        }
        FreeDXFmodel();
    }

    // The output folder of whole conversions, made, with the run's exchange
    // files in the program folder.
    fs::path PrepareRun()
    {
        const fs::path out = dir / "out";
        fs::create_directories(out);
        form.ESCfile = prog / "escfile.dat";
        form.ProcFile = prog / "procfile.dat";
        return out;
    }

    TempFolder dir{"corpus-complex"};
    fs::path prog = dir / "prog";
    const T3DPoint zp{};
    TForm1 form;
};

TEST_F(ModelSpaceCorpus, EveryComplexEntityWithGeometryGivesPieces)
{
    if (!fs::exists(kCorpus / "MANIFEST.tsv")) GTEST_SKIP() << "no corpus: ../shared is not beside the work tree";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kCorpus)) {
        if (e.path().extension() == ".dxf") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    Tally t;
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        const std::string name = f.filename().string();
        // These drawings have nothing that a rule leaves out.
        const bool strict = name.starts_with("libredwg__example_") || name == "dxfparser__api-cw750-details.dxf" ||
                            name == "netdxf__sample.dxf" || name.starts_with("ezdxf__hatches_");
        Sweep(f, t, strict);
    }
    for (const auto& [k, n] : t.leftOut) std::cout << "[ NOTE ] left out: " << k << ": " << n << "\n";
    EXPECT_GT(t.given["POLYLINE"], 10);
    EXPECT_GT(t.given["LWPOLYLINE"], 50);
    EXPECT_GT(t.given["SPLINE"], 5);
    EXPECT_GT(t.given["MLINE"], 0);
    EXPECT_GT(t.given["HATCH"], 20);
}

// The MTEXTs of this drawing carry only their rotation (group 50): each
// comes out at that angle, not at 0.
TEST_F(ModelSpaceCorpus, MTextRotationWithoutADirection)
{
    if (!fs::exists(kCorpus / "MANIFEST.tsv")) GTEST_SKIP() << "no corpus";
    InitDXFColorTable();
    form.JWW1 = std::make_unique<TJwwData>();
    CreateDXFmodel();
    ASSERT_TRUE(DXFmodel->LoadDXF(kCorpus / "librecad__dim_sample.dxf", prog / "out.jww"));
    std::vector<const TDXFEntMultiTextField*> all;
    for (const auto& e : DXFmodel->EntityInfo.eMText) all.push_back(&e);
    for (const auto& b : DXFmodel->BlockInfo.Block) {
        for (const auto& e : b.mem.eMText) all.push_back(&e);
    }
    ASSERT_EQ(all.size(), 20u);
    int turned = 0;
    for (const TDXFEntMultiTextField* e : all) {
        EXPECT_EQ(e->pd.x, 0);
        EXPECT_EQ(e->pd.y, 0);
        form.JWW1->DataFree();
        form.JWW1->DataDefaultSet();
        form.Proc1a_AddMText(*e, -1, 0, zp);
        ASSERT_FALSE(form.JWW1->EntMoji.empty());
        double expected = std::fmod(e->ma, 360);
        if (expected < 0) expected += 360;
        for (const TEntJwwMoji& m : form.JWW1->EntMoji) EXPECT_NEAR(m.degKakudo, expected, 1e-9) << e->ma;
        turned += expected != 0;
    }
    EXPECT_EQ(turned, 13);  // seven lie at 0
}

// The drawings named for their polylines and hatches, converted whole: the
// written drawing holds the pieces and the checker accepts it.
TEST_F(ModelSpaceCorpus, NamedDrawingsKeepTheirPolylinesAndHatches)
{
    if (!fs::exists(kCorpus / "MANIFEST.tsv")) GTEST_SKIP() << "no corpus";
    const fs::path out = PrepareRun();
    for (const char* name : {"netdxf__sample.dxf", "ezdxf__hatches_1.dxf", "ezdxf__hatches_2.dxf",
                             "dxfparser__api-cw750-details.dxf", "libredwg__example_2018.dxf"}) {
        SCOPED_TRACE(name);
        const fs::path dst = out / (fs::path(name).stem().string() + ".jww");
        form.JwInit();
        form.Proc(kCorpus / name, dst);
        form.JwFine();
        ASSERT_TRUE(fs::exists(dst));
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(dst);
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_TRUE(convtest::AllFinite(w));
        const std::vector<int> n = convtest::KindCounts(w);
        EXPECT_GT(n[1] + n[6], 0);
        // Hatch pieces carry flags 1.
        int hatched = 0;
        for (const auto& o : w.entities) {
            std::visit([&](const auto& e) { hatched += (e.att.sFlg & 0x0020) != 0; }, o.record);
        }
        const bool hasHatch = std::string(name).find("hatches") != std::string::npos || std::string(name) == "netdxf__sample.dxf";
        if (hasHatch) {
            EXPECT_GT(hatched, 0);
        }
    }
}

// A run of model space alone gives the entity records back once the drawing
// is made (nothing reads them again), and writes the same drawing as a run
// whose sheets still need them.
TEST_F(ModelSpaceCorpus, AModelOnlyRunGivesItsRecordsBackAndWritesTheSameDrawing)
{
    if (!fs::exists(kCorpus / "MANIFEST.tsv")) GTEST_SKIP() << "no corpus";
    const fs::path out = PrepareRun();
    for (const bool modelOnly : {true, false}) {
        SCOPED_TRACE(modelOnly ? "model only" : "with sheets");
        const fs::path dst = out / (modelOnly ? "model.jww" : "sheets.jww");
        form.JwInit();
        form.cb5 = modelOnly;
        InitDXFColorTable();
        CreateDXFmodel();
        ASSERT_TRUE(DXFmodel->LoadDXF(kCorpus / "netdxf__sample.dxf", dst));
        ASSERT_FALSE(DXFmodel->EntityInfo.eNo.empty());
        form.LtpTable2making();
        ASSERT_TRUE(form.Proc1(dst, 0, -1));
        std::size_t blockRecords = 0;
        for (const auto& b : DXFmodel->BlockInfo.Block) blockRecords += b.mem.eNo.size();
        if (modelOnly) {
            EXPECT_TRUE(DXFmodel->EntityInfo.eNo.empty());
            EXPECT_TRUE(DXFmodel->EntityInfo.eLine.empty());
            EXPECT_EQ(blockRecords, 0u);
            EXPECT_FALSE(DXFmodel->BlockInfo.Block.empty());  // the blocks themselves stay
        } else {
            EXPECT_FALSE(DXFmodel->EntityInfo.eNo.empty());
            EXPECT_GT(blockRecords, 0u);
        }
        FreeDXFmodel();
        form.JwFine();
    }
    EXPECT_TRUE(SameFileBytes(out / "model.jww", out / "sheets.jww"));
}

}  // namespace
