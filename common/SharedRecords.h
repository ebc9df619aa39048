#pragma once

#include <string>

// Small value records shared across the sub-program: points, polygon
// vertices, segments, triangles, string pairs and directory entries.

struct T2DPoint {
    double x = 0;
    double y = 0;
};

struct T3DPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// A screen point (the drawing engine's polyline buffer).
struct TDPoint {
    double X = 0;
    double Y = 0;
};

// A polygon vertex for triangulation and polygon clipping: `a` is the corner
// angle while the vertex is tested as an ear, `mode` 1 while it still belongs
// to the polygon (in the triangulation's working copy: its input index).
struct T1paField {
    double x = 0;
    double y = 0;
    double a = 0;
    double l = 0;
    int mode = 0;
};

struct T2pField {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int mode = 0;
};

struct T3pField {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double x3 = 0;
    double y3 = 0;
};

struct TStr2List {
    std::u16string s1;
    std::u16string s2;
};

struct TFileField {
    std::u16string name;
    int size = 0;
    std::u16string date;
    std::u16string time;
    bool dirf = false;
};

// A point where a clipped outline meets the clipping frame (or a frame
// corner), with its position `len` along the frame.
struct TZukeiLinearDist {
    int vno = 0;
    int zkno = 0;
    int tno = 0;
    double len = 0;
};
