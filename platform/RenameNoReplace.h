#pragma once

#include <filesystem>

// Puts a finished file under its final name only when nothing has that name:
// a file that appeared there meanwhile (another program's, another run's) is
// never replaced. Both paths must lie on one file system.
enum class TRenameResult {
    Done,      // `from` now has the name `to`
    NameTaken, // something has the name `to`; it and `from` are as they were
    Failed,    // any other failure; `from` is as it was
};

TRenameResult RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// The same by a hard link and the removal of the old name, for file systems
// whose rename cannot refuse to replace. RenameNoReplace falls back to it.
TRenameResult LinkNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
