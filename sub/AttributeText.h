#pragma once

// An attribute or attribute definition read as a plain TEXT: model space
// and paper space draw both through their TEXT handlers.

#include "dxfread/DxfModel.h"

inline LoadUnit::TDXFEntTextField TextOf(const LoadUnit::TDXFEntAttTextField& e)
{
    LoadUnit::TDXFEntTextField t;
    t.at = e.at;
    t.p1 = e.p1;
    t.p2 = e.p2;
    t.mh = e.mh;
    t.ma = e.ma;
    t.xs = e.xs;
    t.sa = e.sa;
    t.ms = e.ms;
    t.st = e.st;
    t.f1 = e.f1;
    t.f2 = e.f2;
    t.f3 = e.f3;
    return t;
}
