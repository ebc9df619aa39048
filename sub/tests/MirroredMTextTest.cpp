// MTEXTs of the mirrored plane (extrusion (0,0,-1)) land where the DXF puts
// them - the block lies along the text's x axis and against its y axis, the
// y axis being the extrusion crossed with the x axis, as ezdxf draws them -
// and read left to right like mirrored TEXTs: the text runs back along the
// mirrored x axis, its attachment mirrored with it.

#include <gtest/gtest.h>

#include <cmath>

#include "sub/tests/CaseConversion.h"
#include "sub/tests/ConversionTestSupport.h"

namespace {

using namespace casetest;

constexpr double kDegToRad = 3.14159265358979323846 / 180;

class MirroredMText : public CaseConversion {};

TEST_F(MirroredMText, BlocksLieWhereTheirPlanePutsThemAndRead)
{
    const double d = std::sqrt(0.5);
    struct Case {
        const char16_t* layer;
        T2DPoint ux;  // the MTEXT's x axis in the world
        T2DPoint uy;  // its y axis
        int along;    // the side of the block's centre along ux: 1, 0, -1
        int across;   // ... and along uy
        bool mirrored;
    };
    // Each MTEXT stands at the origin, which the frame around it keeps.
    const Case cases[] = {
        {u"M_PLAN", {1, 0}, {0, 1}, 1, -1, false},         // attached top left
        {u"M_DOWN", {1, 0}, {0, -1}, 1, -1, true},         // no x axis given
        {u"M_DOWN_LEFT", {-1, 0}, {0, 1}, 1, -1, true},
        {u"M_DOWN_DIAG", {d, d}, {d, -d}, 1, -1, true},
        {u"M_DOWN_BR", {1, 0}, {0, -1}, -1, 1, true},      // attached bottom right
        {u"M_DOWN_MC", {-1, 0}, {0, 1}, 0, 0, true},       // middle centre
    };
    Convert("mirrored_mtext");
    const jwwtest::JwwWalk w = Walk("mirrored_mtext");
    ASSERT_TRUE(convtest::AllFinite(w));
    for (const Case& c : cases) {
        SCOPED_TRACE(StrToUtf8Bytes(c.layer));
        const auto texts = OnLayer<TEntJwwMoji>(w, c.layer);
        ASSERT_EQ(texts.size(), 1u);
        const TEntJwwMoji& m = texts[0];
        const double a = m.degKakudo * kDegToRad;
        const T2DPoint dir{std::cos(a), std::sin(a)};
        const T2DPoint centre{(m.start_x + m.end_x) / 2 - dir.y * m.dSizeY / 2,
                              (m.start_y + m.end_y) / 2 + dir.x * m.dSizeY / 2};
        auto side = [&](const T2DPoint& u) {
            const double t = centre.x * u.x + centre.y * u.y;
            return t > 0.25 * m.dSizeY ? 1 : t < -0.25 * m.dSizeY ? -1 : 0;
        };
        EXPECT_EQ(side(c.ux), c.along) << centre.x << ", " << centre.y;
        EXPECT_EQ(side(c.uy), c.across) << centre.x << ", " << centre.y;
        // Read left to right: a mirrored text runs back along its x axis.
        EXPECT_NEAR(dir.x * c.ux.x + dir.y * c.ux.y, c.mirrored ? -1 : 1, 1e-9);
    }
}

TEST_F(MirroredMText, ExtrusionsOfNoDirectionLeaveThePlan)
{
    // A zero extrusion is a finite value of no direction: that text is drawn
    // as in the plan. Overflowing, NaN and infinite ones are no number: those
    // texts are left out (and counted), never drawn from a made-up 0, and
    // nothing that is not a number reaches the file.
    convtest::Dxf dxf;
    dxf.Header(u"AC1015").Section(u"ENTITIES");
    const std::u16string zs[] = {u"0", u"1e999", u"nan", u"-inf"};
    for (const std::u16string& z : zs) {
        dxf.P(0, u"MTEXT").P(8, u"Z").Xy(10, 0, 0).R(40, 10).P(1, u"ODD").R(210, 0).R(220, 0).P(230, z);
    }
    dxf.Line(u"0", -100, -100, 100, 100).End().Eof();
    WriteBytes(dir / "odd.dxf", dxf.Cp932());
    form.Proc(dir / "odd.dxf", out / "odd.jww");
    const jwwtest::JwwWalk w = Walk("odd");
    EXPECT_TRUE(convtest::AllFinite(w));
    const auto texts = OnLayer<TEntJwwMoji>(w, u"Z");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_GT(form.LeftOut.nonFiniteEntities, 0);
    for (const TEntJwwMoji& m : texts) EXPECT_DOUBLE_EQ(m.degKakudo, 0);
}

}  // namespace
