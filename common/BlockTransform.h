#pragma once

#include <cstdint>
#include <string>

#include "common/SharedRecords.h"

// Mapping the entities of a Jw_cad block definition into the drawing through
// an insert's transform, one operation per entity kind.
//
// A transform carries a point (x, y) to ((m11*x + m12*y + tx) / d,
// (m21*x + m22*y + ty) / d); d is a divisor that turns drawing units into
// other units (1 keeps them).  Angles are radians, except that texts are
// given by their two end points and need no angle.

struct TBlockTrans {
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double tx = 0;
    double ty = 0;
};

// The linear part is the identity within 1e-14: texts then keep their shape.
bool BlockTransIsIdentity(const TBlockTrans& t);
// Scales both axes alike without turning them (|m11| = |m22|, m12 = m21 = 0
// within 1e-14); arcs then map directly.
bool BlockTransIsUniform(const TBlockTrans& t);
// The transform turns the plane over (negative determinant).
bool BlockTransMirrors(const TBlockTrans& t);

T2DPoint BlockTransPoint(double x, double y, const TBlockTrans& t, double d = 1.0);

struct TBlockSeg {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};
TBlockSeg BlockTrans2Point(double x1, double y1, double x2, double y2, const TBlockTrans& t,
                           double d = 1.0);

// An arc, circle or (elliptic) arc: centre, radius along the major axis,
// flatness f = minor / major, tilt of the major axis, start parameter angle
// and sweep.
struct TBlockEnko {
    double cx = 0;
    double cy = 0;
    double r = 0;
    double f = 1;
    double tilt = 0;
    double start = 0;
    double sweep = 0;
};
// kind 1 is a whole circle or ellipse, which keeps its start and sweep.  The
// image of an ellipse under any transform is an ellipse; its major axis is
// found exactly for uniform transforms and by a refined search otherwise.
// Centre and radius are divided by d like every other length.
TBlockEnko BlockTransEnko(int32_t kind, const TBlockEnko& arc, const TBlockTrans& t,
                          double d = 1.0);

// A point: position, marker code, rotation and scale.
struct TBlockTen {
    double x = 0;
    double y = 0;
    int32_t code = 0;
    double angle = 0;
    double scale = 1;
};
// Style 100 marks a point with a marker: its code and scale stay and its
// rotation turns with the mapped x axis.  Any other point loses its marker
// (code 0, angle 0, scale 1).
TBlockTen BlockTransTen(int32_t kind, int32_t code, double x, double y, double angle, double scale,
                        const TBlockTrans& t, double d = 1.0);

// A text: the two ends of its base line, character width, height and
// spacing, and its kind.
struct TBlockMoji {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double width = 0;
    double height = 0;
    double spacing = 0;
    int32_t kind = 0;
};
// The sizes are measured along the mapped text directions (divided by d
// alone under the identity), rounded to 4 decimals, width and height at
// least 0.0001.  A mirroring transform exchanges the ends so that the text
// still reads forwards; any transform but the identity drops the kind's last
// three digits.
TBlockMoji BlockTransMoji(int32_t kind, double x1, double y1, double x2, double y2, double width,
                          double height, double spacing, const TBlockTrans& t, double d = 1.0);
// As BlockTransMoji for a dimension's value text, which is then centred on
// the middle of its mapped line with the drawn length of `text`.
TBlockMoji BlockTransSunpoMoji(int32_t kind, double x1, double y1, double x2, double y2,
                               double width, double height, double spacing,
                               const std::u16string& text, const TBlockTrans& t, double d = 1.0);
