#pragma once

#include <cstdint>
#include <string>

#include "common/SharedRecords.h"
#include "jww/JwwData.h"

// The JWW attributes that a model-space entity takes from its DXF attributes.
struct TModelAttr {
    int lg = 0;  // layer group
    int ly = 0;  // layer
    int co = 0;  // pen colour
    int tp = 0;  // pen style (line type)
    int wd = 0;  // pen width
};

// Where the model-space handlers put what they make: the drawing itself
// (kToDrawing), or JWW block definition bdn, whose contents lie relative to
// the block's base point, subtracted here from every position (a bdn that
// names no definition takes nothing).
//
// Every addition takes only finite numbers: one that is handed a NaN or an
// infinity adds nothing and answers false, so that no such value reaches the
// drawing from a degenerate DXF entity.
class TModelTarget {
public:
    static constexpr int kToDrawing = -1;
    static constexpr int kNowhere = -2;

    // nonFinite, where given, counts the pieces refused for a number that is
    // not finite.
    TModelTarget(TJwwData& doc, int bdn, const T3DPoint& origin, long long* nonFinite = nullptr)
        : doc_(doc), bdn_(bdn), ox_(origin.x), oy_(origin.y), nonFinite_(nonFinite) {}

    bool Line(int cn, const TModelAttr& a, int tp, int wd, int fl, double x1, double y1, double x2, double y2);
    // Degrees.
    bool Arc(int cn, const TModelAttr& a, int fl, double x, double y, double r, double flat, double start,
             double sweep, double tilt);
    bool Ten(int cn, const TModelAttr& a, int code, double x, double y, double angle, double scale);
    // A text placed by its base point of kind kijun (1-9).
    bool Moji(int cn, const TModelAttr& a, int kijun, int fl, int kind, double x, double y, double w, double h,
              double space, double angle, const std::u16string& font, const std::u16string& str);
    bool Solid(int cn, const TModelAttr& a, int tp, int wd, int fl, int fc, const T2DPoint& p1, const T2DPoint& p2,
               const T2DPoint& p3, const T2DPoint& p4);
    // Three corners; the first is repeated as the fourth.
    bool Solid(int cn, const TModelAttr& a, int tp, int wd, int fl, int fc, const T2DPoint& p1, const T2DPoint& p2,
               const T2DPoint& p3);

    // An arc-sector solid (pen style 111): centre, radius, flatness, tilt,
    // start and sweep in degrees.
    bool SolidArc(int cn, const TModelAttr& a, int wd, int fl, int fc, double x, double y, double r, double flat,
                  double tilt, double start, double sweep);

    // An insertion of definition bn, angle in degrees; fl 16 marks it for
    // the layer of its insertion.
    bool Block(int cn, const TModelAttr& a, int fl, int bn, double x, double y, double sx, double sy, double angle);

private:
    bool NotFinite()
    {
        if (nonFinite_) ++*nonFinite_;
        return false;
    }

    TJwwData& doc_;
    int bdn_;
    double ox_;
    double oy_;
    long long* nonFinite_;
};

// A TEXT as the model-space text handler places it: the decoded string, its
// font, text kind and flags (4 vertical), base point (x, y) of kind kijun
// (1-9), character width w and height h in drawing units, angle in degrees,
// and the box that its over- and underlines follow.
struct TDTextLayout {
    std::u16string str;
    std::u16string font;
    int kind = 0;
    int flags = 0;
    bool vertical = false;
    int kijun = 1;
    double x = 0;
    double y = 0;
    double w = 0;       // held within the width limit
    double wFree = 0;   // before the limit
    double h = 0;
    double angle = 0;
    double boxLen = 0;
    double boxThick = 0;
};
