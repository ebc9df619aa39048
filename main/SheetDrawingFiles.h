#pragma once

// The paper-space and layout drawings that the sub-program writes beside a
// model drawing carry its name: the model drawing's name without its
// extension, "_", a part of their own and ".jww". The batch names on the log
// page those of that form that a run added to the folder.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The names of the files in the model drawing's folder that have the form of
// its sheet drawings.
std::set<std::string> SheetDrawingNames(const std::filesystem::path& modelDrawing);
// Those files of that form whose names are not in before, in name order.
std::vector<std::filesystem::path> NewSheetDrawings(const std::filesystem::path& modelDrawing,
                                                    const std::set<std::string>& before);
