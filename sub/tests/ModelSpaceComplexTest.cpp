// The model-space handlers of the complex entities: polylines, splines,
// multilines, hatches, images, tolerances and leaders, piece by piece.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "common/RunState.h"
#include "dxfread/DxfColorTable.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/ToleranceArcs.h"

namespace {

using namespace LoadUnit;

// Converts the degrees quoted in the cases to the radians that the sweeps are held in.
constexpr double kDeg = std::numbers::pi / 180;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The tests call one handler of the form directly and then read the entities it added to the
// form's own document. Layers and image definitions come from the global DXFmodel, so a test has
// to put what its entity refers to there before the call. The usual arguments -1, 0, zp stand for
// a piece that goes to model space itself and is not moved.
class ModelSpaceComplex : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitDXFColorTable();
        form.JWW1 = std::make_unique<TJwwData>();
        form.JWW1->DataDefaultSet();
        // Has to come before the layer is pushed below, which writes through the global DXFmodel.
        CreateDXFmodel();
        TDXFTableLayerField zero;
        zero.nam = u"0";
        zero.col = 1;  // red: pen 8
        zero.wid = 18;
        zero.ltn = u"CONTINUOUS";
        DXFmodel->TableInfo.Layer.push_back(zero);
    }
    void TearDown() override
    {
        // The model and the run state are global and outlive the fixture, so anything left here
        // would reach the next test.
        FreeDXFmodel();
        ResetRunState();
    }

    // Names the one layer the model has. Colour and line weight are left at their defaults, so the
    // expected pen 8 can only come from that layer's colour 1.
    static TDXFEntAttributeField At()
    {
        TDXFEntAttributeField a;
        a.laynam = u"0";
        return a;
    }
    // The bulge is the tangent of a quarter of the sweep, positive for counter-clockwise: 1 gives
    // 4 * atan(1) = 180 degrees, 0.5 about 106 degrees, 0 a straight segment. It belongs to the
    // segment that starts at this vertex, as do the start and end widths ws and we.
    static TDXFEntLVertexField V(double x, double y, double bulge = 0, double ws = 0, double we = 0)
    {
        TDXFEntLVertexField v;
        v.pv = {x, y};
        v.ta = bulge;
        v.ws = ws;
        v.we = we;
        return v;
    }
    // Bit 1 of flags closes the polyline; width is the constant width of the whole polyline,
    // beside the widths a vertex may carry.
    static TDXFEntLwPolyLineField LPoly(std::vector<TDXFEntLVertexField> v, int flags = 0, double width = 0)
    {
        TDXFEntLwPolyLineField p;
        p.at = At();
        p.pf = flags;
        p.wd = width;
        // The count is taken before the vector is moved from; after the move v.size() could no
        // longer be relied on.
        p.vc = static_cast<int>(v.size());
        p.vp = std::move(v);
        return p;
    }
    // Serves both record kinds of a polyface: flags 192 mark a corner position, 128 alone a face.
    // In a face i1 to i4 are corner numbers counted from 1, a negative one hides the edge that
    // starts there, and 0 means no corner.
    static TDXFEntVertexField PV(double x, double y, int flags, int i1 = 0, int i2 = 0, int i3 = 0, int i4 = 0)
    {
        TDXFEntVertexField v;
        v.pv = {x, y, 0};
        v.vf = flags;
        v.i1 = i1;
        v.i2 = i2;
        v.i3 = i3;
        v.i4 = i4;
        return v;
    }

    TJwwData& Doc() { return *form.JWW1; }
    const T3DPoint zp{};
    TForm1 form;
};

