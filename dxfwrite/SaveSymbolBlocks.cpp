// The symbol blocks the file writer inserts for points: "_TRANS_TEN" for a
// plain point drawn as a shape, and the seventeen "_TRANS_TMARKER" blocks of
// the marker codes. Every member lies on layer "0" and takes the insert's
// colour, line type and lineweight (-1), except the filled members that
// carry colour 255.
#include <cmath>
#include <numbers>
#include <string>

#include "dxfwrite/SaveDefaultTables.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

// Defines the point and marker symbols as blocks in the global model, centred on or starting from
// the origin. Each block is first created with AddBlockDef, and its number is then given to a
// Members object, which supplies the arguments the shapes share. A result of -1 means there is no
// block to fill, so nothing is drawn for it. The plain point symbol follows the model's tentyp and
// tenrad and leaves its block number in tenidx, while the markers have fixed sizes. Without a
// model both entry points do nothing.
constexpr int kByBlock = -1;
constexpr int kFill = 255;

// Angles are in degrees, counter-clockwise from the x axis. Results are rounded: Cx(1, 90) is
// about 6e-17, not exactly 0.
double Cx(double r, double deg) { return r * std::cos(deg * std::numbers::pi / 180); }
double Cy(double r, double deg) { return r * std::sin(deg * std::numbers::pi / 180); }

// Adds members to one block definition of the model.
class Members {
public:
    Members(TDXFmodel& m, int bn) : m_(m), bn_(bn) {}

