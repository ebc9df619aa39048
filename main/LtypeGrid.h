#pragma once

// The line-type editor's rules apart from its widgets: the reference list of
// Jw_cad line types that it shows, and the import of the line-type names that
// the sub-program logged for the last converted drawing.

#include <string>
#include <unordered_set>
#include <vector>

// The lines of the line-type reference beside the tables.
std::vector<std::u16string> LtypeReferenceLines();

// The names among logLines that the name list lacks, upper-cased whole (a
// description after ";" included), in the log's order. A line is left out
// when its name (before any ";", trimmed) is empty, BYLAYER or BYBLOCK, or
// already in keys; the names taken are added to keys.
std::vector<std::u16string> LtypeLogImport(const std::vector<std::u16string>& logLines,
                                           std::unordered_set<std::u16string>& keys);