TEST_F(ModelSpaceComplex, LightweightPolylines)
{
    struct Case {
        const char* what;
        TDXFEntLwPolyLineField p;
        std::size_t lines;
        std::size_t arcs;
    };
    TDXFEntLwPolyLineField announced = LPoly({V(1, 1), V(5, 1), V(5, 4), V(0, 0)});
    // The handler has to go by vc and not by the vector's size: three vertices of an open polyline
    // make the two lines expected below.
    announced.vc = 3;  // the fourth vertex was announced but never came
    // "bulges both ways" has to stay last, because the arc checks after the loop read the document
    // that the last case leaves behind.
    const std::vector<Case> cases{
        {"closed square", LPoly({V(0, 0), V(10, 0), V(10, 10), V(0, 10)}, 1), 4, 0},
        {"open square", LPoly({V(0, 0), V(10, 0), V(10, 10), V(0, 10)}), 3, 0},
        {"announced vertices that never came", announced, 2, 0},
        {"no vertex", LPoly({}), 0, 0},
        {"one vertex", LPoly({V(3, 3)}, 1), 0, 0},
        {"a NaN bulge is straight", LPoly({V(0, 0, kNaN), V(10, 0)}), 1, 0},
        {"a huge width under mode 0", LPoly({V(0, 0), V(10, 0)}, 0, 1e300), 1, 0},
        {"bulges both ways", LPoly({V(0, 0, 1), V(10, 0, -1), V(20, 0)}), 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The handlers only add to the document, so it is emptied before each case; otherwise the
        // counts would include the pieces of earlier cases.
        form.JWW1->DataFree();
        form.JWW1->DataDefaultSet();
        form.Proc1a_AddLPoly(c.p, -1, 0, zp);
        EXPECT_EQ(Doc().EntLine.size(), c.lines);
        EXPECT_EQ(Doc().EntEnko.size(), c.arcs);
        const bool missing = c.p.vc < static_cast<int>(c.p.vp.size());
        for (const TEntJwwLine& l : Doc().EntLine) {
            // In this case only the surplus fourth vertex lies at the origin, so a line touching
            // (0, 0) would show that it had been used.
            if (missing) {
                EXPECT_FALSE((l.start_x == 0 && l.start_y == 0) || (l.end_x == 0 && l.end_y == 0));
            }
            EXPECT_EQ(l.att.nPenColor, 8);
            EXPECT_EQ(l.att.lGroup, 0u);
        }
    }
    // The arcs keep their signed sweeps: the first half circle turns
    // counter-clockwise over the top of (5, 0), the second clockwise.
    ASSERT_EQ(Doc().EntEnko.size(), 2u);
    // For an arc start_x holds the centre. The chord from 0 to 10 with bulge 1 is a diameter,
    // hence centre 5 and radius 5; the second chord, from 10 to 20, puts the centre at 15.
    EXPECT_NEAR(Doc().EntEnko[0].start_x, 5, 1e-9);
    EXPECT_NEAR(Doc().EntEnko[0].dHankei, 5, 1e-9);
    EXPECT_NEAR(Doc().EntEnko[0].radEnkoKaku, 180 * kDeg, 1e-9);
    EXPECT_NEAR(Doc().EntEnko[1].start_x, 15, 1e-9);
    EXPECT_NEAR(Doc().EntEnko[1].radEnkoKaku, -180 * kDeg, 1e-9);
}

TEST_F(ModelSpaceComplex, MeshesAndPolyfaces)
{
    TDXFEntPLineField mesh;
    mesh.at = At();
    mesh.pf = 16;
    mesh.vp = {PV(0, 0, 64), PV(10, 0, 64), PV(10, 10, 64), PV(0, 10, 64)};
    form.Proc1a_AddPLine(mesh, -1, 0, zp);
    // The mesh has four vertices but no row and column counts, so there is no grid to draw. The
    // document being still empty also lets the polyface lines below be counted without clearing
    // it.
    EXPECT_EQ(Doc().n1(), 0);

    // Two triangles over a square share the diagonal 1-3; the edge that
    // starts at -4 is hidden.
    TDXFEntPLineField face;
    face.at = At();
    face.pf = 64;
    // Face 1, 2, 3 gives three edges. Face 1, 3, -4 repeats 1-3, adds 3-4 and hides 4-1. Face 1,
    // 9, 2 names a vertex that does not exist, and its remaining side 2-1 repeats 1-2, so it adds
    // nothing.
    face.vp = {PV(0, 0, 192),         PV(10, 0, 192),          PV(10, 10, 192), PV(0, 10, 192),
               PV(0, 0, 128, 1, 2, 3), PV(0, 0, 128, 1, 3, -4), PV(0, 0, 128, 1, 9, 2)};
    form.Proc1a_AddPLine(face, -1, 0, zp);
    const auto& l = Doc().EntLine;
    ASSERT_EQ(l.size(), 4u);  // 1-2, 2-3, 3-1, 3-4; 4-1 hidden; vertex 9 is none
    for (const TEntJwwLine& x : l) {
        const bool hidden = (x.start_x == 0 && x.start_y == 10 && x.end_x == 0 && x.end_y == 0);
        EXPECT_FALSE(hidden);
    }
    EXPECT_DOUBLE_EQ(l[3].start_x, 10);
    EXPECT_DOUBLE_EQ(l[3].start_y, 10);
    EXPECT_DOUBLE_EQ(l[3].end_x, 0);
    EXPECT_DOUBLE_EQ(l[3].end_y, 10);
}

// The width modes act on polyline pieces through their width code; a piece
// without one keeps the pen width of the polyline's own line weight, which
// the rescaling after the fit leaves alone (group 0).
TEST_F(ModelSpaceComplex, WidthModes)
{
    struct Case {
        int wdpoly;
        double width;
        int penWidth;
        std::uint32_t group;
        bool solid;
    };
    // The width code is the width times 10000, and the pen width is that code div 100: 0.35 gives
    // 3500 and then 35. When the result is 0 the piece counts as having no width of its own, so
    // pen width and group both stay those of the line weight.
    const std::vector<Case> cases{
        {0, 0.35, 50, 0, false},   // widths ignored: the line weight
        {1, 0.35, 35, 1, false},   // code 3500
        {1, 0.005, 50, 0, false},  // code 50: 50 div 100 = 0, the line weight stays
        {1, 0, 50, 0, false},      // no width
        {2, 0.35, 35, 1, true},    // a two-point solid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wdpoly " + std::to_string(c.wdpoly) + " width " + std::to_string(c.width));
        form.JWW1->DataFree();
        form.JWW1->DataDefaultSet();
        form.wdpoly = c.wdpoly;
        TDXFEntLwPolyLineField p = LPoly({V(0, 0), V(10, 0)}, 0, c.width);
        // Differs from the layer's 18 and from the 35 of the cases, so the value found tells which
        // of the three sources was used.
        p.at.wid = 50;  // the polyline's own 0.5 mm
        form.Proc1a_AddLPoly(p, -1, 0, zp);
        if (c.solid) {
            ASSERT_EQ(Doc().EntSolid.size(), 1u);
            const TEntJwwSolid& s = Doc().EntSolid[0];
            EXPECT_EQ(s.att.nPenWidth, c.penWidth);
            EXPECT_EQ(s.att.lGroup, c.group);
            // The far end of the segment appears in two corners, since the solid has length but no
            // breadth.
            EXPECT_DOUBLE_EQ(s.end_x, 10);
            EXPECT_DOUBLE_EQ(s.DPoint3_x, 10);
        } else {
            ASSERT_EQ(Doc().EntLine.size(), 1u);
            EXPECT_EQ(Doc().EntLine[0].att.nPenWidth, c.penWidth);
            EXPECT_EQ(Doc().EntLine[0].att.lGroup, c.group);
        }
    }

    // Mode 2 draws a wide arc as an arc-sector solid with its signed sweep.
    form.JWW1->DataFree();
    form.JWW1->DataDefaultSet();
    // Relies on wdpoly still being 2 from the last case of the loop. The vertex width 0.2 gives
    // code 2000 and pen width 20, and bulge -1 gives the clockwise half turn. For this style
    // DPoint3_x holds the sweep in radians, not a coordinate.
    form.Proc1a_AddLPoly(LPoly({V(0, 0, -1, 0.2, 0.2), V(10, 0)}), -1, 0, zp);
    ASSERT_EQ(Doc().EntSolid.size(), 1u);
    EXPECT_EQ(Doc().EntSolid[0].att.nPenStyle, 111);
    EXPECT_EQ(Doc().EntSolid[0].att.nPenWidth, 20);
    EXPECT_NEAR(Doc().EntSolid[0].DPoint3_x, -180 * kDeg, 1e-9);  // the sweep slot
}

// Mode 3 outlines the widths with solids of two kinds; neither kind is a
// line type, and the polyline's own line type is the one mapped.
TEST_F(ModelSpaceComplex, OutlineSolidsMapThePolylinesLineType)
{
    form.wdpoly = 3;
    // The first segment tapers from 2 to 0, the second is 1 wide throughout and the third has no
    // width; the polyline is open, so the last vertex starts no segment.
    TDXFEntLwPolyLineField p = LPoly({V(0, 0, 0, 2, 0), V(10, 0, 0, 1, 1), V(10, 10), V(0, 10)});
    p.at.ltpnam = u"ODDTYPE";
    form.Proc1a_AddLPoly(p, -1, 0, zp);
    ASSERT_GE(Doc().EntSolid.size(), 2u);
    bool triangle = false;
    for (const TEntJwwSolid& s : Doc().EntSolid) {
        EXPECT_EQ(s.att.nPenColor, 8);
        EXPECT_EQ(s.att.nPenStyle, 1);
        // A solid has four corners; it is a triangle when the last two coincide.
        triangle = triangle || (s.DPoint2_x == s.DPoint3_x && s.DPoint2_y == s.DPoint3_y);
    }
    EXPECT_TRUE(triangle);  // the segment without width, joined to its wide neighbour
    EXPECT_TRUE(Doc().EntLine.empty());
    // The unknown name is reported once, although at least two solids were made from the polyline.
    EXPECT_EQ(form.LtypeOut, u"ODDTYPE、");
}

TEST_F(ModelSpaceComplex, SolidPiecesWithAColourOfTheirOwn)
{
    TDXFEntTraceField s;
    s.at = At();
    s.p1 = {0, 0, 0};
    s.p2 = {10, 0, 0};
    s.p3 = {10, 10, 0};
    s.p4 = {0, 10, 0};
    // A negative colour carries an RGB value as its complement: ~0x123456 is -1193047, and
    // complementing it again gives 0x123456 back. Even RGB 0 becomes -1, so it cannot be confused
    // with a colour number.
    s.at.col = ~0x123456;  // a gradient strip
    form.Proc1a_AddSolid1(s, 1, -1, 0, zp);
    s.at.col = 3;
    // The last argument 0 makes the handler ignore p4, which still holds (0, 10).
    form.Proc1a_AddSolid1(s, 1, -1, 0, zp, 0);  // a triangle
    const auto& d = Doc().EntSolid;
    ASSERT_EQ(d.size(), 2u);
    // Pen colour 10 goes with a filled Color field; with an ordinary pen colour, as in the second
    // solid, Color stays 0.
    EXPECT_EQ(d[0].att.nPenColor, 10);
    EXPECT_EQ(d[0].Color, 0x123456u);
    EXPECT_EQ(d[0].att.sFlg, 0x0020);  // flags 1
    EXPECT_DOUBLE_EQ(d[0].DPoint3_x, 0);
    EXPECT_EQ(d[1].att.nPenColor, 3);
    EXPECT_EQ(d[1].Color, 0u);
    EXPECT_DOUBLE_EQ(d[1].DPoint3_x, 10);  // the fourth corner is the third
    EXPECT_DOUBLE_EQ(d[1].DPoint3_y, 10);
}

TEST_F(ModelSpaceComplex, Images)
{
    TDXFImageDefField def;
    def.hnd = 0x2A;
    def.sfnam = u"/in/photo.png";
    def.dfnam = u"photo.png";
    DXFmodel->ImgDefInfo.ImgDef.push_back(def);
    TDXFImageDefField missing = def;
    missing.hnd = 0x2B;
    missing.sfnam.clear();
    missing.dfnam.clear();
    DXFmodel->ImgDefInfo.ImgDef.push_back(missing);

    struct Case {
        int hd;
        T2DPoint sz;
        T3DPoint ud;
        const char16_t* text;  // nullptr: nothing
        double angle;
    };
    // The printed size is the pixel count times the length of ud: 640 * 0.1 = 64 and 480 * 0.1 =
    // 48. The direction of ud gives the angle, so (0, 0.5) is 90 degrees. Numbers carry up to 15
    // significant digits. With ud (1e308, 1e308) the size overflows, and like a zero, negative or
    // NaN size it yields no text.
    const std::vector<Case> cases{
        {0x2A, {640, 480}, {0.1, 0, 0}, u"^@BMphoto.png,64,48", 0},
        {0x2A, {3, 1}, {0, 0.5, 0}, u"^@BMphoto.png,1.5,0.5", 90},
        {0x2A, {1, 1}, {1.0 / 3, 0, 0}, u"^@BMphoto.png,0.333333333333333,0.333333333333333", 0},
        {0x2B, {640, 480}, {0.1, 0, 0}, nullptr, 0},  // the file was not found
        {0x99, {640, 480}, {0.1, 0, 0}, nullptr, 0},  // no such definition
        {0x2A, {0, 480}, {0.1, 0, 0}, nullptr, 0},
        {0x2A, {640, 480}, {0, 0, 0}, nullptr, 0},
        {0x2A, {kNaN, 480}, {0.1, 0, 0}, nullptr, 0},
        {0x2A, {640, 480}, {1e308, 1e308, 0}, nullptr, 0},
        {0x2A, {-640, 480}, {0.1, 0, 0}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hd);
        form.JWW1->DataFree();
        form.JWW1->DataDefaultSet();
        TDXFEntImageField e;
        e.at = At();
        e.pt = {5, 6, 0};
        e.hd = c.hd;
        e.sz = c.sz;
        e.ud = c.ud;
        form.Proc1a_AddImage(e, -1, 0, zp);
        if (!c.text) {
            // Counts entities of any kind, so a refused image may not leave some other piece
            // behind either.
            EXPECT_EQ(Doc().n1(), 0);
            continue;
        }
        ASSERT_EQ(Doc().EntMoji.size(), 1u);
        const TEntJwwMoji& m = Doc().EntMoji[0];
        EXPECT_EQ(m.str, c.text);
        EXPECT_DOUBLE_EQ(m.start_x, 5);
        EXPECT_DOUBLE_EQ(m.start_y, 6);
        EXPECT_NEAR(m.degKakudo, c.angle, 1e-9);
        // The text height and width are fixed at 2 whatever the image's size, which is carried
        // only in the string.
        EXPECT_DOUBLE_EQ(m.dSizeX, 2);
        EXPECT_DOUBLE_EQ(m.dSizeY, 2);
        EXPECT_EQ(m.strFontName, u"ＭＳ ゴシック");
    }
}

// Needs no fixture: both functions work on the record passed in. Its angles are a start and a
// signed sweep in radians, while the arc record made from it has a start and an end in degrees,
// always running counter-clockwise.
TEST(ToleranceArcs, WholeTurnsAreCirclesAndOtherArcsRunCounterClockwise)
{
    constexpr double pi = std::numbers::pi;
    struct Case {
        double sa;
        double da;
        bool circle;
        double start;
        double end;
    };
    // A sweep of 0 counts as a whole turn. The pair 1e-13 and 1e-9 brackets the tolerance: the
    // first shortfall is still a circle, the second an arc. Example for an end past the turn: 270
    // + 180 = 450 becomes 90.
    const std::vector<Case> cases{
        {0, 2 * pi, true, 0, 0},
        {1, -2 * pi, true, 0, 0},
        {1, 0, true, 0, 0},
        {0, 2 * pi - 1e-13, true, 0, 0},
        {0, 2 * pi - 1e-9, false, 0, 360 - 1e-9 * 180 / pi},
        {0, pi / 2, false, 0, 90},
        {pi, -pi / 2, false, 90, 180},        // clockwise: its ends exchanged
        {-pi / 2, pi, false, 270, 90},        // a start below 0 is brought into the turn
        {3 * pi / 2, pi, false, 270, 90},     // an end beyond 360 too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sa) + " " + std::to_string(c.da));
        TDXFToleArcField a;
        a.pt = {1, 2, 0};
        a.ra = 3;
        a.sa = c.sa;
        a.da = c.da;
        EXPECT_EQ(ToleranceArcIsCircle(a), c.circle);
        // Start and end are placeholders in the circle cases, and no arc record is made for a
        // whole turn.
        if (c.circle) continue;
        const TDXFEntArcField r = ToleranceArcRecord(TDXFEntAttributeField{}, a);
        EXPECT_NEAR(r.sa, c.start, 1e-9);
        EXPECT_NEAR(r.ea, c.end, 1e-9);
        EXPECT_DOUBLE_EQ(r.ra, 3);
    }
}

TEST_F(ModelSpaceComplex, SmoothedSplineLeaderAndStraightLeader)
{
    TDXFEntLeaderField e;
    e.at = At();
    e.vp = {{0, 0, 0}, {10, 10, 0}, {20, 10, 0}};
    // For leaders vc is the index of the last vertex, not a count as in lightweight polylines: 2
    // stands for three vertices and so two straight lines.
    e.vc = 2;  // the last vertex met
    e.f5 = 0;  // no hook line
    form.Proc1a_AddLeader(e, -1, 0, zp);
    ASSERT_EQ(Doc().EntLine.size(), 2u);

    form.JWW1->DataFree();
    form.JWW1->DataDefaultSet();
    // Switches the same leader from straight segments to a smoothed curve, drawn as a chain of
    // short lines.
    e.f2 = 1;
    form.Proc1a_AddLeader(e, -1, 0, zp);
    const auto& l = Doc().EntLine;
    ASSERT_GT(l.size(), 2u);
    EXPECT_NEAR(l.front().start_x, 0, 1e-9);
    EXPECT_NEAR(l.front().start_y, 0, 1e-9);
    EXPECT_NEAR(l.back().end_x, 20, 1e-9);
    EXPECT_NEAR(l.back().end_y, 10, 1e-9);
    // Through the middle vertex, one chord ending where the next begins.
    bool through = false;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (i > 0) {
            EXPECT_DOUBLE_EQ(l[i].start_x, l[i - 1].end_x);
            EXPECT_DOUBLE_EQ(l[i].start_y, l[i - 1].end_y);
        }
        // It is not enough for the curve to pass near (10, 10): a chord has to end on it, so the
        // vertex survives the division into chords.
        through = through || (std::fabs(l[i].end_x - 10) < 1e-9 && std::fabs(l[i].end_y - 10) < 1e-9);
    }
    EXPECT_TRUE(through);
}

