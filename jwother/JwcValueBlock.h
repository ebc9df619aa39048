#pragma once

// The 200-byte value blocks of the older Jw_cad file headers: the values as
// text, separated by ",", the last one followed by a 0x00 byte, blanks up to
// byte 198 and 0x0A at byte 199.

#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t kJwcBlockSize = 200;
// Room for the text and its 0x00 before the closing 0x0A.
inline constexpr std::size_t kJwcBlockTextMax = 199;

// Sets the first count entries of para to "0" (sizing para to count when it
// is shorter), then fills them from the first on with the pieces of text
// between ",": the piece before a "," becomes the next entry and splitting
// goes on with what follows it, stopping when that is empty; a text without
// "," becomes the next entry whole; at most count entries are filled. An empty
// piece stays empty (it reads as 0).
void ParaSplit(std::vector<std::u16string>& para, std::u16string text, int count);

// The count value texts of a block of kJwcBlockSize bytes. The bytes are
// read in CP932 as they stand, zeros included; each piece then ends at its
// first U+0000, so the writer's 0x00 ends the last value and what follows it
// is no part of any value.
std::vector<std::u16string> ReadValueBlock(const unsigned char* block, int count);

// The values as a block of kJwcBlockSize bytes in out. False, and out left
// alone, when the text with its 0x00 would not fit kJwcBlockTextMax bytes:
// cutting it would lose or corrupt the last values.
bool WriteValueBlock(const std::vector<std::u16string>& values, std::string& out);

// The value texts the writers put in a block: decimal integers, and Singles
// as the shortest decimal that reads back as the same Single, in RealToStr's
// general form (always ".", never grouped): 123.4 is "123.4", not the 15
// digits of the Single widened to a double.
std::u16string IntValueText(long long v);
std::u16string SingleValueText(float v);

// A value text read as the headers' integer or float; a piece that is no
// number reads as 0.
int ValueToInt(const std::u16string& s);
float ValueToSingle(const std::u16string& s);
