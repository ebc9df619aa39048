// Polygon meshes and 3D faces are drawn as lines, as AutoCAD draws them in
// plan: a mesh as the grid of its vertices (closed where its flags say, of
// its surface vertices where it is smoothed), a 3D face as its visible
// edges, never a filled area. In model space, blocks, sheets and viewports;
// the setting that leaves out filled areas still leaves 3D faces out, and
// TRACE and SOLID stay filled.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/Encoding.h"
#include "sub/SurfaceEdges.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"
#include "sub/tests/PaperTestSupport.h"

namespace {

using namespace LoadUnit;
using namespace subtest;

// An edge without its direction.
using P3 = std::tuple<double, double, double>;
using Edge = std::pair<P3, P3>;

Edge E(const T3DPoint& a, const T3DPoint& b)
{
    P3 p{a.x, a.y, a.z}, q{b.x, b.y, b.z};
    return p < q ? Edge{p, q} : Edge{q, p};
}

std::multiset<Edge> MeshEdges(const TDXFEntPLineField& e)
{
    std::multiset<Edge> r;
    pieces::PolygonMeshEdges(e, [&r](const T3DPoint& p, const T3DPoint& q) { r.insert(E(p, q)); });
    return r;
}

std::multiset<Edge> FaceEdges(const TDXFEnt3DFaceField& e)
{
    std::multiset<Edge> r;
    pieces::FaceEdges(e, [&r](const T3DPoint& p, const T3DPoint& q) { r.insert(E(p, q)); });
    return r;
}

// Vertex (i, j) of a test grid: x along N, y along M, at a height of its own
// so that the walk's 3D ends are checked too.
T3DPoint At(long long i, long long j, double step = 10, double off = 0)
{
    return {off + step * static_cast<double>(j), off + step * static_cast<double>(i), static_cast<double>(i + 2 * j)};
}

TDXFEntPLineField Mesh(int pf, int m, int n, int count = -1)
{
    TDXFEntPLineField e;
    e.pf = 16 | pf;
    e.mn = m;
    e.nn = n;
    const long long all = count >= 0 ? count : static_cast<long long>(m) * n;
    for (long long k = 0; k < all; ++k) {
        TDXFEntVertexField v;
        v.pv = At(k / n, k % n);
        v.vf = 64;
        e.vp.push_back(v);
    }
    return e;
}

// The grid of m by n points as a surface seen from above: its rows and
// columns, the last joined to the first where closed.
std::multiset<Edge> Grid(int m, int n, bool closedM, bool closedN, double step = 10, double off = 0)
{
    std::multiset<Edge> r;
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) {
            if (j + 1 < n) r.insert(E(At(i, j, step, off), At(i, j + 1, step, off)));
            if (i + 1 < m) r.insert(E(At(i, j, step, off), At(i + 1, j, step, off)));
        }
        if (closedN) r.insert(E(At(i, n - 1, step, off), At(i, 0, step, off)));
    }
    if (closedM) {
        for (int j = 0; j < n; ++j) r.insert(E(At(m - 1, j, step, off), At(0, j, step, off)));
    }
    return r;
}

