#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "jww/JwwData.h"

// How model space lands on the JWW drawing: DXF layer names onto the 256 JWW
// layers, and the drawing scale that fits the drawing onto the paper.

// The JWW layers serve as the map from DXF layer names: layer i (group
// i / 16, layer i % 16) is the one whose name is the DXF name. Layers are
// given out in the order in which names are first asked for.
class TLayerMap {
public:
    // The first layer named s (exactly); else the first layer without a name,
    // which then takes s; else, once all 256 carry other names, layer 255,
    // whose name stays.
    int Find(TJwwData& doc, const std::u16string& s);
    // Forgets the remembered answers (they are checked against the document
    // anyway, so this only frees them).
    void Clear() { known_.clear(); }

private:
    // Answers already given: a drawing has few layers and many entities.
    std::unordered_map<std::u16string, int> known_;
};

// The fit factor: drawing units per paper millimetre at which the extents
// (w x h) just fit the paper (pw x ph), limited to 1e-8 ... 1e8 and rounded so
// that it (from 1 up) or its inverse (below 1) has three decimals.
double FitFactor(double w, double h, double pw, double ph);

// The scale ratio (paper : drawing) for fit factor f: the first item "a/b" of
// the comma-separated list whose ratio a/b is at most 1/f (1e-12 tolerance),
// else 1/f itself. Items without "/", with a or b below 1e-10, or whose ratio
// or its inverse is no finite number are passed over.
double ScaleListRatio(double f, const std::u16string& scalelist);

// An image text "^@BM" + name + "," + width + "," + height [+ "," + rest]
// with width and height divided by s, written with four decimals; any other
// text unchanged.
std::u16string RewriteImageText(const std::u16string& str, double s);

// A pen width given in drawing units, in paper terms at drawing scale s:
// width / s within 1 ... kMaxPenWidth, rounded to the nearest integer
// (halves to even).
std::uint16_t RescaledPenWidth(std::uint16_t width, double s);

// What the fit does after the drawing has been scaled down by s: texts of the
// drawing get their sizes and spacing divided by s (the insertions' scales
// carry those inside block definitions), image texts everywhere their box,
// and every line, arc and solid whose group number flags a width in drawing
// units (1) gets that width rescaled and its group number 0.
void RescaleAfterFit(TJwwData& doc, double s);
