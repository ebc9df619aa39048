#pragma once

// "color.tbl", the user's colour conversion tables, as both programs hold
// them: the main program's editor reads and saves the file, the sub-program
// reads it and maps colour indexes through the selected pattern.

#include <array>
#include <cstdint>
#include <filesystem>

// Five patterns of 530 entries, one of them selected. Colours are
// r + g*256 + b*65536.
//   0-8      screen colours of pens 1-9
//   9-17     printer colours of pens 1-9
//   18       background colour
//   19-274   SXF colours 1-256
//   275-529  the Jw_cad pen number for AutoCAD colour index 1-255 (274 + index)
inline constexpr int kColTableSize = 530;
inline constexpr int kColPatternCount = 5;
inline constexpr int kColIndexBase = 274;

// Real tables stay far below this; a larger file is not read at all.
inline constexpr std::uintmax_t kTblFileMaxBytes = 16u << 20;

using TColPattern = std::array<int, kColTableSize>;

// The entries of a pattern that the user has not changed.
const TColPattern& DefaultColPattern();

struct TColorTables {
    std::array<TColPattern, kColPatternCount> ColTable{};
    int ColTableN = 0; // the selected pattern, always 0-4

    TColorTables();

    // The defaults with pattern 0 selected; then, when the file exists and
    // can be read, its values: line 0 the pattern (kept at 0 when it names
    // none), then the five patterns' entries in order, one per line, each
    // taken as it stands. A file that ends early leaves the entries it lacks
    // at their defaults (turning them into 0 would make every pen black and
    // every colour index an invalid pen). A file of more than maxBytes is
    // not read.
    void OpenTblFile(const std::filesystem::path& fn, std::uintmax_t maxBytes = kTblFileMaxBytes);

    // The selected pattern and the five patterns, 2651 lines of decimal
    // integers ended by CR LF, no byte-order mark. Written under a temporary
    // name and renamed into place: false when that failed, and the file
    // that was there stays as it was.
    bool SaveTblFile(const std::filesystem::path& fn) const;

    const TColPattern& SelectedColPattern() const { return ColTable[static_cast<std::size_t>(ColTableN)]; }
};