TEST(SurfaceEdges, APolygonMeshIsTheGridOfItsVertices)
{
    struct Case {
        const char* name;
        int pf, m, n;
        std::size_t lines;
        bool closedM, closedN;
    };
    const Case cases[] = {
        {"3 x 3", 0, 3, 3, 12, false, false},
        {"3 x 3 closed in M", 1, 3, 3, 15, true, false},
        {"3 x 3 closed in N", 32, 3, 3, 15, false, true},
        {"3 x 3 closed in both", 33, 3, 3, 18, true, true},
        // M and N kept apart: N vertices to a row.
        {"2 x 4 closed in N", 32, 2, 4, 12, false, true},
        {"4 x 2", 0, 4, 2, 10, false, false},
        // Two rows closed in M would draw the same line twice.
        {"2 x 3 closed in M", 1, 2, 3, 7, false, false},
        {"1 x 5: one row", 0, 1, 5, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::multiset<Edge> got = MeshEdges(Mesh(c.pf, c.m, c.n));
        EXPECT_EQ(got.size(), c.lines);
        EXPECT_EQ(got, Grid(c.m, c.n, c.closedM, c.closedN));
    }
}

// A smoothed mesh gives its frame's control points (vertex flag 16) and the
// vertices of its surface, M density by N density: the surface is drawn,
// not the frame; where the file lacks some of the surface, the frame.
TEST(SurfaceEdges, ASmoothedMeshIsDrawnByItsSurfaceVertices)
{
    auto smoothed = [](int surfaceVertices, int pf) {
        TDXFEntPLineField e = Mesh(4 | pf, 3, 3);
        for (auto& v : e.vp) v.vf = 16 | 64;
        e.md = 5;
        e.nd = 4;
        e.tp = 6;
        for (int k = 0; k < surfaceVertices; ++k) {
            TDXFEntVertexField v;
            v.pv = At(k / 4, k % 4, 3, 100);
            v.vf = 64;
            e.vp.push_back(v);
        }
        return e;
    };
    EXPECT_EQ(MeshEdges(smoothed(20, 0)), Grid(5, 4, false, false, 3, 100));
    EXPECT_EQ(MeshEdges(smoothed(20, 33)), Grid(5, 4, true, true, 3, 100));
    EXPECT_EQ(MeshEdges(smoothed(19, 0)), Grid(3, 3, false, false));
    // Surface vertices listed before the frame are the same surface.
    TDXFEntPLineField e = smoothed(20, 0);
    std::rotate(e.vp.begin(), e.vp.begin() + 9, e.vp.end());
    EXPECT_EQ(MeshEdges(e), Grid(5, 4, false, false, 3, 100));
}

// Sizes that the vertex list does not fill draw what is there; sizes of
// billions over a few vertices walk the vertices, not the sizes.
TEST(SurfaceEdges, AMeshDrawsOnlyTheVerticesItHas)
{
    // 3 x 3 with 7 vertices: rows 0 and 1 whole, vertex (2, 0) alone.
    std::multiset<Edge> seven = Grid(2, 3, false, false);
    seven.insert(E(At(1, 0), At(2, 0)));
    EXPECT_EQ(MeshEdges(Mesh(0, 3, 3, 7)), seven);
    // Closed, the whole rows 0 and 1 and the whole column 0 close.
    seven.insert(E(At(0, 2), At(0, 0)));
    seven.insert(E(At(1, 2), At(1, 0)));
    seven.insert(E(At(2, 0), At(0, 0)));
    EXPECT_EQ(MeshEdges(Mesh(33, 3, 3, 7)), seven);

    EXPECT_EQ(MeshEdges(Mesh(33, INT_MAX, INT_MAX, 4)).size(), 3u);  // one row of four
    EXPECT_EQ(MeshEdges(Mesh(33, INT_MAX, 1, 4)).size(), 3u);        // one column
    EXPECT_TRUE(MeshEdges(Mesh(0, 0, 3, 6)).empty());
    EXPECT_TRUE(MeshEdges(Mesh(0, 3, -2, 6)).empty());
    EXPECT_EQ(MeshEdges(Mesh(0, 3, 3, 20)), Grid(3, 3, false, false));  // vertices past M x N
    // A pole: the vertices of a row that meet draw no lines between them.
    TDXFEntPLineField pole = Mesh(0, 2, 3);
    for (int k = 0; k < 3; ++k) pole.vp[static_cast<std::size_t>(k)].pv = {0, 0, 7};
    EXPECT_EQ(MeshEdges(pole).size(), 5u);
}

TEST(SurfaceEdges, AMeshOfAMillionVerticesTakesLinearTime)
{
    auto seconds = [](int side) {
        const TDXFEntPLineField e = Mesh(33, side, side);
        std::size_t n = 0;
        const std::clock_t c0 = std::clock();
        pieces::PolygonMeshEdges(e, [&n](const T3DPoint&, const T3DPoint&) { ++n; });
        const double s = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        EXPECT_EQ(n, 2u * static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
        return s;
    };
    const double small = seconds(250);
    const double large = seconds(1000);
    // Sixteen times the vertices: about sixteen times the time.
    EXPECT_LT(large, 32 * small + 0.5) << small << " s, then " << large << " s";
}

TEST(SurfaceEdges, AFaceIsItsVisibleEdges)
{
    TDXFEnt3DFaceField f;
    f.p1 = {0, 0, 1};
    f.p2 = {10, 0, 2};
    f.p3 = {10, 10, 3};
    f.p4 = {0, 10, 4};
    const Edge edge[4] = {E(f.p1, f.p2), E(f.p2, f.p3), E(f.p3, f.p4), E(f.p4, f.p1)};
    // Bit k of the flags hides edge k + 1.
    for (int flags = 0; flags < 16; ++flags) {
        SCOPED_TRACE(flags);
        f.ff = flags;
        std::multiset<Edge> expected;
        for (int k = 0; k < 4; ++k) {
            if ((flags & (1 << k)) == 0) expected.insert(edge[k]);
        }
        EXPECT_EQ(FaceEdges(f), expected);
    }
    // Three corners: the fourth repeats the third, and edge 4 closes it.
    TDXFEnt3DFaceField t = f;
    t.p4 = t.p3;
    const Edge closing = E(t.p3, t.p1);
    for (const auto& [flags, expected] : std::vector<std::pair<int, std::multiset<Edge>>>{
             {0, {edge[0], edge[1], closing}},
             {4, {edge[0], edge[1], closing}},
             {8, {edge[0], edge[1]}},
             {1, {edge[1], closing}}}) {
        SCOPED_TRACE(flags);
        t.ff = flags;
        EXPECT_EQ(FaceEdges(t), expected);
    }
}

// ---- Model space, through the handlers ----

class ModelSurfaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitDXFColorTable();
        form.JWW1 = std::make_unique<TJwwData>();
        form.JWW1->DataDefaultSet();
        CreateDXFmodel();
        TDXFTableLayerField zero;
        zero.nam = u"0";
        zero.col = 1;
        DXFmodel->TableInfo.Layer.push_back(zero);
    }
    void TearDown() override
    {
        FreeDXFmodel();
        ResetRunState();
    }
    std::multiset<Edge> Lines() const
    {
        std::multiset<Edge> r;
        for (const TEntJwwLine& l : form.JWW1->EntLine) r.insert(E({l.start_x, l.start_y, 0}, {l.end_x, l.end_y, 0}));
        return r;
    }
    const T3DPoint zp{};
    TForm1 form;
};

