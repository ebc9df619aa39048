#pragma once

// What one conversion may spend and write, whatever its input: a small DXF
// file can ask for many sheets that each draw a huge array again. All the
// drawings of a conversion share one work budget and one allowance of bytes
// written, the sheet drawings have a cap, and no drawing goes to a disk that
// has no room for it.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <vector>

// The sheet drawings (paper space and layouts) one conversion writes at
// most; the layouts beyond are left out and the run says so.
constexpr int kMaxSheetDrawings = 255;

// The bytes all the drawings of one conversion write together at most:
// kOutputBytesFloor, or kOutputBytesPerDxfByte for each byte of the DXF file
// when that is more. A drawing that would go past them is not written: a
// sheet is left out (and every sheet after it), a model drawing fails the
// run. A drawing stops being made as soon as what it holds already needs
// more, so that neither its making nor its memory runs far past them.
constexpr std::uint64_t kOutputBytesFloor = std::uint64_t{1} << 30;
constexpr std::uint64_t kOutputBytesPerDxfByte = 16;

constexpr std::uint64_t ConversionOutputBytes(std::uint64_t dxfBytes, std::uint64_t floor)
{
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max() / kOutputBytesPerDxfByte;
    return std::max(floor, std::min(dxfBytes, most) * kOutputBytesPerDxfByte);
}

// The state of one conversion's bounds, from its start to its end.
struct TConversionBounds {
    bool on = false;          // a conversion runs: its drawings share the budget
    long long workLeft = 0;   // what its next drawings may still spend
    bool workGone = false;    // a sheet ran out of work or bytes: no later sheet is made
    std::uint64_t bytesCap = 0;   // what its drawings may write together
    std::uint64_t bytesLeft = 0;  // what its next drawings may still write
    bool modelTooLarge = false;   // the model drawing would go past bytesLeft
    int sheets = 0;           // sheet drawings begun
    int leftOut = 0;          // sheet drawings not written for the cap, the budget or memory
    int leftOutNoMemory = 0;  // of those, the ones memory ran out for, and all after two such in a row
    int leftOutNoName = 0;    // of those, the ones whose file name had no room for their layout's name
    int tooDeep = 0;          // sheet drawings written without the uses nested past the block tree's depth
    // The drawings not written for want of room: the model's, or each sheet's
    // (the later sheets are still judged each on its own).
    std::vector<std::filesystem::path> noRoom;
    int notWritten = 0;       // sheet drawings made whose file the disk refused
    std::filesystem::path notWrittenFile;  // the first of them
    int picturesNotWritten = 0;            // picture copies refused, for room or by the disk
    std::vector<std::filesystem::path> picturesNotWrittenNamed;  // the first of them, each named
    std::filesystem::path pictureNotWrittenMore;                 // the first past those
    bool cancelled = false;   // the cancel file came after the model drawing
    // The conversion ended on what no step handled: memory that ran out
    // outside a drawing's own making (between the sheets, in a picture's
    // copy), or another error. After the model drawing the sheets and
    // pictures not yet made are missing, and the run says so.
    enum class TEarlyEnd { None, NoMemory, Error };
    TEarlyEnd endedEarly = TEarlyEnd::None;
};
