#pragma once

// The settings file a fresh main program would write, made without a window
// so that the build can lay it beside the programs before the first start.

#include "common/DatFile.h"

#include <filesystem>

// The defaults with Jw_cad's folder as the window finds it at start. The
// folder last chosen for "毎回指定" is left empty: the build's folder is no
// choice of the user's, and the programs may be moved away from it.
TDatValues FreshDatValues();

// Writes folder/"Brevanton.dat" with FreshDatValues when no such file is
// there yet; true when the file is there afterwards.
bool WriteDefaultDatFile(const std::filesystem::path& folder);