// got holds the lines of expected, each within tol, and nothing else.
void ExpectLinesNear(std::multiset<Edge> got, const std::multiset<Edge>& expected, double tol)
{
    auto near = [tol](const P3& a, const P3& b) {
        return std::fabs(std::get<0>(a) - std::get<0>(b)) <= tol && std::fabs(std::get<1>(a) - std::get<1>(b)) <= tol;
    };
    for (const Edge& e : expected) {
        const P3& p = e.first;
        const P3& q = e.second;
        const auto it = std::find_if(got.begin(), got.end(), [&](const Edge& g) {
            return (near(g.first, p) && near(g.second, q)) || (near(g.first, q) && near(g.second, p));
        });
        if (it == got.end()) {
            ADD_FAILURE() << "no line (" << std::get<0>(p) << ", " << std::get<1>(p) << ")-(" << std::get<0>(q) << ", "
                          << std::get<1>(q) << ")";
            continue;
        }
        got.erase(it);
    }
    EXPECT_TRUE(got.empty()) << got.size() << " lines more";
}

std::multiset<Edge> Flat(const std::multiset<Edge>& edges)
{
    std::multiset<Edge> r;
    for (const auto& [p, q] : edges) {
        r.insert(E({std::get<0>(p), std::get<1>(p), 0}, {std::get<0>(q), std::get<1>(q), 0}));
    }
    return r;
}