    void Line(double x1, double y1, double x2, double y2) {
        m_.AddBlockLine(bn_, 0, 0, kByBlock, kByBlock, kByBlock, x1, y1, x2, y2);
    }
    // From the point at distance r in direction a to the one in direction b.
    void PolarLine(double r, double a, double b) { Line(Cx(r, a), Cy(r, a), Cx(r, b), Cy(r, b)); }
    // A full circle is the same call as Arc with start and sweep both 0, so a sweep of 0 does not
    // mean an empty arc.
    void Circle(double x, double y, double r) {
        m_.AddBlockArc(bn_, 0, 0, kByBlock, kByBlock, kByBlock, x, y, r, 1, 0, 0, 0);
    }
    void Arc(double x, double y, double r, double sa, double da) {
        m_.AddBlockArc(bn_, 0, 0, kByBlock, kByBlock, kByBlock, x, y, r, 1, sa, da, 0);
    }
    void Solid3(int co, double x1, double y1, double x2, double y2, double x3, double y3) {
        m_.AddBlockSolid3(bn_, 0, 0, co, x1, y1, x2, y2, x3, y3);
    }
    // Callers pass the corners in turn round the outline, not in zigzag order.
    void Solid4(int co, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
        m_.AddBlockSolid4(bn_, 0, 0, co, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    // A filled disc of radius 1.25: a closed polyline of two half circles
    // drawn 1.25 wide.
    void Disc(int co) {
        // The path has radius 0.625 and its width reaches 0.625 to either side, so it covers
        // everything from the centre out to 1.25. The closed flag supplies the second half circle,
        // from the last vertex back to the first.
        const TDXF_PLinePoint v[2] = {{-0.625, 0, std::numbers::pi}, {0.625, 0, std::numbers::pi}};
        m_.AddBlockPLine(bn_, 0, 0, co, kByBlock, kByBlock, 1.25, 1.25, true, 2, v);
    }
    void Square() {
        Line(-1.25, -1.25, 1.25, -1.25);
        Line(1.25, -1.25, 1.25, 1.25);
        Line(1.25, 1.25, -1.25, 1.25);
        Line(-1.25, 1.25, -1.25, -1.25);
    }
    // The tip is at the origin and the body runs 7.5 along negative x, with a base 2.5 wide, so
    // the arrow points towards positive x.
    void ArrowOutline() {
        Line(0, 0, -7.5, 1.25);
        Line(-7.5, 1.25, -7.5, -1.25);
        Line(-7.5, -1.25, 0, 0);
    }

private:
    TDXFmodel& m_;
    int bn_;
};

}  // namespace

void AddTenBlock() {
    if (!SaveDXFmodel) return;
    TDXFmodel& m = *SaveDXFmodel;
    const int typ = m.tentyp;
    // Other types get no block and leave tenidx as it was; the default case below can therefore
    // only be 6.
    if (typ < 2 || typ > 6) return;
    // Stored before the test, so a failed definition leaves -1 in tenidx.
    m.tenidx = m.AddBlockDef(u"_TRANS_TEN", -1);
    if (m.tenidx == -1) return;
    Members b(m, m.tenidx);
    const double r = m.tenrad;
    switch (typ) {
        case 2:
            b.Circle(0, 0, r);
            b.Circle(0, 0, r / 2);
            break;
        case 3:
            b.Circle(0, 0, r);
            b.Line(-r, 0, r, 0);
            b.Line(0, r, 0, -r);
            break;
        case 4:
            b.Line(r, 0, 0, r);
            b.Line(0, r, -r, 0);
            b.Line(-r, 0, 0, -r);
            b.Line(0, -r, r, 0);
            break;
        case 5:
            b.Solid4(kByBlock, r, 0, 0, r, -r, 0, 0, -r);
            break;
        default:  // 6: an octagon in four quarters
            // Each quarter runs from the centre to one axis point, the corner at 45 degrees
            // between, and the next axis point. For r = 1 the first corner is about (0.707,
            // 0.707).
            b.Solid4(kByBlock, 0, 0, r, 0, Cx(r, 45), Cy(r, 45), 0, r);
            b.Solid4(kByBlock, 0, 0, 0, r, Cx(r, 135), Cy(r, 135), -r, 0);
            b.Solid4(kByBlock, 0, 0, -r, 0, Cx(r, 225), Cy(r, 225), 0, -r);
            b.Solid4(kByBlock, 0, 0, 0, -r, Cx(r, 315), Cy(r, 315), r, 0);
            break;
    }
}

void AddTMarkerBlock() {
    if (!SaveDXFmodel) return;
    TDXFmodel& m = *SaveDXFmodel;
    // A block that cannot be defined is skipped alone; the ones after it are still tried.
    const auto block = [&m](const char16_t* name, auto fill) {
        const int bn = m.AddBlockDef(name, -1);
        if (bn == -1) return;
        Members b(m, bn);
        fill(b);
    };
    const double s2 = 1.25 * std::numbers::sqrt2;

    // The underscore before the digit matters: "_TRANS_TMARKER_1" is a star of three lines,
    // "_TRANS_TMARKER1" a filled arrow.
    block(u"_TRANS_TMARKER_1", [](Members& b) {
        b.PolarLine(1.25, 90, 270);
        b.PolarLine(1.25, 30, 210);
        b.PolarLine(1.25, 150, 330);
    });
    block(u"_TRANS_TMARKER_2", [](Members& b) { b.Circle(0, 0, 1.25); });
    block(u"_TRANS_TMARKER_4", [](Members& b) {
        b.Line(0, 1.25, 0, -1.25);
        b.Line(-1.25, 0, 1.25, 0);
    });
    block(u"_TRANS_TMARKER_5", [](Members& b) { b.Square(); });
    block(u"_TRANS_TMARKER_6", [](Members& b) {
        // A triangle with this corner radius is 1.5 * 5 / 3 = 2.5 high, the same as the side of
        // the square.
        const double r = 5.0 / 3.0;
        b.PolarLine(r, 90, 210);
        b.PolarLine(r, 210, 330);
        b.PolarLine(r, 330, 90);
    });
    block(u"_TRANS_TMARKER_7", [](Members& b) {
        b.PolarLine(1.25, 45, 225);
        b.PolarLine(1.25, 135, 315);
    });
    block(u"_TRANS_TMARKER1", [](Members& b) {
        // The fill is added before the outline, so the outline follows it in drawing order and
        // keeps the insert's colour.
        b.Solid3(kFill, 0, 0, -7.5, 1.25, -7.5, -1.25);
        b.ArrowOutline();
    });
    block(u"_TRANS_TMARKER2", [](Members& b) {
        b.Solid4(kFill, -1.25, -1.25, 1.25, -1.25, 1.25, 1.25, -1.25, 1.25);
        b.Square();
    });
    block(u"_TRANS_TMARKER3", [](Members& b) {
        b.Disc(kFill);
        b.Circle(0, 0, 1.25);
    });
    block(u"_TRANS_TMARKER4", [](Members& b) { b.Circle(0, 0, 1.25); });
    block(u"_TRANS_TMARKER5",
          [](Members& b) { b.Solid4(kByBlock, -1.25, -1.25, 1.25, -1.25, 1.25, 1.25, -1.25, 1.25); });
    block(u"_TRANS_TMARKER6", [](Members& b) { b.Solid3(kByBlock, 0, 0, -7.5, 1.25, -7.5, -1.25); });
    block(u"_TRANS_TMARKER7", [](Members& b) { b.Disc(kByBlock); });
    // Two quarter arcs meet at the origin as an S. The first runs from (s2, s2) to (0, 0), the
    // second from (-s2, -s2) to (0, 0). With s2 about 1.768 the outer ends lie 2.5 from the
    // origin, where the slanted line of "_TRANS_TMARKER10" ends too.
    block(u"_TRANS_TMARKER8", [s2](Members& b) {
        b.Arc(s2, 0, s2, 90, 90);
        b.Arc(-s2, 0, s2, 270, 90);
    });
    block(u"_TRANS_TMARKER9", [](Members& b) {
        b.Line(0, 0, -7.5, 1.25);
        b.Line(0, 0, -7.5, -1.25);
    });
    block(u"_TRANS_TMARKER10", [](Members& b) { b.PolarLine(2.5, 45, 225); });
    block(u"_TRANS_TMARKER11", [](Members& b) { b.ArrowOutline(); });
}

}  // namespace SaveUnit
