#pragma once

#include <array>
#include <filesystem>

// The user's colour conversion tables: five patterns of 530 entries, one of
// them selected. Colours are r + g*256 + b*65536.
//   0-8      screen colours of pens 1-9
//   9-17     printer colours of pens 1-9
//   18       background colour
//   19-274   SXF colours 1-256
//   275-529  the Jw_cad pen number for AutoCAD colour index 1-255 (274 + index)
inline constexpr int kColTableSize = 530;
inline constexpr int kColPatternCount = 5;
inline constexpr int kColIndexBase = 274;

using TColPattern = std::array<int, kColTableSize>;

// The entries of a pattern that the user has not changed.
const TColPattern& DefaultColPattern();

struct TColorTables {
    std::array<TColPattern, kColPatternCount> ColTable{};
    int ColTableN = 0; // the selected pattern, always 0-4

    TColorTables();

    // The defaults with pattern 0 selected; then, when the file exists and
    // can be read, its values: line 0 the pattern (kept at 0 when it names
    // none), then the five patterns' entries in order, one per line. A file
    // that ends early leaves the entries it lacks at their defaults.
    void OpenColorTblFile(const std::filesystem::path& path);

    const TColPattern& SelectedColPattern() const { return ColTable[static_cast<std::size_t>(ColTableN)]; }
};