TEST_F(ModelSurfaces, MeshesAndFacesBecomeLinesOfTheirEntity)
{
    TDXFEntPLineField mesh = Mesh(0, 3, 3);
    mesh.at.laynam = u"0";
    mesh.at.col = 3;
    TDXFEntityInfoField list;
    list.ePLine.push_back(mesh);
    TDXFEnt3DFaceField f;
    f.at = mesh.at;
    f.p1 = {100, 0, 5};
    f.p2 = {110, 0, 5};
    f.p3 = {110, 10, 5};
    f.p4 = {100, 10, 5};
    f.ff = 2;
    list.e3Face.push_back(f);
    TDXFEntLineField l;
    l.at = mesh.at;
    l.p2 = {1, 1, 0};
    list.eLine.push_back(l);
    form.Proc1a_AddEntity(list, {ekPLine, 0}, -1, 0, zp);
    form.Proc1a_AddEntity(list, {ek3DFace, 0}, -1, 0, zp);

    std::multiset<Edge> expected = Flat(Grid(3, 3, false, false));
    for (const Edge& e : Flat(FaceEdges(f))) expected.insert(e);
    EXPECT_EQ(expected.size(), 15u);
    EXPECT_EQ(Lines(), expected);
    EXPECT_TRUE(form.JWW1->EntSolid.empty());
    // The pen and line type of a LINE of the same attributes.
    form.Proc1a_AddEntity(list, {ekLine, 0}, -1, 0, zp);
    const auto& lines = form.JWW1->EntLine;
    for (const TEntJwwLine& x : lines) {
        EXPECT_EQ(x.att.nPenColor, lines.back().att.nPenColor);
        EXPECT_EQ(x.att.nPenStyle, lines.back().att.nPenStyle);
        EXPECT_EQ(x.att.nPenWidth, lines.back().att.nPenWidth);
    }

    // Filled areas left out: the face goes, the mesh stays.
    form.JWW1->DataFree();
    form.JWW1->DataDefaultSet();
    form.cb3 = true;
    form.Proc1a_AddEntity(list, {ekPLine, 0}, -1, 0, zp);
    form.Proc1a_AddEntity(list, {ek3DFace, 0}, -1, 0, zp);
    EXPECT_EQ(Lines(), Flat(Grid(3, 3, false, false)));
}

// ---- Paper space: the sheet, a viewport, a block ----

class PaperSurfaces : public papertest::PaperFixture {
public:
    void Reset()
    {
        TearDown();
        SetUp();
    }
    std::multiset<Edge> Lines(std::size_t skip) const
    {
        std::multiset<Edge> r;
        const auto& l = form.JWW1->EntLine;
        for (std::size_t i = skip; i < l.size(); ++i) {
            r.insert(E({l[i].start_x, l[i].start_y, 0}, {l[i].end_x, l[i].end_y, 0}));
        }
        return r;
    }
    static void Face(TDXFEntityInfoField& e, const std::array<T3DPoint, 4>& c, int ff)
    {
        TDXFEnt3DFaceField r;
        r.at = papertest::At();
        r.p1 = c[0], r.p2 = c[1], r.p3 = c[2], r.p4 = c[3];
        r.ff = ff;
        papertest::Put(e, &TDXFEntityInfoField::e3Face, ek3DFace, r);
    }
    static void AddMesh(TDXFEntityInfoField& e, int pf, int m, int n)
    {
        TDXFEntPLineField r = Mesh(pf, m, n);
        r.at = papertest::At();
        papertest::Put(e, &TDXFEntityInfoField::ePLine, ekPLine, r);
    }
};

TEST_F(PaperSurfaces, OnTheSheetInAViewportAndThroughABlock)
{
    // The sheet: lines where the entities lie (a long line keeps it
    // centred where it is).
    papertest::Line(Sheet(), -1e5, -1e5, 1e5, 1e5);
    Face(Sheet(), {T3DPoint{0, 0, 3}, {10, 0, 3}, {10, 10, 3}, {0, 10, 3}}, 4);
    AddMesh(Sheet(), 32, 2, 3);
    Run();
    std::multiset<Edge> expected = Flat(Grid(2, 3, false, true));
    expected.insert(E({0, 0, 0}, {10, 0, 0}));
    expected.insert(E({10, 0, 0}, {10, 10, 0}));
    expected.insert(E({0, 10, 0}, {0, 0, 0}));
    EXPECT_EQ(Lines(1), expected);
    EXPECT_TRUE(Doc().EntSolid.empty());

    // A viewport (-50, -50)-(50, 50) at 1:2 onto the model around (0, 0):
    // a face reaching past the window is cut at its edge.
    Reset();
    papertest::ViewPort(Sheet(), 0, 0, 100, 100, 0, 0, 200);
    Face(ModelSpace(), {T3DPoint{-40, -40, 0}, {200, -40, 0}, {200, 40, 0}, {-40, 40, 0}}, 0);
    Run();
    expected = {E({-20, -20, 0}, {50, -20, 0}), E({-20, 20, 0}, {50, 20, 0}), E({-20, -20, 0}, {-20, 20, 0})};
    EXPECT_EQ(Lines(4), expected);
    EXPECT_TRUE(Doc().EntSolid.empty());

    // Through a block turned by 90 degrees and scaled by 2, inserted at
    // (100, 0) in the model and seen through the same window at 1:1 around
    // (100, 0).
    Reset();
    papertest::ViewPort(Sheet(), 0, 0, 100, 100, 100, 0, 100);
    const int b = Block(u"S", {5, 0, 0});
    Face(Mem(b), {T3DPoint{5, 0, 0}, {15, 0, 0}, {15, 5, 0}, {15, 5, 0}}, 0);
    AddMesh(Mem(b), 0, 1, 3);
    papertest::Insert(ModelSpace(), u"S", 100, 0, 2, 2, 90);
    Run();
    // Block point (x, y) lands at (100 - 2y, 2(x - 5)) in the model, minus
    // (100, 0) on the sheet.
    auto sheet = [](double x, double y) { return T3DPoint{-2 * y, 2 * (x - 5), 0}; };
    expected = {E(sheet(5, 0), sheet(15, 0)), E(sheet(15, 0), sheet(15, 5)), E(sheet(15, 5), sheet(5, 0)),
                E(sheet(0, 0), sheet(10, 0)), E(sheet(10, 0), sheet(20, 0))};
    ExpectLinesNear(Lines(4), expected, 1e-9);
    EXPECT_TRUE(Doc().EntSolid.empty());
}

