#pragma once

#include <string>

// Values that one output drawing takes from its kind of space and from the
// DXF's layouts and layers.

// The title in front of a drawing's progress texts: ft 0 model space, 1 paper
// space, 2 layout ln (from 0) of count layouts.
std::u16string SpaceTitle(int ft, int ln, int count);

// The JWW paper number for the paper-size setting: A0-A4 (0-4) keep their
// number, the larger sheets (5-11: 2A ... 100m) are numbers 8-14.
int ZumenForPsize(int psize);
// The JWW paper number for a layout sheet of paper height pay millimetres:
// the smallest sheet whose short side reaches it (one millimetre of slack).
int ZumenForPaperHeight(double pay);
// The short side of a layout's paper of width pax and height pay, which
// may lie either way. A side that is not a positive number is not given;
// 0 when neither is.
double PaperShortSide(double pax, double pay);

// Whether the name rule hides a layer: an "@" first found after the name's
// first character, or "HOJO" anywhere (letter case counts).
bool LayerHiddenByName(const std::u16string& name);
// The line of the hidden-layer log for JWW layer i (0-255):
// "[" group "]-(" layer ") " name "、", group and layer as one hex digit.
std::u16string LayerOutEntry(int i, const std::u16string& name);
