#pragma once

// Scope guards of the complex-entity handlers: whatever path a handler
// leaves by (an early return, a refused piece, an exception), the model's
// work arrays are empty again and the polyline width mode is what it was.

#include "dxfread/DxfModel.h"

// Empties the work arrays (and the hatch boundaries) when it goes.
class TWorkArraysScope {
public:
    explicit TWorkArraysScope(LoadUnit::TDXFmodel& m) : m_(m) {}
    ~TWorkArraysScope()
    {
        m_.ClearMTextStr();
        m_.HatchExplodePost();
    }
    TWorkArraysScope(const TWorkArraysScope&) = delete;
    TWorkArraysScope& operator=(const TWorkArraysScope&) = delete;

private:
    LoadUnit::TDXFmodel& m_;
};

// Holds the width mode at 0 while multiline and hatch pieces are added:
// the width modes are for polylines only.
class TWdpolyZeroScope {
public:
    explicit TWdpolyZeroScope(int& wdpoly) : w_(wdpoly), saved_(wdpoly) { w_ = 0; }
    ~TWdpolyZeroScope() { w_ = saved_; }
    TWdpolyZeroScope(const TWdpolyZeroScope&) = delete;
    TWdpolyZeroScope& operator=(const TWdpolyZeroScope&) = delete;

private:
    int& w_;
    int saved_;
};