// ---- Whole conversions ----

// Model space with faces (layer F), meshes (layer M), a trace and a solid
// (layer S) and a block of a face and a mesh inserted once; a sheet with a
// face, a mesh, the block and a view of the whole model.
convtest::Dxf Drawing()
{
    convtest::Dxf d;
    auto face = [&d](const std::u16string& layer, bool paper, double x, double y, int ff, bool three) {
        d.P(0, u"3DFACE").P(100, u"AcDbEntity");
        if (paper) d.I(67, 1);
        d.P(8, layer).R(10, x).R(20, y).R(30, 1).R(11, x + 10).R(21, y).R(31, 2).R(12, x + 10).R(22, y + 10);
        d.R(32, 3).R(13, three ? x + 10 : x).R(23, y + 10).R(33, three ? 3 : 4).I(70, ff);
    };
    auto mesh = [&d](bool paper, double x, double y, int pf) {
        d.P(0, u"POLYLINE").P(100, u"AcDbEntity");
        if (paper) d.I(67, 1);
        d.P(8, u"M").I(66, 1).Xy(10, 0, 0).I(70, 16 | pf).I(71, 3).I(72, 3);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                d.P(0, u"VERTEX").P(8, u"M").R(10, x + 10 * j).R(20, y + 10 * i).R(30, i * j).I(70, 64);
            }
        }
        d.P(0, u"SEQEND").P(8, u"M");
    };
    auto fill = [&d](const std::u16string& kind, double x, double y) {
        d.Entity(kind, u"S").Xy(10, x, y).Xy(11, x + 10, y).Xy(12, x, y + 10).Xy(13, x + 10, y + 10);
    };
    d.Header(u"AC1015");
    d.Section(u"TABLES").Table(u"LAYER").Layer(u"0", 7).Layer(u"F", 1).Layer(u"M", 2).Layer(u"S", 3);
    d.Layer(u"VP", 4).EndTable().End();
    d.Section(u"BLOCKS");
    d.P(0, u"BLOCK").P(8, u"0").P(2, u"B").I(70, 0).Xy(10, 0, 0).P(3, u"B");
    face(u"F", false, 0, 0, 0, true);  // three edges
    mesh(false, 0, 20, 0);              // 12 lines
    d.P(0, u"ENDBLK").P(8, u"0");
    d.End();
    d.Section(u"ENTITIES");
    face(u"F", false, 0, 0, 0, false);   // four edges
    face(u"F", false, 20, 0, 5, false);  // edges 2 and 4
    mesh(false, 0, 20, 0);               // 12 lines
    mesh(false, 40, 20, 33);             // 18 lines
    fill(u"TRACE", 60, 0);
    fill(u"SOLID", 80, 0);
    d.Entity(u"INSERT", u"0").P(2, u"B").Xy(10, 0, 60);
    auto paper = [&d](const std::u16string& kind, const std::u16string& layer) -> convtest::Dxf& {
        return d.P(0, kind).P(100, u"AcDbEntity").I(67, 1).P(8, layer);
    };
    paper(u"VIEWPORT", u"0").Xy(10, 210, 148.5).R(40, 420).R(41, 297).I(69, 1).R(12, 210).R(22, 148.5).R(45, 297);
    paper(u"VIEWPORT", u"VP").Xy(10, 200, 150).R(40, 300).R(41, 200).I(69, 2).R(12, 50).R(22, 40).R(45, 200);
    face(u"F", true, 400, 0, 8, false);  // edges 1 to 3
    mesh(true, 400, 40, 1);              // 15 lines
    paper(u"INSERT", u"0").P(2, u"B").Xy(10, 400, 100);
    d.End().Eof();
    return d;
}

