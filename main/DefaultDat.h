#pragma once

// The settings file a fresh main program would write, made without a window
// so that the build can lay it beside the programs before the first start.

#include "common/DatFile.h"

#include <filesystem>

// The defaults with folder as the programs' folder and Jw_cad's folder as
// the window finds it at start.
TDatValues FreshDatValues(const std::filesystem::path& folder);

// Writes folder/"Brevanton.dat" with FreshDatValues when no such file is
// there yet; true when the file is there afterwards.
bool WriteDefaultDatFile(const std::filesystem::path& folder);
