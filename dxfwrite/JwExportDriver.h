// The steps every Jw_cad export runs the same way whatever its document: a
// fresh output model that is freed however the export ends, and the header
// values handed to that model before any table is registered.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace SaveUnit {

// What one export hands the output model before its tables.
struct TJwExportHead {
    int spaceMode = 0;
    // The extents as the file places them, and the paper.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double scale = 1;
    // Values of the text variables: memo lines, drawing time, print scale,
    // the 16 layer-group scales and the DXF colours of the nine pens.
    std::u16string mem1, mem2;
    int dtime = 0;
    double pscl = 1;
    std::array<double, 16> scales{};
    std::array<int, 9> colours{};
};

// Runs body over a new output model and frees the model however body ends;
// false when body throws (the atomic writer has removed its temporary file
// by then).
bool RunWithSaveModel(const std::function<bool()>& body);

// The export's steps 2 to 10: version and space mode, application name,
// extents and paper, scale, the text-variable values and the options of
// layer names, points and text styles. step(n) is called before step n;
// now is the local date-time handed to the text variables.
void SetUpSaveModel(int Ver, const TJwExportHead& h, double now, const std::function<void(int)>& step);

// The text styles name, horizontal, and name + "T", vertical, in the SHX
// fonts every scheme but the TrueType one uses.
void AddShxStylePair(const std::u16string& name, double width, double lastHeight);

// A scale as an export can use it: one that is 0, negative or not finite
// counts as 1.
double UsableScale(double s);

}  // namespace SaveUnit
