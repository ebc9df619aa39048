#pragma once

#include <string>
#include <vector>

#include "dxfread/DxfTableRecords.h"

// The line-type log that the main program's line-type editor imports: one
// line per line type met in the converted DXF files, the upper-cased name,
// followed by "   ;" and the description when there is one.

// The name a log line stands for: its text before the first ";", without
// blanks at either end.
std::u16string LtypeLogName(const std::u16string& line);

// Appends to lines, in table order, the line of every line type of ltypes
// whose name the log lacks; "BYLAYER", "BYBLOCK" and "CONTINUOUS" never go
// in. Answers whether anything was appended.
bool AddLtypeLogLines(std::vector<std::u16string>& lines, const std::vector<LoadUnit::TDXFTableLtypeField>& ltypes);