using KindCounts = std::map<std::pair<int, std::u16string>, int>;

int N(const KindCounts& c, int kind, const std::u16string& layer)
{
    const auto it = c.find({kind, layer});
    return it == c.end() ? 0 : it->second;
}

class SurfaceConversions : public subtest::ConvertingFormTest {
protected:
    SurfaceConversions() : ConvertingFormTest("surfaces") {}

    // Records of the drawing's list and of its block definitions, by kind
    // (1 line, 6 solid) and DXF layer name.
    static KindCounts Counts(const jwwtest::JwwWalk& w)
    {
        KindCounts r;
        auto add = [&](const jwwtest::JwwWalkObject& o) {
            std::visit(
                [&](const auto& e) {
                    const std::size_t at = static_cast<std::size_t>(e.att.nGLayer) * 16 + static_cast<std::size_t>(e.att.nLayer);
                    ++r[{o.kind, at < w.doc.EntLay.size() ? w.doc.EntLay[at].aStrLayName : u"?"}];
                },
                o.record);
        };
        for (const auto& o : w.entities) add(o);
        for (const auto& b : w.blockDefs) {
            for (const auto& o : b.objects) add(o);
        }
        return r;
    }
    void Convert(bool noFills)
    {
        form.cb5 = false;
        form.cb3 = noFills;
        const std::string tag = noFills ? "nofills" : "fills";
        fs::create_directories(dir / tag);
        fs::create_directories(out / tag);
        WriteBytes(dir / tag / "s.dxf", Drawing().Cp932());
        form.Proc(dir / tag / "s.dxf", out / tag / "s.jww");
    }
};

TEST_F(SurfaceConversions, FacesAndMeshesAreLinesEverywhereAndFillsStayFilled)
{
    for (const bool noFills : {false, true}) {
        SCOPED_TRACE(noFills ? "filled areas left out" : "default settings");
        Convert(noFills);
        const std::string tag = noFills ? "nofills" : "fills";
        const jwwtest::JwwWalk model = jwwtest::WalkJwwFile(out / tag / "s.jww");
        const jwwtest::JwwWalk sheet = jwwtest::WalkJwwFile(out / tag / "s_Paper.jww");
        ASSERT_TRUE(model.ok) << model.error;
        ASSERT_TRUE(sheet.ok) << sheet.error;
        auto m = Counts(model);
        auto s = Counts(sheet);
        // Model space: faces 4 + 2, block face 3; meshes 12 + 18, block 12.
        EXPECT_EQ(N(m, 1, u"F"), noFills ? 0 : 9);
        EXPECT_EQ(N(m, 1, u"M"), 42);
        EXPECT_EQ(N(m, 6, u"F"), 0);
        EXPECT_EQ(N(m, 6, u"M"), 0);
        EXPECT_EQ(N(m, 6, u"S"), noFills ? 0 : 2);
        // The sheet holds its face (3), its mesh (15) and the block (3 + 12);
        // the view shows all the model (9 and 42) and triangles of its
        // trace and solid.
        EXPECT_EQ(N(s, 1, u"F"), noFills ? 0 : 3 + 3 + 9);
        EXPECT_EQ(N(s, 1, u"M"), 15 + 12 + 42);
        EXPECT_EQ(N(s, 6, u"F") + N(s, 6, u"M"), 0);
        EXPECT_EQ(N(s, 6, u"S") == 0, noFills);
    }
    // A second reader takes the drawings as they are written.
    const fs::path checker = fs::path(BREVANTON_SOURCE_DIR) / ".." / "shared" / "tools" / "jwwcheck.py";
    if (fs::exists(checker) && std::system("python3 -c pass > /dev/null 2>&1") == 0) {
        for (const char* f : {"fills/s.jww", "fills/s_Paper.jww"}) {
            const std::string cmd = "python3 '" + checker.string() + "' --strict '" + (out / f).string() + "' > /dev/null 2>&1";
            EXPECT_EQ(std::system(cmd.c_str()), 0) << f;
        }
    }
}

}  // namespace
