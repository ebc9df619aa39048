#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dxfread/DxfTableRecords.h"

// The line-type log that the main program's line-type editor imports: one
// line per line type met in the converted DXF files, the upper-cased name,
// followed by "   ;" and the description when there is one. The window
// deletes it before each file; run by hand, the sub-program adds to it run
// after run, so both what one run adds and the whole file are bounded.

// The most lines one conversion adds: the editor's name list holds at most
// 1000 names, and a drawing may define tens of thousands of line types.
constexpr int kLtypeLogLinesPerRun = 1000;
// The most bytes the file holds, as saved (UTF-8 with its byte-order mark,
// CR LF after every line); a full log takes no more lines until it is
// deleted. A larger file (not of our making) is not read and is started
// afresh.
constexpr std::uintmax_t kLtypeLogFileBytes = 256 * 1024;

// The name a log line stands for: its text before the first ";", without
// blanks at either end.
std::u16string LtypeLogName(const std::u16string& line);

// Appends to lines, in table order, the line of every line type of ltypes
// whose name the log lacks, up to kLtypeLogLinesPerRun of them, as long as
// the saved file keeps within kLtypeLogFileBytes; "BYLAYER", "BYBLOCK" and
// "CONTINUOUS" never go in. Answers whether anything was appended.
bool AddLtypeLogLines(std::vector<std::u16string>& lines, const std::vector<LoadUnit::TDXFTableLtypeField>& ltypes);