// Whatever a handler meets, the work arrays are empty and the width mode is
// the setting's when it returns; here every addition is refused, as for a
// block set without a definition.
TEST_F(ModelSpaceComplex, WorkArraysEmptyAndWidthModeRestoredAfterEveryHandler)
{
    form.wdpoly = 2;
    const int refused = 7;  // no such listed block: every piece is refused

    TDXFEntityInfoField list;
    list.eLPoly.push_back(LPoly({V(0, 0, 0.5, 1, 1), V(10, 0), V(10, 10)}, 1));
    TDXFEntPLineField pl;
    pl.at = At();
    // The NaN vertex takes the handler through its treatment of unusable points, where the
    // clean-up must hold as well.
    pl.vp = {PV(0, 0, 0), PV(5, 5, 0), PV(kNaN, 1, 0)};
    list.ePLine.push_back(pl);
    TDXFEntSplineField sp;
    sp.at = At();
    sp.vn = sp.vc = 3;
    sp.vp = {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}, {}};
    list.eSLine.push_back(sp);
    TDXFEntMultiLineField ml;
    ml.at = At();
    ml.en = 2;
    // This multiline has no vertices, and the hatch and image below carry little beyond their
    // attributes, so handlers with nothing to draw are covered too.
    list.eMLine.push_back(ml);
    TDXFEntHatchField h;
    h.at = At();
    list.eHatch.push_back(h);
    TDXFEntToleranceField t;
    t.at = At();
    t.sv = u"{\\Fgdt;j}%%v0.1";
    list.eTole.push_back(t);
    TDXFEntLeaderField ld;
    ld.at = At();
    ld.f2 = 1;
    ld.vp = {{0, 0, 0}, {5, 5, 0}, {9, 5, 0}};
    ld.vc = 2;
    list.eLead.push_back(ld);
    TDXFEntImageField im;
    im.at = At();
    list.eImage.push_back(im);
    // Pairs a type code with an index into that type's own list; the index is 0 throughout because
    // each list holds one record.
    for (const int kind : {10, 7, 11, 12, 40, 61, 62, 42}) list.eNo.push_back({kind, 0});

    // The refused pass has to come first: the document is not cleared between the passes, so its
    // check for no entities holds only before -1 has drawn anything.
    for (const int blno : {refused, -1}) {
        for (const TDXFEntTypeField& k : list.eNo) {
            SCOPED_TRACE(k.et);
            form.Proc1a_AddEntity(list, k, blno, 0, zp);
            EXPECT_TRUE(DXFmodel->wTxLine.empty());
            EXPECT_TRUE(DXFmodel->wTxArc.empty());
            EXPECT_TRUE(DXFmodel->wTxSld.empty());
            EXPECT_TRUE(DXFmodel->wText.empty());
            EXPECT_TRUE(DXFmodel->wBrd.empty());
            EXPECT_EQ(form.wdpoly, 2);
        }
        if (blno == refused) {
            EXPECT_EQ(Doc().n1(), 0);
        }
    }
    // Shows that the -1 pass really drew pieces; without this the empty work arrays could just
    // mean that nothing was ever put in them.
    EXPECT_GT(Doc().n1(), 0);
}

TEST_F(ModelSpaceComplex, MTextAngleFromItsDirectionOrElseItsRotation)
{
    struct Case {
        T3DPoint pd;
        double ma;
        double angle;
    };
    // A zero vector means no direction was given, and the rotation ma in degrees is used, brought
    // into 0 to 360: -22.5 + 360 = 337.5. The direction (0, 1) gives 90 although ma says 30.
    const std::vector<Case> cases{
        {{0, 0, 0}, 30, 30},
        {{0, 0, 0}, -22.5, 337.5},
        {{0, 1, 0}, 30, 90},  // the direction wins
        {{0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        form.JWW1->DataFree();
        form.JWW1->DataDefaultSet();
        TDXFEntMultiTextField e;
        e.at = At();
        e.ms = u"ABC";
        e.mh = 2.5;
        e.pd = c.pd;
        e.ma = c.ma;
        form.Proc1a_AddMText(e, -1, 0, zp);
        ASSERT_EQ(Doc().EntMoji.size(), 1u);
        EXPECT_NEAR(Doc().EntMoji[0].degKakudo, c.angle, 1e-9) << c.ma;
    }
}

}  // namespace
