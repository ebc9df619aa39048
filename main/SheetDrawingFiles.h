#pragma once

// The paper-space and layout drawings that the sub-program wrote beside a
// model drawing, as its list says (see sub/SheetList.h): named on the log
// page in the order they were written, which is the layouts' order, with
// those it could not write and the counts of those it left out. The list,
// not the names in the folder, tells them: a sheet of a result whose name
// is at the byte limit has its name cut.

#include "sub/SheetList.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>

// The list at `list`, its sheets in folder, in its order; none when there
// is no list or it cannot be read. Only lines ended by CR LF within maxBytes
// count, and only plain file names: a line naming a folder, or a path, is
// passed over, and so is a count that is no number a run can give.
std::optional<TSheetList> ReadSheetList(const std::filesystem::path& list, const std::filesystem::path& folder,
                                        std::size_t maxBytes = kSheetListMaxBytes);

// The time the file system of file's folder gives a file made there now,
// read from a file made for the moment beside file; none when no file can
// be made there. The sheets are judged by the same clock (a folder on
// another machine keeps that machine's), in the file system's steps.
std::optional<std::filesystem::file_time_type> FolderTimeNow(const std::filesystem::path& file);

// The coarsest steps in which a file system keeps the time a file was
// written (FAT's two seconds).
inline constexpr std::chrono::seconds kFileTimeSteps{2};

// Whether sheet is a regular file (not a link) last written at since or
// later: one that stood there before the run is not the run's.
bool WrittenSince(const std::filesystem::path& sheet, std::filesystem::file_time_type since);
