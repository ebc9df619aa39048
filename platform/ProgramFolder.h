#pragma once

#include <filesystem>

// The folder that holds the running executable, ending in a separator so that
// names can be appended to it directly. Empty when the kernel does not tell us
// where the executable is.
std::filesystem::path ProgramFolder();
