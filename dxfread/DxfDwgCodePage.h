#pragma once

// The code page that a file before 2007 names in $DWGCODEPAGE, in which its
// texts and names are written.

#include <string>

namespace LoadUnit {

// The name glibc's converter knows for the code page value names
// ("ANSI_1252" in any letter case gives "CP1252"). nullptr for "ANSI_932",
// and for a value that is empty or names no code page known here: such a
// file is read as CP932, the Japanese drawings' own, as it always was.
const char* DwgCodePageConverterName(const std::u16string& value);

}  // namespace LoadUnit
