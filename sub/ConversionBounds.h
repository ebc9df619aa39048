#pragma once

// What one conversion may spend and write, whatever its input: a small DXF
// file can ask for many sheets that each draw a huge array again. All the
// drawings of a conversion share one work budget, the sheet drawings have a
// cap, and no drawing goes to a disk that has no room for it.

#include <cstdint>
#include <filesystem>
#include <optional>

// The sheet drawings (paper space and layouts) one conversion writes at
// most; the layouts beyond are left out and the run says so.
constexpr int kMaxSheetDrawings = 255;

// Room a disk must keep beside a drawing written to it, for the file
// system's own records, the program's logs and whatever else runs.
constexpr std::uint64_t kDiskRoomMargin = std::uint64_t{16} << 20;

// The state of one conversion's bounds, from its start to its end.
struct TConversionBounds {
    bool on = false;          // a conversion runs: its drawings share the budget
    long long workLeft = 0;   // what its next drawings may still spend
    bool workGone = false;    // a sheet ran out: no later sheet is made
    int sheets = 0;           // sheet drawings begun
    int leftOut = 0;          // sheet drawings not written for the cap or the budget
    bool noRoom = false;      // a drawing was not written for want of room
    std::filesystem::path noRoomFile;
};

// Whether a disk with room bytes free (empty: the system cannot tell) holds
// a file of bytes bytes and still keeps its margin.
inline bool DiskHolds(std::uint64_t bytes, std::optional<std::uint64_t> room)
{
    if (!room) return true;
    return *room >= kDiskRoomMargin && bytes <= *room - kDiskRoomMargin;
}
