#pragma once

// What one conversion may spend and write, whatever its input: a small DXF
// file can ask for many sheets that each draw a huge array again. All the
// drawings of a conversion share one work budget, the sheet drawings have a
// cap, and no drawing goes to a disk that has no room for it.

#include <filesystem>

// The sheet drawings (paper space and layouts) one conversion writes at
// most; the layouts beyond are left out and the run says so.
constexpr int kMaxSheetDrawings = 255;

// The state of one conversion's bounds, from its start to its end.
struct TConversionBounds {
    bool on = false;          // a conversion runs: its drawings share the budget
    long long workLeft = 0;   // what its next drawings may still spend
    bool workGone = false;    // a sheet ran out: no later sheet is made
    int sheets = 0;           // sheet drawings begun
    int leftOut = 0;          // sheet drawings not written for the cap or the budget
    bool noRoom = false;      // a drawing or an image was not written for want of room
    std::filesystem::path noRoomFile;
};
