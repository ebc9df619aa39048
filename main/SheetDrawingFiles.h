#pragma once

// The paper-space and layout drawings that the sub-program wrote beside a
// model drawing, as its list says (see sub/SheetList.h): named on the log
// page in the order they were written, which is the layouts' order. The
// list, not the names in the folder, tells them: a sheet of a result whose
// name is at the byte limit has its name cut.

#include "sub/SheetList.h"

#include <cstddef>
#include <filesystem>
#include <vector>

// The sheets that the list at `list` names, in folder, in its order; none
// when there is no list. Only lines ended by CR LF within maxBytes count,
// and only plain file names: a line naming a folder, or a path, is passed over.
std::vector<std::filesystem::path> ReadSheetList(const std::filesystem::path& list,
                                                 const std::filesystem::path& folder,
                                                 std::size_t maxBytes = kSheetListMaxBytes);
