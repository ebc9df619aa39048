#pragma once

// What the sub-program tells the window about the sheet drawings of a run:
// the files it wrote, in the order it wrote them (the layouts' order), in a
// list in the program folder, and the number it left out, in its line on
// stderr. The window names the sheets from the list, not from the names in
// the folder: a sheet whose name had to be cut may not start with its
// result's name.

#include <cstddef>
#include <filesystem>
#include <vector>

// The list: UTF-8 with a byte-order mark, one file name (without its folder,
// which is the result's) per line, each ended by CR LF. The window removes it
// before each run of the sub-program and after reading it.
inline constexpr char kSheetListFile[] = "sheet.log";
// The most of the list that the window reads: far more than the names of the
// 255 sheets one conversion writes at most.
inline constexpr std::size_t kSheetListMaxBytes = std::size_t{1} << 17;
// Follows the number in the sub-program's line for the sheets it left out:
// "BrevantonSub: 3 sheet drawings left out (...): <destination>".
inline constexpr char kSheetsLeftOutWords[] = " sheet drawings left out";
// Follows the number in its line for the sheets written without the block
// uses nested past the block tree's depth.
inline constexpr char kSheetsTooDeepWords[] = " sheet drawings written without the block uses nested more than ";

// Writes the list of the sheets (their file names) to path, replacing the
// list there; false when it could not be written.
bool WriteSheetList(const std::filesystem::path& path, const std::vector<std::filesystem::path>& sheets);
