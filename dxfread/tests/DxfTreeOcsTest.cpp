// Block uses of other planes in the block tree: a mirrored use inside a
// mirrored use is the identity, and a tilted use's axes enter its node's
// matrix exactly, its cells stepping along its own x axis; in every variant.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "dxfread/tests/DxfBlockTreeSupport.h"

using dxftest::Model;
using dxftest::Pairs;
using dxftest::TempDir;
using namespace dxftree;

namespace {

std::string Dir(double x, double y, double z)
{
    // The vector is written as given, without scaling: (0, -1, 1) below has length sqrt(2), yet
    // the expected axes have length 1.
    return Pairs({{"210", Num(x)}, {"220", Num(y)}, {"230", Num(z)}});
}

void ExpectMatrix(const LoadUnit::TDxfBlockTreeField& n, const double (&want)[9])
{
    // The nine values are compared row by row, so the node's axes are the columns.
    const double got[9] = {n.r1, n.r2, n.r3, n.r4, n.r5, n.r6, n.r7, n.r8, n.r9};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(got[k], want[k], 1e-12) << k;
}

}  // namespace

TEST(DxfTreeOcs, MirroredUseInsideAMirroredUseIsTheIdentity)
{
    TempDir dir;
    Insert a{.name = "A", .x = 100, .rot = 30};
    Insert b{.name = "B", .x = 10, .rot = 30};
    const std::string blocks = Block("A", 0, 0, b.Pairs(Dir(0, 0, -1))) + Block("B", 0, 0, "");
    for (Variant v : kVariants) {
        SCOPED_TRACE(Name(v));
        Model m;
        ASSERT_TRUE(m.LoadDXF(dir.Write("t.dxf", Drawing(v, [&](const std::string& f) { return a.Pairs(f + Dir(0, 0, -1)); },
                                                             blocks)),
                              dir.path() / "t.jww"));
        Build(m, v);
        ASSERT_EQ(m.BlockTree.size(), 2u);
        const auto& top = m.BlockTree[0];
        // The direction (0, 0, -1) turns the x axis round, so the insertion x of 100 becomes -100.
        EXPECT_EQ(top.x, -100);
        const double c = std::cos(std::numbers::pi / 6);
        const double s = std::sin(std::numbers::pi / 6);
        ExpectMatrix(top, {-c, s, 0, s, c, 0, 0, 0, -1});
        const auto& n = m.BlockTree[1];
        // The top matrix is its own inverse, and B has the same rotation and mirror, so their
        // product is the identity.
        ExpectMatrix(n, {1, 0, 0, 0, 1, 0, 0, 0, 1});
        // B's 10 is mirrored to -10 within A and then goes through the top matrix: (-10 * -c, -10
        // * s) is about (8.66, -5), and the top node adds -100 to x.
        EXPECT_NEAR(n.x, 10 * c - 100, 1e-12);
        EXPECT_NEAR(n.y, -5, 1e-12);
    }
}

TEST(DxfTreeOcs, TiltedUseTakesItsAxes)
{
    TempDir dir;
    Insert a{.name = "A", .z = 5, .cols = 2, .colStep = 10};
    const std::string blocks = Block("A", 0, 0, "");
    const double r = std::sqrt(0.5);
    for (Variant v : kVariants) {
        SCOPED_TRACE(Name(v));
        Model m;
        ASSERT_TRUE(m.LoadDXF(
            dir.Write("t.dxf", Drawing(v, [&](const std::string& f) { return a.Pairs(f + Dir(0, -1, 1)); }, blocks)),
            dir.path() / "t.jww"));
        Build(m, v);
        // Two columns make two nodes, one for each cell.
        ASSERT_EQ(m.BlockTree.size(), 2u);
        // Ax = (1,0,0), Ay = (0,r,r), Az = (0,-r,r) as columns.
        for (const auto& n : m.BlockTree) ExpectMatrix(n, {1, 0, 0, 0, r, -r, 0, r, r});
        // The insertion z of 5 runs along the tilted Az, giving 5 * (0, -r, r), about (0, -3.54,
        // 3.54).
        EXPECT_NEAR(m.BlockTree[0].x, 0, 1e-12);
        EXPECT_NEAR(m.BlockTree[0].y, -5 * r, 1e-12);
        EXPECT_NEAR(m.BlockTree[0].z, 5 * r, 1e-12);
        // Ax is the world's x axis here, so the column step of 10 changes x alone.
        EXPECT_NEAR(m.BlockTree[1].x, 10, 1e-12);
        EXPECT_NEAR(m.BlockTree[1].y, -5 * r, 1e-12);
    }
}
